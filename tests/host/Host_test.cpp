// The host program: its hand-over rows, its menus over the built module, and "kelto demo".
#include "database/CriarBanco.h"
#include "host/BancoHost.h"
#include "host/JanelaPrincipal.h"
#include "host/ModuloFinanceiro.h"
#include "host/TF_Processar_Retorno_Host.h"
#include "platform/data/DataSet.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ScriptedDialogs.h"

#include "tests/support/Cnab240Checker.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kelto;
using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

namespace {

TEST(BancoHost, HandsOverEveryParameterButThePassword) {
    auto c = sql::Connection::open({u":memory:"_s});
    db::AplicarEsquema(*c);
    const QStringList p = host::parametrosConexao(u"/dados/kelto.db"_s, u"FINANCEIRO"_s, 2);
    EXPECT_EQ(host::entregaParametros(*c, p), p.size());
    auto s = c->prepare(u"select NAME, C_VALUE, N_VALUE from KELTO.KELTO_SESSION order by N_VALUE"_s);
    QStringList linhas;
    while (s->step())
        linhas << s->column(0).toString() + u"|"_s + s->column(1).toString() + u"|"_s + s->column(2).toString();
    EXPECT_EQ(linhas.value(0), u"*BDE*SERVER NAME|/dados/kelto.db|1"_s);
    EXPECT_EQ(linhas.value(1), u"*BDE*USER NAME|FINANCEIRO|2"_s);
    EXPECT_TRUE(linhas.contains(u"*BDE*LANGUAGE|2|%1"_s.arg(p.size())));
    for (const QString& l : linhas) EXPECT_THAT(l.toStdString(), ::testing::Not(HasSubstr("PASSWORD")));
}

// One load of the module per process: the menus before and after the hand-over.
QVariant valor(sql::Connection& c, const QString& sql);

TEST(JanelaPrincipal, OffersEveryEntryPointAndOpensTheListAndTheReturnForm) {
    ui::ScriptedDialogs scripted;
    scripted.onUnexpected = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    ui::ScopedDialogs seam(scripted);
    host::ModuloFinanceiro modulo(QStringLiteral(KELTO_MODULO_TESTE));
    QTemporaryDir pasta;
    {
        host::JanelaPrincipal janela(modulo);
        janela.show();
        for (const auto& e : frame::kEntradas) {
            const QString nome = QString::fromLatin1(e.nome.data(), qsizetype(e.nome.size()));
            SCOPED_TRACE(nome.toStdString());
            QAction* a = janela.findChild<QAction*>(nome);
            EXPECT_EQ(a != nullptr, e.tipo != frame::TipoEntrada::Ciclo);
        }
        ASSERT_NE(janela.findChild<QAction*>(u"processar_retorno"_s), nullptr);
        // Before DBSync the module has no connection: the return form is not opened on nothing.
        scripted.expectMessage(ui::MsgKind::Error,
                               u"O módulo financeiro ainda não recebeu a conexão com o banco de dados."_s);
        janela.findChild<QAction*>(u"processar_retorno"_s)->trigger();
        // A failing call reaches the application's handler, and the window stays: the invoice
        // form is not made on nothing either.
        scripted.expectMessage(ui::MsgKind::Error,
                               u"O módulo financeiro ainda não recebeu a conexão com o banco de dados."_s);
        janela.findChild<QAction*>(u"ex_impressao_duplicata_velmorada"_s)->trigger();
        EXPECT_EQ(scripted.pending(), 0);
        EXPECT_TRUE(janela.isVisible());

        // After the hand-over: the payment list opens modally with the approved payments...
        const QString caminho = pasta.filePath(u"kelto.db"_s);
        const QString senha = host::abreOuCriaBanco(caminho);
        auto conexao = host::entra(caminho, u"FINANCEIRO"_s, senha);
        host::entregaParametros(*conexao, host::parametrosConexao(caminho, u"FINANCEIRO"_s, 1));
        modulo.DBSync(*conexao);
        int linhas = -1;
        scripted.modal([&](ui::Form& f) {
            EXPECT_EQ(f.objectName(), u"F_Enviar_Pagamento_Banco"_s);
            if (auto* grade = f.findChild<ui::DBGrid*>(u"DBGrid1"_s); grade && grade->dataSet())
                linhas = grade->dataSet()->RecordCount();
            f.setModalResult(ui::mrCancel);
        });
        janela.findChild<QAction*>(u"ex_enviar_pagamento_banco"_s)->trigger();
        EXPECT_GT(linhas, 0);
        // ...the return form opens with nothing to apply yet...
        scripted.modal([&](ui::Form& f) {
            EXPECT_EQ(f.objectName(), u"F_Processar_Retorno"_s);
            EXPECT_FALSE(static_cast<host::TF_Processar_Retorno_Host&>(f).b_processa->isEnabled());
            f.setModalResult(ui::mrCancel);
        });
        janela.findChild<QAction*>(u"processar_retorno"_s)->trigger();
        // ...and a reader's own item, once the file dialog is cancelled, reads nothing.
        scripted.cancelFile();
        janela.findChild<QAction*>(u"ex_processar_retorno_cnab240"_s)->trigger();
        // A reader not in this version says so.
        const QString vazio = pasta.filePath(u"vazio.ret"_s);
        QFile(vazio).open(QIODevice::WriteOnly);
        scripted.chooseFile(vazio);
        // The host's exceptions, too, reach the module's error dialog once DBSync installed it.
        scripted.modal([](ui::Form& f) {
            EXPECT_EQ(f.objectName(), u"F_Erro"_s);
            EXPECT_EQ(f.findChild<QPlainTextEdit*>(u"Memo1"_s)->toPlainText(),
                      u"Recurso não disponível nesta versão: ex_processar_retorno_safra"_s);
            f.setModalResult(ui::mrOk);
        });
        janela.findChild<QAction*>(u"ex_processar_retorno_safra"_s)->trigger();
        EXPECT_EQ(scripted.pending(), 0);
        EXPECT_TRUE(janela.isVisible());

        // A boleto printer's item asks for the first number (the next free one proposed) and
        // prints the bank's open titles with the host's RDprint; a duplicata printer's item
        // prints every duplicata still to print.
        const QByteArray fila = qgetenv("KELTO_IMPRESSORA_MATRICIAL");
        qputenv("KELTO_IMPRESSORA_MATRICIAL", QFile::encodeName(u"file:"_s + pasta.filePath(u"matricial.prn"_s)));
        scripted.typeInput(u"800"_s).confirmPrinter(true);
        janela.findChild<QAction*>(u"ex_imprime_boletos_nota_saida_bradesco"_s)->trigger();
        EXPECT_EQ(scripted.transcript().at(scripted.transcript().size() - 2).text, u"Número do primeiro boleto:"_s);
        EXPECT_EQ(valor(*conexao, u"select group_concat(NUMERO_TITULO_BANCO, ' ') from (select NUMERO_TITULO_BANCO "
                                  "from KELTO_FIN__TITULO_RECEBER where CODIGO_BANCO = 237 and SITUACAO = 'I' "
                                  "order by SEQUENCIAL_TITULO_RECEBER)"_s).toString(), u"800 00000000101 801"_s);
        EXPECT_TRUE(QFileInfo::exists(pasta.filePath(u"matricial.prn"_s)));
        scripted.typeInput(u"4%"_s);
        for (int i = 0; i < 5; ++i) scripted.confirmPrinter(true);
        janela.findChild<QAction*>(u"ex_impressao_duplicata_velmorada"_s)->trigger();
        EXPECT_EQ(valor(*conexao, u"select count(*) from KELTO_FIN__TITULO_RECEBER where SITUACAO_DUPLICATA = 'G'"_s).toInt(), 0);
        EXPECT_EQ(scripted.pending(), 0);
        qputenv("KELTO_IMPRESSORA_MATRICIAL", fila);
    }
    modulo.LibExit();
}

// "kelto demo" as a program, on a folder the test keeps, with the XDG data folder pointed
// elsewhere to show the demo writes only into its own folder.
class Demo : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    QTemporaryDir xdg;

    QString modulo = QStringLiteral(KELTO_MODULO_TESTE);

    int executa(const QStringList& args, QString& saida) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"KELTO_MODULO"_s, modulo);
        env.insert(u"XDG_DATA_HOME"_s, xdg.path());
        env.remove(u"KELTO_SETTINGS_FILE"_s);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KELTO_PROGRAMA), args);
        if (!p.waitForFinished(60000)) return -1;
        saida = QString::fromUtf8(p.readAll());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
};

QVariant valor(sql::Connection& c, const QString& sql) {
    auto s = c.prepare(sql);
    return s->step() ? s->column(0) : QVariant();
}

TEST_F(Demo, SendsReadsTheSimulatedReturnsAndAppliesThem) {
    QString saida;
    const int rc = executa({u"demo"_s, pasta.path()}, saida);
    SCOPED_TRACE(saida.toStdString());
    ASSERT_EQ(rc, 0);
    for (const QString& passo : {u"1. banco de demonstração criado: "_s, u"2. login: FINANCEIRO"_s,
                                 u"3. parâmetros entregues em kelto.kelto_session: 8 linhas, sem a senha"_s,
                                 u"4. módulo carregado: "_s, u"5. DBSync: conexão entregue ao módulo"_s,
                                 u"   ex_processar_retorno_cnab240: ok"_s,
                                 u"   ex_processar_retorno_itau: ok"_s, u"   ex_processar_retorno_santander: ok"_s,
                                 u"   ex_processar_retorno_real: ok"_s,
                                 // HSBC reads its header's kind of file: an empty file has none.
                                 u"   ex_processar_retorno_hsbc: arquivo vazio recusado"_s,
                                 u"   ex_processar_retorno_safra: Recurso não disponível nesta versão: ex_processar_retorno_safra"_s,
                                 u"7. pagamentos"_s, u"8. retornos (simulados"_s, u"9. cheques da conta 601234"_s, u"10. boletos (um lote por impressora)"_s,
                                 u"   Boletos Bradesco (ex_imprime_boletos_nota_saida_bradesco): 2 boleto(s)"_s,
                                 u"   duplicatas QuillStone (nota 15021): "_s, u"   duplicata Velmorada do título 5: "_s,
                                 u"   duplicatas ainda por imprimir: 0"_s, u"11. LibExit: módulo encerrado"_s}) {
        EXPECT_THAT(saida.toStdString(), HasSubstr(passo.toStdString()));
    }
    EXPECT_THAT(saida.toStdString(), ::testing::Not(HasSubstr("FALHA")));
    EXPECT_THAT(saida.toStdString(), ::testing::Not(HasSubstr("diálogo inesperado")));

    // The sent files, as the output names them.
    QMap<qint64, QString> enviados;
    static const QRegularExpression enviado(u"pagamento (\\d+) \\(banco \\d+\\): enviado, arquivo (\\S+)"_s);
    for (auto it = enviado.globalMatch(saida); it.hasNext();) {
        const auto m = it.next();
        enviados.insert(m.captured(1).toLongLong(), m.captured(2));
    }
    // The generic CNAB 240 generator serves Banrisul (301) and Sicoob (302); Banco do Brasil's is
    // not in this version and says so.
    ASSERT_TRUE(enviados.contains(301) && enviados.contains(302));
    EXPECT_THAT(saida.toStdString(), HasSubstr("pagamento 101 (banco 1): gerador do banco não disponível nesta versão"));
    EXPECT_THAT(saida.toStdString(), HasSubstr("Recurso não disponível nesta versão: ex_gera_pagamento_eletronico_brasil"));

    auto c = sql::Connection::open({pasta.filePath(u"kelto.db"_s)});
    int cnab240 = 0;
    for (auto it = enviados.cbegin(); it != enviados.cend(); ++it) {
        SCOPED_TRACE(it.value().toStdString());
        EXPECT_TRUE(it.value().startsWith(pasta.path() + u"/"_s));
        EXPECT_EQ(valor(*c, u"select SITUACAO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1"_s
                                .arg(it.key())).toString(), u"E"_s);
        QFile f(it.value());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        if (bytes.indexOf("\r\n") != 240) continue;  // not a CNAB 240 layout
        ++cnab240;
        EXPECT_EQ(teste::VerificaCnab240(bytes), QStringList{});
    }

    // One return line per CNAB 240 file, beside it; the totals match the rows applied.
    static const QRegularExpression retorno(
        u"retorno simulado pelo banco de teste (\\S+): (\\d+) linhas lidas, (\\d+) confirmadas, (\\d+) agendadas, (\\d+) rejeitadas"_s);
    int retornos = 0, confirmadas = 0, registradas = 0;
    for (auto it = retorno.globalMatch(saida); it.hasNext();) {
        const auto m = it.next();
        SCOPED_TRACE(m.captured(1).toStdString());
        ++retornos;
        EXPECT_TRUE(QFileInfo::exists(m.captured(1)));
        EXPECT_TRUE(m.captured(1).endsWith(u".RET"_s));
        EXPECT_GT(m.captured(2).toInt(), 0);
        confirmadas += m.captured(3).toInt();
        registradas += m.captured(3).toInt() + m.captured(4).toInt() + m.captured(5).toInt();
    }
    EXPECT_EQ(retornos, cnab240);
    EXPECT_GT(confirmadas, 0);
    // The items of the payments sent are confirmed exactly as the return lines count them, and
    // each confirmed one settled its title; the demo's older sent payments are not touched.
    QStringList ids;
    for (qint64 id : enviados.keys()) ids << QString::number(id);
    const QString sent = ids.join(u", "_s);
    EXPECT_EQ(valor(*c, u"select count(*) from KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO where RETORNO = 'O'"
                        u" and SEQUENCIAL_PAGAMENTO in (%1)"_s.arg(sent)).toInt(), confirmadas);
    // (the demo data has one confirmed item in each of its two payments sent before, 103 and 402)
    EXPECT_EQ(valor(*c, u"select count(*) from KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO where RETORNO = 'O'"
                        u" and SEQUENCIAL_PAGAMENTO not in (%1)"_s.arg(sent)).toInt(), 2);
    EXPECT_EQ(valor(*c, u"select count(*) from KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO I, KELTO_FIN__TITULO_PAGAR T"
                        u" where I.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR and I.RETORNO = 'O'"
                        u" and I.SEQUENCIAL_PAGAMENTO in (%1) and T.DATA_BAIXA is null"_s.arg(sent)).toInt(), 0);
    EXPECT_EQ(valor(*c, u"select count(*) from KELTO_FIN__RETORNO_PAGAMENTO_BANCO"_s).toInt(), registradas);

    // Nothing went to the XDG data folder.
    EXPECT_TRUE(QDir(xdg.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

// A demo that cannot go as expected says why and exits non-zero.
TEST_F(Demo, FailsLoudly) {
    const struct {
        const char* caso;
        bool comBanco;       // the folder holds a database already
        bool semModulo;      // the module cannot be loaded
        const char* texto;
    } casos[] = {
        {"folder with a database", true, false, "já tem um banco; a demonstração começa sempre de um banco novo"},
        {"module missing", false, true, "falha: Não foi possível carregar o módulo financeiro "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir dir;
        if (c.comBanco) QFile(dir.filePath(u"kelto.db"_s)).open(QIODevice::WriteOnly);
        modulo = c.semModulo ? dir.filePath(u"nao-existe.so"_s) : QStringLiteral(KELTO_MODULO_TESTE);
        QString saida;
        EXPECT_EQ(executa({u"demo"_s, dir.path()}, saida), 1);
        EXPECT_THAT(saida.toStdString(), HasSubstr(c.texto));
        EXPECT_THAT(saida.toStdString(), ::testing::Not(HasSubstr("11. LibExit")));
        if (c.comBanco) {
            EXPECT_EQ(QFileInfo(dir.filePath(u"kelto.db"_s)).size(), 0);  // left as it was
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir configuracao;
    qputenv("KELTO_SETTINGS_FILE", QFile::encodeName(configuracao.filePath(u"kelto.ini"_s)));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
