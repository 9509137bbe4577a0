// Itaú's and Santander's CNAB 240 records beside the generic ones, their edge cases and their checks.
#include "cnab240/EscritorCNAB240.h"
#include "cnab240/LayoutItauCNAB240.h"
#include "cnab240/LayoutSantanderCNAB240.h"
#include "cnab240/ValidacaoItauCNAB240.h"
#include "cnab240/ValidacaoSantanderCNAB240.h"
#include "tests/cnab240/FixturesCNAB240.h"
#include "tests/support/Cnab240Checker.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelto::teste {
namespace {

// Lists each run of differing positions as "start-end", 1-based and three digits wide, separated
// by blanks. Positions past the end of the shorter string count as differing, and equal strings
// give an empty string.
QString Diferencas(const QString& a, const QString& b)
{
    QStringList r;
    const int n = int(std::max(a.size(), b.size()));
    for (int i = 0; i < n;) {
        if (i < a.size() && i < b.size() && a[i] == b[i]) {
            ++i;
            continue;
        }
        // The run extends until both strings agree again or the longer one ends. For "ABCD"
        // against "AXYD" it stops at index 3, giving "002-003": j, as an exclusive 0-based end,
        // equals the 1-based inclusive end.
        int j = i;
        while (j < n && !(j < a.size() && j < b.size() && a[j] == b[j])) ++j;
        r << QStringLiteral("%1-%2").arg(i + 1, 3, 10, QLatin1Char('0')).arg(j, 3, 10, QLatin1Char('0'));
        i = j;
    }
    return r.join(u' ');
}

// Joins the records as Latin-1 with CRLF after each one, the byte form that VerificaCnab240
// checks.
QByteArray Bytes(const QStringList& linhas)
{
    QByteArray b;
    for (const QString& l : linhas) b += l.toLatin1() + "\r\n";
    return b;
}

// 1-based positions of a record.
QString Pos(const QString& linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

// The generic fixture context switched to Santander: bank code 33 in both the parameters and the
// payment, plus the agreement code and company identification that Santander's records carry. The
// boleto test finds the agreement code zero-filled to 20 at positions 33-52.
ContextoRemessa ContextoSantander()
{
    ContextoRemessa c = Contexto();
    c.parametro.CODIGO_BANCO = u"33"_qs;
    c.parametro.BANCO = u"Banco Santander"_qs;
    c.parametro.CODIGO_CONVENIO_SANTANDER = u"0331234000000123456"_qs;
    c.parametro.IDENTIFICACAO_EMPRESA = u"123456"_qs;
    c.pagamento.CODIGO_BANCO = u"33"_qs;
    return c;
}

// All items go into one batch numbered 1 with the given form. The total passed is the sum of their
// VALOR_BRUTO, so a test can change amounts without recomputing it.
ArquivoCNAB240 Escreve(const LeiauteCNAB240& leiaute, const ContextoRemessa& c, const std::vector<ItemArquivo>& itens,
                       const char* forma)
{
    qint64 total = 0;
    for (const ItemArquivo& a : itens) total += a.VALOR_BRUTO;
    return EscreveCNAB240(leiaute, c, {{Lote(1, forma), itens}}, total);
}

// Itaú uses the unchanged fixture context; Santander, below, needs its own.
ArquivoCNAB240 Itau(const ItemArquivo& a, const char* forma) { return Escreve(LeiauteItauCNAB240(), Contexto(), {a}, forma); }
ArquivoCNAB240 Santander(const ItemArquivo& a, const char* forma)
{
    return Escreve(LeiauteSantanderCNAB240(), ContextoSantander(), {a}, forma);
}

// The item is taken by value, so each call changes a copy and the fixture it came from stays as it
// was.
ItemArquivo Com(ItemArquivo a, const std::function<void(ItemArquivo&)>& muda)
{
    muda(a);
    return a;
}

// The fixtures' rows with the payment date the query gives every item.
ItemArquivo Credito()
{
    return Com(ItemCredito(), [](ItemArquivo& a) { a.DATA_PAGAMENTO_SEM_FORMATO = QDate(2025, 3, 6); });
}
// The check digit of a 44-digit bar code (modulo 11 from the right, weights 2 to 9, position 5 left out).
QChar DigitoBarras(const QString& codigo)
{
    // Index 4 is skipped, so whatever placeholder sits there before the digit is written does not
    // change the sum. The weights run from 2 to 9 and then wrap back to 2.
    int soma = 0, peso = 2;
    for (int i = 43; i >= 0; --i) {
        if (i == 4) continue;
        soma += codigo[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // A remainder of 0 or 1 makes r 11 or 10, and both are written as 1.
    const int r = 11 - soma % 11;
    return QChar(u'0' + (r == 0 || r == 10 || r == 11 ? 1 : r));
}

ItemArquivo Boleto()
{
    return Com(ItemBoleto(), [](ItemArquivo& a) {
        a.DATA_PAGAMENTO_SEM_FORMATO = QDate(2025, 3, 6);
        a.DATA_VENCIMENTO_SEM_FORMATO = QDate(2025, 3, 10);
        a.FATOR_VENCIMENTO = u"1012"_qs;
        a.VALOR_DOCUMENTO = 12345;
        // "00190", the four-digit due factor 1012 and the ten-digit amount 0000012345 (123.45, the
        // VALOR_DOCUMENTO) make 19 characters. With a 25-character free field the code reaches the
        // 44 characters DigitoBarras reads, the fifth still a placeholder 0.
        QString codigo = u"00190"_qs + a.FATOR_VENCIMENTO + u"0000012345"_qs + a.CAMPO_LIVRE;
        // The computed digit replaces the placeholder and is also stored on its own, so the bar
        // code and its digit agree for the file check.
        codigo[4] = DigitoBarras(codigo);
        a.DIGITO_CODIGO_BARRA = codigo.mid(4, 1);
        a.CODIGO_BARRA_BOLETO = codigo;
        a.CNPJ_FAVORECIDO = u"529.982.247-25"_qs;
    });
}
ItemArquivo Tributo(const char* forma)
{
    // Pins the payment date and a legal-entity favoured party with a CNPJ on top of the fixture's
    // tax row.
    return Com(ItemTributo(forma), [](ItemArquivo& a) {
        a.DATA_PAGAMENTO_SEM_FORMATO = QDate(2025, 3, 6);
        a.TIPO_PESSOA_FAVORECIDO = u"J"_qs;
        a.CNPJ_FAVORECIDO = u"11.222.333/0001-81"_qs;
    });
}

ItemArquivo Veiculo(const char* forma)
{
    // The Santander tax test shows how these are written: the first nine characters of RENAVAM
    // ("001234567"), the municipality cut to "42042", and the plate's digits zero-filled as
    // "0000123".
    return Com(Tributo(forma), [](ItemArquivo& a) {
        a.RENAVAM = u"00123456789"_qs;
        a.NOVO_RENAVAM = u"000123456789"_qs;
        a.UNIDADE_FEDERATIVA = u"SC"_qs;
        a.CODIGO_MUNICIPIO = u"4204202"_qs;
        a.PLACA = u"MKZ1A23"_qs;
        a.EXERCICIO = u"2025"_qs;
        a.NUMERO_PARCELA_NOTIFICACAO = u"3"_qs;
    });
}

TEST(LayoutItauSantanderCNAB240, EveryTableTilesItsRecord)
{
    // The Itaú and Santander tables get the same width and coverage checks as the generic ones,
    // but without a fixed count.
    std::vector<const TabelaCNAB240*> tabelas = TabelasItauCNAB240();
    for (const TabelaCNAB240* t : TabelasSantanderCNAB240()) tabelas.push_back(t);
    for (const TabelaCNAB240* t : tabelas) {
        SCOPED_TRACE(t->nome.toStdString());
        EXPECT_EQ(t->largura, 240);
        const QStringList problemas = ProblemasDeCobertura(*t);
        EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
    }
}

// Each record of one row of a form, generic and the bank's side by side: only the pinned positions
// differ (runs split where a character happens to agree).
TEST(LayoutItauSantanderCNAB240, DifferFromTheGenericRecordsOnlyWhereTheBankDoes)
{
    struct Caso {
        const char* nome;
        const LeiauteCNAB240* leiaute;
        ContextoRemessa contexto;
        ItemArquivo item;
        int linhas;              // the leading records both write alike
        QStringList diferencas;  // per line: file header, batch header, details...
    };
    const ItemArquivo darf = Tributo("16");
    const Caso casos[] = {
        {"Itau credit",
         &LeiauteItauCNAB240(),
         Contexto(),
         Credito(),
         6,
         {u"015-017 033-044 058-058 071-072 112-112 115-117 161-163 165-166 168-169"_qs,
          u"016-016 033-041 058-058 071-072 173-177 223-224"_qs, u"019-020 029-029 074-078 102-104 198-224"_qs,
          u"128-210 226-232"_qs, u"060-065"_qs, u"030-035"_qs}},
        {"Itau boleto",
         &LeiauteItauCNAB240(),
         Contexto(),
         Boleto(),
         4,
         {u"015-017 033-044 058-058 071-072 112-112 115-117 161-163 165-166 168-169"_qs, u"033-041 058-058 071-072 173-177"_qs,
          u"092-093 095-095 112-113 142-143 165-165 183-183 185-185 223-224"_qs, u"015-015"_qs}},
        {"Itau DARF",
         &LeiauteItauCNAB240(),
         Contexto(),
         darf,
         3,
         {u"015-017 033-044 058-058 071-072 112-112 115-117 161-163 165-166 168-169"_qs,
          u"015-016 033-041 058-058 071-072 173-177"_qs,
          u"018-087 089-089 091-092 094-095 106-106 112-116 118-119 121-127 129-142 160-212"_qs}},
        {"Santander credit",
         &LeiauteSantanderCNAB240(),
         ContextoSantander(),
         Credito(),
         6,
         {u"033-034 036-041 043-052 104-107 110-117 165-166 168-169"_qs, u"015-016 033-034 036-052 173-177 223-224"_qs,
          u"029-029 135-154 172-173 176-177 218-224"_qs, u"211-214 227-229 231-232"_qs, u""_qs, u"030-035"_qs}},
        {"Santander boleto",
         &LeiauteSantanderCNAB240(),
         ContextoSantander(),
         Boleto(),
         6,
         {u"033-034 036-041 043-052 104-107 110-117 165-166 168-169"_qs, u"015-015 033-034 036-052 173-177"_qs,
          u"063-074 076-080 092-093 095-095 112-113 127-127 142-143 178-182 203-224"_qs, u""_qs, u""_qs, u"030-035"_qs}},
        {"Santander DARF",
         &LeiauteSantanderCNAB240(),
         ContextoSantander(),
         darf,
         3,
         {u"033-034 036-041 043-052 104-107 110-117 165-166 168-169"_qs, u"016-016 033-034 036-052 173-177"_qs,
          u"038-057 059-068 071-072 075-077 135-136 138-138 143-159 186-186 202-203"_qs}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The batch takes the row's own modality as its form, so the cases need no separate form.
        const LoteRemessa lote = Lote(1, c.item.MODALIDADE_PAGAMENTO.toLatin1().constData());
        // The same batch is written twice from the same context: once by the generic layout and
        // once by the bank's.
        const QStringList g = EscreveCNAB240(c.contexto, {{lote, {c.item}}}, 0).linhas;
        const QStringList b = EscreveCNAB240(*c.leiaute, c.contexto, {{lote, {c.item}}}, 0).linhas;
        QStringList obtidas;
        // Both files must have at least as many records as the case names; records beyond those
        // are not compared.
        ASSERT_GE(std::min(g.size(), b.size()), c.linhas);
        for (int i = 0; i < c.linhas; ++i) {
            obtidas << Diferencas(g[i], b[i]);
        }
        // An empty string in the expectation means that record is identical in both layouts.
        EXPECT_EQ(obtidas, c.diferencas);
        // VerificaCnab240 returns an empty list when it accepts the file.
        EXPECT_EQ(VerificaCnab240(Bytes(b)), QStringList{});
    }
}

// ---- Itau ----

TEST(LayoutItauCNAB240, ABoletoWritesJThenJ52ThenBAndCountsThem)
{
    // Seven records, because after J and J52 Itaú also writes segment B.
    const ArquivoCNAB240 arq = Itau(Boleto(), "31");
    const QStringList& l = arq.linhas;
    ASSERT_EQ(l.size(), 7);
    // Itaú writes file layout version 080 and batch version 040.
    EXPECT_EQ(Pos(l[0], 15, 17), u"080"_qs);
    EXPECT_EQ(Pos(l[1], 14, 16), u"040"_qs);
    // Position 14 holds the segment letter; J52 is told apart from J by the 52 at positions 18-19.
    EXPECT_EQ(Pos(l[2], 14, 14) + Pos(l[3], 14, 14) + Pos(l[3], 18, 19) + Pos(l[4], 14, 14), u"JJ52B"_qs);
    // The batch count of five is header, J, J52, B and the trailer; the file count of seven adds
    // the two file records.
    EXPECT_EQ(Pos(l[5], 18, 23), u"000005"_qs);
    EXPECT_EQ(Pos(l[6], 24, 29), u"000007"_qs);
    // The three detail records count as titles and the four headers and trailers are counted
    // apart, adding up to the seven lines.
    EXPECT_EQ(arq.qtde_titulos, 3);
    EXPECT_EQ(arq.header_trailler, 4);
    EXPECT_EQ(arq.qtde_linhas, 7);
    EXPECT_EQ(VerificaCnab240(Bytes(l)), QStringList{});
}

// A boleto with a 10% discount still due: deductions 20.00 of 200.00, the amount paid V - S + D
// in 100-114 and, as the bank has it, in 153-167 too.
TEST(LayoutItauCNAB240, BoletoDiscountGoesIntoTheAmountOfJ)
{
    const ItemArquivo a = Com(Boleto(), [](ItemArquivo& a) {
        a.VALOR_BRUTO = 20000;
        a.MULTA = 0;
        a.ABATIMENTO = 0;
        a.TIPO_DESCONTO = u"P"_qs;
        a.DESCONTO = 1000;  // 10,00%
        a.DATA_DESCONTO1 = QDate(2025, 3, 6);
    });
    const ArquivoCNAB240 arq = Itau(a, "31");
    const QString j = arq.linhas[2];
    // 10% of 200.00 is 20.00, written at 115-129, and 200.00 + 20.00 gives the 220.00 at 100-114.
    EXPECT_EQ(Pos(j, 100, 114), u"000000000022000"_qs);
    EXPECT_EQ(Pos(j, 115, 129), u"000000000002000"_qs);
    EXPECT_EQ(Pos(j, 153, 167), u"000000000022000"_qs);
    // The file's amount to pay keeps the gross 200.00, while the records carry 220.00.
    EXPECT_EQ(arq.valor_pagar, 20000);
    EXPECT_EQ(Pos(arq.linhas[5], 24, 41), u"000000000000022000"_qs) << "the batch total adds the amounts paid";
    EXPECT_EQ(VerificaCnab240(Bytes(arq.linhas)), QStringList{});
}

// The daily discount runs only while today is before the original due date, with or without a rebate.
TEST(LayoutItauCNAB240, DailyDiscountOnlyBeforeTheDueDate)
{
    struct Caso {
        const char* nome;
        qint64 abatimento;
        QDate vencimento;
        qint64 descontos;
    };
    // With today on 5 March and the due date on 8 March, three days at 1.00 a day give 3.00, and
    // the 0.50 rebate raises that to 3.50. When the due date is today there is no daily discount,
    // and only the rebate remains.
    const Caso casos[] = {
        {"due in 3 days", 0, QDate(2025, 3, 8), 300},
        {"due in 3 days, with rebate", 50, QDate(2025, 3, 8), 350},
        {"due today", 0, QDate(2025, 3, 5), 0},
        {"due today, with rebate", 50, QDate(2025, 3, 5), 50},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ItemArquivo a = Credito();
        a.ABATIMENTO = c.abatimento;
        a.DESCONTO_DIARIO = 100;
        a.DATA_VENCIMENTO_ORIGINAL = c.vencimento;
        // the payment date (06/03) after the due date still counts from today (05/03)
        EXPECT_EQ(ValoresItauCNAB240(a, QDate(2025, 3, 5), QDate(2025, 3, 5)).D, c.descontos);
    }
}

TEST(LayoutItauCNAB240, FavouredAccountByBankAndForm)
{
    struct Caso {
        const char* nome;
        const char* banco;
        const char* forma;
        const char* digito;
        QString conta;
    };
    // Positions 21-43 hold the bank, the agency, a blank, a twelve-digit account, a blank and the
    // digit; a two-character digit takes the second blank as well.
    const Caso casos[] = {
        {"Itau account", "341", "01", "7", u"34104321 000000055555 7"_qs},
        {"Itau, form 02", "341", "02", "7", u"34104321 000000000000 0"_qs},
        {"Itau, form 10", "341", "10", "7", u"34104321 000000000000 0"_qs},
        {"other bank, two-character digit", "237", "01", " 1X ", u"23704321 0000000555551X"_qs},
        {"other bank, one-character digit", "237", "01", "7", u"23704321 000000055555 7"_qs},
        {"PIX by key", "237", "45", "7", B(23)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ItemArquivo a = Credito();
        a.CODIGO_BANCO_FORNECEDOR = QString::fromLatin1(c.banco);
        a.DIGITO_CONTA_CORRENTE = QString::fromLatin1(c.digito);
        a.MODALIDADE_PAGAMENTO = QString::fromLatin1(c.forma);
        const QString linhaA = Itau(a, c.forma).linhas[2];
        EXPECT_EQ(Pos(linhaA, 21, 43), c.conta);
        // Building a std::string compares the text, where comparing two char pointers would
        // compare addresses. Positions 18-20 read 009 only for form 45.
        EXPECT_EQ(Pos(linhaA, 18, 20), c.forma == std::string("45") ? u"009"_qs : u"000"_qs);
    }
}

TEST(LayoutItauCNAB240, PixWritesIspbKeyAndQrCode)
{
    ItemArquivo a = Credito();
    a.CODIGO_ISPB = u"60701190"_qs;
    a.TIPO_CHAVE = u"02"_qs;
    a.CHAVE_PIX = u"pix@fornecedor.com.br"_qs;
    a.EMAIL_FORNECEDOR = u"compras@açougue.com.br"_qs;
    a.PIX_QRCODE = u"QR123"_qs;
    // Form 47 writes eight records.
    const QStringList q = Itau(Com(a, [](ItemArquivo& a) { a.MODALIDADE_PAGAMENTO = u"47"_qs; }), "47").linhas;
    ASSERT_EQ(q.size(), 8);
    EXPECT_EQ(Pos(q[2], 105, 119), u"607011900400000"_qs);
    // The e-mail is upper-cased with its ç folded to C, and blank-filled to 100 positions.
    EXPECT_EQ(Pos(q[3], 128, 227), u"COMPRAS@ACOUGUE.COM.BR"_qs + B(78));
    // Positions 18-61 are all zeros for this form.
    EXPECT_EQ(Pos(q[4], 18, 61), Z(44));
    // The QR code fills 77 positions and the key follows it, covering 132-240 between them.
    EXPECT_EQ(Pos(q[5], 132, 240), u"QR123"_qs + B(72) + a.CHAVE_PIX + B(11));
    EXPECT_EQ(VerificaCnab240(Bytes(q)), QStringList{});

    // Form 45 pays by key: six records, with 009 and 23 blanks where an account would be.
    const QStringList k = Itau(Com(a, [](ItemArquivo& a) { a.MODALIDADE_PAGAMENTO = u"45"_qs; }), "45").linhas;
    ASSERT_EQ(k.size(), 6);
    EXPECT_EQ(Pos(k[2], 18, 43), u"009"_qs + B(23));
    // The key type "02" sits in a three-position field.
    EXPECT_EQ(Pos(k[3], 15, 17), u"02 "_qs);
    // For form 45 the upper-cased key takes the e-mail's place at 128-227.
    EXPECT_EQ(Pos(k[3], 128, 227), u"PIX@FORNECEDOR.COM.BR"_qs + B(79));

    // A QR code longer than its 77 positions lengthens the record; the file check refuses it.
    a.PIX_QRCODE = QString(78, u'Q');
    // 78 characters are one more than the field holds, so the record reaches 241.
    const QStringList longo = Itau(Com(a, [](ItemArquivo& a) { a.MODALIDADE_PAGAMENTO = u"47"_qs; }), "47").linhas;
    EXPECT_EQ(longo[5].size(), 241);
    EXPECT_NE(VerificaCnab240(Bytes(longo)), QStringList{});
}

// Names: U-F (ASCII letters upper-cased, accents folded after) where the bank has it, F-U elsewhere.
TEST(LayoutItauCNAB240, NamesAreFoldedInTheOrderOfEachRecord)
{
    ContextoRemessa c = Contexto();
    c.parametro.RAZAO_SOCIAL_EMPRESA = u"Construções São José"_qs;
    ItemArquivo a = Boleto();
    a.RAZAO_SOCIAL_FAVORECIDO = c.parametro.RAZAO_SOCIAL_EMPRESA;
    const QStringList l = Escreve(LeiauteItauCNAB240(), c, {a}, "31").linhas;
    // "Construções São José" is upper-cased in its ASCII letters first, giving "CONSTRUçõES SãO
    // JOSé", and then folded, which leaves c, o, a and e in lower case. Both headers and segment J
    // do this.
    EXPECT_EQ(Pos(l[0], 73, 92), u"CONSTRUcoES SaO JOSe"_qs);
    EXPECT_EQ(Pos(l[1], 73, 92), u"CONSTRUcoES SaO JOSe"_qs);
    EXPECT_EQ(Pos(l[2], 62, 81), u"CONSTRUcoES SaO JOSe"_qs);
    // J52 folds first and upper-cases afterwards, so every letter comes out as a capital.
    EXPECT_EQ(Pos(l[3], 92, 111), u"CONSTRUCOES SAO JOSE"_qs);
}

// Where each tax form of segment N puts the amount paid and the payment date (GPS: 14 digits at
// 086-099, the date at 100-107), and what its trailer carries at 038-051.
TEST(LayoutItauCNAB240, TaxFormsOfSegmentNAndTheirTrailer)
{
    struct Caso {
        const char* forma;
        QString identificador;
        int valorDe, valorAte;  // the amount paid
        int dataDe;             // the payment date
        QString trailer38a51;
    };
    const Caso casos[] = {
        {"17", u"01"_qs, 86, 99, 100, u"00000000059000"_qs},
        {"16", u"02"_qs, 106, 119, 128, Z(14)},
        {"18", u"03"_qs, 106, 119, 128, Z(14)},
        {"22", u"05"_qs, 125, 138, 147, Z(14)},
        {"25", u"07"_qs, 95, 108, 117, u"00000000001000"_qs},
        {"27", u"08"_qs, 95, 108, 117, Z(14)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        ItemArquivo a = Veiculo(c.forma);
        // The item's 500.00, less the 5.00 of DESPESAS, plus the 10.00 of ABATIMENTO gives the
        // 505.00 checked below.
        a.DESPESAS = 500;     // additions 5.00
        a.ABATIMENTO = 1000;  // deductions 10.00
        a.VALOR_RECEITA_BRUTA_ACUMULADA = 1000000;
        const ArquivoCNAB240 arq = Itau(a, c.forma);
        const QStringList& l = arq.linhas;
        ASSERT_EQ(l.size(), 6);
        const QString n = l[2];
        EXPECT_EQ(Pos(n, 18, 19), c.identificador);
        EXPECT_EQ(Pos(n, c.valorDe, c.valorAte), u"00000000050500"_qs) << "500.00 - 5.00 + 10.00";
        EXPECT_EQ(Pos(n, c.dataDe, c.dataDe + 7), u"06032025"_qs);
        EXPECT_EQ(Pos(n, 166, 195), u"FRIGORiFICO SaO JOaO"_qs + B(10));
        EXPECT_EQ(Pos(n, 196, 215), u"99"_qs + B(18));
        EXPECT_EQ(Pos(l[3], 14, 14) + Pos(l[3], 15, 32), u"B"_qs + B(18));
        // The tax batch trailer counts four records (header, N, B and itself). Positions 24-37 sum
        // the amounts paid, 52-65 hold the 5.00 of additions and 66-79 repeat the 505.00.
        EXPECT_EQ(Pos(l[4], 18, 23), u"000004"_qs);
        EXPECT_EQ(Pos(l[4], 24, 37), u"00000000050500"_qs);
        // GPS repeats the 505.00 at 38-51, form 25 writes 10.00 there (the ABATIMENTO set above),
        // and the other forms write zeros.
        EXPECT_EQ(Pos(l[4], 38, 51), c.forma == std::string("17") ? u"00000000050500"_qs : c.trailer38a51);
        EXPECT_EQ(Pos(l[4], 52, 65), u"00000000000500"_qs);
        EXPECT_EQ(Pos(l[4], 66, 79), u"00000000050500"_qs);
        EXPECT_EQ(Pos(l[4], 80, 240), B(161));
        // The file's amount to pay keeps the 500.00 gross while the records carry 505.00.
        EXPECT_EQ(arq.valor_pagar, 50000);
        EXPECT_EQ(VerificaCnab240(Bytes(l)), QStringList{});
    }
    const QString ipva = Itau(Veiculo("25"), "25").linhas[2];
    // The plate "MKZ1A23" keeps only its digits 1, 2 and 3, zero-filled to seven positions.
    EXPECT_EQ(Pos(ipva, 59, 65), u"0000123"_qs) << "the plate's digits only";
    // Position 66 takes NUMERO_PARCELA_NOTIFICACAO, "3".
    EXPECT_EQ(Pos(ipva, 66, 66), u"3"_qs);
    ItemArquivo simples = Tributo("18");
    simples.VALOR_BRUTO = 60000;
    simples.MULTA = 0;
    simples.VALOR_RECEITA_BRUTA_ACUMULADA = 1000000;
    // 600.00 of a 10000.00 revenue is 6.00%, written in four digits as 0600 at 56-59.
    EXPECT_EQ(Pos(Itau(simples, "18").linhas[2], 56, 59), u"0600"_qs);
    ItemArquivo gare = Tributo("22");
    gare.FONE_FORNECEDOR = u"(49) 3322-1100"_qs;
    gare.VALOR_HONORARIO = 1250;
    // The phone keeps only its digits, 4933221100, followed by a blank, fourteen zeros and the fee
    // of 12.50.
    EXPECT_EQ(Pos(Itau(gare, "22").linhas[3], 128, 166), u"4933221100 "_qs + Z(14) + u"00000000001250"_qs);
}

TEST(LayoutItauCNAB240, BillsByTypeableLineAndTheirTrailer)
{
    ItemArquivo a = Boleto();
    a.MODALIDADE_PAGAMENTO = u"13"_qs;
    a.LINHA_DIGITAVEL_BOLETO = u"83620000001234500481234567890123456789012345678"_qs;
    a.NOME_CONTRIBUINTE = u"Companhia de Água"_qs;
    a.MULTA = 0;
    a.ABATIMENTO = 0;
    const QStringList l = Itau(a, "13").linhas;
    // Five records: a bill paid by typeable line writes one detail, with no segment B.
    ASSERT_EQ(l.size(), 5);
    // The 47-digit typeable line sits in a 48-position field, with one blank after it.
    EXPECT_EQ(Pos(l[2], 18, 65), a.LINHA_DIGITAVEL_BOLETO + B(1));
    // This name is written as stored, lower case and accent included, unlike the folded names of
    // the other records.
    EXPECT_EQ(Pos(l[2], 66, 95), u"Companhia de Água"_qs + B(13));
    // "REA" is followed by the 123.45 amount twice.
    EXPECT_EQ(Pos(l[2], 104, 136), u"REA000000000012345000000000012345"_qs);
    EXPECT_EQ(Pos(l[3], 24, 56), u"000000000000012345000000000012345"_qs);
    EXPECT_EQ(VerificaCnab240(Bytes(l)), QStringList{});
}

// "Your number": a title's item number alone (the bank's reader takes it as a number), a
// transfer's with T in front.
TEST(LayoutItauSantanderCNAB240, YourNumberTellsATransferFromATitle)
{
    ItemArquivo t = Credito();
    t.TIPO = u"T"_qs;
    t.SEQUENCIAL_ITEM_PAGAMENTO = 59;
    // Itaú writes the title's number "1234" without the D that Santander, below, keeps. Transfers
    // get T and their sequence number 59 in both banks.
    EXPECT_EQ(Pos(Itau(Credito(), "01").linhas[2], 74, 93), u"1234"_qs + B(16));
    EXPECT_EQ(Pos(Itau(t, "01").linhas[2], 74, 93), u"T59"_qs + B(17));
    EXPECT_EQ(Pos(Santander(Credito(), "01").linhas[2], 74, 93), u"D1234"_qs + B(15));
    EXPECT_EQ(Pos(Santander(t, "01").linhas[2], 74, 93), u"T59"_qs + B(17));
}

// ---- Santander ----

TEST(LayoutSantanderCNAB240, ABoletoWritesJAndJ52)
{
    const ArquivoCNAB240 arq = Santander(Boleto(), "31");
    const QStringList& l = arq.linhas;
    // Six records: Santander writes J and J52 with no segment B, unlike Itaú.
    ASSERT_EQ(l.size(), 6);
    // Santander writes file layout version 060 at 164-166 and batch version 030.
    EXPECT_EQ(Pos(l[0], 164, 166), u"060"_qs);
    // The 19-character agreement code is zero-filled on the left to 20.
    EXPECT_EQ(Pos(l[0], 33, 52), u"00000331234000000123456"_qs.right(20));
    EXPECT_EQ(Pos(l[1], 14, 16), u"030"_qs);
    EXPECT_EQ(Pos(l[4], 18, 23), u"000004"_qs);
    EXPECT_EQ(Pos(l[5], 24, 29), u"000006"_qs);
    // Two titles plus four headers and trailers make six lines.
    EXPECT_EQ(arq.qtde_titulos, 2);
    EXPECT_EQ(arq.header_trailler, 4);
    EXPECT_EQ(arq.qtde_linhas, 6);
    EXPECT_EQ(Pos(l[2], 18, 61), Boleto().CODIGO_BARRA_BOLETO);
    // Santander writes the favoured party's name as stored, lower case and accents included.
    EXPECT_EQ(Pos(l[2], 62, 80), u"Distribuidora Ñandú"_qs) << "as stored";
    // IDENTIFICACAO_EMPRESA, "123456", is zero-filled to 20 at 203-222.
    EXPECT_EQ(Pos(l[2], 203, 222), u"00000000000000123456"_qs);
    EXPECT_EQ(VerificaCnab240(Bytes(l)), QStringList{});
}

TEST(LayoutSantanderCNAB240, CreditWritesAAndBWithTheItemsAmounts)
{
    ItemArquivo a = Credito();
    a.DIGITO_CONTA_CORRENTE = u"7"_qs;
    a.ABATIMENTO = 100;
    a.DESCONTO = 250;
    a.DATA_DESCONTO1 = QDate(2025, 3, 6);
    a.MULTA = 300;
    a.OBSERVACAO_PAGFOR = u"PAGTO NF 1234"_qs;
    const QStringList l = Santander(a, "01").linhas;
    ASSERT_EQ(l.size(), 6);
    // Positions 12-16 give form 01 and Santander's batch version 031.
    EXPECT_EQ(Pos(l[1], 12, 16), u"01031"_qs);
    // A one-character account digit is followed by a blank.
    EXPECT_EQ(Pos(l[2], 42, 43), u"7 "_qs);
    EXPECT_EQ(Pos(l[2], 178, 217), u"PAGTO NF 1234"_qs + B(27));
    // amount V - S + D: 1500.75 - 0 (not late: the fine is no addition) + 3.50
    EXPECT_EQ(Pos(l[3], 136, 214), u"000000000150425"
                                   u"000000000000100"
                                   u"000000000000250"
                                   u"000000000000000"
                                   u"000000000000300"
                                   u"1407"_qs);
    EXPECT_EQ(Pos(l[3], 226, 230), u"01830"_qs);
    EXPECT_EQ(VerificaCnab240(Bytes(l)), QStringList{});
}

TEST(LayoutSantanderCNAB240, CreditOrderWritesOneSegmentI)
{
    ContextoRemessa c = ContextoSantander();
    c.parametro.RAZAO_SOCIAL_EMPRESA = u"Construções São José"_qs;
    const QStringList l = Escreve(LeiauteSantanderCNAB240(), c, {Credito()}, "35").linhas;
    ASSERT_EQ(l.size(), 5);
    // Positions 12-16 give form 35 and batch version 030.
    EXPECT_EQ(Pos(l[1], 12, 16), u"35030"_qs);
    EXPECT_EQ(Pos(l[2], 14, 14), u"I"_qs);
    // The company name goes through the same upper-case-then-fold order as Itaú's headers.
    EXPECT_EQ(Pos(l[2], 33, 52), u"CONSTRUcoES SaO JOSe"_qs);
    EXPECT_EQ(Pos(l[2], 73, 112), u"OCT identificada"_qs + B(24));
    // The gross 1500.75 is followed by the payment date.
    EXPECT_EQ(Pos(l[2], 113, 135), u"000000000150075"
                                   u"06032025"_qs);
    EXPECT_EQ(Pos(l[2], 136, 155), u"D1234"_qs + B(15));
    EXPECT_EQ(Pos(l[2], 156, 184), u"00000000000000123456"
                                   u"000123456"_qs);
    EXPECT_EQ(VerificaCnab240(Bytes(l)), QStringList{});
}

TEST(LayoutSantanderCNAB240, TaxFormsOfSegmentN)
{
    struct Caso {
        const char* forma;
        QString p162a175;
    };
    const Caso casos[] = {
        {"25", u"3 000123456789"_qs},
        {"26", u"51000123456789"_qs},
        {"27", u"5 000123456789"_qs},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        const QStringList l = Santander(Veiculo(c.forma), c.forma).linhas;
        ASSERT_EQ(l.size(), 6);
        // Vehicle tax batches carry version 010.
        EXPECT_EQ(Pos(l[1], 14, 16), u"010"_qs);
        // Each form writes the form number, the year 2025, the first nine characters of RENAVAM,
        // the state, the first five digits of the municipality code and the plate's digits.
        EXPECT_EQ(Pos(l[2], 133, 161), QString::fromLatin1(c.forma)
                                           + u"2025"
                                             u"001234567"
                                             u"SC"
                                             u"42042"
                                             u"0000123"_qs);
        // Only the first two positions change between the forms; each case ends with the
        // twelve-digit NOVO_RENAVAM.
        EXPECT_EQ(Pos(l[2], 162, 175), c.p162a175);
        EXPECT_EQ(Pos(l[3], 14, 14), u"B"_qs);
        EXPECT_EQ(VerificaCnab240(Bytes(l)), QStringList{});
    }
    ItemArquivo simples = Tributo("18");
    simples.VALOR_BRUTO = 60000;
    simples.MULTA = 0;
    simples.VALOR_RECEITA_BRUTA_ACUMULADA = 1000000;
    const QString n18 = Santander(simples, "18").linhas[2];
    // 600.00 of 10000.00 is 6.00%, written in seven digits as 0000600, where Itaú uses four.
    EXPECT_EQ(Pos(n18, 158, 164), u"0000600"_qs);
    EXPECT_EQ(Pos(n18, 96, 110), u"000000000060000"_qs);
    EXPECT_EQ(Pos(n18, 58, 77), u"Frigorífico São João"_qs) << "as stored";
    ItemArquivo conta = Boleto();
    conta.VALOR_BRUTO = 12345;
    // A bill batch (form 11) writes the gross 123.45 at 108-122 of its first detail.
    const QString o = Santander(conta, "11").linhas[2];
    EXPECT_EQ(Pos(o, 108, 122), u"000000000012345"_qs);
}

// A batch never gets a trailer without its header: a batch with no rows gets both, and a form the
// bank's map has no records for stops the writing before anything of its batch is written.
TEST(LayoutSantanderCNAB240, ABatchTrailerAlwaysFollowsItsHeader)
{
    qint64 total = Credito().VALOR_BRUTO;
    ArquivoCNAB240 arq;
    // This overload hands each line to the callback as soon as it is written, so arq.linhas holds
    // exactly what was emitted, even when writing throws. The second batch is form 16 with no
    // rows.
    EscreveCNAB240(LeiauteSantanderCNAB240(), ContextoSantander(), {{Lote(1, "01", 3), {Credito()}}, {Lote(2, "16", 3), {}}},
                   total, arq, [&arq](const QString& l) { arq.linhas << l; });
    QString tipos;
    // Position 8 of each record is its type.
    for (const QString& l : arq.linhas) tipos += l[7];
    // The credit batch gives 1, 3, 3, 5 and the empty batch gives 1, 5, between the file header 0
    // and the file trailer 9.
    EXPECT_EQ(tipos, u"01335159"_qs);
    // The file trailer counts both batches, including the empty one.
    EXPECT_EQ(Pos(arq.linhas[6], 18, 23), u"000002"_qs);

    ArquivoCNAB240 recusado;
    // Santander has no records for form 41, so writing the second batch throws.
    EXPECT_THROW(EscreveCNAB240(LeiauteSantanderCNAB240(), ContextoSantander(),
                                {{Lote(1, "01", 2), {Credito()}}, {Lote(2, "41", 2), {Credito()}}}, total, recusado,
                                [&recusado](const QString& l) { recusado.linhas << l; }),
                 std::exception);
    tipos.clear();
    for (const QString& l : recusado.linhas) tipos += l[7];
    EXPECT_EQ(tipos, u"01335"_qs) << "nothing of the refused batch";
}

// ---- checks ----

TEST(ValidaItensItauSantanderCNAB240, EachRuleLogsItsOwnMessage)
{
    const QString forma = u"Modalidade/Lançamento de pagamento inválida ou não preenchida!"_qs;
    const QString modalidade = u"Modalidade de pagamento inválida ou não preenchida!"_qs;
    struct Caso {
        const char* nome;
        bool itau;
        ItemArquivo item;
        QStringList mensagens;
    };
    ItemArquivo transferencia = Credito();
    transferencia.TIPO = u"T"_qs;
    transferencia.MODALIDADE_PAGAMENTO.clear();
    // Each case lists every message expected, in order; an empty list means the row passes.
    const Caso casos[] = {
        {"sound Itau credit", true, Credito(), {}},
        {"sound Santander order", false, Com(Credito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"35"_qs; }), {}},
        {"title without modality", true, Com(Credito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u" "_qs; }), {forma, modalidade}},
        {"transfer without modality", false, transferencia, {modalidade}},
        {"title without service type",
         true,
         Com(Credito(), [](auto& a) { a.FINALIDADE_DOC.clear(); }),
         {u"\"Tipo de Serviço\" inválido ou não preenchido!"_qs}},
        {"bill without typeable line",
         true,
         Com(Credito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"19"_qs; }),
         {u"\"Pagamento\" obriga que seja informado a linha digitável do boleto!"_qs}},
        {"Itau has no form 11",
         true,
         Com(Credito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"11"_qs; }),
         {u"Modalidade de pagamento 11 não é gerada no arquivo CNAB 240!"_qs}},
        {"Santander has no form 41",
         false,
         Com(Credito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"41"_qs; }),
         {u"Modalidade de pagamento 41 não é gerada no arquivo CNAB 240!"_qs}},
        {"Santander has no form 13",
         false,
         Com(Credito(),
             [](auto& a) {
                 a.MODALIDADE_PAGAMENTO = u"13"_qs;
                 // A typeable line is given so that only the form message appears.
                 a.LINHA_DIGITAVEL_BOLETO = u"1"_qs;
             }),
         {u"Modalidade de pagamento 13 não é gerada no arquivo CNAB 240!"_qs}},
        {"simplified DARF without revenue",
         false,
         Com(Tributo("18"), [](auto& a) { a.VALOR_RECEITA_BRUTA_ACUMULADA = 0; }),
         {u"O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18!"_qs}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList m;
        // The case picks the Itaú or the Santander check; only the messages are compared.
        for (const auto& p : c.itau ? ValidaItemItauCNAB240(c.item) : ValidaItemSantanderCNAB240(c.item)) m << p.Mensagem;
        EXPECT_EQ(m, c.mensagens);
    }
}

// Form 47 pays by QR code what the item is worth: segment J carries the gross amount at 100-114
// and 153-167 whatever the additions and deductions, as the batch trailer sums it.
TEST(LayoutItauCNAB240, PixQrCodeWritesTheGrossAmountInSegmentJ)
{
    ItemArquivo a = Com(Credito(), [](ItemArquivo& a) {
        a.MODALIDADE_PAGAMENTO = u"47"_qs;
        a.PIX_QRCODE = u"QR123"_qs;
        a.CHAVE_PIX = u"pix@fornecedor.com.br"_qs;
        a.DESPESAS = 500;     // additions 5.00
        a.ABATIMENTO = 1000;  // deductions 10.00
    });
    const ArquivoCNAB240 arq = Itau(a, "47");
    const QStringList& l = arq.linhas;
    // Eight records, with segment J in fifth place.
    ASSERT_EQ(l.size(), 8);
    ASSERT_EQ(Pos(l[4], 14, 14), u"J"_qs);
    EXPECT_EQ(Pos(l[4], 100, 114), u"000000000150075"_qs) << "gross, not 1500.75 - 5.00 + 10.00";
    EXPECT_EQ(Pos(l[4], 153, 167), u"000000000150075"_qs);
    // The batch trailer sums the gross 1500.75, the same amount segment J carries.
    EXPECT_EQ(Pos(l[6], 24, 41), u"000000000000150075"_qs);
    EXPECT_EQ(VerificaCnab240(Bytes(l)), QStringList{});
}

// Each batch trailer takes its own batch's form: an empty credit batch after a GPS batch closes
// with the plain trailer (two records, nothing summed, 060-065 blank), not the taxes' one.
TEST(LayoutItauCNAB240, AnEmptyBatchAfterAGpsBatchClosesWithItsOwnTrailer)
{
    const ItemArquivo gps = Tributo("17");
    // Two batches: the GPS batch with its row, then an empty credit batch.
    const ArquivoCNAB240 arq =
        EscreveCNAB240(LeiauteItauCNAB240(), Contexto(), {{Lote(1, "17", 2), {gps}}, {Lote(2, "01", 2), {}}}, gps.VALOR_BRUTO);
    const QStringList& l = arq.linhas;
    ASSERT_EQ(l.size(), 8);
    // Bank 341, batch 0001, record type 5: the trailer of the GPS batch.
    EXPECT_EQ(Pos(l[4], 1, 8), u"34100015"_qs);
    EXPECT_EQ(Pos(l[4], 66, 79), u"00000000050000"_qs) << "the taxes' trailer of the GPS batch";
    EXPECT_EQ(Pos(l[6], 1, 8), u"34100025"_qs);
    // The count 2 covers the batch's header and trailer, followed by two 18-digit zero sums and
    // six blanks.
    EXPECT_EQ(Pos(l[6], 18, 65), u"000002"_qs + Z(18) + Z(18) + B(6));
    // Nothing else is written: positions 66-240 stay blank, where the GPS trailer sums its taxes.
    EXPECT_EQ(Pos(l[6], 66, 240), B(175));
    EXPECT_EQ(VerificaCnab240(Bytes(l)), QStringList{});
}

}  // namespace
}  // namespace kelto::teste
