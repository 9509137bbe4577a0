#pragma once
// The password dialog of a send or a cancellation, and the remittance session every generator
// receives: the counters and totals of the file being written, the file's path and failure flag,
// the file dialog, the CPF and CNPJ validators, the padding methods, the remittance log writer and
// the file verifier. A new dialog is made for every send, so every run starts from zero.
//
// The typed password only proves the user on a second connection; it is never logged, shown or
// kept once that connection is open (the edit is cleared when the dialog goes away).
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/ui/Dialogs.h"
#include "remittance/ContadoresRemessa.h"
#include "shared/C_Filter.h"
#include "shared/CheckDocumento.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <memory>

namespace kelto {

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// The generator entry points a bank's record may name: the only names the dispatch resolves.
const QStringList& EntradasGeradoras();

// The bank's generator by name among the module's own exported entry points; ErroCarregandoDll
// when the name is empty, not one of the generator entry points, or not exported by the module.
using TEntradaGeradora = void (*)(TF_Enviar_Pagamento_Banco*&, TF_Enviar_Pagamento_Banco_Senha&);
TEntradaGeradora ResolveGerador(const QString& nome);

// The file dialog the generators use when a name is taken: the seam's open dialog with the
// default extension "REM".
class TOpenDialog {
public:
    QString DefaultExt = QStringLiteral("REM");
    QString FileName;
    bool Execute();  // true when a file was chosen (then in FileName)
};

class TF_Enviar_Pagamento_Banco_Senha : public TFilter {
    Q_OBJECT
public:
    explicit TF_Enviar_Pagamento_Banco_Senha(QWidget* parent = nullptr);
    ~TF_Enviar_Pagamento_Banco_Senha() override;

    QLineEdit* Edit1;
    QLabel* Label5;
    QMenu* PopupMenu1;
    QAction* OK1;
    QAction* Cancela1;
    Database Database_Login;
    Table Table1;
    TOpenDialog OpenDialog1;
    TCheckCGC CheckCGC1;
    TCheckCPF CheckCPF1;
    Query Q_Banco;

    // "E": sends the current payment; "C": cancels its send.
    QString status;

    // What the generators and the verifier share for one run (the design's unit globals, kept
    // here so that they live exactly as long as the send): views of the send's run, which sets
    // them as each of its steps ends and never reads them back.
    QString arquivo_remessa;       // path of the remittance file
    ContadoresRemessa contadores;  // the file's counts, advanced by the generator as it writes
    int erro_arquivo = 0;
    int problemas_registrados = 0;  // log rows written by this run (the send stops on any)

    void B_OKClick() override;
    void B_CancelaClick() override;
    void FormShow();
    void OK1Click();
    void Cancela1Click();
    void FormKeyPress(QChar& key) override;

    void Enviar_Banco();
    void Cancelar_Envio();
    void Gerar_Arquivo();
    // Reads the file back against the counts: true when it passed (erro_arquivo is set when not).
    bool Verifica_Arquivo();
    void Gravar_Log_Remessa(double Sequencial, double Codigo, const QString& Mensagem);
    QString RetZero(const QString& ZEROS, int QUANT) const;
    QString RetSpace(const QString& SPACE, int QUANT) const;

private:
    void limpaSenha();
};

// The dialog currently open (set by the payment list when it creates it).
extern TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha;

}  // namespace kelto
