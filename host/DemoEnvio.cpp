/*
 * Sends the module's payments without a clerk. EnviaPagamentosDemo installs a scripted Dialogs
 * seam for one modal call of the entry point, so every dialog the module raises goes through
 * DialogosDemo. Messages and the error form become lines, file dialogs are cancelled, and the
 * password form gets the given password and OK. The payment list is worked through until no
 * untried payment is left. Each line is collected and also handed to the caller's callback as it
 * happens.
 */
#include "host/DemoEnvio.h"

#include "platform/data/DataSet.h"
#include "platform/ui/Button.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>

namespace kelto {

namespace {

class DialogosDemo : public ui::Dialogs {
public:
    DialogosDemo(QString senha, std::function<void(const QString&)> diz, int banco)
        : senha_(std::move(senha)), diz_(std::move(diz)), banco_(banco)
    {}

    // Every message is answered OK, whatever buttons it offers. Carriage returns become spaces so
    // each message stays on one line.
    ui::ModalResult message(ui::MsgKind kind, const QString& text, const ui::Buttons&, const QString&) override
    {
        diz_(QStringLiteral("  [%1] %2").arg(ui::kindName(kind), QString(text).replace(QLatin1Char('\r'), QLatin1Char(' '))));
        return ui::mrOk;
    }
    // An input box takes its proposed default unchanged.
    QString inputBox(const QString&, const QString&, const QString& padrao) override { return padrao; }
    std::optional<QString> openFile(const ui::OpenFileOptions& o) override
    {
        diz_(QStringLiteral("  [arquivo] %1 -> cancelado").arg(o.fileName));
        return std::nullopt;
    }
    bool printerSetup(QPrinter&, const ui::PrintDialogOptions&) override { return false; }
    void preview(ui::Printable& d) override { diz_(QStringLiteral("  [visualização] %1").arg(d.title())); }
    void print(ui::Printable&, QPrinter*) override {}
    ui::ModalResult showModal(ui::Form& form) override
    {
        form.beginModal();
        form.show();
        if (form.objectName() == QLatin1String("F_Enviar_Pagamento_Banco_Senha")) {
            if (auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Edit1"))) edit->setText(senha_);
            if (auto* ok = form.findChild<ui::SpeedButton*>(QStringLiteral("B_OK"))) ok->click();
        } else if (form.objectName() == QLatin1String("F_Erro")) {
            // The module's error dialog: its friendly text, then OK.
            if (auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1")))
                diz_(QStringLiteral("  [erro] %1").arg(memo->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' '))));
            form.setModalResult(ui::mrOk);
        } else if (form.objectName() == QLatin1String("F_Enviar_Pagamento_Banco")) {
            enviaTodos(form);
        }
        // The scripted clicks set the modal result. A form still visible after that is ended and
        // hidden here, so showModal returns instead of waiting.
        form.checkModalResult();
        if (form.isVisible()) {
            form.endModal();
            form.hide();
        }
        return form.modalResult();
    }

private:
    void enviaTodos(ui::Form& lista)
    {
        auto* grade = lista.findChild<ui::DBGrid*>(QStringLiteral("DBGrid1"));
        auto* enviar = lista.findChild<ui::SpeedButton*>(QStringLiteral("b_enviar"));
        if (!grade || !enviar || !grade->dataSet()) return;
        // Keys already clicked. A payment that stays in the list after its send is skipped on
        // later passes, so the loop ends.
        QSet<qint64> tentados;
        for (;;) {
            DataSet& ds = *grade->dataSet();
            bool achou = false;
            qint64 chave = 0;
            // Each pass scans again from the first row, since a send may change the rows. Example:
            // keys 5 and 7, with 5 still listed after its send: pass one picks 5, pass two picks
            // 7, and pass three finds none and stops.
            for (ds.First(); !ds.Eof(); ds.Next()) {
                chave = ds.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsLargeInt();
                // A bank code of zero takes every bank.
                if (banco_ && ds.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger() != banco_) continue;
                if (!tentados.contains(chave)) {
                    achou = true;
                    break;
                }
            }
            if (!achou) break;
            tentados.insert(chave);
            diz_(QStringLiteral("Pagamento %1, banco %2:")
                     .arg(chave)
                     .arg(ds.FieldByName(QStringLiteral("CODIGO_BANCO")).AsString()));
            enviar->setEnabled(true);  // the buttons are set only when the option is clicked
            enviar->click();
        }
        // Leaving the list closes it, so the list's showModal returns.
        if (auto* sair = lista.findChild<ui::SpeedButton*>(QStringLiteral("B_Sair"))) sair->click();
    }

    QString senha_;
    std::function<void(const QString&)> diz_;
    int banco_ = 0;
};

}  // namespace

QStringList EnviaPagamentosDemo(TEntradaFormulario entrada, const QString& senha,
                                const std::function<void(const QString&)>& imprime, int banco)
{
    QStringList linhas;
    DialogosDemo dialogos(
        senha,
        [&](const QString& l) {
            linhas << l;
            if (imprime) imprime(l);
        },
        banco);
    // The seam holds only until this function returns.
    ui::ScopedDialogs seam(dialogos);
    // The entry point is called modal, so it runs to the end inside this call.
    entrada(nullptr, true);
    return linhas;
}

}  // namespace kelto
