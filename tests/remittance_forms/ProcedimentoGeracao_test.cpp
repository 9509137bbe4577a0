// The shared generation procedure on a copy of the demo database, driven by small generators of
// the test's own: a failure while writing, of each kind, after some records (thrown by the
// records themselves or by a disk that fills up), what stays on disk, what the clerk is told, the
// exception that goes on and the rows that a send records; the log emptied by another
// workstation during validation; and the encoder's refusals.
#include "BaseEnvio.h"

#include "cnab240/GeradoresCNAB240.h"
#include "platform/core/Excecoes.h"
#include "remittance/ProcedimentoGeracao.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "remittance/VerificaArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kelto::teste {
namespace {

using ui::MsgKind;

// Payment 301: Banrisul (41), account 3; its records are 240 long, no header is checked.
constexpr int kPagamento = 301;
constexpr int kConta = 3;
constexpr int kRegistros = 4;            // what the test generator writes when nothing fails
constexpr qint64 kValorRegistro = 1000;  // cents each record adds to valor_pagar
const char* const kFalhaMonta = "Falha simulada ao montar o registro";

QString Registro(int i) { return QStringLiteral("REG%1").arg(i, 3, 10, QLatin1Char('0')).leftJustified(240, u' '); }

QByteArray Bytes(int registros)
{
    QByteArray b;
    for (int i = 1; i <= registros; ++i)
        b += QByteArray("REG") + QByteArray::number(i).rightJustified(3, '0').leftJustified(237, ' ') + "\r\n";
    return b;
}

// Writes to the real file and, from the write after `boas` on, fails as a full disk does.
class DiscoCheio : public QIODevice {
public:
    DiscoCheio(const QString& caminho, int boas) : arquivo_(caminho), boas_(boas) {}
    bool open(OpenMode modo) override
    {
        return arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate) && QIODevice::open(modo | QIODevice::Unbuffered);
    }
    void close() override
    {
        arquivo_.close();
        QIODevice::close();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* dados, qint64 tamanho) override
    {
        if (boas_-- <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 escrito = arquivo_.write(dados, tamanho);
        return arquivo_.flush() ? escrito : -1;
    }

private:
    QFile arquivo_;
    int boas_;
};

// Puts the full disk in place of the remittance file for one test.
class AberturaCheia {
public:
    explicit AberturaCheia(int boas) : antes_(AberturaRemessa())
    {
        AberturaRemessa() = [boas](int, const QString& caminho) {
            auto d = std::make_unique<DiscoCheio>(caminho, boas);
            if (!d->open(QIODevice::WriteOnly)) throw EInOutError(QStringLiteral("não abriu ") + caminho);
            return std::unique_ptr<QIODevice>(std::move(d));
        };
    }
    ~AberturaCheia() { AberturaRemessa() = antes_; }

private:
    std::function<std::unique_ptr<QIODevice>(int, const QString&)> antes_;
};

class ProcedimentoGeracao : public BaseEnvio {
protected:
    void SetUp() override
    {
        BaseEnvio::SetUp();
        exec(QStringLiteral("DELETE FROM KELTO_FIN__LOG_REMESSA_PAGFOR"));  // as the dialog does when shown
        form_ = std::make_unique<TF_Enviar_Pagamento_Banco>();
        F_Enviar_Pagamento_Banco = form_.get();
        form_->TavrikRadioGroup1->setItemIndex(0);
        form_->show();
        ASSERT_TRUE(form_->Q_Pagamento.Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), kPagamento));
        senha_ = std::make_unique<TF_Enviar_Pagamento_Banco_Senha>();
        // What the run wrote, read as the file is closed: it is named only when the send is
        // recorded, and removed when it is not.
        EtapasRemessa() = [this](EtapaRemessa e) {
            if (e != EtapaRemessa::Gravacao) return;
            QFile f(senha_->arquivo_remessa);
            escrito_ = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
        };
        contadorAntes_ = contadores();
        nomeAntes_ = nomeArquivo();
        roteiro.setAnswerOkMessages(true);  // every message is in the transcript the tests compare
    }
    void TearDown() override
    {
        EtapasRemessa() = nullptr;
        senha_.reset();
        form_.reset();
        BaseEnvio::TearDown();
    }

    // A generator of `kRegistros` records worth kValorRegistro each; with `falhaApos` it throws
    // EConvertError after that many records.
    static GeradorRemessa Gerador(FalhaEscrita falha, std::optional<int> falhaApos = std::nullopt)
    {
        GeradorRemessa g;
        g.perfil.tag = QStringLiteral("/*PRG #7863*/");
        g.perfil.falha = falha;
        g.monta = [falhaApos](const ContextoRemessa&, const ItensArquivo&, TF_Enviar_Pagamento_Banco&, SaidaRemessa& s) {
            s.contadores.total_pagamento = kRegistros * kValorRegistro;
            for (int i = 1; i <= kRegistros; ++i) {
                if (falhaApos && *falhaApos == i - 1) throw EConvertError(QString::fromLatin1(kFalhaMonta));
                s.Grava(Registro(i));
                ++s.contadores.qtde_linhas;
                s.contadores.valor_pagar += kValorRegistro;
            }
            if (falhaApos && *falhaApos == kRegistros) throw EConvertError(QString::fromLatin1(kFalhaMonta));
        };
        return g;
    }

    // Runs the procedure; the exception that came out of it, if any.
    std::exception_ptr executa(const GeradorRemessa& g)
    {
        escrito_ = QByteArray("<sem arquivo>");
        try {
            ExecutaGeracao(F_Enviar_Pagamento_Banco, *senha_, g);
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }

    QString caminho() { return dirRemessa(kConta) + QStringLiteral("PG050300.REM"); }
    // What the last run wrote.
    QByteArray noDisco() const { return escrito_; }
    // Every file of the folder, working names too.
    QStringList naPasta() { return QDir(dirRemessa(kConta)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name); }
    // The folder after a run that was not recorded: nothing of it.
    void pastaVazia() { EXPECT_EQ(naPasta(), QStringList()); }
    void limpaPasta()
    {
        for (const QString& f : naPasta()) QFile::remove(dirRemessa(kConta) + f);
    }
    // After a recorded run: its file under its name, whole, and nothing else.
    void soOArquivo(const QString& nome = QStringLiteral("PG050300.REM"))
    {
        EXPECT_EQ(naPasta(), QStringList{nome});
        QFile f(dirRemessa(kConta) + nome);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), escrito_);
    }
    QString naoEnviado() const { return QStringLiteral("\nO pagamento %1 não foi enviado.").arg(kPagamento); }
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
    // Nothing of the send recorded: still approved, the old file name, no counter moved.
    void nadaRegistrado()
    {
        EXPECT_EQ(situacao(), QStringLiteral("A"));
        EXPECT_EQ(nomeArquivo(), nomeAntes_);
        EXPECT_EQ(contadores(), contadorAntes_);
    }
    QStringList mensagens()
    {
        QStringList r;
        for (const ui::Shown& s : roteiro.messages())
            r << (s.kind == MsgKind::Error         ? QStringLiteral("erro: ")
                  : s.kind == MsgKind::Information ? QStringLiteral("info: ")
                                                   : QStringLiteral("outro: "))
                     + s.text;
        return r;
    }

    std::unique_ptr<TF_Enviar_Pagamento_Banco> form_;
    std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> senha_;
    qint64 contadorAntes_ = 0;
    QString nomeAntes_;
    QByteArray escrito_;
};

enum class Origem {
    Nenhuma,  // nothing fails
    Monta,    // the records throw EConvertError after `registros`
    Disco,    // the disk is full after `registros` writes
};

struct CasoFalha {
    const char* nome;
    FalhaEscrita falha;
    Origem origem;
    int registros;  // records on disk afterwards
    bool propaga;   // the failure comes out of the procedure
};

const CasoFalha kCasosFalha[] = {
    {"propaga, sem falha", FalhaEscrita::Propaga, Origem::Nenhuma, kRegistros, false},
    {"propaga, registro falha após 2", FalhaEscrita::Propaga, Origem::Monta, 2, true},
    {"propaga, disco cheio após 2", FalhaEscrita::Propaga, Origem::Disco, 2, true},
    {"propaga, disco cheio após 3", FalhaEscrita::Propaga, Origem::Disco, 3, true},
    {"propaga, disco cheio antes do primeiro", FalhaEscrita::Propaga, Origem::Disco, 0, true},
    // Every record was written and the file would pass the verifier, but the run failed: not recorded.
    {"propaga, falha depois do último", FalhaEscrita::Propaga, Origem::Monta, kRegistros, true},
    {"ignorada, sem falha", FalhaEscrita::Ignorada, Origem::Nenhuma, kRegistros, false},
    {"ignorada, registro falha após 1", FalhaEscrita::Ignorada, Origem::Monta, 1, false},
    {"ignorada, disco cheio após 2", FalhaEscrita::Ignorada, Origem::Disco, 2, false},
    {"ignorada, disco cheio antes do primeiro", FalhaEscrita::Ignorada, Origem::Disco, 0, false},
    {"ignorada, falha depois do último", FalhaEscrita::Ignorada, Origem::Monta, kRegistros, false},
};

TEST_F(ProcedimentoGeracao, AFailureWhileWritingLeavesNoPaymentFileAndRecordsNothing)
{
    const QString textoDisco = QStringLiteral("Falha ao gravar o arquivo %1: No space left on device").arg(caminho());
    for (const CasoFalha& c : kCasosFalha) {
        SCOPED_TRACE(c.nome);
        limpaPasta();
        roteiro.clear();
        senha_->erro_arquivo = 0;
        std::optional<AberturaCheia> disco;
        if (c.origem == Origem::Disco) disco.emplace(c.registros);

        const std::exception_ptr saiu =
            executa(Gerador(c.falha, c.origem == Origem::Monta ? std::optional<int>(c.registros) : std::nullopt));

        const bool falhou = c.origem != Origem::Nenhuma;
        const QString textoFalha = (c.origem == Origem::Disco ? textoDisco : QString::fromLatin1(kFalhaMonta)) + naoEnviado();
        EXPECT_EQ(noDisco(), Bytes(c.registros));  // what was written, under the working name
        if (falhou)
            pastaVazia();
        else
            soOArquivo();
        EXPECT_EQ(senha_->erro_arquivo, falhou ? 1 : 0);

        // What the clerk is told: the failure itself only when it is not passed on, and nothing
        // else (a file that is not whole is never verified: no verifier's word blames its data);
        // success only for a whole file.
        QStringList esperadas;
        if (falhou && c.falha == FalhaEscrita::Ignorada) esperadas << QStringLiteral("erro: ") + textoFalha;
        if (!falhou) esperadas << QStringLiteral("info: Arquivo ") + caminho() + QStringLiteral(" gerado !");
        EXPECT_EQ(mensagens(), esperadas);

        // The failure goes on with its own kind and text.
        EXPECT_EQ(bool(saiu), c.propaga);
        if (saiu) {
            try {
                std::rethrow_exception(saiu);
            } catch (const EInOutError& e) {
                EXPECT_EQ(c.origem, Origem::Disco);
                EXPECT_EQ(e.Message(), textoFalha);
            } catch (const EConvertError& e) {
                EXPECT_EQ(c.origem, Origem::Monta);
                EXPECT_EQ(e.Message(), textoFalha);
            } catch (...) {
                ADD_FAILURE() << "another exception came out";
            }
        }

        if (falhou) {
            nadaRegistrado();
        } else {
            EXPECT_EQ(situacao(), QStringLiteral("E"));
            EXPECT_EQ(nomeArquivo(), QStringLiteral("PG050300"));
            // Back to approved for the next row.
            exec(
                QStringLiteral(
                    "UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = %1 WHERE SEQUENCIAL_PAGAMENTO = %2")
                    .arg(nomeAntes_.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + nomeAntes_ + QLatin1Char('\''))
                    .arg(kPagamento));
            contadorAntes_ = contadores();
        }
    }
}

// A file written whole that the verifier refuses (its total is not the payment's): the clerk reads
// the verifier's reason and that the payment was not sent; nothing is recorded and no file stays,
// whatever the generator does with a failure of its own.
TEST_F(ProcedimentoGeracao, AFileTheVerifierRefusesIsToldAsNotSentAndRecordsNothing)
{
    for (const FalhaEscrita falha : {FalhaEscrita::Propaga, FalhaEscrita::Ignorada}) {
        SCOPED_TRACE(int(falha));
        limpaPasta();
        roteiro.clear();
        GeradorRemessa g = Gerador(falha);
        const auto monta = g.monta;
        g.monta = [monta](const ContextoRemessa& c, const ItensArquivo& i, TF_Enviar_Pagamento_Banco& l, SaidaRemessa& s) {
            monta(c, i, l, s);
            s.contadores.total_pagamento += kValorRegistro;  // the total the payment holds, not what the records add up to
        };
        EXPECT_FALSE(executa(g));
        EXPECT_EQ(noDisco(), Bytes(kRegistros));
        EXPECT_EQ(senha_->erro_arquivo, 1);
        EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("info: ") + MensagemVerificacao::ValorTotal(),
                                            QStringLiteral("erro: O pagamento %1 não foi enviado.").arg(kPagamento)}));
        pastaVazia();
        nadaRegistrado();
    }
}

// The generic CNAB 240 generator ignores a failure while writing: a disk that fills after three
// records (file header, batch header, first segment A) is told as an error, and that is the one
// message: the short file is never verified (no verifier's word blames the data), it goes, and
// the send is not recorded.
TEST_F(ProcedimentoGeracao, AFullDiskUnderTheCnab240GeneratorIsToldAndRecordsNothing)
{
    AberturaCheia disco(3);
    const std::exception_ptr saiu = executa(GeradorCNAB240(BancoCNAB240::Generico));
    EXPECT_FALSE(saiu);
    EXPECT_EQ(senha_->erro_arquivo, 1);
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("erro: Falha ao gravar o arquivo %1: No space left on device").arg(caminho())
                           + naoEnviado()}));
    pastaVazia();
    const QList<QByteArray> linhas = LinhasArquivo(noDisco());
    ASSERT_EQ(linhas.size(), 3);
    for (const QByteArray& l : linhas) EXPECT_EQ(l.size(), 240);
    EXPECT_EQ(linhas[0].mid(0, 8), QByteArray("04100000"));
    EXPECT_EQ(linhas[1].mid(0, 8), QByteArray("04100011"));
    EXPECT_EQ(linhas[2].mid(0, 14), QByteArray("0410001300001A"));
    EXPECT_TRUE(noDisco().endsWith("\r\n"));
    // The counts are those of the records that reached the disk (the file and batch headers, one
    // segment A) against the payment's whole total; the item's amount counts only once all its
    // records are written, and its segment B was not.
    EXPECT_EQ(senha_->contadores.qtde_linhas, 3);
    EXPECT_EQ(senha_->contadores.header_trailler, 2);
    EXPECT_EQ(senha_->contadores.qtde_titulos, 1);
    EXPECT_EQ(senha_->contadores.valor_pagar, 0);
    EXPECT_EQ(senha_->contadores.total_pagamento, 5054228);
    nadaRegistrado();
}

// The remittance file as the module opens it, on a disk that is full from the first byte: the
// records it buffers never reach the file, whether the failure comes while writing (more records
// than the buffer holds) or only when the output ends (a few records). Either way it is the
// writing failure of its kind, told in the same words, and nothing is recorded.
struct CasoDiscoCheioReal {
    const char* nome;
    FalhaEscrita falha;
    int registros;
};

TEST_F(ProcedimentoGeracao, AFullDiskUnderTheBufferedFileIsAWritingFailureAsAnyOther)
{
    const CasoDiscoCheioReal casos[] = {
        {"ignorada, poucos registros: no fim", FalhaEscrita::Ignorada, kRegistros},
        {"ignorada, muitos registros: no meio", FalhaEscrita::Ignorada, 200},
        {"propaga, poucos registros: no fim", FalhaEscrita::Propaga, kRegistros},
        {"propaga, muitos registros: no meio", FalhaEscrita::Propaga, 200},
    };
    const auto padrao = AberturaRemessa();
    const int cheio = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(cheio, 0);
    AberturaRemessa() = [padrao, cheio](int, const QString& trabalho) { return padrao(cheio, trabalho); };
    // The disk's error in the clerk's words, not the system's.
    const QString texto = QStringLiteral("Falha ao gravar o arquivo %1: o disco está cheio").arg(caminho()) + naoEnviado();
    for (const CasoDiscoCheioReal& c : casos) {
        SCOPED_TRACE(c.nome);
        limpaPasta();
        roteiro.clear();
        senha_->erro_arquivo = 0;
        GeradorRemessa g;
        g.perfil.tag = QStringLiteral("/*PRG #7863*/");
        g.perfil.falha = c.falha;
        const int n = c.registros;
        g.monta = [n](const ContextoRemessa&, const ItensArquivo&, TF_Enviar_Pagamento_Banco&, SaidaRemessa& s) {
            s.contadores.total_pagamento = n * kValorRegistro;
            for (int i = 1; i <= n; ++i) {
                s.Grava(Registro(i));
                ++s.contadores.qtde_linhas;
                s.contadores.valor_pagar += kValorRegistro;
            }
        };
        const std::exception_ptr saiu = executa(g);

        EXPECT_EQ(senha_->erro_arquivo, 1);
        EXPECT_EQ(noDisco(), QByteArray());
        if (c.falha == FalhaEscrita::Ignorada) {
            EXPECT_FALSE(saiu);
            ASSERT_FALSE(mensagens().isEmpty());
            EXPECT_EQ(mensagens().first(), QStringLiteral("erro: ") + texto);
        } else {
            ASSERT_TRUE(saiu);
            try {
                std::rethrow_exception(saiu);
            } catch (const EInOutError& e) {
                EXPECT_EQ(e.Message(), texto);
            } catch (...) {
                ADD_FAILURE() << "another exception came out";
            }
            EXPECT_TRUE(mensagens().isEmpty());
        }
        EXPECT_FALSE(mensagens().contains(QStringLiteral("info: Arquivo ") + caminho() + QStringLiteral(" gerado !")));
        nadaRegistrado();
        pastaVazia();
    }
    AberturaRemessa() = padrao;
    ::close(cheio);
}

// Validation reads the database as one unit: every item's checks run inside it, a problem logged
// on the way is committed at once and the next item takes the read again. A failure in
// the middle leaves no transaction open and nothing changed; inside a transaction of the host's
// the unit is the host's own, left open and untouched.
struct CasoLeitura {
    const char* nome;
    bool transacaoHost;
    int problemaNaLinha;  // 0: none
    int falhaNaLinha;     // 0: validation goes through
};

TEST_F(ProcedimentoGeracao, ValidationReadsInOneUnitAndAFailureLeavesNothingOpen)
{
    const CasoLeitura casos[] = {
        {"sem transação, sem falha", false, 0, 0},
        {"sem transação, falha na linha 2", false, 0, 2},
        {"sem transação, problema na linha 1, falha na linha 2", false, 1, 2},
        {"transação do host, falha na linha 2", true, 0, 2},
    };
    const int linhas =
        valor(QStringLiteral("select count(*) from KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                  .arg(kPagamento))
            .toInt()
        + valor(QStringLiteral("select count(*) from KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA where SEQUENCIAL_PAGAMENTO = %1")
                    .arg(kPagamento))
              .toInt();
    ASSERT_GE(linhas, 2);
    sql::ConnectionOptions o;
    o.path = arquivo_;
    o.user = QStringLiteral("FINANCEIRO");
    o.password = kSenhaDemo;
    const std::shared_ptr<sql::Connection> outra = sql::Connection::open(o);
    auto registrosLog = [&] {
        auto st = outra->prepare(QStringLiteral("select count(*) from KELTO_FIN__LOG_REMESSA_PAGFOR"));
        return st->step() ? st->column(0).toInt() : -1;
    };
    for (const CasoLeitura& c : casos) {
        SCOPED_TRACE(c.nome);
        limpaPasta();
        roteiro.clear();
        exec(QStringLiteral("DELETE FROM KELTO_FIN__LOG_REMESSA_PAGFOR"));
        if (c.transacaoHost) {
            db_->StartTransaction();
            exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET USUARIO = 'HOST' WHERE SEQUENCIAL_PAGAMENTO = 301"));
        }
        QList<bool> dentro;
        int linha = 0;
        GeradorRemessa g = Gerador(FalhaEscrita::Propaga);
        g.verifica = [&](const ItemArquivo& item, const ContextoRemessa&) {
            ++linha;
            dentro << db_->InTransaction();
            if (linha == c.falhaNaLinha) throw EConvertError(QStringLiteral("falha simulada na validação"));
            if (linha == c.problemaNaLinha)
                return std::vector<ProblemaRemessa>{
                    {item.SEQUENCIAL_TITULO_PAGAR, item.CODIGO_FORNECEDOR, QStringLiteral("Problema")}};
            return std::vector<ProblemaRemessa>{};
        };
        const std::exception_ptr saiu = executa(g);

        EXPECT_EQ(dentro, QList<bool>(c.falhaNaLinha ? c.falhaNaLinha : linhas, true));
        EXPECT_EQ(registrosLog(), c.problemaNaLinha ? 1 : 0);
        if (c.falhaNaLinha) {
            ASSERT_TRUE(saiu);
            EXPECT_THROW(std::rethrow_exception(saiu), EConvertError);
            EXPECT_TRUE(mensagens().isEmpty());
            EXPECT_FALSE(QFile::exists(caminho()));
        } else {
            EXPECT_FALSE(saiu);
            EXPECT_EQ(noDisco(), Bytes(kRegistros));
        }
        if (c.transacaoHost) {
            EXPECT_TRUE(db_->InTransaction());
            EXPECT_EQ(
                valor(QStringLiteral("select USUARIO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 301"))
                    .toString(),
                QStringLiteral("HOST"));
            db_->Rollback();
        }
        EXPECT_FALSE(db_->InTransaction());
        if (c.falhaNaLinha) {
            nadaRegistrado();
        } else {
            EXPECT_EQ(situacao(), QStringLiteral("E"));
            exec(
                QStringLiteral(
                    "UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = %1 WHERE SEQUENCIAL_PAGAMENTO = 301")
                    .arg(nomeAntes_.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + nomeAntes_ + QLatin1Char('\'')));
            contadorAntes_ = contadores();
        }
    }
}

// The log is shared by every workstation: one that empties it while this send validates must not
// let a payment with problems through.
TEST_F(ProcedimentoGeracao, ALogEmptiedByAnotherConnectionStillStopsTheSend)
{
    sql::ConnectionOptions o;
    o.path = arquivo_;
    o.user = QStringLiteral("FINANCEIRO");
    o.password = kSenhaDemo;
    const std::shared_ptr<sql::Connection> outra = sql::Connection::open(o);

    int linhas = 0;
    GeradorRemessa g = Gerador(FalhaEscrita::Ignorada);
    g.verifica = [&](const ItemArquivo& item, const ContextoRemessa&) {
        // The first row logs a problem; every later row finds the log emptied elsewhere.
        if (linhas++ == 0)
            return std::vector<ProblemaRemessa>{
                {item.SEQUENCIAL_TITULO_PAGAR, item.CODIGO_FORNECEDOR, QStringLiteral("Problema da primeira linha")}};
        outra->exec(QStringLiteral("DELETE KELTO_FIN.LOG_REMESSA_PAGFOR"));
        return std::vector<ProblemaRemessa>{};
    };
    QStringList previstos;
    roteiro.onPreview = [&](ui::Printable& p) { previstos << p.title(); };
    roteiro.expectMessage(MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));

    const std::exception_ptr saiu = executa(g);
    ASSERT_TRUE(saiu);
    EXPECT_THROW(std::rethrow_exception(saiu), EAbort);
    EXPECT_GT(linhas, 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from KELTO_FIN__LOG_REMESSA_PAGFOR")).toInt(), 0);
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(previstos, QStringList{QStringLiteral("Inconsistências Arquivo Remessa Pag-For")});
    EXPECT_EQ(senha_->erro_arquivo, 1);
    EXPECT_TRUE(QDir(dirRemessa(kConta)).entryList(QDir::Files).isEmpty());
    nadaRegistrado();
}

// What the checks of the whole payment find is logged after every row was seen, and stops the
// send as a row's problem does: no file, nothing recorded.
TEST_F(ProcedimentoGeracao, AProblemOfTheWholePaymentIsLoggedAndStopsTheSend)
{
    struct Contagem : VerificacaoPagamento {
        int linhas = 0;
        void Linha(const ItemArquivo&, const ContextoRemessa&) override { ++linhas; }
        std::vector<ProblemaRemessa> Fim(TF_Enviar_Pagamento_Banco&, const ContextoRemessa&) override
        {
            return {{0, 0, QStringLiteral("Pagamento de %1 linhas").arg(linhas)}};
        }
    };
    GeradorRemessa g = Gerador(FalhaEscrita::Propaga);
    g.verificaPagamento = [] { return std::make_unique<Contagem>(); };
    const int linhas =
        valor(QStringLiteral("select count(*) from KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                  .arg(kPagamento))
            .toInt()
        + valor(QStringLiteral("select count(*) from KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA where SEQUENCIAL_PAGAMENTO = %1")
                    .arg(kPagamento))
              .toInt();
    ASSERT_GT(linhas, 0);
    QStringList previstos;
    roteiro.onPreview = [&](ui::Printable& p) { previstos << p.title(); };
    roteiro.expectMessage(MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));

    const std::exception_ptr saiu = executa(g);
    ASSERT_TRUE(saiu);
    EXPECT_THROW(std::rethrow_exception(saiu), EAbort);
    EXPECT_EQ(valor(QStringLiteral("select OBSERVACAO from KELTO_FIN__LOG_REMESSA_PAGFOR")).toString(),
              QStringLiteral("Pagamento de %1 linhas").arg(linhas));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from KELTO_FIN__LOG_REMESSA_PAGFOR")).toInt(), 1);
    EXPECT_EQ(previstos, QStringList{QStringLiteral("Inconsistências Arquivo Remessa Pag-For")});
    EXPECT_EQ(senha_->erro_arquivo, 1);
    EXPECT_TRUE(QDir(dirRemessa(kConta)).entryList(QDir::Files).isEmpty());
    nadaRegistrado();
}

// The records go through the descriptor that created the file: a link put under its working name
// once it exists is never followed (nothing is written nor read where it points), and the file on
// disk being no longer the one written, nothing is sent; the link, not the run's, is left to its
// maker, and the run's marker goes.
TEST_F(ProcedimentoGeracao, TheFileIsWrittenThroughItsDescriptorNeverReopenedByName)
{
    const QString alvo = dirRemessa(kConta) + QStringLiteral("outro-lugar.txt");
    const auto padrao = AberturaRemessa();
    AberturaRemessa() = [&](int fd, const QString& trabalho) {
        EXPECT_TRUE(QFile::remove(trabalho));
        EXPECT_TRUE(QFile::link(alvo, trabalho));
        return padrao(fd, trabalho);
    };
    const std::exception_ptr saiu = executa(Gerador(FalhaEscrita::Propaga));
    AberturaRemessa() = padrao;
    EXPECT_FALSE(QFile::exists(alvo));
    EXPECT_TRUE(saiu);
    EXPECT_FALSE(mensagens().contains(QStringLiteral("info: Arquivo ") + caminho() + QStringLiteral(" gerado !")));
    EXPECT_EQ(naPasta(), QStringList{QStringLiteral(".PG050300.REM.envio")});
    EXPECT_EQ(QFileInfo(dirRemessa(kConta) + QStringLiteral(".PG050300.REM.envio")).symLinkTarget(), alvo);
    QFile::remove(dirRemessa(kConta) + QStringLiteral(".PG050300.REM.envio"));
    nadaRegistrado();
}

// A name that turned up between the existence test and the creation of the file (here a link left
// in its place, which the test does not see) is asked about as any existing file: the file goes
// under the name chosen, and nothing is written through the link.
TEST_F(ProcedimentoGeracao, ANameTakenAfterTheExistenceTestIsAskedAboutAndNeverShared)
{
    const QString alvo = dirRemessa(kConta) + QStringLiteral("outro-lugar.txt");
    ASSERT_TRUE(QFile::link(alvo, caminho()));
    const QString escolhido = dirRemessa(kConta) + QStringLiteral("PG050377.REM");
    roteiro.setAnswerOkMessages(false);
    roteiro.expectMessage(MsgKind::Warning,
                          QStringLiteral("O arquivo %1 já existe no diretório! Por favor, digite outro nome!").arg(caminho()));
    roteiro.chooseFile(escolhido);
    roteiro.expectMessage(MsgKind::Information, QStringLiteral("Arquivo %1 gerado !").arg(escolhido));

    EXPECT_FALSE(executa(Gerador(FalhaEscrita::Propaga)));
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_FALSE(QFile::exists(alvo));
    QFile f(escolhido);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), Bytes(kRegistros));
    EXPECT_EQ(situacao(), QStringLiteral("E"));
    EXPECT_EQ(nomeArquivo(), QStringLiteral("PG050377"));
}

// Another workstation sent the payment while this one wrote its file: this send records nothing
// (not even the counter or the file name, which go with the status), the clerk is told, and his
// file, never recorded, is removed.
TEST_F(ProcedimentoGeracao, APaymentSentMeanwhileByAnotherWorkstationIsNotSentAgain)
{
    GeradorRemessa g = Gerador(FalhaEscrita::Propaga);
    const auto monta = g.monta;
    g.monta = [&](const ContextoRemessa& c, const ItensArquivo& i, TF_Enviar_Pagamento_Banco& l, SaidaRemessa& s) {
        monta(c, i, l, s);
        sql::ConnectionOptions o;
        o.path = arquivo_;
        o.user = QStringLiteral("FINANCEIRO");
        o.password = kSenhaDemo;
        sql::Connection::open(o)->exec(QStringLiteral(
            "UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E', NOME_ARQUIVO = 'PGOUTRO' WHERE SEQUENCIAL_PAGAMENTO = 301"));
    };
    roteiro.setAnswerOkMessages(false);
    roteiro.expectMessage(MsgKind::Warning, QStringLiteral("Este pagamento já foi enviado por outro usuário!"));

    const std::exception_ptr saiu = executa(g);
    ASSERT_TRUE(saiu);
    EXPECT_THROW(std::rethrow_exception(saiu), EAbort);
    EXPECT_EQ(roteiro.pending(), 0);
    pastaVazia();
    EXPECT_EQ(situacao(), QStringLiteral("E"));
    EXPECT_EQ(nomeArquivo(), QStringLiteral("PGOUTRO"));
    EXPECT_EQ(contadores(), contadorAntes_);
    EXPECT_FALSE(db_->InTransaction());
}

// The counter, the file name and the status are one unit: a failure at any of them, or a
// database that cannot be written, leaves none of the three and no payment file. A database that
// cannot take the write is told in words, with the payment not sent; any other error goes on to
// the error display, which tells it with the database's own text.
struct CasoAtualizacao {
    const char* nome;
    const char* sql;
    const char* motivo;  // null: the error goes on
};

TEST_F(ProcedimentoGeracao, AFailureBetweenTheUpdatesLeavesNoneOfThem)
{
    const CasoAtualizacao casos[] = {
        {"contador",
         "CREATE TRIGGER falha BEFORE UPDATE OF SEQUENCIAL_PAGA_ELETRONICO ON KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO"
         " BEGIN SELECT RAISE(ABORT, 'falha simulada'); END",
         nullptr},
        {"nome",
         "CREATE TRIGGER falha BEFORE UPDATE OF NOME_ARQUIVO ON KELTO_FIN__PAGAMENTO_ELETRONICO"
         " BEGIN SELECT RAISE(ABORT, 'falha simulada'); END",
         nullptr},
        {"situação",
         "CREATE TRIGGER falha BEFORE UPDATE OF SITUACAO ON KELTO_FIN__PAGAMENTO_ELETRONICO"
         " BEGIN SELECT RAISE(ABORT, 'falha simulada'); END",
         nullptr},
        {"banco que não aceita gravação", "PRAGMA query_only = 1", "o banco de dados não permite gravação"},
        // A trigger's own words are the trigger's, whatever they say.
        {"gatilho que fala em readonly",
         "CREATE TRIGGER falha BEFORE UPDATE OF SITUACAO ON KELTO_FIN__PAGAMENTO_ELETRONICO"
         " BEGIN SELECT RAISE(ABORT, 'SITUACAO readonly para pagamentos conferidos'); END",
         nullptr},
        {"gatilho que fala em disco cheio",
         "CREATE TRIGGER falha BEFORE UPDATE OF NOME_ARQUIVO ON KELTO_FIN__PAGAMENTO_ELETRONICO"
         " BEGIN SELECT RAISE(ABORT, 'database or disk is full: cota de arquivos do dia'); END",
         nullptr},
    };
    for (const CasoAtualizacao& c : casos) {
        SCOPED_TRACE(c.nome);
        limpaPasta();
        roteiro.clear();
        con_->execScript(QString::fromUtf8(c.sql));
        const std::exception_ptr saiu = executa(Gerador(FalhaEscrita::Propaga));
        con_->execScript(QStringLiteral("PRAGMA query_only = 0; DROP TRIGGER IF EXISTS falha"));
        ASSERT_TRUE(saiu);
        EXPECT_EQ(noDisco(), Bytes(kRegistros));
        if (c.motivo) {
            EXPECT_THROW(std::rethrow_exception(saiu), EAbort);
            EXPECT_EQ(mensagens(), QStringList{QStringLiteral("erro: O envio não pôde ser registrado no banco de dados: %1.")
                                                   .arg(QString::fromUtf8(c.motivo))
                                               + naoEnviado()});
        } else {
            // The error display tells why; the clerk has read that the payment was not sent.
            EXPECT_THROW(std::rethrow_exception(saiu), EDatabaseError);
            EXPECT_EQ(mensagens(), QStringList{QStringLiteral("erro: O pagamento %1 não foi enviado.").arg(kPagamento)});
        }
        pastaVazia();
        nadaRegistrado();
        EXPECT_FALSE(db_->InTransaction());
    }
}

// Inside a transaction the host opened, the three updates are kept for the host's own commit or
// rollback: the procedure commits nothing of the host's.
TEST_F(ProcedimentoGeracao, InsideTheHostsTransactionTheSendIsTheHostsToCommit)
{
    db_->StartTransaction();
    exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET USUARIO = 'HOST' WHERE SEQUENCIAL_PAGAMENTO = 301"));
    EXPECT_FALSE(executa(Gerador(FalhaEscrita::Propaga)));
    EXPECT_TRUE(db_->InTransaction());
    EXPECT_EQ(situacao(), QStringLiteral("E"));
    db_->Rollback();
    nadaRegistrado();
    EXPECT_NE(
        valor(QStringLiteral("select USUARIO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 301")).toString(),
        QStringLiteral("HOST"));
}

// The file reaches the disk, whole, before anything records it; when it cannot, nothing does.
struct CasoSincronia {
    const char* nome;
    FalhaEscrita falha;
    bool falhaSincronia;
    bool propaga;
    QStringList mensagens;  // after "erro: " or "info: "
};

TEST_F(ProcedimentoGeracao, TheFileIsOnDiskBeforeTheSendIsRecordedOrNothingIsRecorded)
{
    const QString eio = QStringLiteral("Falha ao gravar o arquivo %1: Input/output error").arg(caminho());
    const CasoSincronia casos[] = {
        {"sem falha", FalhaEscrita::Ignorada, false, false, {QStringLiteral("info: Arquivo %1 gerado !").arg(caminho())}},
        {"falha, ignorada", FalhaEscrita::Ignorada, true, false, {QStringLiteral("erro: ") + eio + naoEnviado()}},
        {"falha, propaga", FalhaEscrita::Propaga, true, true, {}},
    };
    const auto antes = SincronizacaoRemessa();
    for (const CasoSincronia& c : casos) {
        SCOPED_TRACE(c.nome);
        limpaPasta();
        roteiro.clear();
        QStringList vistos;
        SincronizacaoRemessa() = [&](int fd, const QString& arquivo) {
            // What the disk is asked to keep: the whole file, with nothing recorded yet.
            struct stat st;
            vistos
                << QStringLiteral("%1 %2 %3").arg(arquivo).arg(::fstat(fd, &st) == 0 ? qint64(st.st_size) : -1).arg(situacao());
            if (c.falhaSincronia) throw EInOutError(eio);
            antes(fd, arquivo);
        };
        const std::exception_ptr saiu = executa(Gerador(c.falha));
        SincronizacaoRemessa() = antes;
        EXPECT_EQ(vistos, QStringList{QStringLiteral("%1 %2 A").arg(caminho()).arg(Bytes(kRegistros).size())});
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(bool(saiu), c.propaga);
        if (saiu) {
            try {
                std::rethrow_exception(saiu);
            } catch (const EInOutError& e) {
                EXPECT_EQ(e.Message(), eio + naoEnviado());
            } catch (...) {
                ADD_FAILURE() << "another exception came out";
            }
        }
        if (c.falhaSincronia) {
            pastaVazia();
            nadaRegistrado();
            EXPECT_EQ(senha_->erro_arquivo, 1);
        } else {
            EXPECT_EQ(situacao(), QStringLiteral("E"));
            exec(
                QStringLiteral(
                    "UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = %1 WHERE SEQUENCIAL_PAGAMENTO = 301")
                    .arg(nomeAntes_.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + nomeAntes_ + QLatin1Char('\'')));
            contadorAntes_ = contadores();
        }
    }
}

// Names and addresses from the database as they come, through the generic CNAB 240 generator:
// quotes are folded to blanks and semicolons are text like any other, a long value is cut to its field, an accent is
// folded; a character a bank file cannot hold stops the file with a message naming it, and that
// file is never recorded. Whatever happens, no line of another width is on disk.
struct CasoHostil {
    const char* nome;
    QString valor;
    QString campo;     // the favored party's name in segment A, 44-73, when the file is sent
    QString recusado;  // else: how the refusal names the character
};

TEST_F(ProcedimentoGeracao, HostileNamesAndAddressesAreWrittenByTheFieldRulesOrRefused)
{
    const CasoHostil casos[] = {
        // Folding turns the quotes into blanks; the semicolons stay.
        {"aspas e ponto e vírgula", QStringLiteral("O'BRIEN \"X\"; DROP TABLE T;--"),
         QStringLiteral("O BRIEN  X ; DROP TABLE T;--")},
        {"300 caracteres", QStringLiteral("COMERCIAL ") + QString(290, u'X'), QStringLiteral("COMERCIAL XXXXXXXXXXXXXXXXXXXX")},
        // Upper case reaches only a to z, then the accents are folded: a small accented letter stays small.
        {"acentos", QStringLiteral("josé açúcar ltda"), QStringLiteral("JOSe AcuCAR LTDA")},
        {"tabulação", QStringLiteral("PEDRO\tSILVA"), {}, QStringLiteral("U+0009")},
        {"quebra de linha", QStringLiteral("PEDRO\r\nSILVA"), {}, QStringLiteral("U+000D")},
        {"fora do Windows-1252", QStringLiteral("CASA \u4E2D"), {}, QStringLiteral("\u4E2D")},
    };
    for (const CasoHostil& c : casos) {
        SCOPED_TRACE(c.nome);
        limpaPasta();
        roteiro.clear();
        const QString v = QStringLiteral("'") + QString(c.valor).replace(u'\'', QStringLiteral("''")) + QStringLiteral("'");
        exec(QStringLiteral("UPDATE KELTO_FIN__TITULO_PAGAR_MODALIDADE SET RAZAO_SOCIAL_FAVORECIDO = %1").arg(v));
        exec(QStringLiteral("UPDATE KELTO_MAT__FORNECEDOR SET RAZAO_SOCIAL = %1, ENDERECO = %1").arg(v));

        const std::exception_ptr saiu = executa(GeradorCNAB240(BancoCNAB240::Generico));
        EXPECT_FALSE(saiu);
        const QList<QByteArray> linhas = LinhasArquivo(noDisco());
        for (const QByteArray& l : linhas) EXPECT_EQ(l.size(), 240);
        if (c.recusado.isEmpty()) {
            int segmentosA = 0;
            for (const QByteArray& l : linhas)
                if (l.at(13) == 'A') {
                    ++segmentosA;
                    EXPECT_EQ(QString::fromLatin1(l.mid(43, 30)), c.campo.leftJustified(30, u' '));
                }
            EXPECT_GT(segmentosA, 0);
            EXPECT_EQ(situacao(), QStringLiteral("E"));
            exec(
                QStringLiteral(
                    "UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = %1 WHERE SEQUENCIAL_PAGAMENTO = 301")
                    .arg(nomeAntes_.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + nomeAntes_ + QLatin1Char('\'')));
            contadorAntes_ = contadores();
        } else {
            ASSERT_FALSE(mensagens().isEmpty());
            EXPECT_EQ(mensagens().first(),
                      QStringLiteral("erro: O caractere \"%1\" não pode ser gravado no arquivo de remessa.").arg(c.recusado)
                          + naoEnviado());
            EXPECT_EQ(senha_->erro_arquivo, 1);
            pastaVazia();
            nadaRegistrado();
        }
    }
}

// A key of 18 digits reaches the file as itself: the item's reference in segment A is the key,
// not its nearest double (123456789012345680).
TEST_F(ProcedimentoGeracao, AnItemKeyOfEighteenDigitsReachesTheFileExactly)
{
    const qint64 primeiro =
        valor(
            QStringLiteral(
                "select min(SEQUENCIAL_ITEM_PAGAMENTO) from KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 301"))
            .toLongLong();
    exec(
        QStringLiteral(
            "UPDATE KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO SET SEQUENCIAL_ITEM_PAGAMENTO = 123456789012345678 WHERE SEQUENCIAL_ITEM_PAGAMENTO = %1")
            .arg(primeiro));
    EXPECT_FALSE(executa(GeradorCNAB240(BancoCNAB240::Generico)));
    EXPECT_EQ(situacao(), QStringLiteral("E"));
    QStringList referencias;
    for (const QByteArray& l : LinhasArquivo(noDisco()))
        if (l.at(13) == 'A') referencias << QString::fromLatin1(l.mid(73, 20)).trimmed();
    EXPECT_TRUE(referencias.contains(QStringLiteral("D123456789012345678"))) << referencias.join(u' ').toStdString();
    EXPECT_FALSE(referencias.join(u' ').contains(QStringLiteral("123456789012345680")));
}

struct CasoCodifica {
    const char* nome;
    QString linha;
    QByteArray bytes;        // empty: refused
    QString caractere = {};  // refused: how the message names it
};

// The verifier cannot read the file it is to check (something not a regular file was put under
// its working name): the clerk reads which payment file and why, not the hidden working name.
TEST_F(ProcedimentoGeracao, AFileTheVerifierCannotReadIsNamedWithTheReason)
{
    const QString trabalho = dirRemessa(kConta) + QStringLiteral(".PG050300.REM.envio");
    EtapasRemessa() = [&](EtapaRemessa e) {
        if (e != EtapaRemessa::Gravacao) return;
        QFile::remove(trabalho);
        QDir().mkdir(trabalho);
    };
    const std::exception_ptr saiu = executa(Gerador(FalhaEscrita::Propaga));
    ASSERT_TRUE(saiu);
    try {
        std::rethrow_exception(saiu);
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Não foi possível ler o arquivo %1: não é um arquivo comum").arg(caminho()) + naoEnviado());
    } catch (...) {
        ADD_FAILURE() << "another exception came out";
    }
    EXPECT_TRUE(QFileInfo(trabalho).isDir());  // not the run's file: left where it is
    EXPECT_FALSE(QFile::exists(caminho()));
    nadaRegistrado();
    QDir().rmdir(trabalho);
}

TEST(CodificaLinha, WritesWindows1252AndRefusesWhatABankFileCannotHold)
{
    const CasoCodifica casos[] = {
        {"ASCII e Latin-1", QStringLiteral("AÇÃO ~ÿ"), QByteArray("A\xC7\xC3O ~\xFF\r\n")},
        {"os de 0x80 a 0x9F do Windows-1252", QStringLiteral("€‚ŸŽ"), QByteArray("\x80\x82\x9F\x8E\r\n")},
        {"espaço sem quebra e hífen brando", QStringLiteral("\u00A0\u00AD"), QByteArray("\xA0\xAD\r\n")},
        {"linha vazia", QString(), QByteArray("\r\n")},
        {"NUL num nome", QStringLiteral("PEDRO") + QChar(0) + QStringLiteral("X"), {}, QStringLiteral("U+0000")},
        {"tabulação", QStringLiteral("A\tB"), {}, QStringLiteral("U+0009")},
        {"quebra de linha dentro do registro", QStringLiteral("A\nB"), {}, QStringLiteral("U+000A")},
        {"CR dentro do registro", QStringLiteral("A\rB"), {}, QStringLiteral("U+000D")},
        {"0x1F", QStringLiteral("\x1F"), {}, QStringLiteral("U+001F")},
        {"DEL", QStringLiteral("\x7F"), {}, QStringLiteral("U+007F")},
        {"controle C1 sem lugar no Windows-1252", QString(QChar(0x81)), {}, QStringLiteral("U+0081")},
        {"controle C1 que o Latin-1 teria", QString(QChar(0x85)), {}, QStringLiteral("U+0085")},
        {"espaço de largura zero", QStringLiteral("A\u200BB"), {}, QStringLiteral("U+200B")},
        {"fora do Windows-1252, visível", QStringLiteral("\u4E2D"), {}, QStringLiteral("\u4E2D")},
        // records are read eight characters at a time: what is not plain ASCII in any block, or
        // in the tail after the last block, is encoded or refused all the same
        {"registro ASCII inteiro", QString(240, u'Z'), QByteArray(240, 'Z') + "\r\n"},
        {"acento no início do bloco", QString(8, u'A') + QStringLiteral("ÇBCDEFGH"),
         QByteArray("AAAAAAAA\xC7"
                    "BCDEFGH\r\n")},
        {"símbolo no fim do bloco", QStringLiteral("ABCDEFG€IJ"), QByteArray("ABCDEFG\x80IJ\r\n")},
        {"símbolo perto do fim de um registro longo", QString(35, u'B') + QStringLiteral("€CDEF"),
         QByteArray(35, 'B')
             + "\x80"
               "CDEF\r\n"},
        {"acento na cauda", QString(16, u'A') + QStringLiteral("é"), QByteArray(16, 'A') + "\xE9\r\n"},
        {"extremos do ASCII visível", QStringLiteral(" ~ ~ ~ ~ ~ ~ ~ ~"), QByteArray(" ~ ~ ~ ~ ~ ~ ~ ~\r\n")},
        {"tabulação no segundo bloco",
         QString(12, u'A') + QStringLiteral("\t") + QString(11, u'A'),
         {},
         QStringLiteral("U+0009")},
        {"DEL no meio do bloco", QString(10, u'A') + QStringLiteral("\x7F") + QString(13, u'A'), {}, QStringLiteral("U+007F")},
        {"acima de U+8000 num bloco",
         QString(9, u'A') + QStringLiteral("\uFF21") + QString(9, u'A'),
         {},
         QStringLiteral("\uFF21")},
        // narrowed, what lies past U+00FF would look like 0xFF: it is encoded by the code page
        {"símbolo acima de U+00FF num bloco", QString(5, u'A') + QStringLiteral("Ÿ") + QString(12, u'A'),
         QByteArray(5, 'A') + "\x9F" + QByteArray(12, 'A') + "\r\n"},
        {"caractere acima de U+00FF no fim do último bloco", QString(15, u'A') + QStringLiteral("Ł"), {}, QStringLiteral("Ł")},
        {"ÿ no meio de um registro longo", QString(100, u'A') + QStringLiteral("ÿ") + QString(139, u'A'),
         QByteArray(100, 'A') + "\xFF" + QByteArray(139, 'A') + "\r\n"},
    };
    for (const CasoCodifica& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.bytes.isEmpty()) {
            EXPECT_EQ(CodificaLinha(c.linha), c.bytes);
            continue;
        }
        try {
            CodificaLinha(c.linha);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("O caractere \"%1\" não pode ser gravado no arquivo de remessa.").arg(c.caractere));
        }
    }
}

}  // namespace
}  // namespace kelto::teste
