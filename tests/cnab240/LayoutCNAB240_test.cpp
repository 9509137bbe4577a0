// Literal lines written from the record tables of the generic CNAB 240 layout.
#include "cnab240/CamposCNAB240.h"
#include "cnab240/EscritorCNAB240.h"
#include "cnab240/LayoutBradescoCNAB240.h"
#include "cnab240/LayoutBrasilCNAB240.h"
#include "cnab240/LayoutCNAB240.h"
#include "cnab240/LayoutHSBCCNAB240.h"
#include "cnab240/LayoutItauCNAB240.h"
#include "cnab240/LayoutRealCNAB240.h"
#include "cnab240/LayoutSantanderCNAB240.h"
#include "shared/U_RotinasTexto.h"
#include "tests/cnab240/FixturesCNAB240.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

namespace kelto::teste {
namespace {

// Concatenates the pieces in order, so an expected record can be written one field per piece with
// each piece as wide as its field in the layout table; nothing here checks the widths, only
// EsperaLinha's total of 240.
QString Linha(std::initializer_list<QString> partes)
{
    QString l;
    for (const auto& p : partes) l += p;
    return l;
}

// The lines of a file of one batch with the given rows.
QStringList Linhas(const ContextoRemessa& c, const LoteRemessa& lote, std::vector<ItemArquivo> itens)
{
    // With no layout argument the writer uses the generic records; the total is given as 0 here,
    // whereas the Itaú and Santander tests pass the sum of the rows' VALOR_BRUTO.
    return EscreveCNAB240(c, {{lote, std::move(itens)}}, 0).linhas;
}

// A mismatch is reported twice: as the full strings through EXPECT_EQ, and as the 1-based position
// of the first differing character, which is the number to look up in the layout tables when a
// field shifts.
void EsperaLinha(const QString& obtida, const QString& esperada)
{
    // A fatal assertion in a helper returns only from the helper, so a miscounted expected line
    // skips the comparison while the calling test goes on to its next record.
    ASSERT_EQ(esperada.size(), 240) << "the expected line itself is wrong";
    EXPECT_EQ(obtida, esperada);
    // The loop is bounded by the shorter string, so when one line is a prefix of the other no
    // position is reported and only the EXPECT_EQ above shows the difference in length.
    for (int i = 0; i < std::min(obtida.size(), esperada.size()); ++i)
        if (obtida[i] != esperada[i]) {
            // Index i is 0-based: a mismatch at index 117 is reported as position 118, where the
            // CEP starts in segment B.
            ADD_FAILURE() << "first difference at position " << i + 1;
            break;
        }
}

// A date field as DDMMYYYY with every digit, at the edges of the years a date can carry; no date
// is an empty value (the 9(8) field then writes zeros).
TEST(LayoutCNAB240, DatesAsDayMonthYearDigits)
{
    // Years 1 and 999 have fewer than four digits and must still be zero-padded to four ("0001",
    // "0999"). Year 9999 is the widest that fits the field. An invalid QDate must give an empty
    // string.
    const struct {
        QDate data;
        const char* texto;
    } casos[] = {
        {QDate(2025, 3, 6), "06032025"}, {QDate(1999, 12, 31), "31121999"}, {QDate(1, 1, 1), "01010001"},
        {QDate(999, 7, 9), "09070999"},  {QDate(9999, 12, 31), "31129999"}, {QDate(), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(campos240::Data(c.data), QLatin1String(c.texto));
    }
    // every day of four centuries and the years around the first, as QDate writes them
    const QString formato = QStringLiteral("ddMMyyyy");
    // The range from 1899-12-30 to 2300-03-01 crosses 1900, 2100 and 2200, which are not leap
    // years, and 2000, which is. QDate's own text is the reference, so any slip in day or month
    // shows up as the first failing date.
    for (QDate d(1899, 12, 30); d <= QDate(2300, 3, 1); d = d.addDays(1))
        if (QString(campos240::Data(d)) != d.toString(formato)) {
            ADD_FAILURE() << d.toString(Qt::ISODate).toStdString();
            break;
        }
    // Around year 1 and in the negative years no literal is fixed; Data only has to agree with
    // what QDate::toString writes for the same format.
    for (QDate d(-2, 1, 1); d <= QDate(2, 12, 31); d = d.addDays(1))
        if (QString(campos240::Data(d)) != d.toString(formato)) {
            ADD_FAILURE() << d.toString(Qt::ISODate).toStdString();
            break;
        }
    // A five-digit year likewise only has to match QDate::toString, whatever width that gives.
    EXPECT_EQ(QString(campos240::Data(QDate(10000, 1, 1))), QDate(10000, 1, 1).toString(formato));
}

// Segment B 118-125: FormataNumero8 of the CEP (its digits without leading zeros, zero-filled to
// eight), its first five and the three after them.
TEST(LayoutCNAB240, SegmentBWritesTheCepAsFormataNumero8)
{
    // The cases mix punctuation, fewer than eight digits, an empty value, leading zeros, more than
    // eight digits and letters.
    const char* casos[] = {"01310-100", "1310100", "", "0", "00001234", "12.345-678", "123456789", "0123456789012", "CEP 7"};
    const ContextoRemessa c = Contexto();
    const LoteRemessa lote = Lote(1, "01");
    for (const char* cep : casos) {
        SCOPED_TRACE(cep);
        ItemArquivo a = ItemCredito();
        a.CEP_FORNECEDOR = QString::fromLatin1(cep);
        // FonteCNAB240 holds pointers to the context, the batch and the item; all three are locals
        // that outlive the Renderiza call below.
        FonteCNAB240 f;
        f.contexto = &c;
        f.lote = &lote;
        f.item = &a;
        // The expectation is built from FormataNumero8 itself. The test therefore pins where that
        // result lands and how it is split, at positions 118-122 and 123-125 (0-based mid(117,
        // 8)), not which digits it holds. The credit test below shows "01310" and "100" there.
        const QString formatado = FormataNumero8(a.CEP_FORNECEDOR);
        EXPECT_EQ(Renderiza(SegmentoB_CNAB240(), f).mid(117, 8), formatado.left(5) + formatado.mid(5, 3));
    }
}

// The launch form as the number its text holds, however written; -1 for none.
TEST(LayoutCNAB240, LaunchFormAsANumber)
{
    // Blanks around the digits, a tab and a leading plus are accepted. A minus sign, trailing
    // letters, blanks alone and eleven nines, which are too large for an int, all give -1. Ten
    // digits such as 1234567890 still fit.
    const struct {
        const char* texto;
        int forma;
    } casos[] = {
        {"01", 1},
        {"41", 41},
        {" 03 ", 3},
        {"\t30", 30},
        {"123456789", 123456789},
        {"1234567890", 1234567890},
        {"+5", 5},
        {"", -1},
        {"  ", -1},
        {"-1", -1},
        {"1a", -1},
        {"x", -1},
        {"99999999999", -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(FormaLancamento(QString::fromLatin1(c.texto)), c.forma);
    }
}

TEST(LayoutCNAB240, EveryTableTilesItsRecord)
{
    // Exactly 13 generic tables are expected, so adding or dropping one fails here until the count
    // is changed. Each table must be 240 wide and ProblemasDeCobertura must report nothing; its
    // messages are joined one per line into the failure.
    const auto tabelas = TabelasCNAB240();
    EXPECT_EQ(tabelas.size(), 13u);
    for (const TabelaCNAB240* t : tabelas) {
        SCOPED_TRACE(t->nome.toStdString());
        EXPECT_EQ(t->largura, 240);
        const QStringList problemas = ProblemasDeCobertura(*t);
        EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
    }
}

// Which variant of segment N each launch form writes first in every layout; a form not listed for
// a layout writes no segment N there (nor anywhere among its rows).
TEST(LayoutCNAB240, EachTaxFormWritesItsVariantOfSegmentNAndNoOtherFormWritesOne)
{
    struct Caso {
        const char* nome;
        const LeiauteCNAB240* leiaute;
        std::map<int, QString> variantes;  // form -> name of its segment N table
    };
    // The trailing blank matters: every segment N table name starts with this prefix, and the
    // startsWith check further down relies on it to recognise one.
    const QString n = QStringLiteral("segmento N ");
    const Caso casos[] = {
        {"genérico", &LeiauteGenericoCNAB240(), {{16, n + "DARF"}, {17, n + "GPS"}, {18, n + "DARF Simples"}}},
        {"Bradesco",
         &LeiauteBradescoCNAB240(),
         {{16, n + "DARF Bradesco"},
          {17, n + "GPS Bradesco"},
          {18, n + "DARF Simples Bradesco"},
          {21, n + "Bradesco 21"},
          {22, n + "Bradesco 22 a 24"},
          {23, n + "Bradesco 22 a 24"},
          {24, n + "Bradesco 22 a 24"}}},
        {"Brasil",
         &LeiauteBrasilCNAB240(),
         {{16, n + "DARF Brasil"},
          {17, n + "GPS Brasil"},
          {18, n + "DARF Simples Brasil"},
          {21, n + "Brasil 21"},
          {22, n + "Brasil 22 a 24"},
          {23, n + "Brasil 22 a 24"},
          {24, n + "Brasil 22 a 24"}}},
        {"Real",
         &LeiauteRealCNAB240(),
         {{16, n + "Real DARF"},
          {17, n + "Real GPS"},
          {18, n + "Real DARF Simples"},
          {22, n + "Real 22 a 24"},
          {23, n + "Real 22 a 24"},
          {24, n + "Real 22 a 24"},
          {25, n + "Real 25 a 27"},
          {26, n + "Real 25 a 27"},
          {27, n + "Real 25 a 27"}}},
        {"Itaú",
         &LeiauteItauCNAB240(),
         {{16, n + "Itau DARF"},
          {17, n + "Itau GPS"},
          {18, n + "Itau DARF Simples"},
          {22, n + "Itau GARE"},
          {25, n + "Itau IPVA"},
          {27, n + "Itau DPVAT"}}},
        {"Santander",
         &LeiauteSantanderCNAB240(),
         {{16, n + "Santander DARF"},
          {17, n + "Santander GPS"},
          {18, n + "Santander DARF Simples"},
          {22, n + "Santander GARE"},
          {23, n + "Santander GARE"},
          {24, n + "Santander GARE"},
          {25, n + "Santander veiculo"},
          {26, n + "Santander veiculo"},
          {27, n + "Santander veiculo"}}},
        {"HSBC", &LeiauteHSBCCNAB240(), {}},
    };
    const ParametroRemessa parametro;
    // Each layout is probed for every form from 0 to 99, so a segment N appearing for a form
    // absent from its map fails too. HSBC's empty map means no form may write one there.
    for (const Caso& c : casos)
        for (int forma = 0; forma <= 99; ++forma) {
            SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(forma));
            const std::optional<FormaCNAB240> f = c.leiaute->forma(forma, parametro);
            const auto v = c.variantes.find(forma);
            if (v != c.variantes.end()) {
                // This assertion is fatal because front() below would be undefined on an empty
                // list; a listed form without records or details ends the whole test.
                ASSERT_TRUE(f && !f->detalhes.empty());
                EXPECT_EQ(f->detalhes.front().tabela->nome, v->second);
            }
            // A form for which the layout has no records yields no FormaCNAB240, and there is
            // nothing further to check.
            if (!f) continue;
            // The index starts at 1 when the form is listed, because its first detail was just
            // checked to be the right segment N. Otherwise it starts at 0, so no later detail of
            // any form may be a segment N table.
            for (std::size_t i = v != c.variantes.end() ? 1 : 0; i < f->detalhes.size(); ++i)
                EXPECT_FALSE(f->detalhes[i].tabela->nome.startsWith(n)) << f->detalhes[i].tabela->nome.toStdString();
        }
}

// A modality stored with a trailing blank chooses its records by its digits; the batch header of
// every CNAB 240 layout writes those digits at 012-013, and every record keeps its 240 characters.
TEST(LayoutCNAB240, AModalityStoredWithABlankIsWrittenTrimmedInEveryBatchHeader)
{
    // All seven CNAB 240 layouts are run through the same row.
    const std::pair<const char*, const LeiauteCNAB240*> leiautes[] = {
        {"genérico", &LeiauteGenericoCNAB240()}, {"Bradesco", &LeiauteBradescoCNAB240()},
        {"Brasil", &LeiauteBrasilCNAB240()},     {"Real", &LeiauteRealCNAB240()},
        {"Itaú", &LeiauteItauCNAB240()},         {"Santander", &LeiauteSantanderCNAB240()},
        {"HSBC", &LeiauteHSBCCNAB240()},
    };
    for (const auto& [nome, leiaute] : leiautes) {
        SCOPED_TRACE(nome);
        ItemArquivo a = ItemCredito();
        // The stored modality and the batch's form both carry a trailing blank, "01 ".
        a.MODALIDADE_PAGAMENTO = u"01 "_qs;
        // 150075 is the credit fixture's gross amount, the same value its segment A shows in the
        // credit test.
        const QStringList l = EscreveCNAB240(*leiaute, Contexto(), {{Lote(1, "01 "), {a}}}, 150075).linhas;
        // At least the file header, batch header, batch trailer and file trailer must be present
        // before positions of the batch header are read.
        ASSERT_GE(l.size(), 4);
        // Position 8 of the second line is the record type, 1 for a batch header, which makes sure
        // the positions below are read from the right record.
        EXPECT_EQ(l[1].mid(7, 1), u"1"_qs);
        // Positions 12-13 hold the form, which must come out as "01" without the blank.
        EXPECT_EQ(l[1].mid(11, 2), u"01"_qs);
        EXPECT_GT(l.size(), 4) << "no detail record: the modality did not choose its records";
        // Every record, headers and trailers included, must stay 240 wide in every layout.
        for (const QString& linha : l) EXPECT_EQ(linha.size(), 240) << linha.toStdString();
    }
}

TEST(LayoutCNAB240, CreditBatchHeadersSegmentsAandBAndTrailers)
{
    ItemArquivo a = ItemCredito();
    // Amounts are in cents. Segment B below shows the rebate 500, then 1500 in the next field
    // (with DESCONTO at 1000 and ABATIMENTO at 500), then the interest 125.
    a.ABATIMENTO = 500;
    a.DATA_DESCONTO1 = QDate(2025, 3, 6);
    a.DESCONTO = 1000;
    a.VALOR_MORA = 125;
    const QStringList l = Linhas(Contexto(), Lote(1, "01"), {a});
    // Six records: file header, batch header, segments A and B, batch trailer, file trailer.
    ASSERT_EQ(l.size(), 6);
    // The lower-case i and a inside the upper-case names are what is left of accented letters.
    // ASCII letters are upper-cased first and accents are folded afterwards, as the Itaú name test
    // shows with "São" becoming "SaO".
    EsperaLinha(l[0], Linha({u"341"_qs,
                             u"0000"_qs,
                             u"0"_qs,
                             B(9),
                             u"2"_qs,
                             u"12345678000195"_qs,
                             u"123456789012"_qs + B(8),
                             u"01234"_qs,
                             u"5"_qs,
                             u"000000098765"_qs,
                             u"7"_qs,
                             u" "_qs,
                             u"FRIGORiFICO SaO JOaO LTDA"_qs + B(5),
                             u"BANCO ITAu S.A."_qs + B(15),
                             B(10),
                             u"1"_qs,
                             u"05032025"_qs,
                             u"140709"_qs,
                             u"000123"_qs,
                             u"089"_qs,
                             u"01600"_qs,
                             B(3),
                             B(17),
                             B(20),
                             B(29)}));
    EsperaLinha(l[1], Linha({u"341"_qs,
                             u"0001"_qs,
                             u"1"_qs,
                             u"C"_qs,
                             u"20"_qs,
                             u"01"_qs,
                             u"045"_qs,
                             u" "_qs,
                             u"2"_qs,
                             u"12345678000195"_qs,
                             u"123456789"_qs,
                             B(11),
                             u"01234"_qs,
                             u"5"_qs,
                             u"000000098765"_qs,
                             u"7"_qs,
                             u" "_qs,
                             u"FRIGORiFICO SaO JOaO LTDA"_qs + B(5),
                             B(40),
                             u"RUA DAS FLORES 100"_qs + B(12),
                             B(5),
                             B(15),
                             u"CHAPECo"_qs + B(13),
                             u"89801"_qs,
                             u"234"_qs,
                             u"SC"_qs,
                             u"01"_qs,
                             B(16)}));
    EsperaLinha(l[2], Linha({u"341"_qs,
                             u"0001"_qs,
                             u"3"_qs,
                             u"00001"_qs,
                             u"A"_qs,
                             u"0"_qs,
                             u"00"_qs,
                             u"018"_qs,
                             u"237"_qs,
                             u"04321"_qs,
                             u"0"_qs,
                             u"000000055555"_qs,
                             u"1"_qs,
                             u"2"_qs,
                             u"AcOUGUE IRMaOS AVILA"_qs + B(10),
                             u"D1234"_qs + B(15),
                             u"06032025"_qs,
                             u"BRL"_qs,
                             Z(15),
                             u"000000000150075"_qs,
                             B(20),
                             u"00000000"_qs,
                             Z(15),
                             B(40),
                             u"00"_qs,
                             u"00020"_qs,
                             B(2),
                             B(3),
                             u"0"_qs,
                             B(10)}));
    EsperaLinha(l[3], Linha({u"341"_qs,
                             u"0001"_qs,
                             u"3"_qs,
                             u"00002"_qs,
                             u"B"_qs,
                             B(3),
                             u"2"_qs,
                             u"11222333000181"_qs,
                             u"AV. GETULIO VARGAS 1500"_qs + B(7),
                             B(5),
                             B(15),
                             u"CENTRO"_qs + B(9),
                             u"SAO PAULO"_qs + B(11),
                             u"01310"_qs,
                             u"100"_qs,
                             u"SP"_qs,
                             u"10032025"_qs,
                             u"000000000150075"_qs,
                             u"000000000000500"_qs,
                             u"000000000001500"_qs,
                             u"000000000000125"_qs,
                             Z(15),
                             B(15),
                             u"0"_qs,
                             u"000000"_qs,
                             B(8)}));
    // The batch trailer counts four records (its header, A, B and itself) and sums 150075, the one
    // row's amount.
    EsperaLinha(l[4], Linha({u"341"_qs, u"0001"_qs, u"5"_qs, B(9), u"000004"_qs, u"000000000000150075"_qs, Z(18), u"000000"_qs,
                             B(165), B(10)}));
    // The file trailer counts one batch and six records in all.
    EsperaLinha(l[5], Linha({u"341"_qs, u"9999"_qs, u"9"_qs, B(9), u"000001"_qs, u"000006"_qs, u"000000"_qs, B(205)}));
}

TEST(LayoutCNAB240, BoletoSegmentsJandJ52)
{
    const QStringList l = Linhas(Contexto(), Lote(1, "31"), {ItemBoleto()});
    ASSERT_EQ(l.size(), 6);
    // Positions 12-16 hold form 31 and batch layout version 040, where the credit batch writes
    // 045.
    EXPECT_EQ(l[1].mid(11, 5), u"31040"_qs);
    // Positions 223-224 stay blank in a boleto batch header, where the credit batch writes "01".
    EXPECT_EQ(l[1].mid(222, 2), B(2));
    EsperaLinha(l[2], Linha({u"341"_qs,
                             u"0001"_qs,
                             u"3"_qs,
                             u"00001"_qs,
                             u"J"_qs,
                             u"0"_qs,
                             u"00"_qs,
                             u"00197100000000123451234567890123456789012345"_qs,
                             u"DISTRIBUIDORA NANDu"_qs + B(11),
                             u"22022025"_qs,
                             u"000000000012095"_qs,
                             u"000000000000100"_qs,
                             u"000000000000350"_qs,
                             u"06032025"_qs,
                             u"000000000012345"_qs,
                             Z(15),
                             u"D77"_qs + B(17),
                             B(20),
                             u"09"_qs,
                             B(6),
                             B(10)}));
    // In J52 the company name is folded before it is upper-cased, so it comes out all in capitals,
    // unlike in the headers. The CNPJ here takes 15 digits, with a leading zero.
    EsperaLinha(l[3], Linha({u"341"_qs, u"0001"_qs, u"3"_qs, u"00002"_qs, u"J"_qs, u" "_qs, u"00"_qs, u"52"_qs, u"2"_qs,
                             u"012345678000195"_qs, u"FRIGORIFICO SAO JOAO"_qs + B(20), u"1"_qs, u"000012345678909"_qs,
                             u"DISTRIBUIDORA NANDU"_qs + B(21), u"2"_qs, Z(15), B(40), B(53)}));
}

TEST(LayoutCNAB240, BillSegmentsOandW)
{
    // Positions 12-16 of the bill batch header give form 11 and version 012.
    const QStringList l = Linhas(Contexto(), Lote(1, "11"), {ItemConcessionaria()});
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[1].mid(11, 5), u"11012"_qs);
    EsperaLinha(l[2], Linha({u"341"_qs, u"0001"_qs, u"3"_qs, u"00001"_qs, u"O"_qs, u"0"_qs, u"00"_qs,
                             u"85800000001234500481234567890123456789012345"_qs, u"COMPANHIA DE AGUA"_qs + B(13), u"15032025"_qs,
                             u"06032025"_qs, u"000000000123450"_qs, u"D88"_qs + B(17), B(20), B(68), B(10)}));
    // Segment W follows segment O as the batch's second detail, numbered 00002.
    EsperaLinha(l[3], Linha({u"341"_qs, u"0001"_qs, u"3"_qs, u"00002"_qs, u"W"_qs, u"1"_qs, u"1"_qs, B(80), B(80), u"01"_qs,
                             u"000012345"_qs, u"07"_qs, B(41), B(10)}));
}

TEST(LayoutCNAB240, TaxSegmentNInEachForm)
{
    // These fields fill positions 1-132 and are common to all three forms. The form follows at
    // 133-134, then the form's own fields at 135-230, then ten blanks up to 240.
    const QString inicio = Linha({u"341"_qs, u"0001"_qs, u"3"_qs, u"00001"_qs, u"N"_qs, u"0"_qs, u"00"_qs, u"D99"_qs + B(17),
                                  B(20), u"FRIGORiFICO SaO JOaO"_qs + B(10), u"06032025"_qs, u"000000000050000"_qs, u"0561  "_qs,
                                  u"02"_qs, u"12345678000195"_qs});
    struct Caso {
        const char* forma;
        QString exercicio;
        QString variante;  // 135-230
    };
    const Caso casos[] = {
        {"16", u"28022025"_qs,
         Linha({u"28022025"_qs, B(17), u"000000000050000"_qs, u"000000000001000"_qs, u"000000000000250"_qs, u"20032025"_qs,
                B(18)})},
        {"17", u"022025"_qs, Linha({u"022025"_qs, u"000000000050000"_qs, u"000000000000250"_qs, Z(15), B(45)})},
        {"18", u"28022025"_qs,
         Linha({u"28022025"_qs, u"000000001234567"_qs, u"0000405"_qs, u"000000000050000"_qs, u"000000000001000"_qs,
                u"000000000000250"_qs, B(21)})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        // EXERCICIO is set per case because forms 16 and 18 write it as a full date, while 17
        // writes month and year.
        ItemArquivo a = ItemTributo(c.forma);
        a.EXERCICIO = c.exercicio;
        const QStringList l = Linhas(Contexto(), Lote(1, c.forma), {a});
        // Five records: a tax row writes segment N alone, with no segment B.
        ASSERT_EQ(l.size(), 5);
        // Tax batches carry layout version 012 at positions 14-16.
        EXPECT_EQ(l[1].mid(13, 3), u"012"_qs);
        EsperaLinha(l[2], inicio + QString::fromLatin1(c.forma) + c.variante + B(10));
    }
}

TEST(LayoutCNAB240, SimplifiedDarfPercentageRoundsHalfToEven)
{
    struct Caso {
        // Amounts are in cents. The percentage keeps two decimals in seven digits, so 100000 of
        // 100000 is 100.00%, written 0010000.
        qint64 valor, receita;
        const char* percentual;
    };
    const Caso casos[] = {
        {5, 100000, "0000000"},                                    // 0.5 -> 0
        {15, 100000, "0000002"},                                   // 1.5 -> 2
        {25, 100000, "0000002"},                                   // 2.5 -> 2
        {26, 100000, "0000003"},                                   // 2.6 -> 3
        {50000, 1234567, "0000405"}, {100000, 100000, "0010000"},  // the whole revenue
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.percentual);
        ItemArquivo a = ItemTributo("18");
        a.VALOR_BRUTO = c.valor;
        a.VALOR_RECEITA_BRUTA_ACUMULADA = c.receita;
        // The seven-digit percentage sits at positions 158-164 of segment N.
        EXPECT_EQ(Linhas(Contexto(), Lote(1, "18"), {a})[2].mid(157, 7), QString::fromLatin1(c.percentual));
    }
}

TEST(LayoutCNAB240, PositionsThatDependOnTheAccountAndTheForm)
{
    struct Caso {
        const char* nome;
        const char* codigoBanco;
        const char* digitoConta;
        int remessaPix;
        const char* forma;
        const char* tipoConta;
        // The expected values are for: 071-072 in both headers, 172-174 of the file header, the
        // batch version at 14-16, batch header 223-224, and 225-226 of segment A.
        QString header071a072, header172a174, loteVersao, lote223, a225;
    };
    const Caso casos[] = {
        {"two-character account digit", "341", "x1", 0, "01", "", u"X1"_qs, B(3), u"045"_qs, u"01"_qs, B(2)},
        {"PIX remittance", "341", "7", 1, "01", "", u"7 "_qs, u"PIX"_qs, u"045"_qs, u"01"_qs, B(2)},
        {"bank 41 takes its layout version", "041", "7", 0, "01", "", u"7 "_qs, B(3), u"089"_qs, u"01"_qs, B(2)},
        {"form 43 savings account", "341", "7", 0, "43", "12", u"7 "_qs, B(3), u"045"_qs, u"01"_qs, u"PP"_qs},
        {"form 41 savings account 02", "341", "7", 0, "41", "02", u"7 "_qs, B(3), u"045"_qs, u"01"_qs, u"PP"_qs},
        {"form 43 current account", "341", "7", 0, "43", "01", u"7 "_qs, B(3), u"045"_qs, u"01"_qs, u"CC"_qs},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ContextoRemessa ctx = Contexto();
        ctx.parametro.CODIGO_BANCO = QString::fromLatin1(c.codigoBanco);
        ctx.parametro.DIGITO_CONTA = QString::fromLatin1(c.digitoConta);
        ctx.pagamento.REMESSA_PIX = c.remessaPix;
        ItemArquivo a = ItemCredito();
        a.MODALIDADE_PAGAMENTO = QString::fromLatin1(c.forma);
        a.TIPO_CONTA_TITULO_PAGAR = QString::fromLatin1(c.tipoConta);
        const QStringList l = Linhas(ctx, Lote(1, c.forma), {a});
        EXPECT_EQ(l[0].mid(70, 2), c.header071a072);
        EXPECT_EQ(l[0].mid(171, 3), c.header172a174);
        EXPECT_EQ(l[1].mid(70, 2), c.header071a072);
        EXPECT_EQ(l[1].mid(13, 3), c.loteVersao);
        EXPECT_EQ(l[1].mid(222, 2), c.lote223);
        EXPECT_EQ(l[2].mid(224, 2), c.a225);
    }
}

TEST(LayoutCNAB240, LongValuesWithoutFirstNLengthenTheRecord)
{
    ItemArquivo a = ItemCredito();
    a.CONTA_CORRENTE = u"1234567890123"_qs;         // 13 digits in a 9(12) field that is not cut
    a.RAZAO_SOCIAL_FAVORECIDO = QString(40, u'X');  // cut to 30
    const QStringList l = Linhas(Contexto(), Lote(1, "01"), {a});
    // Only the account lengthens segment A, pushing everything after it one position to the right:
    // the 40-character name is cut to its 30 positions and adds nothing.
    EXPECT_EQ(l[2].size(), 241);
    // Index 29 is position 30, where the account starts.
    EXPECT_EQ(l[2].mid(29, 13), u"1234567890123"_qs);
    // Segment B holds neither value and keeps its 240.
    EXPECT_EQ(l[3].size(), 240);
}

}  // namespace
}  // namespace kelto::teste
