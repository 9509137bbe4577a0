// The cheque form on a copy of the demo database, offscreen with the scripted seam: the scratch
// list, the exit checks and their messages, numbering and printing at the bank's positions, the
// backs, the copies, the add, edit and search dialogs, the receipts and the issued-cheque list.
#include "platform/report/Report.h"
#include "platform/data/Database.h"
#include "platform/core/Excecoes.h"
#include "platform/sqlite/Connection.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/ScriptedDialogs.h"
#include "printing/U_Impressao_Cheque_Adiciona_Tovrena.h"
#include "printing/U_Impressao_Cheque_Modifica_Tovrena.h"
#include "printing/U_Impressao_Cheque_Tovrena.h"
#include "printing/U_Impressao_Cheque_Tovrena_Numero.h"
#include "printing/U_Recibo_Cheque.h"
#include "printing/U_Rel_Cheque_Emitido.h"
#include "shared/C_PesquisaGlobal.h"
#include "shared/U_Datamodule_Library.h"
#include "tests/support/LpFalso.h"
#include "tests/support/ModeloDemo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QPrinter>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kelto;
using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The password given both when the demo model is built and when the test copy is opened.
const QString kSenha = u"demo-123"_s;

// The fixture's script: any dialog off the script, or an answer left unused when it is destroyed,
// is a test failure.
struct Roteiro : ui::ScriptedDialogs {
    Roteiro()
    {
        onUnexpected = [](const QString& why) { ADD_FAILURE() << why.toStdString(); };
    }
};

// Each test gets its own copy of the demo database in a temporary folder, a connection to it, a
// Database named "Data_Base" bound to that connection, the folder as current directory, the script
// installed as the dialog seam, and a queue file in the folder.
class Cheque : public ::testing::Test {
protected:
    // Runs once before the suite, so the model file exists before the first SetUp copies the file
    // ModeloDemo returns.
    static void SetUpTestSuite() { teste::ModeloDemo(kSenha); }
    void SetUp() override
    {
        arquivo_ = pasta_.path() + u"/teste.db"_s;
        // A copy per test, so no test sees another's changes.
        ASSERT_TRUE(QFile::copy(teste::ModeloDemo(kSenha), arquivo_));
        con_ = conecta();
        db_ = std::make_unique<Database>(u"Data_Base"_s);
        db_->setHandle(con_.get());
        anterior_ = QDir::currentPath();
        // Files the form writes by bare name, such as Cheque.txt, land in the temporary folder.
        QDir::setCurrent(pasta_.path());
        // Held by pointer, so TearDown can remove the seam at a chosen point.
        seam_ = std::make_unique<ui::ScopedDialogs>(roteiro);
        fila_ = pasta_.path() + u"/fila.prn"_s;
    }
    void TearDown() override
    {
        // The search dialog is released first.
        LiberarF_PesquisaGlobal();  // a test's search dialog goes with it
        // The form is released while the seam, the database and the connection are still there.
        form_.reset();
        seam_.reset();
        QDir::setCurrent(anterior_);
        // The handle is cleared before the connection it points to is released.
        db_->setHandle(nullptr);
        db_.reset();
        con_.reset();
    }
    // Each call opens a new connection to the test's copy.
    std::shared_ptr<sql::Connection> conecta() { return teste::ConectaFinanceiro(arquivo_, kSenha); }
    QVariant valor(const QString& sql)
    {
        // valor: the first column of the first row, or an invalid QVariant when there is no row.
        auto st = con_->prepare(sql);
        return st->step() ? st->column(0) : QVariant();
    }
    QStringList coluna(const QString& sql)
    {
        // coluna: the first column of every row, as text.
        QStringList r;
        auto st = con_->prepare(sql);
        while (st->step()) r << st->column(0).toString();
        return r;
    }
    TF_Impressao_Cheque_Tovrena& abre()
    {
        // Replaces, and so destroys, any form opened before.
        form_ = std::make_unique<TF_Impressao_Cheque_Tovrena>();
        // The form's printer writes to "file:" and the queue file, which fila() reads back.
        form_->RDprint1.Fila = u"file:"_s + fila_;
        return *form_;
    }
    // The account typed field by field, each exit run as the focus leaves it; then Executa.
    TF_Impressao_Cheque_Tovrena& abreConta(int banco, const QString& agencia, int conta)
    {
        // Reuses the open form or opens one; each field is set and then its exit handler is called
        // directly, as the focus leaving it would.
        TF_Impressao_Cheque_Tovrena& f = form_ ? *form_ : abre();
        f.TavrikSpinEdit1->setValue(banco);
        f.TavrikSpinEdit1Exit();
        f.Edit1->setText(agencia);
        f.Edit1Exit();
        f.TavrikSpinEdit2->setValue(conta);
        f.TavrikSpinEdit2Exit();
        // Executa builds the account's list from the fields.
        f.b_executaClick();
        return f;
    }
    // Extra unnumbered cheques of account 1, payees "PAGADOR 01".. in key order.
    void maisCheques(int n)
    {
        // Inserts keys 101 to 100+n for account 1, kind 'CHE', document '-', payee padded to two
        // digits, amount i*10; for i = 3: key 103, "PAGADOR 03", 30.
        for (int i = 1; i <= n; ++i)
            con_->exec(u"insert into KELTO_FIN__MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "_s
                       "CODIGO_EMPRESA, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, NOMINAL, VALOR, DATA, IMPRIME_RECIBO) "
                       "values (%1, 1, 1, 'CHE', '-', 'PAGADOR %2', %3, 45000, 0)"_s.arg(100 + i)
                           .arg(i, 2, 10, QChar(u'0'))
                           .arg(i * 10));
    }
    // Print with the answers to the five questions; the printer dialog is confirmed.
    void imprime(TF_Impressao_Cheque_Tovrena& f, bool cheques, bool versos = false)
    {
        // Queues four confirmations in the order B_PrintClick asks them; a printer dialog is
        // confirmed after a Yes to the cheques or to the backs, and the copies and the list are
        // always refused.
        roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir o(s) cheque(s) ?"_s, cheques ? ui::mrYes : ui::mrNo);
        if (cheques) roteiro.confirmPrinter(true);
        roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"_s,
                              versos ? ui::mrYes : ui::mrNo);
        if (versos) roteiro.confirmPrinter(true);
        roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir a(s) cópia(s) de cheque(s) ?"_s, ui::mrNo);
        roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir a relação de cheques emitidos ?"_s, ui::mrNo);
        f.B_PrintClick();
    }
    QByteArray fila() const
    {
        // The queue file's bytes, or empty when nothing was written.
        QFile f(fila_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Declared first, so the folder is removed after everything else is destroyed.
    QTemporaryDir pasta_;
    QString arquivo_, fila_, anterior_;
    std::shared_ptr<sql::Connection> con_;
    std::unique_ptr<Database> db_;
    // Declared before seam_, so the script outlives the seam that points at it.
    Roteiro roteiro;
    std::unique_ptr<ui::ScopedDialogs> seam_;
    std::unique_ptr<TF_Impressao_Cheque_Tovrena> form_;
};

TEST_F(Cheque, TheListIsTheConnectionsOwnAndGoesWithTheForm)
{
    abre();
    // Opening the form alone fills work_cheque with every unnumbered cheque, 19 in the demo data.
    EXPECT_EQ(valor(u"select count(*) from work_cheque"_s).toInt(), 19);  // every unnumbered cheque
    // Another clerk's connection sees no list of ours and makes its own.
    auto outro = conecta();
    // A second connection cannot see work_cheque: preparing the query throws.
    EXPECT_THROW(outro->prepare(u"select count(*) from work_cheque"_s)->step(), EDatabaseError);
    // The table is not in sqlite_master, so it is a temporary table of the form's connection.
    EXPECT_EQ(valor(u"select count(*) from sqlite_master where name like 'work_cheque'"_s).toInt(), 0);
    form_.reset();
    // Destroying the form leaves no temporary object on its connection.
    EXPECT_EQ(valor(u"select count(*) from sqlite_temp_master"_s).toInt(), 0);
}

TEST_F(Cheque, NoPendingChequeGivesAnEmptyListAndDisabledActions)
{
    // Gives each unnumbered cheque of account 1 the document '9' followed by its key, so the
    // account has none left.
    con_->exec(u"update KELTO_FIN__MOVIMENTO_BANCARIO set DOCUMENTO = '9' || SEQUENCIAL_MOVIMENTO_BANCARIO where DOCUMENTO = '-' "
               "and SEQUENCIAL_CONTA_CORRENTE = 1"_s);
    roteiro.expectMessage(ui::MsgKind::Information, u"Nada a imprimir: a conta 105388 não tem cheques sem número na lista."_s);
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    EXPECT_TRUE(f.TB_Work_Cheque.IsEmpty());
    // Every action on the list is disabled while the list is empty.
    for (ui::SpeedButton* b :
         {f.B_Print, f.SpeedButton1, f.b_modifica, f.b_exclui, f.SpeedButton2, f.b_verso, f.b_relacao, f.B_selecionar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

// One field-check case: an empty agency and a zero account are not typed, and -1 as the first
// number means print is not pressed.
struct CasoMensagem {
    const char* nome;
    int banco;
    const char* agencia;
    int conta;
    int inicial, final;  // -1: not pressed
    const char* mensagem;
};

TEST_F(Cheque, EveryMessageOfTheFieldsAndTheRange)
{
    // Each case stops at the first check it fails, with one error.
    const CasoMensagem casos[] = {
        {"unknown bank", 999, "", 0, -1, -1, "Banco Inexistente !"},
        {"unknown agency", 1, "9999", 0, -1, -1, "Agência Inexistente !"},
        {"unknown account", 1, "3042", 777, -1, -1, "Conta Inexistente !"},
        {"zero first number", 1, "3042", 105388, 0, 10, "Número inicial e/ou final não pode ser ZERO !"},
        {"zero last number", 1, "3042", 105388, 10, 0, "Número inicial e/ou final não pode ser ZERO !"},
        {"last before first", 1, "3042", 105388, 20, 10, "Número inicial não pode ser maior que o final !"},
    };
    for (const CasoMensagem& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new form per case.
        TF_Impressao_Cheque_Tovrena& f = abre();
        // Empties the queue and the recorded messages, as the count of one per case shows.
        roteiro.clear();
        roteiro.expectMessage(ui::MsgKind::Error, QString::fromUtf8(c.mensagem));
        f.TavrikSpinEdit1->setValue(c.banco);
        f.TavrikSpinEdit1Exit();
        if (*c.agencia) {
            f.Edit1->setText(QString::fromUtf8(c.agencia));
            f.Edit1Exit();
        }
        if (c.conta) {
            f.TavrikSpinEdit2->setValue(c.conta);
            f.TavrikSpinEdit2Exit();
        }
        if (c.inicial >= 0) {
            f.TavrikSpinEdit3->setValue(c.inicial);
            f.TavrikSpinEdit4->setValue(c.final);
            f.B_PrintClick();
        }
        EXPECT_EQ(roteiro.pending(), 0);
        // Exactly one message, an error with OK only.
        ASSERT_EQ(roteiro.messages().size(), 1);
        EXPECT_EQ(roteiro.messages()[0].buttons, ui::mbOKOnly);
        // A refused check numbers no cheque.
        EXPECT_EQ(valor(u"select count(*) from KELTO_FIN__MOVIMENTO_BANCARIO where DOCUMENTO = '-'"_s).toInt(), 19);
    }
}

TEST_F(Cheque, TheProposedNumberFollowsTheHighestNumberByValue)
{
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    // The proposed first number is the highest used number plus one.
    EXPECT_EQ(f.TavrikSpinEdit3->Value(), 852);  // after "000851"
    EXPECT_EQ(f.seq_conta, 1);
    EXPECT_EQ(f.Edit2->text(), u"BANCO DO BRASIL S.A."_s);
    EXPECT_EQ(f.Edit4->text(), u"BB MOVIMENTO"_s);
    // "999" sorts above "1000" as text; the number already used must not be proposed again.
    con_->exec(u"update KELTO_FIN__MOVIMENTO_BANCARIO set DOCUMENTO = '999' where SEQUENCIAL_MOVIMENTO_BANCARIO = 1"_s);
    con_->exec(u"update KELTO_FIN__MOVIMENTO_BANCARIO set DOCUMENTO = '1000' where SEQUENCIAL_MOVIMENTO_BANCARIO = 2"_s);
    // Zero then running the account's exit again makes the form propose anew: by value 1000 is
    // highest, so 1001, where by text "999" would give 1000.
    f.TavrikSpinEdit3->setValue(0);
    f.TavrikSpinEdit2Exit();
    EXPECT_EQ(f.TavrikSpinEdit3->Value(), 1001);
}

TEST_F(Cheque, ARangeOfFiveNumbersFiveOfEightPendingCheques)
{
    // Four extras make eight pending cheques.
    maisCheques(4);
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    ASSERT_EQ(f.TB_Work_Cheque.RecordCount(), 8);
    // The range 101 to 105 holds five numbers, so only the first five cheques in the list's order
    // get one.
    f.TavrikSpinEdit3->setValue(101);
    f.TavrikSpinEdit4->setValue(105);
    imprime(f, true);
    EXPECT_EQ(roteiro.pending(), 0);
    // The list's order (document, payee, key): the five first get 101..105, in that order.
    EXPECT_EQ(
        coluna(u"select NOMINAL || '=' || DOCUMENTO from KELTO_FIN__MOVIMENTO_BANCARIO where SEQUENCIAL_CONTA_CORRENTE = 1 "_s
               "and CODIGO_ESPECIE_MOVIMENTO = 'CHE' and DOCUMENTO <> '-' and DOCUMENTO not like '0008%' order by DOCUMENTO"_s),
        (QStringList{u"AGROPECUÁRIA VALE VERDE LTDA=101"_s, u"ANTÔNIO FERREIRA LIMA=102"_s, u"JOÃO CARLOS DA SILVA=103"_s,
                     u"PAGADOR 01=104"_s, u"PAGADOR 02=105"_s}));
    // Three movements stay unnumbered.
    EXPECT_EQ(
        valor(u"select count(*) from KELTO_FIN__MOVIMENTO_BANCARIO where SEQUENCIAL_CONTA_CORRENTE = 1 and DOCUMENTO = '-' "_s
              "and CODIGO_ESPECIE_MOVIMENTO = 'CHE'"_s)
            .toInt(),
        3);
    // The other three stay in the list; the printed ones left it.
    EXPECT_EQ(f.TB_Work_Cheque.RecordCount(), 3);
    EXPECT_EQ(f.RDprint1.Paginas().size(), 5);  // one cheque a sheet
    EXPECT_FALSE(fila().isEmpty());
}

TEST_F(Cheque, AnsweringNoStillNumbersTheListButWritesNoMovement)
{
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    // A range of 100 numbers for four cheques.
    f.TavrikSpinEdit3->setValue(200);
    f.TavrikSpinEdit4->setValue(299);
    // No to the cheques: the list is numbered 200 to 203 with IMPRIME 0, the movements keep '-',
    // the grid empties and nothing reaches the queue.
    imprime(f, false);
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(
        valor(u"select count(*) from KELTO_FIN__MOVIMENTO_BANCARIO where SEQUENCIAL_CONTA_CORRENTE = 1 and DOCUMENTO = '-'"_s)
            .toInt(),
        4);
    EXPECT_EQ(
        coluna(u"select DOCUMENTO || ':' || IMPRIME from work_cheque where SEQUENCIAL_CONTA_CORRENTE = 1 order by DOCUMENTO"_s),
        (QStringList{u"200:0"_s, u"201:0"_s, u"202:0"_s, u"203:0"_s}));
    EXPECT_TRUE(f.TB_Work_Cheque.IsEmpty());
    EXPECT_FALSE(f.B_Print->isEnabled());
    EXPECT_TRUE(fila().isEmpty());
}

TEST_F(Cheque, EveryChequeHasOneNumberInItsMovementAndInTheList)
{
    // Three extras make seven pending cheques, numbered 500 to 506.
    maisCheques(3);
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    f.TavrikSpinEdit3->setValue(500);
    f.TavrikSpinEdit4->setValue(599);
    imprime(f, true);
    // Rows whose list number differs from their movement's; none is expected.
    const QStringList desiguais =
        coluna(u"select W.SEQUENCIAL_MOVIMENTO_BANCARIO from work_cheque W join KELTO_FIN__MOVIMENTO_BANCARIO M "_s
               "on M.SEQUENCIAL_MOVIMENTO_BANCARIO = W.SEQUENCIAL_MOVIMENTO_BANCARIO where W.SEQUENCIAL_CONTA_CORRENTE = 1 "
               "and W.DOCUMENTO <> M.DOCUMENTO"_s);
    EXPECT_TRUE(desiguais.isEmpty()) << desiguais.join(u',').toStdString();
    EXPECT_EQ(valor(u"select count(distinct DOCUMENTO) from work_cheque where SEQUENCIAL_CONTA_CORRENTE = 1"_s).toInt(), 7);
    EXPECT_EQ(valor(u"select min(DOCUMENTO) || '-' || max(DOCUMENTO) from work_cheque where SEQUENCIAL_CONTA_CORRENTE = 1"_s)
                  .toString(),
              u"500-506"_s);
    // A second print of the same range finds nothing left: no cheque gets a second number.
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir o(s) cheque(s) ?"_s, ui::mrYes);
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"_s, ui::mrNo);
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir a(s) cópia(s) de cheque(s) ?"_s, ui::mrNo);
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir a relação de cheques emitidos ?"_s, ui::mrNo);
    f.B_PrintClick();  // an empty list: no "IN ()" for the database to refuse
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(valor(u"select min(DOCUMENTO) || '-' || max(DOCUMENTO) from work_cheque where SEQUENCIAL_CONTA_CORRENTE = 1"_s)
                  .toString(),
              u"500-506"_s);
}

TEST_F(Cheque, TheSheetOfOneChequeAtEightLinesPerInchWithTheValueInWords)
{
    // Only the cheque for 350,00 (key 5) in the range: the first of the list by payee is key 3.
    con_->exec(u"update KELTO_FIN__MOVIMENTO_BANCARIO set DOCUMENTO = '70' || SEQUENCIAL_MOVIMENTO_BANCARIO "_s
               "where SEQUENCIAL_MOVIMENTO_BANCARIO in (3, 4, 6)"_s);
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    f.TavrikSpinEdit3->setValue(101);
    f.TavrikSpinEdit4->setValue(101);
    imprime(f, true);
    const TRDprint& p = f.RDprint1;
    // The bank's sheet: eight lines per inch, 22 lines, 80 columns.
    EXPECT_EQ(p.TamanhoQteLPP, TLinhasPorPolegada::Oito);
    EXPECT_EQ(p.TamanhoQteLinhas, 22);
    EXPECT_EQ(p.TamanhoQteColunas, 80);
    ASSERT_EQ(p.Paginas().size(), 1);
    const QStringList g = p.Paginas()[0].grade(22, 80);
    const QString data = QDate::currentDate().toString(u"dd"_s);
    // em places text at a 1-based column in an 80-column line: em(62, t) puts 61 spaces before t.
    auto em = [](int coluna, const QString& t) { return (QString(coluna - 1, u' ') + t).leftJustified(80, u' '); };
    EXPECT_EQ(g[1], em(62, u"(350,00)"_s));
    // The amount in words is filled with asterisks to a fixed width.
    EXPECT_EQ(g[4], em(14, u"(350,00)(TREZENTOS E CINQUENTA REAIS"_s + QString(17, u'*') + u")"_s));
    EXPECT_EQ(g[6], em(2, u"("_s + QString(57, u'*') + u")"_s));
    EXPECT_EQ(g[8], em(8, u"ANTONIO FERREIRA LIMA"_s + QString(34, u'*')));  // the printer transliterates
    // From 0-based column 35 comes the place and the day, and the year stands at 0-based column
    // 65.
    EXPECT_TRUE(g[10].mid(35).startsWith(u"CHAPECO, "_s + data + u"    "_s)) << g[10].toStdString();
    EXPECT_EQ(g[10].mid(65, 4), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(
        valor(u"select DOCUMENTO || '|' || NOMINAL from KELTO_FIN__MOVIMENTO_BANCARIO where SEQUENCIAL_MOVIMENTO_BANCARIO = 5"_s)
            .toString(),
        u"101|ANTÔNIO FERREIRA LIMA"_s);
}

TEST_F(Cheque, TwoChequesASheetAtSixLinesPerInchWithoutTheValue)
{
    // Two cheques a sheet, each 70 columns wide; IMPRESSAO_OITAVOS 0 selects six lines per inch.
    con_->exec(
        u"update KELTO_FIN__BANCO set QUANTIDADE_CHEQUES = 2, LARGURA = 70, IMPRESSAO_OITAVOS = 0 where CODIGO_BANCO = 1"_s);
    con_->exec(u"update KELTO_FIN__PARAMETROS set IMPRIMIR_VALOR_EXTENSO = 0"_s);
    // Five pending cheques two a sheet: 5 / 2 rounded up gives 3 sheets.
    maisCheques(1);  // 5 pending: 3 sheets
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    f.TavrikSpinEdit3->setValue(101);
    f.TavrikSpinEdit4->setValue(199);
    imprime(f, true);
    const TRDprint& p = f.RDprint1;
    EXPECT_EQ(p.TamanhoQteLPP, TLinhasPorPolegada::Seis);
    // Two cheques of LARGURA 70 side by side: 140 columns.
    EXPECT_EQ(p.TamanhoQteColunas, 140);
    ASSERT_EQ(p.Paginas().size(), 3);
    const QStringList g = p.Paginas()[0].grade(22, 140);
    // The second cheque of the sheet is LARGURA columns to the right.
    EXPECT_EQ(g[1].mid(61, 11), u"(25.600,00)"_s);
    EXPECT_EQ(g[1].mid(61 + 70, 9), u"(350,00) "_s.left(8) + u' ');
    EXPECT_TRUE(g[4].mid(13).startsWith(u"(VINTE E CINCO MIL E SEISCENTOS REAIS*"_s)) << g[4].toStdString();
    EXPECT_TRUE(g[4].mid(13 + 70).startsWith(u"(TREZENTOS E CINQUENTA REAIS*"_s)) << g[4].toStdString();
    EXPECT_EQ(p.Paginas()[2].textos.size(), 6);  // the fifth cheque alone on the last sheet
}

TEST_F(Cheque, BacksListTheTitlesAndTheLastChequeWithoutTitlesEndsTheJob)
{
    // Two backs a sheet.
    con_->exec(u"update KELTO_FIN__BANCO set QUANTIDADE_CHEQUES = 2 where CODIGO_BANCO = 1"_s);
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    roteiro.confirmPrinter(false);  // a cancelled dialog does not stop the backs
    f.b_versoClick();
    const TRDprint& p = f.RDprint1;
    // Keys 3 (two titles), 4 (one) and 5 (one) have backs; 6, the last, pays no title: its empty
    // back gives no blank sheet.
    ASSERT_EQ(p.Paginas().size(), 2);
    QList<TextoPagina> t = p.Paginas()[0].textos;
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0], (TextoPagina{5, 5, u"Este cheque destina-se ao pagamento de: "_s, {}}));
    EXPECT_EQ(t[1].coluna, 46);
    QStringList textos;
    for (const PaginaTexto& pg : p.Paginas())
        for (const TextoPagina& x : pg.textos) textos << QStringLiteral("%1,%2:%3").arg(x.linha).arg(x.coluna).arg(x.texto);
    EXPECT_THAT(textos, ::testing::Contains(u"5,46:NF-8812/1, NF-8812/2"_s));
    // In the list's order (payee): key 5 beside key 3 on the first sheet, key 4 on the second.
    EXPECT_THAT(textos, ::testing::Contains(u"5,85:Este cheque destina-se ao pagamento de: "_s));
    EXPECT_THAT(textos, ::testing::Contains(u"5,126:ADT-DEV-15024"_s));
    // The last text of the job is the back on the second sheet.
    EXPECT_EQ(textos.last(), u"5,46:REC-R-0457"_s);
}

// The backs of a run go one a sheet behind the cheques this run printed, in the order they were
// printed: for a run shorter than the list (the other cheques are not in the job) and for numbers
// across 999 -> 1000 (which the list's text order would put before 998).
TEST_F(Cheque, TheBacksOfARunAreThoseOfItsChequesInPrintOrder)
{
    const struct {
        const char* caso;
        int extras, inicial, final_;
    } casos[] = {
        {"a run of five over a list of eight", 4, 101, 105},
        {"numbers across 999 to 1000", 0, 998, 1001},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts from a new form, no extras and keys 3 to 6 unnumbered again.
        form_.reset();
        con_->exec(u"delete from KELTO_FIN__MOVIMENTO_BANCARIO where SEQUENCIAL_MOVIMENTO_BANCARIO > 100"_s);
        con_->exec(
            u"update KELTO_FIN__MOVIMENTO_BANCARIO set DOCUMENTO = '-' where SEQUENCIAL_MOVIMENTO_BANCARIO in (3, 4, 5, 6)"_s);
        maisCheques(c.extras);
        TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
        f.TavrikSpinEdit3->setValue(c.inicial);
        f.TavrikSpinEdit4->setValue(c.final_);
        imprime(f, true, true);
        ASSERT_EQ(roteiro.pending(), 0);
        const QList<PaginaTexto> paginas = f.RDprint1.Paginas();
        ASSERT_FALSE(paginas.isEmpty());
        // For each printed number the expected back is built from its titles as kind-number,
        // joined by ", ".
        for (int numero = c.inicial; numero <= c.final_; ++numero) {
            SCOPED_TRACE(numero);
            QStringList titulos;
            auto st = con_->prepare(
                u"select T.CODIGO_ESPECIE, T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO from KELTO_FIN__PAGAMENTO_TITULO P "_s
                "join KELTO_FIN__TITULO_PAGAR T on T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR "
                "join KELTO_FIN__MOVIMENTO_BANCARIO M on M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO "
                "where M.SEQUENCIAL_CONTA_CORRENTE = 1 and M.DOCUMENTO = '%1' order by P.SEQUENCIAL_PAGAMENTO_TITULO"_s.arg(
                    numero));
            while (st->step()) {
                const QString banco = st->column(2).toString().trimmed();
                // The bank's own title number is used unless it is empty, "." or "-", in which
                // case the title's number stands.
                const bool semBanco = banco.isEmpty() || banco == u"."_s || banco == u"-"_s;
                titulos << st->column(0).toString().trimmed() + u'-' + (semBanco ? st->column(1).toString().trimmed() : banco);
            }
            const QString esperado = titulos.join(u", "_s);
            const int folha = numero - c.inicial;  // one cheque a sheet
            QString impresso;
            // A number past the last sheet is checked against an empty back.
            if (folha < paginas.size())
                for (const TextoPagina& t : paginas[folha].textos)
                    if (!t.texto.startsWith(u"Este cheque"_s)) impresso += t.texto;
            EXPECT_EQ(impresso, esperado);
        }
        // Only the run's cheques: no sheet after its last cheque.
        EXPECT_LE(paginas.size(), c.final_ - c.inicial + 1);
    }
}

// A lp that refuses the job: no cheque numbered, the list as it was, lp's words in the error.
TEST_F(Cheque, AJobTheQueueRefusesNumbersNothing)
{
    // A fake lp that fails with exit code 1 and this message.
    teste::LpFalso lp;
    lp.Responde(1, "lp: The printer or class does not exist.\n");
    const QStringList antes =
        coluna(u"select SEQUENCIAL_MOVIMENTO_BANCARIO || '=' || DOCUMENTO from KELTO_FIN__MOVIMENTO_BANCARIO "_s
               "order by 1"_s);
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    // A named queue instead of "file:", so the job goes to lp.
    f.RDprint1.Fila = u"epson_lx"_s;
    f.TavrikSpinEdit3->setValue(301);
    f.TavrikSpinEdit4->setValue(304);
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir o(s) cheque(s) ?"_s, ui::mrYes);
    roteiro.confirmPrinter(true);
    try {
        // B_PrintClick is called directly, without a guard, so the error reaches the test.
        f.B_PrintClick();
        ADD_FAILURE() << "the run went on";
    } catch (const EInOutError& e) {
        EXPECT_THAT(e.Message().toStdString(), HasSubstr("The printer or class does not exist."));
    }
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(coluna(u"select SEQUENCIAL_MOVIMENTO_BANCARIO || '=' || DOCUMENTO from KELTO_FIN__MOVIMENTO_BANCARIO order by 1"_s),
              antes);
    // The list rows keep '-' and IMPRIME 1.
    EXPECT_EQ(coluna(u"select DOCUMENTO || ':' || IMPRIME from work_cheque where SEQUENCIAL_CONTA_CORRENTE = 1"_s),
              (QStringList{u"-:1"_s, u"-:1"_s, u"-:1"_s, u"-:1"_s}));
    // lp took no job.
    EXPECT_TRUE(lp.Trabalhos().isEmpty());
}

// The copies fail after the cheques were printed: the clerk is told what was not printed, the
// printed cheques left the list, and the next run does not print them again.
TEST_F(Cheque, AFailureAfterThePrintLeavesThePrintedChequesOutOfTheList)
{
    QDir().mkpath(QDir(pasta_.path()).filePath(u"Cheque.txt"_s));  // the copies' file cannot be written
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    f.TavrikSpinEdit3->setValue(301);
    f.TavrikSpinEdit4->setValue(304);
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir o(s) cheque(s) ?"_s, ui::mrYes);
    roteiro.confirmPrinter(true);
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"_s, ui::mrNo);
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir a(s) cópia(s) de cheque(s) ?"_s, ui::mrYes);
    // The copy-number dialog answers 1 and OK.
    roteiro.modal([](ui::Form& d) {
        auto& n = dynamic_cast<TF_Impressao_Cheque_Tovrena_Numero&>(d);
        n.TavrikSpinEdit1->setValue(1);
        n.B_OK->Click();
    });
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir a relação de cheques emitidos ?"_s, ui::mrNo);
    // OK to the error message that reports the failed copies.
    roteiro.answer(ui::mrOk);
    f.B_PrintClick();
    EXPECT_EQ(roteiro.pending(), 0);
    const QList<ui::Shown> m = roteiro.messages();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(m.last().kind, ui::MsgKind::Error);
    // The error names the printed range, the copies and the file.
    EXPECT_THAT(m.last().text.toStdString(), HasSubstr("301 a 304"));
    EXPECT_THAT(m.last().text.toStdString(), HasSubstr("as cópias"));
    EXPECT_THAT(m.last().text.toStdString(), HasSubstr("Cheque.txt"));
    const QStringList numeros =
        coluna(u"select DOCUMENTO from KELTO_FIN__MOVIMENTO_BANCARIO where SEQUENCIAL_CONTA_CORRENTE = 1 "_s
               "and CODIGO_ESPECIE_MOVIMENTO = 'CHE' and DOCUMENTO like '30_' order by 1"_s);
    EXPECT_EQ(numeros, (QStringList{u"301"_s, u"302"_s, u"303"_s, u"304"_s}));
    // The printed cheques left the list, so it is empty and print is disabled.
    EXPECT_EQ(f.TB_Work_Cheque.RecordCount(), 0);
    EXPECT_FALSE(f.B_Print->isEnabled());

    // A second run finds nothing to print: the numbers stay.
    f.TavrikSpinEdit3->setValue(401);
    f.TavrikSpinEdit4->setValue(404);
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir o(s) cheque(s) ?"_s, ui::mrYes);
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"_s, ui::mrNo);
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir a(s) cópia(s) de cheque(s) ?"_s, ui::mrNo);
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir a relação de cheques emitidos ?"_s, ui::mrNo);
    f.B_PrintClick();
    // '_0_' would also match any of 401 to 404, so an unchanged list shows that the second run
    // numbered nothing.
    EXPECT_EQ(coluna(u"select DOCUMENTO from KELTO_FIN__MOVIMENTO_BANCARIO where SEQUENCIAL_CONTA_CORRENTE = 1 "_s
                     "and CODIGO_ESPECIE_MOVIMENTO = 'CHE' and DOCUMENTO like '_0_' order by 1"_s),
              numeros);
}

// The cheque form by keyboard alone: Enter walks the bank, its search, the agency, its search, the
// account, its search, the range and Executa; Space presses the focused button.
TEST_F(Cheque, TheFormIsWalkedByKeyboardAlone)
{
    // Created for the "..." searches; TearDown releases it.
    CriarF_PesquisaGlobal();
    TF_Impressao_Cheque_Tovrena& f = abre();
    f.show();
    QApplication::setActiveWindow(&f);
    f.activateWindow();
    // The focus moves only inside the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.TavrikSpinEdit1->setFocus();
    QApplication::processEvents();
    // Passes when the focus is on w or on one of its children, such as a spin box's line edit.
    const auto em = [](QWidget* w) -> ::testing::AssertionResult {
        QWidget* foco = QApplication::focusWidget();
        if (foco == w || (foco && w->isAncestorOf(foco))) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the focus is on " << (foco ? foco->objectName().toStdString() : "nothing") << " ("
               << (foco && foco->parentWidget() ? foco->parentWidget()->objectName().toStdString() : "") << ")";
    };
    const auto enter = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    };
    ASSERT_TRUE(em(f.TavrikSpinEdit1));
    // Ctrl+A selects the field's text, so the typed "1" replaces it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), u"1"_s);
    enter();
    // Enter on the bank goes to its search button, and the bank's exit filled the agency.
    EXPECT_TRUE(em(f.b_conta));
    EXPECT_EQ(f.Edit1->text(), u"3042"_s);  // the bank's default account came with it
    enter();
    EXPECT_TRUE(em(f.Edit1));
    enter();
    EXPECT_TRUE(em(f.SpeedButton3));
    enter();
    EXPECT_TRUE(em(f.TavrikSpinEdit2));
    enter();
    ASSERT_TRUE(em(f.SpeedButton4));
    // Space on a focused "..." opens its search; Esc there keeps the account.
    roteiro.modal([](ui::Form& d) {
        EXPECT_NE(dynamic_cast<TF_PesquisaGlobal*>(&d), nullptr);
        d.setModalResult(ui::mrCancel);
    });
    QTest::keyClick(f.SpeedButton4, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(roteiro.pending(), 0);
    QApplication::setActiveWindow(&f);  // the closed search gives the window back, as a real one does
    QApplication::processEvents();
    EXPECT_TRUE(em(f.TavrikSpinEdit2));
    // The first Enter goes to the account's search button, the second to the first number field.
    enter();
    enter();
    EXPECT_TRUE(em(f.TavrikSpinEdit3));
    enter();
    EXPECT_TRUE(em(f.TavrikSpinEdit4));
    enter();  // past the last number field: Executa
    ASSERT_TRUE(em(f.b_executa));
    QTest::keyClick(f.b_executa, Qt::Key_Space);
    QApplication::processEvents();
    // Executa built the account's four-cheque list.
    EXPECT_EQ(f.TB_Work_Cheque.RecordCount(), 4);
    EXPECT_TRUE(f.B_Print->isEnabled());
    // Executa's and the tool bar's mnemonics (Alt+X, Alt+C...) are checked in every language below.
}

// Cheques printed to a PDF say where the file is; the backs' printer dialog then proposes a name
// of their own, never the cheques' file.
TEST_F(Cheque, ChequesToAPdfNameTheFileAndTheBacksDialogDoesNotProposeIt)
{
    // Accepts every printer dialog and records what it was opened with; only the first one is
    // turned into a PDF printer writing to pdf.
    struct ParaPdf : Roteiro {
        QString pdf;
        QStringList propostos;  // the document name and the file each dialog was opened with
        bool printerSetup(QPrinter& p, const ui::PrintDialogOptions&) override
        {
            propostos << p.docName() + u'|' + p.outputFileName();
            if (propostos.size() == 1) {
                p.setOutputFormat(QPrinter::PdfFormat);
                p.setOutputFileName(pdf);
            }
            return true;
        }
    } dialogos;
    dialogos.pdf = pasta_.path() + u"/cheques.pdf"_s;
    // Installs dialogos over the fixture's script for this test and puts the script back when the
    // test ends.
    ui::ScopedDialogs seam(dialogos);
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    f.TavrikSpinEdit3->setValue(301);
    f.TavrikSpinEdit4->setValue(302);
    dialogos.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir o(s) cheque(s) ?"_s, ui::mrYes);
    // After the cheques the form says where the PDF was written, in native separators.
    dialogos.expectMessage(ui::MsgKind::Information,
                           u"Cheques gravados no arquivo %1."_s.arg(QDir::toNativeSeparators(dialogos.pdf)));
    dialogos.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"_s, ui::mrYes);
    dialogos.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir a(s) cópia(s) de cheque(s) ?"_s, ui::mrNo);
    dialogos.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir a relação de cheques emitidos ?"_s, ui::mrNo);
    f.B_PrintClick();
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.propostos.size(), 2);
    // The backs' dialog does not propose the cheques' file nor the cheques' document name.
    EXPECT_FALSE(dialogos.propostos[1].contains(u"cheques.pdf"_s)) << dialogos.propostos[1].toStdString();
    EXPECT_NE(dialogos.propostos[1].section(u'|', 0, 0), dialogos.propostos[0].section(u'|', 0, 0));
    QFile pdf(dialogos.pdf);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    EXPECT_FALSE(fila().isEmpty());  // the backs went to the queue
}

TEST_F(Cheque, CopiesGoToTheQueueAsTheFinishedFilesBytes)
{
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    // The copy-number dialog starts the copies at 10 and confirms.
    roteiro.modal([](ui::Form& d) {
        auto& n = dynamic_cast<TF_Impressao_Cheque_Tovrena_Numero&>(d);
        EXPECT_EQ(n.Caption(), u"Informe o número da cópia cheque..."_s);
        n.TavrikSpinEdit1->setValue(10);
        n.B_OK->Click();
    });
    f.SpeedButton1Click();
    // The form keeps the starting copy number.
    EXPECT_EQ(f.inicial_copia, 10);
    QFile txt(QDir(pasta_.path()).filePath(u"Cheque.txt"_s));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QByteArray bytes = txt.readAll();
    // The queue got exactly the bytes of Cheque.txt.
    EXPECT_EQ(fila(), bytes);
    const QStringList linhas = QString::fromLatin1(bytes).split(u"\r\n"_s);
    ASSERT_EQ(linhas.size(), 4 * 34 + 1);  // four cheques, each one page; the last CR LF ends the file
    // The copy number goes up by one for each cheque: 10/1, then 11/1 on the next page, 34 lines
    // further.
    EXPECT_EQ(linhas[0], QString(46, u' ') + u"Copia: 10/1"_s);
    EXPECT_EQ(linhas[34], QString(46, u' ') + u"Copia: 11/1"_s);
    EXPECT_EQ(linhas[1], QString(12, u' ') + u"BANCO DO BRASIL S.A."_s);
    EXPECT_TRUE(bytes.contains("AGROPECU\xC1RIA VALE VERDE LTDA"));  // Windows-1252
    // The commitment of key 6 stands in for its titles, with kind "-".
    EXPECT_TRUE(linhas.contains(u"       -  -         ADIANTAMENTO DE VIAGEM - FEIRA DE ALIM     1.500,00"_s))
        << QString::fromLatin1(bytes).toStdString();
}

// Cancela keeps the typed 7 as the starting number but writes no file and sends nothing.
TEST_F(Cheque, CancellingTheCopyNumberKeepsItAndPrintsNothing)
{
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    roteiro.modal([](ui::Form& d) {
        auto& n = dynamic_cast<TF_Impressao_Cheque_Tovrena_Numero&>(d);
        n.TavrikSpinEdit1->setValue(7);
        n.B_Cancela->Click();
    });
    f.SpeedButton1Click();
    EXPECT_EQ(f.inicial_copia, 7);
    EXPECT_FALSE(QFile::exists(QDir(pasta_.path()).filePath(u"Cheque.txt"_s)));
    EXPECT_TRUE(fila().isEmpty());
}

TEST_F(Cheque, TheAddDialogsMessagesAndEscThatNeverAdds)
{
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    // Key 3 gets IMPRIME 0, so the add dialog finds it as a cheque out of the list.
    con_->exec(u"update work_cheque set IMPRIME = 0 where SEQUENCIAL_MOVIMENTO_BANCARIO = 3"_s);
    roteiro.modal([&](ui::Form& d) {
        auto& a = dynamic_cast<TF_Impressao_Cheque_Adiciona_Tovrena&>(d);
        EXPECT_EQ(a.B_Sair->Caption(), u"&OK"_s);
        // Item 1 asks for a period: without dates, and then with the last before the first, each
        // gives its error.
        a.TavrikRadioGroup1->setItemIndex(1);
        a.TavrikRadioGroup1Click();
        a.b_executaClick();  // no dates
        a.TavrikDateTimeEdit1->setDate(QDate(2025, 3, 10));
        a.TavrikDateTimeEdit2->setDate(QDate(2025, 3, 1));
        a.b_executaClick();  // the last before the first
        // Item 0 finds the cheques out of the list, only key 3 here.
        a.TavrikRadioGroup1->setItemIndex(0);
        a.TavrikRadioGroup1Click();
        a.b_executaClick();
        ASSERT_EQ(a.Q_Nao_Impresso.RecordCount(), 1);  // key 3 is out of the list
        // The OK-captioned B_Sair leaves the dialog's query empty, and Esc through Sair1 hides it.
        a.B_Sair->Click();
        EXPECT_EQ(a.Q_Nao_Impresso.RecordCount(), 0);
        a.Sair1->trigger();  // Esc
        EXPECT_FALSE(a.isVisible());
    });
    roteiro.expectMessage(ui::MsgKind::Error, u"Período inicial e/ou final não pode ficar em branco !"_s);
    roteiro.expectMessage(ui::MsgKind::Error, u"Período inicial não pode ser maior que o final !"_s);
    f.b_adicionaClick();
    EXPECT_EQ(roteiro.pending(), 0);
    // The grid keeps its four rows and work_cheque its 19: nothing was added.
    EXPECT_EQ(f.TB_Work_Cheque.RecordCount(), 4);
    EXPECT_EQ(valor(u"select count(*) from work_cheque"_s).toInt(), 19);
}

TEST_F(Cheque, DeletingAskesAndTakesOnlyTheListRow)
{
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    // No keeps the row.
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja excluir o registro ?"_s, ui::mrNo);
    f.b_excluiClick();
    EXPECT_EQ(f.TB_Work_Cheque.RecordCount(), 4);
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja excluir o registro ?"_s, ui::mrYes);
    f.b_excluiClick();
    // Yes takes one row from the list only: the account's four movements keep '-'.
    EXPECT_EQ(f.TB_Work_Cheque.RecordCount(), 3);
    EXPECT_EQ(roteiro.messages()[0].buttons, ui::mbYesNo);
    EXPECT_EQ(
        valor(u"select count(*) from KELTO_FIN__MOVIMENTO_BANCARIO where SEQUENCIAL_CONTA_CORRENTE = 1 and DOCUMENTO = '-'"_s)
            .toInt(),
        4);
}

TEST_F(Cheque, ReceiptsNeedASelectionAndPrintOnePerCheque)
{
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    roteiro.expectMessage(ui::MsgKind::Information, u"ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"_s);
    // Without a selection the receipts stop with an information message and EAbort.
    EXPECT_THROW(f.SpeedButton2Click(), EAbort);

    // Selects every cheque in the list.
    f.B_selecionarClick();
    QList<report::Page> paginas;
    // The preview hands the report's pages to the test.
    roteiro.onPreview = [&](ui::Printable& d) { paginas = dynamic_cast<report::Report&>(d).pages(); };
    // The receipt window is previewed and then left.
    roteiro.modal([](ui::Form& d) {
        d.findChild<ui::SpeedButton*>(u"B_Visualiza"_s)->click();
        d.findChild<ui::SpeedButton*>(u"B_Sair"_s)->click();
    });
    roteiro.confirmPrinter(true);  // previewing asks once
    f.SpeedButton2Click();
    EXPECT_EQ(roteiro.pending(), 0);
    ASSERT_EQ(paginas.size(), 2);  // two receipts a page
    const QStringList t = paginas[0].texts() + paginas[1].texts();
    EXPECT_EQ(t.count(u"R E C I B O"_s), 4);  // keys 3, 4, 5 and 6; 4 pays a "REC" title of origin "F"
    EXPECT_THAT(t, ::testing::Contains(u"Recebemos de FRIGORIFICO SERRA AZUL ALIMENTOS LTDA"_s));
    EXPECT_THAT(t, ::testing::Contains(u"VINTE E CINCO MIL E SEISCENTOS REAIS"_s));
    EXPECT_THAT(t, ::testing::Contains(u"UM MIL E QUINHENTOS REAIS"_s));
    const QDate hoje = QDate::currentDate();
    // The date line: day, the month's name indexed by month() - 1, and the year.
    EXPECT_THAT(t, ::testing::Contains(QStringLiteral("CHAPECÓ, %1 de %2 de %3")
                                           .arg(hoje.toString(u"dd"_s))
                                           .arg(QStringList{u"JANEIRO"_s, u"FEVEREIRO"_s, u"MARÇO"_s, u"ABRIL"_s, u"MAIO"_s,
                                                            u"JUNHO"_s, u"JULHO"_s, u"AGOSTO"_s, u"SETEMBRO"_s, u"OUTUBRO"_s,
                                                            u"NOVEMBRO"_s, u"DEZEMBRO"_s}[hoje.month() - 1])
                                           .arg(hoje.year())));
}

TEST_F(Cheque, TheIssuedChequeListGroupsBySupplierWithSums)
{
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    f.TavrikSpinEdit3->setValue(101);
    f.TavrikSpinEdit4->setValue(199);
    QList<report::Page> paginas;
    // The preview stores the report's paper here.
    QPageSize::PageSizeId papel{};
    roteiro.onPreview = [&](ui::Printable& d) {
        auto& r = dynamic_cast<report::Report&>(d);
        paginas = r.pages();
        papel = r.Paper;
    };
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir o(s) cheque(s) ?"_s, ui::mrNo);
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"_s, ui::mrNo);
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir a(s) cópia(s) de cheque(s) ?"_s, ui::mrNo);
    // Only the issued-cheque list is accepted.
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir a relação de cheques emitidos ?"_s, ui::mrYes);
    f.B_PrintClick();
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(papel, QPageSize::Letter);
    ASSERT_EQ(paginas.size(), 1);
    const QStringList t = paginas[0].texts();
    EXPECT_THAT(t, ::testing::Contains(u"Relação Cheques Emitidos"_s));
    EXPECT_THAT(t, ::testing::Contains(u"Banco: BANCO DO BRASIL S.A."_s));
    EXPECT_THAT(t, ::testing::Contains(u"25.600,00"_s));       // the sum of the supplier's two titles
    EXPECT_THAT(t, ::testing::Contains(u"29.800,75"_s));       // the whole list: 25600 + 2350,75 + 350 + 1500
    EXPECT_THAT(t, ::testing::Contains(u"ROBERTO MENDES"_s));  // no title: listed by its payee
}

TEST_F(Cheque, TheEditDialogChangesOnlyThePayeeOfTheListAndPrintingWritesIt)
{
    const struct {
        const char* caso;
        bool grava;
        const char* nominal;  // in the list after the dialog
    } casos[] = {
        {"Cancela discards the typing", false, "AGROPECUÁRIA VALE VERDE LTDA"},
        {"OK writes the payee to the list", true, "COOPERATIVA VALE VERDE"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
        // Moves the list to key 3, the row the edit dialog opens on.
        ASSERT_TRUE(f.TB_Work_Cheque.Locate(u"sequencial_movimento_bancario"_s, 3));
        roteiro.modal([&](ui::Form& d) {
            auto& m = dynamic_cast<TF_Impressao_Cheque_Modifica_Tovrena&>(d);
            EXPECT_FALSE(m.DBEdit1->isEnabled());  // number and amount are shown only
            EXPECT_FALSE(m.DBEdit3->isEnabled());
            EXPECT_EQ(m.DBEdit2->text(), u"AGROPECUÁRIA VALE VERDE LTDA"_s);
            m.DBEdit2->setFocus();
            // Selects the payee so the typing replaces it.
            m.DBEdit2->selectAll();
            QTest::keyClicks(m.DBEdit2, u"COOPERATIVA VALE VERDE"_s);
            (c.grava ? m.B_OK : m.B_Cancela)->click();
        });
        f.b_modificaClick();
        EXPECT_EQ(roteiro.pending(), 0);
        EXPECT_EQ(valor(u"select NOMINAL from work_cheque where SEQUENCIAL_MOVIMENTO_BANCARIO = 3"_s).toString(),
                  QString::fromUtf8(c.nominal));
        // The movement is written only when the cheque is printed.
        EXPECT_EQ(
            valor(u"select NOMINAL from KELTO_FIN__MOVIMENTO_BANCARIO where SEQUENCIAL_MOVIMENTO_BANCARIO = 3"_s).toString(),
            u"AGROPECUÁRIA VALE VERDE LTDA"_s);
        if (c.grava) {
            f.TavrikSpinEdit3->setValue(101);
            f.TavrikSpinEdit4->setValue(199);
            imprime(f, true);
            EXPECT_EQ(
                valor(u"select NOMINAL from KELTO_FIN__MOVIMENTO_BANCARIO where SEQUENCIAL_MOVIMENTO_BANCARIO = 3"_s).toString(),
                u"COOPERATIVA VALE VERDE"_s);
        }
        // A new form and an empty script for the next case.
        form_.reset();
        roteiro.clear();
    }
}

// The three searches pick from their lists and run the field's exit; Esc leaves the fields alone.
TEST_F(Cheque, TheSearchesPickTheBankAgencyAndAccountAndEscKeepsThem)
{
    CriarF_PesquisaGlobal();
    TF_Impressao_Cheque_Tovrena& f = abre();
    // Scripts the next search to walk its query to the row whose column holds the value and pick
    // it with a double click; the case fails if the value is not listed.
    const auto escolhe = [&](const QString& coluna, const QString& valor) {
        roteiro.modal([=](ui::Form& d) {
            auto& p = dynamic_cast<TF_PesquisaGlobal&>(d);
            for (p.Query.First(); !p.Query.Eof(); p.Query.Next())
                if (p.Query.FieldByName(coluna).AsString() == valor) break;
            ASSERT_FALSE(p.Query.Eof()) << valor.toStdString() << " is not listed";
            p.DBGrid1->OnDblClick();
        });
    };
    // Bank 41 through the bank's search.
    escolhe(u"Código"_s, u"41"_s);
    f.b_contaClick();
    EXPECT_EQ(f.TavrikSpinEdit1->Value(), 41);
    EXPECT_EQ(f.Edit2->text(), u"BANCO DO ESTADO DO RIO GRANDE DO SUL S.A."_s);
    // The bank's default account came with it.
    EXPECT_EQ(f.Edit1->text(), u"0871"_s);
    EXPECT_EQ(f.TavrikSpinEdit2->Value(), 601234);
    // seq_conta holds the key of the account the bank brought.
    EXPECT_EQ(f.seq_conta, 3);

    // Esc in the agency search's grid leaves the agency and its key as they were.
    roteiro.modal([](ui::Form& d) { QTest::keyClick(dynamic_cast<TF_PesquisaGlobal&>(d).DBGrid1, Qt::Key_Escape); });
    f.SpeedButton3Click();
    EXPECT_EQ(f.Edit1->text(), u"0871"_s);
    EXPECT_EQ(f.seq_agencia, 3);

    // Another bank's agency and account, each through its search.
    f.TavrikSpinEdit1->setValue(1);
    f.TavrikSpinEdit1Exit();
    f.Edit1->clear();
    f.Edit1Exit();
    f.TavrikSpinEdit2->setValue(0);
    f.TavrikSpinEdit2Exit();
    escolhe(u"Código"_s, u"3042"_s);
    f.SpeedButton3Click();
    EXPECT_EQ(f.Edit1->text(), u"3042"_s);
    EXPECT_EQ(f.Edit3->text(), u"CHAPECO CENTRO"_s);
    escolhe(u"Nro. da Conta"_s, u"205389"_s);
    f.SpeedButton4Click();
    EXPECT_EQ(f.TavrikSpinEdit2->Value(), 205389);
    EXPECT_EQ(f.Edit4->text(), u"BB APLICACAO"_s);
    // The account picked by search sets seq_conta to its own key.
    EXPECT_EQ(f.seq_conta, 12);
    EXPECT_EQ(roteiro.pending(), 0);
    form_.reset();
    LiberarF_PesquisaGlobal();
}

}  // namespace

namespace {

// The account's movements as "key=document", in key order.
const QString kDocumentos = u"select SEQUENCIAL_MOVIMENTO_BANCARIO || '=' || DOCUMENTO from KELTO_FIN__MOVIMENTO_BANCARIO "_s
                            "where SEQUENCIAL_CONTA_CORRENTE = 1 and CODIGO_ESPECIE_MOVIMENTO = 'CHE' order by 1"_s;

}  // namespace

// A run the printer cannot take stops with the queue's message and leaves every movement and the
// list as they were: no queue at all, a queue whose hand-over fails after the last cheque, and a
// character the printer lacks on the second cheque.
TEST_F(Cheque, ARunThePrinterRefusesNumbersNothing)
{
    const struct {
        const char* caso;
        std::function<void(TF_Impressao_Cheque_Tovrena&)> prepara;
        const char* mensagem;
    } casos[] = {
        {"no queue configured", [](TF_Impressao_Cheque_Tovrena& f) { f.RDprint1.Fila.clear(); },
         "Nenhuma impressora matricial configurada"},
        {"the hand-over fails",
         [this](TF_Impressao_Cheque_Tovrena& f) {
             // A folder where the queue's file should be: the check passes, the write fails.
             QDir().mkpath(pasta_.path() + u"/pasta.prn"_s);
             f.RDprint1.Fila = u"file:"_s + pasta_.path() + u"/pasta.prn"_s;
         },
         "pasta.prn"},
        {"a character the printer lacks on the second cheque",
         [this](TF_Impressao_Cheque_Tovrena&) {
             // A character outside the printer's set, written to key 5's payee in the list only.
             con_->exec(u"update work_cheque set NOMINAL = 'JOÃO ☃ SILVA' where SEQUENCIAL_MOVIMENTO_BANCARIO = 5"_s);
         },
         "não pode ser impresso"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts from a new form and no extras.
        form_.reset();
        con_->exec(u"delete from KELTO_FIN__MOVIMENTO_BANCARIO where SEQUENCIAL_MOVIMENTO_BANCARIO > 100"_s);
        // Unset before each case, so the environment cannot supply the queue the first case
        // clears.
        qunsetenv("KELTO_IMPRESSORA_MATRICIAL");
        const QStringList antes = coluna(kDocumentos);
        TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
        c.prepara(f);
        f.TavrikSpinEdit3->setValue(101);
        f.TavrikSpinEdit4->setValue(199);
        roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir o(s) cheque(s) ?"_s, ui::mrYes);
        roteiro.confirmPrinter(true);
        try {
            f.B_PrintClick();
            ADD_FAILURE() << "the run went on";
        } catch (const Exception& e) {
            EXPECT_THAT(e.Message().toStdString(), HasSubstr(c.mensagem));
        }
        EXPECT_EQ(roteiro.pending(), 0);
        // Movements, list, grid and queue are as before the run, and the printer is not left open.
        EXPECT_EQ(coluna(kDocumentos), antes);
        EXPECT_EQ(coluna(u"select DOCUMENTO || ':' || IMPRIME from work_cheque where SEQUENCIAL_CONTA_CORRENTE = 1"_s),
                  (QStringList{u"-:1"_s, u"-:1"_s, u"-:1"_s, u"-:1"_s}));
        EXPECT_EQ(f.TB_Work_Cheque.RecordCount(), 4);
        EXPECT_FALSE(f.RDprint1.Aberto());
        EXPECT_TRUE(fila().isEmpty());
    }
}

// Inside a transaction of the host's the run is a savepoint: a failed hand-over takes back only the
// run's numbers, a good one leaves them to the host's commit.
TEST_F(Cheque, InsideTheHostsTransactionTheRunIsASavepoint)
{
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    // The host opens a transaction and makes a change of its own before the run.
    con_->startTransaction();
    con_->exec(u"update KELTO_FIN__MOVIMENTO_BANCARIO set NOMINAL = 'DO PROGRAMA' where SEQUENCIAL_MOVIMENTO_BANCARIO = 6"_s);
    QDir().mkpath(pasta_.path() + u"/pasta.prn"_s);
    // A folder stands where the queue's file should be, so the hand-over fails.
    f.RDprint1.Fila = u"file:"_s + pasta_.path() + u"/pasta.prn"_s;
    f.TavrikSpinEdit3->setValue(101);
    f.TavrikSpinEdit4->setValue(199);
    roteiro.expectMessage(ui::MsgKind::Confirmation, u"Deseja imprimir o(s) cheque(s) ?"_s, ui::mrYes);
    roteiro.confirmPrinter(true);
    EXPECT_THROW(f.B_PrintClick(), EInOutError);
    // The failed run takes back only its numbers: the transaction stays open, the four cheques
    // keep '-' and the host's payee stays.
    ASSERT_TRUE(con_->inTransaction());
    EXPECT_EQ(
        valor(u"select count(*) from KELTO_FIN__MOVIMENTO_BANCARIO where SEQUENCIAL_CONTA_CORRENTE = 1 and DOCUMENTO = '-'"_s)
            .toInt(),
        4);
    EXPECT_EQ(valor(u"select NOMINAL from KELTO_FIN__MOVIMENTO_BANCARIO where SEQUENCIAL_MOVIMENTO_BANCARIO = 6"_s).toString(),
              u"DO PROGRAMA"_s);

    // A writable queue: this run numbers all four inside the still open transaction.
    f.RDprint1.Fila = u"file:"_s + fila_;
    imprime(f, true);
    ASSERT_TRUE(con_->inTransaction());
    EXPECT_EQ(
        valor(u"select count(*) from KELTO_FIN__MOVIMENTO_BANCARIO where SEQUENCIAL_CONTA_CORRENTE = 1 and DOCUMENTO = '-'"_s)
            .toInt(),
        0);
    con_->rollback();  // the host's decision: its rollback takes the run back too
    EXPECT_EQ(
        valor(u"select count(*) from KELTO_FIN__MOVIMENTO_BANCARIO where SEQUENCIAL_CONTA_CORRENTE = 1 and DOCUMENTO = '-'"_s)
            .toInt(),
        4);
}

// A back longer than 20 characters goes on over the lines under the first, 60 characters each.
TEST_F(Cheque, ALongBackGoesOnOverTheNextLines)
{
    // Each title paid by key 3 gets a long bank number, "B", its key and 40 digits.
    con_->exec(u"update KELTO_FIN__TITULO_PAGAR set NUMERO_TITULO_BANCO = 'B' || SEQUENCIAL_TITULO_PAGAR || "_s
               "'-0123456789012345678901234567890123456789' where SEQUENCIAL_TITULO_PAGAR in (select SEQUENCIAL_TITULO_PAGAR "
               "from KELTO_FIN__PAGAMENTO_TITULO where SEQUENCIAL_MOVIMENTO_BANCARIO = 3)"_s);
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    roteiro.confirmPrinter(true);
    f.b_versoClick();
    // The expected texts, built with the kind printed for these titles.
    const QStringList nums =
        coluna(u"select 'NF-B' || T.SEQUENCIAL_TITULO_PAGAR || '-0123456789012345678901234567890123456789' "_s
               "from KELTO_FIN__PAGAMENTO_TITULO P join KELTO_FIN__TITULO_PAGAR T on "
               "T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR where P.SEQUENCIAL_MOVIMENTO_BANCARIO = 3 "
               "order by P.SEQUENCIAL_PAGAMENTO_TITULO"_s);
    ASSERT_EQ(nums.size(), 2);
    const QString T = nums.join(u", "_s);
    // Over 80 characters, so the text spans three pieces: 20, then 60, then the rest.
    ASSERT_GT(T.size(), 80);
    const QList<TextoPagina> t = f.RDprint1.Paginas()[0].textos;
    ASSERT_GE(t.size(), 4);
    EXPECT_EQ(t[1], (TextoPagina{5, 46, T.left(20), {}}));
    EXPECT_EQ(t[2], (TextoPagina{6, 5, T.mid(20, 60), {}}));
    EXPECT_EQ(t[3], (TextoPagina{7, 5, T.mid(80, 60), {}}));
}

// The issued-cheque list orders the numbers by value across 1000.
TEST_F(Cheque, TheIssuedChequeListOrdersNumbersByValue)
{
    maisCheques(4);  // no titles: one row each, by payee
    // Keys 101 to 104 get '1001', '998', '1000' and '999'; by text the order would be 1000, 1001,
    // 998, 999.
    con_->exec(u"update KELTO_FIN__MOVIMENTO_BANCARIO set DOCUMENTO = case SEQUENCIAL_MOVIMENTO_BANCARIO when 101 then '1001' "_s
               "when 102 then '998' when 103 then '1000' else '999' end where SEQUENCIAL_MOVIMENTO_BANCARIO > 100"_s);
    TF_Rel_Cheque_Emitido r;
    // Builds the list for these movement keys.
    r.Abre({101, 102, 103, 104}, u"BANCO"_s);
    QStringList docs;
    for (r.Q_Relatorio.First(); !r.Q_Relatorio.Eof(); r.Q_Relatorio.Next())
        docs << r.Q_Relatorio.FieldByName(u"DOCUMENTO"_s).AsString();
    EXPECT_EQ(docs, (QStringList{u"998"_s, u"999"_s, u"1000"_s, u"1001"_s}));
}

// The receipt's print path asks the printer dialog twice and prints what the preview shows; the
// bank's name has the room of two lines.
TEST_F(Cheque, TheReceiptsPrintPathAsksThePrinterTwice)
{
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    f.B_selecionarClick();
    int impressos = 0;
    QStringList textos;
    // Counts the print jobs and gathers their texts.
    roteiro.onPrint = [&](ui::Printable& d) {
        ++impressos;
        for (const report::Page& p : dynamic_cast<report::Report&>(d).pages()) textos << p.texts();
    };
    roteiro.modal([](ui::Form& d) {
        d.findChild<ui::SpeedButton*>(u"B_Imprime"_s)->click();
        d.findChild<ui::SpeedButton*>(u"B_Sair"_s)->click();
    });
    // Two printer dialogs, both confirmed.
    roteiro.confirmPrinter(true).confirmPrinter(true);
    f.SpeedButton2Click();
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(impressos, 1);
    EXPECT_EQ(textos.count(u"R E C I B O"_s), 4);
    EXPECT_THAT(textos, ::testing::Contains(u"1 - BANCO DO BRASIL S.A."_s));
    TF_Recibo_Cheque recibo;
    // The bank's name in the receipt's detail band wraps and has at least 10 units of height.
    const report::ReportItem* banco = recibo.band(report::BandType::Detail).item(u"QRDBText_NOME_BANCO"_s);
    ASSERT_NE(banco, nullptr);
    EXPECT_TRUE(banco->wordWrap);
    EXPECT_GE(banco->rect.height(), 10);

    // Cancelling the second dialog prints nothing.
    roteiro.modal([](ui::Form& d) {
        d.findChild<ui::SpeedButton*>(u"B_Imprime"_s)->click();
        d.findChild<ui::SpeedButton*>(u"B_Sair"_s)->click();
    });
    // The second printer dialog cancelled: no job.
    roteiro.confirmPrinter(true).confirmPrinter(false);
    f.SpeedButton2Click();
    EXPECT_EQ(impressos, 1);
}

// The form on an empty list says there is nothing to print, and a new bank empties the grid.
TEST_F(Cheque, AnEmptyListSaysThereIsNothingToPrintAndAnotherBankEmptiesTheGrid)
{
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    ASSERT_EQ(f.TB_Work_Cheque.RecordCount(), 4);
    // Another bank run through its exit empties the grid and disables print.
    f.TavrikSpinEdit1->setValue(41);
    f.TavrikSpinEdit1Exit();
    EXPECT_EQ(f.TB_Work_Cheque.RecordCount(), 0);
    EXPECT_FALSE(f.B_Print->isEnabled());
    EXPECT_TRUE(f.Edit4->text().isEmpty() || f.seq_conta != 1);

    form_.reset();
    // Numbers every pending cheque of account 1, so the new form's list is empty.
    con_->exec(
        u"update KELTO_FIN__MOVIMENTO_BANCARIO set DOCUMENTO = '9' || SEQUENCIAL_MOVIMENTO_BANCARIO where DOCUMENTO = '-' "_s
        "and SEQUENCIAL_CONTA_CORRENTE = 1"_s);
    abre();
    roteiro.expectMessage(ui::MsgKind::Information, u"Nada a imprimir: a conta 105388 não tem cheques sem número na lista."_s);
    TF_Impressao_Cheque_Tovrena& g = abreConta(1, u"3042"_s, 105388);
    roteiro.expectMessage(ui::MsgKind::Information,
                          u"Nada a imprimir: a lista de cheques da conta está vazia, nenhuma cópia foi gerada."_s);
    // The copies say there is nothing to print.
    g.SpeedButton1Click();
    roteiro.expectMessage(
        ui::MsgKind::Information,
        u"Nada a imprimir: a lista de cheques da conta está vazia, a relação de cheques emitidos não foi gerada."_s);
    // So does the issued-cheque list.
    g.b_relacaoClick();
    EXPECT_EQ(roteiro.pending(), 0);
}

// The form's texts are whole at its size, its total reads as the grid's amounts, and Enter goes
// past the names shown for the codes.
TEST_F(Cheque, TheFormsTextsAreWholeAndTheTotalReadsAsAnAmount)
{
    TF_Impressao_Cheque_Tovrena& f = abreConta(1, u"3042"_s, 105388);
    f.show();
    QCoreApplication::processEvents();
    // Each tool button holds its text without "&", plus 8 pixels.
    for (ui::SpeedButton* b : {f.B_Print, f.b_verso, f.SpeedButton1, f.b_relacao, f.SpeedButton2, f.B_selecionar}) {
        const QString texto = QString(b->text()).remove(u'&');
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(texto) + 8) << texto.toStdString();
    }
    for (QLineEdit* e : {f.Edit2, f.Edit3, f.Edit4}) {
        // The name fields take no focus, so Enter passes them, and each holds the longest bank
        // name.
        EXPECT_EQ(e->focusPolicy(), Qt::NoFocus) << e->objectName().toStdString();
        EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(u"BANCO DO ESTADO DO RIO GRANDE DO SUL S.A."_s))
            << e->objectName().toStdString();
    }
    // The list's total, as a currency amount.
    EXPECT_EQ(f.DBEdit1->text(), u"R$ 29.800,75"_s);
}

// In Spanish and English the cheque form and its dialogs show the language's texts, and they are
// whole at the form's size there too.
TEST_F(Cheque, TheFormSpeaksTheDispatchersLanguage)
{
    const struct {
        int lingua;
        const char* titulo;
        const char* sair;
        const char* selecionar;
        const char* grupo;
        const char* mensagem;
        const char* codigo;
        const char* nomeBanco;
    } casos[] = {
        {2, "Impresión de Cheques", "&Salir", "Selecci&onar Todos", "Numeración de Cheques", "¡Banco inexistente!", "Código",
         "Nombre del Banco"},
        {3, "Cheque Printing", "E&xit", "&Select All", "Cheque Numbering", "Bank does not exist!", "Code", "Bank Name"},
        {1, "Impressão dos Cheques", "&Sair", "Selecio&nar Todos", "Numeração de Cheques", "Banco Inexistente !", "Código",
         "Nome do Banco"},
    };
    // Language 1 comes last, so the dispatcher ends on it.
    TsiLangDispatcher d;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lingua);
        d.setActiveLanguage(c.lingua);
        form_.reset();
        TF_Impressao_Cheque_Tovrena& f = abre();
        EXPECT_EQ(f.Caption(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(f.B_Sair->Caption(), QString::fromUtf8(c.sair));
        EXPECT_EQ(f.B_selecionar->Caption(), QString::fromUtf8(c.selecionar));
        EXPECT_EQ(f.GroupBox1->title(), QString::fromUtf8(c.grupo));
        f.show();
        QCoreApplication::processEvents();
        for (ui::SpeedButton* b : {f.B_Print, f.b_verso, f.SpeedButton1, f.b_relacao, f.SpeedButton2, f.B_selecionar}) {
            const QString texto = QString(b->text()).remove(u'&');
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(texto) + 8) << texto.toStdString();
        }
        // Executa has a mnemonic, and no other button of the form shares it.
        const QKeySequence executa = QKeySequence::mnemonic(f.b_executa->text());
        EXPECT_FALSE(executa.isEmpty()) << f.b_executa->text().toStdString();
        for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
            if (b != f.b_executa) {
                EXPECT_NE(QKeySequence::mnemonic(b->text()), executa) << b->text().toStdString();
            }
        // The searches title their columns in the clerk's language.
        LiberarF_PesquisaGlobal();
        CriarF_PesquisaGlobal();
        roteiro.modal([&](ui::Form& d) {
            auto& p = dynamic_cast<TF_PesquisaGlobal&>(d);
            for (const char* coluna : {c.codigo, c.nomeBanco})
                EXPECT_NE(p.Query.FindField(QString::fromUtf8(coluna)), nullptr) << coluna;
            d.setModalResult(ui::mrCancel);
        });
        f.b_contaClick();
        // The unknown bank's error in the active language.
        roteiro.expectMessage(ui::MsgKind::Error, QString::fromUtf8(c.mensagem));
        f.TavrikSpinEdit1->setValue(999);
        f.TavrikSpinEdit1Exit();
        EXPECT_EQ(roteiro.pending(), 0);
    }
}
