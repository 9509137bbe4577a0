// The cheque form of the built module, loaded with dlopen as the host loads it and driven by its
// widgets' object names with the demo's driver: Banrisul's four cheques (three a sheet, 6 lines
// per inch) numbered and printed to a file queue, with their backs, copies, list and receipts.
// The printer's bytes are read back with an independent ESC/P reader.
#include "host/DemoCheque.h"
#include "platform/sqlite/Connection.h"
#include "tests/support/JuntaLinhas.h"
#include "tests/support/ModuloHost.h"
#include "tests/textprint/LeitorEscP.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kelto;
using namespace Qt::StringLiterals;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

const QString kSenha = u"demo-123"_s;

QByteArray Conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The decoded texts on a grid of lines x columns, as the printer puts them on the sheet.
QStringList Grade(const QList<leitor::Texto>& textos, int linhas, int colunas)
{
    QStringList g(linhas, QString(colunas, u' '));
    for (const leitor::Texto& t : textos) {
        if (t.linha < 1 || t.linha > linhas) continue;
        QString& l = g[t.linha - 1];
        if (l.size() < t.coluna - 1 + t.texto.size()) l = l.leftJustified(t.coluna - 1 + t.texto.size(), u' ');
        l.replace(t.coluna - 1, t.texto.size(), t.texto);
    }
    return g;
}

class ChequeModulo : public ::testing::Test {
protected:
    void SetUp() override
    {
        const kelto::teste::BancoDoHost banco = kelto::teste::CriaBancoDoHost(pasta.path(), kSenha);
        arquivo = banco.arquivo;
        con = banco.con;
        entrada = modulo.entrada<TEntradaFormulario>("ex_impressao_cheque_tovrena");
        sair = modulo.sair;
        ASSERT_TRUE(modulo.pronto() && entrada) << modulo.erro.toStdString();
        modulo.sincroniza(*con);
    }
    void TearDown() override
    {
        if (sair) sair();
        if (modulo.handle) dlclose(modulo.handle);
    }
    // Banrisul's account 601234 at agency 0871, numbered from 1001, the files in cheques/.
    OpcoesChequeDemo opcoes() const
    {
        OpcoesChequeDemo o;
        o.banco = 41;
        o.agencia = u"0871"_s;
        o.conta = 601234;
        o.primeiroNumero = 1001;
        o.pasta = pasta.path() + u"/cheques"_s;
        return o;
    }
    QStringList coluna(const QString& sql)
    {
        QStringList r;
        auto st = con->prepare(sql);
        while (st->step()) r << st->column(0).toString();
        return r;
    }

    QTemporaryDir pasta;
    QString arquivo;
    std::shared_ptr<sql::Connection> con;
    kelto::teste::ModuloCarregado modulo;
    TEntradaFormulario entrada = nullptr;
    void (*sair)() = nullptr;
};

TEST_F(ChequeModulo, NumbersAndPrintsAnAccountsChequesWithBacksCopiesListAndReceipts)
{
    OpcoesChequeDemo o = opcoes();
    ArquivosChequeDemo arquivos;
    const QStringList linhas = ImprimeChequesDemo(entrada, o, &arquivos);
    const QString texto = linhas.join(u'\n');
    SCOPED_TRACE(texto.toStdString());
    EXPECT_THAT(texto.toStdString(), ::testing::Not(HasSubstr("[error]")));
    EXPECT_THAT(texto.toStdString(), ::testing::Not(HasSubstr("[erro]")));
    EXPECT_THAT(linhas, Contains(u"conta 601234 (BANRISUL MOVIMENTO): 4 cheque(s) sem número"_s));
    EXPECT_THAT(linhas, Contains(u"numeração: 1001 a 1004"_s));
    EXPECT_THAT(linhas, Contains(u"de volta à lista para os recibos: 4 cheque(s)"_s));

    // In the list's order (payee): each movement got its number and kept its payee.
    EXPECT_EQ(
        coluna(u"select SEQUENCIAL_MOVIMENTO_BANCARIO || '|' || DOCUMENTO || '|' || NOMINAL from KELTO_FIN__MOVIMENTO_BANCARIO "
               "where SEQUENCIAL_CONTA_CORRENTE = 3 order by SEQUENCIAL_MOVIMENTO_BANCARIO"_s),
        (QStringList{u"11|1004|TRANSPORTADORA RODOSUL LTDA"_s, u"12|1002|MARIA APARECIDA SOUZA"_s,
                     u"13|1001|FEIRA DE ALIMENTOS DO OESTE"_s, u"14|1003|PEDRO HENRIQUE OLIVEIRA"_s}));
    // Nothing else was numbered.
    EXPECT_EQ(
        coluna(
            u"select count(*) from KELTO_FIN__MOVIMENTO_BANCARIO where DOCUMENTO = '-' and CODIGO_ESPECIE_MOVIMENTO = 'CHE'"_s),
        QStringList{u"15"_s});

    // The cheques: two sheets of 18 lines at 6 lines per inch, three cheques 72 columns apart.
    ASSERT_FALSE(arquivos.cheques.isEmpty());
    const leitor::Trabalho cheques = leitor::Le(Conteudo(arquivos.cheques), 10);
    ASSERT_EQ(cheques.erro, QString());
    EXPECT_TRUE(cheques.comecaComReset);
    EXPECT_EQ(cheques.linhasPorPolegada, 6);
    EXPECT_EQ(cheques.comprimentoFormulario, 18);
    ASSERT_EQ(cheques.paginas.size(), 2);
    const QStringList f1 = Grade(cheques.paginas[0], 18, 216);
    const QStringList f2 = Grade(cheques.paginas[1], 18, 216);
    const struct {
        const char* caso;
        const QStringList& folha;
        int coluna;  // the cheque's first column
        const char* valor;
        const char* extenso;
        const char* nominal;
        const char* extenso2;
    } casos[] = {
        {"first of sheet 1", f1, 1, "(2.200,00)", "(2.200,00)(DOIS MIL E DUZENTOS REAIS*", "FEIRA DE ALIMENTOS DO OESTE*", "(*"},
        {"second of sheet 1", f1, 73, "(640,00)", "(640,00)(SEISCENTOS E QUARENTA REAIS*", "MARIA APARECIDA SOUZA*", "(*"},
        {"third of sheet 1", f1, 145, "(480,00)", "(480,00)(QUATROCENTOS E OITENTA REAIS*", "PEDRO HENRIQUE OLIVEIRA*", "(*"},
        {"alone on sheet 2", f2, 1, "(2.742,40)", "(2.742,40)(DOIS MIL, SETECENTOS E QUARENTA E DOIS REAIS",
         "TRANSPORTADORA RODOSUL LTDA*", " E QUARENTA CENTAVOS*"},
    };
    const QString ano = QString::number(QDate::currentDate().year());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int d = c.coluna - 1;
        EXPECT_EQ(c.folha[1].mid(d + 57, qstrlen(c.valor)), QString::fromLatin1(c.valor)) << c.folha[1].toStdString();
        EXPECT_TRUE(c.folha[3].mid(d + 11).startsWith(QString::fromLatin1(c.extenso))) << c.folha[3].toStdString();
        EXPECT_TRUE(c.folha[5].mid(d + 1).startsWith(QString::fromLatin1(c.extenso2))) << c.folha[5].toStdString();
        EXPECT_TRUE(c.folha[7].mid(d + 5).startsWith(QString::fromLatin1(c.nominal))) << c.folha[7].toStdString();
        EXPECT_TRUE(c.folha[9].mid(d + 31).startsWith(u"CHAPECO, "_s + QDate::currentDate().toString(u"dd"_s)))
            << c.folha[9].toStdString();
        EXPECT_EQ(c.folha[9].mid(d + 61, 4), ano);
    }
    EXPECT_EQ(f2[1].mid(72).trimmed(), QString());  // nothing beside the last cheque

    // The backs: the titles each cheque pays, at the first amount line, each behind its own
    // cheque; the commitment's cheque (1001, the first) has an empty back.
    ASSERT_FALSE(arquivos.versos.isEmpty());
    const leitor::Trabalho versos = leitor::Le(Conteudo(arquivos.versos), 10);
    ASSERT_EQ(versos.erro, QString());
    ASSERT_EQ(versos.paginas.size(), 2);
    const QString l4 = Grade(versos.paginas[0], 18, 216)[3];
    EXPECT_EQ(l4.left(76).trimmed(), QString());
    EXPECT_EQ(l4.mid(76, 40), u"Este cheque destina-se ao pagamento de: "_s);
    EXPECT_EQ(l4.mid(76 + 41, 6), u"NF-552"_s);
    EXPECT_EQ(l4.mid(148 + 41, 10), u"REC-R-0460"_s);
    const QString p2 = Grade(versos.paginas[1], 18, 216)[3];
    EXPECT_EQ(p2.mid(4, 40), u"Este cheque destina-se ao pagamento de: "_s);
    EXPECT_EQ(p2.mid(45, 20), u"DUP-33120, DUP-33121"_s);

    // The copies: the finished text file's bytes went to the queue; one copy a cheque, the
    // commitment standing in for the titles of the cheque that pays none.
    ASSERT_FALSE(arquivos.copias.isEmpty());
    ASSERT_FALSE(arquivos.textoCopias.isEmpty());
    const QByteArray copias = Conteudo(arquivos.textoCopias);
    EXPECT_EQ(Conteudo(arquivos.copias), copias);
    const QStringList lc = QString::fromLatin1(copias).split(u"\r\n"_s);
    ASSERT_EQ(lc.size(), 4 * 34 + 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lc[34 * i].trimmed(), u"Copia: %1/1"_s.arg(i + 1));
    EXPECT_TRUE(copias.contains("INSCRI\xC7\xC3O NA FEIRA DE ALIMENTOS"));  // Windows-1252
    EXPECT_TRUE(copias.contains("TRANSPORTADORA RODOSUL LTDA"));

    // The list and the receipts as PDF files.
    ASSERT_FALSE(arquivos.relacao.isEmpty());
    ASSERT_FALSE(arquivos.recibos.isEmpty());
    EXPECT_TRUE(Conteudo(arquivos.relacao).startsWith("%PDF"));
    EXPECT_TRUE(Conteudo(arquivos.recibos).startsWith("%PDF"));
    EXPECT_THAT(texto.toStdString(), HasSubstr("recibos: " + arquivos.recibos.toStdString()));
    EXPECT_THAT(texto.toStdString(), HasSubstr("2 página(s)"));  // four receipts, two a page
    // The queue setting is left as it was.
    EXPECT_FALSE(qEnvironmentVariableIsSet("KELTO_IMPRESSORA_MATRICIAL"));
}

// A fresh install has no dot-matrix queue: the cheque run of the built module stops with the
// message before the first number, and every movement stays as it was.
TEST_F(ChequeModulo, WithNoQueueTheRunStopsAndNumbersNothing)
{
    const QString estado = u"select SEQUENCIAL_MOVIMENTO_BANCARIO || ':' || DOCUMENTO || ':' || coalesce(NOMINAL, '') "
                           "from (select * from KELTO_FIN__MOVIMENTO_BANCARIO order by 1)"_s;
    const QString antes = teste::JuntaLinhas(*con, estado, u"|"_s);
    OpcoesChequeDemo o = opcoes();
    o.semFila = true;
    ArquivosChequeDemo arquivos;
    const QString texto = ImprimeChequesDemo(entrada, o, &arquivos).join(u'\n');
    SCOPED_TRACE(texto.toStdString());
    EXPECT_THAT(texto.toStdString(), HasSubstr("Nenhuma impressora matricial configurada"));
    EXPECT_TRUE(arquivos.cheques.isEmpty());
    EXPECT_EQ(teste::JuntaLinhas(*con, estado, u"|"_s), antes);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir configuracao;
    qputenv("KELTO_SETTINGS_FILE", QFile::encodeName(configuracao.filePath(u"kelto.ini"_s)));
    qunsetenv("KELTO_IMPRESSORA_MATRICIAL");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
