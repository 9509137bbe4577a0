// The Itaú, Santander, HSBC and Banco Real CNAB 240 readers on small return files, and a round
// trip of each through the bank simulator. The remittance lines are written here by hand at each
// bank's positions, so that each case holds only the fields it reads.
#include "tests/returns/FormRetornoTeste.h"

#include "platform/core/Excecoes.h"
#include "platform/data/StatementLog.h"
#include "returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "returns/U_ProcessarRetornoBrasil.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "returns/U_ProcessarRetornoHSBC.h"
#include "returns/U_ProcessarRetornoItau.h"
#include "returns/U_ProcessarRetornoREAL.h"
#include "returns/U_ProcessarRetornoSantander.h"
#include "simulator/SimuladorBanco.h"

#include <gmock/gmock.h>

namespace kelto::teste {
namespace {

using Leitor = void (*)(TF_Processar_Retorno*&);
// Pairs a reader with the name used in SCOPED_TRACE and the three-digit bank code written at
// positions 1-3 of every record in the file built for it.
struct LeitorNomeado {
    const char* nome;
    Leitor leitor;
    const char* banco;
};
// The four readers this file covers; loops over it run each case once per bank, so a failure is
// traced to the bank by its name.
constexpr LeitorNomeado kNovos[] = {
    {"Itau", &ProcessarRetornoItau, "341"},
    {"Santander", &ProcessarRetornoSantander, "033"},
    {"HSBC", &ProcessarRetornoHSBC, "399"},
    {"Real", &ProcessarRetornoReal, "356"},
};
// All seven CNAB 240 readers, including the three of other banks, for the rules they share:
// refusing a remittance, IR2 to IR5, dates, trimming and refusing another layout.
constexpr LeitorNomeado kTodosCNAB240[] = {
    {"CNAB240", &ProcessarRetornoCNAB240, "041"},
    {"Brasil", &ProcessarRetornoBrasil, "001"},
    {"BradescoCNAB240", &ProcessarRetornoBradescoCNAB240, "237"},
    {"Itau", &ProcessarRetornoItau, "341"},
    {"Santander", &ProcessarRetornoSantander, "033"},
    {"HSBC", &ProcessarRetornoHSBC, "399"},
    {"Real", &ProcessarRetornoReal, "356"},
};

// codigo: 143 of the file header ("1" remittance, "2" return); hsbc: 181 of the file header.
QString Header(const QString& banco, const QString& codigo = QStringLiteral("2"), const QString& hsbc = QStringLiteral("0"))
{
    // File header: batch "0000" at 4-7 and record type "0" at 8; 143 tells a remittance ("1") from
    // a return ("2"), and only the HSBC reader is shown reading 181.
    return Registro({{1, banco}, {4, "0000"}, {8, "0"}, {143, codigo}, {181, hsbc}});
}
// Batch header, record type "1" at 8 and "C" at 9; servico at 10-11 and forma at 12-13. HSBC's
// TIPO_DOCUMENTO follows servico ("20" by default, "50" in a transfer batch), and forma "01" reads
// as FORMA_PAGAMENTO "1".
QString Lote(const QString& banco, const QString& servico = QStringLiteral("20"), const QString& forma = QStringLiteral("01"))
{
    return Registro({{1, banco}, {4, "0001"}, {8, "1"}, {9, "C"}, {10, servico}, {12, forma}});
}
QString Detalhe(const QString& banco, const char* seg, std::initializer_list<std::pair<int, QString>> campos)
{
    // Detail record: type "3" at 8, sequence "00001" at 9-13, the segment letter at 14 and "0" at
    // 15, then each field is laid over it.
    QString l = Registro({{1, banco}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, QLatin1String(seg)}, {15, "0"}});
    // Positions are 1-based, hence de - 1; each text replaces exactly its own length, so the line
    // keeps its size, and a later pair overwrites an earlier one or the base fields.
    for (const auto& [de, texto] : campos) l.replace(de - 1, texto.size(), texto);
    return l;
}
// Segment A at the positions the four banks share (HSBC's amount 122-134 is the same field).
QString SegA(const QString& banco, const QString& ref, const QString& ir, const QString& efetiva = QStringLiteral("15032024"))
{
    // Bank 21-23, agency 24-28 and its digit 29, account 30-41 and its digit 42, name from 44,
    // reference 74-89, scheduled date 94-101, amount 120-134, effective date 155-162, paid amount
    // 163-177, occurrences from 231. Itaú reads "000000000012345" as 123,45 and "000000000012300"
    // as 123.
    return Detalhe(banco, "A",
                   {{21, "237"},
                    {24, "01234"},
                    {29, "5"},
                    {30, "000012345678"},
                    {42, "9"},
                    {44, "FORNECEDOR A"},
                    {74, ref.leftJustified(16, u' ')},
                    {94, "10032024"},
                    {120, "000000000012345"},
                    {155, efetiva},
                    {163, "000000000012300"},
                    {231, ir}});
}
QStringList Arquivo(const QString& banco, const QStringList& detalhes, const QString& hsbc = QStringLiteral("0"),
                    const QString& servico = QStringLiteral("20"))
{
    return QStringList{Header(banco, QStringLiteral("2"), hsbc), Lote(banco, servico)} + detalhes
           + QStringList{Registro({{1, banco}, {8, "5"}}), Registro({{1, banco}, {8, "9"}})};
}

// Fixture over BaseRetorno; item(), transferencia(), arquivo() and form come from it, and each
// test writes a file and then reads it.
class LeitoresBancos : public BaseRetorno {
protected:
    // Runs the reader on the form, then turns q_retorno into rows; the reader reads the file last
    // written by arquivo() or named in form->edit2.
    std::vector<LinhaLida> le(Leitor leitor)
    {
        leitor(F_Processar_Retorno);
        return LinhasDe(form->q_retorno);
    }
    // The SITUACAO column in row order, so a case compares every row's status in one assertion.
    static std::vector<QString> situacoes(const std::vector<LinhaLida>& ls)
    {
        std::vector<QString> r;
        for (const auto& l : ls) r.push_back(l.SITUACAO);
        return r;
    }
};

// --- kind of file, status and button -----------------------------------------------------------

struct CasoTipo {
    const char* nome;
    Leitor leitor;
    const char* banco;
    // Entry i is written at 231 of a segment A whose reference is i + 1, so row order follows
    // items 1, 2, 3.
    std::vector<const char*> ocorrencias;  // one segment A per entry, items 1, 2, ...
    const char* hsbc;                      // 181 of the header
    // Expected SITUACAO per row; "OK" rows must also carry a payment date, the others none.
    std::vector<QString> situacao;
    // Expected form->tipo_retorno: 0 for payments, 1 for scheduling or consistency, or HSBC's
    // digit at 181 as it stands.
    int tipoRetorno;
    // Expected text of form->label8 and, below, the expected value of b_processa.
    const char* legenda;
    bool botao;
};

TEST_F(LeitoresBancos, KindOfFileStatusAndButtonFollowEachBanksRule)
{
    // Items 1-3 with title numbers 501-503 and modality ids 901-903; the row asserts elsewhere
    // show the second argument as NUMERO_TITULO and the third as ID_TITULO_PAGAR_MODALIDADE.
    for (qint64 i = 1; i <= 3; ++i) item(i, 500 + i, 900 + i);
    const char* ag = "Confirmação de Agendamento";
    const char* pg = "Confirmação de Pagamentos";
    const char* cs = "Consistência de Arquivo";
    // In these cases Itaú takes any "00" in the occurrences as paid ("AE00" is OK) and leaves the
    // button off only when all are scheduled. Santander rejects a scheduling ("BD"). HSBC takes
    // only IR1 and rejects "BD" in a payments file. Real rejects "AE00".
    const CasoTipo casos[] = {
        {"Itau all scheduled", &ProcessarRetornoItau, "341", {"BD", "BD"}, "0", {"OK", "OK"}, 1, ag, false},
        {"Itau one rejected in a scheduling file",
         &ProcessarRetornoItau,
         "341",
         {"BD", "AE", "BD"},
         "0",
         {"OK", "REJEITADO", "OK"},
         1,
         ag,
         true},
        {"Itau paid then scheduled", &ProcessarRetornoItau, "341", {"00", "BD"}, "0", {"OK", "OK"}, 0, ag, true},
        {"Itau code 00 in a later occurrence", &ProcessarRetornoItau, "341", {"AE00"}, "0", {"OK"}, 0, pg, true},
        {"Itau all paid", &ProcessarRetornoItau, "341", {"00", "00"}, "0", {"OK", "OK"}, 0, pg, true},
        {"Santander scheduled only",
         &ProcessarRetornoSantander,
         "033",
         {"BD", "BD"},
         "0",
         {"REJEITADO", "REJEITADO"},
         1,
         ag,
         true},
        {"Santander paid and rejected", &ProcessarRetornoSantander, "033", {"00", "AE"}, "0", {"OK", "REJEITADO"}, 0, pg, true},
        {"HSBC consistency without rejection", &ProcessarRetornoHSBC, "399", {"BD", "BD"}, "1", {"OK", "OK"}, 1, cs, false},
        {"HSBC consistency with a rejection", &ProcessarRetornoHSBC, "399", {"BD", "AE"}, "1", {"OK", "REJEITADO"}, 1, cs, true},
        {"HSBC consistency: only IR1 counts", &ProcessarRetornoHSBC, "399", {"AEBD"}, "1", {"REJEITADO"}, 1, cs, true},
        {"HSBC payments", &ProcessarRetornoHSBC, "399", {"00", "BD"}, "0", {"OK", "REJEITADO"}, 0, pg, true},
        {"HSBC other digit is payments", &ProcessarRetornoHSBC, "399", {"00"}, "2", {"OK"}, 2, pg, true},
        {"Real paid, scheduled, rejected",
         &ProcessarRetornoReal,
         "356",
         {"00", "BD", "AE00"},
         "0",
         {"OK", "OK", "REJEITADO"},
         0,
         pg,
         true},
    };
    for (const CasoTipo& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList detalhes;
        for (size_t i = 0; i < c.ocorrencias.size(); ++i)
            detalhes << SegA(QLatin1String(c.banco), QString::number(i + 1), QLatin1String(c.ocorrencias[i]));
        // Both are reset before each case, so the assertions see what this reading set and not
        // what the previous case left.
        form->label8 = QStringLiteral("texto anterior");
        form->b_processa.reset();
        // The hsbc digit goes to 181 of the header; every reader but HSBC's gets it too, and their
        // expected results do not change with it.
        arquivo(Arquivo(QLatin1String(c.banco), detalhes, QLatin1String(c.hsbc)));
        const auto l = le(c.leitor);
        EXPECT_EQ(situacoes(l), c.situacao);
        EXPECT_EQ(form->tipo_retorno, c.tipoRetorno);
        EXPECT_EQ(form->label8, QString::fromUtf8(c.legenda));
        EXPECT_EQ(form->b_processa, std::optional<bool>(c.botao));
        for (const LinhaLida& r : l) {
            // Only rows with "OK" have a date: a rejected or empty status leaves DATA_PAGAMENTO
            // empty.
            EXPECT_EQ(r.AGENDAMENTO, u"");  // none of the four sets it
            // HSBC and Real pay on the scheduled date 094-101, the others on 155-162.
            const bool agendada = c.leitor == &ProcessarRetornoReal || c.leitor == &ProcessarRetornoHSBC;
            // "10032024" at 94 reads as 10/03/2024 and SegA's default "15032024" at 155 as
            // 15/03/2024.
            const QString data = QLatin1String(agendada ? "10/03/2024" : "15/03/2024");
            EXPECT_EQ(r.DATA_PAGAMENTO, r.SITUACAO == u"OK" ? data : QString());
        }
    }
}

TEST_F(LeitoresBancos, NoEffectiveDateSetsNoStatusAndABlankOneMustConvertWhenOK)
{
    item(1, 501, 901);
    for (const auto& [nome, leitor, banco] : kNovos) {
        SCOPED_TRACE(nome);
        const QString b = QLatin1String(banco);
        // For these two readers the date text must go at 94 as well as 155.
        const bool hsbcOuReal = leitor == &ProcessarRetornoHSBC || leitor == &ProcessarRetornoReal;
        // HSBC and Real read the effective date of A at 094-101.
        const auto semData = [&](const QString& ir, const QString& data) {
            QString a = SegA(b, QStringLiteral("1"), ir, data);
            // Index 93 is position 94: the eight characters 94-101 get the same text as 155-162.
            if (hsbcOuReal) a.replace(93, 8, data);
            return a;
        };
        // A zeroed date with "BD" gives neither a status nor a payment date in any of the four
        // readers; the header carries "1" at 181.
        arquivo(Arquivo(b, {semData(QStringLiteral("BD"), QStringLiteral("00000000"))}, QStringLiteral("1")));
        auto l = le(leitor);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].SITUACAO, u"");
        EXPECT_EQ(l[0].DATA_PAGAMENTO, u"");
        // A blank date does not stop a rejection, since "AE" needs no date.
        arquivo(Arquivo(b, {semData(QStringLiteral("AE"), QStringLiteral("        "))}, QStringLiteral("1")));
        l = le(leitor);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].SITUACAO, u"REJEITADO");
        // A blank date on a paid item ("00") must be converted, so the reader throws EConvertError
        // and leaves q_retorno with no rows.
        arquivo(Arquivo(b, {semData(QStringLiteral("00"), QStringLiteral("        "))}));
        EXPECT_THROW(leitor(F_Processar_Retorno), EConvertError);
        EXPECT_TRUE(form->q_retorno.IsEmpty());
    }
}

// --- positions per segment ---------------------------------------------------------------------

struct CasoPosicao {
    const char* nome;
    Leitor leitor;
    // The whole detail record; its first three characters name the bank the surrounding records
    // are built for.
    QString linha;
    // Expected texts of the NUMERO_PAGAMENTO, FORNECEDOR, CAMPO_TOTAL, VALOR_DOCUMENTO,
    // VALOR_PAGAMENTO, DATA_VENCIMENTO and DATA_PAGAMENTO columns.
    const char *numero, *fornecedor, *total, *documento, *pagamento, *vencimento, *dataPagamento;
};

TEST_F(LeitoresBancos, EachSegmentIsReadAtItsBanksPositions)
{
    // Every record below carries 7 as its reference at the reader's own place (74, 183, 175, 196,
    // 136 or 123), so each row must name title 507 and modality 907.
    item(7, 507, 907);
    // In the Itaú J, the bar code's "0019" gives CAMPO_TOTAL "1/…"; in the Itaú O, Itaú's own code
    // gives agency and account, any other code the name. Santander's J takes 33 from the file, not
    // 237 from its bar code. HSBC splits an amount into reais and two centavos, so "00000001234" +
    // "56" is 1234,56.
    const CasoPosicao casos[] = {
        {"Itau A", &ProcessarRetornoItau, SegA("341", "7", "00"), "7", "FORNECEDOR A", "237/01234-5/12345678-9", "123,45", "123",
         "10/03/2024", "15/03/2024"},
        {"Itau J", &ProcessarRetornoItau,
         Detalhe("341", "J",
                 {{18, "0019"},
                  {62, "CEDENTE J"},
                  {92, "20032024"},
                  {100, "000000000010000"},
                  {145, "21032024"},
                  {153, "000000000010050"},
                  {183, "7"},
                  {231, "00"}}),
         "7", "CEDENTE J", "1/CEDENTE J", "100", "100,5", "20/03/2024", "21/03/2024"},
        {"Itau O of Itau", &ProcessarRetornoItau,
         Detalhe("341", "O",
                 {{18, "341"},
                  {38, "1234"},
                  {42, "1234567"},
                  {66, "CONCESSIONARIA"},
                  {96, "25032024"},
                  {122, "000000000000990"},
                  {137, "26032024"},
                  {175, "7"},
                  {231, "00"}}),
         "7", "CONCESSIONARIA", "341/1234-/1234567-", "9,9", "9,9", "25/03/2024", "26/03/2024"},
        {"Itau O of another bank", &ProcessarRetornoItau,
         Detalhe("341", "O",
                 {{18, "836"},
                  {38, "1234"},
                  {42, "1234567"},
                  {66, "CONCESSIONARIA"},
                  {96, "25032024"},
                  {122, "000000000000990"},
                  {137, "26032024"},
                  {175, "7"},
                  {231, "00"}}),
         "7", "CONCESSIONARIA", "836/CONCESSIONARIA", "9,9", "9,9", "25/03/2024", "26/03/2024"},
        {"Itau N", &ProcessarRetornoItau,
         Detalhe("341", "N",
                 {{44, "000000000123400"},
                  {86, "000000000123500"},
                  {100, "27032024"},
                  {166, "CONTRIBUINTE"},
                  {196, "7"},
                  {231, "00"}}),
         // The paid amount 086-100 and the date 100-107 share position 100: its "2" is the last cent.
         "7", "CONTRIBUINTE", "341/-/-", "1234", "1235,02", "27/03/2024", "27/03/2024"},
        // Itau's N by its tax (018-019): amounts of 14 digits and the dates where each tax has them.
        {"Itau N GPS", &ProcessarRetornoItau,
         Detalhe("341", "N",
                 {{18, "01"},
                  {44, "00000000123400"},
                  {86, "00000000123500"},
                  {100, "27032024"},
                  {166, "CONTRIBUINTE"},
                  {196, "7"},
                  {231, "00"}}),
         "7", "CONTRIBUINTE", "341/-/-", "1234", "1235", "27/03/2024", "27/03/2024"},
        {"Itau N DARF", &ProcessarRetornoItau,
         Detalhe("341", "N",
                 {{18, "02"},
                  {64, "00000000050000"},
                  {106, "00000000051000"},
                  {120, "25032024"},
                  {128, "27032024"},
                  {166, "CONTRIBUINTE"},
                  {196, "7"},
                  {231, "00"}}),
         "7", "CONTRIBUINTE", "341/-/-", "500", "510", "25/03/2024", "27/03/2024"},
        {"Itau N DARF Simples", &ProcessarRetornoItau,
         Detalhe("341", "N",
                 {{18, "03"},
                  {47, "000100000"},
                  {64, "00000000050000"},
                  {106, "00000000050000"},
                  {120, "25032024"},
                  {128, "27032024"},
                  {166, "CONTRIBUINTE"},
                  {196, "7"},
                  {231, "00"}}),
         "7", "CONTRIBUINTE", "341/-/-", "500", "500", "25/03/2024", "27/03/2024"},
        {"Itau N GARE", &ProcessarRetornoItau,
         Detalhe("341", "N",
                 {{18, "05"},
                  {83, "00000000200000"},
                  {125, "00000000210000"},
                  {139, "25032024"},
                  {147, "27032024"},
                  {166, "CONTRIBUINTE"},
                  {196, "7"},
                  {231, "00"}}),
         "7", "CONTRIBUINTE", "341/-/-", "2000", "2100", "25/03/2024", "27/03/2024"},
        {"Itau N IPVA: RENAVAM and state where a GPS has its amount", &ProcessarRetornoItau,
         Detalhe("341", "N",
                 {{18, "07"},
                  {43, "012345678SC42042"},
                  {67, "00000000098055"},
                  {95, "00000000098055"},
                  {109, "25032024"},
                  {117, "27032024"},
                  {166, "CONTRIBUINTE"},
                  {196, "7"},
                  {231, "00"}}),
         "7", "CONTRIBUINTE", "341/-/-", "980,55", "980,55", "25/03/2024", "27/03/2024"},
        {"Itau N DPVAT", &ProcessarRetornoItau,
         Detalhe("341", "N",
                 {{18, "08"},
                  {43, "012345678SC42042"},
                  {67, "00000000009812"},
                  {95, "00000000009812"},
                  {109, "25032024"},
                  {117, "27032024"},
                  {166, "CONTRIBUINTE"},
                  {196, "7"},
                  {231, "00"}}),
         "7", "CONTRIBUINTE", "341/-/-", "98,12", "98,12", "25/03/2024", "27/03/2024"},
        {"Santander I", &ProcessarRetornoSantander,
         Detalhe("033", "I", {{33, "SACADO I"}, {113, "000000000004500"}, {128, "28032024"}, {136, "D7"}, {231, "00"}}), "7",
         "SACADO I", "33/SACADO I", "45", "45", "28/03/2024", "28/03/2024"},
        {"Santander J takes the bank of the file", &ProcessarRetornoSantander,
         Detalhe("033", "J",
                 {{18, "2379"},
                  {62, "CEDENTE J"},
                  {92, "20032024"},
                  {100, "000000000010000"},
                  {145, "21032024"},
                  {153, "000000000010050"},
                  {183, "D7"},
                  {231, "00"}}),
         "7", "CEDENTE J", "33/CEDENTE J", "100", "100,5", "20/03/2024", "21/03/2024"},
        {"Santander O", &ProcessarRetornoSantander,
         Detalhe("033", "O",
                 {{18, "836"},
                  {62, "CONCESSIONARIA"},
                  {92, "25032024"},
                  {100, "26032024"},
                  {108, "000000000000990"},
                  {123, "D7"},
                  {231, "00"}}),
         "7", "CONCESSIONARIA", "33/CONCESSIONARIA", "9,9", "9,9", "25/03/2024", "26/03/2024"},
        {"HSBC A amount in reais and centavos", &ProcessarRetornoHSBC,
         Detalhe("399", "A",
                 {{21, "237"},
                  {24, "01234"},
                  {29, "5"},
                  {30, "000012345678"},
                  {42, "9"},
                  {44, "FORNECEDOR H"},
                  {74, "7"},
                  {94, "12032024"},
                  {122, "00000001234"},
                  {133, "56"},
                  {231, "00"}}),
         "7", "FORNECEDOR H", "237/01234-/12345678-9", "1234,56", "1234,56", "12/03/2024", "12/03/2024"},
        {"HSBC J", &ProcessarRetornoHSBC,
         Detalhe("399", "J",
                 {{18, "341"},
                  {62, "CEDENTE J"},
                  {92, "20032024"},
                  {145, "21032024"},
                  {155, "00000000100"},
                  {166, "50"},
                  {183, "7"},
                  {231, "00"}}),
         "7", "CEDENTE J", "341/CEDENTE J", "100,5", "100,5", "20/03/2024", "21/03/2024"},
        {"Real A: one amount, the scheduled date", &ProcessarRetornoReal, SegA("356", "7", "00"), "7", "FORNECEDOR A",
         "237/01234-5/12345678-9", "123,45", "123,45", "10/03/2024", "10/03/2024"},
    };
    // The header, batch and trailers are built for the bank at 1-3 of the case's line.
    for (const CasoPosicao& c : casos) {
        SCOPED_TRACE(c.nome);
        arquivo(Arquivo(c.linha.left(3), {c.linha}));
        const auto l = le(c.leitor);
        ASSERT_EQ(l.size(), 1u);
        // ID numbers the row, here 1 for the only detail.
        EXPECT_EQ(l[0].ID, u"1");
        EXPECT_EQ(l[0].NUMERO_PAGAMENTO, QLatin1String(c.numero));
        EXPECT_EQ(l[0].FORNECEDOR, QLatin1String(c.fornecedor));
        EXPECT_EQ(l[0].CAMPO_TOTAL, QLatin1String(c.total));
        EXPECT_EQ(l[0].VALOR_DOCUMENTO, QLatin1String(c.documento));
        EXPECT_EQ(l[0].VALOR_PAGAMENTO, QLatin1String(c.pagamento));
        EXPECT_EQ(l[0].DATA_VENCIMENTO, QLatin1String(c.vencimento));
        EXPECT_EQ(l[0].DATA_PAGAMENTO, QLatin1String(c.dataPagamento));
        EXPECT_EQ(l[0].NUMERO_TITULO, u"507");
        EXPECT_EQ(l[0].ID_TITULO_PAGAR_MODALIDADE, u"907");
        EXPECT_EQ(l[0].TIPO, u"D");
        EXPECT_EQ(l[0].FORMA_PAGAMENTO, u"1");
        // The bank code as a number without its leading zeros: "033" gives "33".
        EXPECT_EQ(l[0].CODIGO_BANCO, QString::number(c.linha.left(3).toInt()));
        // Only HSBC fills TIPO_DOCUMENTO, with the batch's service "20"; the others give "0".
        EXPECT_EQ(l[0].TIPO_DOCUMENTO, c.leitor == &ProcessarRetornoHSBC ? u"20" : u"0");
    }
}

TEST_F(LeitoresBancos, HSBCTransferBatchIsMatchedToTransferItemsBy074To089)
{
    item(57, 557, 957);  // a title item with the same number must not be taken
    transferencia(57);
    transferencia(58);
    // Reference "58" at 74-89 and "57" at 183: the row must be transfer 58, so in a transfer batch
    // HSBC's J is matched by 074-089, not by 183.
    const QString j = Detalhe("399", "J",
                              {{18, "341"},
                               {62, "CEDENTE"},
                               {74, "58"},
                               {92, "20032024"},
                               {145, "21032024"},
                               {155, "00000000100"},
                               {166, "00"},
                               {183, "57"},
                               {231, "00"}});
    // Service "50" at 10-11 of the batch marks it a transfer batch; 181 of the header stays "0", a
    // payments file.
    arquivo(Arquivo("399", {SegA("399", "57", "00"), j}, "0", "50"));
    const auto l = le(&ProcessarRetornoHSBC);
    ASSERT_EQ(l.size(), 2u);
    // Both rows are transfers: type "T", the batch's service as TIPO_DOCUMENTO and no modality id.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l[i].TIPO, u"T");
        EXPECT_EQ(l[i].TIPO_DOCUMENTO, u"50");
        EXPECT_EQ(l[i].ID_TITULO_PAGAR_MODALIDADE, u"");
    }
    // The A with reference 57 names transfer 57, not title item 57 (title 557).
    EXPECT_EQ(l[0].NUMERO_TITULO, u"57");
    EXPECT_EQ(l[1].NUMERO_TITULO, u"58");
    EXPECT_EQ(l[1].NUMERO_PAGAMENTO, u"58");
}

TEST_F(LeitoresBancos, J52IsLookedUpAndTakesAnIdInItauHSBCAndReal)
{
    item(1, 501, 901);
    struct Caso {
        const char* nome;
        Leitor leitor;
        const char* banco;
        std::vector<QString> ids;
    };
    const Caso casos[] = {
        {"Itau", &ProcessarRetornoItau, "341", {"2"}},
        {"HSBC", &ProcessarRetornoHSBC, "399", {"2"}},
        {"Real", &ProcessarRetornoReal, "356", {"2"}},
        {"Santander passes a J-52 with 015 blank over", &ProcessarRetornoSantander, "033", {"1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString b = QLatin1String(c.banco);
        // Segment J with "52" at 18-19 and "2" at 20 makes a J-52; reference "999" at 183 names no
        // item, so it gives no row.
        QString j52 = Detalhe(b, "J", {{18, "52"}, {20, "2"}, {183, "999"}, {231, "00"}});
        // Index 14 is position 15, cleared so the movement code is blank.
        j52[14] = u' ';
        arquivo(Arquivo(b, {j52, SegA(b, "1", "00")}));
        std::vector<QString> ids;
        // Only the segment A gives a row; its ID shows whether the J-52 took a number. Itaú, HSBC
        // and Real count it, so the A is 2; Santander passes over it, so the A is 1.
        for (const auto& l : le(c.leitor)) ids.push_back(l.ID);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(LeitoresBancos, LookUpRunsEachReadersOwnQuery)
{
    item(1, 501, 901);
    struct Caso {
        const char* nome;
        Leitor leitor;
        const char* banco;
        // The exact statement text, with its comment marker, spacing and CRLF, must appear among
        // the logged statements.
        QString sql;
    };
    const Caso casos[] = {
        {"Itau", &ProcessarRetornoItau, "341",
         "Select /*PRG# 7327*/ sequencial_item_pagamento chave_lote, sequencial_titulo_pagar, id_titulo_pagar_modalidade"
         " from kelto_fin.item_pagamento_eletronico \r\n"
         " where sequencial_item_pagamento between :de and :ate \r\n   and (retorno <> 'O' or retorno is null) \r\n"},
        {"HSBC", &ProcessarRetornoHSBC, "399",
         "Select /*PRG# 7328*/ sequencial_item_pagamento chave_lote, sequencial_titulo_pagar, id_titulo_pagar_modalidade"
         " from kelto_fin.item_pagamento_eletronico \r\n"
         " where sequencial_item_pagamento between :de and :ate \r\n   and (retorno <> 'O' or retorno is null) \r\n"},
        {"Real", &ProcessarRetornoReal, "356",
         "Select /*PRG #7967*/ sequencial_item_pagamento chave_lote, sequencial_titulo_pagar, id_titulo_pagar_modalidade"
         " from kelto_fin.item_pagamento_eletronico \r\n"
         " where sequencial_item_pagamento between :de and :ate \r\n   and (retorno <> 'O' or retorno is null) \r\n"},
        {"Santander", &ProcessarRetornoSantander, "033",
         "select sequencial_item_pagamento chave_lote, sequencial_titulo_pagar, id_titulo_pagar_modalidade \r\n"
         " from kelto_fin.item_pagamento_eletronico                          \r\n"
         "where sequencial_item_pagamento between :de and :ate                      \r\n"
         "   and (retorno <> 'O' or retorno is null)                       \r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        arquivo(Arquivo(QLatin1String(c.banco), {SegA(QLatin1String(c.banco), "1", "00")}));
        // Cleared after the file is written and before the reading, so the log holds only the
        // reader's statements.
        StatementLog::Clear();
        EXPECT_EQ(le(c.leitor).size(), 1u);
        // Run for the file's items at once: the reader's range statement.
        EXPECT_THAT(StatementLog::Entries(), testing::Contains(c.sql));
    }
    StatementLog::Clear();
    // Transfer 5 in a transfer batch ("50"): HSBC must then query the transfer table by
    // id_item_pagamento_transf.
    transferencia(5);
    arquivo(Arquivo("399", {SegA("399", "5", "00")}, "0", "50"));
    EXPECT_EQ(le(&ProcessarRetornoHSBC).size(), 1u);
    EXPECT_THAT(
        StatementLog::Entries(),
        testing::Contains(QStringLiteral(
            "Select /*PRG# 7328*/ id_item_pagamento_transf chave_lote, id_item_pagamento_transf  from kelto_fin.item_pagamento_transferencia \r\n"
            " where id_item_pagamento_transf between :de and :ate \r\n   and (retorno <> 'O' or retorno is null) \r\n")));
}

// --- remittance files and transfers ------------------------------------------------------------

TEST_F(LeitoresBancos, EveryCNAB240ReaderRefusesARemittanceFile)
{
    item(1, 501, 901);
    for (const auto& [nome, leitor, banco] : kTodosCNAB240) {
        SCOPED_TRACE(nome);
        const QString b = QLatin1String(banco);
        // The header built here is replaced on the next line; 181 is "1" in both, so HSBC reads a
        // digit there.
        QStringList linhas = Arquivo(b, {SegA(b, "1", "00")}, "1");
        // "1" at 143 makes the file a remittance, which every reader must refuse.
        linhas[0] = Header(b, QStringLiteral("1"), QStringLiteral("1"));
        arquivo(linhas);
        // Reset so that nullopt below shows the reader never set the button.
        form->b_processa.reset();
        // The warning is expected before the reading: exactly one message, with that text and an
        // OK button only.
        dialogos.expectMessage(ui::MsgKind::Warning,
                               QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"));
        // The refusal aborts with EAbort and leaves no rows.
        EXPECT_THROW(leitor(F_Processar_Retorno), EAbort);
        EXPECT_TRUE(form->q_retorno.IsEmpty());
        EXPECT_EQ(form->b_processa, std::nullopt);
        ASSERT_EQ(dialogos.messages().size(), 1);
        EXPECT_EQ(dialogos.messages()[0].buttons, ui::mbOKOnly);
        // Cleared so the next reader starts with no messages.
        dialogos.clear();
    }
}

TEST_F(LeitoresBancos, TransferReferenceIsLookedUpAmongTransferItemsOnly)
{
    // A second title item, 60, must be found by its plain number in the same file.
    item(57, 557, 957);  // a title item with the transfer's number must never be confirmed by it
    item(60, 560, 960);
    transferencia(57);
    // Transfer 58 is marked "O"; the lookup statements skip retorno = 'O', so a reference to it
    // finds nothing.
    transferencia(58, "O");
    for (const auto& [nome, leitor, banco] : kNovos) {
        SCOPED_TRACE(nome);
        const QString b = QLatin1String(banco);
        // "T57" is transfer 57, "T58" is excluded, "T59" does not exist and "60" is a title item,
        // so two rows are expected.
        arquivo(Arquivo(b, {SegA(b, "T57", "00"), SegA(b, "T58", "00"), SegA(b, "T59", "00"), SegA(b, "60", "00")}));
        const auto l = le(leitor);
        ASSERT_EQ(l.size(), 2u);
        // IDs follow each record's place among the details, not the row count: the A for 60 is the
        // fourth record, so its ID is 4, although the second and third gave no row.
        EXPECT_EQ(l[0].ID, u"1");
        EXPECT_EQ(l[0].TIPO, u"T");
        EXPECT_EQ(l[0].NUMERO_TITULO, u"57");
        // A transfer row has no modality id.
        EXPECT_EQ(l[0].ID_TITULO_PAGAR_MODALIDADE, u"");
        EXPECT_EQ(l[1].ID, u"4");
        EXPECT_EQ(l[1].TIPO, u"D");
        EXPECT_EQ(l[1].NUMERO_TITULO, u"560");
    }
}

// --- references and bad input ----------------------------------------------------------------------

TEST_F(LeitoresBancos, ReferenceOfOtherCharactersIsNotFoundWhereItMustBeANumber)
{
    item(12, 512, 912);
    // Item 1000 exists so that "1E3", read as a number in scientific notation, would find it; no
    // reader must.
    item(1000, 1500, 1900);
    struct Caso {
        const char* ref;
        bool numerico;
        bool santander;
        bool real;
    };
    // numerico: Itau and HSBC find item 12; santander: by its digits; real: a number, after the
    // title's "D" its generator writes.
    const Caso casos[] = {
        {"12", true, true, true},      {"000012", true, true, true}, {"D12", false, true, true}, {"1E3", false, false, false},
        {"12,0", false, false, false}, {"+12", false, true, false},  {"", false, false, false},  {"DD12", false, true, false},
    };
    for (const Caso& c : casos) {
        for (const auto& [nome, leitor, banco] : kNovos) {
            SCOPED_TRACE(std::string(nome) + ": '" + c.ref + "'");
            const QString b = QLatin1String(banco);
            arquivo(Arquivo(b, {SegA(b, QLatin1String(c.ref), "00")}));
            const auto l = le(leitor);
            // Each reader's expectation comes from its own column of the case.
            const bool esperado = leitor == &ProcessarRetornoSantander ? c.santander
                                  : leitor == &ProcessarRetornoReal    ? c.real
                                                                       : c.numerico;
            // Either exactly one row, for title 512 of item 12, or none.
            ASSERT_EQ(l.size(), esperado ? 1u : 0u);
            if (esperado) {
                EXPECT_EQ(l[0].NUMERO_TITULO, u"512");
            }
        }
    }
}

TEST_F(LeitoresBancos, BadInputStopsWithAClearErrorAndKeepsEarlierRows)
{
    item(1, 501, 901);
    item(2, 502, 902);
    for (const auto& [nome, leitor, banco] : kNovos) {
        const QString b = QLatin1String(banco);
        const QString a = SegA(b, "2", "00");
        struct Caso {
            const char* nome;
            QString ruim;
            QString mensagem;
        };
        const Caso casos[] = {
            {"cut short", a.left(200),
             QStringLiteral("Registro incompleto na linha 4 do arquivo de retorno: tem 200 caracteres e são necessários 232.")},
            {"amount with a comma", QString(a).replace(121, 13, QStringLiteral("000008472,201")), QString()},
            {"amount with a letter", QString(a).replace(119, 15, QStringLiteral("00000000001234X")), QString()},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(nome) + ": " + c.nome);
            form->b_processa.reset();
            arquivo(Arquivo(b, {SegA(b, "1", "00"), c.ruim}));
            // The refusal text comes from recusa(), from the fixture; it is checked only where the
            // case gives one.
            const QString recusada = recusa(leitor);
            if (!c.mensagem.isEmpty()) {
                EXPECT_EQ(recusada, c.mensagem);
            }
            // The row already read for item 1 stays, and the button is never set, since the
            // reading stopped.
            const auto l = LinhasDe(form->q_retorno);
            ASSERT_EQ(l.size(), 1u);
            EXPECT_EQ(l[0].NUMERO_PAGAMENTO, u"1");
            EXPECT_EQ(form->b_processa, std::nullopt);
        }
    }
}

TEST_F(LeitoresBancos, EmptyAndBinaryFilesGiveNoRows)
{
    item(1, 501, 901);
    QByteArray lixo;
    // A fixed sequence of 4096 bytes, the same on every run, standing for a binary file.
    for (int i = 0; i < 4096; ++i) lixo.append(char((i * 37 + 11) % 256));
    for (const auto& [nome, leitor, banco] : kNovos) {
        SCOPED_TRACE(nome);
        // An empty file: HSBC fails converting the missing header digit, the other three give no
        // rows.
        arquivoBytes({});
        if (leitor == &ProcessarRetornoHSBC) {
            // HSBC reads the kind of file from its header: an empty file has none.
            EXPECT_THROW(leitor(F_Processar_Retorno), EConvertError);
            EXPECT_TRUE(form->q_retorno.IsEmpty());
        } else {
            EXPECT_TRUE(le(leitor).empty());
        }
        arquivoBytes(lixo);
        // On the binary file either outcome passes: no rows, or EConvertError with q_retorno left
        // without rows.
        try {
            EXPECT_TRUE(le(leitor).empty());
        } catch (const EConvertError&) {
            EXPECT_TRUE(form->q_retorno.IsEmpty());
        }
    }
}

TEST_F(LeitoresBancos, HSBCHeaderWithoutADigitAt181StopsAfterEmptying)
{
    item(1, 501, 901);
    arquivo(Arquivo("399", {SegA("399", "1", "00")}));
    // A good reading first fills one row, so the next assertion can show that a failed reading
    // removes it.
    le(&ProcessarRetornoHSBC);
    ASSERT_EQ(form->q_retorno.RecordCount(), 1);
    arquivo(Arquivo("399", {SegA("399", "1", "00")}, "X"));
    // "X" at 181 is no digit, so HSBC throws EConvertError, but only after q_retorno has been
    // emptied.
    EXPECT_THROW(ProcessarRetornoHSBC(F_Processar_Retorno), EConvertError);
    EXPECT_TRUE(form->q_retorno.IsEmpty());
}

// --- round trips through the bank simulator ------------------------------------------------------

struct CasoIdaEVolta {
    const char* nome;
    Leitor leitor;
    // The layout the simulator answers in.
    simulacao::LeiauteBanco leiaute;
    // The remittance lines, their header with "1" at 143.
    QStringList remessa;
    std::vector<QString> situacao;
    // Expected payment dates per row, empty for the rejected item.
    std::vector<QString> dataPagamento;
    std::vector<QString> valor;
};

TEST_F(LeitoresBancos, RemittanceAnsweredByTheBankReadsBack)
{
    // Items 1-4 with titles 501-504, so row i must name title 501 + i.
    for (qint64 i = 1; i <= 4; ++i) item(i, 500 + i, 900 + i);
    const auto remessaDe = [](const QString& banco, const QStringList& detalhes) {
        QStringList l = Arquivo(banco, detalhes);
        // "1" at 143 turns the built file into a remittance.
        l[0] = Header(banco, QStringLiteral("1"));
        return l;
    };
    // Remittance records carry no effective date nor occurrences: the bank writes them.
    const auto a = [](const QString& banco, const char* ref) {
        // Blank occurrences and a blank effective date.
        QString r = SegA(banco, QLatin1String(ref), "  ", "        ");
        // Index 162, 15 characters, is 163-177: the paid amount is zeroed too.
        return r.replace(162, 15, QString(15, u'0'));
    };
    // Itaú J with reference 3 at 183 and 100 at 153: the third item.
    const QString jItau = Detalhe(
        "341", "J",
        {{18, "0019"}, {62, "CEDENTE"}, {92, "20032024"}, {100, "000000000010000"}, {153, "000000000010000"}, {183, "3"}});
    // Itaú O of another bank, reference 4 at 175, amount 9,9: the fourth item.
    const QString oItau =
        Detalhe("341", "O", {{18, "836"}, {66, "CONCESSIONARIA"}, {96, "25032024"}, {122, "000000000000990"}, {175, "4"}});
    const QString iSantander = Detalhe("033", "I", {{33, "SACADO"}, {113, "000000000004500"}, {128, "28032024"}, {136, "3"}});
    // The expected payment date is the simulated day, 14/03/2024, where the reader takes 155-162,
    // and the scheduled date 10/03/2024 for HSBC and Real, which take 94-101.
    const CasoIdaEVolta casos[] = {
        {"Itau",
         &ProcessarRetornoItau,
         simulacao::LeiauteBanco::Itau,
         remessaDe("341", {a("341", "1"), a("341", "2"), jItau, oItau}),
         {"OK", "REJEITADO", "OK", "OK"},
         {"14/03/2024", "", "14/03/2024", "14/03/2024"},
         {"123,45", "123,45", "100", "9,9"}},
        {"Santander",
         &ProcessarRetornoSantander,
         simulacao::LeiauteBanco::Santander,
         remessaDe("033", {a("033", "1"), a("033", "2"), iSantander}),
         {"OK", "REJEITADO", "OK"},
         {"14/03/2024", "", "14/03/2024"},
         {"123,45", "123,45", "45"}},
        {"HSBC",
         &ProcessarRetornoHSBC,
         simulacao::LeiauteBanco::HSBC,
         remessaDe("399", {a("399", "1"), a("399", "2")}),
         {"OK", "REJEITADO"},
         {"10/03/2024", ""},
         {"123,45", "123,45"}},
        {"Real",
         &ProcessarRetornoReal,
         simulacao::LeiauteBanco::Real,
         remessaDe("356", {a("356", "1"), a("356", "2")}),
         {"OK", "REJEITADO"},
         {"10/03/2024", ""},
         {"123,45", "123,45"}},
    };
    for (const CasoIdaEVolta& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList retorno = simulacao::SimulaRetornoCNAB240(
            c.remessa, QDate(2024, 3, 14),
            [](int ordem, const QString&) {
                simulacao::RespostaBanco r;
                if (ordem == 2) r.desfecho = simulacao::Desfecho::Rejeitado;
                return r;
            },
            c.leiaute);
        // The answer keeps one line per remittance line.
        ASSERT_EQ(retorno.size(), c.remessa.size());
        // Index 142 is position 143, now "2": the answer is a return.
        EXPECT_EQ(retorno[0].mid(142, 1), u"2");
        const QString caminho = pasta.filePath(QStringLiteral("retorno.ret"));
        simulacao::GravaArquivoBanco(caminho, retorno);
        // le() then reads the simulator's file through edit2, not the one arquivo() wrote.
        form->edit2 = caminho;
        const auto l = le(c.leitor);
        ASSERT_EQ(l.size(), c.situacao.size());
        for (size_t i = 0; i < l.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(l[i].ID, QString::number(i + 1));
            // Row i must be item i + 1, with title 501 + i.
            EXPECT_EQ(l[i].NUMERO_TITULO, QString::number(501 + i));
            EXPECT_EQ(l[i].SITUACAO, c.situacao[i]);
            EXPECT_EQ(l[i].DATA_PAGAMENTO, c.dataPagamento[i]);
            EXPECT_EQ(l[i].VALOR_PAGAMENTO, c.valor[i]);
        }
        // A payments return with rows to process: tipo_retorno 0 and the button on.
        EXPECT_EQ(form->tipo_retorno, 0);
        EXPECT_EQ(form->b_processa, std::optional<bool>(true));
    }
}

// --- one row per item ----------------------------------------------------------------------------

// A PIX credit by QR code goes out as A, B, a J without bar code and its J-52 (the QR code at
// 132-208); the bank answers the A and the J alike. The item is its A: one row, however the J
// and the J-52 read, and a QR code that holds another item's number names nothing.
TEST_F(LeitoresBancos, ItauPixQrCreditGivesOneRowFromItsSegmentA)
{
    item(7, 507, 907);
    // Item 8 exists so that the digits in the QR code, if taken as a reference, would make a row
    // for title 508.
    item(8, 508, 908);
    // The remittance A of item 7, with its occurrences, effective date and paid amount cleared.
    const QString a = SegA("341", "7", "  ", "        ").replace(162, 15, QString(15, u'0'));
    const QString b = Detalhe("341", "B", {{18, "167891234000147"}});
    // A J with 44 zeros where a bar code would be and reference 7 at 183: the same item as the A.
    const QString j = Detalhe("341", "J",
                              {{18, QString(44, u'0')},
                               {62, "FORNECEDOR PIX"},
                               {92, "10032024"},
                               {100, "000000000012345"},
                               {145, "10032024"},
                               {153, "000000000012345"},
                               {183, "7"}});
    // The QR code from 132 on; at 183-202 it happens to hold digits that are item 8's number.
    const QString qr = (QStringLiteral("00020126580014BR.GOV.BCB.PIX0136").leftJustified(183 - 132, u'X')
                        + QStringLiteral("00000000000000000008"))
                           .leftJustified(77, u'X');
    // A J-52 with "000" at 15-17, "52" at 18-19 and "2" at 20, the QR code over 132-208 and a key
    // from 209.
    const QString j52 = Detalhe(
        "341", "J", {{15, "000"}, {18, "52"}, {20, "2"}, {21, "067891234000147"}, {132, qr.left(77)}, {209, "chave@pix.com.br"}});
    // Index 182 is position 183: the J-52's reference field holds item 8's number.
    ASSERT_EQ(j52.mid(182, 20), u"00000000000000000008");
    QStringList remessa = Arquivo("341", {a, b, j, j52});
    // "1" at 143: the file is a remittance for the simulator.
    remessa[0] = Header("341", QStringLiteral("1"));
    struct Caso {
        const char* nome;
        simulacao::Desfecho desfecho;
        const char* situacao;
        const char* ir;
    };
    const Caso casos[] = {
        {"paid", simulacao::Desfecho::Pago, "OK", "00"},
        {"scheduled", simulacao::Desfecho::Agendado, "OK", "BD"},
        {"rejected", simulacao::Desfecho::Rejeitado, "REJEITADO", "AE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The simulator answers every record with the case's outcome.
        const QStringList retorno = simulacao::SimulaRetornoCNAB240(
            remessa, QDate(2024, 3, 14),
            [&c](int, const QString&) {
                simulacao::RespostaBanco r;
                r.desfecho = c.desfecho;
                return r;
            },
            simulacao::LeiauteBanco::Itau);
        ASSERT_EQ(retorno[4].mid(230, 2), QLatin1String(c.ir));  // the J answered as its A
        simulacao::GravaArquivoBanco(pasta.filePath(QStringLiteral("pix.ret")), retorno);
        form->edit2 = pasta.filePath(QStringLiteral("pix.ret"));
        const auto l = le(&ProcessarRetornoItau);
        // One row, ID 1 and item 7, from the A; neither the J nor the J-52 adds one.
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].ID, u"1");
        EXPECT_EQ(l[0].NUMERO_PAGAMENTO, u"7");
        EXPECT_EQ(l[0].SITUACAO, QLatin1String(c.situacao));
        EXPECT_EQ(l[0].IR1, QLatin1String(c.ir));
    }

    // A boleto's J, bar code and all, is still an item of its own.
    item(9, 509, 909);
    // A J with a bar code at 18 and reference 9 at 183: a boleto, which gives a row of its own.
    const QString boleto = Detalhe("341", "J",
                                   {{18, "34191234500000100000000000000000000000000000"},
                                    {62, "CEDENTE"},
                                    {92, "20032024"},
                                    {100, "000000000010000"},
                                    {145, "21032024"},
                                    {153, "000000000010000"},
                                    {183, "9"},
                                    {231, "00"}});
    arquivo(Arquivo("341", {boleto}));
    const auto l = le(&ProcessarRetornoItau);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].NUMERO_PAGAMENTO, u"9");
}

// Itaú writes the account's check digit at 043 after a blank at 042, or a digit of two
// characters at 042-043.
TEST_F(LeitoresBancos, ItauAccountCheckDigitIsReadWhereItauWritesIt)
{
    item(1, 501, 901);
    struct Caso {
        const char* nome;
        const char* em042;
        const char* digito;
        const char* total;
    };
    const Caso casos[] = {
        {"one character at 043", " 7", "7", "237/01234-5/12345678-7"},
        {"two characters at 042-043", "X7", "X7", "237/01234-5/12345678-X7"},
        {"none", "  ", "", "237/01234-5/12345678-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString a = SegA("341", "1", "00");
        // Index 41, 2 characters, is 42-43: the account's check digit as the case writes it.
        a.replace(41, 2, QLatin1String(c.em042));
        arquivo(Arquivo("341", {a}));
        const auto l = le(&ProcessarRetornoItau);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].DIGITO_CONTA_CORRENTE, QLatin1String(c.digito));
        // CAMPO_TOTAL joins bank, agency-digit and account-digit; with no digit the last hyphen
        // stays.
        EXPECT_EQ(l[0].CAMPO_TOTAL, QLatin1String(c.total));
        EXPECT_EQ(l[0].FORNECEDOR, u"FORNECEDOR A");
    }
}

// --- occurrence codes and dates ------------------------------------------------------------------

// IR2 to IR5 from 233-240, each trimmed, in every CNAB 240 reader but HSBC's, which fills IR1 alone.
TEST_F(LeitoresBancos, OccurrenceCodesAfterTheFirstAreReadAt233To240)
{
    item(1, 501, 901);
    for (const LeitorNomeado& n : kTodosCNAB240) {
        SCOPED_TRACE(n.nome);
        // "00AE BZZ12" from 231: IR1 "00" at 231-232, then "AE", " B" trimmed to "B", "ZZ" and
        // "12", two positions each.
        arquivo(Arquivo(QLatin1String(n.banco), {SegA(QLatin1String(n.banco), "1", "00AE BZZ12")}));
        const auto l = le(n.leitor);
        ASSERT_EQ(l.size(), 1u);
        // HSBC is recognised by its name in the table.
        const bool hsbc = std::string(n.nome) == "HSBC";
        EXPECT_EQ(l[0].IR1, u"00");
        EXPECT_EQ(l[0].IR2, hsbc ? QString() : QStringLiteral("AE"));
        EXPECT_EQ(l[0].IR3, hsbc ? QString() : QStringLiteral("B"));
        EXPECT_EQ(l[0].IR4, hsbc ? QString() : QStringLiteral("ZZ"));
        EXPECT_EQ(l[0].IR5, hsbc ? QString() : QStringLiteral("12"));
    }
}

struct CasoData {
    const char* nome;
    // Written at 94-101 and, for a paid item, at 155-162 too.
    const char* texto;  // eight positions
    const char* data;   // empty: no date
};
// Each invalid text fails one rule: a blank, a nonexistent day (31 February, 29 February 2023, day
// zero), month 13, year zero, six digits or a letter O.
constexpr CasoData kDatas[] = {
    {"a date", "15032024", "15/03/2024"}, {"29 February of a leap year", "29022024", "29/02/2024"},
    {"a blank inside", "1503 024", ""},   {"the year cut to three digits", "1701 004", ""},
    {"31 February", "31022024", ""},      {"29 February of another year", "29022023", ""},
    {"month 13", "15132024", ""},         {"day zero", "00032024", ""},
    {"year zero", "15030000", ""},        {"six digits", "150324  ", ""},
    {"a letter", "15O32024", ""},
};

// A date is its eight digits and a day that exists, or it is none: an unreadable due date is left
// empty, and an unreadable effective date of a paid item stops the reading (it never settles a
// title on another day). Every CNAB 240 reader, both date fields.
TEST_F(LeitoresBancos, ADateIsAllDigitsAndARealDayOrNoDate)
{
    item(1, 501, 901);
    for (const LeitorNomeado& n : kTodosCNAB240) {
        const QString banco = QLatin1String(n.banco);
        // Banco Real and HSBC take the effective date of segment A from 094-101, the due date's field.
        const bool umaData = std::string(n.nome) == "Real" || std::string(n.nome) == "HSBC";
        for (const CasoData& c : kDatas) {
            SCOPED_TRACE(std::string(n.nome) + ": " + c.nome);
            const QString texto = QLatin1String(c.texto);
            // An empty expected date marks text that is no date.
            const bool data = *c.data != '\0';
            if (!umaData) {
                // The due date, of a rejected item: no other date is needed.
                QString a = SegA(banco, "1", "AE");
                arquivo(Arquivo(banco, {a.replace(93, 8, texto)}));
                const auto l = le(n.leitor);
                ASSERT_EQ(l.size(), 1u);
                EXPECT_EQ(l[0].DATA_VENCIMENTO, QLatin1String(c.data));
                EXPECT_EQ(l[0].SITUACAO, u"REJEITADO");
            }
            // The effective date of a paid item.
            QString a = SegA(banco, "1", "00", texto);
            // The same text at 94-101 and 155-162, so both date columns read the same day.
            arquivo(Arquivo(banco, {a.replace(93, 8, texto)}));
            if (data) {
                const auto l = le(n.leitor);
                ASSERT_EQ(l.size(), 1u);
                EXPECT_EQ(l[0].SITUACAO, u"OK");
                EXPECT_EQ(l[0].DATA_PAGAMENTO, QLatin1String(c.data));
                EXPECT_EQ(l[0].DATA_VENCIMENTO, QLatin1String(c.data));
            } else {
                // Text that is no date on a paid item throws EConvertError and leaves no rows.
                EXPECT_THROW(le(n.leitor), EConvertError);
                EXPECT_EQ(LinhasDe(form->q_retorno).size(), 0u);
            }
        }
    }
}

TEST(SimuladorBanco, LayoutOfEachReader)
{
    // The trailing blank of the reader's name does not prevent the match.
    EXPECT_EQ(simulacao::LeiauteDoLeitor(QStringLiteral("ex_processar_retorno_itau ")), simulacao::LeiauteBanco::Itau);
    // The Banco do Brasil reader is answered in the Febraban layout, and a reader with no layout
    // gives nullopt.
    EXPECT_EQ(simulacao::LeiauteDoLeitor(QStringLiteral("ex_processar_retorno_brasil")), simulacao::LeiauteBanco::Febraban);
    EXPECT_EQ(simulacao::LeiauteDoLeitor(QStringLiteral("ex_processar_retorno_safra")), std::nullopt);
}

// --- what the seven CNAB 240 readers share ------------------------------------------------------

// A number column takes its field trimmed, as the layouts' texts are taken: an account written
// right-aligned with blanks reads as its number, in every CNAB 240 reader. The record must still
// reach the positions its reader needs.
TEST_F(LeitoresBancos, NumberFieldsAreTrimmedBeforeTheyAreConverted)
{
    item(1, 501, 901);
    for (const auto& [nome, leitor, banco] : kTodosCNAB240) {
        SCOPED_TRACE(nome);
        const QString b = QLatin1String(banco);
        QString a = SegA(b, QStringLiteral("1"), QStringLiteral("BD"));
        // Index 20, 3 characters, is 21-23: the bank " 37" with a leading blank.
        a.replace(20, 3, QStringLiteral(" 37"));
        // Index 29, 12 characters, is 30-41: the account right-aligned with blanks.
        a.replace(29, 12, QStringLiteral("      405879"));
        arquivo(Arquivo(b, {a}));
        const auto l = le(leitor);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].CONTA_CORRENTE, u"405879");
        EXPECT_EQ(l[0].BANCO, u"37");
        // Every reader but HSBC's shows agency digit 5 from 29; HSBC leaves it out.
        EXPECT_EQ(l[0].CAMPO_TOTAL, leitor == &ProcessarRetornoHSBC ? u"37/01234-/405879-9" : u"37/01234-5/405879-9");
        // The launch form of the batch header, trimmed too.
        arquivo(QStringList{Header(b), Registro({{1, b}, {4, "0001"}, {8, "1"}, {9, "C"}, {10, "20"}, {12, " 3"}}),
                            SegA(b, QStringLiteral("1"), QStringLiteral("BD")), Registro({{1, b}, {8, "5"}}),
                            Registro({{1, b}, {8, "9"}})});
        const auto f = le(leitor);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].FORMA_PAGAMENTO, u"3");
        // Trimmed, it must still be all digits.
        a.replace(29, 12, QStringLiteral("   405 879  "));
        arquivo(Arquivo(b, {a}));
        EXPECT_THROW(leitor(F_Processar_Retorno), EConvertError);
    }
}

// An effective date the status needs and that is no date stops the reading naming its line and
// its field, not in the platform's bare words.
TEST_F(LeitoresBancos, ABadEffectiveDateIsNamedByItsLineAndField)
{
    item(1, 501, 901);
    for (const auto& [nome, leitor, banco] : kTodosCNAB240) {
        SCOPED_TRACE(nome);
        const QString b = QLatin1String(banco);
        const bool hsbcOuReal = leitor == &ProcessarRetornoHSBC || leitor == &ProcessarRetornoReal;
        // "32132024" at 155-162: day 32 of month 13, on a paid item whose status needs the date.
        QString a = SegA(b, QStringLiteral("1"), QStringLiteral("00"), QStringLiteral("32132024"));
        if (hsbcOuReal) a.replace(93, 8, QStringLiteral("32132024"));  // their effective date is 094-101
        arquivo(Arquivo(b, {a}));
        EXPECT_EQ(recusa(leitor), QStringLiteral("Data inválida na linha 3 do arquivo de retorno: o campo da data de pagamento"
                                                 " (posições %1) traz \"32132024\".")
                                      .arg(hsbcOuReal ? QStringLiteral("94 a 101") : QStringLiteral("155 a 162")));
        EXPECT_TRUE(form->q_retorno.IsEmpty());
    }
}

// A file none of whose lines is a CNAB 240 detail record (a text file, a return of another layout)
// is refused in words, not read as an empty return.
TEST_F(LeitoresBancos, AFileWithNoRecordOfTheLayoutIsRefused)
{
    item(1, 501, 901);
    const QString texto = QStringLiteral("Relatório de pagamentos do mês\r\nnada aqui é um registro\r\n\r\nfim\r\n");
    // A 500-character record, "1" at position 1 and 15 digits at 3-17, of no CNAB 240 shape.
    QString pagfor(500, u' ');
    pagfor.replace(0, 1, QStringLiteral("1"));
    pagfor.replace(2, 15, QStringLiteral("012345678000195"));
    // Records of 500 characters starting with "0", "1", "1" and "9": a file of another layout.
    const QStringList outros = {QString(500, u' ').replace(0, 1, QStringLiteral("0")), pagfor, pagfor,
                                QString(500, u' ').replace(0, 1, QStringLiteral("9"))};
    for (const auto& [nome, leitor, banco] : kTodosCNAB240) {
        SCOPED_TRACE(nome);
        // HSBC reads its kind of file in the header first: such a file stops there, in the
        // platform's words, which the host's form tells as a file of another layout.
        if (leitor == &ProcessarRetornoHSBC) continue;
        // Both the text file split into lines and the 500-character file must get the same
        // refusal.
        for (const QStringList& linhas : {texto.split(QStringLiteral("\r\n")), outros}) {
            arquivo(linhas);
            EXPECT_EQ(recusa(leitor), QStringLiteral("Nenhuma linha do arquivo é um registro de pagamento do leiaute CNAB 240: o "
                                                     "arquivo é de outro leiaute ou não é um retorno de banco."));
            EXPECT_TRUE(form->q_retorno.IsEmpty());
        }
    }
    // A return whose records name no item of this database is read, and gives no row.
    arquivo(Arquivo(QStringLiteral("041"), {SegA(QStringLiteral("041"), QStringLiteral("999"), QStringLiteral("00"))}));
    EXPECT_TRUE(le(&ProcessarRetornoCNAB240).empty());
}

// A return of the layout (its file header first, its trailer last) that holds no record the
// reader reads (headers and trailers only, HSBC's bill payments of segment O, Bradesco's PIX
// credits of segment J alone) is told so, naming the bank of its header; the files of another
// layout above still are told they are.
TEST_F(LeitoresBancos, AReturnOfTheLayoutWithNoRecordItReadsIsToldSo)
{
    item(1, 501, 901);
    const auto comNome = [](QStringList l, const char* nome) {
        // Index 102 is position 103 of the file header, where the name the message adds after the
        // code is written.
        l[0].replace(102, int(qstrlen(nome)), QLatin1String(nome));
        return l;
    };
    // An HSBC segment O, 44 eights at 18 and "D1" at 123, which HSBC's reader does not read.
    const QString o = Detalhe(QStringLiteral("399"), "O", {{18, QString(44, u'8')}, {123, QStringLiteral("D1")}});
    // A Bradesco J with 44 zeros where a bar code would be and "D1" at 183, which the Bradesco
    // reader does not read on its own.
    const QString pix = Detalhe(QStringLiteral("237"), "J", {{18, QString(44, u'0')}, {183, QStringLiteral("D1")}});
    struct Caso {
        const char* nome;
        Leitor leitor;
        QStringList linhas;
        const char* banco;  // as the message names it
    };
    std::vector<Caso> casos;
    // Each reader first gets a file of headers and trailers only, with no name in the header, so
    // the message names the bank by its code alone.
    for (const auto& [nome, leitor, banco] : kTodosCNAB240)
        casos.push_back({nome, leitor, Arquivo(QLatin1String(banco), {}), banco});
    casos.push_back({"headers and trailers with the bank's name", &ProcessarRetornoItau,
                     comNome(Arquivo(QStringLiteral("341"), {}), "BANCO ITAU SA"), "341 BANCO ITAU SA"});
    casos.push_back(
        {"HSBC segment O only", &ProcessarRetornoHSBC, comNome(Arquivo(QStringLiteral("399"), {o, o}), "HSBC"), "399 HSBC"});
    casos.push_back(
        {"Bradesco CNAB 240 PIX segment J only", &ProcessarRetornoBradescoCNAB240, Arquivo(QStringLiteral("237"), {pix}), "237"});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        arquivo(c.linhas);
        EXPECT_EQ(recusa(c.leitor), QStringLiteral("O arquivo é um retorno do leiaute CNAB 240 do banco %1, mas não tem nenhum "
                                                   "registro de pagamento que este leiaute leia: não há nada a processar.")
                                        .arg(QLatin1String(c.banco)));
        EXPECT_TRUE(form->q_retorno.IsEmpty());
    }
    // A line of another layout between the header and the trailer: not a return of this one.
    QStringList misto = Arquivo(QStringLiteral("041"), {});
    // Index 2 puts a text line right after the batch header, so the file is refused as another
    // layout, not as a return with nothing to read.
    misto.insert(2, QStringLiteral("Relatório de pagamentos do mês"));
    arquivo(misto);
    EXPECT_EQ(recusa(ProcessarRetornoCNAB240),
              QStringLiteral("Nenhuma linha do arquivo é um registro de pagamento do leiaute CNAB 240: o "
                             "arquivo é de outro leiaute ou não é um retorno de banco."));
}

}  // namespace
}  // namespace kelto::teste
