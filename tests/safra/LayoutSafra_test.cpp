// Safra's 400-position records on typed rows: the tables tile their records, the modality groups
// are told apart as the bank tells them, each group writes its positions 143-394, the
// beneficiary's CPF or CNPJ goes whole into 063-076, the boleto sums reach the trailer the other
// way round, and the writer's file passes the file verifier and the independent checker, which in
// turn finds the faults it is there to find.
#include "remittance/LayoutSafra.h"
#include "remittance/ProcedimentoGeracao.h"
#include "remittance/VerificaArquivo.h"
#include "tests/support/SafraChecker.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>

namespace kelto {
namespace {

// B(n) and Z(n) give runs of n blanks or n zeros, so an expected record can be written as literal
// fields plus fills whose widths add up to the layout's positions.
std::string B(int n) { return std::string(std::size_t(n), ' '); }
std::string Z(int n) { return std::string(std::size_t(n), '0'); }

// Builds the remittance context that every record in these tests is written against; the header,
// each detail and the trailer all read from it.
ContextoRemessa Contexto()
{
    ContextoRemessa c;
    c.pagamento.SEQUENCIAL_PAGAMENTO = 901;
    c.pagamento.NUMERO_PAGAMENTO = QStringLiteral("901");
    c.pagamento.DATA_PAGAMENTO = QDate(2025, 3, 6);
    c.pagamento.SEQUENCIAL_CONTA_CORRENTE = 9;
    // The company identification goes unchanged into header positions 027-034 and detail positions
    // 018-025.
    c.parametro.IDENTIFICACAO_EMPRESA = QStringLiteral("00005000");
    c.parametro.TIPO_INSCRICAO_EMPRESA = QStringLiteral("02");
    // Stored punctuated; the header test expects only its 14 digits at detail positions 004-017.
    c.parametro.CNPJ_EMPRESA = QStringLiteral("12.345.678/0001-95");
    // The expected header shows how the name comes out: upper-cased, with each accented letter
    // written as its plain lowercase letter, and blank-filled to 30.
    c.parametro.RAZAO_SOCIAL_EMPRESA = QStringLiteral("Fábrica São João");
    // Agency "50" appears zero-filled to seven, "0000050", in the header at 038 and in the credit
    // group's detail at 186.
    c.parametro.CODIGO_AGENCIA = QStringLiteral("50");
    c.parametro.CODIGO_BANCO = QStringLiteral("422");
    // Sixteen characters long, so the header keeps its first 15 and drops the final dot.
    c.parametro.BANCO = QStringLiteral("BANCO SAFRA S.A.");
    c.geracao = QDateTime(QDate(2025, 3, 5), QTime(10, 20, 30));
    return c;
}

// A TED title to a natural-person supplier without favored party that passes every check.
ItemArquivo Titulo()
{
    // The base every case changes; each case starts from a fresh copy, so no change leaks into the
    // next case.
    ItemArquivo a;
    // TIPO and the item sequence together fill 038-062: "D" followed by 123456 zero-filled to 24.
    a.TIPO = QStringLiteral("D");
    a.SEQUENCIAL_ITEM_PAGAMENTO = 123456;
    // Written zero-filled to ten at 111-120; a transfer with sequence 0 gets ten zeros there.
    a.SEQUENCIAL_TITULO_PAGAR = 900;
    a.CODIGO_FORNECEDOR = 9;
    a.MODALIDADE_PAGAMENTO = QStringLiteral("TED");
    a.INDICATIVO_FORMA_PAGAMENTO = QStringLiteral("1");
    // Upper-cased and blank-filled to three at 077-079, giving "NF "; a longer type such as "DUPL"
    // is written whole and makes the record 401 long.
    a.TIPO_DOCUMENTO = QStringLiteral("nf");
    // The writer removes the first "-" and then the first "/", keeps eight characters and
    // blank-fills them to ten, so "123-4/5" becomes "12345" followed by five blanks.
    a.NUMERO_TITULO = QStringLiteral("123-4/5");
    // Zero-filled to three at 143; "23" becomes "023", while "0756" overflows and lengthens the
    // record.
    a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("756");
    a.CODIGO_AGENCIA_FORNECEDOR = QStringLiteral("3069");
    // Only the credit group writes this digit, alone at 392, between blanks at 384-391 and
    // 393-394.
    a.DIGITO_AGENCIA_FORNECEDOR = QStringLiteral("8");
    a.CONTA_CORRENTE = QStringLiteral("11223");
    // The credit group writes the ISPB at 209-216; the cheque group leaves those positions blank.
    a.CODIGO_ISPB = QStringLiteral("02038232");
    // "F" becomes "1" and "J" becomes "2" at 107 for credits; the cheque and boleto groups leave
    // 107 blank.
    a.TIPO_PESSOA = QStringLiteral("F");
    a.CGC_FORNECEDOR = QStringLiteral("321.654.987-91");
    // The fifteen-character form, set so the tests show it is not the source of 063-076; only the
    // punctuated number's digits, "00032165498791", go there.
    a.CPF_FORNECEDOR = QStringLiteral("321654987000091");
    a.RAZAO_SOCIAL_FORNECEDOR = QStringLiteral("Pedro Henrique Oliveira");
    a.DATA_VENCIMENTO_SEM_FORMATO = QDate(2025, 3, 6);
    a.DATA_PAGAMENTO_SEM_FORMATO = QDate(2025, 3, 6);
    // Amounts are in cents: 123450 is written as "0000000123450" at 127 and again at 367.
    a.VALOR_BRUTO = 123450;
    a.VALOR_TOTAL = 123450;
    return a;
}

// A boleto of another bank (CAB) with its bar code and document amount.
void Boleto(ItemArquivo& a)
{
    // Boleto changes only the fields it sets, so a case can call it and then override the
    // modality, amounts or bank.
    a.MODALIDADE_PAGAMENTO = QStringLiteral("CAB");
    a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("237");
    // Eleven characters, so positions 193-208 get sixteen zeros; in these cases only a
    // 20-character number puts digits there.
    a.NOSSO_NUMERO = QStringLiteral("70000000031");
    a.CODIGO_BARRA_BOLETO = QStringLiteral("23795101200000100001234097000000003176543210");
    // The document amount decides whether discount and surcharge are used: with VALOR_DOCUMENTO at
    // zero, COB and CAB write both as zero while BOL keeps them.
    a.VALOR_DOCUMENTO = 10000;
    a.VALOR_BRUTO = 10000;
}

// Renders one detail record on its own, numbered 2, with the table of the item's modality group
// and the surcharge and discount amounts that RegraSafra computes for it.
QString Detalhe(const ItemArquivo& a)
{
    const ContextoRemessa ctx = Contexto();
    FonteSafra f;
    // FonteSafra holds pointers to the local context and to the caller's item, so rendering has to
    // happen before this function returns, as it does.
    f.contexto = &ctx;
    f.item = &a;
    f.sequencia = 2;
    f.valores = CalculaAcrescimosDescontos(a, ctx.pagamento.DATA_PAGAMENTO, ctx.geracao.date(), RegraSafra());
    return Renderiza(DetalheSafra(GrupoDaModalidade(a.MODALIDADE_PAGAMENTO)), f);
}

// Runs the whole file writer and collects its lines in order; the counters in arq are filled as a
// side effect, and later tests compare them with the trailer.
QStringList Escreve(const std::vector<ItemArquivo>& itens, ContadoresRemessa& arq)
{
    QStringList linhas;
    EscreveSafra(Contexto(), itens, arq, [&](const QString& l) { linhas << l; });
    return linhas;
}

TEST(LayoutSafra, TablesTileTheirRecords)
{
    for (const TabelaSafra* t : TabelasSafra()) {
        SCOPED_TRACE(t->nome.toStdString());
        // ProblemasDeCobertura must return no problem for any table that TabelasSafra lists.
        EXPECT_EQ(ProblemasDeCobertura(*t), QStringList{});
    }
}

TEST(LayoutSafra, ModalityGroups)
{
    struct Caso {
        const char* modalidade;
        GrupoSafra grupo;
    };
    // An empty modality and any name found in no list fall into the boleto group. "C" occurs
    // within both CC and CHQ yet maps to Credito, so when both lists contain the text, Credito
    // wins.
    const Caso casos[] = {
        {"CC", GrupoSafra::Credito},
        {"DOC", GrupoSafra::Credito},
        {"TED", GrupoSafra::Credito},
        {"CHQ", GrupoSafra::Cheque},
        {"COB", GrupoSafra::Boleto},
        {"CAB", GrupoSafra::Boleto},
        {"", GrupoSafra::Boleto},
        {"BOL", GrupoSafra::Boleto},
        // The text is looked for within the lists: a part of a name is found there too.
        {"D", GrupoSafra::Credito},
        {"HQ", GrupoSafra::Cheque},
        {"C", GrupoSafra::Credito},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modalidade);
        EXPECT_EQ(GrupoDaModalidade(QString::fromLatin1(c.modalidade)), c.grupo);
    }
}

// de is the 1-based start position as the bank numbers it; the check takes mid(de - 1, length of
// texto).
struct Posicao {
    int de;
    std::string texto;
};

struct CasoDetalhe {
    const char* nome;
    std::function<void(ItemArquivo&)> monta;
    std::vector<Posicao> posicoes;
    // Stays 400 unless a case puts a value wider than its field, which the writer writes whole,
    // making the record longer.
    int tamanho = 400;
};

TEST(LayoutSafra, DetailPositionsPerModalityGroup)
{
    const CasoDetalhe casos[] = {
        {"TED to a natural person without favored party: person 1, account, ISPB, agency digit, zeros, gross amount twice",
         [](ItemArquivo&) {},
         {{1, "1"
              "02"
              "12345678000195"
              "00005000"
              "   "
              "0000050"
              "  "
              "D000000000000000000123456"
              "00032165498791"
              "NF "
              "12345     "
              "1" + B(16)
                  + "1"
                    "C"
                    "01"
                    "0000000900"
                    "060325"
                    "0000000123450"
                    "TED"},
          {143, "756"
                "0003069"
                "000"
                "0000011223"
                    + B(20) + "0000050" + B(16) + "02038232" + B(31) + Z(16) + "PEDRO HENRIQUE OLIVEIRA       " + B(54) + Z(13)
                    + "060325"
                      "0000000123450"
                      "R$  "
                    + B(8) + "8" + B(2) + "000002"}}},
        {"CC to a company: person 2, its CNPJ whole",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("CC");
             a.TIPO_PESSOA = QStringLiteral("J");
             a.CGC_FORNECEDOR = QStringLiteral("67.891.234/0001-47");
             // The fifteen-character CPF form stays set, yet 063-076 must show the CNPJ's 14
             // digits.
             a.CPF_FORNECEDOR = QStringLiteral("678912340000147");
         },
         {{63, "67891234000147"}, {107, "2"}, {140, "CC "}}},
        {"favored party: its CPF or CNPJ, person type and name",
         [](ItemArquivo& a) {
             // With a favored party, its CNPJ replaces the supplier's CPF at 063, its type gives
             // "2" at 107, and its name goes to 264.
             a.MODALIDADE_PAGAMENTO = QStringLiteral("DOC");
             a.RAZAO_SOCIAL_FAVORECIDO = QStringLiteral("Transportadora Rodosul Ltda");
             a.TIPO_PESSOA_FAVORECIDO = QStringLiteral("J");
             a.CNPJ_FAVORECIDO = QStringLiteral("45.678.912/0001-55");
             a.CPF_FAVORECIDO = QStringLiteral("456789120000155");
         },
         {{63, "45678912000155"}, {107, "2"}, {264, "TRANSPORTADORA RODOSUL LTDA   "}}},
        {"CHQ: zeros and blanks but for the name, the date, the amount and R$",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("CHQ");
             // A 20-character number is given, yet the cheque group keeps 193-247 blank, unlike
             // the boleto group.
             a.NOSSO_NUMERO = QStringLiteral("12345678901234567890");
         },
         {{107, " "},
          {127, "0000000123450CHQ" + Z(23) + B(20) + Z(7) + B(55) + Z(16) + "PEDRO HENRIQUE OLIVEIRA       " + B(54) + Z(13)
                    + "060325"
                      "0000000123450"
                      "R$  "
                    + B(11)}}},
        {"COB with a discount of 2 and a surcharge of 5 on 100: 97 as document amount",
         [](ItemArquivo& a) {
             // Document amount at 127 is gross minus surcharge plus discount: 10000 - 500 + 200 =
             // 9700. Discount goes to 251 and surcharge to 348.
             Boleto(a);
             a.MODALIDADE_PAGAMENTO = QStringLiteral("COB");
             a.ABATIMENTO = 200;
             a.DESPESAS = 500;
         },
         {{107, " "},
          {127, "0000000009700COB"},
          {143, "237" + Z(7) + "000" + Z(10) + B(20) + "0000050" + Z(16) + B(39)
                    + "237"
                      "0000000000200"},
          {294, B(10)
                    + "23795101200000100001234097000000003176543210"
                      "0000000000500"
                      "060325"
                      "0000000010000"
                      "R$  "
                    + B(11)}}},
        {"COB without document amount: no discount nor surcharge",
         [](ItemArquivo& a) {
             Boleto(a);
             a.MODALIDADE_PAGAMENTO = QStringLiteral("COB");
             // With no document amount, discount and surcharge are both dropped, so 127 repeats
             // the gross 10000.
             a.VALOR_DOCUMENTO = 0;
             a.ABATIMENTO = 200;
             a.DESPESAS = 500;
         },
         {{127, "0000000010000"}, {251, "0000000000000"}, {348, "0000000000000"}}},
        {"CAB without document amount: none either",
         [](ItemArquivo& a) {
             Boleto(a);
             a.VALOR_DOCUMENTO = 0;
             a.DESPESAS = 500;
         },
         {{127, "0000000010000"}, {348, "0000000000000"}}},
        {"another boleto modality keeps them without document amount",
         [](ItemArquivo& a) {
             Boleto(a);
             // BOL keeps the surcharge without a document amount: 10000 - 500 = 9500 at 127, and
             // 500 at 348.
             a.MODALIDADE_PAGAMENTO = QStringLiteral("BOL");
             a.VALOR_DOCUMENTO = 0;
             a.DESPESAS = 500;
         },
         {{127, "0000000009500BOL"}, {348, "0000000000500"}}},
        {"our number of 20: its last five zero-filled to 16",
         [](ItemArquivo& a) {
             Boleto(a);
             // Twenty characters: its last five, "67890", zero-filled to 16 at 193.
             a.NOSSO_NUMERO = QStringLiteral("12345678901234567890");
         },
         {{193, "0000000000067890"}}},
        {"our number of 15: sixteen zeros",
         [](ItemArquivo& a) {
             Boleto(a);
             a.NOSSO_NUMERO = QStringLiteral("123456789012345");
         },
         {{193, Z(16)}}},
        {"bar code cut to 44, bank cut to 3 at 143",
         [](ItemArquivo& a) {
             Boleto(a);
             // 46 digits in all; only the first 44 reach 304-347, and the surcharge field follows
             // right after them.
             a.CODIGO_BARRA_BOLETO += QStringLiteral("99");
             a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("23");
         },
         {{143, "023"},
          {248, "023"},
          {304, "23795101200000100001234097000000003176543210"
                "0000000000000"}}},
        {"empty modality: boleto group",
         [](ItemArquivo& a) {
             a.TIPO = QStringLiteral("T");
             // A transfer with no modality is rendered in the boleto group: blank modality at 140,
             // then the bank and twenty zeros where the agency and account would be.
             a.MODALIDADE_PAGAMENTO.clear();
         },
         {{107, " "}, {140, "   756" + Z(20)}}},
        {"transfer: its group by modality, ten zeros for no title",
         [](ItemArquivo& a) {
             a.TIPO = QStringLiteral("T");
             a.SEQUENCIAL_TITULO_PAGAR = 0;
             a.SEQUENCIAL_ITEM_PAGAMENTO = 200007;
             // Surcharge set to show that a credit-group record keeps the gross 123450 at 127 and
             // does not subtract it.
             a.DESPESAS = 500;
             a.RAZAO_SOCIAL_FAVORECIDO = QStringLiteral("Frigorífico Serra Azul Alimentos Ltda");
             a.TIPO_PESSOA_FAVORECIDO = QStringLiteral("J");
             a.CNPJ_FAVORECIDO = QStringLiteral("12.345.678/0001-95");
         },
         {{38, "T000000000000000000200007"
               "12345678000195"},
          {107, "2"},
          {111, "0000000000"},
          {127, "0000000123450"},
          {264, "FRIGORiFICO SERRA AZUL ALIMENT "}}},
        {"title number cleaned of its first - and then its first /",
         [](ItemArquivo& a) { a.NUMERO_TITULO = QStringLiteral("A-B-C/D/EFGHIJ"); },
         {{80, "AB-CD/EF  "}}},
        {"document type beyond its field lengthens the record",
         [](ItemArquivo& a) { a.TIPO_DOCUMENTO = QStringLiteral("DUPL"); },
         {{77, "DUPL"}},
         401},
        {"supplier bank beyond its field at 143 of a credit lengthens the record",
         [](ItemArquivo& a) { a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("0756"); },
         {},
         401},
        {"supplier bank beyond its field at 248 of a boleto lengthens the record",
         [](ItemArquivo& a) {
             Boleto(a);
             // In the boleto group, 143 takes only the first three characters, "023", while 248
             // writes all four and lengthens the record.
             a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("0237");
         },
         {{143, "023"}},
         401},
        {"a negative document amount gains a sign and lengthens the record",
         [](ItemArquivo& a) {
             Boleto(a);
             // The surcharge exceeds the gross: 10000 - 20000 + 0 = -10000, written with a leading
             // minus in 14 characters.
             a.DESPESAS = 20000;
         },
         {{127, "-0000000010000"}},
         401},
    };
    for (const CasoDetalhe& c : casos) {
        SCOPED_TRACE(c.nome);
        ItemArquivo a = Titulo();
        c.monta(a);
        const QString linha = Detalhe(a);
        // Checked before the slices, because an overflowing field shifts every later position and
        // the slices after it would then report misleading differences.
        EXPECT_EQ(linha.size(), c.tamanho);
        for (const Posicao& p : c.posicoes)
            EXPECT_EQ(linha.mid(p.de - 1, qsizetype(p.texto.size())).toStdString(), p.texto) << "posição " << p.de;
    }
}

// The CPF or CNPJ of 063-076: the digits of the number as it is registered, zero-filled to 14.
// The query's fifteen-character form would have lost the last check digit.
TEST(LayoutSafra, BeneficiaryTaxNumberWhole)
{
    struct Caso {
        const char* nome;
        std::function<void(ItemArquivo&)> monta;
        const char* doc;
    };
    const Caso casos[] = {
        {"supplier CPF, fifteen-character form in the query", [](ItemArquivo&) {}, "00032165498791"},
        {"supplier CNPJ",
         [](ItemArquivo& a) {
             a.TIPO_PESSOA = QStringLiteral("J");
             a.CGC_FORNECEDOR = QStringLiteral("67.891.234/0001-47");
             a.CPF_FORNECEDOR = QStringLiteral("678912340000147");
         },
         "67891234000147"},
        {"supplier CNPJ stored as digits",
         [](ItemArquivo& a) {
             // Digits alone give the same 014 characters as the punctuated form, so 063-076 does
             // not rely on a separator being present.
             a.TIPO_PESSOA = QStringLiteral("J");
             a.CGC_FORNECEDOR = QStringLiteral("67891234000147");
         },
         "67891234000147"},
        {"favored CPF",
         [](ItemArquivo& a) {
             // A favored CPF's eleven digits are zero-filled to fourteen, and the favored party
             // takes the place of the supplier at 063-076.
             a.RAZAO_SOCIAL_FAVORECIDO = QStringLiteral("Maria Aparecida Souza");
             a.TIPO_PESSOA_FAVORECIDO = QStringLiteral("F");
             a.CNPJ_FAVORECIDO = QStringLiteral("456.123.789-55");
             a.CPF_FAVORECIDO = QStringLiteral("456123789000055");
         },
         "00045612378955"},
        {"favored CNPJ over the supplier's CPF",
         [](ItemArquivo& a) {
             a.RAZAO_SOCIAL_FAVORECIDO = QStringLiteral("Embalagens Plásticas Andrade Ltda");
             a.TIPO_PESSOA_FAVORECIDO = QStringLiteral("J");
             a.CNPJ_FAVORECIDO = QStringLiteral("67.891.234/0001-47");
             a.CPF_FAVORECIDO = QStringLiteral("678912340000147");
         },
         "67891234000147"},
        {"no number: zeros", [](ItemArquivo& a) { a.CGC_FORNECEDOR.clear(); }, "00000000000000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ItemArquivo a = Titulo();
        c.monta(a);
        const QString linha = Detalhe(a);
        EXPECT_EQ(linha.size(), 400);
        // mid(62, 14) is positions 063-076.
        EXPECT_EQ(linha.mid(62, 14).toStdString(), c.doc);
    }
}

TEST(LayoutSafra, HeaderAndCompanyNumber)
{
    ContadoresRemessa arq;
    const QStringList l = Escreve({Titulo()}, arq);
    // Header, one detail and trailer.
    ASSERT_EQ(l.size(), 3);
    // Header: fixed literal, company id, "S", agency, name in 30, bank code, bank name cut to 15,
    // the generation day as DDMMYY, blanks to 387, "S", 901 zero-filled to six, and sequence
    // 000001.
    EXPECT_EQ(l[0].toStdString(), "01REMESSA11PAGTOS FORNECED"
                                  "00005000"
                                  "S"
                                  "  "
                                  "0000050"
                                  "  "
                                  "FaBRICA SaO JOaO"
                                      + B(14)
                                      + "422"
                                        "BANCO SAFRA S.A"
                                        "050325"
                                      + B(287)
                                      + "S"
                                        "000901"
                                        "000001");
    // The company's CNPJ as it is stored, punctuated: its digits, not its first 14 characters.
    EXPECT_EQ(l[1].mid(3, 14), u"12345678000195");
}

TEST(LayoutSafra, BankCheckOfTitlesOnly)
{
    const QString kModalidade = QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");
    struct Caso {
        const char* nome;
        std::function<void(ItemArquivo&)> monta;
        QStringList log;
    };
    // Only titles are checked, and only for a blank modality; two spaces count as blank, and an
    // unknown name is not rejected because it falls into the boleto group.
    const Caso casos[] = {
        {"sound title", [](ItemArquivo&) {}, {}},
        {"title without modality", [](ItemArquivo& a) { a.MODALIDADE_PAGAMENTO = QStringLiteral("  "); }, {kModalidade}},
        {"transfer without modality is not checked",
         [](ItemArquivo& a) {
             a.TIPO = QStringLiteral("T");
             a.MODALIDADE_PAGAMENTO.clear();
         },
         {}},
        {"an unknown modality is the boleto group, not an error",
         [](ItemArquivo& a) { a.MODALIDADE_PAGAMENTO = QStringLiteral("XYZ"); },
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ItemArquivo a = Titulo();
        c.monta(a);
        QStringList log;
        for (const ProblemaRemessa& p : ValidaItemSafra(a)) {
            // Each problem is tagged with the title's sequence and supplier code so the log can
            // point back to the title.
            EXPECT_EQ(p.Sequencial, a.SEQUENCIAL_TITULO_PAGAR);
            EXPECT_EQ(p.Codigo, a.CODIGO_FORNECEDOR);
            log << p.Mensagem;
        }
        EXPECT_EQ(log, c.log);
    }
}

TEST(LayoutSafra, FileTotalsSumsAndCounts)
{
    // A TED of 1234.50, a COB of 100 with discount 2 and surcharge 5, a CAB of 50 with surcharge
    // 1.50, a cheque and a transfer: n = 5 detail records.
    ItemArquivo ted = Titulo(), cob = Titulo(), cab = Titulo(), chq = Titulo(), trf = Titulo();
    Boleto(cob);
    cob.MODALIDADE_PAGAMENTO = QStringLiteral("COB");
    cob.ABATIMENTO = 200;
    cob.DESPESAS = 500;
    Boleto(cab);
    cab.VALOR_BRUTO = 5000;
    cab.DESPESAS = 150;
    chq.MODALIDADE_PAGAMENTO = QStringLiteral("CHQ");
    chq.VALOR_BRUTO = 175000;
    trf.TIPO = QStringLiteral("T");
    trf.SEQUENCIAL_TITULO_PAGAR = 0;
    trf.VALOR_BRUTO = 1200000;
    // The trailer total is the sum of the gross amounts, transfer included: 123450 + 10000 + 5000
    // + 175000 + 1200000 = 1513450.
    const qint64 total = 123450 + 10000 + 5000 + 175000 + 1200000;
    std::vector<ItemArquivo> itens{ted, cob, cab, chq, trf};
    for (int i = 0; i < int(itens.size()); ++i) {
        // Distinct item sequences 100-104 keep the 038-062 identifiers apart.
        itens[std::size_t(i)].SEQUENCIAL_ITEM_PAGAMENTO = 100 + i;
        itens[std::size_t(i)].VALOR_TOTAL = total;
    }
    ContadoresRemessa arq;
    const QStringList l = Escreve(itens, arq);
    // Header, five details and trailer.
    ASSERT_EQ(l.size(), 7);
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), 400);
        // Each record ends with its 1-based position in the file, zero-filled to six.
        EXPECT_EQ(l[i].right(6), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
    }
    const QString trailer = l[6];
    // Sums swap places from the detail: surcharges 500 + 150 = 650 at 249-263, where a detail
    // keeps its discount, and discounts 200 at 346-360, where a detail keeps its surcharge. The
    // total appears at 125-139 and again at 365-379.
    EXPECT_EQ(trailer.toStdString(), "9" + B(123) + "000000001513450" + B(109) + "000000000000650" + B(82) + "000000000000200"
                                         + B(4) + "000000001513450" + B(15) + "000007");
    EXPECT_EQ(arq.qtde_titulos, 5);
    EXPECT_EQ(arq.valor_pagar, total);
    EXPECT_EQ(arq.total_pagamento, total);

    // Both checks read the encoded bytes: the independent checker must find nothing, and
    // VerificaRemessa, given bank 422, CNAB 400 and the counters, must accept the file and raise
    // no warning.
    const QByteArray bytes = CodificaRemessa(l);
    EXPECT_EQ(teste::VerificaSafra(bytes), QStringList{});
    QStringList avisos;
    EXPECT_TRUE(VerificaRemessa(bytes, 422, QStringLiteral("CNAB 400"), arq, [&](const QString& m) { avisos << m; }));
    EXPECT_EQ(avisos, QStringList{});
}

TEST(LayoutSafra, TotalOf1234Point5)
{
    ContadoresRemessa arq;
    const QStringList l = Escreve({Titulo()}, arq);
    // Detail 367-379, then trailer 125-139 and 365-379, all holding 1234.50 in cents.
    EXPECT_EQ(l[1].mid(366, 13), u"0000000123450");
    EXPECT_EQ(l[2].mid(124, 15), u"000000000123450");
    EXPECT_EQ(l[2].mid(364, 15), u"000000000123450");
    EXPECT_EQ(l[2].right(6), u"000003");
}

TEST(LayoutSafra, IndependentCheckFindsTheFaults)
{
    ItemArquivo cob = Titulo();
    Boleto(cob);
    // Left as CAB with document amount 10000 and a discount of 200, so its detail writes 10000 +
    // 200 = 10200 at 127, and the trailer's discount sum is 200.
    cob.ABATIMENTO = 200;
    ContadoresRemessa arq;
    // Four lines: header, TED detail, CAB detail and trailer, indexed 0 to 3 below.
    const QStringList linhas = Escreve({Titulo(), cob}, arq);
    struct Dano {
        const char* nome;
        std::function<void(QStringList&)> faz;
        const char* achado;
    };
    // Each damage changes a single spot: the sequence at 395-400, the last digit of a trailer sum,
    // the CPF at 063-076, or the last CNPJ digit at 017.
    const Dano danos[] = {
        {"short line", [](QStringList& l) { l[1].chop(1); }, "linha 2: 399 caracteres"},
        {"wrong sequence", [](QStringList& l) { l[1].replace(394, 6, QStringLiteral("000003")); }, "linha 2: sequência 000003"},
        {"trailer total", [](QStringList& l) { l[3].replace(138, 1, QStringLiteral("1")); },
         "linha 4: total 000000000133451, soma dos detalhes 133450"},
        {"trailer discount sum", [](QStringList& l) { l[3].replace(359, 1, QStringLiteral("1")); },
         "linha 4: descontos 000000000000201, soma dos boletos 200"},
        {"sums in the boleto's places",
         [](QStringList& l) {
             l[3].replace(248, 15, QStringLiteral("000000000000200"));
             l[3].replace(345, 15, QStringLiteral("000000000000000"));
         },
         "linha 4: acréscimos 000000000000200, soma dos boletos 0"},
        {"truncated CPF", [](QStringList& l) { l[1].replace(62, 14, QStringLiteral("32165498700009")); },
         "linha 2: CPF/CNPJ 32165498700009 inválido"},
        {"document amount not gross less surcharge plus discount",
         [](QStringList& l) { l[2].replace(126, 13, QStringLiteral("0000000010000")); },
         "linha 3: valor do documento 0000000010000 não é o pago menos acréscimos mais descontos"},
        {"company CNPJ", [](QStringList& l) { l[1].replace(16, 1, QStringLiteral("4")); },
         "linha 2: empresa 02 12345678000194 inválida"},
    };
    for (const Dano& d : danos) {
        SCOPED_TRACE(d.nome);
        // Each damage is applied to a fresh copy, so findings come from that damage alone.
        QStringList l = linhas;
        d.faz(l);
        const QStringList achados = teste::VerificaSafra(CodificaRemessa(l));
        // Only requires the expected finding to be among those returned, since one damage may
        // bring others along; the whole list is printed if it is missing.
        EXPECT_TRUE(achados.contains(QString::fromUtf8(d.achado))) << achados.join(u'|').toStdString();
    }
}

}  // namespace
}  // namespace kelto
