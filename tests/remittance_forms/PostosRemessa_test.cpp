// Workstations of their own (processes of posto_remessa) on the test's database file: one killed
// at each point between creating the remittance file and recording the send; two sending the same
// payment at the same moment; one that meets a database locked by another; two applying the same
// return. They meet at barriers made of pipes, so nothing waits on the clock.
#include "BaseEnvio.h"

#include "cnab240/GeradoresCNAB240.h"
#include "remittance/ProcedimentoGeracao.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kelto::teste {
namespace {

constexpr int kPagamento = 301;  // Banrisul (41), account 3: the generic CNAB 240 generator
constexpr int kConta = 3;

QString Sucesso(const QString& caminho) { return QStringLiteral("info: Arquivo ") + caminho + QStringLiteral(" gerado !"); }

// One workstation process. With a barrier it stops where it was told until Segue().
class Posto {
public:
    Posto(const QStringList& args, const QString& saida, bool barreira) : saida_(saida)
    {
        std::vector<QByteArray> a{QByteArray(POSTO_REMESSA)};
        for (const QString& s : args) a.push_back(QFile::encodeName(s));
        if (barreira) a.push_back("barreira");
        std::vector<char*> argv;
        for (QByteArray& s : a) argv.push_back(s.data());
        argv.push_back(nullptr);
        const int out = ::open(QFile::encodeName(saida).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        int chegou[2], segue[2];
        if (out < 0 || ::pipe2(chegou, O_CLOEXEC) != 0 || ::pipe2(segue, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipes";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out, 1);
            if (barreira) {
                ::dup2(chegou[1], 3);
                ::dup2(segue[0], 4);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out);
        ::close(chegou[1]);
        ::close(segue[0]);
        chegou_ = chegou[0];
        segue_ = segue[1];
    }
    ~Posto()
    {
        if (pid_ > 0 && !esperado_) Espera();
        if (chegou_ >= 0) ::close(chegou_);
        if (segue_ >= 0) ::close(segue_);
    }

    // Blocks until the process is at its barrier; false when it ended before it.
    bool Chegou()
    {
        char c = 0;
        return ::read(chegou_, &c, 1) == 1;
    }
    void Segue()
    {
        const char c = 'x';
        EXPECT_EQ(::write(segue_, &c, 1), 1);
    }
    // Its end: the status of waitpid.
    int Espera()
    {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        esperado_ = true;
        return status;
    }
    QStringList Saida() const
    {
        QFile f(saida_);
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<sem saída>")};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QString saida_;
    pid_t pid_ = -1;
    int chegou_ = -1;
    int segue_ = -1;
    bool esperado_ = false;
};

class PostosRemessa : public BaseEnvio {
protected:
    void SetUp() override
    {
        BaseEnvio::SetUp();
        exec(QStringLiteral("DELETE FROM KELTO_FIN__LOG_REMESSA_PAGFOR"));
        contasParametro_ = valor(QStringLiteral("select count(*) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO")).toLongLong();
        contadorAntes_ = contadores();
        nomeAntes_ = nomeArquivo();
    }

    QStringList envia() { return {QStringLiteral("envia"), arquivo_, kSenhaDemo, QString::number(kPagamento)}; }
    QString saida(const char* nome) { return pasta_->path() + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".txt"); }
    QString caminho(const char* nome = "PG050300") { return dirRemessa(kConta) + QLatin1String(nome) + QStringLiteral(".REM"); }
    // The files anyone takes to the bank; and every file of the folder, working names too.
    QStringList arquivos() { return QDir(dirRemessa(kConta)).entryList(QDir::Files, QDir::Name); }
    QStringList todos() { return QDir(dirRemessa(kConta)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); }
    // The payment list opened here, as a clerk's next start.
    void abreLista()
    {
        TF_Enviar_Pagamento_Banco lista;
        F_Enviar_Pagamento_Banco = &lista;
        lista.show();
        lista.close();
        F_Enviar_Pagamento_Banco = nullptr;
    }
    QByteArray bytes(const QString& c)
    {
        QFile f(c);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }
    qint64 contadores()
    {
        return valor(
                   QStringLiteral("select sum(NVL(SEQUENCIAL_PAGA_ELETRONICO,0)) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO"))
            .toLongLong();
    }
    QString situacao()
    {
        return valor(QStringLiteral("select SITUACAO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                         .arg(kPagamento))
            .toString();
    }
    QString nomeArquivo()
    {
        return valor(QStringLiteral("select NOME_ARQUIVO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                         .arg(kPagamento))
            .toString();
    }
    // The first open item of a title, to be answered by a return.
    void primeiroItemAberto(QString& item, QString& titulo)
    {
        {
            auto st = con_->prepare(QStringLiteral(
                "SELECT SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO"
                " WHERE RETORNO IS NULL AND SEQUENCIAL_TITULO_PAGAR IS NOT NULL ORDER BY 1"));
            ASSERT_TRUE(st->step());
            item = st->column(0).toString();
            titulo = st->column(1).toString();
        }
        // A return answers a payment that was sent: only such a payment's items are applied.
        exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E' WHERE SEQUENCIAL_PAGAMENTO ="
                            " (SELECT SEQUENCIAL_PAGAMENTO FROM KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO"
                            " WHERE SEQUENCIAL_ITEM_PAGAMENTO = %1)")
                 .arg(item));
    }
    // Two workstations apply the same return row at the same moment; their summaries, sorted.
    void retornoEmDoisPostos(const QStringList& args, QStringList& resumos)
    {
        Posto a(args, saida("ra"), true);
        Posto b(args, saida("rb"), true);
        ASSERT_TRUE(a.Chegou());
        ASSERT_TRUE(b.Chegou());
        a.Segue();
        b.Segue();
        EXPECT_EQ(a.Espera(), 0);
        EXPECT_EQ(b.Espera(), 0);
        resumos = a.Saida() + b.Saida();
        resumos.sort();
    }
    void nadaRegistrado()
    {
        EXPECT_EQ(situacao(), QStringLiteral("A"));
        EXPECT_EQ(nomeArquivo(), nomeAntes_);
        EXPECT_EQ(contadores(), contadorAntes_);
    }
    void registradoUmaVez(const QString& nome)
    {
        EXPECT_EQ(situacao(), QStringLiteral("E"));
        EXPECT_EQ(nomeArquivo(), nome);
        EXPECT_EQ(contadores(), contadorAntes_ + contasParametro_);  // every account's counter, once
    }
    // Back to approved, as before the send, with no file in the directory.
    void desfaz()
    {
        for (const QString& f : todos()) QFile::remove(dirRemessa(kConta) + f);
        exec(QStringLiteral(
                 "UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = %1 WHERE SEQUENCIAL_PAGAMENTO = %2")
                 .arg(nomeAntes_.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + nomeAntes_ + QLatin1Char('\''))
                 .arg(kPagamento));
        exec(QStringLiteral(
            "UPDATE KELTO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET SEQUENCIAL_PAGA_ELETRONICO = SEQUENCIAL_PAGA_ELETRONICO - 1"));
        ASSERT_EQ(contadores(), contadorAntes_);
    }

    // The whole file of a send that nothing stops (with `opcao`, e.g. counting the database's
    // writes), its output in `linhas`; the send then undone.
    QByteArray inteiro(const QString& opcao, QStringList& linhas)
    {
        Posto p(opcao.isEmpty() ? envia() : envia() << opcao, saida("inteiro"), false);
        const int status = p.Espera();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        linhas = p.Saida();
        EXPECT_EQ(linhas.mid(linhas.size() - 2), (QStringList{Sucesso(caminho()), QStringLiteral("fim: ok")}));
        const QByteArray b = bytes(caminho());
        EXPECT_EQ(b.size() % 242, 0);
        EXPECT_GE(b.size(), 4 * 242);
        EXPECT_EQ(todos(), QStringList{QStringLiteral("PG050300.REM")});
        registradoUmaVez(QStringLiteral("PG050300"));
        desfaz();
        return b;
    }
    // After a workstation died with its file under the working name: the database decides, and
    // the next opening of the payment list makes the folder agree with it (a recorded send's file
    // under its name, whole; anything else gone). True when the send was recorded.
    bool concorda(const QByteArray& inteiro)
    {
        const bool registrado = situacao() == QLatin1String("E");
        if (registrado)
            registradoUmaVez(QStringLiteral("PG050300"));
        else
            nadaRegistrado();
        abreLista();
        if (registrado) {
            EXPECT_EQ(todos(), QStringList{QStringLiteral("PG050300.REM")});
            EXPECT_EQ(bytes(caminho()), inteiro);
            registradoUmaVez(QStringLiteral("PG050300"));
            desfaz();
        } else {
            EXPECT_EQ(todos(), QStringList());
            nadaRegistrado();
        }
        return registrado;
    }
    // A send that goes through after the others.
    void enviaDepois(const QByteArray& inteiro)
    {
        Posto p(envia(), saida("depois"), false);
        p.Espera();
        EXPECT_EQ(p.Saida(), (QStringList{Sucesso(caminho()), QStringLiteral("fim: ok")}));
        EXPECT_EQ(bytes(caminho()), inteiro);
        EXPECT_EQ(todos(), QStringList{QStringLiteral("PG050300.REM")});
        registradoUmaVez(QStringLiteral("PG050300"));
    }
    QString trabalho() { return dirRemessa(kConta) + QStringLiteral(".PG050300.REM.envio"); }
    QStringList deTrabalho()
    {
        return {QStringLiteral(".PG050300.REM.envio"), QStringLiteral(".PG050300.REM.envio.%1").arg(kPagamento)};
    }

    qint64 contasParametro_ = 0;
    qint64 contadorAntes_ = 0;
    QString nomeAntes_;
};

// What the working file holds when the workstation dies.
enum class Disco { Vazio, Rasgado, Inteiro };

struct CasoMorte {
    const char* ponto;
    Disco disco;
    bool registrado;  // the send is recorded as it dies
    bool nomeado;     // and its file already has its name
};

const CasoMorte kMortes[] = {
    {"aberto", Disco::Vazio, false, false},       {"registro", Disco::Rasgado, false, false},
    {"fechado", Disco::Inteiro, false, false},    {"sincronizado", Disco::Inteiro, false, false},
    {"verificado", Disco::Inteiro, false, false}, {"contador", Disco::Inteiro, false, false},
    {"nome", Disco::Inteiro, false, false},       {"situacao", Disco::Inteiro, false, false},
    {"confirmado", Disco::Inteiro, true, false},  {"gerado", Disco::Inteiro, true, true},
};

// Killed anywhere between creating its file and naming it, a workstation leaves no file under a
// payment file's name unless the send is recorded: what it wrote is under the working name no
// one takes to the bank. The next opening of the payment list settles it: a recorded send's file
// gets its name, whole, anything else goes, so the folder and the database agree at every point.
// The next send after each death goes through (the database is not left locked).
TEST_F(PostosRemessa, AWorkstationKilledAtAnyPointLeavesTheFolderAndTheDatabaseAgreeing)
{
    QStringList linhas;
    const QByteArray inteiro = this->inteiro({}, linhas);
    ASSERT_EQ(linhas.size(), 2);
    for (const CasoMorte& c : kMortes) {
        SCOPED_TRACE(c.ponto);
        Posto p(envia() << QStringLiteral("mata=") + QLatin1String(c.ponto), saida(c.ponto), false);
        const int status = p.Espera();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        // As it died: under the payment file's name only a recorded send's file.
        EXPECT_EQ(arquivos(), c.nomeado ? QStringList{QStringLiteral("PG050300.REM")} : QStringList());
        if (!c.nomeado) {
            EXPECT_EQ(todos(), deTrabalho());
            const QByteArray noDisco = bytes(trabalho());
            switch (c.disco) {
            case Disco::Vazio: EXPECT_TRUE(noDisco.isEmpty()); break;
            case Disco::Rasgado:
                EXPECT_EQ(noDisco.size(), 2 * 242 + 121);
                EXPECT_EQ(noDisco, inteiro.left(noDisco.size()));
                break;
            case Disco::Inteiro: EXPECT_EQ(noDisco, inteiro); break;
            }
        }
        EXPECT_EQ(concorda(inteiro), c.registrado);
    }
    // After every death the database takes the next send.
    enviaDepois(inteiro);
}

// Killed inside the commit, at each write and each sync the engine makes to the database's files
// (its journal, its write-ahead log, the file itself) from the file's verification to the send
// recorded: the file is never under the payment file's name, and the next opening of the list
// leaves the folder as the database says, whichever way the commit went.
TEST_F(PostosRemessa, AWorkstationKilledInsideTheCommitLeavesTheFolderAndTheDatabaseAgreeing)
{
    QStringList linhas;
    const QByteArray inteiro = this->inteiro(QStringLiteral("banco=conta"), linhas);
    ASSERT_EQ(linhas.size(), 3);
    ASSERT_TRUE(linhas[0].startsWith(QStringLiteral("operacoes: ")));
    const int operacoes = linhas[0].mid(11).toInt();
    ASSERT_GE(operacoes, 2);  // at least the log's page and its sync
    int registrados = 0;
    for (int n = 1; n <= operacoes; ++n) {
        SCOPED_TRACE(n);
        Posto p(envia() << QStringLiteral("banco=mata:%1").arg(n), saida("commit"), false);
        const int status = p.Espera();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status << p.Saida().join(u'\n').toStdString();
        EXPECT_EQ(arquivos(), QStringList());
        EXPECT_EQ(todos(), deTrabalho());
        EXPECT_EQ(bytes(trabalho()), inteiro);
        registrados += concorda(inteiro);
    }
    EXPECT_LT(registrados, operacoes);  // the first write at least is before the commit
    enviaDepois(inteiro);
}

// A database that cannot take the send (its disk full, failing, or its file not writable) at
// the updates or their commit: the clerk is told in his words that the payment was not sent and
// why, never the engine's; nothing is recorded and no file is left.
struct CasoBanco {
    const char* falha;
    const char* motivo;
};

TEST_F(PostosRemessa, ADatabaseThatCannotTakeTheSendIsToldInWordsAndLeavesNothing)
{
    const CasoBanco casos[] = {
        {"cheio", "o disco do banco de dados está cheio"},
        {"eio", "erro de leitura ou gravação no disco do banco de dados"},
        {"eiosync", "erro de leitura ou gravação no disco do banco de dados"},
        {"leitura", "o banco de dados não permite gravação"},
    };
    for (const CasoBanco& c : casos) {
        SCOPED_TRACE(c.falha);
        Posto p(envia() << QStringLiteral("banco=") + QLatin1String(c.falha), saida(c.falha), false);
        EXPECT_EQ(p.Espera(), 0);
        EXPECT_EQ(
            p.Saida(),
            (QStringList{
                QStringLiteral("erro: O envio não pôde ser registrado no banco de dados: %1.").arg(QString::fromUtf8(c.motivo)),
                QStringLiteral("O pagamento %1 não foi enviado.").arg(kPagamento), QStringLiteral("fim: abort")}));
        EXPECT_EQ(todos(), QStringList());
        nadaRegistrado();
        abreLista();
        EXPECT_EQ(todos(), QStringList());
        nadaRegistrado();
    }
}

// Every commit copies the write-ahead log into the database file, whose disk is full: the commit is
// kept in the log and the copy waits for a disk with room. The send is recorded, so it is a send:
// its file gets its name and the clerk is told it was generated.
TEST_F(PostosRemessa, ASendKeptByTheCommitIsASendWhenTheLogCannotReachTheDatabaseFile)
{
    Posto p(envia() << QStringLiteral("banco=principalcheio"), saida("principal"), false);
    EXPECT_EQ(p.Espera(), 0);
    EXPECT_EQ(p.Saida(), (QStringList{Sucesso(caminho()), QStringLiteral("fim: ok")}));
    EXPECT_EQ(todos(), QStringList{QStringLiteral("PG050300.REM")});
    registradoUmaVez(QStringLiteral("PG050300"));
}

// The disk of the remittance folder fails before the send is recorded: the file's or the
// folder's fsync fails with EIO, the folder does not let the clerk write, or the marker that ties
// the working file to its payment cannot be created. The clerk is told that the payment was not
// sent and why; nothing is recorded and no file is left.
enum class Preparo { Nada, PastaSemEscrita, MarcaOcupada };

struct CasoDisco {
    const char* nome;
    const char* opcao;
    Preparo preparo;
    QStringList (*saida)(const QString& caminho);  // what the workstation prints
};

QStringList NaoGravou(const QString& caminho)
{
    return {QStringLiteral("erro: Falha ao gravar o arquivo %1: erro de leitura ou gravação no disco").arg(caminho),
            QStringLiteral("O pagamento %1 não foi enviado.").arg(kPagamento), QStringLiteral("fim: ok")};
}

const CasoDisco kCasosDisco[] = {
    {"fsync do arquivo", "fsync=arquivo", Preparo::Nada, NaoGravou},
    {"fsync da pasta", "fsync=pasta", Preparo::Nada, NaoGravou},
    {"pasta sem permissão de escrita", "sempermissao", Preparo::PastaSemEscrita,
     [](const QString& caminho) {
         return QStringList{QStringLiteral("fim: falha Não foi possível criar o arquivo %1: acesso negado").arg(caminho),
                            QStringLiteral("O pagamento %1 não foi enviado.").arg(kPagamento)};
     }},
    // Something this send did not make under its marker's name: the name is taken, and the
    // clerk, asked for another, gives none.
    {"marca que não pode ser criada", "", Preparo::MarcaOcupada,
     [](const QString& caminho) {
         return QStringList{QStringLiteral("aviso: O arquivo %1 não pode ser gravado: o diretório já tem um arquivo de trabalho "
                                           "com o nome dele que este envio não criou! Por favor, digite outro nome!")
                                .arg(caminho),
                            QStringLiteral("fim: abort")};
     }},
};

TEST_F(PostosRemessa, AFolderThatFailsBeforeTheSendIsRecordedIsToldAndLeavesNothing)
{
    const QString marca = dirRemessa(kConta) + QStringLiteral(".PG050300.REM.envio.%1").arg(kPagamento);
    for (const CasoDisco& c : kCasosDisco) {
        SCOPED_TRACE(c.nome);
        if (c.preparo == Preparo::PastaSemEscrita) {
            ASSERT_TRUE(QFile::setPermissions(dirRemessa(kConta), QFile::ReadOwner | QFile::ExeOwner));
        }
        if (c.preparo == Preparo::MarcaOcupada) {
            ASSERT_TRUE(QDir().mkdir(marca));
        }
        QStringList args = envia();
        if (*c.opcao) args << QString::fromLatin1(c.opcao);
        Posto p(args, saida("disco"), false);
        EXPECT_EQ(p.Espera(), 0);
        QFile::setPermissions(dirRemessa(kConta), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (c.preparo == Preparo::MarcaOcupada) {
            EXPECT_TRUE(QDir().rmdir(marca));
        }
        EXPECT_EQ(p.Saida(), c.saida(caminho()));
        EXPECT_EQ(todos(), QStringList());
        nadaRegistrado();
    }
}

// The file took its name once the send was recorded, but its folder's sync fails: the clerk is told
// just that (the file has its name, the folder may not have reached the disk), and the file stays.
TEST_F(PostosRemessa, AFolderThatCannotBeSyncedAfterTheNameIsToldAsSuch)
{
    Posto p(envia() << QStringLiteral("fsync=pastadepois"), saida("pastadepois"), false);
    EXPECT_EQ(p.Espera(), 0);
    EXPECT_EQ(p.Saida(), (QStringList{QStringLiteral("aviso: O pagamento %1 foi registrado como enviado e o arquivo %2 tem seu "
                                                     "nome, mas a pasta não pôde ser gravada no disco: erro de leitura ou "
                                                     "gravação no disco. Confira o arquivo antes de levá-lo ao banco.")
                                          .arg(kPagamento)
                                          .arg(caminho()),
                                      Sucesso(caminho()), QStringLiteral("fim: ok")}));
    EXPECT_EQ(todos(), QStringList{QStringLiteral("PG050300.REM")});
    registradoUmaVez(QStringLiteral("PG050300"));
}

// A send made here inside a transaction of the host's keeps its file locked under the working name
// until that transaction ends: another workstation opening the payment list meanwhile (and reading
// the payment as still approved) leaves it alone. The host's commit gives the file its name; its
// rollback removes it.
TEST_F(PostosRemessa, ASendInsideTheHostsTransactionIsDecidedByItsEndNotByAnotherWorkstation)
{
    roteiro.setAnswerOkMessages(true);
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "commit" : "rollback");
        roteiro.clear();
        {
            TF_Enviar_Pagamento_Banco lista;
            F_Enviar_Pagamento_Banco = &lista;
            lista.TavrikRadioGroup1->setItemIndex(0);
            lista.show();
            ASSERT_TRUE(lista.Q_Pagamento.Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), kPagamento));
            TF_Enviar_Pagamento_Banco_Senha senha;
            db_->StartTransaction();
            ExecutaGeracao(F_Enviar_Pagamento_Banco, senha, GeradorCNAB240(BancoCNAB240::Generico));
            F_Enviar_Pagamento_Banco = nullptr;
        }
        ASSERT_EQ(roteiro.messages().size(), 1);
        EXPECT_EQ(roteiro.messages().first().text,
                  QStringLiteral("Arquivo %1 gravado: ele recebe esse nome quando a transação em andamento for confirmada; se "
                                 "ela for desfeita, o arquivo é removido.")
                      .arg(caminho()));
        EXPECT_EQ(todos(), deTrabalho());
        Posto outro({QStringLiteral("lista"), arquivo_, kSenhaDemo, QStringLiteral("-")}, saida("lista"), false);
        EXPECT_EQ(outro.Espera(), 0);
        EXPECT_EQ(outro.Saida(), QStringList{QStringLiteral("fim: ok")});
        EXPECT_EQ(todos(), deTrabalho());
        if (confirma) {
            db_->Commit();
            EXPECT_EQ(todos(), QStringList{QStringLiteral("PG050300.REM")});
            EXPECT_EQ(bytes(caminho()).size() % 242, 0);
            registradoUmaVez(QStringLiteral("PG050300"));
            desfaz();
        } else {
            db_->Rollback();
            EXPECT_EQ(todos(), QStringList());
            nadaRegistrado();
        }
    }
}

// Two clerks send the same approved payment at the same moment: both took the same daily number,
// so one of them is asked for another name; both write their whole file and meet before recording.
// One send is recorded, once; the other clerk is told and his file, never recorded, is removed.
TEST_F(PostosRemessa, TheSamePaymentSentAtTheSameMomentFromTwoWorkstationsIsSentOnce)
{
    const QStringList args = envia() << QStringLiteral("outro=") + caminho("PG050399");
    Posto a(args, saida("a"), true);
    Posto b(args, saida("b"), true);
    ASSERT_TRUE(a.Chegou());
    ASSERT_TRUE(b.Chegou());
    // Both files written, neither under a payment file's name yet.
    EXPECT_EQ(arquivos(), QStringList());
    EXPECT_EQ(todos(),
              (QStringList{QStringLiteral(".PG050300.REM.envio"), QStringLiteral(".PG050300.REM.envio.%1").arg(kPagamento),
                           QStringLiteral(".PG050399.REM.envio"), QStringLiteral(".PG050399.REM.envio.%1").arg(kPagamento)}));
    a.Segue();
    b.Segue();
    EXPECT_EQ(a.Espera(), 0);
    EXPECT_EQ(b.Espera(), 0);

    const QString jaExiste =
        QStringLiteral("aviso: O arquivo %1 já existe no diretório! Por favor, digite outro nome!").arg(caminho());
    const QString jaEnviado = QStringLiteral("aviso: Este pagamento já foi enviado por outro usuário!");
    QStringList vencedor, outro;
    for (const QStringList& s : {a.Saida(), b.Saida()}) {
        QStringList semNome = s;
        semNome.removeAll(jaExiste);
        (semNome.contains(QStringLiteral("fim: ok")) ? vencedor : outro) = semNome;
    }
    EXPECT_EQ(QStringList(a.Saida() + b.Saida()).count(jaExiste), 1);
    ASSERT_EQ(vencedor.size(), 2) << (a.Saida() + b.Saida()).join(u'\n').toStdString();
    EXPECT_EQ(outro, (QStringList{jaEnviado, QStringLiteral("fim: abort")}));
    ASSERT_EQ(arquivos().size(), 1);
    EXPECT_EQ(todos(), arquivos());
    const QString nome = QFileInfo(arquivos().first()).completeBaseName();
    EXPECT_EQ(vencedor, (QStringList{Sucesso(dirRemessa(kConta) + arquivos().first()), QStringLiteral("fim: ok")}));
    registradoUmaVez(nome);
}

// Another workstation holds the database's write lock for longer than the busy timeout: the clerk
// is told in the module's words, nothing is recorded and his file goes.
TEST_F(PostosRemessa, ABusyDatabaseIsToldInTheModulesWordsAndRecordsNothing)
{
    con_->startTransaction();
    exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET USUARIO = USUARIO WHERE SEQUENCIAL_PAGAMENTO = %1")
             .arg(kPagamento));
    Posto p(envia() << QStringLiteral("espera=50"), saida("ocupado"), false);
    EXPECT_EQ(p.Espera(), 0);
    con_->rollback();
    const QStringList s = p.Saida();
    EXPECT_EQ(s, (QStringList{
                     QStringLiteral(
                         "erro: O banco de dados está ocupado por outro usuário. O pagamento não foi enviado; tente novamente."),
                     QStringLiteral("fim: abort")}));
    EXPECT_FALSE(s.join(u' ').contains(QStringLiteral("locked")));
    EXPECT_TRUE(todos().isEmpty());
    nadaRegistrado();
}

// The same paid return row applied by two workstations at the same moment confirms its item once.
TEST_F(PostosRemessa, OneReturnAppliedFromTwoWorkstationsConfirmsItsItemOnce)
{
    QString item, titulo;
    ASSERT_NO_FATAL_FAILURE(primeiroItemAberto(item, titulo));
    const QStringList args{QStringLiteral("retorno"), arquivo_, kSenhaDemo, item, titulo};
    QStringList resumos;
    ASSERT_NO_FATAL_FAILURE(retornoEmDoisPostos(args, resumos));
    EXPECT_EQ(resumos, (QStringList{QStringLiteral("confirmados 0 ignorados 1"), QStringLiteral("confirmados 1 ignorados 0")}));
    EXPECT_EQ(
        valor(QStringLiteral("SELECT RETORNO FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = %1")
                  .arg(item))
            .toString(),
        QStringLiteral("O"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KELTO_FIN__RETORNO_PAGAMENTO_BANCO WHERE ITEM = %1 AND SITUACAO = 'O'")
                        .arg(item))
                  .toInt(),
              1);
}

// A rejected return row applied by two workstations at the same moment is recorded once; the
// item stays open.
TEST_F(PostosRemessa, OneRejectionAppliedFromTwoWorkstationsIsRecordedOnce)
{
    QString item, titulo;
    ASSERT_NO_FATAL_FAILURE(primeiroItemAberto(item, titulo));
    const QStringList args{QStringLiteral("retorno"), arquivo_, kSenhaDemo, item, titulo, QStringLiteral("situacao=R")};
    QStringList resumos;
    ASSERT_NO_FATAL_FAILURE(retornoEmDoisPostos(args, resumos));
    EXPECT_EQ(resumos, (QStringList{QStringLiteral("rejeitados 0 ignorados 1"), QStringLiteral("rejeitados 1 ignorados 0")}));
    EXPECT_TRUE(
        valor(QStringLiteral("SELECT RETORNO FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = %1")
                  .arg(item))
            .isNull());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM KELTO_FIN__RETORNO_PAGAMENTO_BANCO WHERE ITEM = %1").arg(item)).toInt(),
              1);
}

}  // namespace
}  // namespace kelto::teste
