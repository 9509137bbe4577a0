// The duplicata printers on a copy of the demo database with the tests' invoice form: the bytes
// of "Dup.txt" and of the queue, the Velmorada page read back from the printer's bytes, the
// special-conditions question and the titles turned from 'G' to 'I'.
#include "tests/boleto/Fixture.h"
#include "tests/support/LpFalso.h"
#include "tests/boleto/NotaFaturadaTeste.h"
#include "tests/support/ModeloDemo.h"

#include "platform/core/Excecoes.h"
#include "printing/U_Impressao_Duplicata.h"
#include "printing/TextoCheque.h"

#include <QDate>
#include <csignal>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelto;
using namespace kelto::teste;
using namespace Qt::StringLiterals;

namespace {

int Dia(int a, int m, int d) { return int(QDate(1899, 12, 30).daysTo(QDate(a, m, d))); }

class Duplicata : public BancoDemo {
protected:
    void SetUp() override
    {
        BancoDemo::SetUp();
        // Fixed dates for the pages.
        con_->exec(u"update KELTO_FIN__TITULO_RECEBER set DATA_EMISSAO = %1, DATA_VENCIMENTO = %2, "
                   "DATA_VENCIMENTO_ORIGINAL = %3"_s.arg(Dia(2026, 12, 10))
                       .arg(Dia(2027, 1, 9))
                       .arg(Dia(2027, 1, 4)));
        con_->exec(u"update KELTO_MAT__NOTA_SAIDA set DATA_SAIDA = %1, DATA_EMISSAO = %2"_s.arg(Dia(2026, 12, 11))
                       .arg(Dia(2026, 12, 10)));
    }
    void seleciona(int chave, const QList<int>& numeros)
    {
        con_->exec(u"delete from KELTO__CLAUSULA_IN"_s);
        for (int n : numeros) con_->exec(u"insert into KELTO__CLAUSULA_IN (CHAVE, NUMERO) values (%1, %2)"_s.arg(chave).arg(n));
    }
    QStringList situacoes()
    {
        return coluna(u"select SEQUENCIAL_TITULO_RECEBER || ':' || SITUACAO_DUPLICATA from KELTO_FIN__TITULO_RECEBER "
                      "where SEQUENCIAL_TITULO_RECEBER <= 7 order by SEQUENCIAL_TITULO_RECEBER"_s);
    }
    void quillstone()
    {
        f.nota.Open();
        TF_Nota_Faturada* p = &f;
        ImpressaoDuplicataQuillStone(p);
    }
    void velmorada()
    {
        TF_Nota_Faturada* p = &f;
        ImpressaoDuplicataVelmorada(p);
    }
    QString dup() const { return QString::fromLatin1(Conteudo(pasta_.path() + u"/Dup.txt"_s)); }
    NotaFaturadaTeste f;
};

// One QuillStone block as the form is laid out, words lines already split.
QStringList Bloco(const QStringList& campos, const QString& extenso)
{
    const QString m(47, u' ');
    QStringList b(36);
    b[0] = u"\x1b\x0f"_s;
    b[5] = QString(90, u' ') + campos[0];
    b[9] = QString(38, u' ') + campos[1] + QString(17, u' ') + campos[2] + QString(17, u' ') + campos[3] + QString(9, u' ')
           + campos[4];
    b[16] = m + campos[5];
    b[17] = m + campos[6];
    b[18] = m + campos[7] + QString(54, u' ') + campos[8];
    b[19] = m + campos[7] + u" - "_s + campos[8] + QString(43, u' ') + campos[9];
    b[20] = m + campos[6];
    b[21] = m + campos[10] + QString(43, u' ') + campos[11];
    b[24] = m + cheque::MaiusculasAZ(extenso.mid(0, 90));
    b[25] = m + cheque::MaiusculasAZ(extenso.mid(90, 90));
    b[26] = m + cheque::MaiusculasAZ(extenso.mid(180, 90));
    return b;
}

TEST_F(Duplicata, QuillStoneWritesDupTxtInvoiceByInvoiceAndHandsItsBytesToTheQueue)
{
    seleciona(0, {3, 2});  // the statement's order, not the selection's
    quillstone();
    TExtenso e;
    e.SetValue(9120);
    const QString nove = e.Text();
    e.SetValue(6380.40);
    const QString seis = e.Text();
    QStringList esperado =
        Bloco({u"10/12/2026"_s, u"015022"_s, u"9.120,00"_s, u"15022/1"_s, u"09/01/2027"_s, u"AÇOUGUE E MERCEARIA SÃO JOSÉ LTDA"_s,
               u"RUA SÃO JOSÉ"_s, u"CONCÓRDIA"_s, u"SC"_s, u"89700-000"_s, u"13.579.246/0001-01"_s, u"257.300.400"_s},
              nove);
    esperado +=
        Bloco({u"10/12/2026"_s, u"015023"_s, u"6.380,40"_s, u"15023/1"_s, u"09/01/2027"_s, u"RESTAURANTE SABOR GAÚCHO LTDA"_s,
               u"RUA MARECHAL FLORIANO"_s, u"ERECHIM"_s, u"RS"_s, u"99700-000"_s, u"24.681.357/0001-40"_s, u"257.500.600"_s},
              seis);
    esperado << u"\x1b\x12"_s;
    const QByteArray bytes = cheque::CodificaCp1252(esperado);
    EXPECT_EQ(Conteudo(pasta_.path() + u"/Dup.txt"_s), bytes);
    EXPECT_EQ(f.arquivo_duplicata, pasta_.path() + u"/Dup.txt"_s);
    EXPECT_EQ(fila(), bytes);
    EXPECT_EQ(f.extenso_linha1, seis.mid(0, 90));
    // Titles 3 and 4 printed; the rest as they were.
    EXPECT_EQ(situacoes(), (QStringList{u"1:G"_s, u"2:G"_s, u"3:I"_s, u"4:I"_s, u"5:G"_s, u"6:I"_s, u"7:I"_s}));
    EXPECT_TRUE(f.duplicata.Active());
    EXPECT_EQ(roteiro.transcript().size(), 0);
}

TEST_F(Duplicata, QuillStoneWithNothingSelectedWritesOnlyTheClosingLineAndStillSendsIt)
{
    seleciona(0, {});
    f.nota.SQL.setText(u"select * from kelto_mat.nota_saida where sequencial_nota_saida = 3"_s);  // a small shipment
    const QString base = f.sql_duplicata;
    quillstone();
    EXPECT_EQ(Conteudo(pasta_.path() + u"/Dup.txt"_s), QByteArray("\x1b\x12\r\n"));
    EXPECT_EQ(fila(), QByteArray("\x1b\x12\r\n"));
    EXPECT_EQ(f.sql_duplicata, base);  // the shipment has no such order: the base statement stays
}

TEST_F(Duplicata, QuillStoneTakesTheAlternateStatementWhenTheShipmentAsksForIt)
{
    // Invoice 2 selected but its title is settled away from the base statement's reach.
    seleciona(0, {2});
    con_->exec(u"delete from KELTO_FIN__RELACIONAMENTO_TITULO_RECEBER where SEQUENCIAL_NOTA_SAIDA = 2"_s);
    quillstone();
    EXPECT_EQ(f.sql_duplicata, f.alternativa.SQL.Text());
    const QStringList linhas = dup().split(u"\r\n"_s);
    ASSERT_EQ(linhas.size(), 36 + 2);
    EXPECT_EQ(linhas[9], QString(38, u' ') + u"015022"_s + QString(17, u' ') + u"9.120,00"_s + QString(17, u' ') + u"15022-1"_s
                             + QString(9, u' ') + u"10/12/2026"_s);
}

TEST_F(Duplicata, QuillStoneFailingHalfwayMarksNothingAndClosesTheFile)
{
    seleciona(0, {2, 3});
    // A name the file's code page cannot hold stops the second invoice.
    con_->exec(u"update KELTO_FIN__CLIENTE set RAZAO_SOCIAL = 'RESTAURANTE 𝄞' where CODIGO_CLIENTE = 3"_s);
    EXPECT_THROW(quillstone(), EConvertError);
    // A title is marked only once the file went to the queue.
    EXPECT_EQ(situacoes().mid(2, 2), (QStringList{u"3:G"_s, u"4:G"_s}));
    EXPECT_EQ(dup().split(u"\r\n"_s).size(), 36 + 1);
    EXPECT_FALSE(QFile::exists(fila_));
}

// A QuillStone run killed between the marks of its job's duplicatas (a workstation of its own,
// killed inside the second mark): the job's titles are marked together or not at all, and a job
// whose titles stayed to print was not handed to the queue.
TEST_F(Duplicata, QuillStoneKilledBetweenItsMarksLeavesEveryTitleOfTheJobAsItWas)
{
    seleciona(0, {2, 3});
    const QStringList antes = situacoes();
    db_->setHandle(nullptr);
    con_.reset();
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // The run, in a process of its own on a connection of its own, killed inside its second mark.
        auto con = ConectaFinanceiro(arquivo_, u"demo-123"_s);
        static int marcas = 0;
        con->registerFunction(u"TESTE_MARCA"_s, 0, [](sql::Connection&, const QVector<QVariant>&) {
            if (++marcas == 2) ::raise(SIGKILL);
            return QVariant();
        });
        con->execScript(u"CREATE TEMP TRIGGER teste_marca AFTER UPDATE OF SITUACAO_DUPLICATA ON main.KELTO_FIN__TITULO_RECEBER"
                        " BEGIN SELECT TESTE_MARCA(); END;"_s);
        db_->setHandle(con.get());
        roteiro.onUnexpected = nullptr;
        try {
            quillstone();
        } catch (...) {}
        _exit(3);  // not reached: killed at the second mark
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) << estado;
    con_ = ConectaFinanceiro(arquivo_, u"demo-123"_s);
    db_->setHandle(con_.get());
    EXPECT_EQ(situacoes(), antes);
    EXPECT_FALSE(QFile::exists(fila_)) << "a job handed over whose titles stayed to print";
    // Run again to its end, both are printed and marked in one job.
    quillstone();
    EXPECT_EQ(situacoes().mid(2, 2), (QStringList{u"3:I"_s, u"4:I"_s}));
    EXPECT_EQ(fila(), Conteudo(pasta_.path() + u"/Dup.txt"_s));
}

TEST(Mascaras, CnpjAndCpf)
{
    const struct {
        const char* entrada;
        bool cnpj;
        const char* saida;
    } casos[] = {
        {"12.345.678/0001-95", true, "12.345.678/0001-95"}, {"1-2-3", true, "00.000.000/0001-23"},
        {"12345678000195", true, "12.345.678/0001-95"},     {"12", false, "000.000.000-12"},
        {"741.852.963-55", false, "741.852.963-55"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        QString s = QString::fromLatin1(c.entrada);
        EXPECT_EQ(c.cnpj ? MascaraCNPJ(s) : MascaraCPF(s), QString::fromLatin1(c.saida));
        EXPECT_EQ(s, QString::fromLatin1(c.saida));
    }
    QString vazio = u"-/."_s;
    EXPECT_THROW(MascaraCNPJ(vazio), EConvertError);
    EXPECT_THROW(MascaraCPF(vazio), EConvertError);
}

TEST_F(Duplicata, VelmoradaPrintsTheFormOfOneTitle)
{
    seleciona(2, {3});
    roteiro.typeInput(u"3,5%"_s).confirmPrinter(true);
    velmorada();
    TExtenso e;
    e.SetValue(9120);
    const QString palavras = (e.Text() + u' ' + QString(135, u'*')).trimmed().toUpper();
    const QList<QStringList> f1 = folhas(10);
    ASSERT_EQ(f1.size(), 1);
    QStringList esperado = {
        u"7:56 10 10 DE DEZEMBRO DE 2026"_s,
        u"9:7 10 DEZEMBRO"_s,
        u"9:22 10 2026"_s,
        u"11:29 17 15022/1"_s,
        u"11:38 10 R$"_s,
        u"11:41 10   9.120,00"_s,
        u"11:53 17 15022/1"_s,
        u"11:62 12 04/01/2027"_s,
        u"13:36 17 R$ 120 "_s,
        u"14:38 17 APOS VCTO COBRAR COMIS.DE PERMANEN.DE 3,5% AO MES"_s,
        u"14:89 10  "_s,
        u"15:39 10 ACOUGUE E MERCEARIA SAO JOSE LTDA"_s,
        u"16:39 10 RUA SAO JOSE 45"_s,
        u"17:39 10 CONCORDIA"_s,
        u"17:66 17 89700-000"_s,
        u"17:77 17 SC "_s,
        u"18:39 17  "_s,
        u"19:39 17  - "_s,
        u"20:39 17 13.579.246/0001-01"_s,
        u"20:66 17 257.300.400"_s,
        u"22:38 10 "_s + palavras.mid(0, 43),
        u"23:38 10 "_s + palavras.mid(43, 43),
        u"24:38 10 "_s + palavras.mid(86, 43),
        u"31:29 10 11"_s,
        u"32:29 10 COBRANCA SIMPLES"_s,
        u"33:29 10 REPRESENTANTE.: 2 - OESTE VENDAS E REPRESENTACOES LT"_s,
    };
    QStringList impresso = f1[0];
    impresso.sort();
    esperado.sort();
    EXPECT_EQ(impresso, esperado);
    EXPECT_EQ(situacoes()[2], u"3:I"_s);
}

TEST_F(Duplicata, VelmoradaAsksOnceAndTakesTheRuralProperty)
{
    con_->exec(u"update KELTO_FIN__TITULO_RECEBER set ABATIMENTO = 10 where SEQUENCIAL_TITULO_RECEBER = 1"_s);
    con_->exec(u"update KELTO_FIN__TITULO_RECEBER set DATA_VENCIMENTO_ORIGINAL = DATA_EMISSAO, DATA_DESCONTO = %1 "
               "where SEQUENCIAL_TITULO_RECEBER = 4"_s.arg(Dia(2027, 1, 2)));
    con_->exec(
        u"insert into KELTO_FIN__TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, "
        "OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) values (20, 1, 'A', 'B', 'C', 1234.5), (21, 1, 'D', 'E', 'F', 0)"_s);
    con_->exec(u"update KELTO_COOP__PROPRIEDADE_RURAL set ENDERECO = NULL"_s);
    const struct {
        const char* caso;
        int titulo;
        bool confirma;
        std::vector<const char*> linhas;  // among the page's texts
        std::vector<const char*> ausentes;
    } casos[] = {
        {"abatement over discount, the agreement, three observations",
         1,
         true,
         {"13:36 17 R$ 10 REF. ACORDO COMERCIAL", "13:2 10 PEDIDO 1", "13:5 10 15021", "13:17 10       2,50", "14:2 10 A",
          "14:5 10 B", "14:13 10 C", "14:17 10    1234,50", "15:2 10 D", "15:17 10       0,00",
          "14:38 17 APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES",
          "18:39 17 CAIXA POSTAL 155 - CEP.99001-970 - PASSO FUNDO-RS", "19:39 17 CENTRO"},
         {"13:38 10 446,7"}},
        {"discount, due on presentation",
         4,
         true,
         {"13:38 10 63,8", "13:60 10 02/01/2027", "11:62 12 C/Apresen.", "13:13 10 ENTREGA PARCIAL"},
         {}},
        {"rural property: its city, the customer's address",
         5,
         true,
         {"16:39 10 LINHA FAXINAL s/n", "17:39 10 ARVOREDO", "17:66 17 89778-000", "20:39 17 741.852.963-55",
          "20:66 17 258.900.111", "32:29 10 CARTEIRA", "33:29 10 REPRESENTANTE.: "},
         {}},
    };
    roteiro.cancelInput();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        seleciona(2, {c.titulo});
        roteiro.confirmPrinter(c.confirma);
        QFile::remove(fila_);
        velmorada();
        const QStringList pagina = folhas(10).value(0);
        for (const char* l : c.linhas)
            EXPECT_TRUE(pagina.contains(QString::fromUtf8(l))) << l << "\n" << pagina.join(u'\n').toStdString();
        for (const char* l : c.ausentes) EXPECT_FALSE(pagina.contains(QString::fromUtf8(l))) << l;
    }
    EXPECT_EQ(situacoes().mid(0, 5), (QStringList{u"1:I"_s, u"2:G"_s, u"3:G"_s, u"4:I"_s, u"5:I"_s}));
    // One question for the form, answered by its default when cancelled.
    const auto perguntas = std::count_if(roteiro.transcript().cbegin(), roteiro.transcript().cend(),
                                         [](const ui::Shown& s) { return s.what == ui::Shown::What::Input; });
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(roteiro.transcript().first().caption, u"Condições Especiais"_s);
    EXPECT_EQ(roteiro.transcript().first().text, QString());
    EXPECT_EQ(roteiro.transcript().first().answer, u"cancel (5,00%)"_s);
    EXPECT_TRUE(f.condicoes_informadas);

    // A blank answer on another form: no special-conditions line.
    NotaFaturadaTeste outra;
    TF_Nota_Faturada* p = &outra;
    roteiro.typeInput(u"   "_s).confirmPrinter(true);
    seleciona(2, {2});
    QFile::remove(fila_);  // the sheets of the jobs before taken away
    ImpressaoDuplicataVelmorada(p);
    EXPECT_EQ(outra.condicoes_especiais, QString());
    EXPECT_TRUE(folhas(10).value(0).contains(u"14:40 10  "_s));
}

// A cancelled printer dialog prints nothing for its title, which stays to be printed; the
// titles confirmed around it print and are marked.
TEST_F(Duplicata, VelmoradaCancelledDialogPrintsNothingForItsTitle)
{
    seleciona(2, {1, 4, 5});
    roteiro.typeInput(u"5,00%"_s).confirmPrinter(true).confirmPrinter(false).confirmPrinter(true);
    velmorada();
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(situacoes().mid(0, 5), (QStringList{u"1:I"_s, u"2:G"_s, u"3:G"_s, u"4:G"_s, u"5:I"_s}));
    // The queue file holds the jobs handed over, one after the other: title 1's and title 5's,
    // never title 4's.
    const QList<QStringList> paginas = folhas(10);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(u"11:29 17 15021/1"_s)) << paginas[0].join(u'\n').toStdString();
    EXPECT_TRUE(paginas[1].contains(u"17:39 10 ARVOREDO"_s)) << paginas[1].join(u'\n').toStdString();
    EXPECT_FALSE(f.RDPrintDup().Aberto());
}

// No queue configured: both duplicata printers stop with the message before the first title and
// mark nothing; Velmorada asks nothing either.
TEST_F(Duplicata, WithNoQueueBothPrintersStopBeforeTheFirstTitle)
{
    qunsetenv("KELTO_IMPRESSORA_MATRICIAL");
    const QStringList antes = situacoes();
    seleciona(0, {2, 3});
    {
        SCOPED_TRACE("QuillStone");
        ParaSemFila([&] { quillstone(); });
    }
    seleciona(2, {1, 5});
    {
        SCOPED_TRACE("Velmorada");
        ParaSemFila([&] { velmorada(); });
    }
    EXPECT_FALSE(f.condicoes_informadas);
    EXPECT_EQ(situacoes(), antes);
}

// A queue whose lp refuses the job: neither printer marks a duplicata, and the error holds lp's
// own words. A cancelled "Condições Especiais" keeps its classic meaning: the proposed 5,00%.
TEST_F(Duplicata, AJobTheQueueRefusesMarksNothing)
{
    LpFalso lp;
    lp.Responde(1, "lp: The printer or class does not exist.\n");
    qputenv("KELTO_IMPRESSORA_MATRICIAL", "epson_lx");
    const QStringList antes = situacoes();
    const auto refusa = [](const std::function<void()>& imprime) {
        try {
            imprime();
            ADD_FAILURE() << "a refused job was taken as printed";
        } catch (const EInOutError& e) {
            EXPECT_THAT(e.Message().toStdString(), ::testing::HasSubstr("The printer or class does not exist."));
        }
    };
    seleciona(0, {2, 3});
    {
        SCOPED_TRACE("QuillStone");
        refusa([&] { quillstone(); });
    }
    seleciona(2, {1, 4, 5});
    {
        SCOPED_TRACE("Velmorada");
        roteiro.cancelInput().confirmPrinter(true);
        refusa([&] { velmorada(); });
        EXPECT_EQ(roteiro.pending(), 0);
        EXPECT_THAT(f.condicoes_especiais.toStdString(), ::testing::HasSubstr("5,00%"));
    }
    EXPECT_EQ(situacoes(), antes);
    EXPECT_TRUE(lp.Trabalhos().isEmpty());
}

// Velmorada with no title to print says so, without asking the special conditions.
TEST_F(Duplicata, VelmoradaWithNothingToPrintSaysWhy)
{
    seleciona(2, {});
    roteiro.expectMessage(ui::MsgKind::Information,
                          u"Nenhuma duplicata a imprimir: nenhum título foi escolhido para impressão."_s);
    velmorada();
    EXPECT_EQ(roteiro.pending(), 0);
    // Titles chosen, but settled.
    seleciona(2, {1});
    con_->exec(
        u"update KELTO_FIN__TITULO_RECEBER set DATA_BAIXA = %1 where SEQUENCIAL_TITULO_RECEBER = 1"_s.arg(Dia(2026, 12, 12)));
    roteiro.expectMessage(ui::MsgKind::Information,
                          u"Nenhuma duplicata a imprimir: os títulos escolhidos não existem ou já foram baixados."_s);
    velmorada();
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_FALSE(f.condicoes_informadas);
    EXPECT_FALSE(QFile::exists(fila_));
}

// A QuillStone amount whose words pass 90 characters goes on at lines 26 and 27 of the block.
TEST_F(Duplicata, QuillStoneWordsPast90CharactersGoOnOverTheNextLines)
{
    seleciona(0, {2});
    con_->exec(u"update KELTO_FIN__TITULO_RECEBER set VALOR = 777777777777.77 where SEQUENCIAL_TITULO_RECEBER = 3"_s);
    quillstone();
    TExtenso e;
    e.SetValue(777777777777.77);
    const QString palavras = e.Text();
    ASSERT_GT(palavras.size(), 150);
    const QStringList linhas = dup().split(u"\r\n"_s);
    ASSERT_GE(linhas.size(), 36);
    const QString m(47, u' ');
    EXPECT_EQ(linhas[24], m + cheque::MaiusculasAZ(palavras.mid(0, 90)));
    EXPECT_EQ(linhas[25], m + cheque::MaiusculasAZ(palavras.mid(90, 90)));
    EXPECT_EQ(linhas[26], m + cheque::MaiusculasAZ(palavras.mid(180, 90)));
}

}  // namespace
