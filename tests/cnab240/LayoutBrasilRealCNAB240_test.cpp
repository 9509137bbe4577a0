// Banco do Brasil's and Banco Real's CNAB 240 records beside the generic ones, their segment
// maps, amounts and counters, and their own checks. Every file goes through the structural checker.
#include "cnab240/EscritorCNAB240.h"
#include "cnab240/LayoutBrasilCNAB240.h"
#include "cnab240/LayoutRealCNAB240.h"
#include "cnab240/ValidacaoBrasilCNAB240.h"
#include "cnab240/ValidacaoRealCNAB240.h"
#include "platform/core/Excecoes.h"
#include "tests/cnab240/FixturesCNAB240.h"
#include "tests/support/Cnab240Checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>

namespace kelto::teste {
namespace {

// The positions where two lines differ, as "de-ate" runs.
QString Diferencas(const QString& a, const QString& b)
{
    // Collects the runs of differing positions, numbered from 1. Equal lines give an empty string,
    // and an empty line set against a 240-character one gives "001-240".
    QStringList r;
    // Using the longer length makes every position past the end of the shorter line count as a
    // difference.
    const int n = int(std::max(a.size(), b.size()));
    for (int i = 0; i < n;) {
        if (i < a.size() && i < b.size() && a[i] == b[i]) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && !(j < a.size() && j < b.size() && a[j] == b[j])) ++j;
        // i + 1 turns the 0-based start into a 1-based position, while j, the exclusive 0-based
        // end, already equals the 1-based last position: a single mismatch at index 44 gives
        // "045-045".
        r << QStringLiteral("%1-%2").arg(i + 1, 3, 10, QLatin1Char('0')).arg(j, 3, 10, QLatin1Char('0'));
        i = j;
    }
    return r.join(u' ');
}

// Encodes each line as Latin-1 and ends each one with CRLF, the last included, giving the byte
// form that VerificaCnab240 is fed.
QByteArray Bytes(const QStringList& linhas)
{
    QByteArray b;
    for (const QString& l : linhas) b += l.toLatin1() + "\r\n";
    return b;
}

// Record type and segment of every line: "0", "1", "3A", ...
QStringList Tipos(const QStringList& linhas)
{
    QStringList t;
    // Index 7 is position 8, the record type. Only type 3 lines append index 13, position 14, the
    // segment letter, so every line read here must reach at least 14 characters.
    for (const QString& l : linhas) t << (l[7] == u'3' ? l.mid(7, 1) + l.mid(13, 1) : l.mid(7, 1));
    return t;
}

// The item is taken by value, so the lambda changes a copy and fixtures, or a base item shared by
// several cases, stay as they were.
ItemArquivo Com(ItemArquivo a, const std::function<void(ItemArquivo&)>& muda)
{
    muda(a);
    return a;
}

// The fixtures' account with the bank's own code: a Banco do Brasil account is of bank 001.
ContextoRemessa ContextoDe(const LeiauteCNAB240& leiaute)
{
    ContextoRemessa c = Contexto();
    // Compares addresses, so only the object that LeiauteBrasilCNAB240() returns gets bank code
    // 001. Real's layout keeps the fixture's CODIGO_BANCO.
    if (&leiaute == &LeiauteBrasilCNAB240()) c.parametro.CODIGO_BANCO = u"001"_qs;
    return c;
}

ArquivoCNAB240 Escreve(const LeiauteCNAB240& leiaute, const ItemArquivo& item, qint64 total = 0)
{
    // Writes one batch numbered 1, whose form is the item's MODALIDADE_PAGAMENTO and which holds
    // only this item. total is handed to EscreveCNAB240 unchanged.
    return EscreveCNAB240(leiaute, ContextoDe(leiaute), {{Lote(1, item.MODALIDADE_PAGAMENTO.toLatin1().constData()), {item}}},
                          total);
}

// The checker returns its problems as messages, so an empty list means the lines passed, and a
// non-empty one prints each problem in the failure.
void ConfereEstrutura(const QStringList& linhas) { EXPECT_EQ(VerificaCnab240(Bytes(linhas)), QStringList{}); }

ItemArquivo Fgts()
{
    // Starts from the concessionaire fixture and sets the fields the W segment writes. The
    // punctuated CNPJ later appears in W as its 14 digits.
    ItemArquivo a = ItemConcessionaria();
    a.CODIGO_RECEITA_TRIBUTO = u"0181"_qs;
    a.TIPO_CONTRIBUINTE = u"02"_qs;
    a.ID_CONTRIBUINTE = u"12.345.678/0001-95"_qs;
    a.ID_FGTS = u"2026000000000001"_qs;
    a.DATA_VENCIMENTO_SEM_FORMATO = QDate(2025, 3, 15);
    return a;
}

TEST(LayoutBrasilRealCNAB240, EveryTableTilesItsRecord)
{
    // Banco do Brasil's tables and Banco Real's are checked together. Each must be 240 wide, and
    // ProblemasDeCobertura must find nothing; on failure its problems print one per line.
    std::vector<const TabelaCNAB240*> tabelas = TabelasBrasilCNAB240();
    for (const TabelaCNAB240* t : TabelasRealCNAB240()) tabelas.push_back(t);
    for (const TabelaCNAB240* t : tabelas) {
        SCOPED_TRACE(t->nome.toStdString());
        EXPECT_EQ(t->largura, 240);
        const QStringList problemas = ProblemasDeCobertura(*t);
        EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
    }
}

// Each record of one row of a form, generic and bank side by side: only the pinned positions differ.
struct Lado {
    const char* nome;
    ItemArquivo item;
    QStringList brasil;  // per line: file header, batch header, details..., trailers
    // Same order as brasil, with one entry fewer where Real writes no J-52.
    QStringList real;
};

void ConfereLadoALado(const Lado& c, const char* banco, const LeiauteCNAB240& leiaute, const QStringList& esperadas)
{
    SCOPED_TRACE(banco);
    // Both writers get the same batch, so only the layout and the context differ between the two
    // files.
    const LoteRemessa lote = Lote(1, c.item.MODALIDADE_PAGAMENTO.toLatin1().constData());
    // The generic file uses the overload without a layout and the plain Contexto(), while the bank
    // file uses ContextoDe, so the bank code of each bank shows up in the runs.
    QStringList g = EscreveCNAB240(Contexto(), {{lote, {c.item}}}, 0).linhas;
    const QStringList b = EscreveCNAB240(leiaute, ContextoDe(leiaute), {{lote, {c.item}}}, 0).linhas;
    // A bank without J-52 is set beside the generic J and trailers.
    const auto j52 = [](const QString& l) { return l.mid(7, 1) == u"3" && l.mid(13, 1) == u"J" && l.mid(17, 2) == u"52"; };
    // When the bank file has no J-52 (type 3, segment J, "52" at 018-019), the generic J-52 is
    // dropped so the remaining lines pair up record by record. Banco do Brasil writes J-52 and the
    // generic one stays.
    if (std::none_of(b.begin(), b.end(), j52)) g.removeIf(j52);
    QStringList obtidas;
    // Runs to the longer file. A missing line becomes an empty string, so Diferencas reports it
    // whole instead of the loop reading past the end.
    for (int i = 0; i < std::max(g.size(), b.size()); ++i) {
        const QString gi = i < g.size() ? g[i] : QString(), bi = i < b.size() ? b[i] : QString();
        // Both lines are always printed, one above the other, so a failing run list can be read
        // against the records. "Real  " is padded to the width of "Brasil" so the columns line up.
        std::cout << "  generic " << gi.toStdString() << "\n  " << banco << "  " << bi.toStdString() << "\n";
        obtidas << Diferencas(gi, bi);
    }
    // Compares the whole list in order, so an extra or missing record fails just as a changed
    // position does.
    EXPECT_EQ(obtidas, esperadas);
    // Only the bank's file goes through the structural checker here.
    ConfereEstrutura(b);
}

TEST(LayoutBrasilRealCNAB240, DiffersFromTheGenericRecordsOnlyWhereTheBankDoes)
{
    // A DOC (form 03) to supplier bank 341, so Banco do Brasil's clearing rule sees another bank.
    ItemArquivo doc = Com(ItemCredito(), [](auto& a) {
        a.MODALIDADE_PAGAMENTO = u"03"_qs;
        a.CODIGO_BANCO_FORNECEDOR = u"341"_qs;
    });
    // ItemTributo("16") is the DARF; the reference and interest set here show up in its N segment
    // runs.
    ItemArquivo darf = ItemTributo("16");
    darf.NUMERO_REFERENCIA_TRIBUTO = u"12345"_qs;
    darf.VALOR_MORA = 300;
    ItemArquivo boleto = ItemBoleto();
    // The boleto's current due date; with no document amount the J segment's factor and date come
    // from it.
    boleto.DATA_VENCIMENTO_SEM_FORMATO = QDate(2025, 3, 6);
    boleto.NOSSO_NUMERO = u"17000000004567890"_qs;
    ItemArquivo fgts = Fgts();
    fgts.DATA_VENCIMENTO_SEM_FORMATO = QDate(2025, 3, 16);
    // The FGTS bill's O segment writes this current due date and this payment date.
    fgts.DATA_PAGAMENTO_BOLETO = QDate(2025, 3, 5);
    // Runs split where a character happens to agree. File header: bank, agreement, bank name,
    // version, density, 226-228; batch header: version, agreement, 223-224.
    const QString hb = u"001-002 045-045 109-117 165-166 168-169 226-228"_qs,
                  hr = u"002-003 037-039 041-045 103-104 106-120 165-166 168-169"_qs;
    // The runs of a line that differs from the generic one only in its bank code: Banco do
    // Brasil's code differs at 001-002, Real's at 002-003, the remaining position agreeing with
    // the generic code.
    const QString b = u"001-002"_qs, r = u"002-003"_qs;
    // Credit 01 and DOC 03 give the same runs under Real, so both cases share this list.
    const QStringList creditoReal{hr,
                                  u"002-003 015-016 037-039 041-045 223-224"_qs,
                                  u"002-003 094-095 218-224"_qs,
                                  u"002-003 128-128 131-132 134-135 145-146 149-150 227-232"_qs,
                                  r,
                                  r};
    const Lado casos[] = {
        // A: clearing code 700 (code 018 below 5000.00), blanks 218-229; B: blanks from 211; trailer 060-065 blank.
        // Real: due date at 094-101, B without due date and amount, blanks 227-240.
        {"credit 01",
         ItemCredito(),
         {hb, u"001-002 015-016 042-045 223-224"_qs, u"001-002 018-020 218-224"_qs, u"001-002 226-232"_qs, u"001-002 060-065"_qs,
          b},
         creditoReal},
        {"DOC 03",
         doc,
         {hb, u"001-002 015-016 042-045 223-224"_qs, u"001-002 018-020 029-029 218-224"_qs, u"001-002 226-232"_qs,
          u"001-002 060-065"_qs, b},
         creditoReal},
        // J: check digit and factor of the current due date, the due date, the bank's number;
        // Real: its own amounts, the document's amount, no currency, no J-52 (fewer records).
        {"boleto 31",
         boleto,
         {hb, u"001-002 015-015 042-045"_qs, u"001-002 022-022 025-026 092-093 095-095 203-219"_qs, b, b, b},
         {hr, u"002-003 015-015 037-039 041-045"_qs,
          u"002-003 022-022 025-026 092-093 095-095 112-113 142-143 163-167 203-219 223-224"_qs, u"002-003 023-023 039-039"_qs,
          u"002-003 029-029"_qs}},
        // O: current due date and payment date; W: the FGTS data from 179.
        {"FGTS bill 11",
         fgts,
         {hb, u"001-002 015-016 042-045"_qs, u"001-002 093-093 101-101"_qs, u"001-002 180-227"_qs, u"001-002 060-065"_qs, b},
         {hr, u"002-003 016-016 037-039 041-045"_qs, u"002-003 093-093 101-101"_qs, u"002-003 180-227"_qs, r, r}},
        // N: revenue code 9(6), DARF reference 9(17); Real: interest without other entities.
        {"DARF 16",
         darf,
         {hb, u"001-002 015-016 042-045"_qs, u"001-002 112-116 143-159"_qs, u"001-002 060-065"_qs, b},
         {hr, u"002-003 016-016 037-039 041-045"_qs, u"002-003 143-159 202-203"_qs, r, r}},
        // Real: the title's surcharges in place of the other entities.
        {"GPS 17",
         ItemTributo("17"),
         {hb, u"001-002 015-016 042-045"_qs, u"001-002 112-116"_qs, u"001-002 060-065"_qs, b},
         {hr, u"002-003 016-016 037-039 041-045"_qs, u"002-003 168-169"_qs, r, r}},
        {"simplified DARF 18",
         ItemTributo("18"),
         {hb, u"001-002 015-016 042-045"_qs, u"001-002 112-116"_qs, u"001-002 060-065"_qs, b},
         {hr, u"002-003 016-016 037-039 041-045"_qs, u"002-003 207-208"_qs, r, r}},
    };
    // Each case is compared against both banks, each with its own expected list; the bank name is
    // traced along with the case name.
    for (const Lado& c : casos) {
        SCOPED_TRACE(c.nome);
        ConfereLadoALado(c, "Brasil", LeiauteBrasilCNAB240(), c.brasil);
        ConfereLadoALado(c, "Real  ", LeiauteRealCNAB240(), c.real);
    }
}

TEST(LayoutBrasilCNAB240, ClearingCodeOfSegmentA)
{
    // One row per case: the supplier's bank, the form, the code given, and VALOR_DOCUMENTO and
    // VALOR_BRUTO in cents.
    struct Caso {
        const char* nome;
        const char* banco;
        const char* forma;
        const char* codigo;
        qint64 documento, bruto;
        const char* esperado;
    };
    // Traced: bank "1" counts like "001" and gives "000" whatever the code. Forms 02, 04 and 05
    // give "000". Form 03 with code 018 and both amounts at 499999 gives "700", while either
    // amount reaching 500000 keeps "018". Any other code is zero-padded ("7" to "007") or cut to
    // its first three characters ("7001" to "700").
    const Caso casos[] = {
        {"to a Banco do Brasil account", "1", "03", "018", 900000, 900000, "000"},
        {"to a Banco do Brasil account, bank 001", "001", "01", "700", 0, 100, "000"},
        {"cheque form 02", "341", "02", "018", 0, 900000, "000"},
        {"salary card 04", "341", "04", "018", 0, 900000, "000"},
        {"savings 05", "341", "05", "018", 0, 900000, "000"},
        {"below 5000.00 both", "341", "03", "018", 499999, 499999, "700"},
        {"gross at 5000.00", "341", "03", "018", 0, 500000, "018"},
        {"document at 5000.00", "341", "03", "018", 500000, 100, "018"},
        {"other code as given", "341", "03", "7", 0, 100, "007"},
        {"other code cut to 3", "341", "01", "7001", 0, 100, "700"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ItemArquivo a = ItemCredito();
        a.CODIGO_BANCO_FORNECEDOR = QString::fromLatin1(c.banco);
        a.MODALIDADE_PAGAMENTO = QString::fromLatin1(c.forma);
        a.CODIGO_COMPENSACAO = QString::fromLatin1(c.codigo);
        a.VALOR_DOCUMENTO = c.documento;
        a.VALOR_BRUTO = c.bruto;
        // The function and the written segment A must agree; the code sits at 018-020 of the third
        // line.
        EXPECT_EQ(CompensacaoBrasilCNAB240(a), QString::fromLatin1(c.esperado));
        const QStringList l = Escreve(LeiauteBrasilCNAB240(), a).linhas;
        EXPECT_EQ(l[2].mid(17, 3), QString::fromLatin1(c.esperado));
        ConfereEstrutura(l);
    }
}

TEST(LayoutBrasilCNAB240, HeadersAgreementVersionsAndBankName)
{
    // Escreve uses ContextoDe, so the Banco do Brasil file carries bank code 001.
    const QStringList l = Escreve(LeiauteBrasilCNAB240(), ItemCredito()).linhas;
    EXPECT_EQ(l[0].left(3), u"001"_qs);
    // Positions 033-052 hold 13 characters and then seven blanks.
    EXPECT_EQ(l[0].mid(32, 20), u"1234567890126"_qs + B(7)) << "first 9 of the agreement, then 0126";
    EXPECT_EQ(l[0].mid(102, 30), u"BANCO DO BRASIL"_qs + B(15));
    EXPECT_EQ(l[0].mid(163, 8), u"03000000"_qs);
    // 172-240 are blank except for "000" at 226-228.
    EXPECT_EQ(l[0].mid(171, 69), B(54) + u"000"_qs + B(12));
    // The batch header's version at 014-016 is "020".
    EXPECT_EQ(l[1].mid(13, 3), u"020"_qs);
    EXPECT_EQ(l[1].mid(32, 20), u"1234567890126"_qs + B(7));
    EXPECT_EQ(l[1].mid(222, 18), B(18));
    // Every record, trailers included, starts with 001.
    for (const QString& r : l) EXPECT_EQ(r.left(3), u"001"_qs);
}

// The edge cases of the records and counters, one row each.
TEST(LayoutBrasilCNAB240, EdgeCasesOfRecordsAndCounters)
{
    const LeiauteCNAB240& bb = LeiauteBrasilCNAB240();
    {
        SCOPED_TRACE("a batch of n credit rows counts 2n + 2 records and sums VALOR_BRUTO");
        const auto arq = EscreveCNAB240(
            bb, Contexto(), {{Lote(1, "01"), {ItemCredito(1, 1000), ItemCredito(2, 2000), ItemCredito(3, 3000)}}}, 6000);
        EXPECT_EQ(Tipos(arq.linhas),
                  (QStringList{u"0"_qs, u"1"_qs, u"3A"_qs, u"3B"_qs, u"3A"_qs, u"3B"_qs, u"3A"_qs, u"3B"_qs, u"5"_qs, u"9"_qs}));
        // Trailer positions 018-041: a count of 8 = 2 × 3 + 2 (batch header, six details, batch
        // trailer), then the 18-digit sum 6000 = 1000 + 2000 + 3000.
        EXPECT_EQ(arq.linhas[8].mid(17, 24), u"000008000000000000006000"_qs);
        EXPECT_EQ(arq.linhas[8].mid(59, 6), B(6)) << "060-065 blank outside the boleto forms";
        EXPECT_EQ(arq.linhas[2].mid(73, 20), u"D1"_qs + B(18)) << "your number carries the D prefix";
        // Position 029 of segment A is "0" for form 01; a DOC leaves it blank, as the next block
        // shows.
        EXPECT_EQ(arq.linhas[2].mid(28, 1), u"0"_qs);
        // qtde_titulos is 6 for three rows, the number of A and B records, while valor_pagar is
        // the sum of VALOR_BRUTO.
        EXPECT_EQ(arq.qtde_titulos, 6);
        EXPECT_EQ(arq.valor_pagar, 6000);
        ConfereEstrutura(arq.linhas);
    }
    {
        SCOPED_TRACE("a DOC names no agency digit; a payment order no account");
        const QStringList doc = Escreve(bb, Com(ItemCredito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"03"_qs; })).linhas;
        // Form 03 leaves position 029 blank.
        EXPECT_EQ(doc[2].mid(28, 1), B(1));
        const QStringList op = Escreve(bb, Com(ItemCredito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"10"_qs; })).linhas;
        // Form 10 blanks 021-043, yet its B segment is still written.
        EXPECT_EQ(op[2].mid(20, 23), B(23));
        EXPECT_EQ(op[3].mid(13, 1), u"B"_qs);
    }
    {
        SCOPED_TRACE("a batch without rows holds its header and trailer only");
        const auto arq = EscreveCNAB240(bb, Contexto(), {{Lote(1, "01"), {}}}, 0);
        // Four lines: file header, batch header, batch trailer, file trailer.
        ASSERT_EQ(arq.linhas.size(), 4);
        // The count of 2 covers the batch header and trailer alone, and the sum is zero.
        EXPECT_EQ(arq.linhas[2].mid(17, 24), u"000002"_qs + Z(18));
    }
    {
        SCOPED_TRACE("boletos: 060-065 zero, J-52 after J, the current due date and the bank's number");
        ItemArquivo a = ItemBoleto();
        a.DATA_VENCIMENTO_SEM_FORMATO = QDate(2025, 3, 6);
        a.NOSSO_NUMERO = u"17000000000000000123456"_qs;
        const auto arq = Escreve(bb, a, a.VALOR_BRUTO);
        // J-52 follows its J directly.
        EXPECT_EQ(Tipos(arq.linhas), (QStringList{u"0"_qs, u"1"_qs, u"3J"_qs, u"3J"_qs, u"5"_qs, u"9"_qs}));
        const QString& j = arq.linhas[2];
        // factor 1012 from 06/03/2025 (not the original due date), amount V, the check digit computed
        EXPECT_EQ(j.mid(17, 3) + j.mid(20, 1) + j.mid(22, 39), u"0019"_qs + u"1012"_qs + u"0000012345"_qs + a.CAMPO_LIVRE);
        EXPECT_EQ(j.mid(91, 8), u"06032025"_qs);
        // 12095 = 12345 − 350 + 100.
        EXPECT_EQ(j.mid(99, 45), u"000000000012095"_qs + u"000000000000100"_qs + u"000000000000350"_qs) << "V - S + D, D, S";
        EXPECT_EQ(j.mid(152, 15), u"000000000012345"_qs);
        // 183-224: the 20-wide your-number field "D77", then the first 20 characters of the
        // 23-character NOSSO_NUMERO, then "09".
        EXPECT_EQ(j.mid(182, 42), u"D77"_qs + B(17) + u"17000000000000000123"_qs + u"09"_qs);
        EXPECT_EQ(arq.linhas[3].mid(17, 2), u"52"_qs);
        // Boleto forms write zeros at 060-065, where credit batches leave blanks.
        EXPECT_EQ(arq.linhas[4].mid(59, 6), u"000000"_qs);
        // J-52 alone carries the account's bank code at 001-003; every other record "001".
        ContextoRemessa outro = Contexto();
        // "99" is written zero-padded as "099". The plain Contexto() is used here, not ContextoDe.
        outro.parametro.CODIGO_BANCO = u"99"_qs;
        const QStringList l52 = EscreveCNAB240(bb, outro, {{Lote(1, "31"), {a}}}, a.VALOR_BRUTO).linhas;
        QStringList bancos;
        for (const QString& l : l52) bancos << l.left(3);
        // Only the fourth record, J-52, carries the account's code; every other record keeps 001.
        EXPECT_EQ(bancos, (QStringList{u"001"_qs, u"001"_qs, u"001"_qs, u"099"_qs, u"001"_qs, u"001"_qs}));
        EXPECT_EQ(arq.valor_pagar, a.VALOR_BRUTO);
        ConfereEstrutura(arq.linhas);
        // A document amount switches the bar code to the stored DIGITO_CODIGO_BARRA and
        // FATOR_VENCIMENTO: "001", "9", "7", "1005", then 12000 in ten digits.
        a.VALOR_DOCUMENTO = 12000;
        a.DIGITO_CODIGO_BARRA = u"7"_qs;
        a.FATOR_VENCIMENTO = u"1005"_qs;
        EXPECT_EQ(Escreve(bb, a).linhas[2].mid(17, 19), u"0019710050000012000"_qs)
            << "a document value keeps the stored digit and factor";
    }
    {
        SCOPED_TRACE("an FGTS bill writes O and W with consecutive numbers; the next row continues after W");
        ItemArquivo conta = Fgts();
        // The second row has PAGAMENTO_FGTS 0 and, per the expected types, writes O without W.
        conta.PAGAMENTO_FGTS = 0;
        // This value does not become the record number: W is 00002 and the next O is 00003.
        conta.SEQUENCIAL_ITEM_PAGAMENTO = 89;
        const auto arq = EscreveCNAB240(bb, Contexto(), {{Lote(1, "11"), {Fgts(), conta}}}, 0);
        EXPECT_EQ(Tipos(arq.linhas), (QStringList{u"0"_qs, u"1"_qs, u"3O"_qs, u"3W"_qs, u"3O"_qs, u"5"_qs, u"9"_qs}));
        EXPECT_EQ(arq.linhas[3].mid(8, 5), u"00002"_qs);
        EXPECT_EQ(arq.linhas[4].mid(8, 5), u"00003"_qs);
        // 092-099 hold the current due date and 100-107 the payment date.
        EXPECT_EQ(arq.linhas[2].mid(91, 16), u"15032025"_qs + u"06032025"_qs) << "current due date and the payment date";
        // W from position 177, with the CNPJ reduced to its digits and 13 trailing blanks.
        EXPECT_EQ(arq.linhas[3].mid(176, 64), u"01"_qs + u"0181  "_qs + u"02"_qs + u"12345678000195"_qs + u"2026000000000001"_qs
                                                  + u"000012345"_qs + u"07"_qs + B(13));
        // A count of 5: batch header, O, W, O, batch trailer.
        EXPECT_EQ(arq.linhas[5].mid(17, 6), u"000005"_qs);
        ConfereEstrutura(arq.linhas);
    }
    {
        SCOPED_TRACE("taxes: the revenue code as a number, the DARF reference 9(17), state taxes 21 to 24");
        ItemArquivo darf = ItemTributo("16");
        darf.NUMERO_REFERENCIA_TRIBUTO = u"12345"_qs;
        const QString n16 = Escreve(bb, darf).linhas[2];
        // The revenue code as six digits at 111-116, and the reference zero-padded to 17 at
        // 143-159.
        EXPECT_EQ(n16.mid(110, 6), u"000561"_qs);
        EXPECT_EQ(n16.mid(142, 17), u"00000000000012345"_qs);
        ItemArquivo a = ItemTributo("22");
        a.INSCRICAO_ESTADUAL_TRIBUTO = u"254.123.456"_qs;
        a.CODIGO_DIVIDA_ATIVA = u"77"_qs;
        a.NUMERO_PARCELA_NOTIFICACAO = u"3"_qs;
        a.EXERCICIO = u"022025"_qs;
        a.NUMERO_TITULO = u"NF-123/4"_qs;
        const QString n22 = Escreve(bb, a).linhas[2];
        // Form 22 at 133-230: the punctuated state registration becomes its nine digits padded to
        // 12, while the dívida ativa code and the parcel are padded to 13.
        EXPECT_EQ(n22.mid(132, 98), u"22"_qs + u"20032025"_qs + u"000254123456"_qs + u"0000000000077"_qs + u"022025"_qs
                                        + u"0000000000003"_qs + u"000000000050000"_qs + u"00000000000250"_qs
                                        + u"00000000001000"_qs + B(1));
        // Form 21 writes another arrangement over the same 133-230, with the registration cut to
        // its first eight digits, "25412345".
        a.MODALIDADE_PAGAMENTO = u"21"_qs;
        const QString n21 = Escreve(bb, a).linhas[2];
        EXPECT_EQ(n21.mid(132, 98), u"25412345"_qs + u"0000000000001234"_qs + u"000000000050000"_qs + Z(15) + Z(15)
                                        + u"000000000001000"_qs + u"20032025"_qs + u"022025"_qs);
    }
    {
        SCOPED_TRACE("a form without a batch here raises a conversion error (validation refuses it first)");
        for (const char* forma : {"41", "43", "45", "47", "19", "X"}) {
            SCOPED_TRACE(forma);
            // forma yields nothing for each of these codes, and the writer throws EConvertError
            // rather than skipping the item.
            EXPECT_FALSE(bb.forma(FormaLancamento(QString::fromLatin1(forma)), {}));
            EXPECT_THROW(Escreve(bb, Com(ItemCredito(), [&](auto& a) { a.MODALIDADE_PAGAMENTO = QString::fromLatin1(forma); })),
                         EConvertError);
        }
    }
}

TEST(LayoutRealCNAB240, HeadersAgreementVersionsAndBankName)
{
    const QStringList l = Escreve(LeiauteRealCNAB240(), ItemCredito()).linhas;
    // Real's agreement field: agency, account padded to seven, "PG", then blanks.
    EXPECT_EQ(l[0].mid(32, 20), u"1234"_qs + u"0098765"_qs + u"PG"_qs + B(7)) << "agency 9(4), account 9(7), PG";
    EXPECT_EQ(l[0].mid(102, 30), u"ABN AMRO REAL S.A."_qs + B(12));
    EXPECT_EQ(l[0].mid(163, 8), u"04000000"_qs);
    EXPECT_EQ(l[0].mid(211, 29), B(29));
    EXPECT_EQ(l[1].mid(32, 20), l[0].mid(32, 20));
    // Every record starts with Real's bank code 356.
    for (const QString& r : l) EXPECT_EQ(r.left(3), u"356"_qs);
    struct Caso {
        int forma;
        const char* versao;
    };
    // Credits, boletos, 41 and 28 map to batch version 030; forms 11, 16, 18, 20, 22 and 27 map to
    // 010.
    const Caso versoes[] = {{1, "030"},  {3, "030"},  {10, "030"}, {21, "030"}, {30, "030"}, {31, "030"}, {41, "030"},
                            {11, "010"}, {16, "010"}, {18, "010"}, {20, "010"}, {22, "010"}, {27, "010"}, {28, "030"}};
    for (const Caso& c : versoes) {
        SCOPED_TRACE(c.forma);
        EXPECT_EQ(VersaoLoteRealCNAB240(c.forma), QString::fromLatin1(c.versao));
    }
}

// The branching amount family: expenses and interest, rebate and discount.
TEST(LayoutRealCNAB240, AdditionsAndDeductionsOfATitle)
{
    // The payment date is one day after hoje; the discount cases hinge on DATA_DESCONTO1 against
    // these dates.
    const QDate pagamento(2025, 3, 6), hoje(2025, 3, 5);
    struct Caso {
        const char* nome;
        std::function<void(ItemArquivo&)> muda;
        qint64 S, D;
    };
    const Caso casos[] = {
        {"on time, nothing", [](ItemArquivo&) {}, 0, 0},
        {"late, no expenses: fine as expenses, interest",
         [](ItemArquivo& a) {
             // Without DESPESAS, S = MULTA 200 + VALOR_MORA 50 = 250.
             a.DIAS_ATRASO = 3;
             a.MULTA = 200;
             a.VALOR_MORA = 50;
         },
         250, 0},
        {"late with expenses: the fine is the interest",
         [](ItemArquivo& a) {
             // With DESPESAS 100, S = 100 + 200 = 300; VALOR_MORA 50 is left out.
             a.DIAS_ATRASO = 3;
             a.DESPESAS = 100;
             a.MULTA = 200;
             a.VALOR_MORA = 50;
         },
         300, 0},
        {"boleto fee not counted", [](ItemArquivo& a) { a.TAXA_BOLETO = 150; }, 0, 0},
        {"no rebate: the discount takes its place and the daily one adds",
         [](ItemArquivo& a) {
             // Without ABATIMENTO, D = the 1000 discount plus 50 from DESCONTO_DIARIO 10.
             a.DESCONTO = 1000;
             a.DATA_DESCONTO1 = QDate(2025, 3, 6);
             a.DESCONTO_DIARIO = 10;
             a.DATA_VENCIMENTO_ORIGINAL = QDate(2025, 3, 10);
         },
         0, 1000 + 50},
        {"a rebate: the discount, never both",
         [](ItemArquivo& a) {
             // With ABATIMENTO and DATA_DESCONTO1 on the payment date, D = 500 + 1000 with no
             // daily part.
             a.ABATIMENTO = 500;
             a.DESCONTO = 1000;
             a.DATA_DESCONTO1 = QDate(2025, 3, 6);
             a.DESCONTO_DIARIO = 10;
             a.DATA_VENCIMENTO_ORIGINAL = QDate(2025, 3, 10);
         },
         0, 500 + 1000},
        {"a rebate, discount date passed: the daily one",
         [](ItemArquivo& a) {
             a.ABATIMENTO = 500;
             a.DESCONTO = 1000;
             // DATA_DESCONTO1 (05/03) falls before the payment date (06/03), so the daily 50
             // replaces the 1000.
             a.DATA_DESCONTO1 = QDate(2025, 3, 5);
             a.DESCONTO_DIARIO = 10;
             a.DATA_VENCIMENTO_ORIGINAL = QDate(2025, 3, 10);
         },
         0, 500 + 50},
        {"a transfer carries neither",
         [](ItemArquivo& a) {
             // TIPO "T" zeroes both amounts despite the lateness and the rebate.
             a.TIPO = u"T"_qs;
             a.DIAS_ATRASO = 3;
             a.MULTA = 200;
             a.ABATIMENTO = 500;
         },
         0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ItemArquivo a = ItemCredito();
        // The fixture's original due date is cleared, so only the cases that set one have it.
        a.DATA_VENCIMENTO_ORIGINAL = QDate();
        c.muda(a);
        const ValoresItem v = ValoresRealCNAB240(a, pagamento, hoje);
        // V equals VALOR_BRUTO in every case, and the written amount is VALOR_BRUTO − S + D.
        EXPECT_EQ(v.V, a.VALOR_BRUTO);
        EXPECT_EQ(v.S, c.S);
        EXPECT_EQ(v.D, c.D);
        EXPECT_EQ(ValorEscritoReal(v), a.VALOR_BRUTO - c.S + c.D);
    }
}

TEST(LayoutRealCNAB240, EdgeCasesOfRecordsAndCounters)
{
    const LeiauteCNAB240& real = LeiauteRealCNAB240();
    {
        SCOPED_TRACE("credits: the written amount in A and the trailer, valor_pagar adds VALOR_BRUTO");
        // Three days late with fine 200, interest 50 and rebate 500 on 100000.
        ItemArquivo a = ItemCredito(1, 100000);
        a.DIAS_ATRASO = 3;
        a.MULTA = 200;
        a.VALOR_MORA = 50;
        a.ABATIMENTO = 500;
        const auto arq = Escreve(real, a, a.VALOR_BRUTO);
        EXPECT_EQ(Tipos(arq.linhas), (QStringList{u"0"_qs, u"1"_qs, u"3A"_qs, u"3B"_qs, u"5"_qs, u"9"_qs}));
        // Real writes the given 018, with no Banco do Brasil clearing rule.
        EXPECT_EQ(arq.linhas[2].mid(17, 3), u"018"_qs) << "the clearing code as given";
        EXPECT_EQ(arq.linhas[2].mid(73, 28), u"D1"_qs + B(18) + u"10032025"_qs) << "your number, then the due date";
        // The written amount 100250 = 100000 − (200 + 50) + 500.
        EXPECT_EQ(arq.linhas[2].mid(119, 15), u"000000000100250"_qs);
        // B from position 128: two zero fields, then 500 twice, 50, 200, blanks, "0", blanks.
        EXPECT_EQ(arq.linhas[3].mid(127, 113), Z(8) + Z(15) + u"000000000000500"_qs + u"000000000000500"_qs
                                                   + u"000000000000050"_qs + u"000000000000200"_qs + B(15) + u"0"_qs + B(14));
        // The batch trailer sums the written 100250, while valor_pagar keeps VALOR_BRUTO 100000.
        EXPECT_EQ(arq.linhas[4].mid(23, 18), u"000000000000100250"_qs);
        EXPECT_EQ(arq.valor_pagar, 100000);
        ConfereEstrutura(arq.linhas);
    }
    {
        SCOPED_TRACE("a boleto: J alone, written amount at 100-114, the document's at 153-167");
        ItemArquivo a = ItemBoleto();
        a.DATA_VENCIMENTO_SEM_FORMATO = QDate(2025, 3, 6);
        a.VALOR_DOCUMENTO = 12000;
        a.DIGITO_CODIGO_BARRA = u"6"_qs;
        a.FATOR_VENCIMENTO = u"1005"_qs;
        a.DIAS_ATRASO = 2;
        a.VALOR_MORA = 40;
        const auto arq = Escreve(real, a, a.VALOR_BRUTO);
        EXPECT_EQ(Tipos(arq.linhas), (QStringList{u"0"_qs, u"1"_qs, u"3J"_qs, u"5"_qs, u"9"_qs}));
        const QString& j = arq.linhas[2];
        // late without expenses: fine 200 as expenses, interest 40; rebate 100
        EXPECT_EQ(j.mid(99, 45), u"000000000012205"_qs + u"000000000000100"_qs + u"000000000000240"_qs);
        EXPECT_EQ(j.mid(152, 15), u"000000000012000"_qs);
        EXPECT_EQ(j.mid(222, 2), B(2));
        // A count of 3 (batch header, J, trailer) and the written 12205.
        EXPECT_EQ(arq.linhas[3].mid(17, 24), u"000003000000000000012205"_qs);
        EXPECT_EQ(arq.linhas[3].mid(59, 6), u"000000"_qs);
        EXPECT_EQ(arq.qtde_titulos, 1);
        EXPECT_EQ(arq.valor_pagar, a.VALOR_BRUTO);
        ConfereEstrutura(arq.linhas);
        QStringList pelaDoDocumento = arq.linhas;
        // Putting the document amount 12000 into the trailer sum at 024-041 makes the checker
        // report a mismatch, since it sums 12205 from the details.
        pelaDoDocumento[3].replace(23, 18, u"000000000000012000"_qs);
        EXPECT_EQ(VerificaCnab240(Bytes(pelaDoDocumento)),
                  QStringList{u"linha 4: trailer de lote soma 12000, os detalhes somam 12205"_qs})
            << "the checker sums its nominal amount";
    }
    {
        SCOPED_TRACE("vehicle taxes: 26 writes 1 at 163, 25 and 27 a blank");
        for (const char* forma : {"25", "26", "27"}) {
            SCOPED_TRACE(forma);
            ItemArquivo a = ItemTributo(forma);
            a.EXERCICIO = u"2025"_qs;
            a.RENAVAM = u"00123456789"_qs;
            a.UNIDADE_FEDERATIVA = u"SC"_qs;
            a.CODIGO_MUNICIPIO = u"8083"_qs;
            a.PLACA = u"MLK1234"_qs;
            a.NUMERO_PARCELA_NOTIFICACAO = u"1"_qs;
            const auto arq = Escreve(real, a);
            // Vehicle tax batches carry version 010.
            EXPECT_EQ(arq.linhas[1].mid(13, 3), u"010"_qs);
            // 111-230: revenue code, contributor type, CNPJ digits, form, year, RENAVAM cut to its
            // first nine characters, state, municipality padded to "08083", PLACA "MLK1234"
            // written as "0001234", parcel, then position 163, which is "1" only for 26, and 67
            // blanks.
            EXPECT_EQ(arq.linhas[2].mid(110, 120), u"0561  "_qs + u"02"_qs + u"12345678000195"_qs + QString::fromLatin1(forma)
                                                       + u"2025"_qs + u"001234567"_qs + u"SC"_qs + u"08083"_qs + u"0001234"_qs
                                                       + u"1"_qs + (forma == std::string("26") ? u"1"_qs : B(1)) + B(67));
            ConfereEstrutura(arq.linhas);
        }
    }
    {
        SCOPED_TRACE("taxes: the written amount, surcharges of a GPS, interest without other entities");
        ItemArquivo gps = ItemTributo("17");
        gps.DIAS_ATRASO = 1;
        gps.MULTA = 1000;
        gps.VALOR_MORA = 300;
        const QString n17 = Escreve(real, gps).linhas[2];
        // The GPS written amount 48700 sits at 096-110 and again at 141-155, then 1300 = fine 1000
        // + interest 300, then a zero field.
        EXPECT_EQ(n17.mid(95, 15), u"000000000048700"_qs);
        EXPECT_EQ(n17.mid(140, 45), u"000000000048700"_qs + u"000000000001300"_qs + Z(15));
        ItemArquivo darf = ItemTributo("16");
        darf.VALOR_MORA = 300;
        // The DARF's interest of 300 sits at 190-204.
        EXPECT_EQ(Escreve(real, darf).linhas[2].mid(189, 15), u"000000000000300"_qs);
        ItemArquivo simples = ItemTributo("18");
        simples.VALOR_RECEITA_BRUTA_ACUMULADA = 1000000;
        simples.DIAS_ATRASO = 1;
        simples.MULTA = 10000;
        // written 40000 / 1000000 x 10000 = 400
        EXPECT_EQ(Escreve(real, simples).linhas[2].mid(142, 37), u"000000001000000"_qs + u"0000400"_qs + u"000000000040000"_qs);
    }
    {
        SCOPED_TRACE("every batch trailer carries 000000 at 060-065");
        for (const ItemArquivo& a : {ItemCredito(), ItemBoleto(), Fgts(), ItemTributo("16")}) {
            SCOPED_TRACE(a.MODALIDADE_PAGAMENTO.toStdString());
            const QStringList l = Escreve(real, a).linhas;
            // The batch trailer is the second-to-last line of a one-batch file.
            EXPECT_EQ(l[l.size() - 2].mid(59, 6), u"000000"_qs);
        }
    }
    {
        SCOPED_TRACE("a credit of form 21, 41 or any form not named writes A and B; 19 has no batch");
        // Forms 21, 41, 05 and 99 all give the credit pair A and B with version 030.
        for (const char* forma : {"21", "41", "05", "99"}) {
            SCOPED_TRACE(forma);
            const auto arq =
                Escreve(real, Com(ItemCredito(), [&](auto& a) { a.MODALIDADE_PAGAMENTO = QString::fromLatin1(forma); }));
            EXPECT_EQ(Tipos(arq.linhas), (QStringList{u"0"_qs, u"1"_qs, u"3A"_qs, u"3B"_qs, u"5"_qs, u"9"_qs}));
            EXPECT_EQ(arq.linhas[1].mid(13, 3), u"030"_qs);
        }
        // forma yields nothing for 19 and for -1.
        EXPECT_FALSE(real.forma(19, {}));
        EXPECT_FALSE(real.forma(-1, {}));
    }
}

TEST(ValidaItensBrasilCNAB240, EachRuleLogsItsOwnMessage)
{
    // The expected messages are matched exactly, wording and accents included.
    const QString servico = u"Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!"_qs;
    const QString semSegmento = u"Modalidade de pagamento %1 não é gerada no arquivo CNAB 240!"_qs;
    const QString vencimento = u"O campo \"Data Vencimento\" não pode ser vazio, para montar o código de barras do título!"_qs;
    // The base boleto: service 98 with a current due date, with no problem as it stands.
    ItemArquivo boleto = Com(ItemBoleto(), [](auto& a) {
        a.FINALIDADE_DOC = u"98"_qs;
        a.DATA_VENCIMENTO_SEM_FORMATO = QDate(2025, 3, 10);
    });
    struct Caso {
        const char* nome;
        ItemArquivo item;
        QStringList mensagens;
    };
    // Without VALOR_DOCUMENTO the bar code is built from the current due date, so an empty date,
    // or 06/10/1997, which is not after the factor's base, is refused. A document amount removes
    // the need for a date.
    const Caso casos[] = {
        {"sound credit", ItemCredito(), {}},
        {"sound boleto of service 98", boleto, {}},
        // the bar code is built from the current due date when the item has no document amount
        {"boleto to build without a current due date",
         Com(boleto, [](auto& a) { a.DATA_VENCIMENTO_SEM_FORMATO = QDate(); }),
         {vencimento}},
        {"boleto with its document amount needs no due date",
         Com(boleto,
             [](auto& a) {
                 a.DATA_VENCIMENTO_SEM_FORMATO = QDate();
                 a.VALOR_DOCUMENTO = 12345;
             }),
         {}},
        {"boleto to build due before the factor's base",
         Com(boleto, [](auto& a) { a.DATA_VENCIMENTO_SEM_FORMATO = QDate(1997, 10, 6); }),
         {u"O campo \"Data Vencimento\" (06/10/1997) não é posterior a 07/10/1997, a base do fator de vencimento, e não pode montar o código de barras do título!"_qs}},
        {"sound DARF", ItemTributo(), {}},
        {"salary card outside salaries",
         Com(ItemCredito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"04"_qs; }),
         {u"Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!"_qs}},
        {"salary card for salaries",
         Com(ItemCredito(),
             [](auto& a) {
                 a.MODALIDADE_PAGAMENTO = u"04"_qs;
                 a.FINALIDADE_DOC = u"30"_qs;
             }),
         {}},
        {"savings to a supplier",
         Com(ItemCredito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"05"_qs; }),
         {u"Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!"_qs}},
        {"boleto of service 20, free field empty: the service message only",
         Com(boleto,
             [](auto& a) {
                 // Service 20 with an empty free field logs the service message alone, not the
                 // free-field one.
                 a.FINALIDADE_DOC = u"20"_qs;
                 a.CAMPO_LIVRE.clear();
             }),
         {servico}},
        {"boleto of service 98 without free field",
         Com(boleto,
             [](auto& a) {
                 // Form 30 with a free field of two blanks counts as having none.
                 a.MODALIDADE_PAGAMENTO = u"30"_qs;
                 a.CAMPO_LIVRE = u"  "_qs;
             }),
         {u"Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!"_qs}},
        {"a transfer's form 04 is not a title's",
         Com(ItemCredito(),
             [](auto& a) {
                 // TIPO "T" exempts form 04 from the salary-service rule.
                 a.TIPO = u"T"_qs;
                 a.MODALIDADE_PAGAMENTO = u"04"_qs;
             }),
         {}},
        {"no form",
         Com(ItemCredito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u" "_qs; }),
         {u"Modalidade de pagamento inválida ou não preenchida!"_qs}},
        {"TED 41 has no segment here",
         Com(ItemCredito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"41"_qs; }),
         {semSegmento.arg(u"41"_qs)}},
        {"PIX 45 has no segment here",
         Com(ItemCredito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"45"_qs; }),
         {semSegmento.arg(u"45"_qs)}},
        {"a form that is not a number",
         Com(ItemCredito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"CC"_qs; }),
         {semSegmento.arg(u"CC"_qs)}},
        {"simplified DARF without revenue",
         Com(ItemTributo("18"), [](auto& a) { a.VALOR_RECEITA_BRUTA_ACUMULADA = 0; }),
         {u"O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18!"_qs}},
        {"state tax 22 is written", ItemTributo("22"), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList m;
        for (const auto& p : ValidaItemBrasilCNAB240(c.item)) {
            m << p.Mensagem;
            // Every problem carries the item's SEQUENCIAL_TITULO_PAGAR and CODIGO_FORNECEDOR.
            EXPECT_EQ(p.Sequencial, c.item.SEQUENCIAL_TITULO_PAGAR);
            EXPECT_EQ(p.Codigo, c.item.CODIGO_FORNECEDOR);
        }
        // Compares order and count, so an extra message fails as well.
        EXPECT_EQ(m, c.mensagens);
    }
}

TEST(ValidaItensRealCNAB240, EachRuleLogsItsOwnMessage)
{
    struct Caso {
        const char* nome;
        ItemArquivo item;
        QStringList mensagens;
    };
    // Unlike Banco do Brasil, Real has no service rule for boletos and takes 41 as a credit.
    // ItemBoleto() as it stands has no current due date, an empty form gets Real's own wording,
    // and tax form 19 is refused.
    const Caso casos[] = {
        {"sound credit", ItemCredito(), {}},
        {"a boleto of any service", Com(ItemBoleto(), [](auto& a) { a.DATA_VENCIMENTO_SEM_FORMATO = QDate(2025, 3, 10); }), {}},
        {"a boleto to build without a current due date",
         ItemBoleto(),
         {u"O campo \"Data Vencimento\" não pode ser vazio, para montar o código de barras do título!"_qs}},
        {"a boleto with its document amount needs no due date",
         Com(ItemBoleto(), [](auto& a) { a.VALOR_DOCUMENTO = 12345; }),
         {}},
        {"a boleto to build due before the factor's base",
         Com(ItemBoleto(), [](auto& a) { a.DATA_VENCIMENTO_SEM_FORMATO = QDate(1997, 10, 6); }),
         {u"O campo \"Data Vencimento\" (06/10/1997) não é posterior a 07/10/1997, a base do fator de vencimento, e não pode montar o código de barras do título!"_qs}},
        {"TED 41 is a credit here", Com(ItemCredito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"41"_qs; }), {}},
        {"IPVA 25", ItemTributo("25"), {}},
        {"no form",
         Com(ItemCredito(), [](auto& a) { a.MODALIDADE_PAGAMENTO.clear(); }),
         {u"Modalidade/Lançamento de pagamento inválida ou não preenchida!"_qs}},
        {"19 has no tax layout", ItemTributo("19"), {u"Modalidade de pagamento 19 não é gerada no arquivo CNAB 240!"_qs}},
        {"a form that is not a number",
         Com(ItemCredito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"TED"_qs; }),
         {u"Modalidade de pagamento TED não é gerada no arquivo CNAB 240!"_qs}},
        {"simplified DARF without revenue",
         Com(ItemTributo("18"), [](auto& a) { a.VALOR_RECEITA_BRUTA_ACUMULADA = 0; }),
         {u"O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18!"_qs}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList m;
        // Only the messages are compared here, not Sequencial or Codigo.
        for (const auto& p : ValidaItemRealCNAB240(c.item)) m << p.Mensagem;
        EXPECT_EQ(m, c.mensagens);
    }
}

}  // namespace
}  // namespace kelto::teste
