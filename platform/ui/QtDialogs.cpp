/*
 * Implements the Dialogs interface with Qt's standard dialogs, each parented to the application's
 * active window. message builds its box with MontaCaixaMensagem and turns the clicked button back
 * into a result through the button map. The input boxes are set up by PreparaCaixaEntrada, and the
 * file dialog applies the caller's filter and default extension. PreviewDialog wraps a
 * QPrintPreviewWidget whose toolbar zooms, prints through a fresh printer or saves a PDF. print
 * renders straight to a printer without asking anything.
 */
#include "platform/ui/QtDialogs.h"

#include "platform/core/Traducao.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <algorithm>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolBar>
#include <QVBoxLayout>

namespace kelto::ui {

namespace {

// This is null when no window of the application is active, and then each dialog opens without a
// parent.
QWidget* activeParent() { return QApplication::activeWindow(); }

// The role decides where the style puts the button and whether it accepts or rejects the box. A
// value outside the switch falls through to ActionRole.
QMessageBox::ButtonRole roleOf(MsgDlgBtn b)
{
    switch (b) {
    case mbYes:
    case mbOK:
    case mbYesToAll:
    case mbAll: return QMessageBox::AcceptRole;
    case mbNo:
    case mbNoToAll: return QMessageBox::NoRole;
    case mbCancel:
    case mbAbort: return QMessageBox::RejectRole;
    case mbRetry:
    case mbIgnore: return QMessageBox::ActionRole;
    case mbHelp: return QMessageBox::HelpRole;
    }
    return QMessageBox::ActionRole;
}

// The result the dialog gives when closed without a button, as the original: Cancel when offered,
// else No, else OK when it is the only button.
MsgDlgBtn escapeButton(const Buttons& buttons)
{
    if (buttons.has(mbCancel)) return mbCancel;
    if (buttons.has(mbNo)) return mbNo;
    // Examples: Yes and No give No; Yes and All give Yes, the first in the list; an empty set
    // gives OK.
    return buttons.has(mbOK) ? mbOK : buttons.list().value(0, mbOK);
}

// Holds the document by reference, so the document must outlive the dialog. printer_ only feeds
// the preview; printing and saving a PDF use their own printers.
class PreviewDialog : public QDialog {
public:
    PreviewDialog(Printable& doc, QWidget* parent) : QDialog(parent), doc_(doc), printer_(QPrinter::HighResolution)
    {
        setWindowTitle(doc.title());
        printer_.setDocName(doc.title());
        printer_.setPageLayout(doc.pageLayout());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* bar = new QToolBar(this);
        preview_ = new QPrintPreviewWidget(&printer_, this);
        layout->addWidget(bar);
        layout->addWidget(preview_);
        QObject::connect(preview_, &QPrintPreviewWidget::paintRequested, this,
                         [this](QPrinter* p) { guard(this, [&] { doc_.render(*p, p->fromPage(), p->toPage()); }); });
        bar->addAction(Traduz("Ajustar"), preview_, &QPrintPreviewWidget::fitInView);
        bar->addAction(Traduz("Largura"), preview_, &QPrintPreviewWidget::fitToWidth);
        bar->addAction(Traduz("Aumentar"), this, [this] { preview_->zoomIn(); });
        bar->addAction(Traduz("Diminuir"), this, [this] { preview_->zoomOut(); });
        bar->addSeparator();
        // Print sets up a new printer from the document, so the choices made in the print dialog
        // never change the preview's printer.
        bar->addAction(Traduz("&Imprimir"), this, [this] { guard(this, [this] { printIt(); }); });
        bar->addAction(Traduz("Salvar &PDF"), this, [this] { guard(this, [this] { savePdf(); }); });
        bar->addSeparator();
        bar->addAction(Traduz("&Fechar"), this, &QDialog::accept);
        preview_->fitInView();
    }

private:
    void printIt()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(doc_.title());
        printer.setPageLayout(doc_.pageLayout());
        QPrintDialog dlg(&printer, this);
        // Nothing is rendered when the print dialog is cancelled; otherwise the range chosen there
        // is printed.
        if (dlg.exec() == QDialog::Accepted) doc_.render(printer, printer.fromPage(), printer.toPage());
    }
    void savePdf()
    {
        QFileDialog dlg(this, Traduz("Salvar como PDF"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setNameFilter(QStringLiteral("PDF (*.pdf)"));
        dlg.setDefaultSuffix(QStringLiteral("pdf"));
        dlg.selectFile(doc_.title() + QStringLiteral(".pdf"));
        // setDefaultSuffix adds ".pdf" when the typed name has no extension.
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) writePdf(doc_, dlg.selectedFiles().constFirst());
    }

    Printable& doc_;
    QPrinter printer_;
    QPrintPreviewWidget* preview_ = nullptr;
};

}  // namespace

std::unique_ptr<QMessageBox> MontaCaixaMensagem(MsgKind kind, const QString& text, const Buttons& buttons, const QString& caption,
                                                QWidget* parent, QList<QPair<QAbstractButton*, MsgDlgBtn>>* botoes)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
    case MsgKind::Information: icon = QMessageBox::Information; break;
    case MsgKind::Warning: icon = QMessageBox::Warning; break;
    case MsgKind::Error: icon = QMessageBox::Critical; break;
    case MsgKind::Confirmation: icon = QMessageBox::Question; break;
    case MsgKind::Custom: break;
    }
    // An empty caption takes the kind's caption, and when that too is empty, the application's
    // display name.
    QString title = caption.isEmpty() ? captionOf(kind) : caption;
    if (title.isEmpty()) title = QApplication::applicationDisplayName();
    auto box = std::make_unique<QMessageBox>(icon, title, withLineBreaks(text), QMessageBox::NoButton, parent);
    // Plain text format makes any markup in the message show literally.
    box->setTextFormat(Qt::PlainText);
    QList<QPair<QAbstractButton*, MsgDlgBtn>> map;
    for (MsgDlgBtn b : buttons.list()) {
        QPushButton* pb = box->addButton(captionOf(b), roleOf(b));
        map.append(qMakePair(static_cast<QAbstractButton*>(pb), b));
        // The first button in the list becomes the default button that Enter triggers.
        if (map.size() == 1) box->setDefaultButton(pb);
    }
    const MsgDlgBtn esc = escapeButton(buttons);
    for (const auto& [pb, b] : map)
        if (b == esc) box->setEscapeButton(pb);
    // The box sizes itself to its text and buttons when shown; a strut across its grid keeps the
    // title whole in the title bar too ("Confirmação de Agendamento" over a short message).
    if (auto* grade = qobject_cast<QGridLayout*>(box->layout()))
        grade->addItem(new QSpacerItem(titleWidth(title), 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grade->rowCount(), 0, 1,
                       std::max(1, grade->columnCount()));
    // The map's button pointers are owned by the box and last only as long as it does.
    if (botoes) *botoes = map;
    return box;
}

ModalResult QtDialogs::message(MsgKind kind, const QString& text, const Buttons& buttons, const QString& caption)
{
    QList<QPair<QAbstractButton*, MsgDlgBtn>> map;
    const std::unique_ptr<QMessageBox> box = MontaCaixaMensagem(kind, text, buttons, caption, activeParent(), &map);
    const MsgDlgBtn esc = escapeButton(buttons);
    box->exec();
    for (const auto& [pb, b] : map)
        if (pb == box->clickedButton()) return resultOf(b);
    // When the box closes without a clicked button, the answer is the same one the escape button
    // would give.
    return resultOf(esc);
}

void PreparaCaixaEntrada(QInputDialog& dlg, const QString& caption, const QString& prompt, const QString& defaultValue)
{
    dlg.setWindowTitle(caption);
    dlg.setLabelText(prompt);
    dlg.setTextValue(defaultValue);
    dlg.setOkButtonText(captionOf(mbOK));
    dlg.setCancelButtonText(captionOf(mbCancel));
    // Qt's own box is about 200 px wide, whatever its title: "Impressão de Boletos" was cut in the
    // title bar. The box's layout sets its minimum size itself: the value's edit carries the
    // title's width.
    if (auto* valor = dlg.findChild<QLineEdit*>()) valor->setMinimumWidth(titleWidth(caption));
}

QString QtDialogs::inputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    return inputQuery(caption, prompt, defaultValue).value_or(defaultValue);  // a cancel gives the default
}

std::optional<QString> QtDialogs::inputQuery(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    QInputDialog dlg(activeParent());
    PreparaCaixaEntrada(dlg, caption, prompt, defaultValue);
    // Both Cancel and closing the box give no value.
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.textValue();
}

std::optional<QString> QtDialogs::openFile(const OpenFileOptions& options)
{
    QFileDialog dlg(activeParent(), options.title, options.initialDir);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    // With mustExist the dialog accepts only files that exist; otherwise any name may be typed.
    dlg.setFileMode(options.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!options.filter.isEmpty()) dlg.setNameFilter(qtFilter(options.filter));
    if (!options.defaultExt.isEmpty()) dlg.setDefaultSuffix(options.defaultExt);
    if (!options.fileName.isEmpty()) dlg.selectFile(options.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    // The default extension is applied again to the chosen path through withDefaultExt.
    return withDefaultExt(dlg.selectedFiles().constFirst(), options.defaultExt);
}

bool QtDialogs::printerSetup(QPrinter& printer, const PrintDialogOptions& options)
{
    QPrintDialog dlg(&printer, activeParent());
    // The page-range controls appear only when the options ask for page numbers.
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, options.pageNumbers);
    return dlg.exec() == QDialog::Accepted;
}

void QtDialogs::preview(Printable& document)
{
    PreviewDialog dlg(document, activeParent());
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
}

void QtDialogs::print(Printable& document, QPrinter* printer)
{
    QPrinter fallback(QPrinter::HighResolution);
    // A null printer falls back to a local high-resolution printer with its default settings.
    QPrinter& p = printer ? *printer : fallback;
    p.setDocName(document.title());
    // Renders the printer's current page range; the document name is also set on a printer the
    // caller passes in.
    document.render(p, p.fromPage(), p.toPage());
}

ModalResult QtDialogs::showModal(Form& form) { return form.execModal(); }

}  // namespace kelto::ui
