#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"

#include "frame/EntradasModulo.h"
#include "platform/core/Excecoes.h"
#include "platform/ui/EventGuard.h"
#include "remittance/ArquivoTrabalho.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "remittance/VerificaArquivo.h"
#include "shared/U_RotinasTexto.h"
#include "shared/U_Datamodule_Library.h"

#include <QFile>
#include <QGridLayout>
#include <cerrno>
#include <dlfcn.h>
#include <unistd.h>

namespace kelto {

TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha = nullptr;

namespace {
const QString kErroTratado = QStringLiteral("erro tratado");

TF_Enviar_Pagamento_Banco& Lista()
{
    if (!F_Enviar_Pagamento_Banco) throw Exception(Traduz("Nenhuma lista de pagamentos aberta."));
    return *F_Enviar_Pagamento_Banco;
}
}  // namespace

// The names of the module's exported generators, from the frame's own list of them.
const QStringList& EntradasGeradoras()
{
#define KELTO_NOME_GERADOR(entrada, rotina) QStringLiteral(#entrada),
    static const QStringList nomes{KELTO_ENTRADAS_GERADOR(KELTO_NOME_GERADOR)};
#undef KELTO_NOME_GERADOR
    return nomes;
}

TEntradaGeradora ResolveGerador(const QString& nome)
{
    // A name read from the database reaches dlsym only when it is one of the generator entry
    // points, so it can never call any other function of the module.
    if (nome.isEmpty() || !EntradasGeradoras().contains(nome, Qt::CaseSensitive)) throw ErroCarregandoDll(kErroTratado);
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ResolveGerador), &info) == 0 || !info.dli_fname) throw ErroCarregandoDll(kErroTratado);
    void* modulo = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (!modulo) modulo = dlopen(nullptr, RTLD_LAZY);  // linked into the program itself
    if (!modulo) throw ErroCarregandoDll(kErroTratado);
    void* simbolo = dlsym(modulo, nome.toLocal8Bit().constData());
    dlclose(modulo);  // the module stays loaded: its host holds it
    if (!simbolo) throw ErroCarregandoDll(kErroTratado);
    return reinterpret_cast<TEntradaGeradora>(simbolo);
}

bool TOpenDialog::Execute()
{
    ui::OpenFileOptions o;
    o.fileName = FileName;
    o.defaultExt = DefaultExt;
    const std::optional<QString> escolhido = ui::dialogs().openFile(o);
    if (!escolhido) return false;
    FileName = ui::withDefaultExt(*escolhido, DefaultExt);
    return true;
}

TF_Enviar_Pagamento_Banco_Senha::TF_Enviar_Pagamento_Banco_Senha(QWidget* parent)
    : TFilter(parent), Database_Login(QStringLiteral("Database_Login"))
{
    setObjectName(QStringLiteral("F_Enviar_Pagamento_Banco_Senha"));
    setCaption(Traduz("Confirme a senha para cancelar..."));

    auto* grade = new QGridLayout();
    Label5 = new QLabel(Traduz("Senha"), Client());
    Label5->setObjectName(QStringLiteral("Label5"));
    Edit1 = new QLineEdit(Client());
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);  // shown as "*" by the style
    Edit1->setMaxLength(15);
    grade->addWidget(Label5, 0, 0);
    grade->addWidget(Edit1, 0, 1);
    ClientLayout()->addLayout(grade);

    // The menu shows the two keys; Enter and Esc themselves are taken by the form's key handler,
    // whatever control has the focus.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    OK1 = PopupMenu1->addAction(Traduz("&OK"));
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->addAction(Traduz("&Cancela"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    ui::connectGuarded(OK1, &QAction::triggered, this, [this] { OK1Click(); });
    ui::connectGuarded(Cancela1, &QAction::triggered, this, [this] { Cancela1Click(); });
    OnEscape = [this] { Cancela1Click(); };
    OnShow = [this] { FormShow(); };

    Database_Login.Params.Clear();
    Table1.setDatabaseName(QStringLiteral("Data_Base"));
    Table1.setTableName(QStringLiteral("KELTO_FIS.EMPRESA"));
    Q_Banco.setDatabaseName(QStringLiteral("Data_Base"));
    Q_Banco.SQL = QStringList{QStringLiteral("SELECT TRIM(REMESSA_PAGAMENTO_ELETRONICO) REMESSA_PAGAMENTO_ELETRONICO"),
                              QStringLiteral("  FROM kelto_fin.banco"), QStringLiteral(" WHERE codigo_banco = :codigo_banco")};
}

TF_Enviar_Pagamento_Banco_Senha::~TF_Enviar_Pagamento_Banco_Senha()
{
    limpaSenha();
    if (F_Enviar_Pagamento_Banco_Senha == this) F_Enviar_Pagamento_Banco_Senha = nullptr;
}

void TF_Enviar_Pagamento_Banco_Senha::limpaSenha()
{
    Edit1->clear();
    const int i = Database_Login.Params.IndexOfName(QStringLiteral("PASSWORD"));
    if (i >= 0) Database_Login.Params.Delete(i);
}

void TF_Enviar_Pagamento_Banco_Senha::FormShow()
{
    Edit1->clear();
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL = QStringList{QStringLiteral("DELETE KELTO_FIN.LOG_REMESSA_PAGFOR")};
    q.ExecSQL();
}

void TF_Enviar_Pagamento_Banco_Senha::B_OKClick()
{
    Table1.Open();
    try {
        Database_Login.Close();
        Database_Login.Params.Clear();
        if (Database* principal = Database::Find(Table1.DatabaseName())) Database_Login.Params = principal->Params;
        Database_Login.Params.setValue(QStringLiteral("PASSWORD"), Edit1->text());
        // The password proved is the handed-over user's: with no user named there is nobody's
        // password to prove, and the dialog refuses as for a wrong one.
        if (!Database_Login.Params.Values(QStringLiteral("USER NAME")).trimmed().isEmpty()) Database_Login.Open();
    } catch (...) {
        // any failure to connect is a wrong password to the user
    }
    // The password has done its work: it is not kept in the parameter list.
    const int i = Database_Login.Params.IndexOfName(QStringLiteral("PASSWORD"));
    if (i >= 0) Database_Login.Params.Delete(i);

    if (Database_Login.Connected()) {
        // The password has done its work whatever the send's outcome: a refused send leaves the
        // dialog open, but empty.
        struct Limpa {
            QLineEdit* edit;
            ~Limpa() { edit->clear(); }
        } limpa{Edit1};
        if (status == QLatin1String("E"))
            Enviar_Banco();
        else
            Cancelar_Envio();
        setModalResult(ui::mrOk);
    } else {
        ui::MessageDlg(Traduz("Senha inválida !"), ui::MsgKind::Error, ui::mbOKOnly);
        Edit1->setFocus();
    }
}

void TF_Enviar_Pagamento_Banco_Senha::B_CancelaClick() { setModalResult(ui::mrCancel); }

void TF_Enviar_Pagamento_Banco_Senha::OK1Click() { B_OK->Click(); }

void TF_Enviar_Pagamento_Banco_Senha::Cancela1Click() { B_Cancela->Click(); }

void TF_Enviar_Pagamento_Banco_Senha::FormKeyPress(QChar& key)
{
    if (key == QLatin1Char('\r')) {
        key = QChar();
        OK1Click();
        return;
    }
    TFilter::FormKeyPress(key);
}

void TF_Enviar_Pagamento_Banco_Senha::Enviar_Banco()
{
    if (!Lista().Q_Pagamento.IsEmpty()) Gerar_Arquivo();
}

void TF_Enviar_Pagamento_Banco_Senha::Cancelar_Envio()
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL = QStringList{QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO "), QStringLiteral("   SET SITUACAO = 'A' "),
                        QStringLiteral(" WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento")};
    q.ParamByName(QStringLiteral("sequencial_pagamento"))
        .setAsFloat(Lista().Q_Pagamento.FieldByName(QStringLiteral("sequencial_pagamento")).AsFloat());
    q.ExecSQL();
    ui::MessageDlg(Traduz("Operação de envio cancelada !"), ui::MsgKind::Information, ui::mbOKOnly);
}

void TF_Enviar_Pagamento_Banco_Senha::Gerar_Arquivo()
{
    try {
        TF_Enviar_Pagamento_Banco& lista = Lista();
        Q_Banco.Close();
        Q_Banco.ParamByName(QStringLiteral("codigo_banco"))
            .setAsFloat(lista.Q_Pagamento.FieldByName(QStringLiteral("codigo_banco")).AsFloat());
        Q_Banco.Open();
        const QString nome =
            Q_Banco.IsEmpty() ? QString() : Q_Banco.FieldByName(QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO")).AsString();
        const TEntradaGeradora gerador = ResolveGerador(nome);
        gerador(F_Enviar_Pagamento_Banco, *this);
    } catch (const ErroCarregandoDll&) {
        ui::MessageDlg(Traduz("Não foi possível gerar o arquivo de remessa!"), ui::MsgKind::Error, ui::mbOKOnly);
    }
}

bool TF_Enviar_Pagamento_Banco_Senha::Verifica_Arquivo()
{
    TF_Enviar_Pagamento_Banco& lista = Lista();
    // Never through a link, nor blocking on what is under the name: only a regular file is read.
    QFile f;
    const int fd = AbreArquivoComum(arquivo_remessa);
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const int erro = fd < 0 ? errno : EIO;
        if (fd >= 0) ::close(fd);
        throw EInOutError(
            Traduz("Não foi possível ler o arquivo %1: %2").arg(NomeDoPagamento(arquivo_remessa), DescreveErro(erro)));
    }
    const int banco = lista.Q_Pagamento.FieldByName(QStringLiteral("codigo_banco")).AsInteger();
    const QString leiaute = lista.Q_Pagamento.FieldByName(QStringLiteral("LEIAUTE_PAGFOR")).AsString();
    try {
        // Read a block at a time: a large file is never held whole.
        const bool ok = VerificaRemessa(f, banco, leiaute, contadores, [](const QString& texto) {
            ui::MessageDlg(texto, ui::MsgKind::Information, ui::mbOKOnly);
        });
        if (!ok) erro_arquivo = 1;
        return ok;
    } catch (...) {
        erro_arquivo = 1;  // a field that is not a number: the file is never recorded as sent
        throw;
    }
}

void TF_Enviar_Pagamento_Banco_Senha::Gravar_Log_Remessa(double Sequencial, double Codigo, const QString& Mensagem)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL = QStringList{
        QStringLiteral("Begin "),
        QStringLiteral("INSERT INTO KELTO_FIN.LOG_REMESSA_PAGFOR(SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) "),
        QStringLiteral(" VALUES (:SEQUENCIAL, :CODIGO, :MENSAGEM); "), QStringLiteral(" COMMIT; "), QStringLiteral("End; ")};
    q.ParamByName(QStringLiteral("SEQUENCIAL")).setAsFloat(Sequencial);
    q.ParamByName(QStringLiteral("CODIGO")).setAsFloat(Codigo);
    q.ParamByName(QStringLiteral("MENSAGEM")).setAsString(Mensagem);
    q.ExecSQL();
    ++problemas_registrados;
}

QString TF_Enviar_Pagamento_Banco_Senha::RetZero(const QString& ZEROS, int QUANT) const { return kelto::RetZero(ZEROS, QUANT); }

QString TF_Enviar_Pagamento_Banco_Senha::RetSpace(const QString& SPACE, int QUANT) const { return kelto::RetSpace(SPACE, QUANT); }

}  // namespace kelto
