/*
 * Generates the demo payment data as SQL text and a small BMP logo. Constant tables describe
 * payments, their items, transfers, the paying banks' agencies, supplier accounts and favored
 * parties, and small lookups join them by key. ScriptPagamentosDemo walks the payments, then the
 * items, then the transfers, and emits one INSERT per payment, three per item (title, modality,
 * item) and one per transfer, joined by newlines. Dates are TDateTime day counts from 30/12/1899,
 * converted through QDate where text is needed. Boleto and bill bar codes get their check digits
 * from DigitoGeralBoleto and DigitoModulo10, and PIX QR payloads get a CRC, so every generated
 * code is internally consistent.
 */
#include "database/demo/DadosDemo.h"

#include <QDate>
#include <QStringList>
#include <QtEndian>
#include <cmath>
#include <optional>

namespace kelto::db {
namespace {

// How a demo item is paid; decides which modality columns are filled.
enum class Forma {
    Credito,  // credit to an account at the paying bank
    Doc,
    Ted,
    TedMesmaTitularidade,  // to another account of the company itself
    ChequeOp,              // cheque / payment order
    PixChave,
    PixQrCode,
    BoletoMesmoBanco,
    BoletoOutroBanco,
    Consumo,          // utility bill with bar code
    TributoComBarra,  // municipal tax with bar code
    Fgts,             // FGTS with bar code and its complement (segment W)
    Darf,
    Gps,
    DarfSimples,
    Gare,
    Ipva,
    Dpvat,
    TributoReferencia,  // tax without bar code identified by its reference number
    ChequeAdministrativo,
};

// One row of KELTO_FIN__PAGAMENTO_ELETRONICO; banco drives the bank-specific branches in
// ScriptPagamentosDemo, and empresa is 1-based and indexes kEmpresaNome and kEmpresaCnpj after
// subtracting one.
struct Pagamento {
    // Key that items and transfers refer to; its value modulo 1000 also becomes NUMERO_PAGAMENTO,
    // so 1401 is numbered 401.
    int seq;
    int conta;
    int banco;
    int empresa;
    char situacao;     // 'A' approved, 'E' sent
    int numeroDiario;  // sent: the daily number of its file name; -1 otherwise
    // Written as REMESSA_PIX, 1 or 0.
    bool pix;
    // Chooses the default service type of items without their own: "20" or "22" for CNAB 240
    // payments, "1" otherwise.
    bool cnab240;
};

// One title with its modality and item row. Its 1-based position k in kItens derives the title,
// modality and item ids, the nosso número and other generated numbers, so reordering the table
// renumbers all of them.
struct Item {
    int pagamento;
    // Written verbatim as MODALIDADE_PAGAMENTO; the codes differ by bank, while forma alone
    // decides which columns get filled.
    const char* modalidade;
    Forma forma;
    // Supplier code, 1 to 9, indexing favorecidoDe's table; also the key into kContasFornecedores
    // for DOC, TED, cheque and PIX forms.
    int fornecedor;
    double valor;
    // Days the due date lies before the payment date; any positive value also adds the fine and
    // daily interest.
    int diasAtraso = 0;
    // RETORNO of the item row; nullptr becomes NULL.
    const char* retorno = nullptr;
    int favorecido = 0;                // another supplier as the item's favored party; 0: the supplier itself
    const char* finalidade = nullptr;  // service type, when not the one its payment gives
};

// One row of KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA, a transfer from the payment's account to the
// account contaDestino; its id is 200000 plus its 1-based position.
struct Transferencia {
    int pagamento;
    int contaDestino;
    const char* modalidade;
    double valor;
    const char* finalidade;
};

// Approved payments are due tomorrow; sent ones were made today (their files exist already).
constexpr Pagamento kPagamentos[] = {
    {101, 1, 1, 1, 'A', -1, false, true},  // Banco do Brasil
    {102, 1, 1, 1, 'A', -1, true, true},   // Banco do Brasil, PIX
    {103, 1, 1, 1, 'E', 0, false, true},       {104, 1, 1, 1, 'E', 7, false, true},
    {201, 2, 33, 1, 'A', -1, false, true},                                               // Santander
    {301, 3, 41, 1, 'A', -1, false, true},                                               // Banrisul, generic CNAB 240
    {302, 11, 756, 1, 'A', -1, false, true},                                             // Sicoob, generic CNAB 240
    {401, 4, 237, 1, 'A', -1, false, false},                                             // Bradesco PagFor (both variants)
    {402, 4, 237, 1, 'E', 1, false, false},    {403, 4, 237, 1, 'A', -1, false, true},   // Bradesco CNAB 240
    {404, 4, 237, 1, 'A', -1, true, true},                                               // Bradesco CNAB 240, PIX
    {405, 4, 237, 1, 'A', -1, false, false},                                             // Bradesco PagFor V2
    {501, 5, 341, 1, 'A', -1, false, true},                                              // Itaú
    {502, 5, 341, 1, 'A', -1, true, true},                                               // Itaú, PIX
    {503, 5, 341, 1, 'E', 2, false, true},     {601, 6, 356, 1, 'A', -1, false, true},   // Banco Real
    {701, 7, 399, 1, 'A', -1, false, true},                                              // HSBC
    {702, 7, 399, 1, 'E', 3, false, true},     {801, 8, 409, 1, 'A', -1, false, false},  // Unibanco
    {901, 9, 422, 1, 'A', -1, false, false},                                             // Safra
    {1001, 10, 745, 1, 'A', -1, false, false},                                           // Citibank
    {1401, 14, 341, 2, 'A', -1, false, true},                                            // the second company's payment
    {105, 1, 1, 1, 'A', -1, false, true},   // Banco do Brasil, its own launch forms and services
    {202, 2, 33, 1, 'A', -1, false, true},  // Santander: only the launch forms it writes
};

// Items are written in this order; the comments between blocks hold for every item of the payment
// named.
constexpr Item kItens[] = {
    {101, "01", Forma::Credito, 1, 5230.40, 3},
    {101, "03", Forma::Doc, 4, 1870.00},
    {101, "41", Forma::Ted, 6, 14500.00},
    {101, "43", Forma::TedMesmaTitularidade, 2, 30000.00},
    {101, "30", Forma::BoletoMesmoBanco, 2, 3120.55},
    {101, "31", Forma::BoletoOutroBanco, 6, 8745.10},
    {101, "11", Forma::Consumo, 5, 4312.87},
    {101, "11", Forma::Fgts, 8, 9876.54},
    {101, "16", Forma::Darf, 7, 12750.00},
    {101, "17", Forma::Gps, 7, 18430.22},
    {101, "18", Forma::DarfSimples, 7, 2210.35},
    {102, "45", Forma::PixChave, 3, 980.00},
    {102, "45", Forma::PixChave, 9, 1450.25},
    {102, "47", Forma::PixQrCode, 4, 312.90},
    {103, "01", Forma::Credito, 1, 2200.00, 0, "O"},
    {103, "31", Forma::BoletoOutroBanco, 2, 1530.00},
    {103, "41", Forma::Ted, 9, 4100.00},
    {104, "03", Forma::Doc, 3, 760.00},

    {201, "01", Forma::Credito, 6, 6400.00},
    {201, "03", Forma::Doc, 4, 1190.00},
    {201, "05", Forma::Ted, 1, 21000.00},  // savings credit: Santander has no TED form
    {201, "30", Forma::BoletoMesmoBanco, 6, 2750.00},
    {201, "31", Forma::BoletoOutroBanco, 2, 1980.45},
    {201, "11", Forma::Consumo, 5, 1422.18},
    {201, "16", Forma::Darf, 7, 5400.00},
    {201, "17", Forma::Gps, 7, 7321.09},
    {201, "18", Forma::DarfSimples, 7, 990.10},
    {201, "22", Forma::Gare, 7, 15230.00},
    {201, "25", Forma::Ipva, 7, 1843.20},
    {201, "27", Forma::Dpvat, 7, 105.65},

    {301, "01", Forma::Credito, 3, 3300.00},
    {301, "03", Forma::Doc, 4, 845.00},
    {301, "05", Forma::Credito, 9, 1200.00},
    {301, "41", Forma::Ted, 6, 9600.00},
    {301, "43", Forma::TedMesmaTitularidade, 2, 15000.00},
    {301, "30", Forma::BoletoMesmoBanco, 1, 4100.00},
    {301, "31", Forma::BoletoOutroBanco, 2, 2630.80},
    {301, "11", Forma::Consumo, 5, 980.33},
    {301, "11", Forma::Fgts, 8, 5123.45},
    {301, "16", Forma::Darf, 7, 3100.00},
    {301, "17", Forma::Gps, 7, 4022.70},
    {301, "18", Forma::DarfSimples, 7, 640.00},
    {302, "01", Forma::Credito, 9, 2750.00},
    {302, "41", Forma::Ted, 1, 8800.00},
    {302, "31", Forma::BoletoOutroBanco, 6, 1234.56},
    {302, "11", Forma::Consumo, 5, 711.09},

    {401, "01", Forma::Credito, 2, 3870.00, 2},
    {401, "02", Forma::ChequeOp, 3, 1500.00},
    {401, "03", Forma::Doc, 4, 2150.00},
    {401, "05", Forma::Credito, 2, 990.00},
    {401, "07", Forma::Doc, 9, 1340.00},
    {401, "08", Forma::Ted, 6, 17500.00},
    {401, "30", Forma::BoletoMesmoBanco, 1, 6420.30},
    {401, "31", Forma::BoletoOutroBanco, 6, 3895.00},
    {402, "01", Forma::Credito, 2, 1250.00, 0, "O"},
    {402, "31", Forma::BoletoOutroBanco, 1, 2999.99},
    {402, "30", Forma::BoletoMesmoBanco, 6, 845.70},
    {403, "01", Forma::Credito, 2, 4100.00},
    {403, "03", Forma::Doc, 4, 990.00},
    {403, "41", Forma::Ted, 1, 12800.00},
    {403, "43", Forma::TedMesmaTitularidade, 2, 20000.00},
    {403, "30", Forma::BoletoMesmoBanco, 6, 3330.00},
    {403, "31", Forma::BoletoOutroBanco, 1, 2470.15},
    {403, "11", Forma::Consumo, 5, 2012.48},
    {403, "11", Forma::Fgts, 8, 7450.00},
    {403, "16", Forma::Darf, 7, 4210.00},
    {403, "17", Forma::Gps, 7, 6320.50},
    {403, "18", Forma::DarfSimples, 7, 870.00},
    {404, "45", Forma::PixChave, 4, 640.00},
    {404, "47", Forma::PixQrCode, 3, 155.00},

    {501, "01", Forma::Credito, 4, 2890.00},
    {501, "03", Forma::Doc, 3, 1100.00},
    {501, "41", Forma::Ted, 1, 18250.00},
    {501, "43", Forma::TedMesmaTitularidade, 2, 25000.00},
    {501, "30", Forma::BoletoMesmoBanco, 4, 1567.80},
    {501, "31", Forma::BoletoOutroBanco, 2, 4890.00},
    {501, "13", Forma::Consumo, 5, 3021.44},
    {501, "19", Forma::TributoComBarra, 7, 1288.00},
    {501, "16", Forma::Darf, 7, 6780.00},
    {501, "17", Forma::Gps, 7, 9200.00},
    {501, "18", Forma::DarfSimples, 7, 1410.00},
    {501, "22", Forma::Gare, 7, 8700.00},
    {501, "25", Forma::Ipva, 7, 2105.00},
    {501, "27", Forma::Dpvat, 7, 105.65},
    {502, "45", Forma::PixChave, 9, 730.00},
    {502, "47", Forma::PixQrCode, 4, 220.00},
    {503, "01", Forma::Credito, 4, 1990.00},
    {503, "30", Forma::BoletoMesmoBanco, 6, 2450.00},

    {601, "01", Forma::Credito, 1, 3100.00},
    {601, "03", Forma::Doc, 4, 920.00},
    {601, "30", Forma::BoletoMesmoBanco, 2, 1740.00},
    {601, "31", Forma::BoletoOutroBanco, 6, 2380.00},
    {601, "11", Forma::Consumo, 5, 1650.90},
    {601, "11", Forma::Fgts, 8, 3210.00},
    {601, "16", Forma::Darf, 7, 2800.00},
    {601, "17", Forma::Gps, 7, 3650.00},
    {601, "22", Forma::Gare, 7, 4300.00},
    {601, "25", Forma::Ipva, 7, 1320.00},

    {701, "01", Forma::Credito, 2, 2600.00},
    {701, "03", Forma::Doc, 4, 780.00},
    {701, "41", Forma::Ted, 6, 11200.00},
    {701, "30", Forma::BoletoMesmoBanco, 1, 1900.00},
    {701, "31", Forma::BoletoOutroBanco, 2, 2240.00},
    {701, "11", Forma::Consumo, 5, 1180.75},
    {701, "11", Forma::Fgts, 8, 2890.00},
    {701, "16", Forma::Darf, 7, 1950.00},
    {701, "17", Forma::Gps, 7, 2410.00},
    {702, "01", Forma::Credito, 2, 1320.00},

    {801, "01", Forma::Credito, 1, 2750.00},
    {801, "02", Forma::Doc, 4, 640.00},
    {801, "03", Forma::Ted, 6, 9900.00},
    {801, "04", Forma::ChequeOp, 3, 1200.00},
    {801, "05", Forma::DarfSimples, 7, 1320.00},
    {801, "06", Forma::TributoReferencia, 7, 2470.00},
    {801, "07", Forma::Gps, 7, 3310.00},
    {801, "30", Forma::BoletoMesmoBanco, 2, 1645.00},
    {801, "31", Forma::BoletoOutroBanco, 6, 2210.00},

    {901, "CC", Forma::Credito, 1, 3420.00},
    {901, "DOC", Forma::Doc, 4, 1210.00},
    {901, "TED", Forma::Ted, 9, 8900.00},
    {901, "CHQ", Forma::ChequeOp, 3, 1750.00},
    {901, "COB", Forma::BoletoMesmoBanco, 2, 2980.00},
    {901, "CAB", Forma::BoletoOutroBanco, 6, 1870.00},

    {1001, "001", Forma::Ted, 1, 15400.00},
    {1001, "001", Forma::Credito, 4, 2300.00},
    {1001, "073", Forma::ChequeAdministrativo, 3, 5000.00},

    {1401, "01", Forma::Credito, 4, 1480.00},
    {1401, "31", Forma::BoletoOutroBanco, 2, 2675.00},

    // V2 writes the supplier where the first variant writes the favored party.
    {405, "01", Forma::Credito, 6, 2480.00, 0, nullptr, 9},
    {405, "03", Forma::Doc, 1, 1315.40},
    {405, "31", Forma::BoletoOutroBanco, 2, 1966.00},
    // Banco do Brasil pays boletos under the service "98" and sends a TED as form 03 from 5000.00 on.
    {105, "01", Forma::Credito, 3, 1850.00},
    {105, "03", Forma::Doc, 4, 2400.00},
    {105, "03", Forma::Ted, 6, 7300.00},
    {105, "30", Forma::BoletoMesmoBanco, 2, 1640.00, 0, nullptr, 0, "98"},
    {105, "31", Forma::BoletoOutroBanco, 6, 2210.40, 0, nullptr, 0, "98"},
    {105, "11", Forma::Consumo, 5, 860.12},
    {105, "11", Forma::Fgts, 8, 4120.00},
    {105, "16", Forma::Darf, 7, 3400.00},
    {105, "17", Forma::Gps, 7, 5120.30},
    {105, "18", Forma::DarfSimples, 7, 740.00},
    {105, "22", Forma::Gare, 7, 2100.00},
    {202, "01", Forma::Credito, 6, 3150.00},
    {202, "03", Forma::Doc, 4, 870.00},
    {202, "35", Forma::Credito, 9, 640.00},  // credit order (segment I)
    {202, "30", Forma::BoletoMesmoBanco, 6, 1310.00},
    {202, "31", Forma::BoletoOutroBanco, 2, 2245.90},
    {202, "11", Forma::Consumo, 5, 688.14},
    {202, "16", Forma::Darf, 7, 2300.00},
    {202, "17", Forma::Gps, 7, 3105.40},
    {202, "18", Forma::DarfSimples, 7, 410.00},
    {202, "22", Forma::Gare, 7, 5120.00},
    {202, "25", Forma::Ipva, 7, 980.55},
    {202, "26", Forma::Ipva, 7, 142.30},  // vehicle licensing
    {202, "27", Forma::Dpvat, 7, 98.12},
};

constexpr Transferencia kTransferencias[] = {
    {101, 12, "01", 50000.00, "20"},  {401, 13, "01", 32000.00, "01"}, {501, 12, "43", 40000.00, "20"},
    {503, 12, "43", 10000.00, "20"},  {701, 12, "43", 22000.00, "20"}, {702, 12, "43", 5000.00, "20"},
    {901, 12, "TED", 12000.00, "01"}, {405, 13, "01", 7500.00, "01"},  {105, 12, "01", 25000.00, "20"},
};

// The agency of each paying bank code, used for credit items and for bank 409's own DOC, TED and
// cheque modalities.
struct Agencia {
    int banco;
    int codigo;
    const char* digito;
};
constexpr Agencia kAgenciasPagadoras[] = {
    {1, 3042, "7"},  {33, 215, "2"},  {41, 871, "3"}, {237, 2345, "6"}, {341, 1500, "0"}, {356, 789, "1"},
    {399, 456, "5"}, {409, 123, "4"}, {422, 50, "0"}, {745, 1, "0"},    {756, 3069, "8"},
};

// A supplier's own bank account, used by DOC, TED, cheque and PIX items; suppliers absent here get
// the first row through contaDe.
struct ContaFornecedor {
    int fornecedor;
    int banco;
    int agencia;
    const char* digitoAgencia;
    const char* conta;
    const char* digitoConta;
    const char* tipoConta;
};
// The account type as the layouts read it, two digits: "01" a current account, "02" a savings one.
constexpr ContaFornecedor kContasFornecedores[] = {
    {1, 1, 3042, "7", "77123", "4", "01"},   {2, 237, 2345, "6", "99887", "1", "01"},  {3, 104, 406, "1", "22334", "5", "02"},
    {4, 341, 1500, "0", "44556", "7", "01"}, {6, 33, 215, "2", "13004321", "9", "01"}, {9, 756, 3069, "8", "11223", "3", "01"},
};

// A favored party's name, person type ('J' or 'F'), punctuated CNPJ or CPF, and optional e-mail
// and phone (null when absent).
struct Favorecido {
    const char* nome;
    char tipo;
    const char* cgc;
    const char* email;
    const char* fone;
};
// Suppliers as demo.sql has them; the modality carries the favored party's own copy.
const Favorecido* favorecidoDe(int fornecedor)
{
    // Entry n is supplier n + 1, so the order of these rows must match the supplier codes used in
    // kItens.
    static const Favorecido k[] = {
        {"AGROPECUÁRIA VALE VERDE LTDA", 'J', "34.567.891/0001-84", "financeiro@valeverde.example", "4934521000"},
        {"TRANSPORTADORA RODOSUL LTDA", 'J', "45.678.912/0001-55", "cobranca@rodosul.example", "4933214455"},
        {"JOÃO CARLOS DA SILVA", 'F', "987.654.321-00", "joao.silva@correio.example", "49999112233"},
        {"MARIA APARECIDA SOUZA", 'F', "456.123.789-55", "maria.souza@correio.example", "49988223344"},
        {"CENTRAIS ELÉTRICAS DO OESTE S.A.", 'J', "56.789.123/0001-08", nullptr, nullptr},
        {"EMBALAGENS PLÁSTICAS ANDRADE LTDA", 'J', "67.891.234/0001-47", "vendas@andrade.example", "4933198800"},
        {"FAZENDA PÚBLICA - TRIBUTOS FEDERAIS", 'J', "78.912.345/0001-09", nullptr, nullptr},
        {"AGENTE OPERADOR DO FGTS", 'J', "89.123.456/0001-52", nullptr, nullptr},
        {"PEDRO HENRIQUE OLIVEIRA", 'F', "321.654.987-91", "pedro.oliveira@correio.example", "49991234567"},
    };
    // Returns a pointer into the static table, valid for the life of the program.
    return &k[fornecedor - 1];
}

// Parallel arrays indexed by company minus one; the name and CNPJ at the same index belong
// together.
const char* kEmpresaNome[] = {"FRIGORIFICO SERRA AZUL ALIMENTOS LTDA", "DISTRIBUIDORA SABOR DO CAMPO LTDA"};
const char* kEmpresaCnpj[] = {"12.345.678/0001-95", "23.456.789/0001-95"};

// Keeps the characters QChar::isDigit accepts, in order: "12.345.678/0001-95" gives
// "12345678000195".
QString digitos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c.isDigit()) r += c;
    return r;
}

// SQL literals. Our own constants only; quotes are doubled all the same.
QString t(const QString& s)
{
    if (s.isEmpty()) return QStringLiteral("NULL");
    QString e = s;
    e.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + e + QLatin1Char('\'');
}
// A null pointer is NULL as well; other text is read as UTF-8 and quoted like any QString.
QString t(const char* s) { return s ? t(QString::fromUtf8(s)) : QStringLiteral("NULL"); }
// Amounts with two decimals and unquoted; d keeps six decimals so the time fraction of a TDateTime
// survives (0.4375 is 10:30).
QString n(double v) { return QString::number(v, 'f', 2); }
QString d(double v) { return QString::number(v, 'f', 6); }
QString i(qint64 v) { return QString::number(v); }

// Left-pads with zeros to the width without cutting longer numbers: zeros(7, 2) is "07".
QString zeros(qint64 v, int largura) { return QString::number(v).rightJustified(largura, QLatin1Char('0')); }
// Rounds to whole cents before padding: 3120.55 gives 312055 and, at width 10, "0000312055".
QString centavos(double v, int largura) { return zeros(std::llround(v * 100.0), largura); }

// Linear search by key; an unknown seq silently yields the first payment, as agenciaDe and contaDe
// yield their first rows.
const Pagamento& pagamentoDe(int seq)
{
    for (const Pagamento& p : kPagamentos)
        if (p.seq == seq) return p;
    return kPagamentos[0];
}
const Agencia& agenciaDe(int banco)
{
    for (const Agencia& a : kAgenciasPagadoras)
        if (a.banco == banco) return a;
    return kAgenciasPagadoras[0];
}
const ContaFornecedor& contaDe(int fornecedor)
{
    for (const ContaFornecedor& c : kContasFornecedores)
        if (c.fornecedor == fornecedor) return c;
    return kContasFornecedores[0];
}

// The text stored as DESCRICAO_MODALIDADE; the empty fallback turns into NULL through t.
QString descricao(Forma f)
{
    switch (f) {
    case Forma::Credito: return QStringLiteral("CRÉDITO EM CONTA CORRENTE");
    case Forma::Doc: return QStringLiteral("DOC");
    case Forma::Ted: return QStringLiteral("TED - OUTRA TITULARIDADE");
    case Forma::TedMesmaTitularidade: return QStringLiteral("TED - MESMA TITULARIDADE");
    case Forma::ChequeOp: return QStringLiteral("CHEQUE / ORDEM DE PAGAMENTO");
    case Forma::PixChave: return QStringLiteral("PIX - TRANSFERÊNCIA POR CHAVE");
    case Forma::PixQrCode: return QStringLiteral("PIX - QR CODE");
    case Forma::BoletoMesmoBanco: return QStringLiteral("BOLETO DO PRÓPRIO BANCO");
    case Forma::BoletoOutroBanco: return QStringLiteral("BOLETO DE OUTROS BANCOS");
    case Forma::Consumo: return QStringLiteral("CONTA DE CONSUMO COM CÓDIGO DE BARRAS");
    case Forma::TributoComBarra: return QStringLiteral("TRIBUTO MUNICIPAL COM CÓDIGO DE BARRAS");
    case Forma::Fgts: return QStringLiteral("FGTS - GRF COM CÓDIGO DE BARRAS");
    case Forma::Darf: return QStringLiteral("DARF NORMAL");
    case Forma::Gps: return QStringLiteral("GPS");
    case Forma::DarfSimples: return QStringLiteral("DARF SIMPLES");
    case Forma::Gare: return QStringLiteral("GARE - ICMS");
    case Forma::Ipva: return QStringLiteral("IPVA");
    case Forma::Dpvat: return QStringLiteral("DPVAT");
    case Forma::TributoReferencia: return QStringLiteral("TRIBUTO SEM CÓDIGO DE BARRAS");
    case Forma::ChequeAdministrativo: return QStringLiteral("CHEQUE ADMINISTRATIVO");
    }
    return {};
}

bool ehBoleto(Forma f) { return f == Forma::BoletoMesmoBanco || f == Forma::BoletoOutroBanco; }
bool temBarraArrecadacao(Forma f) { return f == Forma::Consumo || f == Forma::TributoComBarra || f == Forma::Fgts; }
// FGTS and the municipal tax with bar code count as taxes too, so they also get the contributor
// columns.
bool ehTributo(Forma f)
{
    switch (f) {
    case Forma::Darf:
    case Forma::Gps:
    case Forma::DarfSimples:
    case Forma::Gare:
    case Forma::Ipva:
    case Forma::Dpvat:
    case Forma::TributoReferencia:
    case Forma::TributoComBarra:
    case Forma::Fgts: return true;
    default: return false;
    }
}

// Boleto: bank, currency 9, check digit, due factor, amount, free field (44 digits); its typeable
// line of 47 digits groups the same digits into five fields with their own modulo-10 digits.
struct Boleto {
    // barra holds 44 digits with the general check digit at index 4, linha 47, campoLivre 25,
    // fator 4 and nossoNumero 11.
    QString barra, linha, campoLivre, fator, nossoNumero;
    int digito;
};
Boleto montaBoleto(int banco, double valor, TDateTime vencimento, int semente)
{
    Boleto b;
    // An 11-digit number from the seed: seed 5 gives "70000000005".
    b.nossoNumero = zeros(70000000000LL + semente, 11);
    // Four digits, the wallet "09", the nosso número, seven digits and a final "0": 25 digits in
    // all.
    b.campoLivre = QStringLiteral("1234") + QStringLiteral("09") + b.nossoNumero + zeros(7654321, 7) + QStringLiteral("0");
    b.fator = FatorVencimento(vencimento);
    // 3 + 1 + 1 + 4 + 10 + 25 = 44 digits; the "0" at index 4 only holds the place of the check
    // digit.
    QString semDigito =
        zeros(banco, 3) + QStringLiteral("9") + QStringLiteral("0") + b.fator + centavos(valor, 10) + b.campoLivre;
    // DigitoGeralBoleto skips index 4, so the placeholder does not affect the digit written into
    // it.
    b.digito = DigitoGeralBoleto(semDigito);
    b.barra = semDigito;
    b.barra[4] = QChar(u'0' + b.digito);
    // The first field is bank and currency plus the first five free-field digits; with their
    // digits the three fields take 10 + 11 + 11 positions, followed by the general digit, the
    // factor and the amount, for 47.
    QString c1 = b.barra.left(4) + b.campoLivre.left(5);
    QString c2 = b.campoLivre.mid(5, 10);
    QString c3 = b.campoLivre.mid(15, 10);
    b.linha = c1 + QString::number(DigitoModulo10(c1)) + c2 + QString::number(DigitoModulo10(c2)) + c3
              + QString::number(DigitoModulo10(c3)) + QString::number(b.digito) + b.fator + centavos(valor, 10);
    return b;
}

// Bill or tax ("arrecadação"): "8", segment, value kind 6 (modulo 10), check digit, amount (11),
// payee code (4), free field (25); the line is four blocks of 11 digits, each with its digit.
struct Arrecadacao {
    QString barra, linha;
};
// Free field of due date yyyyMMdd plus 17 seed digits (25); with "8", the segment, "6", an
// 11-digit amount and the 4-digit payee code the text has 43 digits before its check digit.
Arrecadacao montaArrecadacao(QChar segmento, const QString& orgao, double valor, TDateTime vencimento, int semente)
{
    // Truncates the TDateTime to its day and counts from 30/12/1899, the same epoch used
    // throughout this file.
    QString livre = QDate(1899, 12, 30).addDays(static_cast<qint64>(vencimento)).toString(QStringLiteral("yyyyMMdd"))
                    + zeros(880000000LL + semente, 17);
    QString semDigito = QStringLiteral("8") + segmento + QStringLiteral("6") + centavos(valor, 11) + orgao + livre;
    int dv = DigitoModulo10(semDigito);
    Arrecadacao a;
    // The modulo-10 digit goes in as the fourth character, giving 44 digits.
    a.barra = semDigito.left(3) + QString::number(dv) + semDigito.mid(3);
    // Each 11-digit block gets its own modulo-10 digit, so the line has 48 characters.
    for (int k = 0; k < 4; ++k) {
        QString bloco = a.barra.mid(k * 11, 11);
        a.linha += bloco + QString::number(DigitoModulo10(bloco));
    }
    return a;
}

// CRC-16/CCITT-FALSE of a PIX payload, as the BR Code asks for its field 63.
QString crcPix(const QByteArray& dados)
{
    // Starts at 0xFFFF with polynomial 0x1021, most significant bit first and unreflected; the
    // result is four uppercase hex digits.
    quint16 crc = 0xFFFF;
    for (char ch : dados) {
        crc ^= static_cast<quint16>(static_cast<quint8>(ch)) << 8;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021) : static_cast<quint16>(crc << 1);
    }
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}
// An EMV field: id, value length in two digits, value; campoEmv("53", "986") gives "5303986".
QString campoEmv(const QString& id, const QString& valor)
{
    return id + QStringLiteral("%1").arg(valor.size(), 2, 10, QLatin1Char('0')) + valor;
}
// Builds a BR Code payload: format, merchant account under 26 with the PIX domain and the key,
// category, currency, amount, country, name cut to 25 characters, city and an additional-data
// field.
QString qrCodePix(const QString& chave, const QString& nome, double valor)
{
    QString conta = campoEmv(QStringLiteral("00"), QStringLiteral("br.gov.bcb.pix")) + campoEmv(QStringLiteral("01"), chave);
    QString p = campoEmv(QStringLiteral("00"), QStringLiteral("01")) + campoEmv(QStringLiteral("26"), conta)
                + campoEmv(QStringLiteral("52"), QStringLiteral("0000")) + campoEmv(QStringLiteral("53"), QStringLiteral("986"))
                + campoEmv(QStringLiteral("54"), QString::number(valor, 'f', 2))
                + campoEmv(QStringLiteral("58"), QStringLiteral("BR")) + campoEmv(QStringLiteral("59"), nome.left(25))
                + campoEmv(QStringLiteral("60"), QStringLiteral("CHAPECO"))
                + campoEmv(QStringLiteral("62"), campoEmv(QStringLiteral("05"), QStringLiteral("***"))) + QStringLiteral("6304");
    // "6304" is appended before the CRC because the checksum covers the id and length of its own
    // field; toLatin1 expects an ASCII name, which ascii provides.
    return p + crcPix(p.toLatin1());
}

// Decomposition splits an accented letter into its base letter and a combining mark, and dropping
// every code unit from 128 up keeps the base letter: "JOÃO" becomes "JOAO".
QString ascii(QString s)
{
    // PIX names travel without accents.
    s = s.normalized(QString::NormalizationForm_D);
    QString r;
    for (QChar c : s)
        if (c.unicode() < 128) r += c;
    return r;
}

}  // namespace

// Modulo 11 with weights 2 to 9 repeating from the rightmost digit, skipping index 4; missing
// positions and non-digits count as 0. A remainder of 0, 1 or 10 gives 1, any other remainder r
// gives 11 - r, so the digit is 1 to 9 (remainder 3 gives 8).
int DigitoGeralBoleto(const QString& codigo44)
{
    int soma = 0, peso = 2;
    for (int p = 43; p >= 0; --p) {
        if (p == 4) continue;
        QChar c = p < codigo44.size() ? codigo44[p] : QChar(u'0');
        int v = c.isDigit() ? c.digitValue() : 0;
        soma += v * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    int r = soma % 11;
    return (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
}

// Weights alternate 2, 1 from the rightmost digit and each product adds its own digits (7 × 2 = 14
// adds 5); a sum that is a multiple of 10 gives 0. Expects digits only.
int DigitoModulo10(const QString& s)
{
    int soma = 0, peso = 2;
    for (int p = s.size() - 1; p >= 0; --p) {
        int v = s[p].digitValue() * peso;
        soma += v / 10 + v % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

// Day 35710 of the TDateTime count is the factor's base date; the time of day is dropped by floor.
QString FatorVencimento(TDateTime vencimento)
{
    // 07/10/1997 is factor 0; after 9999 (21/02/2025) the count starts again at 1000.
    qint64 dias = static_cast<qint64>(std::floor(vencimento)) - 35710;
    // Past 9999 the factor cycles through 1000 to 9999: day offset 10000 gives 1000, 19000 gives
    // 1000 again.
    if (dias >= 10000) dias = 1000 + (dias - 10000) % 9000;
    return zeros(dias, 4);
}

// Builds the whole demo script from today's date: payments, then per item its title, modality and
// item rows, then transfers; items and transfers reference payment keys, so the payment rows come
// first.
QString ScriptPagamentosDemo(TDateTime hoje)
{
    QStringList sql;
    const TDateTime amanha = hoje + 1;
    // Today's day and month for file names: on 15 March a sent payment with daily number 7 is
    // named "PG150307".
    const QString ddmm = QDate(1899, 12, 30).addDays(static_cast<qint64>(hoje)).toString(QStringLiteral("ddMM"));

    for (const Pagamento& p : kPagamentos) {
        const bool enviado = p.situacao == 'E';
        QString arquivo = enviado ? QStringLiteral("PG") + ddmm + zeros(p.numeroDiario, 2) : QString();
        // DATA is yesterday at 10:30, DATA_PAGAMENTO is today for sent payments and tomorrow for
        // approved ones, and approved ones have no file name, hence NULL.
        sql << QStringLiteral("INSERT INTO KELTO_FIN__PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, "
                              "SEQUENCIAL_CONTA_CORRENTE, NUMERO_PAGAMENTO, DATA, USUARIO, DATA_PAGAMENTO, SITUACAO, TIPO, "
                              "NOME_ARQUIVO, REMESSA_PIX) VALUES (%1, %2, %3, %4, %5, 'FINANCEIRO', %6, '%7', 'E', %8, %9);")
                   .arg(i(p.seq), i(p.empresa), i(p.conta), i(p.seq % 1000), d(hoje - 1 + 0.4375), d(enviado ? hoje : amanha),
                        QString(QLatin1Char(p.situacao)), t(arquivo), i(p.pix ? 1 : 0));
    }

    // k is the item's 1-based position; title ids are 1000 + k, modality ids 5000 + k and item ids
    // 100000 + k.
    int k = 0;
    for (const Item& it : kItens) {
        ++k;
        const Pagamento& p = pagamentoDe(it.pagamento);
        const TDateTime dataPagamento = p.situacao == 'E' ? hoje : amanha;
        // A late item is due diasAtraso days before its payment date.
        const TDateTime vencimento = dataPagamento - it.diasAtraso;
        const qint64 titulo = 1000 + k, modalidade = 5000 + k, item = 100000 + k;
        // favorecido replaces only the favored party's data; the title keeps fornecedor as its
        // supplier.
        const Favorecido* fav = favorecidoDe(it.favorecido ? it.favorecido : it.fornecedor);
        const int e = p.empresa - 1;
        const Forma f = it.forma;

        // Title.
        QString especie = ehBoleto(f)           ? QStringLiteral("BOL")
                          : f == Forma::Consumo ? QStringLiteral("CON")
                          : ehTributo(f)        ? QStringLiteral("TRI")
                                                : QStringLiteral("NF");
        // k = 3 gives "4003/1"; the same text also fills OBSERVACAO_PAGFOR as "PAGTO 4003/1".
        QString numero = QStringLiteral("%1/1").arg(4000 + k);
        // Fine of 2% and daily interest of 0.033%, each rounded to cents, only for late items:
        // 5230.40 late 3 days gives fine 104.61 (10460.8 rounded) and interest 1.73 a day.
        double multa = it.diasAtraso > 0 ? std::round(it.valor * 2.0) / 100.0 : 0.0;
        double mora = it.diasAtraso > 0 ? std::round(it.valor * 0.033) / 100.0 : 0.0;
        // "L" only for the credit items of payment 401; every other item is "N".
        QString origem = (p.seq == 401 && f == Forma::Credito) ? QStringLiteral("L") : QStringLiteral("N");

        // Modality: where the money goes.
        int bancoForn = 0, agForn = 0;
        QString digAg, conta, digConta, tipoConta = QStringLiteral("01"), compensacao;
        QString nomeFav = QString::fromUtf8(fav->nome), cgcFav = QString::fromLatin1(fav->cgc);
        QChar tipoFav = QLatin1Char(fav->tipo);
        switch (f) {
        // A credit goes to the paying bank's own agency with an account generated from k (80000 +
        // k, digit k modulo 10).
        case Forma::Credito: {
            const Agencia& a = agenciaDe(p.banco);
            bancoForn = p.banco;
            agForn = a.codigo;
            digAg = QString::fromLatin1(a.digito);
            conta = QString::number(80000 + k);
            digConta = QString::number(k % 10);
            compensacao = QStringLiteral("000");
            break;
        }
        // Fixed destination account at bank 104, with the company itself as favored party.
        case Forma::TedMesmaTitularidade:
            bancoForn = 104;
            agForn = 406;
            digAg = QStringLiteral("1");
            conta = QStringLiteral("55443");
            digConta = QStringLiteral("2");
            compensacao = QStringLiteral("018");
            nomeFav = QString::fromUtf8(kEmpresaNome[e]);
            cgcFav = QString::fromLatin1(kEmpresaCnpj[e]);
            tipoFav = u'J';
            break;
        case Forma::Doc:
        case Forma::Ted:
        case Forma::ChequeOp:
        case Forma::PixChave:
        case Forma::PixQrCode: {
            // Suppliers without an account row (5, 7 and 8) get the first row's account through
            // contaDe.
            const ContaFornecedor& c = contaDe(it.fornecedor);
            bancoForn = c.banco;
            agForn = c.agencia;
            digAg = QString::fromLatin1(c.digitoAgencia);
            conta = QString::fromLatin1(c.conta);
            digConta = QString::fromLatin1(c.digitoConta);
            tipoConta = QString::fromLatin1(c.tipoConta);
            // "700" for DOC, "018" for TED, none for cheque and PIX.
            compensacao = f == Forma::Doc ? QStringLiteral("700") : f == Forma::Ted ? QStringLiteral("018") : QString();
            break;
        }
        case Forma::ChequeAdministrativo: compensacao = QStringLiteral("000"); break;
        // Boletos, bills and taxes leave the bank fields here; boletos set the bank further down.
        default: break;
        }
        // These overrides come after the switch, so they win over what it set.
        if (p.banco == 745 && f == Forma::Credito) {
            // A Citibank account of the supplier: the bank's own transfer.
            bancoForn = 745;
            agForn = 1;
            digAg = QStringLiteral("0");
            conta = QStringLiteral("87654321");
            digConta = QStringLiteral("0");
        }
        // Only the agency and clearing code change; the account stays the supplier's from contaDe,
        // and cheques get no clearing code.
        if (p.banco == 409 && (f == Forma::Doc || f == Forma::Ted || f == Forma::ChequeOp)) {
            // Unibanco pays its DOC, TED and cheque modalities at its own agencies; the clearing
            // house is one digit there (5 DOC, 7 TED).
            const Agencia& a = agenciaDe(409);
            bancoForn = 409;
            agForn = a.codigo;
            digAg = QString::fromLatin1(a.digito);
            compensacao = f == Forma::Doc ? QStringLiteral("5") : f == Forma::Ted ? QStringLiteral("7") : QString();
        }

        std::optional<Boleto> bol;
        std::optional<Arrecadacao> arr;
        if (ehBoleto(f)) {
            // An own-bank boleto is issued by the paying bank; another bank's is issued by 237, or
            // by 341 when the payer is 104 or 237, so the issuer always differs from the payer.
            int emissor = f == Forma::BoletoMesmoBanco ? p.banco : (p.banco == 104 || p.banco == 237 ? 341 : 237);
            bancoForn = emissor;
            bol = montaBoleto(emissor, it.valor, vencimento, k);
            // Only payments at bank 399 paying their own boletos reach this.
            if (emissor == 399) {
                // HSBC's own boletos name the beneficiary's account there.
                agForn = 456;
                digAg = QStringLiteral("5");
                conta = QStringLiteral("33445");
                digConta = QStringLiteral("1");
            }
        } else if (temBarraArrecadacao(f)) {
            // Segment 3 and payee code 0077 for utility bills, 5 and 0179 for FGTS, 1 and 0456 for
            // the municipal tax.
            QChar seg = f == Forma::Consumo ? u'3' : f == Forma::Fgts ? u'5' : u'1';
            QString orgao = f == Forma::Consumo ? QStringLiteral("0077")
                            : f == Forma::Fgts  ? QStringLiteral("0179")
                                                : QStringLiteral("0456");
            arr = montaArrecadacao(seg, orgao, it.valor, vencimento, k);
        }

        const QString cnpjEmpresa = digitos(QString::fromLatin1(kEmpresaCnpj[e]));
        const QDate venc = QDate(1899, 12, 30).addDays(static_cast<qint64>(vencimento));
        QString receita, referencia, competencia, exercicio, renavam, novoRenavam, uf, municipio, placa, ie;
        QString idFgts, lacre, digLacre, chavePix, tipoChave, qrCode, filial, instrucao, tipoContribuinte, idContribuinte,
            nomeContribuinte, compTipoServico;
        int inss = 0, pagamentoFgts = 0;
        double outrasEntidades = 0, receitaBruta = 0;
        // Fills the form-specific fields; every one left empty is written as NULL.
        switch (f) {
        case Forma::Darf: receita = QStringLiteral("5952"); break;
        case Forma::DarfSimples:
            receita = QStringLiteral("6106");
            receitaBruta = 850000.00;
            break;
        case Forma::Gps:
            inss = 1;
            // 0.58% of the amount rounded to cents: 18430.22 gives 106.90.
            outrasEntidades = std::round(it.valor * 0.58) / 100.0;
            // The month before the due date, as MMyyyy; it is written into EXERCICIO for GPS.
            competencia = venc.addMonths(-1).toString(QStringLiteral("MMyyyy"));
            break;
        case Forma::Gare:
            receita = QStringLiteral("0462");
            ie = QStringLiteral("254123456");
            // Eleven zeros plus MMyyyy make the 17-character reference.
            referencia = QStringLiteral("00000000000") + venc.toString(QStringLiteral("MMyyyy"));
            break;
        case Forma::Ipva:
        case Forma::Dpvat:
            renavam = QStringLiteral("00123456789");
            novoRenavam = QStringLiteral("000123456789");
            uf = QStringLiteral("SC");
            municipio = QStringLiteral("4204202");
            placa = QStringLiteral("MKZ1A23");
            exercicio = venc.toString(QStringLiteral("yyyy"));
            break;
        case Forma::TributoReferencia:
            receita = QStringLiteral("1708");
            referencia = zeros(12345 + k, 17);
            break;
        case Forma::Fgts:
            pagamentoFgts = 1;
            idFgts = zeros(2026000000000000LL + k, 16);
            lacre = zeros(12345 + k, 9);
            digLacre = QStringLiteral("01");
            break;
        case Forma::PixChave:
            // Keys by kind: e-mail, CPF, phone.
            if (fav->email && k % 2 == 0) {
                tipoChave = QStringLiteral("02");
                chavePix = QString::fromLatin1(fav->email);
            } else if (fav->tipo == 'F') {
                tipoChave = QStringLiteral("03");
                chavePix = digitos(cgcFav);
            } else {
                tipoChave = QStringLiteral("01");
                chavePix = QStringLiteral("+55") + QString::fromLatin1(fav->fone);
            }
            break;
        case Forma::PixQrCode:
            if (p.banco == 237) {
                // Bradesco keeps 30 positions for the QR code (segment B) and for the key (J-52):
                // the location of a dynamic QR code and an e-mail key.
                tipoChave = QStringLiteral("02");
                chavePix = QString::fromLatin1(fav->email);
                qrCode = QStringLiteral("qr.pix.example/%1").arg(zeros(k, 12));
                break;
            }
            // Other banks get a random-key-shaped key ending in 12 digits of k and a full BR Code
            // built from the accent-free name.
            tipoChave = QStringLiteral("04");
            chavePix = QStringLiteral("5f2b7c1e-4a3d-4e8f-9b6a-%1").arg(zeros(k, 12));
            qrCode = qrCodePix(chavePix, ascii(nomeFav), it.valor);
            if (p.banco == 341) {
                // Itau's QR code record holds 77 characters of code and 32 of key: the location of a
                // dynamic QR code and the random key's 32 hexadecimal digits.
                chavePix.remove(QLatin1Char('-'));
                qrCode = QStringLiteral("qrpix.itau.com.br/v2/cobv/") + chavePix;
            }
            break;
        case Forma::ChequeOp: instrucao = QStringLiteral("PAGAR SOMENTE AO FAVORECIDO"); break;
        case Forma::ChequeAdministrativo: filial = QStringLiteral("001"); break;
        case Forma::Doc: compTipoServico = QStringLiteral("01"); break;
        default: break;
        }
        // For taxes the company pays as contributor, identified as type "02" by its CNPJ digits.
        if (ehTributo(f)) {
            tipoContribuinte = QStringLiteral("02");
            idContribuinte = cnpjEmpresa;
            nomeContribuinte = QString::fromUtf8(kEmpresaNome[e]);
        }
        const bool contas = f == Forma::Consumo || ehTributo(f);
        // An item's own service type wins; otherwise CNAB 240 payments use "22" for bills and
        // taxes and "20" for the rest, and other layouts "1".
        const QString finalidade = it.finalidade ? QString::fromLatin1(it.finalidade)
                                   : p.cnab240   ? (contas ? QStringLiteral("22") : QStringLiteral("20"))
                                                 : QStringLiteral("1");

        // %9 appears twice, so both due-date columns get vencimento; the second arg call fills %10
        // to %14, the placeholders left after the first fills %1 to %9.
        sql << QStringLiteral("INSERT INTO KELTO_FIN__TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                              "CODIGO_ESPECIE, CODIGO_BANCO, NUMERO_TITULO, NUMERO_TITULO_BANCO, DATA_EMISSAO, DATA_VENCIMENTO, "
                              "DATA_VENCIMENTO_ORIGINAL, TIPO_DESCONTO, DESCONTO, DESCONTO_DIARIO, DESPESAS, ABATIMENTO, MULTA, "
                              "MORA_DIARIA, TAXA_BOLETO, VALOR, ORIGEM, OBSERVACAO_PAGFOR) VALUES "
                              "(%1, %2, %3, '%4', %5, '%6', %7, %8, %9, %9, 'V', 0, 0, 0, 0, %10, %11, 0, %12, '%13', %14);")
                   .arg(i(titulo), i(p.empresa), i(it.fornecedor), especie, i(p.banco), numero,
                        // Unibanco's TED names its payment order (OC) in the bank's title number.
                        t(bol                                 ? bol->nossoNumero
                          : p.banco == 409 && f == Forma::Ted ? QStringLiteral("OC-%1").arg(4000 + k)
                                                              : QString()),
                        d(hoje - 10), d(vencimento))
                   .arg(n(multa), n(mora), n(it.valor), origem, t(QStringLiteral("PAGTO ") + numero));

        QStringList col, val;
        // Column names and values are appended in pairs, so the two joined lists stay aligned
        // however columns are added or removed.
        auto put = [&](const char* c, const QString& v) {
            col << QString::fromLatin1(c);
            val << v;
        };
        put("ID_TITULO_PAGAR_MODALIDADE", i(modalidade));
        put("SEQUENCIAL_TITULO_PAGAR", i(titulo));
        put("CODIGO_BANCO_MODALIDADE", i(p.banco));
        put("MODALIDADE_PAGAMENTO", t(it.modalidade));
        put("DESCRICAO_MODALIDADE", t(descricao(f)));
        put("FINALIDADE_DOC", finalidade);
        put("TIPO_DOCUMENTO", t("01"));
        put("TIPO_CONTA", t(tipoConta));
        put("CODIGO_BANCO_FORNECEDOR", bancoForn ? i(bancoForn) : QStringLiteral("NULL"));
        put("CODIGO_AGENCIA_FORNECEDOR", agForn ? i(agForn) : QStringLiteral("NULL"));
        put("DIGITO_AGENCIA_FORNECEDOR", t(digAg));
        put("CONTA_CORRENTE_FORNECEDOR", t(conta));
        put("DIGITO_CONTA_FORNECEDOR", t(digConta));
        put("RAZAO_SOCIAL_FAVORECIDO", t(nomeFav));
        put("TIPO_PESSOA_FAVORECIDO", t(QString(tipoFav)));
        put("CNPJ_CPF_FAVORECIDO", t(cgcFav));
        put("DIGITO_CODIGO_BARRA", t(bol ? QString::number(bol->digito) : QString()));
        // Boleto dates only; other forms get NULL.
        put("DATA_VENCIMENTO_BOLETO", bol ? d(vencimento) : QStringLiteral("NULL"));
        put("DATA_PAGAMENTO_BOLETO", bol ? d(dataPagamento) : QStringLiteral("NULL"));
        put("CODIGO_INDICE", i(9));
        // The document's face value only when there is a bar code; VALOR below adds the fine and
        // the interest times the days late, 5230.40 + 104.61 + 3 × 1.73 = 5340.20.
        put("VALOR_DOCUMENTO", n(bol || arr ? it.valor : 0.0));
        put("VALOR", n(it.valor + multa + mora * it.diasAtraso));
        put("VALOR_OUTRAS_ENTIDADES", n(outrasEntidades));
        put("VALOR_RECEITA_BRUTA_ACUMULADA", receitaBruta > 0 ? n(receitaBruta) : QStringLiteral("NULL"));
        put("CARTEIRA", t(bol ? QStringLiteral("09") : QString()));
        put("NOSSO_NUMERO", t(bol ? bol->nossoNumero : QString()));
        put("FATOR_VENCIMENTO", t(bol ? bol->fator : QString()));
        put("CAMPO_LIVRE", t(bol ? bol->campoLivre : QString()));
        put("INSTRUCAO", t(instrucao));
        // Balance check at 08:00 on the payment date.
        put("HORA_CONSULTA_SALDO", d(dataPagamento + 8.0 / 24.0));
        put("CODIGO_COMPENSACAO", t(compensacao));
        put("ID_PARAMETRO_PAGAMENTO_INSS", inss ? i(inss) : QStringLiteral("NULL"));
        put("TIPO_CONTRIBUINTE", t(tipoContribuinte));
        put("INSCRICAO_ESTADUAL", t(ie));
        put("ID_CONTRIBUINTE", t(idContribuinte));
        put("NOME_CONTRIBUINTE", t(nomeContribuinte));
        put("CODIGO_RECEITA_TRIBUTO", t(receita));
        put("NUMERO_REFERENCIA_TRIBUTO", t(referencia));
        put("EXERCICIO", t(f == Forma::Gps ? competencia : exercicio));
        put("RENAVAM", t(renavam));
        put("NOVO_RENAVAM", t(novoRenavam));
        put("UNIDADE_FEDERATIVA", t(uf));
        put("CODIGO_MUNICIPIO", t(municipio));
        put("PLACA", t(placa));
        put("PAGAMENTO_FGTS", i(pagamentoFgts));
        put("ID_FGTS", t(idFgts));
        put("NUMERO_LACRE_CONECT_SOCIAL", t(lacre));
        put("DIGITO_LACRE_CONECT_SOCIAL", t(digLacre));
        put("CODIGO_FILIAL", t(filial));
        // Bar code and typeable line come from the boleto, else from the bill or tax, else NULL.
        put("LINHA_DIGITAVEL_BOLETO", t(bol ? bol->linha : arr ? arr->linha : QString()));
        put("CODIGO_BARRA_BOLETO", t(bol ? bol->barra : arr ? arr->barra : QString()));
        put("CODIGO_RASTREAMENTO", t(bol ? zeros(9000000000LL + k, 10) : QString()));
        put("MOEDA", t(bol ? QStringLiteral("9") : QString()));
        put("RAZAO_SOCIAL_PAGADOR", t(bol ? QString::fromUtf8(kEmpresaNome[e]) : QString()));
        put("TIPO_PESSOA_PAGADOR", t(bol ? QStringLiteral("J") : QString()));
        put("CNPJ_CPF_PAGADOR", t(bol ? QString::fromLatin1(kEmpresaCnpj[e]) : QString()));
        // Only boletos of other banks carry a drawer distinct from the beneficiary.
        const bool sacador = f == Forma::BoletoOutroBanco;
        put("RAZAO_SOCIAL_SACADOR", t(sacador ? QStringLiteral("OESTE FOMENTO MERCANTIL LTDA") : QString()));
        put("TIPO_PESSOA_SACADOR", t(sacador ? QStringLiteral("J") : QString()));
        put("CNPJ_CPF_SACADOR", t(sacador ? QStringLiteral("11.223.344/0001-86") : QString()));
        put("TIPO_CHAVE", t(tipoChave));
        put("CHAVE_PIX", t(chavePix));
        put("PIX_QRCODE", t(qrCode));
        put("COMP_TIPO_SERVICO", t(compTipoServico));
        put("INDICATIVO_FORMA_PAGAMENTO", t("1"));
        sql << QStringLiteral("INSERT INTO KELTO_FIN__TITULO_PAGAR_MODALIDADE (%1) VALUES (%2);")
                   .arg(col.join(QStringLiteral(", ")), val.join(QStringLiteral(", ")));

        // Ties the item to its payment, title and modality through the ids derived from k.
        sql << QStringLiteral(
                   "INSERT INTO KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
                   "SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) VALUES (%1, %2, %3, %4, %5);")
                   .arg(i(item), i(p.seq), i(titulo), i(modalidade), t(it.retorno));
    }

    // k restarts so transfer ids run from 200001 and documents from "TRF0001".
    k = 0;
    for (const Transferencia& tr : kTransferencias) {
        ++k;
        // Values are quoted in the template itself rather than by t; TIPO_CONTA is always '01' and
        // RETORNO NULL.
        sql << QStringLiteral(
                   "INSERT INTO KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO, "
                   "SEQUENCIAL_CONTA_DESTINO, DOCUMENTO, COMPLEMENTO, VALOR, MODALIDADE_PAGAMENTO, TIPO_DOC, "
                   "FINALIDADE_DOC, TIPO_CONTA, RETORNO) VALUES (%1, %2, %3, '%4', '%5', %6, '%7', '%8', '%9', '01', NULL);")
                   .arg(i(200000 + k), i(tr.pagamento), i(tr.contaDestino),
                        QStringLiteral("TRF%1").arg(k, 4, 10, QLatin1Char('0')), QStringLiteral("CAIXA"), n(tr.valor),
                        QString::fromLatin1(tr.modalidade), QStringLiteral("TRANSFERENCIA ENTRE CONTAS"),
                        QString::fromLatin1(tr.finalidade));
    }
    // One statement per line, in insertion order.
    return sql.join(QLatin1Char('\n'));
}

// Builds a complete 24-bit BMP in memory: a 14-byte file header, a 40-byte info header and the
// pixel rows.
QByteArray LogotipoDemoBmp()
{
    // 48 x 24 pixels, 24 bits, bottom-up rows padded to 4 bytes: a navy band over a gold
    // triangle (the "serra") on a white field.
    const int w = 48, h = 24, linha = (w * 3 + 3) & ~3;
    const int tamanhoPixels = linha * h, deslocamento = 54;
    QByteArray b(deslocamento + tamanhoPixels, '\0');
    auto le16 = [&](int pos, quint16 v) { qToLittleEndian(v, b.data() + pos); };
    auto le32 = [&](int pos, quint32 v) { qToLittleEndian(v, b.data() + pos); };
    b[0] = 'B';
    b[1] = 'M';
    // Total file size at offset 2 and pixel data offset at 10; offset 14 starts the 40-byte info
    // header.
    le32(2, static_cast<quint32>(b.size()));
    le32(10, deslocamento);
    le32(14, 40);
    le32(18, w);
    // A positive height means rows are stored bottom-up, hence the row arithmetic below.
    le32(22, h);
    le16(26, 1);
    le16(28, 24);
    le32(34, static_cast<quint32>(tamanhoPixels));
    // 2835 pixels per metre, about 72 dpi, both ways; the compression field stays zero,
    // uncompressed RGB.
    le32(38, 2835);
    le32(42, 2835);
    for (int y = 0; y < h; ++y) {  // y counts from the bottom row
        for (int x = 0; x < w; ++x) {
            // Row counted from the top, so the shapes can be described top-down.
            int topo = h - 1 - y;
            quint8 r = 255, g = 255, bl = 255;
            if (topo < 6) {
                r = 0x1F;
                g = 0x2A;
                bl = 0x5C;
            }  // navy band
            else if (topo >= 8 && std::abs(x - 24) <= (topo - 8) * 3 / 2) {
                r = 0xD4;
                g = 0xA0;
                bl = 0x17;
            }  // gold
            // BMP stores each pixel as blue, green, red.
            char* px = b.data() + deslocamento + y * linha + x * 3;
            px[0] = static_cast<char>(bl);
            px[1] = static_cast<char>(g);
            px[2] = static_cast<char>(r);
        }
    }
    return b;
}

}  // namespace kelto::db
