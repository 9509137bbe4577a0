// The boleto and duplicata entry points of the built module, loaded with dlopen as the host
// loads it, called with the host's own objects: its titles data set and RDprint, its invoice form.
#include "frame/EntradasModulo.h"
#include "host/TF_Nota_Faturada_Host.h"
#include "host/TitulosBoletoHost.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/JuntaLinhas.h"
#include "tests/support/ModuloHost.h"
#include "tests/textprint/LeitorEscP.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>

using namespace kelto;
using namespace kelto::host;
using namespace Qt::StringLiterals;

namespace {

const QString kSenha = u"demo-123"_s;

// A missing or unreadable file reads as an empty array, which the callers' isEmpty and equality
// checks then catch.
QByteArray Conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Decodes the printer bytes at the given characters per inch and searches every page for this
// exact text starting at this line and column; the same text found anywhere else does not count.
bool Imprimiu(const QByteArray& bytes, double cpi, int linha, int coluna, const QString& texto)
{
    const leitor::Trabalho t = leitor::Le(bytes, cpi);
    for (const auto& p : t.paginas)
        for (const auto& x : p)
            if (x.linha == linha && x.coluna == coluna && x.texto == texto) return true;
    return false;
}

class BoletoModulo : public ::testing::Test {
protected:
    // The working directory moves into the temporary folder, so files the module writes by a bare
    // name, such as Dup.txt, land there and are removed with it. Any dialog the script did not
    // expect becomes a test failure instead of an open window.
    void SetUp() override
    {
        const kelto::teste::BancoDoHost banco = kelto::teste::CriaBancoDoHost(pasta.path(), kSenha);
        arquivo = banco.arquivo;
        con = banco.con;
        sair = modulo.sair;
        ASSERT_TRUE(modulo.pronto()) << modulo.erro.toStdString();
        modulo.sincroniza(*con);
        anterior = QDir::currentPath();
        QDir::setCurrent(pasta.path());
        roteiro.onUnexpected = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    }
    void TearDown() override
    {
        // The earlier working directory comes back first, then sair runs, and the library is
        // closed last.
        QDir::setCurrent(anterior);
        if (sair) sair();
        if (modulo.handle) dlclose(modulo.handle);
    }
    template <typename F>
    F entrada(const char* nome)
    {
        // When the library does not export the name, a failure naming it is recorded and null is
        // still returned to the caller.
        auto f = reinterpret_cast<F>(dlsym(modulo.handle, nome));
        EXPECT_NE(f, nullptr) << nome;
        return f;
    }
    QString valor(const QString& sql)
    {
        auto st = con->prepare(sql);
        // Returns the first column of the first row as text, or an empty string when the query
        // returns no row.
        return st->step() ? st->column(0).toString() : QString();
    }

    QTemporaryDir pasta;
    QString arquivo, anterior;
    std::shared_ptr<sql::Connection> con;
    kelto::teste::ModuloCarregado modulo;
    void (*sair)() = nullptr;
    ui::ScriptedDialogs roteiro;
    // Declared after roteiro, so it is built after the script and destroyed before it. While it
    // lives, the module's dialogs are answered from roteiro.
    ui::ScopedDialogs seam{roteiro};
};

TEST_F(BoletoModulo, EveryBoletoPrinterNumbersAndPrintsItsBanksTitles)
{
    const struct {
        const char* entrada;
        double cpi;
        int linha, coluna;  // where the bank number is printed (0: the layout does not print it)
    } casos[] = {
        {"ex_impressao_boleto_morvane", 10, 0, 0},
        {"ex_imprime_boletos_nota_saida_banco_do_brasil", 12, 8, 2},
        {"ex_imprime_boletos_nota_saida_bradesco", 12, 10, 1},
        {"ex_imprime_boletos_nota_saida_credinosp", 12, 0, 0},
        {"ex_imprime_boletos_nota_saida_real", 12, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        // Each entry point is matched to its layout's bank, and the data set is filled with that
        // bank's titles, numbered from 700.
        const LeiauteBoletoHost* l = LeiauteBoletoPorEntrada(QString::fromLatin1(c.entrada));
        ASSERT_NE(l, nullptr);
        Query titulos;
        ConfiguraTitulosBoleto(titulos, l->banco, 700);
        TRDprint rdprint;
        const QString fila = pasta.filePath(QString::fromLatin1(c.entrada) + u".prn"_s);
        // The file: queue sends the job to this file, which is read back below.
        rdprint.Fila = u"file:"_s + fila;
        DataSet* ds = &titulos;
        TRDprint* rd = &rdprint;
        roteiro.confirmPrinter(true);
        entrada<TImprimeBoletos>(c.entrada)(ds, rd);
        const QByteArray bytes = Conteudo(fila);
        EXPECT_FALSE(bytes.isEmpty());
        if (c.linha) {
            EXPECT_TRUE(Imprimiu(bytes, c.cpi, c.linha, c.coluna, u"700"_s));
        }
        // After the run, no title of the bank is left open and unsettled. Among the titles marked
        // 'I', the lowest bank number starting with 7 is the 700 the run started from.
        EXPECT_EQ(valor(u"select count(*) from KELTO_FIN__TITULO_RECEBER where CODIGO_BANCO = %1 and SITUACAO = 'A' "
                        "and DATA_BAIXA is null"_s.arg(l->banco)),
                  u"0"_s);
        EXPECT_EQ(valor(u"select min(NUMERO_TITULO_BANCO) from KELTO_FIN__TITULO_RECEBER where CODIGO_BANCO = %1 "
                        "and SITUACAO = 'I' and NUMERO_TITULO_BANCO like '7%%'"_s.arg(l->banco)),
                  u"700"_s);
    }
}

TEST_F(BoletoModulo, BothDuplicataPrintersPrintTheInvoiceFormsSelection)
{
    // The duplicata printers take the dot-matrix queue from this variable, which here points at a
    // file in the folder.
    qputenv("KELTO_IMPRESSORA_MATRICIAL", QFile::encodeName(u"file:"_s + pasta.filePath(u"dup.prn"_s)));
    TF_Nota_Faturada_Host nota;
    TF_Nota_Faturada* f = &nota;
    nota.Seleciona({1}, {3});
    entrada<TImprimeDuplicata>("ex_impressao_duplicata_quillstone")(f);
    EXPECT_EQ(nota.arquivo_duplicata, pasta.filePath(u"Dup.txt"_s));
    // The quillstone printer writes the duplicata to Dup.txt and to the queue, with the same bytes
    // in both.
    EXPECT_EQ(Conteudo(pasta.filePath(u"dup.prn"_s)), Conteudo(pasta.filePath(u"Dup.txt"_s)));
    EXPECT_EQ(Conteudo(pasta.filePath(u"Dup.txt"_s)).count("\x1b\x0f"), 2);  // titles 1 and 2 of invoice 15021

    nota.RDPrintDup().Fila = u"file:"_s + pasta.filePath(u"velmorada.prn"_s);
    // The velmorada printer asks for special conditions, answered here with "2%", before its
    // printer dialog.
    roteiro.typeInput(u"2%"_s).confirmPrinter(true);
    entrada<TImprimeDuplicata>("ex_impressao_duplicata_velmorada")(f);
    EXPECT_TRUE(Imprimiu(Conteudo(pasta.filePath(u"velmorada.prn"_s)), 10, 11, 29, u"15022/1"_s));
    EXPECT_EQ(teste::JuntaLinhas(*con,
                                 u"select SEQUENCIAL_TITULO_RECEBER || SITUACAO_DUPLICATA from "
                                 "(select * from KELTO_FIN__TITULO_RECEBER where SEQUENCIAL_TITULO_RECEBER <= 5 order by 1)"_s),
              u"1I 2I 3I 4G 5G"_s);
    // This test has only non-fatal checks, so it always reaches this line and clears the variable
    // for the tests that follow.
    qunsetenv("KELTO_IMPRESSORA_MATRICIAL");
}

// With no queue configured (a fresh install) each printer of the built module stops with the
// message and the database stays as it was.
TEST_F(BoletoModulo, WithNoQueueEveryPrinterStopsAndLeavesTheDatabaseAsItWas)
{
    qunsetenv("KELTO_IMPRESSORA_MATRICIAL");
    // coalesce stops a null field from turning the whole concatenated row into null, so every
    // title still shows up in the snapshot.
    const QString estado = u"select SEQUENCIAL_TITULO_RECEBER || ':' || coalesce(SITUACAO, '') || ':' || "
                           "coalesce(SITUACAO_DUPLICATA, '') || ':' || coalesce(NUMERO_TITULO_BANCO, '') from "
                           "(select * from KELTO_FIN__TITULO_RECEBER order by 1)"_s;
    const QString antes = teste::JuntaLinhas(*con, estado);
    // Each call must throw with the no-printer message, and returning normally counts as a
    // failure. Either way, the titles must match the snapshot taken before.
    auto recusa = [&](const char* nome, const std::function<void()>& chama) {
        SCOPED_TRACE(nome);
        try {
            chama();
            ADD_FAILURE() << "printed";
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("Nenhuma impressora matricial configurada"));
        }
        EXPECT_EQ(teste::JuntaLinhas(*con, estado), antes);
    };
    for (const char* nome : {"ex_impressao_boleto_morvane", "ex_imprime_boletos_nota_saida_banco_do_brasil",
                             "ex_imprime_boletos_nota_saida_bradesco", "ex_imprime_boletos_nota_saida_credinosp",
                             "ex_imprime_boletos_nota_saida_real"}) {
        const LeiauteBoletoHost* l = LeiauteBoletoPorEntrada(QString::fromLatin1(nome));
        ASSERT_NE(l, nullptr);
        Query titulos;
        ConfiguraTitulosBoleto(titulos, l->banco, 700);
        // Unlike the first test, this RDprint gets no queue, so nothing names a printer.
        TRDprint rdprint;
        DataSet* ds = &titulos;
        TRDprint* rd = &rdprint;
        recusa(nome, [&] { entrada<TImprimeBoletos>(nome)(ds, rd); });
    }
    TF_Nota_Faturada_Host nota;
    TF_Nota_Faturada* f = &nota;
    nota.Seleciona({1}, {3});
    recusa("ex_impressao_duplicata_quillstone", [&] { entrada<TImprimeDuplicata>("ex_impressao_duplicata_quillstone")(f); });
    recusa("ex_impressao_duplicata_velmorada", [&] { entrada<TImprimeDuplicata>("ex_impressao_duplicata_velmorada")(f); });
    EXPECT_EQ(roteiro.transcript().size(), 0);  // not even the special conditions were asked
}

}  // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets QApplication start without a display. The application is created
    // before any test runs, so the module's widgets and printing have an application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
