// The working file of a send in a folder another account can write: files planted there (a link
// under the marker's name with a victim outside, an extra marker beside a recorded file, foreign
// hidden files, markers that cannot be read, a FIFO, a link under the working name) and what the
// tidying and the send do with them; the file's fate told by the end of its transaction.
#include "BaseEnvio.h"

#include "cnab240/GeradoresCNAB240.h"
#include "platform/core/Excecoes.h"
#include "remittance/ArquivoTrabalho.h"
#include "remittance/ProcedimentoGeracao.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace kelto::teste {
namespace {

using ui::MsgKind;

constexpr int kPagamento = 301;  // Banrisul (41), account 3: the generic CNAB 240 generator
constexpr int kConta = 3;

QStringList gLog;
void GuardaLog(QtMsgType, const QMessageLogContext&, const QString& texto) { gLog << texto; }

class ArquivoTrabalhoTeste : public BaseEnvio {
protected:
    void SetUp() override
    {
        BaseEnvio::SetUp();
        exec(QStringLiteral("DELETE FROM KELTO_FIN__LOG_REMESSA_PAGFOR"));
        pasta = dirRemessa(kConta);
        gLog.clear();
        antes_ = qInstallMessageHandler(GuardaLog);
    }
    void TearDown() override
    {
        qInstallMessageHandler(antes_);
        BaseEnvio::TearDown();
    }

    void planta(const QString& nome, const QByteArray& dados = {})
    {
        QFile f(pasta + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    QByteArray le(const QString& caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }
    QStringList todos()
    {
        return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    void registra(int pagamento, const QString& nome)
    {
        exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E', NOME_ARQUIVO = '%1' WHERE "
                            "SEQUENCIAL_PAGAMENTO = %2")
                 .arg(nome)
                 .arg(pagamento));
    }
    QString situacao()
    {
        return valor(QStringLiteral("select SITUACAO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                         .arg(kPagamento))
            .toString();
    }
    // The current payment sent through the generic CNAB 240 generator; false when it aborted.
    bool envia()
    {
        TF_Enviar_Pagamento_Banco lista;
        F_Enviar_Pagamento_Banco = &lista;
        lista.TavrikRadioGroup1->setItemIndex(0);
        lista.show();
        EXPECT_TRUE(lista.Q_Pagamento.Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), kPagamento));
        TF_Enviar_Pagamento_Banco_Senha senha;
        bool ok = true;
        try {
            ExecutaGeracao(F_Enviar_Pagamento_Banco, senha, GeradorCNAB240(BancoCNAB240::Generico));
        } catch (const EAbort&) {
            ok = false;
        }
        lista.close();
        F_Enviar_Pagamento_Banco = nullptr;
        return ok;
    }

    QString pasta;

private:
    QtMessageHandler antes_ = nullptr;
};

// Another account plants a link under the marker's name of the next send, pointing at a file
// outside the folder. The send never follows it (inside a transaction of the host's, where no
// tidying runs first, as in an ordinary send): the clerk is asked for another name, the victim
// keeps every byte, and the link stays.
TEST_F(ArquivoTrabalhoTeste, ALinkUnderTheMarkersNameIsNeverFollowed)
{
    const QString vitima = pasta_->path() + QStringLiteral("/vitima.txt");
    const QString marca = QStringLiteral(".PG050300.REM.envio.%1").arg(kPagamento);
    for (const bool doHost : {true, false}) {
        SCOPED_TRACE(doHost ? "na transação do host" : "envio comum");
        {
            QFile v(vitima);
            ASSERT_TRUE(v.open(QIODevice::WriteOnly | QIODevice::Truncate));
            v.write("dados de outra pessoa");
        }
        QFile::remove(pasta + marca);
        ASSERT_TRUE(QFile::link(vitima, pasta + marca));
        roteiro.clear();
        const QString outro = pasta + QStringLiteral("PG050399.REM");
        roteiro
            .expectMessage(MsgKind::Warning,
                           QStringLiteral("O arquivo %1 não pode ser gravado: o diretório já tem um arquivo de trabalho com o "
                                          "nome dele que este envio não criou! Por favor, digite outro nome!")
                               .arg(pasta + QStringLiteral("PG050300.REM")))
            .chooseFile(outro);
        if (doHost) {
            roteiro.expectMessage(MsgKind::Information,
                                  QStringLiteral("Arquivo %1 gravado: ele recebe esse nome quando a transação em andamento for "
                                                 "confirmada; se ela for desfeita, o arquivo é removido.")
                                      .arg(outro));
            db_->StartTransaction();
        } else {
            roteiro.expectMessage(MsgKind::Information, QStringLiteral("Arquivo %1 gerado !").arg(outro));
        }
        try {
            EXPECT_TRUE(envia());
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();  // a dialog not scripted: the victim is looked at all the same
        }
        if (doHost) db_->Rollback();
        EXPECT_EQ(le(vitima), QByteArray("dados de outra pessoa"));
        EXPECT_EQ(QFileInfo(pasta + marca).symLinkTarget(), vitima);
        EXPECT_EQ(todos(), doHost ? QStringList{marca} : (QStringList{marca, QStringLiteral("PG050399.REM")}));
        EXPECT_EQ(situacao(), doHost ? QStringLiteral("A") : QStringLiteral("E"));
    }
    // The ordinary send's tidying left the link and named it in the log.
    EXPECT_TRUE(gLog.join(u'\n').contains(pasta + marca)) << gLog.join(u'\n').toStdString();
}

struct CasoPlantado {
    const char* nome;
    QStringList arquivos;  // planted, each holding its own name
    int registrado;        // payment recorded under "PG050300" before the tidying (0: none)
    QStringList ficam;     // the folder afterwards
    QString noLog;         // a name the log tells (empty: none)
};

// What the tidying does with what it finds: only names a send makes, each working file decided by
// its own markers and the payment recorded under its name, kept whenever in doubt.
TEST_F(ArquivoTrabalhoTeste, TheTidyingKeepsWhatItDidNotMakeAndNeverRemovesARecordedFile)
{
    const QString w = QStringLiteral(".PG050300.REM.envio");
    const QString m = w + QStringLiteral(".%1").arg(kPagamento);
    const CasoPlantado casos[] = {
        // Sent and recorded, the workstation died before naming: an extra marker planted beside it
        // does not make it go; it takes its name and its markers go.
        {"marca a mais de um envio registrado",
         {w, m, w + QStringLiteral(".999")},
         kPagamento,
         {QStringLiteral("PG050300.REM")},
         {}},
        {"envio registrado", {w, m}, kPagamento, {QStringLiteral("PG050300.REM")}, {}},
        {"envio não registrado", {w, m}, 0, {}, {}},
        {"marca sem arquivo", {m}, 0, {}, {}},
        // Names no send makes: left as they are.
        {"arquivos ocultos de outros",
         {QStringLiteral(".notas.envio"), QStringLiteral("..envio"), QStringLiteral(".pg050300.rem.envio"),
          QStringLiteral(".PG050300.envio"), QStringLiteral("..envio.7")},
         0,
         {QStringLiteral("..envio"), QStringLiteral("..envio.7"), QStringLiteral(".PG050300.envio"),
          QStringLiteral(".notas.envio"), QStringLiteral(".pg050300.rem.envio")},
         {}},
        // A marker that cannot be read: it and its working file stay, and the log names it.
        {"marca ilegível", {w, w + QStringLiteral(".abc")}, 0, {w, w + QStringLiteral(".abc")}, w + QStringLiteral(".abc")},
        {"marca ilegível ao lado de uma legível",
         {w, m, w + QStringLiteral(".-1")},
         0,
         {w, w + QStringLiteral(".-1"), m},
         w + QStringLiteral(".-1")},
        {"marca ilegível sozinha", {w + QStringLiteral(".x")}, 0, {w + QStringLiteral(".x")}, w + QStringLiteral(".x")},
        // A working file no marker ties to a payment: kept, named in the log.
        {"arquivo sem marca", {w}, 0, {w}, w},
    };
    for (const CasoPlantado& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& f : todos()) QFile::remove(pasta + f);
        gLog.clear();
        exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = NULL WHERE "
                            "SEQUENCIAL_PAGAMENTO = %1")
                 .arg(kPagamento));
        if (c.registrado) registra(c.registrado, QStringLiteral("PG050300"));
        for (const QString& f : c.arquivos) planta(f, f.toUtf8());
        NomeiaArquivosPendentes(pasta);
        EXPECT_EQ(todos(), c.ficam);
        for (const QString& f : c.ficam) {
            // Every file keeps its bytes; the one named holds the working file's.
            const QString dono = f == QStringLiteral("PG050300.REM") ? w : f;
            EXPECT_EQ(le(pasta + f), dono.toUtf8()) << f.toStdString();
        }
        if (!c.noLog.isEmpty()) {
            EXPECT_TRUE(gLog.join(u'\n').contains(pasta + c.noLog)) << gLog.join(u'\n').toStdString();
        }
    }
}

// What is not a regular file under a send's names is never opened as one, nor followed, nor
// waited on: a FIFO or a link under a working name, a FIFO under a marker's. The tidying leaves
// them, and the send goes on under the next name.
TEST_F(ArquivoTrabalhoTeste, WhatIsNotARegularFileIsLeftWithoutBlockingOrFollowing)
{
    const QString vitima = pasta_->path() + QStringLiteral("/vitima.txt");
    {
        QFile v(vitima);
        ASSERT_TRUE(v.open(QIODevice::WriteOnly));
        v.write("intacto");
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(pasta + QStringLiteral(".PG050398.REM.envio")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pasta + QStringLiteral(".PG050397.REM.envio.%1").arg(kPagamento)).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(vitima, pasta + QStringLiteral(".PG050396.REM.envio")));
    planta(QStringLiteral(".PG050396.REM.envio.%1").arg(kPagamento));
    const QStringList plantados = todos();
    NomeiaArquivosPendentes(pasta);
    EXPECT_EQ(todos(), plantados);
    EXPECT_EQ(le(vitima), QByteArray("intacto"));
    roteiro.expectMessage(MsgKind::Information, QStringLiteral("Arquivo %1PG050300.REM gerado !").arg(pasta));
    EXPECT_TRUE(envia());
    EXPECT_EQ(todos(), plantados + QStringList{QStringLiteral("PG050300.REM")});
}

// The unit's own rules: named by a commit without ever replacing a file, removed by a rollback.
TEST_F(ArquivoTrabalhoTeste, ItsFateIsTheTransactionsAndANameIsNeverReplaced)
{
    const QString final = pasta + QStringLiteral("PG050300.REM");
    {
        ArquivoTrabalho t(final, kPagamento);
        ASSERT_EQ(t.Cria(), ArquivoTrabalho::Criacao::Criado);
        ASSERT_EQ(::write(t.Descritor(), "novo", 4), 4);
        ArquivoTrabalho outro(final, 7);
        EXPECT_EQ(outro.Cria(), ArquivoTrabalho::Criacao::NomeTomado);  // its working name is taken
        planta(QStringLiteral("PG050300.REM"), "de antes");
        t.Termina(true);
        EXPECT_EQ(t.ErroNome(), EEXIST);
        EXPECT_EQ(le(final), QByteArray("de antes"));
        EXPECT_EQ(le(t.Trabalho()), QByteArray("novo"));  // kept for the tidying
    }
    for (const QString& f : todos()) QFile::remove(pasta + f);
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma);
        auto t = std::make_shared<ArquivoTrabalho>(final, kPagamento);
        ASSERT_EQ(t->Cria(), ArquivoTrabalho::Criacao::Criado);
        con_->startTransaction();
        con_->aoTerminarTransacao([t](bool c) { t->Termina(c); });
        EXPECT_EQ(todos().size(), 2);  // locked until the transaction ends
        if (confirma)
            db_->Commit();
        else
            db_->Rollback();
        EXPECT_EQ(todos(), confirma ? QStringList{QStringLiteral("PG050300.REM")} : QStringList());
        QFile::remove(final);
    }
}

// The end of a transaction as the connection tells it: once, committed or not, whatever ended it.
TEST_F(ArquivoTrabalhoTeste, TheConnectionTellsHowTheTransactionEnded)
{
    QStringList vistos;
    auto espera = [&](const char* nome) {
        con_->aoTerminarTransacao([&vistos, nome](bool c) {
            vistos << QString::fromLatin1(nome) + (c ? QStringLiteral(" sim") : QStringLiteral(" não"));
        });
    };
    EXPECT_THROW(espera("fora"), EDatabaseError);
    con_->startTransaction();
    espera("commit");
    exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET USUARIO = 'X' WHERE SEQUENCIAL_PAGAMENTO = 301"));
    EXPECT_TRUE(vistos.isEmpty());
    con_->commit();
    con_->startTransaction();
    espera("rollback");
    con_->rollback();
    con_->execScript(QStringLiteral("BEGIN"));
    espera("savepoint");
    con_->execScript(QStringLiteral("SAVEPOINT s; ROLLBACK TO s; RELEASE s"));
    EXPECT_EQ(vistos.size(), 2);  // a savepoint's rollback ends no transaction
    con_->execScript(QStringLiteral("COMMIT"));
    con_->startTransaction();
    espera("fechada");
    db_->setHandle(nullptr);
    db_.reset();
    con_.reset();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("commit sim"), QStringLiteral("rollback não"), QStringLiteral("savepoint sim"),
                                   QStringLiteral("fechada não")}));
}

}  // namespace
}  // namespace kelto::teste
