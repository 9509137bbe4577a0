// A workstation of its own for the tests that need two of them, or one that dies: a process that
// sends one approved payment through the generic CNAB 240 generator, or applies one paid return
// row, on a database file it shares with the test. Where the test says, it dies by SIGKILL or
// waits at a barrier (it writes one byte to fd 3, then reads one from fd 4).
//
//   posto_remessa envia BANCO SENHA PAGAMENTO [mata=PONTO] [barreira] [outro=CAMINHO] [espera=MS]
//                [banco=FALHA] [fsync=arquivo|pasta|pastadepois] [sempermissao]
//   posto_remessa retorno BANCO SENHA ITEM TITULO [barreira]
//   posto_remessa lista BANCO SENHA -
//
// PONTO: aberto (the file created under its working name, nothing written), registro (in the
// middle of the third record), fechado (every record written, not verified), sincronizado (on
// disk, not verified), verificado (verified, not recorded), contador, nome, situacao (inside the
// update of that column), confirmado (recorded, the file not yet named), gerado (named, success
// shown).
// FALHA, from the file's verification to the send recorded, on the database's files: conta (each
// write and sync counted, "operacoes: N" printed once recorded), mata:N (SIGKILL at the Nth, before
// it is done), cheio / eio (every write of the journal or the write-ahead log fails with
// SQLITE_FULL / SQLITE_IOERR), eiosync (its sync fails with SQLITE_IOERR), leitura (the database
// file open for reading only, from the start), principalcheio (every commit copies the log into the
// database file, whose writes fail with SQLITE_FULL).
// fsync: the remittance file's, or its folder's, fsync fails with EIO before the send is recorded;
// pastadepois: the folder's, once the send is recorded (as the file takes its name).
// sempermissao: the process keeps no right to write where its owner may not (a root test run too).
// The barrier of a send is taken once the file is written. It prints the messages it was shown,
// one a line ("info: ", "aviso: ", "erro: "), then "fim: ok", "fim: abort" or "fim: falha TEXT";
// a return prints "confirmados N ignorados M"; a list opens the payment list, as a clerk's next
// start does, and prints "fim: ok".
#include "cnab240/GeradoresCNAB240.h"
#include "database/Rotinas.h"
#include "host/AplicaRetorno.h"
#include "platform/core/Excecoes.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/ScriptedDialogs.h"
#include "remittance/ProcedimentoGeracao.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"

#include "tests/support/DiscoBanco.h"

#include <QApplication>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <linux/capability.h>
#include <memory>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace kelto;
using kelto::teste::ArquivoBanco;
using kelto::teste::OperacaoBanco;

namespace {

QString gMata;
bool gBarreira = false;
QString gBanco;        // the database's failure
bool gArmado = false;  // between the verification and the send recorded
int gOperacoes = 0;
enum class Sincronia { Nenhuma, Arquivo, Pasta } gFsync = Sincronia::Nenhuma;
bool gPastaDepois = false;
bool gSincronizando = false;  // inside the remittance file's sync, before the send is recorded

}  // namespace

// The system's fsync as this process sees it: failing with EIO for the remittance file or its
// folder where the test says, while the module syncs them.
extern "C" int fsync(int fd)
{
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat st;
    if (gSincronizando && gFsync != Sincronia::Nenhuma && ::fstat(fd, &st) == 0
        && S_ISDIR(st.st_mode) == (gFsync == Sincronia::Pasta)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

namespace {

void Ponto(const QString& nome)
{
    if (nome == gMata) ::raise(SIGKILL);
}

void Barreira()
{
    if (!gBarreira) return;
    char c = 'x';
    if (::write(3, &c, 1) != 1 || ::read(4, &c, 1) != 1) ::_exit(5);
}

void Linha(const QString& texto)
{
    std::fputs(texto.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The remittance file as the module writes it, through its descriptor, with the points a test
// may stop at.
class ArquivoPosto : public QIODevice {
public:
    explicit ArquivoPosto(int fd) : fd_(fd) {}
    bool open(OpenMode modo) override
    {
        return arquivo_.open(fd_, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)
               && QIODevice::open(modo | QIODevice::Unbuffered);
    }
    void close() override
    {
        arquivo_.close();
        QIODevice::close();
        Ponto(QStringLiteral("fechado"));
        Barreira();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* dados, qint64 tamanho) override
    {
        if (++escritas_ == 3 && gMata == QLatin1String("registro")) {
            arquivo_.write(dados, tamanho / 2);  // a torn record
            arquivo_.flush();
            Ponto(QStringLiteral("registro"));
        }
        return arquivo_.write(dados, tamanho);
    }

private:
    int fd_;
    QFile arquivo_;
    int escritas_ = 0;
};

struct Roteiro : ui::ScriptedDialogs {
    QString outro;  // the file chosen when the name is taken
    Roteiro()
    {
        setAnswerOkMessages(true);
        onUnexpected = [](const QString& porque) { Linha(QStringLiteral("inesperado: ") + porque); };
    }
    ui::ModalResult message(ui::MsgKind kind, const QString& text, const ui::Buttons& buttons, const QString& caption) override
    {
        const QString tipo = kind == ui::MsgKind::Error     ? QStringLiteral("erro: ")
                             : kind == ui::MsgKind::Warning ? QStringLiteral("aviso: ")
                                                            : QStringLiteral("info: ");
        Linha(tipo + text);
        const ui::ModalResult r = ui::ScriptedDialogs::message(kind, text, buttons, caption);
        if (text.startsWith(QStringLiteral("Arquivo "))) Ponto(QStringLiteral("gerado"));
        return r;
    }
    std::optional<QString> openFile(const ui::OpenFileOptions&) override
    {
        if (outro.isEmpty()) return std::nullopt;
        return outro;
    }
};

QString Opcao(const QStringList& args, const QString& nome)
{
    for (const QString& a : args)
        if (a.startsWith(nome + QLatin1Char('='))) return a.mid(nome.size() + 1);
    return {};
}

// What the database's files do under FALHA.
int DecideBanco(ArquivoBanco a, OperacaoBanco op, sqlite3_int64)
{
    if (!gArmado || a == ArquivoBanco::Outro) return SQLITE_OK;
    const bool diario = a == ArquivoBanco::Log || a == ArquivoBanco::Diario;
    ++gOperacoes;
    if (gBanco == QStringLiteral("mata:%1").arg(gOperacoes)) ::raise(SIGKILL);
    if (gBanco == QLatin1String("cheio") && diario && op == OperacaoBanco::Escrita) return SQLITE_FULL;
    if (gBanco == QLatin1String("eio") && diario && op == OperacaoBanco::Escrita) return SQLITE_IOERR_WRITE;
    if (gBanco == QLatin1String("eiosync") && diario && op == OperacaoBanco::Sincronia) return SQLITE_IOERR_FSYNC;
    if (gBanco == QLatin1String("principalcheio") && a == ArquivoBanco::Principal && op == OperacaoBanco::Escrita)
        return SQLITE_FULL;
    return SQLITE_OK;
}

// Without the rights that let root write past a file's or a folder's mode.
void SemDireitosAlemDoDono()
{
    __user_cap_header_struct cabecalho{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct dados[2]{};
    if (::syscall(SYS_capget, &cabecalho, dados) != 0) return;
    for (const int c : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) dados[c / 32].effective &= ~(1u << (c % 32));
    if (::syscall(SYS_capset, &cabecalho, dados) != 0) Linha(QStringLiteral("capset falhou"));
}

int Envia(sql::Connection& con, const QStringList& args)
{
    const qint64 pagamento = args.value(4).toLongLong();
    gMata = Opcao(args, QStringLiteral("mata"));
    Roteiro roteiro;
    roteiro.outro = Opcao(args, QStringLiteral("outro"));
    ui::ScopedDialogs seam(roteiro);

    // The database points: inside each of the three updates of a send, on this connection only.
    con.registerFunction(QStringLiteral("POSTO_PONTO"), 1, [](sql::Connection&, const QVector<QVariant>& a) {
        Ponto(a.value(0).toString());
        return QVariant();
    });
    con.execScript(QStringLiteral(
        "CREATE TEMP TRIGGER posto_contador AFTER UPDATE OF SEQUENCIAL_PAGA_ELETRONICO ON main.KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO"
        " BEGIN SELECT POSTO_PONTO('contador'); END;"
        "CREATE TEMP TRIGGER posto_nome AFTER UPDATE OF NOME_ARQUIVO ON main.KELTO_FIN__PAGAMENTO_ELETRONICO"
        " BEGIN SELECT POSTO_PONTO('nome'); END;"
        "CREATE TEMP TRIGGER posto_situacao AFTER UPDATE OF SITUACAO ON main.KELTO_FIN__PAGAMENTO_ELETRONICO"
        " BEGIN SELECT POSTO_PONTO('situacao'); END;"));

    AberturaRemessa() = [](int fd, const QString& caminho) {
        Ponto(QStringLiteral("aberto"));
        auto d = std::make_unique<ArquivoPosto>(fd);
        if (!d->open(QIODevice::WriteOnly)) throw EInOutError(QStringLiteral("não abriu ") + caminho);
        return std::unique_ptr<QIODevice>(std::move(d));
    };
    const QString fsync = Opcao(args, QStringLiteral("fsync"));
    gFsync = fsync == QLatin1String("arquivo") ? Sincronia::Arquivo
             : fsync == QLatin1String("pasta") ? Sincronia::Pasta
                                               : Sincronia::Nenhuma;
    gPastaDepois = fsync == QLatin1String("pastadepois");
    const auto sincroniza = SincronizacaoRemessa();
    SincronizacaoRemessa() = [sincroniza](int fd, const QString& caminho) {
        gSincronizando = true;
        struct Fim {
            ~Fim() { gSincronizando = false; }
        } fim;
        sincroniza(fd, caminho);
        Ponto(QStringLiteral("sincronizado"));
    };
    if (gBanco == QLatin1String("principalcheio")) con.execScript(QStringLiteral("PRAGMA wal_autocheckpoint=1"));
    EtapasRemessa() = [](EtapaRemessa e) {
        if (e == EtapaRemessa::Verificacao) {
            Ponto(QStringLiteral("verificado"));
            gArmado = true;
        }
        if (e == EtapaRemessa::Registro) {
            gArmado = false;
            if (gPastaDepois) {
                gFsync = Sincronia::Pasta;
                gSincronizando = true;
            }
            if (gBanco == QLatin1String("conta")) Linha(QStringLiteral("operacoes: %1").arg(gOperacoes));
            Ponto(QStringLiteral("confirmado"));
        }
    };

    TF_Enviar_Pagamento_Banco lista;
    F_Enviar_Pagamento_Banco = &lista;
    lista.TavrikRadioGroup1->setItemIndex(0);
    lista.show();
    if (!lista.Q_Pagamento.Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), pagamento)) {
        Linha(QStringLiteral("fim: sem pagamento"));
        return 3;
    }
    TF_Enviar_Pagamento_Banco_Senha senha;
    try {
        ExecutaGeracao(F_Enviar_Pagamento_Banco, senha, GeradorCNAB240(BancoCNAB240::Generico));
        Linha(QStringLiteral("fim: ok"));
    } catch (const EAbort&) {
        Linha(QStringLiteral("fim: abort"));
    } catch (const Exception& e) {
        Linha(QStringLiteral("fim: falha ") + e.Message());
    }
    F_Enviar_Pagamento_Banco = nullptr;
    return 0;
}

int Lista()
{
    Roteiro roteiro;
    ui::ScopedDialogs seam(roteiro);
    TF_Enviar_Pagamento_Banco lista;
    F_Enviar_Pagamento_Banco = &lista;
    lista.show();
    lista.close();
    F_Enviar_Pagamento_Banco = nullptr;
    Linha(QStringLiteral("fim: ok"));
    return 0;
}

int Retorno(Database& banco, const QStringList& args)
{
    // One row of a CNAB 240 reading for the item, as the reader leaves it in Q_Retorno: paid, or
    // with "situacao=R" rejected ("AE").
    const bool rejeitado = Opcao(args, QStringLiteral("situacao")) == QLatin1String("R");
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("SELECT '%3' SITUACAO, 'D' TIPO, '%1' NUMERO_TITULO, '%2' NUMERO_PAGAMENTO, '%4' IR1, "
                             "'' IR2, '' IR3, '' IR4, '' IR5, 0 AGENDAMENTO, 45366 DATA_PAGAMENTO, 1500 VALOR_PAGAMENTO, "
                             "41 CODIGO_BANCO, 0 PROCESSAR, 0 ID_TITULO_PAGAR_MODALIDADE FROM dual")
                  .arg(args.value(5).toLongLong())
                  .arg(args.value(4).toLongLong())
                  .arg(rejeitado ? QStringLiteral("REJEITADO") : QStringLiteral("OK"),
                       rejeitado ? QStringLiteral("AE") : QStringLiteral("00")));
    q.Open();
    Barreira();
    const host::ResumoAplicacao r = host::AplicaRetorno(banco, q);
    Linha(rejeitado ? QStringLiteral("rejeitados %1 ignorados %2").arg(r.rejeitados).arg(r.ignorados)
                    : QStringLiteral("confirmados %1 ignorados %2").arg(r.confirmados).arg(r.ignorados));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 5) {
        Linha(QStringLiteral("uso: posto_remessa envia|retorno BANCO SENHA ..."));
        return 2;
    }
    gBarreira = args.contains(QStringLiteral("barreira"));
    if (args.contains(QStringLiteral("sempermissao"))) SemDireitosAlemDoDono();
    gBanco = Opcao(args, QStringLiteral("banco"));
    teste::DiscoBanco disco(DecideBanco, gBanco == QLatin1String("leitura"));
    db::InstalarRotinas();
    sql::ConnectionOptions o;
    o.path = args[2];
    o.user = QStringLiteral("FINANCEIRO");
    o.password = args[3];
    const QString espera = Opcao(args, QStringLiteral("espera"));
    if (!espera.isEmpty()) o.busyTimeoutMs = espera.toInt();
    try {
        const std::shared_ptr<sql::Connection> con = sql::Connection::open(o);
        con->exec(QStringLiteral("BEGIN KELTO.PKG_KELTO.SET_EMPRESA(1); END;"));
        Database banco(QStringLiteral("Data_Base"));
        banco.setHandle(con.get());
        banco.Params.setValue(QStringLiteral("SERVER NAME"), o.path);
        banco.Params.setValue(QStringLiteral("USER NAME"), o.user);
        RelogioRemessa() = [] { return QDateTime(QDate(2025, 3, 5), QTime(10, 20, 30)); };
        const int rc = args[1] == QLatin1String("envia")   ? Envia(*con, args)
                       : args[1] == QLatin1String("lista") ? Lista()
                                                           : Retorno(banco, args);
        banco.setHandle(nullptr);
        return rc;
    } catch (const Exception& e) {
        Linha(QStringLiteral("fim: falha ") + e.Message());
        return 4;
    }
}
