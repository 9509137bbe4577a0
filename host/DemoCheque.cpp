/*
 * Drives the module's cheque entry without a user by standing in for the platform's dialogs.
 * DialogosCheque answers each form the entry opens according to the form's name. On the main form
 * it fills bank, branch and account, numbers and prints the pending cheques, adds the printed ones
 * back and previews their receipts. Confirmation questions switch the current step: printer output
 * of a step goes to "<step>.prn" in the target folder through the matrix-printer queue variable,
 * and previews become PDFs. ImprimeChequesDemo installs these dialogs and sets the working folder
 * for the call, and restores the folder and the queue whether the entry returns or throws.
 */
#include "host/DemoCheque.h"

#include "platform/data/DataSet.h"
#include "platform/ui/Button.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/OptionGroup.h"
#include "platform/ui/SpinEdit.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kelto {

namespace {

const char* const kFila = "KELTO_IMPRESSORA_MATRICIAL";

class DialogosCheque : public ui::Dialogs {
public:
    DialogosCheque(const OpcoesChequeDemo& o, ArquivosChequeDemo& a, std::function<void(const QString&)> diz)
        : o_(o), a_(a), diz_(std::move(diz))
    {}

    ui::ModalResult message(ui::MsgKind kind, const QString& text, const ui::Buttons&, const QString&) override
    {
        // Every message is reported, with line breaks turned into spaces so each stays on one
        // output line. Anything but a confirmation is answered OK.
        diz_(QStringLiteral("  [%1] %2").arg(ui::kindName(kind), QString(text).replace(QLatin1Char('\r'), QLatin1Char(' '))));
        if (kind != ui::MsgKind::Confirmation) return ui::mrOk;
        // Each question starts the step it asks for: its output goes to a file of its own.
        if (text.contains(QStringLiteral("verso")))
            passo(QStringLiteral("versos"));
        else if (text.contains(QStringLiteral("cópia")))
            passo(QStringLiteral("copias"));
        else if (text.contains(QStringLiteral("relação")))
            passo(QStringLiteral("relacao"));
        // A confirmation matching none of the three words is still answered Yes and keeps the
        // current step.
        return ui::mrYes;
    }
    // Input boxes are answered with their default, as if the user had just confirmed.
    QString inputBox(const QString&, const QString&, const QString& padrao) override { return padrao; }
    std::optional<QString> openFile(const ui::OpenFileOptions&) override { return std::nullopt; }
    bool printerSetup(QPrinter&, const ui::PrintDialogOptions&) override { return true; }
    // The preview is written as a PDF named after the current step. The recibos step records it as
    // the receipts file, and any other step records it as the list file.
    void preview(ui::Printable& d) override
    {
        const QString arquivo = QDir(o_.pasta).filePath(passo_ + QStringLiteral(".pdf"));
        ui::writePdf(d, arquivo);
        (passo_ == QLatin1String("recibos") ? a_.recibos : a_.relacao) = arquivo;
        diz_(QStringLiteral("%1: %2 (%3, %4 página(s))").arg(nomePasso(passo_), arquivo, d.title()).arg(d.pageCount()));
    }
    void print(ui::Printable&, QPrinter*) override {}

    // Forms not named below are cancelled. Afterwards a form still visible is taken out of its
    // modal state and hidden, so the caller gets the result set here.
    ui::ModalResult showModal(ui::Form& form) override
    {
        form.beginModal();
        form.show();
        const QString nome = form.objectName();
        if (nome == QLatin1String("F_Impressao_Cheque_Tovrena")) {
            conduz(form);
        } else if (nome == QLatin1String("F_Impressao_Cheque_Tovrena_Numero")) {
            // The copy-number form gets the first copy from the options, then OK.
            if (auto* n = form.findChild<ui::SpinEdit*>(QStringLiteral("TavrikSpinEdit1"))) n->setValue(o_.primeiraCopia);
            clica(form, "B_OK");
        } else if (nome == QLatin1String("F_Impressao_Cheque_Adiciona_Tovrena")) {
            readicionaImpressos(form);
        } else if (nome == QLatin1String("F_Relatorio_Recibo")) {
            clica(form, "B_Visualiza");
            clica(form, "B_Sair");
        } else if (nome == QLatin1String("F_Erro")) {
            if (auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1")))
                diz_(QStringLiteral("  [erro] %1").arg(memo->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' '))));
            form.setModalResult(ui::mrOk);
        } else {
            form.setModalResult(ui::mrCancel);
        }
        form.checkModalResult();
        if (form.isVisible()) {
            form.endModal();
            form.hide();
        }
        return form.modalResult();
    }

    // Tells the file of the step that ended, if it wrote one.
    void fechaPasso()
    {
        // The list and the receipts are previews, recorded as PDFs in preview, so only the printer
        // steps are checked for a .prn file here.
        if (passo_.isEmpty() || passo_ == QLatin1String("relacao") || passo_ == QLatin1String("recibos")) return;
        const QString arquivo = QDir(o_.pasta).filePath(passo_ + QStringLiteral(".prn"));
        if (!QFileInfo::exists(arquivo)) {
            diz_(QStringLiteral("%1: nada impresso").arg(nomePasso(passo_)));
            return;
        }
        (passo_ == QLatin1String("cheques") ? a_.cheques : passo_ == QLatin1String("versos") ? a_.versos : a_.copias) = arquivo;
        diz_(QStringLiteral("%1: %2 (%3 bytes para a impressora matricial)")
                 .arg(nomePasso(passo_), arquivo)
                 .arg(QFileInfo(arquivo).size()));
        if (passo_ == QLatin1String("copias")) {
            // The copies also leave "Cheque.txt" in the working folder, which ImprimeChequesDemo
            // sets to the target folder for the call.
            const QString texto = QDir(o_.pasta).filePath(QStringLiteral("Cheque.txt"));
            if (QFileInfo::exists(texto)) {
                a_.textoCopias = texto;
                diz_(QStringLiteral("cópias (texto): %1").arg(texto));
            }
        }
    }

private:
    static QString nomePasso(const QString& p)
    {
        if (p == QLatin1String("cheques")) return QStringLiteral("cheques");
        if (p == QLatin1String("versos")) return QStringLiteral("versos");
        if (p == QLatin1String("copias")) return QStringLiteral("cópias");
        if (p == QLatin1String("relacao")) return QStringLiteral("relação de cheques emitidos");
        return QStringLiteral("recibos");
    }
    // Closes the previous step before switching, and deletes any earlier file of the new step.
    // With semFila the queue variable is unset, so the step prints with no queue at all.
    void passo(const QString& p)
    {
        fechaPasso();
        passo_ = p;
        const QString arquivo = QDir(o_.pasta).filePath(p + QStringLiteral(".prn"));
        QFile::remove(arquivo);
        if (o_.semFila)
            qunsetenv(kFila);
        else
            qputenv(kFila, QFile::encodeName(QStringLiteral("file:") + arquivo));
    }
    // A missing or disabled button is not clicked and answers false; callers ignore the answer and
    // go on.
    static bool clica(ui::Form& f, const char* nome)
    {
        auto* b = f.findChild<ui::SpeedButton*>(QString::fromLatin1(nome));
        if (!b || !b->isEnabled()) return false;
        b->click();  // a user's click: through the guard
        return true;
    }
    // A value typed into a spin edit and the focus moved on.
    static void digita(ui::Form& f, const char* nome, int valor)
    {
        auto* s = f.findChild<ui::SpinEdit*>(QString::fromLatin1(nome));
        if (!s) return;
        s->setValue(valor);
        // OnExit is run through the guard, as when the focus leaves the field.
        if (s->OnExit) ui::guard(s, s->OnExit);
    }
    static int valor(ui::Form& f, const char* nome)
    {
        auto* s = f.findChild<ui::SpinEdit*>(QString::fromLatin1(nome));
        return s ? s->Value() : 0;
    }
    static int linhas(ui::Form& f)
    {
        auto* g = f.findChild<ui::DBGrid*>(QStringLiteral("DBGrid1"));
        // Answers 0 when the grid, its data set or an open data set is missing.
        return g && g->dataSet() && g->dataSet()->Active() ? g->dataSet()->RecordCount() : 0;
    }

    void conduz(ui::Form& form)
    {
        digita(form, "TavrikSpinEdit1", o_.banco);
        if (auto* agencia = form.findChild<QLineEdit*>(QStringLiteral("Edit1"))) {
            agencia->setText(o_.agencia);
            Q_EMIT agencia->editingFinished();
        }
        digita(form, "TavrikSpinEdit2", o_.conta);
        clica(form, "b_executa");
        const int pendentes = linhas(form);
        QString nomeConta;
        if (auto* e = form.findChild<QLineEdit*>(QStringLiteral("Edit4"))) nomeConta = e->text();
        diz_(QStringLiteral("conta %1 (%2): %3 cheque(s) sem número").arg(o_.conta).arg(nomeConta).arg(pendentes));
        if (pendentes == 0) {
            clica(form, "B_Sair");
            return;
        }
        // A number the form already proposes is kept; only 0 is replaced by the options' first
        // number. The last number is inicial + pendentes - 1, so 1001 with 3 pending cheques gives
        // 1001 to 1003.
        if (valor(form, "TavrikSpinEdit3") == 0) digita(form, "TavrikSpinEdit3", o_.primeiroNumero);
        const int inicial = valor(form, "TavrikSpinEdit3");
        digita(form, "TavrikSpinEdit4", inicial + pendentes - 1);
        diz_(QStringLiteral("numeração: %1 a %2").arg(inicial).arg(inicial + pendentes - 1));
        passo(QStringLiteral("cheques"));
        clica(form, "B_Print");
        // The cheque step is closed and cleared right after printing, so the next confirmation
        // does not close it a second time.
        fechaPasso();
        passo_.clear();
        // The printed cheques left the list; the receipts are for them, with their numbers.
        clica(form, "b_adiciona");
        diz_(QStringLiteral("de volta à lista para os recibos: %1 cheque(s)").arg(linhas(form)));
        clica(form, "B_selecionar");
        // The receipts are only previewed, so the step is set by hand for preview to record the
        // PDF as receipts, and cleared afterwards.
        passo_ = QStringLiteral("recibos");
        clica(form, "SpeedButton2");
        passo_.clear();
        clica(form, "B_Sair");
    }

    // The add dialog: the cheques printed today, each added back with OK, then closed.
    void readicionaImpressos(ui::Form& d)
    {
        if (auto* g = d.findChild<ui::OptionGroup*>(QStringLiteral("TavrikRadioGroup1"))) {
            // Choice 1 is picked and its OnClick run as a click would, before both dates are set
            // to today.
            g->setItemIndex(1);
            if (g->OnClick) ui::guard(g, g->OnClick);
        }
        for (const char* nome : {"TavrikDateTimeEdit1", "TavrikDateTimeEdit2"})
            if (auto* e = d.findChild<ui::DateEdit*>(QString::fromLatin1(nome))) e->setDate(QDate::currentDate());
        clica(d, "b_executa");
        // One OK per listed cheque. The loop stops as soon as an OK leaves the list no shorter, so
        // it makes at most n clicks.
        for (int n = linhas(d); n > 0; --n) {
            clica(d, "B_Sair");  // captioned "&OK": adds the current cheque
            if (linhas(d) >= n) break;
        }
        clica(d, "b_cancela");
    }

    const OpcoesChequeDemo& o_;
    ArquivosChequeDemo& a_;
    std::function<void(const QString&)> diz_;
    QString passo_;
};

}  // namespace

QStringList ImprimeChequesDemo(TEntradaFormulario entrada, const OpcoesChequeDemo& opcoes, ArquivosChequeDemo* arquivos,
                               const std::function<void(const QString&)>& imprime)
{
    QStringList linhas;
    ArquivosChequeDemo proprios;
    // The caller's record is used when given, else a local one; either way it starts empty, so old
    // paths cannot pass the caller's checks.
    ArquivosChequeDemo& a = arquivos ? *arquivos : proprios;
    a = {};
    const QByteArray filaAntes = qgetenv(kFila);
    // Whether the variable was set is kept apart from its value, so that an unset variable is
    // unset again rather than set to an empty value.
    const bool tinhaFila = qEnvironmentVariableIsSet(kFila);
    const QString pastaAntes = QDir::currentPath();
    QDir().mkpath(opcoes.pasta);
    QDir::setCurrent(opcoes.pasta);  // the copies' text file is written in the working folder
    {
        DialogosCheque dialogos(opcoes, a, [&](const QString& l) {
            linhas << l;
            if (imprime) imprime(l);
        });
        ui::ScopedDialogs seam(dialogos);
        // On any throw the folder and the queue are restored before rethrowing; the dialogs and
        // the seam are destroyed as the stack unwinds.
        try {
            entrada(nullptr, true);
        } catch (...) {
            QDir::setCurrent(pastaAntes);
            tinhaFila ? qputenv(kFila, filaAntes) : qunsetenv(kFila);
            throw;
        }
    }
    // The same restore on the normal path, after the seam and the dialogs have gone out of scope.
    QDir::setCurrent(pastaAntes);
    tinhaFila ? (void)qputenv(kFila, filaAntes) : (void)qunsetenv(kFila);
    return linhas;
}

}  // namespace kelto
