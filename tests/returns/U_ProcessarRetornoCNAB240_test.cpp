// The generic, Banco do Brasil and Bradesco CNAB 240 readers on small return files.
#include "tests/returns/FormRetornoTeste.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/data/StatementLog.h"
#include "returns/ArquivoRetorno.h"
#include "returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "returns/U_ProcessarRetornoBrasil.h"
#include "returns/U_ProcessarRetornoCNAB240.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kelto::teste {
namespace {

// The line limit in characters (65536). A line of exactly this length is still read, one character
// more is refused, and the refusal message names 65536.
constexpr int kLinhaMaxima = 64 * 1024;  // the longest line a return may have

using Leitor = void (*)(TF_Processar_Retorno*&);

// A file header: bank 001 at position 1, batch 0000 at 4, record type 0 at 8, and the file code at
// 143. The default code 2 makes a return; the remittance case passes 1 to get the refusal.
QString HeaderArquivo(const QString& codigo = QStringLiteral("2"))
{
    return Registro({{1, "001"}, {4, "0000"}, {8, "0"}, {143, codigo}});
}
// A batch header, batch 0001, record type 1 at position 8. The text at position 12 is the launch
// form that every row of the batch shows as FORMA_PAGAMENTO after trimming, so 41 gives 41 and "
// 1" gives 1.
QString HeaderLote(const QString& forma = QStringLiteral("01"))
{
    return Registro({{1, "001"}, {4, "0001"}, {8, "1"}, {9, "C"}, {10, "20"}, {12, forma}});
}
QString TrailerLote() { return Registro({{1, "001"}, {4, "0001"}, {8, "5"}}); }
QString TrailerArquivo() { return Registro({{1, "001"}, {4, "9999"}, {8, "9"}}); }

// The variable fields of a segment A, with defaults that make a paid record of item 1. Cases
// override only the fields they change with designated initializers.
struct A {
    // Written at position 074. A leading D looks the number up among title items and a leading T
    // among transfers, so "D12345" gives payment number 12345 and type D.
    QString ref = QStringLiteral("D1");
    // Occurrence codes from position 231 in pairs. Only the first pair (IR1) decides the status:
    // "AE00BD" is rejected although a later pair is 00.
    QString ir = QStringLiteral("00");
    // Effective date at 155, as ddmmyyyy. All zeros or all blanks leave status, scheduling and
    // payment date empty unless IR1 rejects.
    QString efetiva = QStringLiteral("15032024");
    // Amount at 163 in cents, fifteen digits: 000000000012345 is read as 123,45.
    QString valor = QStringLiteral("000000000012345");
    QString vencimento = QStringLiteral("10032024");
    QString nome = QStringLiteral("FORNECEDOR A");
};
// Builds segment A at fixed positions: sequence 00001 at 9, letter A at 14, bank 237 at 21, agency
// 01234 with digit 5 at 24 and 29, account 000012345678 with digit 9 at 30 and 42. The reader
// joins these into CAMPO_TOTAL "237/01234-5/12345678-9", dropping the account's leading zeros.
QString SegA(const A& a)
{
    return Registro({{1, "001"},       {4, "0001"},    {8, "3"},    {9, "00001"},       {14, "A"},    {15, "0"},
                     {16, "00"},       {18, "000"},    {21, "237"}, {24, "01234"},      {29, "5"},    {30, "000012345678"},
                     {42, "9"},        {44, a.nome},   {74, a.ref}, {94, a.vencimento}, {102, "BRL"}, {120, "000000000012345"},
                     {155, a.efetiva}, {163, a.valor}, {231, a.ir}});
}
// Segment J. The bar code at 018 starts with the bank 341, the name is at 062, due date at 092,
// payment date at 145 and paid amount at 153. 000000000010050 becomes 100,5. The reference sits at
// 183, not 074 as in A.
QString SegJ(const QString& ref, const QString& ir = QStringLiteral("00"))
{
    return Registro({{1, "001"},
                     {4, "0001"},
                     {8, "3"},
                     {9, "00002"},
                     {14, "J"},
                     {15, "0"},
                     {16, "00"},
                     {18, "34191234500000100000000000000000000000000000"},
                     {62, "FORNECEDOR J"},
                     {92, "20032024"},
                     {100, "000000000010000"},
                     {145, "21032024"},
                     {153, "000000000010050"},
                     {183, ref},
                     {231, ir}});
}
// A J record carrying 52 at 018. Position 015 decides its handling: with a blank there, no reader
// counts it. With any other character, the generic and Brasil readers count it as a detail and
// look it up, while the Bradesco reader still passes it over.
QString SegJ52(const QString& pos015)
{
    return Registro({{1, "001"},
                     {4, "0001"},
                     {8, "3"},
                     {9, "00003"},
                     {14, "J"},
                     {15, pos015},
                     {16, "00"},
                     {18, "52"},
                     {20, "2"},
                     {21, "000012345678000"}});
}
// The bar code is 018-061; its agency (038-041) and account (042-048) are placed apart.
QString SegO(const QString& banco, const QString& ref)
{
    // Segment O. The bank argument is the first three characters of the bar code at 018, the
    // reference is at 123, the amount at 108 (000000000000990 gives 9,9) and the payment date at
    // 100. Bank 356 is shown in the account form, any other bank in the name form.
    return Registro({{1, "001"},
                     {4, "0001"},
                     {8, "3"},
                     {9, "00004"},
                     {14, "O"},
                     {15, "0"},
                     {16, "00"},
                     {18, banco + "90000000000000099"},
                     {38, "1234"},
                     {42, "1234567"},
                     {49, "0000000000000"},
                     {62, "CONCESSIONARIA O"},
                     {92, "25032024"},
                     {100, "26032024"},
                     {108, "000000000000990"},
                     {123, ref},
                     {231, "00"}});
}
// Segment N: reference at 018, contributor name at 058, one date at 088 used for both due and
// payment date, and amount at 096 (000000000123400 gives 1234).
QString SegN(const QString& ref)
{
    return Registro({{1, "001"},
                     {4, "0001"},
                     {8, "3"},
                     {9, "00005"},
                     {14, "N"},
                     {15, "0"},
                     {16, "00"},
                     {18, ref},
                     {58, "CONTRIBUINTE N"},
                     {88, "27032024"},
                     {96, "000000000123400"},
                     {231, "00"}});
}
QStringList Arquivo(const QStringList& detalhes, const QString& forma = QStringLiteral("01"))
{
    return QStringList{HeaderArquivo(), HeaderLote(forma)} + detalhes + QStringList{TrailerLote(), TrailerArquivo()};
}

// Fixture shared by the reader cases. It adds a run-and-collect helper on top of the base
// fixture's item, arquivo and form setup.
class LeitoresCNAB240 : public BaseRetorno {
protected:
    // Runs a reader, which takes the form pointer by reference, then returns the grid's rows.
    // Cases that expect a throw call the reader directly and read the grid with LinhasDe, because
    // this helper never gets to return.
    std::vector<LinhaLida> le(Leitor leitor)
    {
        leitor(F_Processar_Retorno);
        return LinhasDe(form->q_retorno);
    }
    // Collects the ID column. IDs number the selected detail records in file order, so records
    // that give no row leave gaps, as in "1", "3".
    static std::vector<QString> ids(const std::vector<LinhaLida>& ls)
    {
        std::vector<QString> r;
        for (const auto& l : ls) r.push_back(l.ID);
        return r;
    }
};

// A reader paired with the name printed by SCOPED_TRACE, so a failing case shows which reader
// broke.
struct LeitorNomeado {
    const char* nome;
    Leitor leitor;
};
constexpr LeitorNomeado kGenericos[] = {
    {"CNAB240", &ProcessarRetornoCNAB240},
    {"Brasil", &ProcessarRetornoBrasil},
};
// All three readers. Every loop over this table expects the same rows from each, so a difference
// in one reader shows up as a traced failure.
constexpr LeitorNomeado kTodos[] = {
    {"CNAB240", &ProcessarRetornoCNAB240},
    {"Brasil", &ProcessarRetornoBrasil},
    {"BradescoCNAB240", &ProcessarRetornoBradescoCNAB240},
};

// --- the rows of one segment A, by status -----------------------------------------------------

struct CasoSituacao {
    // Case label for the trace.
    const char* nome;
    A a;
    // Expected SITUACAO; an empty text means the column stays empty.
    const char* situacao;
    // Expected AGENDAMENTO: 1 for the scheduled code BD, 0 for paid or rejected.
    const char* agendamento;
    // Expected DATA_PAGAMENTO, taken from the effective date only when the record is not rejected.
    const char* dataPagamento;
};

// Each IR1 case is traced through every reader. 00 is paid with the effective date, BD is
// scheduled with the same date, and AE is rejected with no date. A non-rejected record without an
// effective date gets three empty columns, and a rejected one never parses its date, so 99999999
// raises no error.
TEST_F(LeitoresCNAB240, StatusOfSegmentAFollowsIR1AndTheEffectiveDate)
{
    const CasoSituacao casos[] = {
        {"paid", {.ir = "00"}, "OK", "0", "15/03/2024"},
        {"scheduled", {.ir = "BD"}, "OK", "1", "15/03/2024"},
        {"rejected", {.ir = "AEBE"}, "REJEITADO", "0", ""},
        {"no effective date", {.ir = "BD", .efetiva = "00000000"}, "", "", ""},
        {"blank effective date", {.ir = "00", .efetiva = "        "}, "", "", ""},
        {"only IR1 decides", {.ir = "AE00BD"}, "REJEITADO", "0", ""},
        {"rejected with an unreadable date", {.ir = "AE", .efetiva = "99999999"}, "REJEITADO", "0", ""},
    };
    // Item 1 with title 501 and modality 901. It is what reference D1 of every case matches.
    item(1, 501, 901);
    for (const auto& [leitorNome, leitor] : kTodos) {
        for (const CasoSituacao& c : casos) {
            SCOPED_TRACE(std::string(leitorNome) + ": " + c.nome);
            // Each case writes its own file of one segment A, so rows never carry over between
            // cases.
            arquivo(Arquivo({SegA(c.a)}));
            const auto linhas = le(leitor);
            ASSERT_EQ(linhas.size(), 1u);
            EXPECT_EQ(linhas[0].SITUACAO, QLatin1String(c.situacao));
            EXPECT_EQ(linhas[0].AGENDAMENTO, QLatin1String(c.agendamento));
            EXPECT_EQ(linhas[0].DATA_PAGAMENTO, QLatin1String(c.dataPagamento));
            // IR1 is the first pair of the ir field, e.g. "AE" from "AEBE".
            EXPECT_EQ(linhas[0].IR1, c.a.ir.left(2));
            // A read that ends normally enables the process button, sets the confirmation title
            // and leaves tipo_retorno at 0.
            EXPECT_EQ(form->b_processa, std::optional<bool>(true));
            EXPECT_EQ(form->label8, u"Confirmação de Pagamentos");
            EXPECT_EQ(form->tipo_retorno, 0);
        }
    }
}

TEST_F(LeitoresCNAB240, SegmentAColumns)
{
    // Item 12345, so reference D12345 matches and NUMERO_PAGAMENTO shows the digits 12345.
    item(12345, 501, 901);
    // The batch form 41 reaches FORMA_PAGAMENTO, and the name with Ç checks that non-ASCII text
    // survives the reading.
    arquivo(Arquivo({SegA({.ref = "D12345", .nome = "FRIGORIFICO ÇA"})}, QStringLiteral("41")));
    const auto l = le(&ProcessarRetornoCNAB240);
    ASSERT_EQ(l.size(), 1u);
    // ID 1 because this is the first selected detail, not because of the item number.
    EXPECT_EQ(l[0].ID, u"1");
    EXPECT_EQ(l[0].FORNECEDOR, u"FRIGORIFICO ÇA");
    EXPECT_EQ(l[0].BANCO, u"237");
    EXPECT_EQ(l[0].AGENCIA, u"01234");
    EXPECT_EQ(l[0].CAMPO_TOTAL, u"237/01234-5/12345678-9");
    EXPECT_EQ(l[0].NUMERO_PAGAMENTO, u"12345");
    // 000000000012345 divided by 100 and written with a decimal comma.
    EXPECT_EQ(l[0].VALOR_DOCUMENTO, u"123,45");
    EXPECT_EQ(l[0].VALOR_PAGAMENTO, u"123,45");
    EXPECT_EQ(l[0].DATA_VENCIMENTO, u"10/03/2024");
    EXPECT_EQ(l[0].FORMA_PAGAMENTO, u"41");
    EXPECT_EQ(l[0].TIPO_DOCUMENTO, u"0");
    EXPECT_EQ(l[0].NUMERO_TITULO, u"501");
    EXPECT_EQ(l[0].ID_TITULO_PAGAR_MODALIDADE, u"901");
    EXPECT_EQ(l[0].TIPO, u"D");
    // Positions 001-003 of the record, "001", read as a number and written without leading zeros.
    EXPECT_EQ(l[0].CODIGO_BANCO, u"1");
}

TEST_F(LeitoresCNAB240, SegmentsJONReadTheirOwnPositions)
{
    item(20, 520, 920);
    item(21, 521, 921);
    item(22, 522, 922);
    item(23, 523, 923);
    // Each segment's reference matches its own item, so each gives one row in file order.
    arquivo(Arquivo({SegJ("D20"), SegO("356", "D21"), SegO("836", "D22"), SegN("D23")}));
    const auto l = le(&ProcessarRetornoCNAB240);
    ASSERT_EQ(l.size(), 4u);
    // J: bank from the bar code, name form, amounts 153-167, dates 092-099 and 145-152.
    EXPECT_EQ(l[0].CAMPO_TOTAL, u"341/FORNECEDOR J");
    EXPECT_EQ(l[0].VALOR_PAGAMENTO, u"100,5");
    EXPECT_EQ(l[0].DATA_VENCIMENTO, u"20/03/2024");
    EXPECT_EQ(l[0].DATA_PAGAMENTO, u"21/03/2024");
    // O of the file's own bank 356: agency 038-041 and account 042-048 in the account form.
    EXPECT_EQ(l[1].CAMPO_TOTAL, u"356/1234-/1234567-");
    // 000000000000990 is 9.90, written as 9,9 because the trailing zero is dropped.
    EXPECT_EQ(l[1].VALOR_DOCUMENTO, u"9,9");
    EXPECT_EQ(l[1].DATA_PAGAMENTO, u"26/03/2024");
    // O of another bank: no agency or account, name form.
    EXPECT_EQ(l[2].AGENCIA, u"");
    EXPECT_EQ(l[2].CAMPO_TOTAL, u"836/CONCESSIONARIA O");
    // N: bank 001-003, account form with empty parts, one date for both.
    EXPECT_EQ(l[3].CAMPO_TOTAL, u"1/-/-");
    EXPECT_EQ(l[3].VALOR_PAGAMENTO, u"1234");
    EXPECT_EQ(l[3].DATA_VENCIMENTO, u"27/03/2024");
    EXPECT_EQ(l[3].DATA_PAGAMENTO, u"27/03/2024");
    EXPECT_EQ(l[3].FORNECEDOR, u"CONTRIBUINTE N");
}

// --- selection, IDs with gaps and the J-52 rule ------------------------------------------------

struct CasoIds {
    const char* nome;
    QStringList detalhes;
    std::vector<QString> generico;
    std::vector<QString> bradesco;
};

TEST_F(LeitoresCNAB240, IdsCountSelectedRecordsAndKeepGaps)
{
    item(1, 501, 901);
    // Item 2 carries retorno O, which the lookup statement excludes ("retorno <> 'O' or retorno is
    // null"). Its record is counted but gives no row.
    item(2, 502, 902, "O");  // already confirmed
    item(3, 503, 903);
    item(10, 510, 910);
    const CasoIds casos[] = {
        {"second item already confirmed",
         {SegA({.ref = "D1"}), SegA({.ref = "D2"}), SegA({.ref = "D3"})},
         {"1", "3"},
         {"1", "3"}},
        {"unknown item keeps its number", {SegA({.ref = "D99"}), SegA({.ref = "D1"})}, {"2"}, {"2"}},
        {"J-52 with 015 blank gets no ID", {SegJ("D10"), SegJ52(" "), SegA({.ref = "D1"})}, {"1", "2"}, {"1", "2"}},
        {"J-52 with 015 not blank is looked up by the generic reader",
         {SegJ("D10"), SegJ52("0"), SegA({.ref = "D1"})},
         {"1", "3"},
         {"1", "2"}},
        {"segment B and W are passed over",
         {SegA({.ref = "D1"}), Registro({{1, "001"}, {8, "3"}, {14, "B"}}), Registro({{1, "001"}, {8, "3"}, {14, "W"}}),
          SegA({.ref = "D3"})},
         {"1", "2"},
         {"1", "2"}},
    };
    // The same file is read by all three readers. Only the J-52 case expects the Bradesco reader
    // to differ.
    for (const CasoIds& c : casos) {
        SCOPED_TRACE(c.nome);
        arquivo(Arquivo(c.detalhes));
        EXPECT_EQ(ids(le(&ProcessarRetornoCNAB240)), c.generico);
        EXPECT_EQ(ids(le(&ProcessarRetornoBrasil)), c.generico);
        EXPECT_EQ(ids(le(&ProcessarRetornoBradescoCNAB240)), c.bradesco);
    }
}

TEST_F(LeitoresCNAB240, ReferenceDigitsAndBradescoNumbers)
{
    item(12345, 501, 901);
    // Item 0 exists so that the Bradesco reader, which turns a reference without digits into 0,
    // finds a row for the blank and letters-only cases.
    item(0, 500, 900);
    struct Caso {
        const char* nome;
        const char* ref;
        std::vector<QString> generico, bradesco;
    };
    const Caso casos[] = {
        {"zero-filled reference", "00000000000000012345", {"00000000000000012345"}, {"12345"}},
        {"your number", "D12345", {"12345"}, {"12345"}},
        {"blank reference", "", {}, {"0"}},
        {"letters only", "DX", {}, {"0"}},
    };
    // The generic reader keeps a zero-filled reference as written and finds no number in a blank
    // or letters-only reference, so it gives no row. The Bradesco reader keeps only the digits, so
    // 00000000000000012345 becomes 12345 and no digits becomes 0.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        arquivo(Arquivo({SegA({.ref = QLatin1String(c.ref)})}));
        std::vector<QString> g, b;
        for (const auto& l : le(&ProcessarRetornoCNAB240)) g.push_back(l.NUMERO_PAGAMENTO);
        for (const auto& l : le(&ProcessarRetornoBradescoCNAB240)) b.push_back(l.NUMERO_PAGAMENTO);
        EXPECT_EQ(g, c.generico);
        EXPECT_EQ(b, c.bradesco);
    }
}

// The lookup reads the item table with one range statement and writes nothing. After reading, item
// 1 still has a null retorno, so confirmation is left to a later step.
TEST_F(LeitoresCNAB240, LookUpRunsTheTaggedQueryAndReadsNothingElse)
{
    item(1, 501, 901);
    arquivo(Arquivo({SegA({.ref = "D1"})}));
    // Clearing the log first makes the Contains check see only this read's statements.
    StatementLog::Clear();
    le(&ProcessarRetornoCNAB240);
    // The reader's own statement, run for the file's items at once: its key between two numbers.
    EXPECT_THAT(
        StatementLog::Entries(),
        testing::Contains(QStringLiteral(
            "Select /*PRG #8027*/ sequencial_item_pagamento chave_lote, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico \r\n"
            " where sequencial_item_pagamento between :de and :ate \r\n"
            "   and (retorno <> 'O' or retorno is null) \r\n")));
    // Any UPDATE or INSERT during the read would fail this check, whatever its letter case.
    for (const QString& s : StatementLog::Entries())
        EXPECT_FALSE(s.contains(u"update", Qt::CaseInsensitive) || s.contains(u"insert", Qt::CaseInsensitive)) << s.toStdString();
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE RETORNO IS NULL"), u"1");
}

// --- transfers and remittance files -----------------------------------------------------------

TEST_F(LeitoresCNAB240, TransferReferenceIsLookedUpAmongTransferItemsOnly)
{
    item(57, 557, 957);  // a title item with the same number must never be confirmed by it
    // Transfer 57 is pending and transfer 58 is already confirmed, so of T57, T58 and T59 only T57
    // gives a row.
    transferencia(57);
    transferencia(58, "O");
    for (const auto& [nome, leitor] : kTodos) {
        SCOPED_TRACE(nome);
        arquivo(Arquivo({SegA({.ref = "T57"}), SegA({.ref = "T58"}), SegA({.ref = "T59"}), SegA({.ref = "D57"})}));
        const auto l = le(leitor);
        ASSERT_EQ(l.size(), 2u);
        EXPECT_EQ(l[0].ID, u"1");
        EXPECT_EQ(l[0].TIPO, u"T");
        // A transfer row shows the transfer number itself as the title and has no modality.
        EXPECT_EQ(l[0].NUMERO_TITULO, u"57");
        EXPECT_EQ(l[0].ID_TITULO_PAGAR_MODALIDADE, u"");
        // D57 is the fourth record and finds title item 57 with title 557. The shared number does
        // not mix the two tables.
        EXPECT_EQ(l[1].ID, u"4");
        EXPECT_EQ(l[1].TIPO, u"D");
        EXPECT_EQ(l[1].NUMERO_TITULO, u"557");
    }
}

// A header whose code at 143 is 1 makes each reader show one OK-only warning and abort. No rows
// are written and the process button is left as it was.
TEST_F(LeitoresCNAB240, RemittanceFileIsRefusedWithTheWarning)
{
    item(1, 501, 901);
    for (const auto& [nome, leitor] : kTodos) {
        SCOPED_TRACE(nome);
        QStringList linhas = Arquivo({SegA({.ref = "D1"})});
        // Only the file header changes; the details are the same as in a good return.
        linhas[0] = HeaderArquivo(QStringLiteral("1"));
        arquivo(linhas);
        // The warning is expected before the call so the dialog stub can check the text and kind.
        // It is cleared at the end of each pass so the next reader's single message is counted
        // alone.
        dialogos.expectMessage(ui::MsgKind::Warning,
                               QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"));
        EXPECT_THROW(leitor(F_Processar_Retorno), EAbort);
        EXPECT_TRUE(form->q_retorno.IsEmpty());
        // The read stops before the button is set, so the optional stays empty.
        EXPECT_EQ(form->b_processa, std::nullopt);
        ASSERT_EQ(dialogos.messages().size(), 1);
        EXPECT_EQ(dialogos.messages()[0].buttons, ui::mbOKOnly);
        dialogos.clear();
    }
}

// --- files and bad input -----------------------------------------------------------------------

TEST_F(LeitoresCNAB240, EmptyFileGivesNoRowsAndAnEnabledButton)
{
    for (const auto& [nome, leitor] : kTodos) {
        SCOPED_TRACE(nome);
        // Resetting the button first makes the check below prove that this read set it to true.
        form->b_processa.reset();
        arquivoBytes({});
        EXPECT_TRUE(le(leitor).empty());
        EXPECT_EQ(form->b_processa, std::optional<bool>(true));
        EXPECT_EQ(form->label8, u"Confirmação de Pagamentos");
        // The form is repainted at least once even when there is nothing to show.
        EXPECT_EQ(form->repinturas > 0, true);
    }
}

// A first good read fills one row. Pointing at a file that does not exist, or at an empty path,
// throws EInOutError, and the grid has been emptied before the throw.
TEST_F(LeitoresCNAB240, MissingFileRaisesAnInOutErrorAfterEmptying)
{
    item(1, 501, 901);
    arquivo(Arquivo({SegA({.ref = "D1"})}));
    le(&ProcessarRetornoCNAB240);
    ASSERT_EQ(form->q_retorno.RecordCount(), 1);
    form->edit2 = pasta.filePath(QStringLiteral("nao_existe.ret"));
    EXPECT_THROW(ProcessarRetornoCNAB240(F_Processar_Retorno), EInOutError);
    EXPECT_TRUE(form->q_retorno.IsEmpty());
    form->edit2.clear();
    EXPECT_THROW(ProcessarRetornoCNAB240(F_Processar_Retorno), EInOutError);
}

// A bad second record throws EConvertError. The row from the first record stays and the button is
// not enabled. The cases cover a letter in the amount, a line cut at 120 characters, an impossible
// date (31/02) on a paid record, and a bank code with a letter.
TEST_F(LeitoresCNAB240, ConversionErrorsStopTheReadingAndKeepEarlierRows)
{
    item(1, 501, 901);
    item(2, 502, 902);
    struct Caso {
        const char* nome;
        QString ruim;
    };
    const Caso casos[] = {
        {"non-digit amount", SegA({.ref = "D2", .valor = "00000000001234X"})},
        {"short line", SegA({.ref = "D2"}).left(120)},
        {"paid with an unreadable effective date", SegA({.ref = "D2", .ir = "00", .efetiva = "31022024"})},
        {"bank code that is no number", SegA({.ref = "D2"}).replace(0, 3, QStringLiteral("0X1"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        form->b_processa.reset();
        arquivo(Arquivo({SegA({.ref = "D1"}), c.ruim}));
        EXPECT_THROW(ProcessarRetornoCNAB240(F_Processar_Retorno), EConvertError);
        const auto l = LinhasDe(form->q_retorno);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].NUMERO_PAGAMENTO, u"1");
        EXPECT_EQ(form->b_processa, std::nullopt);
    }
}

// --- damaged records: no wrong rows ------------------------------------------------------------

// The line with `texto` written over it from position `de`.
QString Com(QString linha, int de, const QString& texto) { return linha.replace(de - 1, texto.size(), texto); }

// The text the readers give for a record shorter than 232 characters: the file line counted from
// 1, and the length it has.
QString Incompleto(int linha, int tamanho)
{
    return QStringLiteral("Registro incompleto na linha %1 do arquivo de retorno: tem %2 caracteres e são necessários 232.")
        .arg(linha)
        .arg(tamanho);
}

TEST_F(LeitoresCNAB240, RecordCutBeforeTheFirstOccurrenceCodeStopsWithItsLineAndLength)
{
    item(1, 501, 901);
    item(2, 502, 902);
    item(20, 520, 920);
    item(21, 521, 921);
    item(23, 523, 923);
    struct Segmento {
        const char* nome;
        QString registro;
    };
    const Segmento segmentos[] = {
        {"A", SegA({.ref = "D2"})},
        {"J", SegJ("D20")},
        {"O", SegO("356", "D21")},
        {"N", SegN("D23")},
        {"A of an unknown item", SegA({.ref = "D99"})},
    };
    // 178: the amount of A is whole; 230: IR1 is missing; 231: half of it; 232: the first good length.
    const int cortes[] = {120, 178, 229, 230, 231};
    for (const auto& [leitorNome, leitor] : kTodos) {
        for (const Segmento& s : segmentos) {
            for (int tamanho : cortes) {
                SCOPED_TRACE(std::string(leitorNome) + ": " + s.nome + " cut to " + std::to_string(tamanho));
                form->b_processa.reset();
                // The first detail is whole, so the one row kept shows the reader went as far as
                // the cut record and stopped there.
                arquivo(Arquivo({SegA({.ref = "D1"}), s.registro.left(tamanho)}));
                EXPECT_EQ(recusa(leitor), Incompleto(4, tamanho));
                const auto l = LinhasDe(form->q_retorno);
                ASSERT_EQ(l.size(), 1u);
                EXPECT_EQ(l[0].NUMERO_PAGAMENTO, u"1");
                EXPECT_EQ(form->b_processa, std::nullopt);
            }
        }
    }
}

// A record of 232 characters ends with IR1 at 231-232 and is read. IR2 is whatever part of 233-234
// exists: 233 gives "A" and 234 gives "AE". The status still comes only from IR1 "00".
TEST_F(LeitoresCNAB240, RecordWithAWholeFirstOccurrenceCodeIsReadAndLaterCodesMayBeMissing)
{
    item(1, 501, 901);
    struct Caso {
        int tamanho;
        const char* ir2;
    };
    const Caso casos[] = {{232, ""}, {233, "A"}, {234, "AE"}, {240, "AE"}};
    for (const auto& [leitorNome, leitor] : kTodos) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(leitorNome) + ": " + std::to_string(c.tamanho));
            arquivo(Arquivo({SegA({.ref = "D1", .ir = "00AEBD"}).left(c.tamanho)}));
            const auto l = le(leitor);
            ASSERT_EQ(l.size(), 1u);
            EXPECT_EQ(l[0].IR1, u"00");
            EXPECT_EQ(l[0].IR2, QLatin1String(c.ir2));
            EXPECT_EQ(l[0].SITUACAO, u"OK");
            EXPECT_EQ(l[0].VALOR_PAGAMENTO, u"123,45");
        }
    }
}

// Lines too short to be a detail: a blank J-52 cut to 40, a segment B at 60, a detail cut to 10, a
// bare bank code and an empty line. They are passed over without error and not counted, so the A
// after them still gets ID 1.
TEST_F(LeitoresCNAB240, ShortLinesThatAreNotSelectedArePassedOver)
{
    item(1, 501, 901);
    const QStringList curtas = {
        SegJ52(" ").left(40),
        Registro({{1, "001"}, {8, "3"}, {14, "B"}}).left(60),
        Registro({{1, "001"}, {8, "3"}}).left(10),
        QStringLiteral("001"),
        QString(),
    };
    for (const auto& [leitorNome, leitor] : kTodos) {
        SCOPED_TRACE(leitorNome);
        arquivo(Arquivo(curtas + QStringList{SegA({.ref = "D1"})}));
        EXPECT_EQ(ids(le(leitor)), std::vector<QString>{"1"});
    }
}

// Each numeric field must be only digits. A comma, exponent, blank, sign or hex prefix is refused
// with the field's text quoted in the message, and the row before it is kept.
TEST_F(LeitoresCNAB240, AmountsAndNumberFieldsMustBeAllDigits)
{
    item(1, 501, 901);
    item(2, 502, 902);
    struct Caso {
        const char* nome;
        QString ruim;
        const char* campo;
    };
    const QString a = SegA({.ref = "D2"});
    const Caso casos[] = {
        // StrToFloat would read these as 84,722 and 1000.
        {"amount with a comma", SegA({.ref = "D2", .valor = "000000008472,20"}), "000000008472,20"},
        {"amount with a comma after blanks", SegA({.ref = "D2", .valor = "        8472,20"}), "        8472,20"},
        {"amount with an exponent", SegA({.ref = "D2", .valor = "00000000001E+05"}), "00000000001E+05"},
        {"amount with an exponent after blanks", SegA({.ref = "D2", .valor = "          1E+05"}), "          1E+05"},
        {"amount with leading blanks", SegA({.ref = "D2", .valor = "             12"}), "             12"},
        {"amount with trailing blanks", SegA({.ref = "D2", .valor = "12             "}), "12             "},
        {"amount with a blank inside", SegA({.ref = "D2", .valor = "000000000001 23"}), "000000000001 23"},
        {"amount with a plus sign", SegA({.ref = "D2", .valor = "+00000000000012"}), "+00000000000012"},
        {"amount with a minus sign", SegA({.ref = "D2", .valor = "-00000000000012"}), "-00000000000012"},
        {"hexadecimal amount", SegA({.ref = "D2", .valor = "           0x1F"}), "           0x1F"},
        {"blank amount", SegA({.ref = "D2", .valor = "               "}), "               "},
        {"bank with a plus sign", Com(a, 21, "+37"), "+37"},
        {"account with a comma", Com(a, 30, "00001234,678"), "00001234,678"},
        {"account with a blank inside, trimmed", Com(a, 30, "  1234 5678 "), "1234 5678"},
        {"file's bank with a leading blank", Com(a, 1, " 01"), " 01"},
        {"file's bank with an exponent", Com(a, 1, "1E2"), "1E2"},
    };
    for (const auto& [leitorNome, leitor] : kTodos) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(leitorNome) + ": " + c.nome);
            form->b_processa.reset();
            arquivo(Arquivo({SegA({.ref = "D1"}), c.ruim}));
            // The message quotes the field as the reader took it. The account is trimmed before
            // the check, so "  1234 5678 " is quoted as "1234 5678".
            EXPECT_EQ(recusa(leitor), QStringLiteral("'%1' is not a valid floating point value").arg(QLatin1String(c.campo)));
            const auto l = LinhasDe(form->q_retorno);
            ASSERT_EQ(l.size(), 1u);
            EXPECT_EQ(l[0].NUMERO_PAGAMENTO, u"1");
            EXPECT_EQ(form->b_processa, std::nullopt);
        }
    }
}

// A launch form with a sign or a comma throws while the batch header is read, before any detail,
// so the grid stays empty. A blank beside the digit is trimmed away and gives 1.
TEST_F(LeitoresCNAB240, LaunchFormOfTheBatchMustBeAllDigits)
{
    item(1, 501, 901);
    for (const char* forma : {"+1", "1,"}) {
        SCOPED_TRACE(forma);
        arquivo(Arquivo({SegA({.ref = "D1"})}, QLatin1String(forma)));
        EXPECT_THROW(ProcessarRetornoCNAB240(F_Processar_Retorno), EConvertError);
        EXPECT_TRUE(form->q_retorno.IsEmpty());
    }
    // The launch form is its trimmed text: a blank beside its digit leaves the number.
    for (const char* forma : {" 1", "1 "}) {
        SCOPED_TRACE(forma);
        arquivo(Arquivo({SegA({.ref = "D1"})}, QLatin1String(forma)));
        const auto l = le(&ProcessarRetornoCNAB240);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].FORMA_PAGAMENTO, u"1");
    }
}

// Blank number fields and blank due dates give empty columns instead of errors. A blank bank
// leaves CAMPO_TOTAL starting with "/", and a blank account leaves "/-9". The status stays OK.
TEST_F(LeitoresCNAB240, BlankNumberFieldsAndDueDatesReadAsEmpty)
{
    item(1, 501, 901);
    struct Caso {
        const char* nome;
        QStringList linhas;
        const char* banco;
        const char* total;
        const char* forma;
        const char* vencimento;
    };
    const QString a = SegA({.ref = "D1"});
    const Caso casos[] = {
        {"all given", Arquivo({a}), "237", "237/01234-5/12345678-9", "1", "10/03/2024"},
        {"blank bank", Arquivo({Com(a, 21, "   ")}), "", "/01234-5/12345678-9", "1", "10/03/2024"},
        {"blank account", Arquivo({Com(a, 30, "            ")}), "237", "237/01234-5/-9", "1", "10/03/2024"},
        {"blank launch form", Arquivo({a}, QStringLiteral("  ")), "237", "237/01234-5/12345678-9", "", "10/03/2024"},
        {"blank due date", Arquivo({SegA({.ref = "D1", .vencimento = "        "})}), "237", "237/01234-5/12345678-9", "1", ""},
        {"zero amount", Arquivo({SegA({.ref = "D1", .valor = "000000000000000"})}), "237", "237/01234-5/12345678-9", "1",
         "10/03/2024"},
    };
    for (const auto& [leitorNome, leitor] : kTodos) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(leitorNome) + ": " + c.nome);
            arquivo(c.linhas);
            const auto l = le(leitor);
            ASSERT_EQ(l.size(), 1u);
            EXPECT_EQ(l[0].BANCO, QLatin1String(c.banco));
            EXPECT_EQ(l[0].CAMPO_TOTAL, QLatin1String(c.total));
            EXPECT_EQ(l[0].FORMA_PAGAMENTO, QLatin1String(c.forma));
            EXPECT_EQ(l[0].DATA_VENCIMENTO, QLatin1String(c.vencimento));
            EXPECT_EQ(l[0].SITUACAO, u"OK");
        }
    }
    // An amount of zeros is written as 0, not 0,00.
    arquivo(Arquivo({SegA({.ref = "D1", .valor = "000000000000000"})}));
    EXPECT_EQ(le(&ProcessarRetornoCNAB240)[0].VALOR_PAGAMENTO, u"0");
}

TEST_F(LeitoresCNAB240, GoodFileWithALaterBadRecordKeepsTheRowsBeforeIt)
{
    // Items 1 to 6, each with title 500 + i and modality 900 + i.
    for (qint64 i = 1; i <= 6; ++i) item(i, 500 + i, 900 + i);
    // Two batches; the bad record is the second of the second batch, line 9 of the file.
    const auto linhas = [](const QString& ruim) {
        // The bad record is preceded by paid, scheduled and rejected A records and by the first
        // record of a batch with form 41. The four rows kept show that each kept its own columns
        // when the reading stopped.
        return QStringList{HeaderArquivo(),
                           HeaderLote("01"),
                           SegA({.ref = "D1"}),
                           SegA({.ref = "D2", .ir = "BD"}),
                           SegA({.ref = "D3", .ir = "AE"}),
                           TrailerLote(),
                           HeaderLote("41"),
                           SegA({.ref = "D4"}),
                           ruim,
                           SegA({.ref = "D6"}),
                           TrailerLote(),
                           TrailerArquivo()};
    };
    struct Caso {
        const char* nome;
        QString ruim;
        QString mensagem;
    };
    const Caso casos[] = {
        {"cut short", SegA({.ref = "D5"}).left(230), Incompleto(9, 230)},
        {"amount with a comma", SegA({.ref = "D5", .valor = "000000008472,20"}),
         QStringLiteral("'000000008472,20' is not a valid floating point value")},
    };
    for (const auto& [leitorNome, leitor] : kTodos) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(leitorNome) + ": " + c.nome);
            form->b_processa.reset();
            arquivo(linhas(c.ruim));
            EXPECT_EQ(recusa(leitor), c.mensagem);
            const auto l = LinhasDe(form->q_retorno);
            ASSERT_EQ(l.size(), 4u);
            EXPECT_EQ(ids(l), (std::vector<QString>{"1", "2", "3", "4"}));
            EXPECT_EQ(l[1].AGENDAMENTO, u"1");
            EXPECT_EQ(l[2].SITUACAO, u"REJEITADO");
            EXPECT_EQ(l[3].FORMA_PAGAMENTO, u"41");
            EXPECT_EQ(form->b_processa, std::nullopt);
        }
    }
    // The same cut as the last line of a file without its line break.
    const QStringList semTrailers = {HeaderArquivo(), HeaderLote(), SegA({.ref = "D1"}), SegA({.ref = "D2"}).left(231)};
    // Joined without a final CRLF, so the cut record is the file's last line and has no line
    // break.
    arquivoBytes(semTrailers.join(QStringLiteral("\r\n")).toLatin1());
    EXPECT_EQ(recusa(ProcessarRetornoCNAB240), Incompleto(4, 231));
    EXPECT_EQ(LinhasDe(form->q_retorno).size(), 1u);
}

// DigitosRetorno reads only a non-empty run of ASCII digits. Twenty nines give 1e20. Blanks,
// signs, commas, an exponent, a hex prefix, a dot, an empty text and the superscript two are
// refused with EConvertError.
TEST(DigitosRetorno, OnlyARunOfDigitsIsANumber)
{
    struct Caso {
        const char* texto;
        std::optional<double> valor;
    };
    const Caso casos[] = {
        {"000000000012345", 12345},
        {"0", 0},
        {"99999999999999999999", 1e20},
        {"8472,20", std::nullopt},
        {"1E+05", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"+12", std::nullopt},
        {"-12", std::nullopt},
        {"0x1F", std::nullopt},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"\u00B2", std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        if (c.valor) {
            EXPECT_EQ(DigitosRetorno(QString::fromUtf8(c.texto)), *c.valor);
        } else {
            EXPECT_THROW(DigitosRetorno(QString::fromUtf8(c.texto)), EConvertError);
        }
    }
}

// Digits are read four characters at a time: every length up to 18 and past it, and at each place
// a character just outside the digits, or one past Latin-1 whose low byte is a digit's.
TEST(DigitosRetorno, EveryLengthAndEveryPlaceOfANonDigit)
{
    // Characters put in place of one digit. '/' and ':' sit just below and above the ASCII digits.
    // There are also a blank, NUL and the superscript one. U+0130 and U+0139 share their low byte
    // with '0' and '9', and U+FF10 and U+FF19 are the fullwidth zero and nine.
    const char16_t intrusos[] = {u'/', u':', u' ', u'\0', u'\u00B9', u'\u0130', u'\u0139', u'\uFF10', u'\uFF19'};
    for (int n = 1; n <= 20; ++n) {
        QString texto;
        // Digit i is (i * 7 + 3) % 10, giving "3074185296..." so every digit value appears.
        // Lengths run to 20, past the 15 to 17 digits a double holds exactly.
        for (int i = 0; i < n; ++i) texto += QChar(u'0' + (i * 7 + 3) % 10);
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(DigitosRetorno(texto), texto.toDouble());  // the nearest double, as the text reads
        for (int i = 0; i < n; ++i)
            for (const char16_t x : intrusos) {
                QString ruim = texto;
                // Exactly one character is replaced in each pass, so every position of every
                // length gets every intruder.
                ruim[i] = QChar(x);
                EXPECT_THROW(DigitosRetorno(ruim), EConvertError) << i << " " << int(x);
            }
    }
}

TEST_F(LeitoresCNAB240, BadValuesOfUnmatchedItemsAndBadDueDatesDoNotStop)
{
    // D77 matches no item, so its bad amount is never read and raises nothing. Both D1 records
    // give rows, because the same item may appear twice.
    item(1, 501, 901);
    arquivo(Arquivo({SegA({.ref = "D77", .valor = "XXXXXXXXXXXXXXX"}), SegA({.ref = "D1", .vencimento = "31022024"}),
                     SegA({.ref = "D1", .vencimento = "00000000"})}));
    const auto l = le(&ProcessarRetornoCNAB240);
    ASSERT_EQ(l.size(), 2u);
    // A due date of 31/02 or of zeros is not an error; it leaves the due date empty.
    EXPECT_EQ(l[0].DATA_VENCIMENTO, u"");
    EXPECT_EQ(l[1].DATA_VENCIMENTO, u"");
    EXPECT_EQ(l[0].SITUACAO, u"OK");
}

// A binary file has no record of the layout: it is refused in words, not read as an empty return.
TEST_F(LeitoresCNAB240, BinaryFileIsRefusedAndGivesNoRows)
{
    item(1, 501, 901);
    QByteArray lixo;
    // 4096 bytes of (i * 37 + 11) % 256, which runs through every byte value. Such a file is
    // refused with EConvertError, not read as a return with no details.
    for (int i = 0; i < 4096; ++i) lixo.append(char((i * 37 + 11) % 256));
    arquivoBytes(lixo);
    EXPECT_THROW(ProcessarRetornoCNAB240(F_Processar_Retorno), EConvertError);
    EXPECT_TRUE(form->q_retorno.IsEmpty());
    EXPECT_EQ(form->b_processa, std::nullopt);
}

TEST_F(LeitoresCNAB240, LineEndsAndTheLastLineWithoutABreak)
{
    item(1, 501, 901);
    item(2, 502, 902);
    // Four lines and no trailers: N = 4, so the loop takes N - 2 = 2 detail records; a last
    // line without its line break still counts as a line.
    const QByteArray semQuebraFinal =
        (HeaderArquivo() + "\r\n" + HeaderLote() + "\n" + SegA({.ref = "D1"}) + "\r\n" + SegA({.ref = "D2"})).toLatin1();
    arquivoBytes(semQuebraFinal);
    EXPECT_EQ(ids(le(&ProcessarRetornoCNAB240)), (std::vector<QString>{"1", "2"}));
    // Counting agrees with the reading: four lines whatever mix of CRLF and LF ends them.
    EXPECT_EQ(ContaLinhasRetorno(form->edit2), 4);
    const QStringList linhas = LeLinhasRetorno(form->edit2);
    ASSERT_EQ(linhas.size(), 4);
    // Line ends are stripped, so each record built by Registro comes back at 240 characters.
    for (const QString& l : linhas) EXPECT_EQ(l.size(), 240);
}

// A file whose lines end with CR alone is read line by line like any other, and so is one of
// mixed line ends.
TEST_F(LeitoresCNAB240, EveryLineEndEndsALineAndTheFileIsReadRecordByRecord)
{
    item(1, 501, 901);
    item(2, 502, 902);
    // Six lines: header, batch header, a paid A, a rejected A and the two trailers.
    const QStringList l = Arquivo({SegA({.ref = "D1"}), SegA({.ref = "D2", .ir = "AE"})});
    struct Caso {
        const char* nome;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"CR alone", (l.join(u'\r') + u'\r').toLatin1()},
        {"CR LF", (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()},
        {"LF", (l.join(u'\n') + u'\n').toLatin1()},
        {"mixed", (l[0] + "\r" + l[1] + "\n" + l[2] + "\r\n" + l[3] + "\r" + l[4] + "\n" + l[5]).toLatin1()},
    };
    for (const LeitorNomeado& n : kTodos) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(n.nome) + ": " + c.nome);
            form->b_processa.reset();
            arquivoBytes(c.bytes);
            // Any of the four line-end styles gives six lines, so the readers see the same two
            // details, one paid and one rejected.
            EXPECT_EQ(ContaLinhasRetorno(form->edit2), 6);
            const auto linhas = le(n.leitor);
            ASSERT_EQ(linhas.size(), 2u);
            EXPECT_EQ(linhas[0].SITUACAO, u"OK");
            EXPECT_EQ(linhas[1].SITUACAO, u"REJEITADO");
            EXPECT_EQ(form->b_processa, std::optional<bool>(true));
        }
    }
}

// Bytes 0x80 to 0x9F are read with the Windows-1252 table, not as Latin-1 control codes. 0x81,
// which has no character there, comes through as U+0081.
TEST(ArquivoRetorno, DecodesWindows1252)
{
    const QByteArray bytes("\x80\xC7\xE3\x9C\x41\x81", 6);
    EXPECT_EQ(DecodificaWindows1252(bytes), QString::fromUtf16(u"€ÇãœA\u0081"));
}

// Posicoes and Posicao take 1-based positions clipped to the text: 4 to 8 of "12345" is "45", and
// a start past the end or position 0 gives an empty text. Trim removes tab, blank and CR but keeps
// the no-break space U+00A0.
TEST(ArquivoRetorno, PositionsNeverFail)
{
    EXPECT_EQ(Posicoes(QStringLiteral("12345"), 4, 8), u"45");
    EXPECT_EQ(Posicoes(QStringLiteral("12345"), 6, 8), u"");
    EXPECT_EQ(Posicao(QStringLiteral("12345"), 0), u"");
    EXPECT_EQ(Trim(QStringLiteral("\t 12 \r")), u"12");
    EXPECT_EQ(Trim(QString::fromUtf16(u"\u00A0x")), QString::fromUtf16(u"\u00A0x"));
    // Blank runs of every length around the eight-character steps; what is above the blank stays,
    // a character past 0x7FFF included.
    for (int brancos = 0; brancos <= 18; ++brancos)
        for (const char16_t fim : {u'!', u'\u00A0', u'\uFFFD'}) {
            SCOPED_TRACE(brancos);
            const QString dentro = QStringLiteral("a b") + QChar(fim);
            QString t = dentro;
            // Every third blank, starting with the first, is a tab, so runs mix tabs and blanks.
            for (int i = 0; i < brancos; ++i) t += i % 3 ? QChar(u' ') : QChar(u'\t');
            EXPECT_EQ(Trim(t), dentro);
            // A text of blanks alone trims to an empty text.
            EXPECT_EQ(Trim(QString(brancos, u' ')), QString());
        }
}

// ValorSomenteDigitos drops every non-digit and reads what is left: "D12-3" gives 123 and " 0 7 "
// gives 7. With no digit at all the result is 0 instead of an error.
TEST(ValorSomenteDigitos, KeepsDigitsInOrderAndNeverFails)
{
    struct Caso {
        const char* in;
        double out;
    };
    const Caso casos[] = {{"00000000000000012345", 12345}, {"D12-3", 123}, {"", 0}, {"abc", 0}, {" 0 7 ", 7}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ValorSomenteDigitos(QLatin1String(c.in)), c.out);
    }
}

// --- a file's items looked up together ---------------------------------------------------------

TEST_F(LeitoresCNAB240, TheFileItemsAreFetchedTogetherAndGiveTheRowsOfOneByOneLookUps)
{
    // Items 1 to 5, with item 3 already confirmed, so D3 gives no row.
    for (qint64 i = 1; i <= 5; ++i) item(i, 500 + i, 900 + i, i == 3 ? "O" : nullptr);
    // Numbers far apart, so the lookup needs a separate range for each.
    item(1000000, 1500000, 1900000);
    item(5000000, 5500000, 5900000);
    transferencia(7);
    // D999 and the 20-digit reference match nothing. D1 comes twice.
    const QStringList refs = {"D1", "D2", "D3", "D4", "D999", "D1000000", "D5", "D5000000", "T7", "D99999999999999999999", "D1"};
    QStringList detalhes;
    for (const QString& r : refs) detalhes.append(SegA({.ref = r}));
    arquivo(Arquivo(detalhes));
    StatementLog::Clear();
    const auto l = le(&ProcessarRetornoCNAB240);
    // Found and not yet confirmed, in the file's order; the same item twice gives two rows.
    std::vector<QString> numeros, titulos;
    for (const auto& x : l) numeros.push_back(x.NUMERO_PAGAMENTO), titulos.push_back(x.NUMERO_TITULO);
    // The 20-digit reference finds no item. D3 is confirmed. T7 is a transfer and shows its own
    // number as the title.
    EXPECT_EQ(numeros, (std::vector<QString>{"1", "2", "4", "1000000", "5", "5000000", "7", "1"}));
    EXPECT_EQ(titulos, (std::vector<QString>{"501", "502", "504", "1500000", "505", "5500000", "7", "501"}));
    // The IDs are the references' places in the list, counted from 1: the 3rd, 5th and 10th give
    // no row.
    EXPECT_EQ(ids(l), (std::vector<QString>{"1", "2", "4", "6", "7", "8", "9", "11"}));

    // One statement per run of close numbers (1-999, 1000000, 5000000), one for the transfers, and
    // the one-by-one statement only for the number beyond what a double holds exactly.
    const QString emLote = QStringLiteral(
        "Select /*PRG #8027*/ sequencial_item_pagamento chave_lote, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico \r\n"
        " where sequencial_item_pagamento between :de and :ate \r\n"
        "   and (retorno <> 'O' or retorno is null) \r\n");
    const QString umPorUm = QStringLiteral(
        "Select /*PRG #8027*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico \r\n"
        " where sequencial_item_pagamento = :sequencial \r\n"
        "   and (retorno <> 'O' or retorno is null) \r\n");
    const QStringList log = StatementLog::Entries();
    // Three range statements, one for each run: 1 to 999, then 1000000, then 5000000.
    EXPECT_EQ(log.count(emLote), 3);
    // Only the 20-digit number, which a double cannot hold exactly, is looked up on its own.
    EXPECT_EQ(log.count(umPorUm), 1);
    EXPECT_EQ(
        std::count_if(log.cbegin(), log.cend(), [](const QString& s) { return s.contains(u"item_pagamento_transferencia"); }), 1);
}

TEST_F(LeitoresCNAB240, AFailingRuleStopsTheReadingAtItsOwnLineWithTheRowsBeforeIt)
{
    // Three items, so every record would give a row unless the rule stops the reading.
    for (qint64 i = 1; i <= 3; ++i) item(i, 500 + i, 900 + i);
    arquivo(Arquivo({SegA({.ref = "D1"}), SegA({.ref = "D2"}), SegA({.ref = "D3"})}));
    // The generic profile, copied so that only its record rule is replaced.
    PerfilRetorno p = PerfilRetornoCNAB240();
    // Lines whose position 8 is not 3 are not details and are not selected. The record with
    // reference D2 throws. Every other detail is treated as segment A.
    p.registro = [](const QString& linha) -> std::optional<QChar> {
        if (Posicao(linha, 8) != u"3") return std::nullopt;
        if (Posicoes(linha, 74, 75) == u"D2") throw EConvertError(QStringLiteral("regra"));
        return QChar(u'A');
    };
    // LeRetorno lets the rule's exception through and keeps only the row of D1, read before it.
    EXPECT_THROW(LeRetorno(*F_Processar_Retorno, p), EConvertError);
    const auto l = LinhasDe(form->q_retorno);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].NUMERO_PAGAMENTO, u"1");
}

// A line longer than any layout's (a file that is no return, a file without line breaks) stops
// the reading at once, naming the line, instead of taking memory without bound; the longest line
// allowed is still read.
TEST_F(LeitoresCNAB240, ALineLongerThanAnyLayoutStopsTheReadingNamingIt)
{
    item(1, 501, 901);
    // One mebibyte of 'x', sixteen times the line limit.
    const QByteArray mega(1 << 20, 'x');
    for (const auto& [leitorNome, leitor] : kTodos) {
        SCOPED_TRACE(leitorNome);
        arquivoBytes(HeaderArquivo().toLatin1() + "\r\n" + mega + "\r\n" + TrailerArquivo().toLatin1() + "\r\n");
        try {
            leitor(F_Processar_Retorno);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("A linha 2 do arquivo %1 tem mais de 65536 caracteres: não é uma linha de"
                                                  " arquivo de retorno.")
                                       .arg(form->edit2));
        }
        EXPECT_TRUE(form->q_retorno.IsEmpty());
        // One line of a whole mebibyte without a break, too.
        arquivoBytes(mega);
        EXPECT_THROW(leitor(F_Processar_Retorno), EInOutError);
    }
    QByteArray bytes;
    for (const QString& l : Arquivo({SegA({.ref = "D1"})})) bytes += l.toLatin1() + "\r\n";
    // After a good file, a line of exactly the limit is read, and the good record still gives its
    // one row.
    arquivoBytes(bytes + QByteArray(kLinhaMaxima, ' ') + "\r\n");
    EXPECT_EQ(le(&ProcessarRetornoCNAB240).size(), 1u);
}

// The limit is one number of characters whatever ends the line: a line of the limit is read and
// one of a character more refused, after CR LF, LF, CR or at the end of the file alike.
TEST_F(LeitoresCNAB240, TheLineLimitIsTheSameWhateverEndsTheLine)
{
    item(1, 501, 901);
    QByteArray inicio;
    for (const QString& l : Arquivo({SegA({.ref = "D1"})})) inicio += l.toLatin1() + "\r\n";
    const int linha = int(Arquivo({SegA({.ref = "D1"})}).size()) + 1;
    // CR LF, LF, CR and the end of the file each end the long line. In every case the limit line
    // is read and one character more is refused.
    for (const char* fim : {"\r\n", "\n", "\r", ""}) {
        SCOPED_TRACE(QByteArray(fim).toHex().toStdString());
        arquivoBytes(inicio + QByteArray(kLinhaMaxima, ' ') + fim);
        EXPECT_EQ(le(&ProcessarRetornoCNAB240).size(), 1u);
        arquivoBytes(inicio + QByteArray(kLinhaMaxima + 1, ' ') + fim);
        try {
            ProcessarRetornoCNAB240(F_Processar_Retorno);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("A linha %1 do arquivo %2 tem mais de 65536 caracteres: não é uma linha de"
                                                  " arquivo de retorno.")
                                       .arg(linha)
                                       .arg(form->edit2));
        }
    }
}

// A path that is no regular file has no end to read to: a FIFO (which would wait for a writer),
// a device, a folder. The reader itself refuses it, naming it, before it waits or reads.
TEST_F(LeitoresCNAB240, APathThatIsNoRegularFileIsRefusedByTheReader)
{
    const QString fifo = pasta.filePath(QStringLiteral("canal.ret"));
    // Creates a FIFO readable and writable only by its owner. The asserts fail at once if the
    // system refuses it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Were the reader to open the FIFO and wait, this writer gives it a few lines and an end, so
    // that the test fails rather than hangs; it gives up after a second.
    std::signal(SIGPIPE, SIG_IGN);
    // The writer retries a non-blocking open about a hundred times, 10 ms apart. The open succeeds
    // only while a reader has the FIFO open. In that case it writes a header and a trailer and
    // closes, so the test ends instead of hanging. SIGPIPE is ignored above in case that reader is
    // already gone.
    std::thread escritor([fifo] {
        const QByteArray dados = HeaderArquivo().toLatin1() + "\r\n" + TrailerArquivo().toLatin1() + "\r\n";
        for (int i = 0; i < 100; ++i) {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                [[maybe_unused]] const auto n = ::write(fd, dados.constData(), static_cast<size_t>(dados.size()));
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    // A folder whose name ends in .ret, so the extension alone does not make a path look like a
    // return.
    const QString pastaComum = pasta.filePath(QStringLiteral("uma-pasta.ret"));
    ASSERT_TRUE(QDir().mkpath(pastaComum));
    // A FIFO, a folder and a device are each refused with the same message naming the path.
    for (const QString& caminho : {fifo, pastaComum, QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(caminho.toStdString());
        form->edit2 = caminho;
        try {
            ProcessarRetornoCNAB240(F_Processar_Retorno);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("O arquivo %1 não é um arquivo comum (é uma pasta, um dispositivo ou um canal)"
                                                  " e não pode ser lido como retorno.")
                                       .arg(caminho));
        }
        if (caminho == fifo) continue;  // the writer gave up: an open that waits would wait for ever
        // The line reader and the line counter refuse the folder and the device on their own.
        EXPECT_THROW(LinhasRetorno{caminho}, EInOutError);
        EXPECT_THROW(ContaLinhasRetorno(caminho), EInOutError);
    }
    // The writer ends by itself after its tries, so this join does not wait for ever.
    escritor.join();
}

TEST(LinhasRetorno, GiveTheLinesOfTheWholeFileReadingInOrderAgainAndAgain)
{
    // A fresh folder that is removed at the end of the test.
    QTemporaryDir pasta;
    struct Caso {
        const char* nome;
        QByteArray bytes;
        QStringList esperado;
    };
    // The longest line a return may have, past the end of the first block.
    QByteArray longa(kLinhaMaxima, 'x');
    // Byte 0x80 past 60000 characters is read as the euro sign, so decoding is checked deep into a
    // long line.
    longa[60000] = '\x80';
    QString longaLida(kLinhaMaxima, u'x');
    longaLida[60000] = QChar(0x20AC);
    // Line feeds only, more than a byte counter of the count holds, and short lines across blocks.
    const QByteArray feeds(70000, '\n');
    QByteArray curtas;
    QStringList curtasLidas;
    // Twelve thousand lines of eight bytes each (six digits and CR LF), 96000 bytes in all. They
    // fill more than one block of kLinhaMaxima + 2 bytes, so some lines cross a block edge.
    for (int i = 0; i < 12000; ++i) {
        curtas += QByteArray::number(100000 + i) + "\r\n";
        curtasLidas.append(QString::number(100000 + i));
    }
    QByteArray curtasCr = curtas;
    curtasCr.replace("\r\n", "\r");
    // A block holds the longest line and its break (kLinhaMaxima + 2 bytes): after a line
    // "a", its last byte a CR, the next block's first an LF or not.
    const QByteArray primeira(kLinhaMaxima - 1, 'a');
    // "a\n" is 2 bytes and primeira 65535, so the CR falls at offset 65537, the last byte of a
    // 65538-byte block, and its LF opens the next block.
    const QByteArray crLfNaDivisa = "a\n" + primeira + "\r\nb";
    // Here the byte after the edge CR is 'b', so the CR alone ends the line and 'b' starts the
    // next.
    const QByteArray crNaDivisa = "a\n" + primeira + "\rb\r\nc";
    const QStringList crLfNaDivisaLidas = {QStringLiteral("a"), QString::fromLatin1(primeira), QStringLiteral("b")};
    const QStringList crNaDivisaLidas = {QStringLiteral("a"), QString::fromLatin1(primeira), QStringLiteral("b"),
                                         QStringLiteral("c")};
    const Caso casos[] = {
        {"only line feeds", feeds, QStringList(70000, QString())},
        {"short lines over several blocks", curtas, curtasLidas},
        {"CR LF", "um\r\ndois\r\n", {"um", "dois"}},
        {"LF, last without one", "um\ndois\ntres", {"um", "dois", "tres"}},
        {"empty lines", "\n\r\n\nx\n", {"", "", "", "x"}},
        {"empty file", "", {}},
        {"only a CR", "\r", {""}},
        {"CR alone", "um\rdois\rtres", {"um", "dois", "tres"}},
        {"CR alone at the end", "um\rdois\r", {"um", "dois"}},
        {"CR LF, LF and CR mixed", "um\r\ndois\ntres\rquatro", {"um", "dois", "tres", "quatro"}},
        {"CR CR LF", "um\r\r\ndois", {"um", "", "dois"}},
        {"LF CR", "um\n\rdois", {"um", "", "dois"}},
        {"CR LF astride two blocks", crLfNaDivisa, crLfNaDivisaLidas},
        {"CR alone at the end of a block", crNaDivisa, crNaDivisaLidas},
        {"short lines ended by CR over several blocks", curtasCr, curtasLidas},
        {"Windows-1252", "\x80\xC7\r\n\x9C", {QString::fromUtf16(u"€Ç"), QString::fromUtf16(u"œ")}},
        {"a long line", "a\n" + longa + "\r\nb", {"a", longaLida, "b"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = pasta.filePath(QString::fromLatin1(c.nome));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        const QStringList& esperado = c.esperado;
        // LeLinhasRetorno gives the whole list at once. LinhasRetorno gives the same lines one at
        // a time.
        EXPECT_EQ(LeLinhasRetorno(caminho), esperado);
        LinhasRetorno linhas(caminho);
        EXPECT_EQ(linhas.isEmpty(), esperado.isEmpty());
        EXPECT_EQ(linhas.first(), esperado.value(0));
        // A second pass after Inicio must give the same lines again. Numero is the 0-based index
        // of the current line.
        for (int vez = 0; vez < 2; ++vez) {
            QStringList lidas;
            while (linhas.Proxima()) {
                EXPECT_EQ(linhas.Numero(), lidas.size());
                lidas.append(linhas.Linha());
            }
            EXPECT_EQ(lidas, esperado);
            // The counter agrees with the lines read, including 70000 for the line feeds and 0 for
            // the empty file.
            EXPECT_EQ(ContaLinhasRetorno(caminho), esperado.size());
            linhas.Inicio();
        }
    }
    // A path that does not exist and an empty path are both refused when the object is built.
    EXPECT_THROW(LinhasRetorno(pasta.filePath(QStringLiteral("nao-existe"))), EInOutError);
    EXPECT_THROW(LinhasRetorno{QString()}, EInOutError);
}

// DiaCivil must give the same day number as ToTDateTime of a QDate for every day from 1890 to
// 2110. Outside that span it is checked at year 1 and 9999 and on the leap rules: 2000 and 1600
// are leap, 1900 and 1700 are not. Year 0, month 0 or 13, day 0, 30/02 and 31/04 give no value.
TEST(DiaCivil, CountsTheDaysAQDateCounts)
{
    // Every day of two centuries around today's files, then the edges of the calendar.
    for (QDate d(1890, 1, 1); d <= QDate(2110, 12, 31); d = d.addDays(1))
        ASSERT_EQ(DiaCivil(d.year(), d.month(), d.day()), std::optional<TDateTime>(ToTDateTime(d))) << d.toString().toStdString();
    struct Caso {
        int a, m, d;
        bool existe;
    };
    const Caso casos[] = {{1, 1, 1, true},      {9999, 12, 31, true}, {2000, 2, 29, true}, {1900, 2, 29, false},
                          {2024, 2, 30, false}, {2024, 4, 31, false}, {0, 1, 1, false},    {2024, 13, 1, false},
                          {2024, 0, 10, false}, {2024, 1, 0, false},  {1600, 2, 29, true}, {1700, 2, 29, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.d << "/" << c.m << "/" << c.a);
        const QDate q(c.a, c.m, c.d);
        // QDate's own validity is asserted first, so each row of the table is also checked against
        // QDate.
        ASSERT_EQ(q.isValid(), c.existe);
        EXPECT_EQ(DiaCivil(c.a, c.m, c.d), c.existe ? std::optional<TDateTime>(ToTDateTime(q)) : std::nullopt);
    }
}

// DigitosInteiro writes a whole number's digits into the buffer and returns how many it wrote.
// They must equal FloatToStr's text, including for -0.0, values around 2^32 and powers of ten. For
// a fraction, or a magnitude of 1e15 or more, it returns -1.
TEST(DigitosInteiro, WritesWhatFloatToStrWritesForAWholeNumberOnly)
{
    struct Caso {
        double v;
        bool inteiro;
    };
    const Caso casos[] = {{0.0, true},
                          {-0.0, true},
                          {1.0, true},
                          {237.0, true},
                          {-42.0, true},
                          {123456789012345.0, true},
                          {999999999999999.0, true},
                          {-999999999999999.0, true},
                          {9.0, true},
                          {10.0, true},
                          {99.0, true},
                          {100.0, true},
                          {101.0, true},
                          {1000.0, true},
                          {1005.0, true},
                          {-100.0, true},
                          {100000000000000.0, true},
                          {4294967295.0, true},
                          {4294967296.0, true},
                          {99999999999.0, true},
                          {-4294967297.0, true},
                          {1e15, false},
                          {1.5, false},
                          {0.1, false},
                          {1e20, false},
                          {-7.25, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.v);
        // Twenty characters hold the fifteen digits of the largest accepted value, its sign and
        // room to spare.
        char16_t d[20];
        const int n = DigitosInteiro(c.v, d);
        if (c.inteiro)
            EXPECT_EQ(QStringView(d, n), FloatToStr(c.v));
        else
            EXPECT_EQ(n, -1);
    }
}

}  // namespace
}  // namespace kelto::teste
