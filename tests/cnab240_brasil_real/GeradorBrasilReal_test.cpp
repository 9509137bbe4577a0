// The Banco do Brasil and Banco Real CNAB 240 generators sent through the list and the password
// dialog on the demo database with fixed dates: one golden file per launch form family and bank,
// compared byte for byte and passed through the structural checker, and the edge cases as one
// table (what the validation refuses with its log lines, what a file holds where it matters, the
// sends that write nothing and record nothing).
#include "BaseGerador.h"

#include "cnab240/GeradoresCNAB240.h"
#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "tests/support/Cnab240Checker.h"

#include <QFile>
#include <functional>
#include <vector>

namespace kelto::teste {
namespace {

using M = QMap<QString, QString>;

constexpr int kContaBrasil = 1;  // bank 1, agreement 000123456, agency 3042-7, account 105388-5
constexpr int kContaReal = 6;    // bank 356, agency 0789-1, account 5123456-3

class GeradorBrasilReal : public BaseGerador {
public:
    using BaseGerador::exec;
    using BaseGerador::inserePagamento;
    using BaseGerador::insereTitulo;
    using BaseGerador::insereTransferencia;

protected:
    void SetUp() override
    {
        BaseGerador::SetUp();
        (void)&GeraPagamentoEletronicoBrasil;
        (void)&GeraPagamentoEletronicoReal;
    }

    // Sends the payment and compares its file with golden/<nome>.REM (ConfereGolden).
    void confere(int pagamento, int conta, const QString& nome)
    {
        const QByteArray gerado = geraArquivo(pagamento, conta);
        ASSERT_FALSE(gerado.isEmpty());
        EXPECT_EQ(VerificaCnab240(gerado), QStringList{});
        for (const QString& l : Linhas(gerado)) EXPECT_EQ(l.size(), 240) << l.toStdString();
        EXPECT_EQ(gerado.count('\n'), gerado.count("\r\n"));
        EXPECT_EQ(situacao(pagamento), QStringLiteral("E"));

        ConfereGolden(gerado, QStringLiteral(KELTO_GOLDEN_DIR "/") + nome + QStringLiteral(".REM"));
    }
};

// A title credited to an account, passing every check.
TituloFixo Credito(int item, const QString& forma = QStringLiteral("01"), double valor = 100.00, M extra = {})
{
    M m{{"CODIGO_BANCO_FORNECEDOR", "756"},
        {"CODIGO_AGENCIA_FORNECEDOR", "3069"},
        {"DIGITO_AGENCIA_FORNECEDOR", "'8'"},
        {"CONTA_CORRENTE_FORNECEDOR", "'11223'"},
        {"DIGITO_CONTA_FORNECEDOR", "'3'"},
        {"CODIGO_COMPENSACAO", "'018'"},
        {"RAZAO_SOCIAL_FAVORECIDO", "'PEDRO HENRIQUE OLIVEIRA'"},
        {"TIPO_PESSOA_FAVORECIDO", "'F'"},
        {"CNPJ_CPF_FAVORECIDO", "'321.654.987-91'"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
    return {item, 9, forma, valor, m, {}};
}

// A boleto whose bar code is built from the due date (no document amount); service 98.
TituloFixo Boleto(int item, const QString& forma = QStringLiteral("30"), M extra = {})
{
    M m{{"FINALIDADE_DOC", "98"},
        {"CODIGO_BANCO_FORNECEDOR", "1"},
        {"CAMPO_LIVRE", "'1306901000456789011234501'"},
        {"NOSSO_NUMERO", "'17000000004567890'"},
        {"RAZAO_SOCIAL_FAVORECIDO", "'AGROPECUÁRIA VALE VERDE LTDA'"},
        {"TIPO_PESSOA_FAVORECIDO", "'J'"},
        {"CNPJ_CPF_FAVORECIDO", "'34.567.891/0001-84'"},
        {"RAZAO_SOCIAL_PAGADOR", "'FRIGORIFICO SERRA AZUL ALIMENTOS LTDA'"},
        {"TIPO_PESSOA_PAGADOR", "'J'"},
        {"CNPJ_CPF_PAGADOR", "'12.345.678/0001-95'"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
    return {item, 1, forma, 412.00, m, M{{"CODIGO_ESPECIE", "'BOL'"}, {"ABATIMENTO", "20.00"}}};
}

M Contribuinte(M m)
{
    const M c{{"FINALIDADE_DOC", "22"},
              {"TIPO_CONTRIBUINTE", "'02'"},
              {"ID_CONTRIBUINTE", "'12.345.678/0001-95'"},
              {"NOME_CONTRIBUINTE", "'FRIGORÍFICO SERRA AZUL ALIMENTOS LTDA'"}};
    for (auto it = c.begin(); it != c.end(); ++it) m.insert(it.key(), it.value());
    return m;
}

// ---- golden files: one payment of each launch form family, for each bank ----

// Credits: form 01 to a CPF, a DOC of form 03 under 5000.00 (clearing 700, no agency digit), a
// TED of form 03 from 5000.00 on (018), form 01 to a Banco do Brasil account (000) and a transfer
// between own accounts (your number T57).
void Creditos(GeradorBrasilReal& t, int pagamento, int conta)
{
    t.inserePagamento(pagamento, conta);
    t.insereTitulo(pagamento, Credito(pagamento * 10 + 1, QStringLiteral("01"), 2750.00));
    t.insereTitulo(pagamento, Credito(pagamento * 10 + 2, QStringLiteral("03"), 4999.99,
                                      M{{"CODIGO_BANCO_FORNECEDOR", "33"},
                                        {"RAZAO_SOCIAL_FAVORECIDO", "'EMBALAGENS PLÁSTICAS ANDRADE LTDA'"},
                                        {"TIPO_PESSOA_FAVORECIDO", "'J'"},
                                        {"CNPJ_CPF_FAVORECIDO", "'67.891.234/0001-47'"}}));
    t.insereTitulo(pagamento, Credito(pagamento * 10 + 3, QStringLiteral("03"), 5000.00,
                                      M{{"CODIGO_BANCO_FORNECEDOR", "237"},
                                        {"RAZAO_SOCIAL_FAVORECIDO", "'TRANSPORTADORA RODOSUL LTDA'"},
                                        {"TIPO_PESSOA_FAVORECIDO", "'J'"},
                                        {"CNPJ_CPF_FAVORECIDO", "'45.678.912/0001-55'"}}));
    t.insereTitulo(pagamento, Credito(pagamento * 10 + 4, QStringLiteral("01"), 1234.56, M{{"CODIGO_BANCO_FORNECEDOR", "1"}}));
    t.insereTransferencia(pagamento, 57, 12, QStringLiteral("01"), 50000.00, QStringLiteral("20"));
}

// Boletos: form 30 with a built bar code (factor from the due date 06/03/2025, check digit
// computed), form 31 with a document amount, a fine and a boleto fee.
void Boletos(GeradorBrasilReal& t, int pagamento, int conta)
{
    t.inserePagamento(pagamento, conta);
    t.insereTitulo(pagamento, Boleto(pagamento * 10 + 1));
    TituloFixo b = Boleto(pagamento * 10 + 2, QStringLiteral("31"),
                          M{{"CODIGO_BANCO_FORNECEDOR", "237"},
                            {"CAMPO_LIVRE", "'2345097000000003176543210'"},
                            {"DIGITO_CODIGO_BARRA", "'5'"},
                            {"FATOR_VENCIMENTO", "'1012'"},
                            {"VALOR_DOCUMENTO", "2630.80"},
                            {"RAZAO_SOCIAL_SACADOR", "'OESTE FOMENTO MERCANTIL LTDA'"},
                            {"TIPO_PESSOA_SACADOR", "'J'"},
                            {"CNPJ_CPF_SACADOR", "'11.223.344/0001-86'"}});
    b.valor = 2646.30;
    b.titulo = M{{"CODIGO_ESPECIE", "'BOL'"}, {"MULTA", "12.00"}, {"TAXA_BOLETO", "3.50"}};
    t.insereTitulo(pagamento, b);
}

// A utility bill with bar code and an FGTS collection with its segment W (form 11).
void ContasComBarras(GeradorBrasilReal& t, int pagamento, int conta)
{
    t.inserePagamento(pagamento, conta);
    t.insereTitulo(pagamento, {pagamento * 10 + 1, 5, QStringLiteral("11"), 980.33,
                               M{{"FINALIDADE_DOC", "22"},
                                 {"CODIGO_BARRA_BOLETO", "'83600000009803300772025031000000000880000008'"},
                                 {"RAZAO_SOCIAL_FAVORECIDO", "'CENTRAIS ELÉTRICAS DO OESTE S.A.'"}},
                               M{{"CODIGO_ESPECIE", "'CON'"}, {"DATA_VENCIMENTO", QString::number(kDataPagamento + 4)}}});
    t.insereTitulo(pagamento, {pagamento * 10 + 2, 8, QStringLiteral("11"), 5123.45,
                               Contribuinte(M{{"CODIGO_BARRA_BOLETO", "'85620000051234501792025030600000000880000009'"},
                                              {"RAZAO_SOCIAL_FAVORECIDO", "'AGENTE OPERADOR DO FGTS'"},
                                              {"NOSSO_NUMERO", "'GRF2025'"},
                                              {"PAGAMENTO_FGTS", "1"},
                                              {"CODIGO_RECEITA_TRIBUTO", "'0181'"},
                                              {"ID_FGTS", "'2026000000000001'"},
                                              {"NUMERO_LACRE_CONECT_SOCIAL", "'000012345'"},
                                              {"DIGITO_LACRE_CONECT_SOCIAL", "'01'"}}),
                               M{{"CODIGO_ESPECIE", "'TRI'"}}});
}

// Taxes without bar code: DARF (16), GPS (17), simplified DARF (18) and a state tax (22); Banco
// Real also an IPVA (25).
void Tributos(GeradorBrasilReal& t, int pagamento, int conta, bool ipva)
{
    t.inserePagamento(pagamento, conta);
    t.insereTitulo(pagamento, {pagamento * 10 + 1, 7, QStringLiteral("16"), 3100.00,
                               Contribuinte(M{{"CODIGO_RECEITA_TRIBUTO", "'5952'"},
                                              {"EXERCICIO", "'28022025'"},
                                              {"NUMERO_REFERENCIA_TRIBUTO", "'12345678901234567'"},
                                              {"VALOR_OUTRAS_ENTIDADES", "5.25"}}),
                               M{{"CODIGO_ESPECIE", "'TRI'"},
                                 {"MULTA", "62.00"},
                                 {"DATA_VENCIMENTO", QString::number(kDataPagamento + 14)},
                                 {"DATA_VENCIMENTO_ORIGINAL", QString::number(kDataPagamento + 14)}}});
    t.insereTitulo(
        pagamento,
        {pagamento * 10 + 2, 7, QStringLiteral("17"), 4022.70,
         Contribuinte(M{{"CODIGO_RECEITA_TRIBUTO", "'2100'"}, {"EXERCICIO", "'022025'"}, {"VALOR_OUTRAS_ENTIDADES", "23.33"}}),
         M{{"CODIGO_ESPECIE", "'TRI'"}}});
    t.insereTitulo(pagamento, {pagamento * 10 + 3, 7, QStringLiteral("18"), 125.00,
                               Contribuinte(M{{"CODIGO_RECEITA_TRIBUTO", "'6106'"},
                                              {"EXERCICIO", "'28022025'"},
                                              {"VALOR_RECEITA_BRUTA_ACUMULADA", "500000.00"}}),
                               M{{"CODIGO_ESPECIE", "'TRI'"}, {"MULTA", "2.50"}}});
    t.insereTitulo(pagamento, {pagamento * 10 + 4, 7, QStringLiteral("22"), 1523.00,
                               Contribuinte(M{{"CODIGO_RECEITA_TRIBUTO", "'0462'"},
                                              {"EXERCICIO", "'022025'"},
                                              {"INSCRICAO_ESTADUAL", "'254.123.456'"},
                                              {"CODIGO_DIVIDA_ATIVA", "'77'"},
                                              {"NUMERO_PARCELA_NOTIFICACAO", "'3'"}}),
                               M{{"CODIGO_ESPECIE", "'TRI'"}}});
    if (!ipva) return;
    t.insereTitulo(pagamento, {pagamento * 10 + 5, 7, QStringLiteral("25"), 1320.00,
                               Contribuinte(M{{"CODIGO_RECEITA_TRIBUTO", "'0001'"},
                                              {"EXERCICIO", "'2025'"},
                                              {"RENAVAM", "'00123456789'"},
                                              {"UNIDADE_FEDERATIVA", "'SC'"},
                                              {"CODIGO_MUNICIPIO", "'8083'"},
                                              {"PLACA", "'MLK1234'"},
                                              {"NUMERO_PARCELA_NOTIFICACAO", "'1'"}}),
                               M{{"CODIGO_ESPECIE", "'TRI'"}}});
}

// Checked by hand: file header (001, agreement 0001234560126 + 7 blanks, agency 03042/7, account
// 000000105388/5, BANCO DO BRASIL, 030, 00000, 000 at 226-228); batch header (version 020,
// blanks 223-240); segments A (clearing 000 / 700 / 018 / 000, agency digit blank for form 03,
// your numbers D91011... and T57, payment date, BRL, amounts); segments B (inscription, address,
// due date, amount, blanks 211-240); trailers (060-065 blank).
TEST_F(GeradorBrasilReal, GoldenBrasilCreditos)
{
    Creditos(*this, 9111, kContaBrasil);
    confere(9111, kContaBrasil, QStringLiteral("brasil_creditos"));
}
// Checked by hand: J 018-061 (001 9, check digit 4, factor 1012 of the due date, 0000041200, free
// field), V - S + D 43200, D 2000, S 0, V 41200, your number, bank's number, currency 09; the 31
// keeps digit 5 and factor 1012, S 1550; J-52 payer, beneficiary, drawer; 060-065 "000000".
// O 092-107: the current due date and the payment date; W: 01, revenue 0181, contributor type
// 02 and CNPJ, FGTS identifier, seal 000012345 and 01.
// N: revenue code 9(6), DARF reference 9(17), interest with other entities, GPS 022025, DARF
// Simples percentage 0000002, state tax 22 with its inscription, debt, period and instalment.
TEST_F(GeradorBrasilReal, GoldenBrasilBoletos)
{
    Boletos(*this, 9112, kContaBrasil);
    confere(9112, kContaBrasil, QStringLiteral("brasil_boletos"));
}
TEST_F(GeradorBrasilReal, GoldenBrasilContasComBarras)
{
    ContasComBarras(*this, 9113, kContaBrasil);
    confere(9113, kContaBrasil, QStringLiteral("brasil_barras_e_fgts"));
}
TEST_F(GeradorBrasilReal, GoldenBrasilTributos)
{
    Tributos(*this, 9114, kContaBrasil, false);
    confere(9114, kContaBrasil, QStringLiteral("brasil_tributos"));
}
// Checked by hand: agreement 0789 5123456 PG, ABN AMRO REAL S.A., 040, batch version 030 (010
// for the taxes and 11), clearing code as given, due date at A 094-101, B without due date and
// amount, fine at 196-210, "0" at 226; J alone with the written amount at 100-114 and the
// document's at 153-167; N revenue code X(6), interest without other entities, IPVA 25 with year,
// RENAVAM 9(9), state, municipality, plate and option; every trailer 060-065 "000000".
TEST_F(GeradorBrasilReal, GoldenRealCreditos)
{
    Creditos(*this, 9121, kContaReal);
    confere(9121, kContaReal, QStringLiteral("real_creditos"));
}
TEST_F(GeradorBrasilReal, GoldenRealBoletos)
{
    Boletos(*this, 9122, kContaReal);
    confere(9122, kContaReal, QStringLiteral("real_boletos"));
}
TEST_F(GeradorBrasilReal, GoldenRealContasComBarras)
{
    ContasComBarras(*this, 9123, kContaReal);
    confere(9123, kContaReal, QStringLiteral("real_barras_e_fgts"));
}
TEST_F(GeradorBrasilReal, GoldenRealTributos)
{
    Tributos(*this, 9124, kContaReal, true);
    confere(9124, kContaReal, QStringLiteral("real_tributos"));
}

// ---- edge cases: what is logged, whether a file is left, whether the payment is sent ----

enum class Resultado {
    Arquivo,   // "Arquivo ... gerado !", a verified file, the payment sent
    Recusado,  // the log report, "Envio do arquivo cancelado !", no file
    SemLote,   // no item in a batch: why, "Envio do arquivo cancelado !", no file, no update
    SemItens,  // no item at all: why, "Envio do arquivo cancelado !", no file, no update
};

struct Posicao {
    int linha;  // 0-based; negative counts from the end
    int de;     // 1-based position
    const char* texto;
};

struct Caso {
    const char* nome;
    int conta;
    std::function<void(GeradorBrasilReal&)> monta;  // payment 9200 and its items
    Resultado resultado;
    QStringList log = {};                // the log after the send, in order
    std::vector<Posicao> posicoes = {};  // Arquivo: texts at positions of the file
};

const QString kSemSegmento = QStringLiteral("Modalidade de pagamento %1 não é gerada no arquivo CNAB 240!");
const QString kReceita =
    QStringLiteral("O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18!");
const QString kVencimento =
    QStringLiteral("O campo \"Data Vencimento\" não pode ser vazio, para montar o código de barras do título!");
const QString kServico =
    QStringLiteral("Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!");
const Caso kCasos[] = {
    // ---- launch forms without a segment: refused with the form named, never a phantom record ----
    {"Brasil: TED 41",
     kContaBrasil,
     [](GeradorBrasilReal& t) { t.insereTitulo(9200, Credito(92001, QStringLiteral("41"))); },
     Resultado::Recusado,
     {kSemSegmento.arg(u"41")}},
    {"Brasil: PIX 45 numa transferência",
     kContaBrasil,
     [](GeradorBrasilReal& t) { t.insereTransferencia(9200, 58, 12, QStringLiteral("45"), 10.00, QStringLiteral("20")); },
     Resultado::Recusado,
     {kSemSegmento.arg(u"45")}},
    {"Brasil: um título bom e um sem segmento, o pagamento inteiro é recusado",
     kContaBrasil,
     [](GeradorBrasilReal& t) {
         t.insereTitulo(9200, Credito(92001));
         t.insereTitulo(9200, Credito(92002, QStringLiteral("19")));
     },
     Resultado::Recusado,
     {kSemSegmento.arg(u"19")}},
    {"Real: forma 19 sem leiaute de tributo",
     kContaReal,
     [](GeradorBrasilReal& t) {
         t.insereTitulo(9200, {92001, 7, QStringLiteral("19"), 50.00, Contribuinte({}), {}});
     },
     Resultado::Recusado,
     {kSemSegmento.arg(u"19")}},

    // ---- the simplified DARF needs the accumulated gross revenue ----
    {"Brasil: forma 18 sem receita bruta",
     kContaBrasil,
     [](GeradorBrasilReal& t) {
         t.insereTitulo(9200, {92001, 7, QStringLiteral("18"), 125.00, Contribuinte({}), {}});
     },
     Resultado::Recusado,
     {kReceita}},
    {"Real: forma 18 com receita bruta zero",
     kContaReal,
     [](GeradorBrasilReal& t) {
         t.insereTitulo(9200,
                        {92001, 7, QStringLiteral("18"), 125.00, Contribuinte(M{{"VALOR_RECEITA_BRUTA_ACUMULADA", "0"}}), {}});
     },
     Resultado::Recusado,
     {kReceita}},

    // ---- the bank's own rules ----
    {"Brasil: boleto do serviço 20",
     kContaBrasil,
     [](GeradorBrasilReal& t) {
         t.insereTitulo(9200, Boleto(92001, QStringLiteral("31"), M{{"FINALIDADE_DOC", "20"}}));
     },
     Resultado::Recusado,
     {kServico}},
    {"Real: boleto do serviço 20 é gerado",
     kContaReal,
     [](GeradorBrasilReal& t) {
         t.insereTitulo(9200, Boleto(92001, QStringLiteral("31"), M{{"FINALIDADE_DOC", "20"}}));
     },
     Resultado::Arquivo,
     {},
     {{1, 12, "31030"}, {2, 14, "J"}, {3, 8, "5"}}},

    // ---- a bar code built from the current due date needs one ----
    {"Brasil: boleto sem valor do documento e sem vencimento",
     kContaBrasil,
     [](GeradorBrasilReal& t) {
         TituloFixo b = Boleto(92001, QStringLiteral("31"));
         b.titulo[QStringLiteral("DATA_VENCIMENTO")] = QStringLiteral("NULL");
         t.insereTitulo(9200, b);
     },
     Resultado::Recusado,
     {kVencimento}},
    {"Real: boleto sem valor do documento e sem vencimento",
     kContaReal,
     [](GeradorBrasilReal& t) {
         TituloFixo b = Boleto(92001, QStringLiteral("30"));
         b.titulo[QStringLiteral("DATA_VENCIMENTO")] = QStringLiteral("NULL");
         t.insereTitulo(9200, b);
     },
     Resultado::Recusado,
     {kVencimento}},
    {"Real: boleto com valor do documento não monta o código e passa sem vencimento",
     kContaReal,
     [](GeradorBrasilReal& t) {
         TituloFixo b = Boleto(92001, QStringLiteral("31"),
                               M{{"VALOR_DOCUMENTO", "412.00"}, {"DIGITO_CODIGO_BARRA", "'4'"}, {"FATOR_VENCIMENTO", "'1012'"}});
         b.titulo[QStringLiteral("DATA_VENCIMENTO")] = QStringLiteral("NULL");
         t.insereTitulo(9200, b);
     },
     Resultado::Arquivo,
     {},
     {{2, 18, "001941012"}, {2, 92, "00000000"}}},

    // ---- nothing to send: the clerk is told why, no file and nothing recorded ----
    {"Brasil: itens sem finalidade, nenhum lote", kContaBrasil,
     [](GeradorBrasilReal& t) {
         t.insereTitulo(9200, Credito(92001, QStringLiteral("01"), 100.00, M{{"FINALIDADE_DOC", "NULL"}}));
     },
     Resultado::SemLote},
    {"Real: transferência sem finalidade, nenhum lote", kContaReal,
     [](GeradorBrasilReal& t) { t.insereTransferencia(9200, 59, 12, QStringLiteral("01"), 10.00, QString()); },
     Resultado::SemLote},
    {"Brasil: pagamento sem item nenhum", kContaBrasil, [](GeradorBrasilReal&) {}, Resultado::SemItens},
    {"Real: pagamento sem item nenhum", kContaReal, [](GeradorBrasilReal&) {}, Resultado::SemItens},

    // ---- what a file holds ----
    {"Brasil: seu número com o prefixo D",
     kContaBrasil,
     [](GeradorBrasilReal& t) { t.insereTitulo(9200, Credito(92001)); },
     Resultado::Arquivo,
     {},
     {{2, 74, "D92001              06032025BRL"}}},
    {"Real: seu número com o prefixo T, vencimento em 094-101",
     kContaReal,
     [](GeradorBrasilReal& t) { t.insereTransferencia(9200, 57, 12, QStringLiteral("01"), 10.00, QStringLiteral("20")); },
     Resultado::Arquivo,
     {},
     {{2, 74, "T57                 06032025BRL"}}},
    {"Brasil: DOC abaixo de 5000,00 é 700",
     kContaBrasil,
     [](GeradorBrasilReal& t) { t.insereTitulo(9200, Credito(92001, QStringLiteral("03"), 4999.99)); },
     Resultado::Arquivo,
     {},
     {{2, 18, "70075603069 0"}}},
    {"Brasil: 5000,00 é TED 018",
     kContaBrasil,
     [](GeradorBrasilReal& t) { t.insereTitulo(9200, Credito(92001, QStringLiteral("03"), 5000.00)); },
     Resultado::Arquivo,
     {},
     {{2, 18, "018"}}},
    {"Brasil: favorecido do Banco do Brasil é 000",
     kContaBrasil,
     [](GeradorBrasilReal& t) {
         t.insereTitulo(9200, Credito(92001, QStringLiteral("03"), 9000.00, M{{"CODIGO_BANCO_FORNECEDOR", "1"}}));
     },
     Resultado::Arquivo,
     {},
     {{2, 18, "000001"}}},
    {"Real: código de compensação como vem",
     kContaReal,
     [](GeradorBrasilReal& t) { t.insereTitulo(9200, Credito(92001, QStringLiteral("41"), 4999.99)); },
     Resultado::Arquivo,
     {},
     {{1, 12, "41030"}, {2, 18, "0187560306980"}}},
    {"Brasil: boleto, 060-065 do trailer em zeros",
     kContaBrasil,
     [](GeradorBrasilReal& t) { t.insereTitulo(9200, Boleto(92001)); },
     Resultado::Arquivo,
     {},
     {{-2, 18, "000004"}, {-2, 60, "000000 "}}},
    {"Real: forma 26 escreve 1 em 163",
     kContaReal,
     [](GeradorBrasilReal& t) {
         t.insereTitulo(
             9200, {92001, 7, QStringLiteral("26"), 85.00, Contribuinte(M{{"EXERCICIO", "'2025'"}, {"PLACA", "'MLK1234'"}}), {}});
     },
     Resultado::Arquivo,
     {},
     {{1, 12, "26010"}, {2, 162, " 1 "}}},
};

TEST_F(GeradorBrasilReal, EdgeCasesLogRefuseOrSend)
{
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        // Every row starts from the same state: payment 9200, no items, no file, an empty log.
        exec(QStringLiteral("DELETE FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 9200"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA WHERE SEQUENCIAL_PAGAMENTO = 9200"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE >= 92000"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR >= 92000"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 9200"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__LOG_REMESSA_PAGFOR"));
        QFile::remove(caminho(c.conta));
        roteiro.clear();
        inserePagamento(9200, c.conta);
        c.monta(*this);
        const qint64 contadorAntes =
            valor(QStringLiteral("select sum(NVL(SEQUENCIAL_PAGA_ELETRONICO,0)) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO"))
                .toLongLong();

        digitaSenha();
        if (c.resultado == Resultado::Arquivo)
            roteiro.expectMessage(ui::MsgKind::Information,
                                  QStringLiteral("Arquivo ") + caminho(c.conta) + QStringLiteral(" gerado !"));
        else if (c.resultado == Resultado::Recusado)
            roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
        const bool semRegistro = c.resultado == Resultado::SemLote || c.resultado == Resultado::SemItens;
        if (semRegistro) {
            roteiro.expectMessage(ui::MsgKind::Error, c.resultado == Resultado::SemItens ? SemItens(9200) : SemRegistro(9200));
            roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
        }
        envia(9200);
        EXPECT_EQ(roteiro.pending(), 0);
        EXPECT_EQ(roteiro.messages().size(), semRegistro ? 2 : 1) << roteiro.lines().join(u'\n').toStdString();

        const bool arquivo = c.resultado == Resultado::Arquivo;
        EXPECT_EQ(situacao(9200), arquivo ? QStringLiteral("E") : QStringLiteral("A"));
        EXPECT_EQ(QFile::exists(caminho(c.conta)), arquivo);
        EXPECT_EQ(arquivos(c.conta).size(), arquivo ? 1 : 0);
        const qint64 linhasParametro =
            valor(QStringLiteral("select count(*) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO")).toLongLong();
        EXPECT_EQ(
            valor(QStringLiteral("select sum(NVL(SEQUENCIAL_PAGA_ELETRONICO,0)) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO"))
                .toLongLong(),
            contadorAntes + (arquivo ? linhasParametro : 0));
        EXPECT_EQ(
            valor(QStringLiteral("select NOME_ARQUIVO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 9200"))
                .toString(),
            arquivo ? QStringLiteral("PG050300") : QString());
        EXPECT_EQ(log(), c.log);
        if (!arquivo) continue;

        QFile f(caminho(c.conta));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(VerificaCnab240(bytes), QStringList{});
        const QStringList linhas = Linhas(bytes);
        for (const QString& l : linhas) EXPECT_EQ(l.size(), 240);
        for (const Posicao& p : c.posicoes) {
            const int i = p.linha < 0 ? int(linhas.size()) + p.linha : p.linha;
            ASSERT_LT(i, linhas.size());
            const QString esperado = QString::fromUtf8(p.texto);
            EXPECT_EQ(linhas[i].mid(p.de - 1, esperado.size()).toStdString(), esperado.toStdString())
                << "linha " << i + 1 << " posição " << p.de;
        }
    }
}

// A second send on the same open password dialog: Banco Real empties the log first and reports
// only its own problems, Banco do Brasil finds the first send's lines still there.
TEST_F(GeradorBrasilReal, TheSecondSendOnTheSameDialogReportsOnlyItsOwnProblemsAtBancoReal)
{
    struct Caso {
        const char* banco;
        int conta;
        int pagamento;
        int linhas;
    };
    for (const Caso& c : {Caso{"Brasil", kContaBrasil, 9301, 2}, Caso{"Real", kContaReal, 9302, 1}}) {
        SCOPED_TRACE(c.banco);
        exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'P' WHERE SITUACAO = 'A'"));
        inserePagamento(c.pagamento, c.conta);
        insereTitulo(c.pagamento, {c.pagamento * 10 + 1, 7, QStringLiteral("19"), 50.00, Contribuinte({}), {}});
        roteiro.clear();
        roteiro.modal([](ui::Form& f) {
            auto& s = static_cast<TF_Enviar_Pagamento_Banco_Senha&>(f);
            s.Edit1->setText(kSenhaDemo);
            s.B_OK->click();
            s.Edit1->setText(kSenhaDemo);  // a refused send clears the password
            s.B_OK->click();
            if (s.isVisible()) s.B_Cancela->click();
        });
        roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
        roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
        envia(c.pagamento);
        EXPECT_EQ(roteiro.pending(), 0);
        EXPECT_EQ(log(), QStringList(c.linhas, kSemSegmento.arg(u"19")));
        EXPECT_EQ(situacao(c.pagamento), QStringLiteral("A"));
        EXPECT_TRUE(arquivos(c.conta).isEmpty());
    }
}

}  // namespace
}  // namespace kelto::teste
