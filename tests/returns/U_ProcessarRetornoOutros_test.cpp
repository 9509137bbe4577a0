// The readers of the layouts that are not CNAB 240 (Bradesco PagFor, Safra, Unibanco) on small
// return files, their bad input, and a round trip of each through the bank simulator.
#include "tests/returns/FormRetornoTeste.h"

#include "host/AplicaRetorno.h"
#include "platform/core/Excecoes.h"
#include "returns/LeitorRetorno.h"
#include "returns/U_ProcessarRetornoBradesco.h"
#include "returns/U_ProcessarRetornoSafra.h"
#include "returns/U_ProcessarRetornoUnibanco.h"
#include "remittance/LayoutPagFor.h"
#include "remittance/LayoutSafra.h"
#include "simulator/SimuladorBanco.h"

#include <gmock/gmock.h>

namespace kelto::teste {
namespace {

using Campos = std::initializer_list<std::pair<int, QString>>;

// A record of `tamanho` blanks with the texts placed at their 1-based positions.
QString Linha(int tamanho, Campos campos)
{
    // Starts from `tamanho` blanks, so every position that no field names stays blank, as the
    // fixed-width layouts expect.
    QString l(tamanho, u' ');
    // Each text overwrites exactly its own length from the 0-based index de-1, in list order, so a
    // later field that overlaps an earlier one wins; for example Linha(6, {{2, "ab"}}) gives " ab
    // ".
    for (const auto& [de, texto] : campos) l.replace(de - 1, texto.size(), texto);
    return l;
}
// Takes the record by value and overwrites fields the same way, so a test can derive a broken or
// extended record from a good one without touching the original, such as a detail with a comma put
// into its amount.
QString Poe(QString l, Campos campos)
{
    for (const auto& [de, texto] : campos) l.replace(de - 1, texto.size(), texto);
    return l;
}

using Leitor = void (*)(TF_Processar_Retorno*&);

// Fixture for these readers. Beyond BaseRetorno's setup it adds helpers that read back the rows a
// reader posted to form->q_retorno, write a simulated bank answer as a file, and insert the
// modality rows that PagFor details of form "30" are tracked by.
class LeitoresOutros : public BaseRetorno {
protected:
    // Column `c` of every row, as text.
    std::vector<QString> lidos(const char* c)
    {
        std::vector<QString> r;
        Query& q = form->q_retorno;
        // Walks from the first row to Eof and collects the column as text, in the order the reader
        // posted the rows.
        q.First();
        while (!q.Eof()) {
            r.push_back(q.FieldByName(QString::fromLatin1(c)).AsString());
            q.Next();
        }
        // Leaves the dataset back at its first row rather than at Eof, so a later walk or read
        // starts from the top.
        q.First();
        return r;
    }
    QString valor(const char* c, int linha = 0)
    {
        const auto v = lidos(c);
        // A row index past the last row answers "<sem linha>", so a missing row fails the
        // comparison with a readable value instead of indexing outside the vector.
        return linha < static_cast<int>(v.size()) ? v[linha] : QStringLiteral("<sem linha>");
    }
    // The tests check this is 0 after a refusal or a stopping error, which shows that no row was
    // left behind.
    int linhas() { return form->q_retorno.RecordCount(); }
    // The bank's answer written as its file `nome` and read by the bank's reader.
    void leRetorno(const QStringList& retorno, const QString& nome, void (*processa)(TF_Processar_Retorno*&))
    {
        // The file is written with the simulator's own writer into the test folder. Its path goes
        // into form->edit2 before the reader runs, because that is where the reader is handed its
        // input here.
        simulacao::GravaArquivoBanco(pasta.filePath(nome), retorno);
        form->edit2 = pasta.filePath(nome);
        processa(F_Processar_Retorno);
    }
    void modalidade(qint64 id, const QString& rastreamento)
    {
        // Each modality row is for title sequence 1, bank 237, modality '30' and value 10; only
        // the id and the tracking code vary. The tracking code is what a PagFor detail of form
        // "30" carries as its reference in these tests.
        exec(QStringLiteral("INSERT INTO KELTO_FIN__TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
                            " SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, VALOR, CODIGO_RASTREAMENTO)"
                            " VALUES (%1, 1, 237, '30', 10, '%2')")
                 .arg(id)
                 .arg(rastreamento));
    }
};

// --- Bradesco PagFor --------------------------------------------------------------------------

QString HeaderPagFor(const QString& tipo, const QString& p106 = QStringLiteral("1"))
{
    // The PagFor header is 500 positions. It has 0 at 001 and a fixed 00001234 at 002. Position
    // 068 holds the kind of file: here "1" reads as scheduling and "2" or "0" as payments.
    // Position 106 holds p106, where "0" marks a remittance, which the reader refuses. Position
    // 495 holds 000001.
    return Linha(500, {{1, "0"}, {2, "00001234"}, {68, tipo}, {106, p106}, {495, "000001"}});
}
// A payment item's record: reference D + item, paid on 15/03/2024 with `ir`.
QString DetalhePagFor(const QString& ref, const QString& ir, const QString& forma = QStringLiteral("01"),
                      const QString& efetiva = QStringLiteral("20240315"))
{
    // Field positions, as the reader's columns show them: CGC 003, supplier 018, bank 096, agency
    // 099 with digit 104, account 105-117 with digit 118, reference 120-135. Due date 166 is
    // AAAAMMDD. Document amount is 195-204, reais to 202 and centavos 203-204, so 0000123456 reads
    // 1234,56. Paid amount is 205-219 with centavos 218-219, so ...123450 reads 1234,5. Then
    // document kind 250, form 264, effective date 266, codes 279-288 and title reference 416.
    return Linha(500, {{1, "1"},
                       {2, "2"},
                       {3, "012345678000195"},
                       {18, "FRIGORIFICO SERRA AZUL"},
                       {96, "237"},
                       {99, "01234"},
                       {104, "5"},
                       {105, "0000000012345"},
                       {118, "6 "},
                       {120, ref.leftJustified(16, u' ')},
                       {166, "20240310"},
                       {195, "0000123456"},
                       {205, "000000000123450"},
                       {250, "01"},
                       {264, forma},
                       {266, efetiva},
                       {279, ir.leftJustified(10, u' ')},
                       {416, "NF 123-4/5"}});
}
// The 9 at 001 marks the trailer; the reader passes over the last line only when it begins with 9.
QString TrailerPagFor() { return Linha(500, {{1, "9"}, {2, "000004"}}); }

// One BW detail in a payment file: every column of its row, checked one by one, then the form's
// caption and kind of return.
TEST_F(LeitoresOutros, PagForRowColumns)
{
    // Item 12345 is the one named by D000000000012345. The third argument, 901, is what reappears
    // as ID_TITULO_PAGAR_MODALIDADE.
    item(12345, 501, 901);
    arquivo({HeaderPagFor("2"), DetalhePagFor("D000000000012345", "BW"), TrailerPagFor()});
    ProcessarRetornoBradesco(F_Processar_Retorno);
    ASSERT_EQ(linhas(), 1);
    // Worked values. Account 0000000012345 loses its zeros to 12345. Digit "6 " is trimmed to 6.
    // CAMPO_TOTAL joins bank/agency-digit/account-digit as 237/01234-5/12345-6, and the agency
    // keeps its zeros. Codes 01 at 250 and 264 read as 1. CODIGO_BANCO, AGENDAMENTO and PROCESSAR
    // stay empty in this layout.
    const std::pair<const char*, const char*> esperado[] = {{"ID", "1"},
                                                            {"SITUACAO", "OK"},
                                                            {"CGC", "012345678000195"},
                                                            {"FORNECEDOR", "FRIGORIFICO SERRA AZUL"},
                                                            {"BANCO", "237"},
                                                            {"AGENCIA", "01234"},
                                                            {"DIGITO_AGENCIA", "5"},
                                                            {"CONTA_CORRENTE", "12345"},
                                                            {"DIGITO_CONTA_CORRENTE", "6"},
                                                            {"CAMPO_TOTAL", "237/01234-5/12345-6"},
                                                            {"NUMERO_PAGAMENTO", "000000000012345"},
                                                            {"TIPO", "D"},
                                                            {"VALOR_DOCUMENTO", "1234,56"},
                                                            {"VALOR_PAGAMENTO", "1234,5"},
                                                            {"TIPO_DOCUMENTO", "1"},
                                                            {"FORMA_PAGAMENTO", "1"},
                                                            {"DATA_VENCIMENTO", "10/03/2024"},
                                                            {"DATA_PAGAMENTO", "15/03/2024"},
                                                            {"IR1", "BW"},
                                                            {"IR2", ""},
                                                            {"NUMERO_TITULO", "NF 123-4/5"},
                                                            {"ID_TITULO_PAGAR_MODALIDADE", "901"},
                                                            {"CODIGO_BANCO", ""},
                                                            {"AGENDAMENTO", ""},
                                                            {"PROCESSAR", ""}};
    for (const auto& [c, v] : esperado) {
        // Names the column in any failure message, since every check in the loop looks alike.
        SCOPED_TRACE(c);
        EXPECT_EQ(valor(c), QString::fromUtf8(v));
    }
    // Header kind "2" gives the payments caption and tipo_retorno 2.
    EXPECT_EQ(form->label8, u"Confirmação de Pagamentos");
    EXPECT_EQ(form->tipo_retorno, 2);
}

// One file per case: the header kind, one detail per code string, the statuses expected in order,
// the caption, and the expected state of the process button.
struct CasoPagFor {
    const char* nome;
    const char* tipo;             // header 068
    std::vector<const char*> ir;  // one detail each, items 1, 2, ...
    std::vector<const char*> situacoes;
    const char* legenda;
    // The value form->b_processa must hold after the reading.
    bool botao;
};

TEST_F(LeitoresOutros, PagForKindOfFileStatusAndButton)
{
    // Kind 1 (scheduling) accepts BD, HA or HF and rejects AE, or BW without HF. Kinds 2 and 0
    // read as payments: BW and HF are OK, BD alone is rejected. Codes are two characters each, so
    // "HABD" and "AEHF" carry a second code. In these cases the button stays off only for a
    // scheduling file whose rows are all OK.
    const CasoPagFor casos[] = {
        {"scheduling, all BD", "1", {"BD", "HABD"}, {"OK", "OK"}, "Confirmação de Agendamento", false},
        {"scheduling, one without BD/HA/HF", "1", {"BD", "AE"}, {"OK", "REJEITADO"}, "Confirmação de Agendamento", true},
        {"scheduling, HF judged as payment", "1", {"HF"}, {"OK"}, "Confirmação de Agendamento", false},
        {"scheduling, BW without HF is rejected", "1", {"BW"}, {"REJEITADO"}, "Confirmação de Agendamento", true},
        {"payment, BW ok and BD alone rejected", "2", {"BW", "BD"}, {"OK", "REJEITADO"}, "Confirmação de Pagamentos", true},
        {"payment, HF ok", "0", {"AEHF"}, {"OK"}, "Confirmação de Pagamentos", true},
    };
    for (const CasoPagFor& c : casos) {
        SCOPED_TRACE(c.nome);
        // Items are wiped so each case holds only the items it creates, all on title 500 and
        // modality 900.
        exec(QStringLiteral("DELETE FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO"));
        QStringList l{HeaderPagFor(QLatin1String(c.tipo))};
        for (size_t i = 0; i < c.ir.size(); ++i) {
            item(static_cast<qint64>(i + 1), 500, 900);
            // The reference is D plus the item number in 15 zero-padded digits: the first detail
            // is D000000000000001.
            l << DetalhePagFor(QStringLiteral("D%1").arg(i + 1, 15, 10, QChar(u'0')), QLatin1String(c.ir[i]));
        }
        arquivo(l << TrailerPagFor());
        ProcessarRetornoBradesco(F_Processar_Retorno);
        std::vector<QString> esperado;
        for (const char* s : c.situacoes) esperado.push_back(QLatin1String(s));
        EXPECT_EQ(lidos("SITUACAO"), esperado);
        EXPECT_EQ(form->label8, QString::fromUtf8(c.legenda));
        EXPECT_EQ(form->b_processa, c.botao);
        // A rejected row has no payment date; an OK row the bank's.
        for (size_t i = 0; i < esperado.size(); ++i)
            EXPECT_EQ(lidos("DATA_PAGAMENTO")[i], esperado[i] == u"OK" ? QStringLiteral("15/03/2024") : QString());
    }
}

// Checks which details give a row and what each row is named by. IDs count the lines after the
// header, so a detail that gives no row still uses up its number: the rows are 1, 3, 4, 5 and 6 of
// eight details.
TEST_F(LeitoresOutros, PagForReferencesTransfersAndTrackedTitles)
{
    item(12345, 501, 901);
    item(777, 502, 902, "O");  // already confirmed: no row
    item(555, 503, 903);       // the item of the tracked title's modality
    item(3, 504, 904);
    transferencia(40);
    modalidade(903, QStringLiteral("RK0000000000001"));
    modalidade(905, QStringLiteral("RK0000000000002"));  // no item of its own
    arquivo({HeaderPagFor("2"), DetalhePagFor("D000000000012345", "BW"), DetalhePagFor("D000000000000777", "BW"),
             DetalhePagFor("T000000000000040", "BW"), DetalhePagFor("0000000000000003", "BW"),  // no prefix: 120-135, TIPO "X"
             DetalhePagFor("RK0000000000001", "BW", "30"),  // tracked: item through Q_LocalizaPagamento
             DetalhePagFor("RK0000000000002", "BW", "30"), DetalhePagFor("RK0000000000009", "BW", "30"),  // unknown code: no row
             DetalhePagFor("D00000000000ABC1", "BW"),                                                     // not a number: no row
             TrailerPagFor()});
    ProcessarRetornoBradesco(F_Processar_Retorno);
    // Details 2, 7 and 8 give no row: item 777 is already confirmed, and RK...9 and the ABC
    // reference name nothing.
    EXPECT_EQ(lidos("ID"), (std::vector<QString>{"1", "3", "4", "5", "6"}));
    // A T prefix reads T and a D prefix reads D. A reference without a prefix, and each tracked
    // one, reads X.
    EXPECT_EQ(lidos("TIPO"), (std::vector<QString>{"D", "T", "X", "X", "X"}));
    // Without a prefix, all 16 positions are the number (0000000000000003). A tracked title shows
    // the item found through its modality: 555, or 0 when the modality has no item.
    EXPECT_EQ(lidos("NUMERO_PAGAMENTO"),
              (std::vector<QString>{"000000000012345", "000000000000040", "0000000000000003", "555", "0"}));
    // A transfer row takes no modality of another record.
    EXPECT_EQ(lidos("ID_TITULO_PAGAR_MODALIDADE"), (std::vector<QString>{"901", "", "904", "903", "905"}));
}

TEST_F(LeitoresOutros, PagForTrackedTitleIsFoundEvenWhenItsItemWasConfirmed)
{
    // The default look-up finds a tracked item whatever its RETORNO. So item 555, already
    // confirmed, still gives its row, unlike the D-prefixed 777 above.
    item(555, 503, 903, "O");
    modalidade(903, QStringLiteral("RASTRO1"));
    arquivo({HeaderPagFor("2"), DetalhePagFor("RASTRO1", "BW", "30"), TrailerPagFor()});
    ProcessarRetornoBradesco(F_Processar_Retorno);
    ASSERT_EQ(linhas(), 1);
    EXPECT_EQ(valor("NUMERO_PAGAMENTO"), u"555");

    // A failure of the host's query is the host's: it stops the reading, no row half-filled.
    form->q_localiza.SQL.Clear();
    // The look-up is replaced by one naming a table that does not exist, so the failure comes from
    // the query itself at the tracked detail.
    form->q_localiza.SQL.Add(QStringLiteral("select sequencial_item_pagamento from KELTO_FIN.TABELA_QUE_NAO_EXISTE"
                                            " where id_titulo_pagar_modalidade = :id_titulo_pagar_modalidade"));
    EXPECT_THROW(ProcessarRetornoBradesco(F_Processar_Retorno), EDatabaseError);
    EXPECT_EQ(linhas(), 0);
}

// A tracked title whose modality has no item awaiting confirmation reads, through the host's own
// look-up, as item "0": the host shows it as not found and never records it, whatever its codes.
TEST_F(LeitoresOutros, PagForTrackedTitleWithoutAnOpenItemIsNotFoundByTheHost)
{
    // The item is confirmed and the look-up below filters confirmed items out, so the modality has
    // no open item.
    item(555, 503, 903, "O");
    modalidade(903, QStringLiteral("RASTRO1"));
    form->q_localiza.SQL.Clear();
    // This look-up keeps only items whose RETORNO is not 'O'. Its empty result is what the reader
    // shows as item 0.
    form->q_localiza.SQL.Add(QStringLiteral("select sequencial_item_pagamento from KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO"
                                            " where id_titulo_pagar_modalidade = :id_titulo_pagar_modalidade"
                                            " and (RETORNO is null or RETORNO <> 'O')"));
    // Codes that confirm, reject or schedule elsewhere; here each ends ignored all the same.
    for (const char* ir : {"BW", "AE", "BD"}) {
        SCOPED_TRACE(ir);
        arquivo({HeaderPagFor("2"), DetalhePagFor("RASTRO1", QLatin1String(ir), "30"), TrailerPagFor()});
        ProcessarRetornoBradesco(F_Processar_Retorno);
        ASSERT_EQ(linhas(), 1);
        EXPECT_EQ(valor("NUMERO_PAGAMENTO"), u"0");
        // The host counts the row as ignored and as nothing else.
        const host::ResumoAplicacao r = host::AplicaRetorno(*banco, form->q_retorno);
        EXPECT_EQ(r.ignorados, 1);
        EXPECT_EQ(r.confirmados + r.agendados + r.rejeitados, 0);
    }
    // Across the three readings, nothing reached the return table.
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM KELTO_FIN__RETORNO_PAGAMENTO_BANCO"), u"0");
}

TEST_F(LeitoresOutros, PagForZeroDateSetsNoStatus)
{
    item(1, 500, 900);
    // An effective date of 00000000 gives a row with no status and no date. An impossible date, by
    // contrast, stops the reading, as the bad-input cases show.
    arquivo({HeaderPagFor("2"), DetalhePagFor("D000000000000001", "BW", "01", "00000000"), TrailerPagFor()});
    ProcessarRetornoBradesco(F_Processar_Retorno);
    ASSERT_EQ(linhas(), 1);
    EXPECT_EQ(valor("SITUACAO"), QString());
    EXPECT_EQ(valor("DATA_PAGAMENTO"), QString());
}

TEST_F(LeitoresOutros, PagForRemittanceIsRefused)
{
    item(1, 500, 900);
    // Header kind 1 with 0 at 106 is a remittance; the warning text is expected before the reader
    // aborts.
    arquivo({HeaderPagFor("1", "0"), DetalhePagFor("D000000000000001", "BW"), TrailerPagFor()});
    dialogos.expectMessage(ui::MsgKind::Warning,
                           QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"));
    EXPECT_THROW(ProcessarRetornoBradesco(F_Processar_Retorno), EAbort);
    EXPECT_EQ(linhas(), 0);
    // pending() of 0 shows that the expected warning was in fact raised.
    EXPECT_EQ(dialogos.pending(), 0);
}

// A raw file for the PagFor reader, and the number of rows it must show once EConvertError is
// thrown.
struct CasoRuim {
    const char* nome;
    QByteArray bytes;
    int linhas;  // rows posted before the error
};

TEST_F(LeitoresOutros, PagForBadInputStopsWithAConversionError)
{
    item(1, 500, 900);
    item(2, 500, 900);
    // Joins records as Latin-1 with CRLF endings, so the good-text cases are written as raw bytes
    // like the binary ones.
    const auto bytes = [](const QStringList& l) {
        QByteArray b;
        for (const QString& s : l) b += s.toLatin1() + "\r\n";
        return b;
    };
    // A good detail for item 1, to pair with a broken one.
    const QString bom = DetalhePagFor("D000000000000001", "BW");
    // The empty file, the binary file and a header without a digit at 068 fail before any row. A
    // detail cut to 279 positions lacks its first code and fails after the good row, as a comma in
    // the paid reais does. A centavos "5 " at 203 or a blank in the reais at 195 fails the only
    // detail. An OK detail with month 13 fails at its date.
    const CasoRuim casos[] = {
        {"empty file: no kind of file", QByteArray(), 0},
        {"binary header", QByteArray("\x00\x01\xff\xfe\r\n\x00\x00", 8), 0},
        {"header without a digit at 068", bytes({HeaderPagFor("X"), bom, TrailerPagFor()}), 0},
        {"detail cut before its first occurrence code", bytes({HeaderPagFor("2"), bom, bom.left(279), TrailerPagFor()}), 1},
        {"reais not digits",
         bytes(
             {HeaderPagFor("2"), bom, Poe(DetalhePagFor("D000000000000002", "BW"), {{205, "0000000001,345"}}), TrailerPagFor()}),
         1},
        {"centavos not digits", bytes({HeaderPagFor("2"), Poe(bom, {{203, "5 "}}), TrailerPagFor()}), 0},
        {"reais with a blank inside", bytes({HeaderPagFor("2"), Poe(bom, {{195, "0001 234"}}), TrailerPagFor()}), 0},
        {"OK with an impossible date",
         bytes({HeaderPagFor("2"), DetalhePagFor("D000000000000001", "BW", "01", "20241345"), TrailerPagFor()}), 0},
    };
    for (const CasoRuim& c : casos) {
        SCOPED_TRACE(c.nome);
        arquivoBytes(c.bytes);
        // Every case stops with EConvertError. Rows posted before the bad line remain: 1 where the
        // good detail came first, 0 otherwise.
        EXPECT_THROW(ProcessarRetornoBradesco(F_Processar_Retorno), EConvertError);
        EXPECT_EQ(linhas(), c.linhas);
    }
}

TEST_F(LeitoresOutros, PagForUnreadableDueDateIsLeftEmpty)
{
    item(1, 500, 900);
    // Due date 2024AB10 at 166 is not all digits. Only DATA_VENCIMENTO is left empty; the row
    // keeps its OK.
    arquivo({HeaderPagFor("2"), Poe(DetalhePagFor("D000000000000001", "BW"), {{166, "2024AB10"}}), TrailerPagFor()});
    ProcessarRetornoBradesco(F_Processar_Retorno);
    ASSERT_EQ(linhas(), 1);
    EXPECT_EQ(valor("DATA_VENCIMENTO"), QString());
    EXPECT_EQ(valor("SITUACAO"), u"OK");
}

// --- Safra --------------------------------------------------------------------------------------

QString HeaderSafra(const QString& p2 = QStringLiteral("2")) { return Linha(400, {{1, "0"}, {2, p2}, {3, "RETORNO"}}); }
// A detail of kind `tipo` with code `codigo`, item `ref` (24 digits after the marker at 038).
QString DetalheSafra(const QString& marca, qint64 ref, const QString& tipo, const QString& codigo, Campos extra = {})
{
    // The Safra detail is 400 positions. It has the marker D or T at 038, item reference 039-062,
    // CGC 063, title number 080, kind at 108 and first code 109-110. Due date 147 is DDMMAA, so
    // 100324 is 10/03/2024. The amount is 153-165 in centavos, so 0000000012345 is 123,45, and a
    // name sits at 296.
    QString l = Linha(400, {{1, "1"},
                            {38, marca},
                            {39, QStringLiteral("%1").arg(ref, 24, 10, QChar(u'0'))},
                            {63, "12345678000195"},
                            {80, "NF12345"},
                            {108, tipo},
                            {109, codigo},
                            {147, "100324"},
                            {153, "0000000012345"},
                            {296, "FORNECEDOR SAFRA"}});
    // `extra` goes on last, so it can overwrite any default field, as the blank-reference case
    // does at 039.
    return Poe(l, extra);
}
// Trailer: 9 at 001 and blanks after it.
QString TrailerSafra() { return Linha(400, {{1, "9"}}); }

TEST_F(LeitoresOutros, SafraKindsAndColumns)
{
    // Items 1 to 4 on titles 501-504 and modalities 901-904.
    for (qint64 i : {1, 2, 3, 4}) item(i, 500 + i, 900 + i);
    // One detail of each kind. L is paid and carries its own account at 247, 250 and 260 and its
    // paid amount at 218. C has its bank at 127, agency 346 and account 353. K is paid at 371 for
    // 50000 centavos. X has nothing added.
    arquivo({HeaderSafra(),
             DetalheSafra("D", 1, "L", "00",
                          {{218, "0000000012300"}, {247, "237"}, {250, "0001234"}, {260, "0000098765"}, {385, "150324"}}),
             DetalheSafra("D", 2, "C", "00", {{127, "341"}, {346, "0004321"}, {353, "0000011111"}}),
             DetalheSafra("D", 3, "K", "00", {{358, "0000000050000"}, {371, "150324"}}), DetalheSafra("D", 4, "X", "00"),
             TrailerSafra()});
    ProcessarRetornoSafra(F_Processar_Retorno);
    EXPECT_EQ(lidos("ID"), (std::vector<QString>{"1", "2", "3", "4"}));
    // Only L and K, the kinds given an effective date here, come out OK; C and X stay without
    // status or date.
    EXPECT_EQ(lidos("SITUACAO"), (std::vector<QString>{"OK", "", "OK", ""}));
    EXPECT_EQ(lidos("DATA_PAGAMENTO"), (std::vector<QString>{"15/03/2024", "", "15/03/2024", ""}));
    // L and C join bank/agency/account: the account loses its zeros and the agency keeps them. K
    // joins an empty bank with the name at 296; X gives nothing.
    EXPECT_EQ(lidos("CAMPO_TOTAL"), (std::vector<QString>{"237/0001234/98765", "341/0004321/11111", "/FORNECEDOR SAFRA", ""}));
    EXPECT_EQ(lidos("VALOR_DOCUMENTO"), (std::vector<QString>{"123,45", "123,45", "500", "0"}));
    // L's paid amount is its own 218 field, 12300 centavos shown as 123. C repeats the document
    // amount, and K shows 500 in both columns.
    EXPECT_EQ(lidos("VALOR_PAGAMENTO"), (std::vector<QString>{"123", "123,45", "500", "0"}));
    EXPECT_EQ(lidos("NUMERO_PAGAMENTO"), (std::vector<QString>{"1", "2", "3", "4"}));
    EXPECT_EQ(lidos("TIPO"), (std::vector<QString>{"D", "D", "D", "D"}));
    EXPECT_EQ(lidos("CGC")[0], u"12345678000195");
    EXPECT_EQ(lidos("NUMERO_TITULO")[0], u"NF12345");
    EXPECT_EQ(lidos("DATA_VENCIMENTO")[0], u"10/03/2024");
    EXPECT_EQ(lidos("ID_TITULO_PAGAR_MODALIDADE")[2], u"903");
    EXPECT_EQ(lidos("FORMA_PAGAMENTO")[0], u"0");
    EXPECT_EQ(lidos("IR5")[0], u"00");
    // With no further codes, the first code 00 fills IR5 as well. FORMA_PAGAMENTO reads 0 and
    // CODIGO_BANCO stays empty in this layout.
    EXPECT_EQ(lidos("CODIGO_BANCO")[0], QString());
    EXPECT_EQ(form->b_processa, true);
}

// One L detail per case: the code at 109, further three-character codes at 166, the five IR
// columns expected, and the status.
struct CasoSafraIR {
    const char* nome;
    const char* codigo;
    const char* mais;  // at 166
    std::array<const char*, 5> ir;
    const char* situacao;
};

TEST_F(LeitoresOutros, SafraOccurrencesAndStatus)
{
    // Code 00, and 05 even with further codes present, read as paid with every IR 00. A rejecting
    // code such as 13 or 21 goes into IR1, and the text from 166 is split in threes into IR2-IR5.
    // When there is no further code, IR2 is empty and IR3-IR5 read 00.
    const CasoSafraIR casos[] = {
        {"paid", "00", "", {"00", "00", "00", "00", "00"}, "OK"},
        {"code without further codes", "05", "AB1XY2", {"00", "00", "00", "00", "00"}, "OK"},
        {"rejected with two further codes", "13", "AB1XY2", {"13", "AB1", "XY2", "00", "00"}, "REJEITADO"},
        {"rejected with no further code", "13", "", {"13", "", "00", "00", "00"}, "REJEITADO"},
        {"rejected with four further codes", "21", "AB1XY2ZZ3WW4", {"21", "AB1", "XY2", "ZZ3", "WW4"}, "REJEITADO"},
    };
    // A single item 1 serves every case.
    item(1, 501, 901);
    for (const CasoSafraIR& c : casos) {
        SCOPED_TRACE(c.nome);
        arquivo({HeaderSafra(),
                 DetalheSafra("D", 1, "L", QLatin1String(c.codigo), {{166, QLatin1String(c.mais)}, {385, "150324"}}),
                 TrailerSafra()});
        ProcessarRetornoSafra(F_Processar_Retorno);
        ASSERT_EQ(linhas(), 1);
        const char* nomes[] = {"IR1", "IR2", "IR3", "IR4", "IR5"};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(valor(nomes[k]), QLatin1String(c.ir[k])) << nomes[k];
        EXPECT_EQ(valor("SITUACAO"), QLatin1String(c.situacao));
        // A paid case carries the effective date 150324 from 385; a rejected one has none.
        EXPECT_EQ(valor("DATA_PAGAMENTO"), c.situacao == std::string("OK") ? QStringLiteral("15/03/2024") : QString());
    }
}

// Kind A and kind K with code 11 are not looked up, and a blank reference finds nothing. So only
// the transfer (fourth) and item 5 (fifth) give rows, numbered 4 and 5.
TEST_F(LeitoresOutros, SafraRecordsNotLookedUpStillTakeTheirNumber)
{
    item(1, 501, 901);
    item(5, 505, 905);
    transferencia(40);
    arquivo({HeaderSafra(), DetalheSafra("D", 1, "A", "00"),                              // kind A: not looked up
             DetalheSafra("D", 1, "K", "11"),                                             // kind K with 11: not looked up
             Poe(DetalheSafra("D", 0, "L", "00"), {{39, QString(24, u' ')}}),             // blank reference
             DetalheSafra("T", 0, "C", "00", {{121, "000000000000040"}}),                 // transfer
             DetalheSafra("D", 5, "L", "00", {{385, "150324"}, {153, "00000ABC12345"}}),  // bad amount: 0
             TrailerSafra()});
    ProcessarRetornoSafra(F_Processar_Retorno);
    EXPECT_EQ(lidos("ID"), (std::vector<QString>{"4", "5"}));
    // The transfer is one, named by the number it was found by.
    EXPECT_EQ(lidos("TIPO"), (std::vector<QString>{"T", "D"}));
    // A transfer row carries modality 0 and takes its number, 40, from 121 rather than from the
    // zero reference at 039.
    EXPECT_EQ(lidos("ID_TITULO_PAGAR_MODALIDADE"), (std::vector<QString>{"0", "905"}));
    EXPECT_EQ(lidos("NUMERO_PAGAMENTO"), (std::vector<QString>{"40", "5"}));
    // Amount 00000ABC12345 is not all digits, yet it reads as 0 here with no error, whereas
    // PagFor's amounts stop the reading.
    EXPECT_EQ(lidos("VALOR_DOCUMENTO")[1], u"0");
}

TEST_F(LeitoresOutros, SafraRemittanceAndBadInput)
{
    item(1, 501, 901);
    // A header with 1 at 002 is a Safra remittance: the warning is raised, then EAbort, and no row
    // is posted.
    arquivo({HeaderSafra("1"), DetalheSafra("D", 1, "C", "00"), TrailerSafra()});
    dialogos.expectMessage(ui::MsgKind::Warning,
                           QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"));
    EXPECT_THROW(ProcessarRetornoSafra(F_Processar_Retorno), EAbort);
    EXPECT_EQ(linhas(), 0);

    // An empty file reads nothing; a short record and an impossible paid date stop the reading.
    arquivoBytes(QByteArray());
    // Unlike PagFor, the Safra reader takes an empty file without error and posts nothing.
    ProcessarRetornoSafra(F_Processar_Retorno);
    EXPECT_EQ(linhas(), 0);
    // A detail cut to 200 positions stops the reading, and so does day 32 in the paid date at 385.
    arquivo({HeaderSafra(), DetalheSafra("D", 1, "L", "00").left(200), TrailerSafra()});
    EXPECT_THROW(ProcessarRetornoSafra(F_Processar_Retorno), EConvertError);
    arquivo({HeaderSafra(), DetalheSafra("D", 1, "L", "00", {{385, "320324"}}), TrailerSafra()});
    EXPECT_THROW(ProcessarRetornoSafra(F_Processar_Retorno), EConvertError);
    // The failing details were each file's only one, so nothing remains.
    EXPECT_EQ(linhas(), 0);
}

// A file that is not of the reader's layout (a text file, a CNAB 240 return of any bank, another
// bank's layout) is refused in words naming the layout: never an empty reading, even for the
// readers that take every line after the header as a record.
TEST_F(LeitoresOutros, AFileOfAnotherLayoutIsRefusedByEveryReaderThatReadsEveryLine)
{
    item(1, 501, 901);
    // Each file is plain text, a CNAB 240 return, or a PagFor return. recusa gives back the text
    // the reader refuses with, which names the reader's own layout.
    const QStringList texto = {QStringLiteral("Relatório de pagamentos do mês"), QStringLiteral("nada aqui é um registro"),
                               QStringLiteral("fim")};
    // A five-line CNAB 240 file of 240 positions for bank `banco`: file header, batch header, a
    // segment A detail with its number at 074, batch trailer and file trailer, each with the bank
    // code at 001.
    auto cnab240 = [](const char* banco) {
        return QStringList{
            Linha(240, {{1, banco}, {4, "0000"}, {8, "0"}, {59, "000000012345"}, {103, "BANCO"}}),
            Linha(240, {{1, banco}, {4, "0001"}, {8, "1"}, {9, "C"}}),
            Linha(240, {{1, banco}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, "A"}, {74, "000000000000000000001"}}),
            Linha(240, {{1, banco}, {4, "0001"}, {8, "5"}}), Linha(240, {{1, banco}, {4, "9999"}, {8, "9"}})};
    };
    const QStringList safra = {HeaderSafra(), DetalheSafra("D", 1, "C", "00"), TrailerSafra()};
    // The short reference D1 still names item 1, so this file gives one row when PagFor reads it.
    const QStringList pagfor = {HeaderPagFor("2"), DetalhePagFor(QStringLiteral("D1"), QStringLiteral("BW")), TrailerPagFor()};
    struct Caso {
        const char* nome;
        void (*leitor)(TF_Processar_Retorno*&);
        const char* leiaute;
        QStringList linhas;
    };
    // Safra is tried against all four foreign files and PagFor against the three that are not
    // Safra's. A 500-position PagFor file is not taken for Safra's 400.
    const Caso casos[] = {
        {"texto lido como Safra", &ProcessarRetornoSafra, "Safra 400", texto},
        {"CNAB 240 do Itaú lido como Safra", &ProcessarRetornoSafra, "Safra 400", cnab240("341")},
        {"CNAB 240 do Brasil lido como Safra", &ProcessarRetornoSafra, "Safra 400", cnab240("001")},
        {"PagFor lido como Safra", &ProcessarRetornoSafra, "Safra 400", pagfor},
        {"texto lido como PagFor", &ProcessarRetornoBradesco, "Bradesco PagFor 500", texto},
        {"CNAB 240 do Itaú lido como PagFor", &ProcessarRetornoBradesco, "Bradesco PagFor 500", cnab240("341")},
        {"CNAB 240 do Brasil lido como PagFor", &ProcessarRetornoBradesco, "Bradesco PagFor 500", cnab240("001")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        arquivo(c.linhas);
        EXPECT_EQ(recusa(c.leitor),
                  QStringLiteral("Nenhuma linha do arquivo é um registro de pagamento do leiaute %1: o arquivo é "
                                 "de outro leiaute ou não é um retorno de banco.")
                      .arg(QLatin1String(c.leiaute)));
        EXPECT_EQ(linhas(), 0);
    }
    // Each reader's own file still reads.
    arquivo(safra);
    ProcessarRetornoSafra(F_Processar_Retorno);
    EXPECT_EQ(linhas(), 1);
    arquivo(pagfor);
    ProcessarRetornoBradesco(F_Processar_Retorno);
    EXPECT_EQ(linhas(), 1);
}

// A PagFor or Safra return of header and trailer only is of the layout, and told it holds no
// payment record; a Safra return read as PagFor (its header of 400 positions is none of PagFor's
// 500) is of another layout, as a PagFor return read as Safra is.
TEST_F(LeitoresOutros, AHeaderAndTrailerOnlyIsToldSoAndTheOtherLayoutIsToldItIs)
{
    // Item 1 exists, so any detail that slipped through would give a row; each case still expects
    // none.
    item(1, 501, 901);
    struct Caso {
        const char* nome;
        void (*leitor)(TF_Processar_Retorno*&);
        QStringList linhas;
        QString mensagem;
    };
    // The message when the file is of the layout but holds no payment record, even with a blank
    // line between header and trailer.
    const QString semRegistro = QStringLiteral(
        "O arquivo é um retorno do leiaute %1, mas não tem nenhum registro de pagamento que este leiaute leia: não há nada a "
        "processar.");
    // The message when no line is of the layout. That includes a PagFor header standing alone
    // without its trailer.
    const QString outro = QStringLiteral(
        "Nenhuma linha do arquivo é um registro de pagamento do leiaute %1: o arquivo é de outro leiaute ou não é um retorno de "
        "banco.");
    const Caso casos[] = {
        {"PagFor de header e trailer",
         &ProcessarRetornoBradesco,
         {HeaderPagFor("2"), TrailerPagFor()},
         semRegistro.arg(u"Bradesco PagFor 500")},
        {"PagFor de header, linha em branco e trailer",
         &ProcessarRetornoBradesco,
         {HeaderPagFor("2"), QString(), TrailerPagFor()},
         semRegistro.arg(u"Bradesco PagFor 500")},
        {"Safra de header e trailer", &ProcessarRetornoSafra, {HeaderSafra(), TrailerSafra()}, semRegistro.arg(u"Safra 400")},
        {"Safra lido como PagFor",
         &ProcessarRetornoBradesco,
         {HeaderSafra(), DetalheSafra("D", 1, "C", "00"), TrailerSafra()},
         outro.arg(u"Bradesco PagFor 500")},
        {"Safra de header e trailer lido como PagFor",
         &ProcessarRetornoBradesco,
         {HeaderSafra(), TrailerSafra()},
         outro.arg(u"Bradesco PagFor 500")},
        {"PagFor de header e trailer lido como Safra",
         &ProcessarRetornoSafra,
         {HeaderPagFor("2"), TrailerPagFor()},
         outro.arg(u"Safra 400")},
        {"PagFor sem trailer", &ProcessarRetornoBradesco, {HeaderPagFor("2")}, outro.arg(u"Bradesco PagFor 500")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        arquivo(c.linhas);
        EXPECT_EQ(recusa(c.leitor), c.mensagem);
        EXPECT_EQ(linhas(), 0);
    }
}

// The last line is passed over when it is the trailer (9 at 001), and read when it is a detail: a
// file that came without its trailer still gives its last payment. Blank lines take their number
// and give nothing. Both readers that read every line after the header.
TEST_F(LeitoresOutros, TheLastLineIsSkippedOnlyWhenItIsTheTrailer)
{
    // Items 1 and 2, named by both layouts' details in every case.
    for (qint64 i : {1, 2}) item(i, 500 + i, 900 + i);
    struct Caso {
        const char* nome;
        bool trailer;
        const char* depois;
        std::vector<QString> ids;
    };
    // With or without the trailer, and with an empty or all-blank line after it, both readers give
    // rows 1 and 2, both OK.
    const Caso casos[] = {
        {"with its trailer", true, nullptr, {"1", "2"}},
        {"without its trailer", false, nullptr, {"1", "2"}},
        {"a blank line after the trailer", true, "", {"1", "2"}},
        {"blanks after the trailer", true, "     ", {"1", "2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList pagfor = {HeaderPagFor("2"), DetalhePagFor("D000000000000001", "BW"),
                              DetalhePagFor("D000000000000002", "BW")};
        QStringList safra = {HeaderSafra(), DetalheSafra("D", 1, "L", "00", {{385, "150324"}}),
                             DetalheSafra("D", 2, "L", "00", {{385, "150324"}})};
        // The comma operator appends to both files in one statement, so both readers see the same
        // endings.
        if (c.trailer) pagfor << TrailerPagFor(), safra << TrailerSafra();
        // A line after the trailer becomes the last line. The trailer is then read like any line
        // and still gives no row.
        if (c.depois) pagfor << QLatin1String(c.depois), safra << QLatin1String(c.depois);
        arquivo(pagfor);
        ProcessarRetornoBradesco(F_Processar_Retorno);
        EXPECT_EQ(lidos("ID"), c.ids);
        EXPECT_EQ(lidos("SITUACAO"), (std::vector<QString>{"OK", "OK"}));
        arquivo(safra);
        ProcessarRetornoSafra(F_Processar_Retorno);
        EXPECT_EQ(lidos("ID"), c.ids);
        EXPECT_EQ(lidos("SITUACAO"), (std::vector<QString>{"OK", "OK"}));
    }
    // A trailer that is not the last line is read as any line: it names no item.
    arquivo(
        {HeaderPagFor("2"), DetalhePagFor("D000000000000001", "BW"), TrailerPagFor(), DetalhePagFor("D000000000000002", "BW")});
    ProcessarRetornoBradesco(F_Processar_Retorno);
    // The detail after a mid-file trailer reads as row 3, because the trailer took number 2 and
    // gave nothing.
    EXPECT_EQ(lidos("ID"), (std::vector<QString>{"1", "3"}));
}

// --- Unibanco ----------------------------------------------------------------------------------

QString HeaderUnibanco() { return Linha(500, {{1, "0"}, {2, "2"}}); }
// The Unibanco type 1 record is 500 positions. It has name 165, agency 195, account 199 with digit
// 205, bank 215, reference 273-282 and status 376-377. Effective date 378 and due date 399 are
// DDMMAA. The document amount at 405 and paid amount at 488 are in centavos, so 0000000012000
// reads 120.
QString Tipo1(const QString& ref, const QString& status, const QString& efetiva = QStringLiteral("150324"))
{
    return Linha(500, {{1, "1"},
                       {165, "CEDENTE BOLETO"},
                       {195, "1234"},
                       {199, "567890"},
                       {205, "1"},
                       {215, "409"},
                       {273, ref},
                       {376, status},
                       {378, efetiva},
                       {399, "100324"},
                       {405, "0000000012345"},
                       {488, "0000000012000"}});
}
// The type 2 record has agency 002, account 006 and digit 012, which a tax row shows as AGENCIA
// 0871. It also has contributor name 013, bank 044, agency 048, account 052 with digits at 324 and
// 325, modality 065 and amount 066 in centavos. Then come name 106, due date 253, tax code 334,
// effective date 351 and status 376.
QString Tipo2(const QString& modalidade, const QString& ref, const QString& status, const QString& ir = QString(),
              Campos extra = {})
{
    QString l = Linha(500, {{1, "2"},
                            {2, "0871"},
                            {6, "123456"},
                            {12, "7"},
                            {13, "CONTRIBUINTE TRIBUTO"},
                            {44, "0237"},
                            {48, "1234"},
                            {52, "0000098765"},
                            {65, modalidade},
                            {66, "0000000054321"},
                            {106, "FAVORECIDO UNIBANCO"},
                            {253, "100324"},
                            {324, "5"},
                            {325, "6"},
                            {334, "2"},
                            {351, modalidade == u"6" ? "240315" : "150324"},
                            {376, status}});
    // The place of the reference and of the codes depends on the modality. Modality 9 puts a
    // 15-digit reference at 231 and codes at 378. Modality 6 puts an 11-digit one at 357 and codes
    // at 384. Any other puts a 15-digit one at 079 and codes at 384. Modality 6's effective date
    // is written AAMMDD, 240315; the others' DDMMAA, 150324.
    if (modalidade == u"9")
        l = Poe(l, {{100, "150324"}, {231, ref.rightJustified(15, u'0')}, {378, ir.leftJustified(2)}});
    else if (modalidade == u"6")
        l = Poe(l, {{357, ref.rightJustified(11, u'0')}, {384, ir.leftJustified(2)}});
    else
        l = Poe(l, {{79, ref.rightJustified(15, u'0')}, {384, ir.leftJustified(2)}});
    return Poe(l, extra);
}

TEST_F(LeitoresOutros, UnibancoRecordsByTypeAndModality)
{
    for (qint64 i : {1, 2, 3, 4, 6}) item(i, 500 + i, 900 + i);
    // The records are type 1, then type 2 of modalities 3, 9, 6 and 5 with status 52, then
    // modality 3 with status 10 and code AE. Modality 5 gives no row but takes number 5, so item 5
    // is never needed.
    arquivo({HeaderUnibanco(), Tipo1("0000000001", "17"), Tipo2("3", "2", "52"), Tipo2("9", "3", "52"), Tipo2("6", "4", "52"),
             Tipo2("5", "5", "52"),  // modality 5: no reference, but it takes an ID
             Tipo2("3", "6", "10", "AE"), Linha(500, {{1, "9"}})});
    ProcessarRetornoUnibanco(F_Processar_Retorno);
    EXPECT_EQ(lidos("ID"), (std::vector<QString>{"1", "2", "3", "4", "6"}));
    // Status 17 on type 1 and 52 on type 2 read OK and processed. Status 10 with AE is rejected,
    // not processed, and has no paid date.
    EXPECT_EQ(lidos("SITUACAO"), (std::vector<QString>{"OK", "OK", "OK", "OK", "REJEITADO"}));
    EXPECT_EQ(lidos("PROCESSAR"), (std::vector<QString>{"1", "1", "1", "1", "0"}));
    EXPECT_EQ(lidos("DATA_PAGAMENTO"), (std::vector<QString>{"15/03/2024", "15/03/2024", "15/03/2024", "15/03/2024", ""}));
    // The tax row (modality 6) shows 15/03/2024 as its due date; the other rows show 10/03/2024.
    EXPECT_EQ(lidos("DATA_VENCIMENTO"),
              (std::vector<QString>{"10/03/2024", "10/03/2024", "10/03/2024", "15/03/2024", "10/03/2024"}));
    // Type 1 joins 409/agency-/account-digit with no agency digit. Modality 3 joins bank 237,
    // agency and account with their digits, and modality 9 joins bank and name. Modality 6 joins
    // 409, GPS (code 2 at 334) and the contributor.
    EXPECT_EQ(lidos("CAMPO_TOTAL"), (std::vector<QString>{"409/1234-/567890-1", "237/1234-5/98765-6", "237/FAVORECIDO UNIBANCO",
                                                          "409/GPS/CONTRIBUINTE TRIBUTO", "237/1234-5/98765-6"}));
    // Type 1's document amount is 12345 centavos, 123,45, and its paid amount 12000, 120. The type
    // 2 amounts are 54321, 543,21.
    EXPECT_EQ(lidos("VALOR_DOCUMENTO"), (std::vector<QString>{"123,45", "543,21", "543,21", "543,21", "543,21"}));
    EXPECT_EQ(lidos("VALOR_PAGAMENTO")[0], u"120");
    // Numbers keep their zeros at their field's width: 10 digits on type 1, 15 on modalities 3 and
    // 9, 11 on 6.
    EXPECT_EQ(lidos("NUMERO_PAGAMENTO"),
              (std::vector<QString>{"0000000001", "000000000000002", "000000000000003", "00000000004", "000000000000006"}));
    EXPECT_EQ(lidos("IR1"), (std::vector<QString>{"", "", "", "", "AE"}));
    // CODIGO_BANCO is 409 on every row. NUMERO_TITULO is item 1's title, 501.
    EXPECT_EQ(lidos("CODIGO_BANCO"), (std::vector<QString>(5, QStringLiteral("409"))));
    EXPECT_EQ(lidos("NUMERO_TITULO")[0], u"501");
    EXPECT_EQ(lidos("TIPO"), (std::vector<QString>(5, QStringLiteral("D"))));
    EXPECT_EQ(lidos("AGENCIA")[3], u"0871");
    EXPECT_EQ(form->b_processa, true);
}

// One record per case, with the status and PROCESSAR flag it must give.
struct CasoUnibanco {
    const char* nome;
    QString linha;
    const char* situacao;
    const char* processar;
};

TEST_F(LeitoresOutros, UnibancoStatus)
{
    item(1, 501, 901);
    // Type 1 reads OK on status 17 or 22. Any other status gives no status and is not processed; a
    // zero date gives no status but stays processed. On type 2, an occurrence code rejects even
    // with status 52, and status 50 is not processed. Tax code 1 at 334 is DARF.
    const CasoUnibanco casos[] = {
        {"type 1 status 22", Tipo1("0000000001", "22"), "OK", "1"},
        {"type 1 other status", Tipo1("0000000001", "10"), "", "0"},
        {"type 1 zero date", Tipo1("0000000001", "17", "000000"), "", "1"},
        {"type 2 code rejects whatever the status", Tipo2("3", "1", "52", "XX"), "REJEITADO", "1"},
        {"type 2 not processed", Tipo2("0", "1", "50"), "", "0"},
        {"tax DARF", Tipo2("6", "1", "52", QString(), {{334, "1"}}), "OK", "1"},
    };
    for (const CasoUnibanco& c : casos) {
        SCOPED_TRACE(c.nome);
        arquivo({HeaderUnibanco(), c.linha});
        ProcessarRetornoUnibanco(F_Processar_Retorno);
        ASSERT_EQ(linhas(), 1);
        EXPECT_EQ(valor("SITUACAO"), QLatin1String(c.situacao));
        EXPECT_EQ(valor("PROCESSAR"), QLatin1String(c.processar));
    }
    // The last case read was the DARF one, so its CAMPO_TOTAL names DARF.
    EXPECT_EQ(valor("CAMPO_TOTAL"), u"409/DARF/CONTRIBUINTE TRIBUTO");
    // A tax code that is neither DARF nor GPS leaves CAMPO_TOTAL empty.
    arquivo({HeaderUnibanco(), Tipo2("6", "1", "52", QString(), {{334, "7"}})});
    ProcessarRetornoUnibanco(F_Processar_Retorno);
    EXPECT_EQ(valor("CAMPO_TOTAL"), QString());
}

TEST_F(LeitoresOutros, UnibancoBadInput)
{
    item(1, 501, 901);
    arquivoBytes(QByteArray());
    // An empty file reads as nothing, with no error.
    ProcessarRetornoUnibanco(F_Processar_Retorno);
    EXPECT_EQ(linhas(), 0);
    // Binary: a "2" without a modality is not read; a "1" cut short stops the reading.
    arquivoBytes(QByteArray("\x00\x02\x01\xff\r\n2\x00\x01", 9));
    ProcessarRetornoUnibanco(F_Processar_Retorno);
    EXPECT_EQ(linhas(), 0);
    arquivoBytes(QByteArray("\x00\x02\x01\xff\r\n1\x00\x01", 9));
    EXPECT_THROW(ProcessarRetornoUnibanco(F_Processar_Retorno), EConvertError);
    // A remittance of 320 positions in place of the return: its records end before the codes.
    arquivo({Linha(320, {{1, "01REMESSA08CONTAS A PAGAR"}}),
             Linha(320, {{1, "2"}, {33, "0237"}, {51, "40"}, {55, "0000000012345"}, {68, "000000000000001"}})});
    EXPECT_THROW(ProcessarRetornoUnibanco(F_Processar_Retorno), EConvertError);
    // A comma in the amount at 066 stops the reading.
    arquivo({HeaderUnibanco(), Poe(Tipo2("3", "1", "52"), {{66, "00000005432,1"}})});
    EXPECT_THROW(ProcessarRetornoUnibanco(F_Processar_Retorno), EConvertError);
    // Month 13 in the type 1 effective date stops the reading too.
    arquivo({HeaderUnibanco(), Tipo1("0000000001", "17", "311324")});
    EXPECT_THROW(ProcessarRetornoUnibanco(F_Processar_Retorno), EConvertError);
    // The failing files left no row.
    EXPECT_EQ(linhas(), 0);
}

// Only DDMMAA20 fixes the century, always 20xx, so 150399 is 2099. DDMMAA and AAMMDD place a
// two-digit year in a window around the current year.
TEST(DatasRetorno, SixDigitFormsAndTheCenturyWindow)
{
    // The window cases are built from the current year, so they hold whenever the test runs.
    const int ano = QDate::currentDate().year();
    // The last two digits of a year, zero-padded: a % 100 of 7 gives 07.
    const auto dois = [](int a) { return QStringLiteral("%1").arg(a % 100, 2, 10, QChar(u'0')); };
    struct Caso {
        QString texto;
        FormaData forma;
        QDate data;
    };
    // With current year Y, the two digits of Y+49 read as Y+49 and those of Y-50 as Y-50: the
    // window runs from Y-50 to Y+49.
    const Caso casos[] = {
        {"150324", FormaData::DDMMAA, QDate(2024, 3, 15)},
        {"240315", FormaData::AAMMDD, QDate(2024, 3, 15)},
        {"150399", FormaData::DDMMAA20, QDate(2099, 3, 15)},
        {"20240315", FormaData::AAAAMMDD, QDate(2024, 3, 15)},
        {"0101" + dois(ano + 49), FormaData::DDMMAA, QDate(ano + 49, 1, 1)},
        {"0101" + dois(ano - 50), FormaData::DDMMAA, QDate(ano - 50, 1, 1)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_EQ(FromTDateTime(DataRetorno(c.texto, c.forma)).date(), c.data);
    }
    // Only all the digits of a day that exists.
    const std::pair<const char*, FormaData> ruins[] = {
        {"310224", FormaData::DDMMAA},     {"15 324", FormaData::DDMMAA},      {"151324", FormaData::DDMMAA},
        {"000324", FormaData::DDMMAA},     {"1503", FormaData::DDMMAA},        {"24 315", FormaData::AAMMDD},
        {"240230", FormaData::AAMMDD},     {"290223", FormaData::DDMMAA20},    {"1 0324", FormaData::DDMMAA20},
        {"2024 315", FormaData::AAAAMMDD}, {"00000315", FormaData::AAAAMMDD},  {"20241301", FormaData::AAAAMMDD},
        {"1701 004", FormaData::DDMMAAAA}, {"17010004x", FormaData::DDMMAAAA},
    };
    for (const auto& [texto, forma] : ruins) {
        SCOPED_TRACE(texto);
        EXPECT_THROW(DataRetorno(QLatin1String(texto), forma), EConvertError);
    }
    // Six zeros count as a zeroed date; an empty text does not.
    EXPECT_TRUE(DataZerada(QStringLiteral("000000")));
    EXPECT_FALSE(DataZerada(QString()));
}

// The kept date answers only for the same eight characters; a date that fails keeps nothing, and
// a text of another length is read as it stands.
TEST(DatasRetorno, TheKeptDateIsTheOneOfTheSameText)
{
    DatasRetorno datas;
    struct Passo {
        const char* texto;
        QDate data;
    };
    // The steps alternate so that a stale kept date would show: 16032024 comes between two
    // 15032024, and a good 15032024 follows each failure.
    const Passo passos[] = {
        {"15032024", QDate(2024, 3, 15)},
        {"15032024", QDate(2024, 3, 15)},
        {"16032024", QDate(2024, 3, 16)},
        {"15032024", QDate(2024, 3, 15)},
        {"1503AB24", QDate()},
        {"15032024", QDate(2024, 3, 15)},
        {"31022024", QDate()},
        {"15032024", QDate(2024, 3, 15)},
        {"01032024 ", QDate(2024, 3, 1)},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.texto);
        const QString texto = QString::fromLatin1(p.texto);
        // An invalid expected date marks a text that must throw; the next step checks that the
        // good text still reads right.
        if (!p.data.isValid()) {
            EXPECT_THROW(datas.ddmmaaaa(texto), EConvertError);
            continue;
        }
        EXPECT_EQ(FromTDateTime(datas.ddmmaaaa(texto)).date(), p.data);
        // The kept answer must equal a fresh DataRetorno of the same text, which reads these eight
        // digits as DDMMAAAA.
        EXPECT_EQ(datas.ddmmaaaa(texto), DataRetorno(texto));
    }
}

// The host applies the rows of these readers to their own items and titles: a paid PagFor item
// by "BW", a processed Unibanco item, a Safra item of "00" codes; a scheduled one stays open and a
// row of TIPO "X" is never applied.
TEST_F(LeitoresOutros, TheHostAppliesTheRowsOfTheseReadersToTheirOwnItems)
{
    // Inserts title t for company 1, kind DUP, number NFt and value 10, so the host has a title to
    // settle.
    const auto titulo = [this](qint64 t) {
        exec(QStringLiteral("INSERT INTO KELTO_FIN__TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
                            " CODIGO_ESPECIE, NUMERO_TITULO, VALOR) VALUES (%1, 1, 'DUP', 'NF%1', 10)")
                 .arg(t));
    };
    // Items as seq:RETORNO in sequence order, with - for no return yet.
    const auto retornos = [this] {
        return juntas("SELECT SEQUENCIAL_ITEM_PAGAMENTO || ':' || COALESCE(RETORNO, '-') FROM"
                      " (SELECT * FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO ORDER BY 1)");
    };
    // Titles with DATA_BAIXA set, in order.
    const auto baixados = [this] {
        return juntas("SELECT SEQUENCIAL_TITULO_PAGAR FROM (SELECT * FROM KELTO_FIN__TITULO_PAGAR"
                      " WHERE DATA_BAIXA IS NOT NULL ORDER BY 1)");
    };
    // Items 1-4, each on its own title 501-504 and modality 901-904.
    for (qint64 i : {1, 2, 3, 4}) {
        titulo(500 + i);
        item(i, 500 + i, 900 + i);
    }
    transferencia(40);

    // A payment file naming item 1 with D, item 2 without a prefix, and transfer T40, all with BW.
    arquivo({HeaderPagFor("2"), DetalhePagFor("D000000000000001", "BW"), DetalhePagFor("0000000000000002", "BW"),
             DetalhePagFor("T000000000000040", "BW"), TrailerPagFor()});
    ProcessarRetornoBradesco(F_Processar_Retorno);
    host::ResumoAplicacao r = host::AplicaRetorno(*banco, form->q_retorno);
    EXPECT_EQ(r.confirmados, 3);  // item 2 came as "X" with its modality: a payment item
    // Items 1 and 2 are confirmed and titles 501 and 502 settled; items 3 and 4 still wait.
    EXPECT_EQ(retornos(), u"1:O 2:O 3:- 4:-");
    EXPECT_EQ(baixados(), u"501 502");
    // The transfer's confirmation lands in the transfer table, not the item table.
    EXPECT_EQ(coluna("SELECT RETORNO FROM KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA WHERE ID_ITEM_PAGAMENTO_TRANSF = 40"), u"O");

    // A scheduling file with BD for item 3 counts one scheduled, and item 3 still has no RETORNO.
    arquivo({HeaderPagFor("1"), DetalhePagFor("D000000000000003", "BD"), TrailerPagFor()});
    ProcessarRetornoBradesco(F_Processar_Retorno);
    r = host::AplicaRetorno(*banco, form->q_retorno);
    EXPECT_EQ(r.agendados, 1);
    EXPECT_EQ(retornos(), u"1:O 2:O 3:- 4:-");

    // Processed: confirmed; not processed: no status, nothing applied.
    arquivo({HeaderUnibanco(), Tipo2("3", "4", "52"), Tipo2("3", "3", "50")});
    ProcessarRetornoUnibanco(F_Processar_Retorno);
    r = host::AplicaRetorno(*banco, form->q_retorno);
    EXPECT_EQ(r.confirmados, 1);
    // Only item 4 changed.
    EXPECT_EQ(retornos(), u"1:O 2:O 3:- 4:O");

    // A Safra L detail with code 00 and date 150324 confirms item 3, so every title ends settled.
    arquivo({HeaderSafra(), DetalheSafra("D", 3, "L", "00", {{385, "150324"}}), TrailerSafra()});
    ProcessarRetornoSafra(F_Processar_Retorno);
    r = host::AplicaRetorno(*banco, form->q_retorno);
    EXPECT_EQ(r.confirmados, 1);
    EXPECT_EQ(retornos(), u"1:O 2:O 3:O 4:O");
    EXPECT_EQ(baixados(), u"501 502 503 504");
}

// --- fields, codes and dates of the three layouts --------------------------------------------------

// A blank effective date stands for "no date" only in the kinds that have none ("C"): in "L" and "K"
// it is judged, so a rejection is rejected and a paid record cannot go without its date.
TEST_F(LeitoresOutros, SafraBlankEffectiveDateIsJudgedWhereTheKindHasOne)
{
    item(1, 501, 901);
    item(2, 502, 902);
    // L with code 13 and a blank date, and K with 13 and a blank 371, are both rejected with no
    // date. C stays blank, and L with 000000 is a zeroed date with no status.
    arquivo({HeaderSafra(), DetalheSafra("D", 1, "L", "13", {{166, "AB1"}, {385, "      "}}),
             DetalheSafra("D", 2, "K", "13", {{371, "      "}}), DetalheSafra("D", 1, "C", "00"),
             DetalheSafra("D", 2, "L", "00", {{385, "000000"}}), TrailerSafra()});
    ProcessarRetornoSafra(F_Processar_Retorno);
    EXPECT_EQ(lidos("SITUACAO"), (std::vector<QString>{"REJEITADO", "REJEITADO", "", ""}));
    EXPECT_EQ(lidos("DATA_PAGAMENTO"), (std::vector<QString>{"", "", "", ""}));

    // A paid L with a blank date stops the reading after the C row was posted, so that one row
    // remains.
    arquivo({HeaderSafra(), DetalheSafra("D", 2, "C", "00"), DetalheSafra("D", 1, "L", "00", {{385, "      "}}), TrailerSafra()});
    EXPECT_THROW(ProcessarRetornoSafra(F_Processar_Retorno), EConvertError);
    EXPECT_EQ(lidos("NUMERO_PAGAMENTO"), (std::vector<QString>{"2"}));
}

// These layouts trim every field before reading it: a number with blanks around its digits is that
// number, and a record that ends after its codes, before a text it does not need, is read whole.
TEST_F(LeitoresOutros, TrimmedFieldsAreTrimmedBeforeTheDigitRule)
{
    item(1, 501, 901);
    // Agency 1234 and account 12345, blank-padded to their widths, read as those numbers, and
    // CAMPO_TOTAL becomes 237/1234/12345.
    arquivo({HeaderSafra(),
             DetalheSafra("D", 1, "L", "00",
                          {{218, "0000000012300"}, {247, "237"}, {250, "1234   "}, {260, "12345     "}, {385, "150324"}}),
             TrailerSafra()});
    ProcessarRetornoSafra(F_Processar_Retorno);
    EXPECT_EQ(lidos("CONTA_CORRENTE"), (std::vector<QString>{"12345"}));
    EXPECT_EQ(lidos("CAMPO_TOTAL"), (std::vector<QString>{"237/1234/12345"}));

    // Bank " 37" and account 12345, left-aligned in 105-117, trim to 37 and 12345. The cases below
    // reuse this record.
    const QString pagfor = Poe(DetalhePagFor("D000000000000001", "BW"), {{96, " 37"}, {105, "12345        "}});
    arquivo({HeaderPagFor("2"), pagfor, TrailerPagFor()});
    ProcessarRetornoBradesco(F_Processar_Retorno);
    EXPECT_EQ(lidos("CONTA_CORRENTE"), (std::vector<QString>{"12345"}));
    EXPECT_EQ(lidos("BANCO"), (std::vector<QString>{"37"}));
    // Cut at 300, after its codes: the title reference (416-450) is blank.
    arquivo({HeaderPagFor("2"), DetalhePagFor("D000000000000001", "BW").left(300), TrailerPagFor()});
    ProcessarRetornoBradesco(F_Processar_Retorno);
    EXPECT_EQ(lidos("SITUACAO"), (std::vector<QString>{"OK"}));
    EXPECT_EQ(lidos("NUMERO_TITULO"), (std::vector<QString>{""}));

    // Account 98765 and amount 54321 are left-aligned. The amount still reads as centavos, 543,21.
    arquivo({HeaderUnibanco(), Tipo2("3", "1", "52", QString(), {{52, "98765     "}, {66, "54321        "}})});
    ProcessarRetornoUnibanco(F_Processar_Retorno);
    EXPECT_EQ(lidos("CONTA_CORRENTE"), (std::vector<QString>{"98765"}));
    EXPECT_EQ(lidos("VALOR_PAGAMENTO"), (std::vector<QString>{"543,21"}));

    // Trimmed, a field must still be all digits.
    struct Caso {
        const char* nome;
        QStringList linhas;
        Leitor leitor;
    };
    // Each field, once trimmed, still holds a blank, a letter, a single centavo digit or a comma,
    // so each reading stops and leaves no row.
    const Caso casos[] = {
        {"Safra account with a blank inside",
         {HeaderSafra(), DetalheSafra("D", 1, "L", "00", {{260, "123 45    "}, {385, "150324"}}), TrailerSafra()},
         &ProcessarRetornoSafra},
        {"PagFor account with a letter",
         {HeaderPagFor("2"), Poe(pagfor, {{105, "12345A       "}}), TrailerPagFor()},
         &ProcessarRetornoBradesco},
        {"PagFor centavos of one digit",
         {HeaderPagFor("2"), Poe(pagfor, {{218, "5 "}}), TrailerPagFor()},
         &ProcessarRetornoBradesco},
        {"Unibanco amount with a comma",
         {HeaderUnibanco(), Tipo2("3", "1", "52", QString(), {{66, "543,21       "}})},
         &ProcessarRetornoUnibanco},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        arquivo(c.linhas);
        EXPECT_THROW(c.leitor(F_Processar_Retorno), EConvertError);
        EXPECT_EQ(linhas(), 0);
    }
}

// A transfer of payment form "30" is named by its own reference: the host's look-up of the
// modality would give the item of the tracked title read before it, which the transfer is not.
TEST_F(LeitoresOutros, PagForTransferOfForm30KeepsItsOwnReference)
{
    item(555, 503, 903);
    modalidade(903, QStringLiteral("RASTRO1"));
    transferencia(40);
    arquivo({HeaderPagFor("2"), DetalhePagFor("RASTRO1", "BW", "30"), DetalhePagFor("T000000000000040", "BW", "30"),
             TrailerPagFor()});
    ProcessarRetornoBradesco(F_Processar_Retorno);
    // The tracked detail reads X with item 555; the transfer keeps T and its own 40.
    EXPECT_EQ(lidos("TIPO"), (std::vector<QString>{"X", "T"}));
    EXPECT_EQ(lidos("NUMERO_PAGAMENTO"), (std::vector<QString>{"555", "000000000000040"}));
    const host::ResumoAplicacao r = host::AplicaRetorno(*banco, form->q_retorno);
    // Both rows confirm: the transfer in the transfer table, item 555 in the item table.
    EXPECT_EQ(r.confirmados, 2);
    EXPECT_EQ(coluna("SELECT RETORNO FROM KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA WHERE ID_ITEM_PAGAMENTO_TRANSF = 40"), u"O");
    EXPECT_EQ(coluna("SELECT RETORNO FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = 555"), u"O");
}

// IR2 to IR5: PagFor's at 281-288; Unibanco's after the first, by modality, a bar code's with the
// jump over 382 to 383-384.
TEST_F(LeitoresOutros, OccurrenceCodesAfterTheFirst)
{
    item(1, 501, 901);
    const char* nomes[] = {"IR1", "IR2", "IR3", "IR4", "IR5"};
    const auto confere = [&](const std::array<const char*, 5>& esperado) {
        ASSERT_EQ(linhas(), 1);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(valor(nomes[k]), QLatin1String(esperado[k])) << nomes[k];
    };
    // Codes 279-288 are read in pairs: BW, AE, " 1" trimmed to 1, XY, ZZ.
    arquivo({HeaderPagFor("2"), DetalhePagFor("D000000000000001", "BWAE 1XYZZ"), TrailerPagFor()});
    ProcessarRetornoBradesco(F_Processar_Retorno);
    confere({"BW", "AE", "1", "XY", "ZZ"});

    // Modality 9 reads codes at 378 and 380, then 383, 385 and 387, passing over the X at 382.
    // With codes present, the row is rejected despite status 52.
    arquivo({HeaderUnibanco(),
             Tipo2("9", "1", "52", QString(), {{378, "A1"}, {380, "B2"}, {382, "X"}, {383, "C3"}, {385, "D4"}, {387, "E5"}})});
    ProcessarRetornoUnibanco(F_Processar_Retorno);
    confere({"A1", "B2", "C3", "D4", "E5"});
    EXPECT_EQ(valor("SITUACAO"), u"REJEITADO");

    for (const char* m : {"3", "6"}) {
        SCOPED_TRACE(m);
        // Modalities 3 and 6 read three codes from 384 in pairs, pass over 390-399, then read two
        // at 400 and 402.
        arquivo(
            {HeaderUnibanco(), Tipo2(QLatin1String(m), "1", "52", QString(),
                                     {{384, "A1"}, {386, "B2"}, {388, "C3"}, {390, "XXXXXXXXXX"}, {400, "D4"}, {402, "E5"}})});
        ProcessarRetornoUnibanco(F_Processar_Retorno);
        confere({"A1", "B2", "C3", "D4", "E5"});
    }
}

// A date is all its digits and a day that exists: an unreadable due date is left empty, an
// unreadable effective date of a paid record stops the reading. Every date field of the three.
TEST_F(LeitoresOutros, ADateIsAllDigitsAndARealDayOrNoDate)
{
    item(1, 501, 901);
    // Per layout: its reader, a file built from a due date and an effective date, and bad dates of
    // that field's width.
    struct Leiaute {
        const char* nome;
        Leitor leitor;
        std::function<QStringList(const QString& vencimento, const QString& efetiva)> arquivo;
        std::vector<const char*> ruins;  // each of the field's width
    };
    // PagFor's bad dates are eight wide (AAAAMMDD), including six digits padded with blanks. The
    // others are six wide (DDMMAA).
    const Leiaute leiautes[] = {
        {"PagFor",
         &ProcessarRetornoBradesco,
         [](const QString& v, const QString& e) {
             return QStringList{HeaderPagFor("2"), Poe(DetalhePagFor("D000000000000001", "BW", "01", e), {{166, v}}),
                                TrailerPagFor()};
         },
         {"2024 315", "20240231", "20241315", "20240300", "00000315", "240315  "}},
        {"Safra",
         &ProcessarRetornoSafra,
         [](const QString& v, const QString& e) {
             return QStringList{HeaderSafra(), DetalheSafra("D", 1, "L", "00", {{147, v}, {385, e}}), TrailerSafra()};
         },
         {"15 324", "310224", "151324", "000324", "1503  "}},
        {"Unibanco type 1",
         &ProcessarRetornoUnibanco,
         [](const QString& v, const QString& e) {
             return QStringList{HeaderUnibanco(), Poe(Tipo1("1", "17", e), {{399, v}})};
         },
         {"15 324", "310224", "151324", "000324", "1503  "}},
        {"Unibanco type 2",
         &ProcessarRetornoUnibanco,
         [](const QString& v, const QString& e) {
             return QStringList{HeaderUnibanco(), Tipo2("3", "1", "52", QString(), {{253, v}, {351, e}})};
         },
         {"15 324", "310224", "151324", "000324", "1503  "}},
    };
    for (const Leiaute& l : leiautes) {
        // PagFor dates are eight digits and the others six; the good date is 15/03/2024 either
        // way.
        const bool oito = std::string(l.nome) == "PagFor";
        const QString boa = oito ? QStringLiteral("20240315") : QStringLiteral("150324");
        for (const char* r : l.ruins) {
            SCOPED_TRACE(std::string(l.nome) + ": " + r);
            const QString ruim = QLatin1String(r);
            // A bad due date with a good effective date: the row stays, without its due date but
            // with its paid date.
            arquivo(l.arquivo(ruim, boa));
            l.leitor(F_Processar_Retorno);
            ASSERT_EQ(linhas(), 1);
            EXPECT_EQ(valor("DATA_VENCIMENTO"), QString());
            EXPECT_EQ(valor("DATA_PAGAMENTO"), u"15/03/2024");
            // A good due date with a bad effective date: the reading stops and leaves no row.
            arquivo(l.arquivo(boa, ruim));
            EXPECT_THROW(l.leitor(F_Processar_Retorno), EConvertError);
            EXPECT_EQ(linhas(), 0);
        }
    }
}

// --- round trips through the simulated bank ------------------------------------------------------

ItemArquivo TituloPagFor(qint64 seq, const char* modalidade, qint64 centavos)
{
    // A payment item for the generators: title 500+seq, number NFseq, supplier account
    // 237/2345-6/99887-1, due date 20240310, and both amounts in centavos. TIPO is D unless the
    // caller sets T.
    ItemArquivo a;
    a.TIPO = QStringLiteral("D");
    a.SEQUENCIAL_ITEM_PAGAMENTO = seq;
    a.SEQUENCIAL_TITULO_PAGAR = 500 + seq;
    a.MODALIDADE_PAGAMENTO = QLatin1String(modalidade);
    a.TIPO_DOCUMENTO = QStringLiteral("01");
    a.NUMERO_TITULO = QStringLiteral("NF%1").arg(seq);
    a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("237");
    a.CODIGO_AGENCIA_FORNECEDOR = QStringLiteral("2345");
    a.DIGITO_AGENCIA_FORNECEDOR = QStringLiteral("6");
    a.CONTA_CORRENTE = QStringLiteral("99887");
    a.DIGITO_CONTA_CORRENTE = QStringLiteral("1");
    a.TIPO_CONTA = QStringLiteral("1");
    a.TIPO_PESSOA = QStringLiteral("J");
    a.CGC_FORNECEDOR = QStringLiteral("67.891.234/0001-47");
    a.RAZAO_SOCIAL_FORNECEDOR = QStringLiteral("Fornecedor %1").arg(seq);
    a.CEP_FORNECEDOR = QStringLiteral("89803-000");
    a.DATA_VENCIMENTO = QStringLiteral("20240310");
    a.DATA_EMISSAO = QStringLiteral("20240224");
    a.VALOR_BRUTO = centavos;
    a.VALOR_TOTAL = centavos;
    a.ORIGEM = QStringLiteral("N");
    return a;
}

// The payment and company that the round trips send, written 13/03/2024 10:00.
ContextoRemessa ContextoIdaEVolta()
{
    // Fixed payment data and generation time, so the remittance does not depend on the clock.
    ContextoRemessa ctx;
    ctx.pagamento.SEQUENCIAL_PAGAMENTO = 1;
    ctx.pagamento.NUMERO_PAGAMENTO = QStringLiteral("12");
    ctx.pagamento.DATA_PAGAMENTO = QDate(2024, 3, 14);
    ctx.pagamento.DATA_PAGAMENTO_ARQUIVO = QStringLiteral("20240314");
    ctx.parametro.IDENTIFICACAO_EMPRESA = QStringLiteral("00123456");
    ctx.parametro.CNPJ_EMPRESA = QStringLiteral("12.345.678/0001-95");
    ctx.parametro.RAZAO_SOCIAL_EMPRESA = QStringLiteral("Frigorifico Serra Azul");
    ctx.geracao = QDateTime(QDate(2024, 3, 13), QTime(10, 0));
    return ctx;
}

// Generator, simulated bank and reader, for both PagFor variants. There are four title items, one
// tracked by RASTRO104 with form 30, and transfer 7. The bank rejects D102 and, in the scheduling
// pass, schedules D103 for 20/03/2024.
TEST_F(LeitoresOutros, PagForRoundTripGeneratorSimulatorReader)
{
    ContextoRemessa ctx = ContextoIdaEVolta();
    ctx.parametro.CONTA_COMPLEMENTAR = QStringLiteral("0012345");
    // Amounts in centavos, 150000, 2550, 10050, 12345 and the transfer's 99999, read back as 1500,
    // 25,5, 100,5, 123,45 and 999,99.
    std::vector<ItemArquivo> itens = {TituloPagFor(101, "01", 150000), TituloPagFor(102, "03", 2550),
                                      TituloPagFor(103, "01", 10050), TituloPagFor(104, "30", 12345)};
    itens[3].CODIGO_RASTREAMENTO = QStringLiteral("RASTRO104");
    ItemArquivo t = TituloPagFor(7, "01", 99999);
    t.TIPO = QStringLiteral("T");
    itens.push_back(t);
    for (const VariantePagFor variante : {VariantePagFor::Favorecido, VariantePagFor::Fornecedor}) {
        SCOPED_TRACE(variante == VariantePagFor::Favorecido ? "PagFor" : "V2");
        // Each variant starts from empty item, transfer and modality tables.
        exec(QStringLiteral(
            "DELETE FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO; DELETE FROM KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA;"
            " DELETE FROM KELTO_FIN__TITULO_PAGAR_MODALIDADE"));
        QStringList remessa;
        ContadoresRemessa contadores;
        EscrevePagFor(ctx, itens, variante, contadores, [&remessa](const QString& l) { remessa << l; });
        // The remittance is a header, five details and a trailer; 0 at 106 (index 105) marks it a
        // remittance.
        ASSERT_EQ(remessa.size(), 7);
        ASSERT_EQ(remessa[0].mid(105, 1), u"0");
        for (qint64 seq : {101, 102, 103}) item(seq, 500 + seq, 900 + seq);
        // Item 104 is on title 604 and modality 904, which the tracking row ties to RASTRO104, so
        // it is found only through the modality.
        item(104, 604, 904);
        modalidade(904, QStringLiteral("RASTRO104"));
        // Item 7 shares the transfer's number.
        item(7, 507, 907);  // a title item with the transfer's number: must stay untouched
        transferencia(7);

        // Both kinds of file: payments, and schedulings once an item is scheduled.
        for (const bool agenda : {false, true}) {
            SCOPED_TRACE(agenda ? "scheduling" : "payment");
            const std::optional<QStringList> retorno =
                simulacao::SimulaRetorno(QStringLiteral("ex_processar_retorno_bradesco"), remessa, QDate(2024, 3, 14),
                                         [agenda](int, const QString& referencia) {
                                             // A record the callback does not change keeps the
                                             // default answer, which reads back OK here.
                                             simulacao::RespostaBanco r;
                                             if (referencia == u"D102") r.desfecho = simulacao::Desfecho::Rejeitado;
                                             if (agenda && referencia == u"D103")
                                                 r.desfecho = simulacao::Desfecho::Agendado, r.data = QDate(2024, 3, 20);
                                             return r;
                                         });
            ASSERT_TRUE(retorno);
            ASSERT_EQ(retorno->size(), 7);
            // The answer's header says scheduling (1) or payment (2) at 068, and return (1) at
            // 106.
            EXPECT_EQ((*retorno)[0].mid(67, 1), agenda ? u"1" : u"2");
            EXPECT_EQ((*retorno)[0].mid(105, 1), u"1");
            for (const QString& l : *retorno) EXPECT_EQ(l.size(), 500);
            // The paid first detail carries HF in a scheduling file and BW in a payment file; the
            // rejected second carries AE.
            EXPECT_EQ((*retorno)[1].mid(278, 10), agenda ? u"HF        " : u"BW        ");
            EXPECT_EQ((*retorno)[2].mid(278, 10), u"AE        ");
            // The trailer comes back exactly as the remittance wrote it.
            EXPECT_EQ((*retorno)[6], remessa[6]);
            leRetorno(*retorno, QStringLiteral("pagfor.ret"), &ProcessarRetornoBradesco);

            EXPECT_EQ(lidos("ID"), (std::vector<QString>{"1", "2", "3", "4", "5"}));
            // The tracked item reads X. The transfer reads T, named by 7 even though item 7 also
            // exists.
            EXPECT_EQ(lidos("TIPO"), (std::vector<QString>{"D", "D", "D", "X", "T"}));
            EXPECT_EQ(lidos("SITUACAO"), (std::vector<QString>{"OK", "REJEITADO", "OK", "OK", "OK"}));
            EXPECT_EQ(lidos("NUMERO_PAGAMENTO"), (std::vector<QString>{"101", "102", "103", "104", "7"}));
            EXPECT_EQ(lidos("VALOR_PAGAMENTO"), (std::vector<QString>{"1500", "25,5", "100,5", "123,45", "999,99"}));
            // Paid rows carry the payment date 14/03/2024, and item 103 in the scheduling pass its
            // scheduled 20/03/2024. The rejected row has none.
            EXPECT_EQ(lidos("DATA_PAGAMENTO"),
                      (std::vector<QString>{"14/03/2024", "", agenda ? "20/03/2024" : "14/03/2024", "14/03/2024", "14/03/2024"}));
            EXPECT_EQ(lidos("DATA_VENCIMENTO")[0], u"10/03/2024");
            EXPECT_EQ(lidos("NUMERO_TITULO")[0], u"NF101");
            EXPECT_EQ(lidos("CAMPO_TOTAL")[0], u"237/02345-6/99887-1");
            EXPECT_EQ(form->label8, agenda ? u"Confirmação de Agendamento" : u"Confirmação de Pagamentos");
            EXPECT_EQ(form->b_processa, true);  // a rejection in either kind of file
        }
    }
}

// The Safra bank's answer of the round trips: the second row rejected, the fourth scheduled.
simulacao::RespostaBanco SegundaRejeitadaQuartaAgendada(int ordem, const QString&)
{
    // ordem counts the detail records from 1: the second is answered rejected, the fourth
    // scheduled, and the rest keep the default answer.
    simulacao::RespostaBanco r;
    if (ordem == 2) r.desfecho = simulacao::Desfecho::Rejeitado;
    if (ordem == 4) r.desfecho = simulacao::Desfecho::Agendado;
    return r;
}

TEST_F(LeitoresOutros, SafraRoundTripOfHandBuiltRemittance)
{
    // The remittance's detail records as the Safra layout writes them: reference at 038-062,
    // amount 127-139, modality 140-142, bank/agency/account 143-165, name 264-293, paid 367-379.
    const auto detalhe = [](const QString& tipo, qint64 seq, const QString& modalidade, qint64 centavos, int sequencia) {
        // Each detail carries its sequence at 395-400, following the header's 000001. The
        // trailer's 000006 follows the fourth detail.
        return Linha(400, {{1, "1"},
                           {2, "02"},
                           {4, "12345678000195"},
                           {38, tipo},
                           {39, QStringLiteral("%1").arg(seq, 24, 10, QChar(u'0'))},
                           {63, "67891234000147"},
                           {77, "01 "},
                           {80, QStringLiteral("NF%1").arg(seq)},
                           {90, "1"},
                           {107, "2"},
                           {108, "C"},
                           {109, "01"},
                           {111, QStringLiteral("%1").arg(500 + seq, 10, 10, QChar(u'0'))},
                           {121, "100324"},
                           {127, QStringLiteral("%1").arg(centavos, 13, 10, QChar(u'0'))},
                           {140, modalidade},
                           {143, "2370001234000"},
                           {156, "0000098765"},
                           {264, QStringLiteral("FORNECEDOR %1").arg(seq)},
                           {361, "140324"},
                           {367, QStringLiteral("%1").arg(centavos, 13, 10, QChar(u'0'))},
                           {380, "R$"},
                           {395, QStringLiteral("%1").arg(sequencia, 6, 10, QChar(u'0'))}});
    };
    // Title items of modalities TED, CC and COB, then transfer 7.
    const QStringList remessa = {Linha(400, {{1, "01REMESSA11PAGTOS FORNECED"}, {395, "000001"}}),
                                 detalhe("D", 101, "TED", 150000, 2),
                                 detalhe("D", 102, "CC ", 2550, 3),
                                 detalhe("D", 103, "COB", 10050, 4),
                                 detalhe("T", 7, "CC ", 99999, 5),
                                 Linha(400, {{1, "9"}, {395, "000006"}})};
    for (qint64 seq : {101, 102, 103}) item(seq, 500 + seq, 900 + seq);
    transferencia(7);
    const std::optional<QStringList> retorno = simulacao::SimulaRetorno(QStringLiteral("ex_processar_retorno_safra"), remessa,
                                                                        QDate(2024, 3, 14), &SegundaRejeitadaQuartaAgendada);
    ASSERT_TRUE(retorno);
    for (const QString& l : *retorno) EXPECT_EQ(l.size(), 400);
    leRetorno(*retorno, QStringLiteral("safra.ret"), &ProcessarRetornoSafra);
    EXPECT_EQ(lidos("ID"), (std::vector<QString>{"1", "2", "3", "4"}));
    // The fourth, the transfer the answer scheduled, has no status and no paid date. The second is
    // rejected with code 13 in IR1.
    EXPECT_EQ(lidos("SITUACAO"), (std::vector<QString>{"OK", "REJEITADO", "OK", ""}));
    EXPECT_EQ(lidos("DATA_PAGAMENTO"), (std::vector<QString>{"14/03/2024", "", "14/03/2024", ""}));
    EXPECT_EQ(lidos("VALOR_PAGAMENTO"), (std::vector<QString>{"1500", "25,5", "100,5", "999,99"}));
    // The TED and CC rows show bank 237, agency 0001234 and account 98765; the COB row shows only
    // the name, and the transfer bank 0.
    EXPECT_EQ(lidos("CAMPO_TOTAL"),
              (std::vector<QString>{"237/0001234/98765", "237/0001234/98765", "/FORNECEDOR 103", "0/0001234/98765"}));
    EXPECT_EQ(lidos("TIPO"), (std::vector<QString>{"D", "D", "D", "T"}));
    EXPECT_EQ(lidos("NUMERO_PAGAMENTO")[3], u"7");
    EXPECT_EQ(lidos("NUMERO_TITULO")[0], u"NF101");
    EXPECT_EQ(lidos("IR1")[1], u"13");
}

// The Safra generator's remittance, answered by the simulated bank, read and applied by the host:
// a paid payment item and a paid transfer are confirmed, each in its own table; a rejected item
// and a scheduled transfer stay open.
TEST_F(LeitoresOutros, SafraRoundTripGeneratorSimulatorReaderHost)
{
    const ContextoRemessa ctx = ContextoIdaEVolta();
    // Two title items and two transfers, 7 and 8, whose amounts are 99907 and 99908 centavos.
    std::vector<ItemArquivo> itens = {TituloPagFor(101, "TED", 150000), TituloPagFor(102, "CC", 2550)};
    for (qint64 t : {7, 8}) {
        ItemArquivo a = TituloPagFor(t, "CC", 99900 + t);
        a.TIPO = QStringLiteral("T");
        itens.push_back(a);
    }
    QStringList remessa;
    ContadoresRemessa contadores;
    EscreveSafra(ctx, itens, contadores, [&remessa](const QString& l) { remessa << l; });
    // The remittance is a header, four details and a trailer.
    ASSERT_EQ(remessa.size(), 6);
    for (qint64 seq : {101, 102}) item(seq, 500 + seq, 900 + seq);
    item(7, 507, 907);  // a payment item with a transfer's number: never touched by the transfer's row
    transferencia(7);
    transferencia(8);
    // The second record (item 102) is rejected and the fourth (transfer 8) scheduled.
    const std::optional<QStringList> retorno = simulacao::SimulaRetorno(QStringLiteral("ex_processar_retorno_safra"), remessa,
                                                                        QDate(2024, 3, 14), &SegundaRejeitadaQuartaAgendada);
    ASSERT_TRUE(retorno);
    leRetorno(*retorno, QStringLiteral("safra.ret"), &ProcessarRetornoSafra);
    EXPECT_EQ(lidos("TIPO"), (std::vector<QString>{"D", "D", "T", "T"}));
    EXPECT_EQ(lidos("NUMERO_PAGAMENTO"), (std::vector<QString>{"101", "102", "7", "8"}));
    EXPECT_EQ(lidos("SITUACAO"), (std::vector<QString>{"OK", "REJEITADO", "OK", ""}));
    const host::ResumoAplicacao r = host::AplicaRetorno(*banco, form->q_retorno);
    // Item 101 and transfer 7 are confirmed and item 102 counted rejected. Item 7 in the item
    // table keeps no return, and transfer 8 stays open.
    EXPECT_EQ(r.confirmados, 2);
    EXPECT_EQ(r.rejeitados, 1);
    EXPECT_EQ(juntas("SELECT SEQUENCIAL_ITEM_PAGAMENTO || ':' || COALESCE(RETORNO, '-') FROM"
                     " (SELECT * FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO ORDER BY 1)"),
              u"7:- 101:O 102:-");
    EXPECT_EQ(juntas("SELECT ID_ITEM_PAGAMENTO_TRANSF || ':' || COALESCE(RETORNO, '-') FROM"
                     " (SELECT * FROM KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA ORDER BY 1)"),
              u"7:O 8:-");
}

TEST_F(LeitoresOutros, UnibancoRoundTripOfHandBuiltRemittance)
{
    // A 320-position type 2 remittance record. It has agency 0871 and account 123456-7 at 002-012,
    // bank 0237 at 033, codes 40 at 051 and 31 at 053, the amount at 055 and the item reference in
    // 15 digits at 068.
    const auto tipo2 = [](qint64 seq, qint64 centavos) {
        return Linha(320, {{1, "2"},
                           {2, "0871"},
                           {6, "123456"},
                           {12, "7"},
                           {33, "0237"},
                           {37, "1234"},
                           {41, "0000098765"},
                           {51, "40"},
                           {53, "31"},
                           {55, QStringLiteral("%1").arg(centavos, 13, 10, QChar(u'0'))},
                           {68, QStringLiteral("%1").arg(seq, 15, 10, QChar(u'0'))},
                           {83, "130324"},
                           {89, "140324"},
                           {95, QStringLiteral("FAVORECIDO %1").arg(seq)},
                           {235, "14"},
                           {313, "56"}});
    };
    // A bar-code record of bank 0341 for item 103, at 10050 centavos.
    const QString barras = Poe(Linha(320, {{1, "2"},
                                           {2, "0871"},
                                           {6, "123456"},
                                           {12, "7"},
                                           {33, "0341"},
                                           {51, "40"},
                                           {55, "0000000010050"},
                                           {68, "000000000000103"},
                                           {89, "140324"},
                                           {95, "CEDENTE 103"},
                                           {125, "3419"},
                                           {235, "14"},
                                           {242, "100324"}}),
                               {});
    // A tax record with 142 at 235 and item 104's reference as 11 digits at 248.
    const QString tributo = Linha(320, {{1, "2"},
                                        {2, "0871"},
                                        {6, "123456"},
                                        {12, "7"},
                                        {51, "40"},
                                        {55, "0000000012345"},
                                        {68, "2"},
                                        {89, "140324"},
                                        {95, "EMPRESA CONTRIBUINTE"},
                                        {235, "142"},
                                        {248, "00000000104"}});
    // A type 1 record with a 25-digit reference to item 105 at 044, 20000 centavos at 090 and
    // 19000 at 142; the 19000 reads back as 190.
    const QString boleto = Linha(320, {{1, "1"},
                                       {2, "0871"},
                                       {6, "123456"},
                                       {12, "7"},
                                       {44, QStringLiteral("%1").arg(105, 25, 10, QChar(u'0'))},
                                       {84, "140324"},
                                       {90, "0000000020000"},
                                       {142, "0000000019000"}});
    // Remittance header, five records and trailer, all 320 positions; the answer comes back in
    // 500.
    const QStringList remessa = {Linha(320, {{1, "01REMESSA08CONTAS A PAGAR"}}),
                                 tipo2(101, 150000),
                                 tipo2(102, 2550),
                                 barras,
                                 tributo,
                                 boleto,
                                 Linha(320, {{1, "9"}})};
    // Items 101-105 on titles 601-605, which NUMERO_TITULO shows.
    for (qint64 seq : {101, 102, 103, 104, 105}) item(seq, 500 + seq, 900 + seq);
    const std::optional<QStringList> retorno = simulacao::SimulaRetorno(QStringLiteral("ex_processar_retorno_unibanco"), remessa,
                                                                        QDate(2024, 3, 14), [](int ordem, const QString&) {
                                                                            simulacao::RespostaBanco r;
                                                                            if (ordem == 2)
                                                                                r.desfecho = simulacao::Desfecho::Rejeitado;
                                                                            return r;
                                                                        });
    ASSERT_TRUE(retorno);
    ASSERT_EQ(retorno->size(), 7);
    for (const QString& l : *retorno) EXPECT_EQ(l.size(), 500);
    leRetorno(*retorno, QStringLiteral("unibanco.ret"), &ProcessarRetornoUnibanco);
    EXPECT_EQ(lidos("ID"), (std::vector<QString>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(lidos("SITUACAO"), (std::vector<QString>{"OK", "REJEITADO", "OK", "OK", "OK"}));
    EXPECT_EQ(lidos("NUMERO_TITULO"), (std::vector<QString>{"601", "602", "603", "604", "605"}));
    EXPECT_EQ(lidos("VALOR_PAGAMENTO"), (std::vector<QString>{"1500", "25,5", "100,5", "123,45", "190"}));
    EXPECT_EQ(lidos("DATA_PAGAMENTO"), (std::vector<QString>{"14/03/2024", "", "14/03/2024", "14/03/2024", "14/03/2024"}));
    // The two account payments show bank, agency and account with their digits. The bar code shows
    // bank 341 and its name, and the tax shows 409/GPS. The type 1 record shows 409 with the
    // agency and account from 002-012.
    EXPECT_EQ(lidos("CAMPO_TOTAL"), (std::vector<QString>{"237/1234-5/98765-6", "237/1234-5/98765-6", "341/CEDENTE 103",
                                                          "409/GPS/EMPRESA CONTRIBUINTE", "409/0871-/123456-7"}));
}

}  // namespace
}  // namespace kelto::teste
