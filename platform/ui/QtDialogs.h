#pragma once
// The dialog seam on Qt: QMessageBox, QInputDialog, QFileDialog, QPrintDialog, a print preview
// (maximized, zoomed to fit, printing or saving a PDF) and QDialog's modal loop. The host installs
// one instance with setDialogs at start-up.
#include "platform/ui/Dialogs.h"

namespace kelto::ui {

class QtDialogs : public Dialogs {
public:
    ModalResult message(MsgKind kind, const QString& text, const Buttons& buttons, const QString& caption) override;
    QString inputBox(const QString& caption, const QString& prompt, const QString& defaultValue) override;
    std::optional<QString> inputQuery(const QString& caption, const QString& prompt, const QString& defaultValue) override;
    std::optional<QString> openFile(const OpenFileOptions& options) override;
    bool printerSetup(QPrinter& printer, const PrintDialogOptions& options) override;
    void preview(Printable& document) override;
    void print(Printable& document, QPrinter* printer) override;
    ModalResult showModal(Form& form) override;
};

}  // namespace kelto::ui
