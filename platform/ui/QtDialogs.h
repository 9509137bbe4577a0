#pragma once
// The dialog seam on Qt: QMessageBox, QInputDialog, QFileDialog, QPrintDialog, a print preview
// (maximized, zoomed to fit, printing or saving a PDF) and QDialog's modal loop. The host installs
// one instance with setDialogs at start-up.
#include "platform/ui/Dialogs.h"

#include <QList>
#include <QPair>
#include <memory>

class QAbstractButton;
class QInputDialog;
class QMessageBox;
class QWidget;

namespace kelto::ui {

// The message box as QtDialogs shows it, with each button beside the one it answers (botoes,
// when given), and as wide as its title needs in the title bar.
std::unique_ptr<QMessageBox> MontaCaixaMensagem(MsgKind kind, const QString& text, const Buttons& buttons, const QString& caption,
                                                QWidget* parent, QList<QPair<QAbstractButton*, MsgDlgBtn>>* botoes = nullptr);
// The input box's title, prompt, value and buttons, and a width that shows the title, the prompt
// and the value whole.
void PreparaCaixaEntrada(QInputDialog& dlg, const QString& caption, const QString& prompt, const QString& defaultValue);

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
