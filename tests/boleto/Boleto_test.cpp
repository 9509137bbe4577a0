// The boleto printers on a copy of the demo database: each layout's page read back from the
// printer's bytes, the bank numbers and the 'I' mark per title kept once the job was handed over, and
// the invoice numbers of the cooperative's layouts.
#include "tests/boleto/Fixture.h"

#include "platform/core/Excecoes.h"
#include "platform/data/Query.h"
#include "printing/U_Impressao_Boletos.h"
#include "tests/support/LpFalso.h"
#include "tests/support/ModeloDemo.h"

#include <QPrinter>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

using namespace kelto;
using namespace kelto::teste;
using namespace Qt::StringLiterals;
using ::testing::ElementsAreArray;

namespace {

// One title of the data set as the host's boleto screens give it.
struct Titulo {
    // Becomes SEQUENCIAL_TITULO_RECEBER and the part after the slash in NUMERO_TITULO, so the
    // default title is 15021/1.
    int seq = 1;
    QString cidade = u"PASSO FUNDO"_s;
    double valor = 1234.56;
    // Sent as VALOR_MINIMO_BOLETO; 0 stands for no minimum.
    double minimo = 0;
    QString codigos = u"1/1"_s;
};

// Builds a one-row select from dual with fixed customer data and the title's own fields.
// QString::arg fills the lowest remaining placeholder on each call, so the calls go in number
// order from %1 to %6, even though %6 comes before %5 in the text. %2 is filled in both places it
// appears. With primeiro 500 and a default Titulo, the row has first boleto 500, title 1, number
// 15021/1 and value 1234.56.
QString Linha(int primeiro, const Titulo& t)
{
    return uR"(select %1 numero_primeiro_boleto, %2 SEQUENCIAL_TITULO_RECEBER, '10/12/2026' DATA_EMISSAO,
 '15021/%2' NUMERO_TITULO, '09/01/2027' DATA_VENCIMENTO, %3 VALOR, '%4' CIDADE, 'AV BRASIL 2000' ENDERECO,
 'CENTRO' BAIRRO, '99010-000' CEP, 'BOM PRECO LTDA - 91.234.567/0001-88' NOME_CGC_CLIENTE, 'BOM PRECO LTDA' RAZAO_SOCIAL,
 '91.234.567/0001-88' CNPJ_CLIENTE, 'RS' UF, 0.002 MORA, 2.47 MORA_DIARIA, '12.345.678/0001-95' CNPJ,
 '%6' CODIGO_CLIENTE_REPRESENTANTE, 44.5 VALOR_DESCONTO, '05/01/2027' DATA_DESCONTO, %5 VALOR_MINIMO_BOLETO,
 2.5 TAXA_ADICIONAL, 'COBRANCA SIMPLES' observacao_especie, 1 CODIGO_CLIENTE, 7 CODIGO_REPRESENTANTE from dual)"_s.arg(primeiro)
        .arg(t.seq)
        .arg(t.valor, 0, 'f', 2)
        .arg(t.cidade)
        .arg(t.minimo, 0, 'f', 2)
        .arg(t.codigos);
}

class Boleto : public BancoDemo {
protected:
    // Prints the titles with the routine; the printer dialog answered `confirma`.
    void imprime(void (*rotina)(DataSet*&, TRDprint*&), const QList<Titulo>& titulos, int primeiro = 500, bool confirma = true)
    {
        // One select per title, joined with union all, so the data set gives the titles in list
        // order, duplicates included.
        QStringList partes;
        for (const Titulo& t : titulos) partes << Linha(primeiro, t);
        // With an empty list the default row is kept and then filtered out by where 1 = 0, so the
        // data set still has every column but no row.
        if (partes.isEmpty()) partes << Linha(primeiro, {}) + u" where 1 = 0"_s;
        q.Close();
        q.setDatabaseName(u"Data_Base"_s);
        q.SQL.setText(partes.join(u" union all "_s));
        roteiro.confirmPrinter(confirma);
        DataSet* ds = &q;
        TRDprint* p = &rd;
        // The routines take their arguments as references to pointers, hence the local pointer
        // variables.
        rotina(ds, p);
    }
    QStringList situacoes()
    {
        // One entry per title from 1 to 7, written as sequence:status:bank number, with '-' for a
        // title that has no bank number yet.
        return coluna(u"select SEQUENCIAL_TITULO_RECEBER || ':' || SITUACAO || ':' || coalesce(NUMERO_TITULO_BANCO, '-') "
                      "from KELTO_FIN__TITULO_RECEBER where SEQUENCIAL_TITULO_RECEBER <= 7 order by SEQUENCIAL_TITULO_RECEBER"_s);
    }
    Query q;
    TRDprint rd;
};

TEST_F(Boleto, EachLayoutPrintsItsItemsAtItsLinesColumnsAndPitches)
{
    const struct {
        const char* leiaute;
        void (*rotina)(DataSet*&, TRDprint*&);
        // grade is the characters per inch the reader decodes with. linhas is the form length the
        // layout sets, or 0 when the layout keeps the host's 20.
        double grade;
        int lpp;
        int linhas;
        std::vector<const char*> textos;
    } casos[] = {
        {"Morvane",
         ImpressaoBoletoMorvane,
         10,
         6,
         0,
         {"2:2 10 PASSO FUNDO", "2:62 10 09/01/2027", "6:2 10 10/12/2026", "6:14 10 15021/1", "6:30 10 DUPL.", "6:39 10 N",
          "7:64 10 1.234,56", "9:36 10 R$ 2,47", "11:2 10 PROTESTAR APOS 03 DIAS DO VENCIMENTO", "12:2 10 NAO EFETUAR DEPOSITOS",
          "16:9 10 BOM PRECO LTDA - 91.234.567/0001-88", "17:9 10 AV BRASIL 2000 - CENTRO", "18:9 10 99010-000 - PASSO FUNDO"}},
        {"Banco do Brasil",
         ImprimeBoletosNotaSaidaBancoDoBrasil,
         12,
         6,
         24,
         {"2:67 12b 09/01/2027", "5:2 12 10/12/2026", "5:14 12 15021/1", "5:38 12 DM", "5:47 12 N", "5:51 12 10/12/2026",
          "6:73 12 1.234,56", "8:2 12 500", "9:2 12 Permanencia por dia: R$ 2,47",
          "10:2 12 Apos o vencimento pagar somente no Banco do Brasil.", "11:2 12 CNPJ cedente : 12.345.678/0001-95",
          "12:2 12 PROTESTAR 05 DIAS APOS O VENCIMENTO", "15:6 12 BOM PRECO LTDA - 91.234.567/0001-88",
          "16:6 12 AV BRASIL 2000 - CENTRO", "17:6 12 99010-000 - PASSO FUNDO", "17:78 12 1/1"}},
        {"Bradesco",
         ImprimeBoletosNotaSaidaBradesco,
         12,
         6,
         24,
         {"1:68 12b 09/01/2027", "2:1 12 PASSO FUNDO", "5:1 12 10/12/2026", "5:13 12 15021/1", "5:43 12 10/12/2026",
          "6:70 12 1.234,56", "8:1 12 R$ 44,50", "8:23 12 05/01/2027", "8:35 12 R$ 2,47", "10:1 12 500",
          "11:1 12 CNPJ cedente: 12.345.678/0001-95", "12:1 12 PROTESTAR 05 DIAS APOS O VENCIMENTO", "14:1 12 COBRANCA SIMPLES",
          "15:5 12 BOM PRECO LTDA - 91.234.567/0001-88", "16:5 12 AV BRASIL 2000 - CENTRO",
          "17:5 12 99010-000 - PASSO FUNDO - RS", "17:75 12 1/7"}},
        {"Credinosp",
         ImprimeBoletosNotaSaidaCredinosp,
         12,
         8,
         32,
         {"3:62 12b 09/01/2027", "7:1 12 10/12/2026", "7:13 12 15021/1", "7:44 17 10/12/2026", "9:62 12 1.234,56",
          "12:1 12 APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA", "13:1 12 DE 5% AO MES", "15:1 20 Nota Fiscal: 15021",
          "21:3 20 BOM PRECO LTDA - 91.234.567/0001-88", "22:3 20 AV BRASIL 2000 - CENTRO",
          "23:3 20 99010-000 - PASSO FUNDO - RS"}},
        {"Real",
         ImprimeBoletosNotaSaidaReal,
         12,
         6,
         24,
         {"2:1 12 PASSO FUNDO", "2:68 12b 09/01/2027", "6:1 12 10/12/2026", "6:13 12 15021/1", "6:47 12 10/12/2026",
          "7:70 12 1.234,56", "9:1 12 APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%", "10:1 12 AO MES",
          "12:1 20 Nota Fiscal: 15021", "15:5 20 BOM PRECO LTDA - 91.234.567/0001-88", "16:5 20 AV BRASIL 2000 - CENTRO",
          "17:5 20 99010-000 - PASSO FUNDO - RS"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.leiaute);
        // Reset before each case because a layout may leave its own form length in rd, as the
        // check below shows.
        rd.TamanhoQteLinhas = 20;  // the host's settings: the customer layout keeps them all
        rd.TamanhoQteLPP = TLinhasPorPolegada::Seis;
        imprime(c.rotina, {Titulo{}});
        if (c.linhas) {
            EXPECT_EQ(rd.TamanhoQteLinhas, c.linhas);
        }
        const leitor::Trabalho t = leitor::Le(fila(), c.grade);
        EXPECT_EQ(t.linhasPorPolegada, c.lpp);
        // Layouts with no form length of their own must print with the host's 20 lines.
        EXPECT_EQ(t.comprimentoFormulario, c.linhas ? c.linhas : 20);
        const QList<QStringList> f = folhas(c.grade);
        ASSERT_EQ(f.size(), 1);
        QStringList esperado;
        for (const char* s : c.textos) esperado << QString::fromUtf8(s);
        QStringList impresso = f[0];
        // Both lists are sorted, so only the set of items and their positions count, not the order
        // they were written in.
        impresso.sort();
        esperado.sort();
        EXPECT_EQ(impresso, esperado);
        // Removing the queue file stops the next case from reading this case's page along with its
        // own.
        QFile::remove(fila_);
    }
}

TEST_F(Boleto, TitlesAreNumberedInDataSetOrderOnePagePerTitleAndKeptOnceHandedOver)
{
    const QStringList antes = situacoes();
    // The titles go in as 3, 1, 2 and the dialog is cancelled. Numbers follow data set order, so
    // title 3 gets 500, title 1 gets 501 and title 2 gets 502, and the pages print 500, 501 and
    // 502 in that order.
    imprime(ImprimeBoletosNotaSaidaBancoDoBrasil, {Titulo{3}, Titulo{1}, Titulo{2}}, 500, false);
    // With no host transaction open, the run leaves none behind.
    EXPECT_FALSE(con_->inTransaction());
    const QList<QStringList> f = folhas(12);
    ASSERT_EQ(f.size(), 3);
    EXPECT_TRUE(f[0].contains(u"8:2 12 500"_s));
    EXPECT_TRUE(f[1].contains(u"8:2 12 501"_s));
    EXPECT_TRUE(f[2].contains(u"8:2 12 502"_s));
    // A cancelled printer dialog does not undo the numbers.
    QStringList depois = antes;
    depois[0] = u"1:I:501"_s;
    depois[1] = u"2:I:502"_s;
    depois[2] = u"3:I:500"_s;
    EXPECT_EQ(situacoes(), depois);
    // The data set stays open with its cursor past the last title.
    EXPECT_TRUE(q.Active());
    EXPECT_TRUE(q.Eof());
}

// Inside the host's own transaction the run is a savepoint: the host's rollback takes it back,
// as it takes back a cheque run.
TEST_F(Boleto, InsideTheHostsTransactionTheRunIsTheHostsToKeep)
{
    const QStringList antes = situacoes();
    con_->startTransaction();
    imprime(ImprimeBoletosNotaSaidaBancoDoBrasil, {Titulo{3}, Titulo{1}}, 500);
    // The run neither committed nor ended the transaction it found open.
    ASSERT_TRUE(con_->inTransaction());
    EXPECT_NE(situacoes(), antes);
    con_->rollback();
    EXPECT_EQ(situacoes(), antes);
}

// A run killed while its job is handed over (lp kills the process that runs it): every title is
// as it was, to be printed again.
TEST_F(Boleto, ARunKilledBeforeItsHandOverLeavesEveryTitleAsItWas)
{
    LpFalso lp;
    lp.MataQuemChama();
    qputenv("KELTO_IMPRESSORA_MATRICIAL", "epson_lx");
    const QStringList antes = situacoes();
    // The parent lets go of its connection before fork, so the child opens a connection of its own
    // instead of carrying an open one across the fork.
    db_->setHandle(nullptr);
    con_.reset();
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // The run, in a process of its own on a connection of its own.
        auto con = ConectaFinanceiro(arquivo_, u"demo-123"_s);
        db_->setHandle(con.get());
        roteiro.onUnexpected = nullptr;
        try {
            imprime(ImprimeBoletosNotaSaidaBradesco, {Titulo{1}, Titulo{2}, Titulo{3}}, 700);
        } catch (...) {}
        _exit(3);  // not reached: lp killed the run
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    // Any status other than death by SIGKILL fails here, including the exit code 3 below the run.
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << estado;
    // The parent reconnects and reads the titles from the file the killed child worked on.
    con_ = ConectaFinanceiro(arquivo_, u"demo-123"_s);
    db_->setHandle(con_.get());
    // Nothing the child did before it was killed was kept.
    EXPECT_EQ(situacoes(), antes);
}

// A queue whose lp refuses the job: every boleto printer leaves every title as it was, and the
// clerk reads lp's own words.
TEST_F(Boleto, AJobTheQueueRefusesLeavesEveryTitleAsItWas)
{
    LpFalso lp;
    lp.Responde(1, "lp: The printer or class does not exist.\n");
    qputenv("KELTO_IMPRESSORA_MATRICIAL", "epson_lx");
    const QStringList antes = situacoes();
    for (auto rotina : {ImpressaoBoletoMorvane, ImprimeBoletosNotaSaidaBancoDoBrasil, ImprimeBoletosNotaSaidaBradesco,
                        ImprimeBoletosNotaSaidaCredinosp, ImprimeBoletosNotaSaidaReal}) {
        try {
            imprime(rotina, {Titulo{1}, Titulo{2}, Titulo{3}}, 700);
            ADD_FAILURE() << "a refused job was taken as printed";
        } catch (const EInOutError& e) {
            EXPECT_THAT(e.Message().toStdString(), ::testing::HasSubstr("The printer or class does not exist."));
        }
        EXPECT_EQ(situacoes(), antes);
        // After each refusal the RDprint is closed again, so the next routine starts on a closed
        // job.
        EXPECT_FALSE(rd.Aberto());
    }
    EXPECT_FALSE(con_->inTransaction());
    // The refused jobs left nothing in the fake lp's list of jobs.
    EXPECT_TRUE(lp.Trabalhos().isEmpty());
}

TEST_F(Boleto, ACharacterThePrinterLacksHalfwayLeavesEveryTitleUntouched)
{
    const QStringList antes = situacoes();
    con_->startTransaction();
    // Putting the bad title second means one title comes before the failure and one comes after
    // it.
    Titulo ruim{2};
    ruim.cidade = u"PASSO\tFUNDO"_s;  // a character the printer cannot print
    q.setDatabaseName(u"Data_Base"_s);
    EXPECT_THROW(imprime(ImprimeBoletosNotaSaidaBradesco, {Titulo{1}, ruim, Titulo{3}}, 900), EConvertError);
    // Any scripted answer the failed run left unused is dropped here.
    roteiro.clear();
    con_->rollback();
    // The job is laid out whole before the first title is numbered.
    EXPECT_EQ(situacoes(), antes);
    EXPECT_FALSE(rd.Aberto());
    // No queue file exists, so nothing was sent to the printer.
    EXPECT_FALSE(QFile::exists(fila_));
}

// No queue configured: every boleto printer stops with the message before the first title.
TEST_F(Boleto, WithNoQueueEveryPrinterStopsBeforeTheFirstTitle)
{
    const struct {
        const char* leiaute;
        void (*rotina)(DataSet*&, TRDprint*&);
    } casos[] = {{"Morvane", ImpressaoBoletoMorvane},
                 {"Banco do Brasil", ImprimeBoletosNotaSaidaBancoDoBrasil},
                 {"Bradesco", ImprimeBoletosNotaSaidaBradesco},
                 {"Credinosp", ImprimeBoletosNotaSaidaCredinosp},
                 {"Real", ImprimeBoletosNotaSaidaReal}};
    qunsetenv("KELTO_IMPRESSORA_MATRICIAL");
    const QStringList antes = situacoes();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.leiaute);
        ParaSemFila([&] { imprime(c.rotina, {Titulo{1}, Titulo{2}}); });
        // Any printer answer that imprime scripted and the stopped run did not use is dropped
        // before the next case.
        roteiro.clear();
        EXPECT_EQ(situacoes(), antes);
        EXPECT_FALSE(rd.Aberto());
    }
}

// Boletos written to a PDF in the printer dialog: the clerk is told where the file is.
TEST_F(Boleto, APdfChosenInThePrinterDialogIsNamedToTheClerk)
{
    // A scripted dialog set that answers the printer dialog by turning the printer into a PDF
    // writer aimed at pdf.
    struct ParaPdf : Roteiro {
        QString pdf;
        bool printerSetup(QPrinter& p, const ui::PrintDialogOptions&) override
        {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        }
    } dialogos;
    dialogos.pdf = pasta_.path() + u"/boletos.pdf"_s;
    dialogos.expectMessage(ui::MsgKind::Information,
                           u"Boletos gravados no arquivo %1."_s.arg(QDir::toNativeSeparators(dialogos.pdf)));
    // This seam takes over from the fixture's for this test, so the printer answer comes from
    // dialogos. That is why the routine is called directly and not through imprime, which scripts
    // roteiro.
    ui::ScopedDialogs seam(dialogos);
    q.Close();
    q.setDatabaseName(u"Data_Base"_s);
    q.SQL.setText(Linha(500, Titulo{1}));
    DataSet* ds = &q;
    TRDprint* p = &rd;
    ImprimeBoletosNotaSaidaBradesco(ds, p);
    // No expected message is left waiting, so the clerk was shown the file's path.
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(Conteudo(dialogos.pdf).startsWith("%PDF"));
    // The output went to the PDF and not to the queue file, and title 1 was still numbered 500.
    EXPECT_FALSE(QFile::exists(fila_));
    EXPECT_EQ(situacoes()[0], u"1:I:500"_s);
}

TEST_F(Boleto, AnEmptyDataSetOpensAndClosesTheJobWithNoPageAndChangesNothing)
{
    const QStringList antes = situacoes();
    imprime(ImpressaoBoletoMorvane, {});
    EXPECT_FALSE(QFile::exists(fila_));
    // Even with no title the job holds one blank page, yet nothing reaches the queue file.
    ASSERT_EQ(rd.Paginas().size(), 1);
    EXPECT_TRUE(rd.Paginas()[0].textos.isEmpty());
    EXPECT_FALSE(rd.Aberto());
    EXPECT_EQ(situacoes(), antes);
}

TEST_F(Boleto, BradescoChargesTheAdditionalFeeOnlyBelowTheMinimumAmount)
{
    const struct {
        const char* caso;
        double minimo;
        bool taxa;
    } casos[] = {{"below the minimum", 1300, true}, {"exactly the minimum", 1234.56, false}, {"no minimum", 0, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Titulo t;
        t.minimo = c.minimo;
        QFile::remove(fila_);  // the sheets of the case before taken away
        imprime(ImprimeBoletosNotaSaidaBradesco, {t});
        const QStringList f = folhas(12).value(0);
        EXPECT_EQ(f.contains(u"13:1 12 Taxa Adicional: 2,50"_s), c.taxa);
        EXPECT_EQ(f.filter(u"13:"_s).size(), c.taxa ? 1 : 0);
    }
}

TEST_F(Boleto, TheCooperativesInvoiceNumbersJoinEveryObservationOverTwoLines)
{
    // Title 4 has two observation rows; a long third one reaches the second line.
    const struct {
        const char* caso;
        int cooperativa;
        const char* extra;
        std::vector<const char*> linhas;
    } casos[] = {
        {"two rows", 15, nullptr, {"12:1 20 Nota Fiscal: 15023/15019"}},
        {"not a cooperative", 0, nullptr, {}},
        {"past 55 characters",
         15,
         "1111111111222222222233333333334444444444",
         {"12:1 20 Nota Fiscal: 15023/15019/111111111122222222223333333333", "13:1 20 4444444444"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A code of 0 means not a cooperative, and the layout then prints no invoice line.
        con_->exec(u"update KELTO__CONFIG_KELTO set CODIGO_COOPERATIVA = %1"_s.arg(c.cooperativa));
        if (c.extra)
            con_->exec(u"insert into KELTO_FIN__TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
                       "SEQUENCIAL_TITULO_RECEBER, OBSERVACAO2) values (99, 4, '%1')"_s.arg(QString::fromLatin1(c.extra)));
        QFile::remove(fila_);  // the sheets of the case before taken away
        imprime(ImprimeBoletosNotaSaidaReal, {Titulo{4}});
        QStringList notas = folhas(12).value(0).filter(u" 20 "_s);
        notas.removeIf([](const QString& s) { return !s.startsWith(u"12:"_s) && !s.startsWith(u"13:"_s); });
        QStringList esperado;
        for (const char* s : c.linhas) esperado << QString::fromUtf8(s);
        EXPECT_EQ(notas, esperado);
    }
}

TEST_F(Boleto, ARightAlignedTextLongerThanItsRoomStartsAtTheFirstColumn)
{
    Titulo t;
    // 85 characters are more than the line has room for, so the text that would end at the right
    // edge starts at column 1 instead of 78.
    t.codigos = QString(85, u'9');
    imprime(ImprimeBoletosNotaSaidaBancoDoBrasil, {t});
    EXPECT_TRUE(folhas(12).value(0).contains(u"17:1 12 "_s + t.codigos));
    // An overlong text does not stop the title from being numbered.
    EXPECT_EQ(situacoes()[0], u"1:I:500"_s);
}

TEST(FormatosBoleto, NumberCurrencyAndInteger)
{
    // Numero uses . for thousands and , for decimals, always with two decimals. Moeda adds "R$ "
    // in front, and Inteiro groups thousands with no decimals.
    EXPECT_EQ(boleto::Numero(1234.5), u"1.234,50"_s);
    EXPECT_EQ(boleto::Numero(0.5), u"0,50"_s);
    EXPECT_EQ(boleto::Moeda(1234.5), u"R$ 1.234,50"_s);
    EXPECT_EQ(boleto::Inteiro(1234567), u"1.234.567"_s);
    EXPECT_EQ(boleto::Inteiro(500), u"500"_s);
}

}  // namespace
