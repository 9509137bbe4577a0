// The generator's edge cases as one table, each a small payment sent through the list and the
// password dialog: what the validation refuses (with the log lines), what a file holds at the
// positions that matter, and the sends that write nothing at all.
#include "BaseGerador.h"

#include "remittance/ProcedimentoGeracao.h"
#include "remittance/VerificaArquivo.h"
#include "shared/U_Datamodule_Library.h"
#include "tests/support/Cnab240Checker.h"

#include <QFileInfo>
#include <functional>
#include <vector>

namespace kelto::teste {
namespace {

using M = QMap<QString, QString>;

// The four outcomes a row can expect. The loop uses it to choose what to script before the send
// and what to check after it. Only Arquivo expects situation E, one file, the counters advanced
// and NOME_ARQUIVO PG050300. SemLote and SemItens expect two messages (an error, then the cancel
// notice); the other two expect one.
enum class Resultado {
    Arquivo,   // "Arquivo ... gerado !", a verified file, the payment sent
    Recusado,  // the log report, "Envio do arquivo cancelado !", no file
    SemLote,   // no item in a batch: why, "Envio do arquivo cancelado !", no file, no update
    SemItens,  // no item at all: why, "Envio do arquivo cancelado !", no file, no update
};

// A text expected in one line of the generated file. The loop turns a negative linha into
// linhas.size() + linha, so -1 is the last line. It then compares texto's length of characters
// starting at index de - 1. For example, {1, 223, "01"} compares characters 223 and 224 of the
// second line.
struct Posicao {
    int linha;  // 0-based; negative counts from the end
    int de;     // 1-based position
    const char* texto;
};

// Re-exports BaseGerador's protected helpers as public so the lambdas in kCasos, which get the
// fixture by reference, can call exec and the insert helpers.
class CasosCNAB240 : public BaseGerador {
public:
    using BaseGerador::exec;
    using BaseGerador::inserePagamento;
    using BaseGerador::insereTitulo;
    using BaseGerador::insereTransferencia;
};

// A boleto of form 30 whose bar code is built from the due date (no document amount).
TituloFixo BoletoConstruido(int item, const QString& vencimento)
{
    // Supplier 1, form 30, gross 412.00, and no VALOR_DOCUMENTO column. The expected bar codes
    // below carry 412.00 as "0000041200". vencimento is an SQL literal, so passing "NULL" leaves
    // DATA_VENCIMENTO_ORIGINAL empty.
    return {item,
            1,
            QStringLiteral("30"),
            412.00,
            M{{"CODIGO_BANCO_FORNECEDOR", "756"},
              {"CAMPO_LIVRE", "'1306901000456789011234501'"},
              {"RAZAO_SOCIAL_FAVORECIDO", "'AGROPECUARIA VALE VERDE LTDA'"},
              {"TIPO_PESSOA_FAVORECIDO", "'J'"},
              {"CNPJ_CPF_FAVORECIDO", "'34.567.891/0001-84'"}},
            M{{"DATA_VENCIMENTO_ORIGINAL", vencimento}}};
}

// %1 takes the form's two digits, e.g. kSemSegmento.arg(u"45") for the PIX rows.
const QString kSemSegmento = QStringLiteral("Modalidade de pagamento %1 não é gerada no arquivo CNAB 240!");
// Expected when a form 18 title has VALOR_RECEITA_BRUTA_ACUMULADA either left out or set to 0;
// both rows log it once.
const QString kReceita =
    QStringLiteral("O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18!");
// Logged once per item, so the row with two items and no layout version expects it twice, in
// order.
const QString kVersao =
    QStringLiteral("Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos "
                   "corretamente no Cadastro do Banco 756");

// One table row. monta runs after the loop has reset the state and inserted payment 9200 on
// kContaSicoob. log is compared on every row, so its empty default is itself an expectation for
// Arquivo, SemLote and SemItens rows.
struct Caso {
    const char* nome;
    std::function<void(CasosCNAB240&)> monta;  // payment 9200 and its items
    Resultado resultado;
    QStringList log = {};                // Recusado: the log lines, in order
    std::vector<Posicao> posicoes = {};  // Arquivo: texts at positions of the file
};

// Only the form differs from Credito, so a refusal can come from the missing segment alone.
TituloFixo SemSegmento(int item, const char* forma)
{
    // Agency filled so that form 02 logs only the missing segment.
    return Credito(item, QString::fromLatin1(forma));
}

// Rows run in order against a state the loop resets at the start of each row. A row may change the
// bank's layout version, account 11's digit or VALIDAR_CNPJ_CPF without restoring them. Other data
// it leaves behind, such as the suppliers 901 and 902 it inserts, stays for later rows.
const Caso kCasos[] = {
    // ---- launch forms without a segment here: refused, the form named in the log ----
    {"forma 02",
     [](CasosCNAB240& t) { t.insereTitulo(9200, SemSegmento(92001, "02")); },
     Resultado::Recusado,
     {kSemSegmento.arg(u"02")}},
    {"forma 21",
     [](CasosCNAB240& t) { t.insereTitulo(9200, SemSegmento(92001, "21")); },
     Resultado::Recusado,
     {kSemSegmento.arg(u"21")}},
    {"forma 22",
     [](CasosCNAB240& t) { t.insereTitulo(9200, SemSegmento(92001, "22")); },
     Resultado::Recusado,
     {kSemSegmento.arg(u"22")}},
    {"forma 23",
     [](CasosCNAB240& t) { t.insereTitulo(9200, SemSegmento(92001, "23")); },
     Resultado::Recusado,
     {kSemSegmento.arg(u"23")}},
    {"forma 24",
     [](CasosCNAB240& t) { t.insereTitulo(9200, SemSegmento(92001, "24")); },
     Resultado::Recusado,
     {kSemSegmento.arg(u"24")}},
    {"forma 44",
     [](CasosCNAB240& t) { t.insereTitulo(9200, SemSegmento(92001, "44")); },
     Resultado::Recusado,
     {kSemSegmento.arg(u"44")}},
    {"forma 45 (PIX)",
     [](CasosCNAB240& t) { t.insereTitulo(9200, SemSegmento(92001, "45")); },
     Resultado::Recusado,
     {kSemSegmento.arg(u"45")}},
    {"forma 47 (PIX QR)",
     [](CasosCNAB240& t) { t.insereTitulo(9200, SemSegmento(92001, "47")); },
     Resultado::Recusado,
     {kSemSegmento.arg(u"47")}},
    {"forma fora da tabela 25",
     [](CasosCNAB240& t) { t.insereTitulo(9200, SemSegmento(92001, "25")); },
     Resultado::Recusado,
     {kSemSegmento.arg(u"25")}},
    {"forma 45 numa transferência",
     [](CasosCNAB240& t) { t.insereTransferencia(9200, 58, 12, QStringLiteral("45"), 10.00, QStringLiteral("20")); },
     Resultado::Recusado,
     {kSemSegmento.arg(u"45")}},
    {"um título bom e um sem segmento: o pagamento inteiro é recusado",
     [](CasosCNAB240& t) {
         // The good title logs nothing of its own. The one bad item still makes the whole payment
         // Recusado, with no file for either.
         t.insereTitulo(9200, Credito(92001));
         t.insereTitulo(9200, SemSegmento(92002, "45"));
     },
     Resultado::Recusado,
     {kSemSegmento.arg(u"45")}},

    // ---- the simplified DARF needs the accumulated gross revenue (it divides by it) ----
    {"forma 18 sem receita bruta",
     [](CasosCNAB240& t) {
         // Supplier 7, form 18, 125.00 and FINALIDADE_DOC 22, with no
         // VALOR_RECEITA_BRUTA_ACUMULADA column at all.
         t.insereTitulo(9200, {92001, 7, QStringLiteral("18"), 125.00, M{{"FINALIDADE_DOC", "22"}}, {}});
     },
     Resultado::Recusado,
     {kReceita}},
    {"forma 18 com receita bruta zero",
     [](CasosCNAB240& t) {
         // Same title as the previous row, but the revenue is given explicitly as 0, which must be
         // refused in the same way.
         t.insereTitulo(
             9200,
             {92001, 7, QStringLiteral("18"), 125.00, M{{"FINALIDADE_DOC", "22"}, {"VALOR_RECEITA_BRUTA_ACUMULADA", "0"}}, {}});
     },
     Resultado::Recusado,
     {kReceita}},

    // ---- a built bar code needs the due date ----
    {"boleto sem valor de documento e sem vencimento",
     [](CasosCNAB240& t) { t.insereTitulo(9200, BoletoConstruido(92001, QStringLiteral("NULL"))); },
     Resultado::Recusado,
     {QStringLiteral("O campo \"Data Vencimento\" não pode ser vazio, para montar o código de barras do título!")}},

    // ---- the rules of every row ----
    {"banco sem versão do leiaute: uma linha por item",
     [](CasosCNAB240& t) {
         // Lasts for this row only; the loop puts '087' back before the next row.
         t.exec(QStringLiteral("UPDATE KELTO_FIN.BANCO SET VERSAO_LEIAUTE_ARQUIVO_PAGFOR = NULL WHERE CODIGO_BANCO = 756"));
         t.insereTitulo(9200, Credito(92001));
         t.insereTitulo(9200, Credito(92002));
     },
     Resultado::Recusado,
     {kVersao, kVersao}},
    {"forma 31 de outro banco com campo livre de 4 caracteres",
     [](CasosCNAB240& t) {
         // A free field that is blank-padded around four digits, with its own check digit, factor
         // and document amount. It is refused with the bar code message rather than any of the
         // missing-field messages.
         t.insereTitulo(9200, {92001,
                               6,
                               QStringLiteral("31"),
                               50.00,
                               M{{"CODIGO_BANCO_FORNECEDOR", "1"},
                                 {"CAMPO_LIVRE", "' 1234 '"},
                                 {"DIGITO_CODIGO_BARRA", "'3'"},
                                 {"FATOR_VENCIMENTO", "'1012'"},
                                 {"VALOR_DOCUMENTO", "50.00"}},
                               {}});
     },
     Resultado::Recusado,
     {QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!")}},
    {"forma 01 com número de título que não é número",
     [](CasosCNAB240& t) {
         TituloFixo c = Credito(92001);
         // Replaces the title's NUMERO_TITULO with a quoted literal holding letters and
         // separators.
         c.titulo[QStringLiteral("NUMERO_TITULO")] = QStringLiteral("'AB-12/3'");
         t.insereTitulo(9200, c);
     },
     Resultado::Recusado,
     {QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!")}},
    {"forma 01 sem conta do favorecido",
     [](CasosCNAB240& t) {
         // "NULL" is an SQL literal, so it replaces Credito's '11223' and leaves the favoured
         // account empty.
         t.insereTitulo(9200, Credito(92001, QStringLiteral("01"), M{{"CONTA_CORRENTE_FORNECEDOR", "NULL"}}));
     },
     Resultado::Recusado,
     {QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!")}},
    {"título já liquidado",
     [](CasosCNAB240& t) {
         TituloFixo c = Credito(92001);
         // One day before kDataPagamento, so the title counts as settled on 05/03/2025, the day
         // before the payment date.
         c.titulo[QStringLiteral("DATA_BAIXA")] = QString::number(kDataPagamento - 1);
         t.insereTitulo(9200, c);
     },
     Resultado::Recusado,
     {QStringLiteral("Título já está liquidado!")}},

    // ---- the tax number of the supplier, checked as the configuration asks (the demo's does) ----
    {"fornecedor pessoa física com CPF inválido",
     [](CasosCNAB240& t) {
         // Deleting before inserting lets the row run whether or not supplier 901 already exists.
         // The supplier is not removed afterwards, and the row "o mesmo CPF passa" relies on it.
         t.exec(QStringLiteral("DELETE KELTO_MAT__FORNECEDOR WHERE CODIGO_FORNECEDOR = 901"));
         t.exec(QStringLiteral("INSERT INTO KELTO_MAT__FORNECEDOR (CODIGO_FORNECEDOR, TIPO_PESSOA, RAZAO_SOCIAL, CGC) "
                               "VALUES (901, 'F', 'ANTONIO PEREIRA', '111.222.333-44')"));
         TituloFixo c = Credito(92001);
         c.fornecedor = 901;
         t.insereTitulo(9200, c);
     },
     Resultado::Recusado,
     {QStringLiteral("CPF 111.222.333-44 está inválido!")}},
    {"fornecedor pessoa jurídica com CNPJ inválido",
     [](CasosCNAB240& t) {
         // Same pattern as supplier 901, with a CNPJ of type J so that the juridical-person check
         // is the one exercised.
         t.exec(QStringLiteral("DELETE KELTO_MAT__FORNECEDOR WHERE CODIGO_FORNECEDOR = 902"));
         t.exec(QStringLiteral("INSERT INTO KELTO_MAT__FORNECEDOR (CODIGO_FORNECEDOR, TIPO_PESSOA, RAZAO_SOCIAL, CGC) "
                               "VALUES (902, 'J', 'COMERCIAL PEREIRA LTDA', '11.222.333/0001-00')"));
         TituloFixo c = Credito(92001);
         c.fornecedor = 902;
         t.insereTitulo(9200, c);
     },
     Resultado::Recusado,
     {QStringLiteral("CNPJ 11.222.333/0001-00 está inválido!")}},
    {"o mesmo CPF passa quando a configuração não pede a verificação",
     [](CasosCNAB240& t) {
         // The loop sets it back to 1 before the next row. Supplier 901 exists only because the
         // CPF row earlier in the table inserted it, so that row has to stay before this one.
         t.exec(QStringLiteral("UPDATE KELTO__CONFIG_KELTO SET VALIDAR_CNPJ_CPF = 0"));
         TituloFixo c = Credito(92001);
         // Supplier 901 has the CPF the earlier row refused, so this row shows the validation
         // switch alone decides the outcome.
         c.fornecedor = 901;
         t.insereTitulo(9200, c);
     },
     Resultado::Arquivo},

    // ---- nothing to send: the clerk is told why, no file and nothing recorded ----
    {"itens sem finalidade: nenhum lote",
     [](CasosCNAB240& t) {
         // An item without FINALIDADE_DOC belongs to no batch. The clerk therefore gets
         // SemRegistro(9200) and no log, and no file is written.
         t.insereTitulo(9200, Credito(92001, QStringLiteral("01"), M{{"FINALIDADE_DOC", "NULL"}}));
     },
     Resultado::SemLote},
    {"transferência sem finalidade: nenhum lote",
     [](CasosCNAB240& t) { t.insereTransferencia(9200, 59, 12, QStringLiteral("01"), 10.00, QString()); }, Resultado::SemLote},
    {"pagamento sem item nenhum", [](CasosCNAB240&) {}, Resultado::SemItens},

    // ---- what a file holds ----
    {"REMESSA_PIX 1 escreve PIX em 172-174 do header",
     [](CasosCNAB240& t) {
         // Runs after the loop inserted payment 9200. The flag needs no reset because the payment
         // is deleted at the start of every row.
         t.exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET REMESSA_PIX = 1 WHERE SEQUENCIAL_PAGAMENTO = 9200"));
         t.insereTitulo(9200, Credito(92001));
     },
     Resultado::Arquivo,
     {},
     {{0, 172, "PIX"}}},
    {"dígito da conta com dois caracteres vai a 071 e 072, em maiúsculas",
     [](CasosCNAB240& t) {
         // '4x' is expected as "4X" at position 71 of both the file header and the batch header.
         // The loop puts '1' back afterwards.
         t.exec(QStringLiteral("UPDATE KELTO_FIN.CONTA_CORRENTE SET DIGITO = '4x' WHERE SEQUENCIAL_CONTA_CORRENTE = 11"));
         t.insereTitulo(9200, Credito(92001));
     },
     Resultado::Arquivo,
     {},
     {{0, 71, "4X"}, {1, 71, "4X"}}},
    {"dígito da conta do favorecido com dois caracteres vai a 042 e 043",
     [](CasosCNAB240& t) {
         t.insereTitulo(9200, Credito(92001, QStringLiteral("01"), M{{"DIGITO_CONTA_FORNECEDOR", "' 3P '"}}));
     },
     Resultado::Arquivo,
     {},
     {{2, 42, "3P"}}},
    {"forma 43 com conta 12 é PP",
     [](CasosCNAB240& t) {
         t.insereTitulo(9200, Credito(92001, QStringLiteral("43"), M{{"TIPO_CONTA", "'12'"}}));
     },
     Resultado::Arquivo,
     {},
     {{1, 12, "43045"}, {2, 225, "PP   0"}}},
    {"forma 43 com conta 02 é PP",
     [](CasosCNAB240& t) {
         t.insereTitulo(9200, Credito(92001, QStringLiteral("43"), M{{"TIPO_CONTA", "'02'"}}));
     },
     Resultado::Arquivo,
     {},
     {{2, 225, "PP"}}},
    {"forma 43 com conta corrente é CC",
     [](CasosCNAB240& t) { t.insereTitulo(9200, Credito(92001, QStringLiteral("43"))); },
     Resultado::Arquivo,
     {},
     {{2, 225, "CC"}}},
    {"forma 01 deixa 225-226 em branco",
     [](CasosCNAB240& t) { t.insereTitulo(9200, Credito(92001)); },
     Resultado::Arquivo,
     {},
     {{1, 14, "045"}, {1, 223, "01"}, {2, 225, "  "}}},
    {"duas linhas de forma 01: A B A B, sequências 1 a 4, trailer com 6 registros",
     [](CasosCNAB240& t) {
         t.insereTitulo(9200, Credito(92001));
         t.insereTitulo(9200, Credito(92002));
     },
     Resultado::Arquivo,
     {},
     {{2, 9, "00001A"},
      {3, 9, "00002B"},
      {4, 9, "00003A"},
      {5, 9, "00004B"},
      {6, 18, "000006000000000000020000"},
      {7, 18, "000001000008"}}},
    {"transferência 57: seu número T57 e 17 brancos",
     [](CasosCNAB240& t) { t.insereTransferencia(9200, 57, 12, QStringLiteral("01"), 10.00, QStringLiteral("20")); },
     Resultado::Arquivo,
     {},
     {{2, 74, "T57                 06032025"}}},
    {"vencimento em 21/02/2025: fator 9999",
     [](CasosCNAB240& t) { t.insereTitulo(9200, BoletoConstruido(92001, QString::number(45709))); },
     Resultado::Arquivo,
     {},
     {{2, 18, "7569"}, {2, 23, "99990000041200"}, {2, 92, "21022025"}}},
    {"vencimento em 22/02/2025: o fator recomeça em 1000",
     [](CasosCNAB240& t) { t.insereTitulo(9200, BoletoConstruido(92001, QString::number(45710))); },
     Resultado::Arquivo,
     {},
     {{2, 23, "10000000041200"}, {2, 92, "22022025"}}},
    {"vencimento no dia do envio (05/03/2025): fator 1011, 44 dígitos",
     [](CasosCNAB240& t) { t.insereTitulo(9200, BoletoConstruido(92001, QString::number(45721))); },
     Resultado::Arquivo,
     {},
     {{2, 23, "10110000041200"}, {2, 62, "AGROPECUARIA"}}},
    {"forma 18 metade exata arredonda para o par (1,5 -> 2)",
     [](CasosCNAB240& t) {
         // Form 18 with 75.00 on a revenue of 500000.00. The field checked from position 143 must
         // end in 2, the row name's 1,5 rounded to the even neighbour.
         t.insereTitulo(9200, {92001,
                               7,
                               QStringLiteral("18"),
                               75.00,
                               M{{"FINALIDADE_DOC", "22"}, {"VALOR_RECEITA_BRUTA_ACUMULADA", "500000.00"}},
                               {}});
     },
     Resultado::Arquivo,
     {},
     {{2, 143, "0000000500000000000002"}}},
    {"forma 18 que não é metade arredonda para o mais próximo (7,53 -> 8)",
     [](CasosCNAB240& t) {
         // 640.00 on a revenue of 850000.00. The seven characters from position 158 must be
         // 0000008, the row name's 7,53 rounded to the nearest.
         t.insereTitulo(9200, {92001,
                               7,
                               QStringLiteral("18"),
                               640.00,
                               M{{"FINALIDADE_DOC", "22"}, {"VALOR_RECEITA_BRUTA_ACUMULADA", "850000.00"}},
                               {}});
     },
     Resultado::Arquivo,
     {},
     {{2, 158, "0000008"}}},
    {"dois lotes: números 0001 e 0002, sequência recomeça",
     [](CasosCNAB240& t) {
         t.insereTitulo(9200, Credito(92001));
         t.insereTitulo(9200, Credito(92002, QStringLiteral("41")));
     },
     Resultado::Arquivo,
     {},
     {{1, 4, "00011C2001"}, {5, 4, "00021C2041"}, {6, 4, "0002300001A"}, {-1, 18, "000002000010"}}},
};

// Runs every row of kCasos in one test body, in table order, under the same fixture.
TEST_F(CasosCNAB240, EdgeCasesOfTheGenericGenerator)
{
    for (const Caso& c : kCasos) {
        // Failures inside the iteration carry the row's name.
        SCOPED_TRACE(c.nome);
        // Every row starts from the same state: payment 9200, no items, no file, an empty log.
        exec(QStringLiteral("DELETE FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 9200"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA WHERE SEQUENCIAL_PAGAMENTO = 9200"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE >= 92000"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR >= 92000"));
        exec(QStringLiteral("DELETE FROM KELTO_FIN__PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = 9200"));
        // Restores the three values that rows are allowed to change.
        exec(QStringLiteral("UPDATE KELTO_FIN.BANCO SET VERSAO_LEIAUTE_ARQUIVO_PAGFOR = '087' WHERE CODIGO_BANCO = 756"));
        exec(QStringLiteral("UPDATE KELTO_FIN.CONTA_CORRENTE SET DIGITO = '1' WHERE SEQUENCIAL_CONTA_CORRENTE = 11"));
        exec(QStringLiteral("UPDATE KELTO__CONFIG_KELTO SET VALIDAR_CNPJ_CPF = 1"));
        // Removes a file left by an earlier row, so the existence and count checks below see only
        // this row's send.
        QFile::remove(caminho(kContaSicoob));
        // Drops the scripted steps and recorded messages of the previous row.
        roteiro.clear();
        inserePagamento(9200, kContaSicoob);
        c.monta(*this);
        // Read after monta and before the send. When a file is written, the sum must grow by
        // exactly the number of parameter rows; otherwise it must not change.
        const QVariant contadorAntes =
            valor(QStringLiteral("select sum(NVL(SEQUENCIAL_PAGA_ELETRONICO,0)) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO"));
        QStringList previstos;
        // Records the title of every printable the send previews. Only a refused send is expected
        // to preview, and then exactly the inconsistency report.
        roteiro.onPreview = [&](ui::Printable& p) { previstos << p.title(); };

        // Scripted first so that the messages below are expected after the password dialog.
        digitaSenha();
        switch (c.resultado) {
        case Resultado::Arquivo:
            roteiro.expectMessage(ui::MsgKind::Information,
                                  QStringLiteral("Arquivo ") + caminho(kContaSicoob) + QStringLiteral(" gerado !"));
            break;
        case Resultado::Recusado:
            roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
            break;
        case Resultado::SemLote:
        case Resultado::SemItens:
            roteiro.expectMessage(ui::MsgKind::Error, c.resultado == Resultado::SemItens ? SemItens(9200) : SemRegistro(9200));
            roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
            break;
        }
        // pending() of 0 means every scripted step was consumed by the send.
        envia(9200);
        EXPECT_EQ(roteiro.pending(), 0);
        const bool semRegistro = c.resultado == Resultado::SemLote || c.resultado == Resultado::SemItens;
        // On failure, this prints every line the script recorded.
        EXPECT_EQ(roteiro.messages().size(), semRegistro ? 2 : 1) << roteiro.lines().join(u'\n').toStdString();

        const bool arquivo = c.resultado == Resultado::Arquivo;
        // "A" is expected whenever no file is written, refusals and empty sends alike.
        EXPECT_EQ(situacao(9200), arquivo ? QStringLiteral("E") : QStringLiteral("A"));
        EXPECT_EQ(QFile::exists(caminho(kContaSicoob)), arquivo);
        EXPECT_EQ(arquivos(kContaSicoob).size(), arquivo ? 1 : 0);
        const qint64 linhasParametro =
            valor(QStringLiteral("select count(*) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO")).toLongLong();
        EXPECT_EQ(
            valor(QStringLiteral("select sum(NVL(SEQUENCIAL_PAGA_ELETRONICO,0)) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO"))
                .toLongLong(),
            contadorAntes.toLongLong() + (arquivo ? linhasParametro : 0));
        // An unsent payment must keep NOME_ARQUIVO empty.
        EXPECT_EQ(
            valor(QStringLiteral("select NOME_ARQUIVO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 9200"))
                .toString(),
            arquivo ? QStringLiteral("PG050300") : QString());
        EXPECT_EQ(log(), c.log);
        // A refused send previews the report once; every other outcome previews nothing.
        EXPECT_EQ(previstos, c.resultado == Resultado::Recusado
                                 ? QStringList{QStringLiteral("Inconsistências Arquivo Remessa Pag-For")}
                                 : QStringList{});
        // Everything below checks the file, so it only applies to Arquivo rows.
        if (!arquivo) continue;

        QFile f(caminho(kContaSicoob));
        // An ASSERT failure returns from the whole test body, so rows after it do not run.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // VerificaCnab240 lists the problems it finds; an empty list is expected.
        EXPECT_EQ(VerificaCnab240(bytes), QStringList{});
        const QStringList linhas = Linhas(bytes);
        for (const QString& l : linhas) EXPECT_EQ(l.size(), 240);
        for (const Posicao& p : c.posicoes) {
            // With 8 lines, linha -1 gives index 7, the file trailer.
            const int i = p.linha < 0 ? int(linhas.size()) + p.linha : p.linha;
            // Stops the test before linhas[i] is read out of range; the rows after this one are
            // skipped too.
            ASSERT_LT(i, linhas.size());
            const QString esperado = QString::fromUtf8(p.texto);
            EXPECT_EQ(linhas[i].mid(p.de - 1, esperado.size()).toStdString(), esperado.toStdString())
                << "linha " << i + 1 << " posição " << p.de;
        }
    }
}

// A control character in a name must never reach a bank file: the record that carries it is
// refused, the clerk is told which character and that the payment was not sent, the records
// before it were written under the file's working name and are never verified (that message is
// the one the clerk reads), and nothing is recorded nor left.
TEST_F(CasosCNAB240, AControlCharacterInANameStopsTheFileAndRecordsNothing)
{
    // The payment and a valid credit of 100.00 are set up before the name is changed through a
    // bound parameter.
    inserePagamento(9200, kContaSicoob);
    insereTitulo(9200, Credito(92001));
    auto nome = con_->prepare(QStringLiteral("UPDATE KELTO_FIN__TITULO_PAGAR_MODALIDADE SET RAZAO_SOCIAL_FAVORECIDO = ?1 "
                                             "WHERE ID_TITULO_PAGAR_MODALIDADE = 92001"));
    // A bound parameter is used so the NUL and the text after it reach the column.
    nome->bind(1, QStringLiteral("PEDRO") + QChar(0) + QStringLiteral(" OLIVEIRA"));
    nome->step();
    // the stored bytes, the NUL and what follows it included
    auto guardado = con_->prepare(QStringLiteral("select RAZAO_SOCIAL_FAVORECIDO from KELTO_FIN__TITULO_PAGAR_MODALIDADE "
                                                 "where ID_TITULO_PAGAR_MODALIDADE = 92001"));
    ASSERT_TRUE(guardado->step());
    // 15 bytes: "PEDRO" (5), the NUL (1) and " OLIVEIRA" (9). This proves the database kept
    // everything after the NUL.
    ASSERT_EQ(guardado->rawColumn(0).bytes.toByteArray(), QByteArray("PEDRO\0 OLIVEIRA", 15));
    // Releases the read statement before the send runs.
    guardado.reset();
    const qint64 contadorAntes =
        valor(QStringLiteral("select sum(NVL(SEQUENCIAL_PAGA_ELETRONICO,0)) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO"))
            .toLongLong();

    digitaSenha();
    // The one message the clerk sees names the character as U+0000 and the payment as not sent.
    roteiro.expectMessage(ui::MsgKind::Error,
                          QStringLiteral("O caractere \"U+0000\" não pode ser gravado no arquivo de remessa.\n"
                                         "O pagamento 9200 não foi enviado."));
    QByteArray bytes;
    const QFileInfo final(caminho(kContaSicoob));
    // At the Gravacao stage, the hook reads the working file ".PG050300.REM.envio" next to the
    // final path. This captures what had been written before the send stops.
    EtapasRemessa() = [&](EtapaRemessa e) {
        QFile t(final.path() + QStringLiteral("/.") + final.fileName() + QStringLiteral(".envio"));
        if (e == EtapaRemessa::Gravacao && t.open(QIODevice::ReadOnly)) bytes = t.readAll();
    };
    envia(9200);
    // Clears the hook so that later sends run without it.
    EtapasRemessa() = nullptr;
    EXPECT_EQ(roteiro.pending(), 0) << roteiro.lines().join(u'\n').toStdString();
    EXPECT_TRUE(arquivos(kContaSicoob).isEmpty());
    // The refused record's NUL never reached the working file.
    EXPECT_FALSE(bytes.contains('\0'));
    const QStringList linhas = Linhas(bytes);
    ASSERT_EQ(linhas.size(), 2);  // file and batch headers; segment A was refused
    // mid(7, 1) is position 8, the record type: 0 for the file header and 1 for the batch header.
    EXPECT_EQ(linhas[0].mid(7, 1), QStringLiteral("0"));
    EXPECT_EQ(linhas[1].mid(7, 1), QStringLiteral("1"));
    EXPECT_EQ(situacao(9200), QStringLiteral("A"));
    EXPECT_EQ(valor(QStringLiteral("select NOME_ARQUIVO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 9200"))
                  .toString(),
              QString());
    // Nothing was recorded: the counter sum is unchanged from before the send.
    EXPECT_EQ(
        valor(QStringLiteral("select sum(NVL(SEQUENCIAL_PAGA_ELETRONICO,0)) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO"))
            .toLongLong(),
        contadorAntes);
}

}  // namespace
}  // namespace kelto::teste

namespace kelto::teste {
namespace {

// The success message speaks the clerk's language of the moment it is shown, not the language of
// the program's first send: the generator keeps its text in Portuguese.
TEST_F(CasosCNAB240, TheSuccessMessageSpeaksTheLanguageOfEachSend)
{
    // Two sends on two payments, each with the language active at that moment and the success text
    // expected in it.
    const struct {
        int lingua, pagamento;
        QString arquivo, gerado;
    } envios[] = {{3, 9801, QStringLiteral("File "), QStringLiteral(" generated!")},
                  {1, 9802, QStringLiteral("Arquivo "), QStringLiteral(" gerado !")}};
    // The dispatcher whose active language the test switches before each send.
    TsiLangDispatcher d;
    for (const auto& e : envios) {
        SCOPED_TRACE(e.lingua);
        d.setActiveLanguage(e.lingua);
        inserePagamento(e.pagamento, kContaSicoob);
        // Item keys are pagamento * 10 + 1, giving 98011 and 98021, so they do not collide with
        // the other test's 92001.
        TituloFixo c = Credito(e.pagamento * 10 + 1);
        c.valor = 2750.00;
        insereTitulo(e.pagamento, c);
        digitaSenha();
        roteiro.expectMessage(ui::MsgKind::Information, e.arquivo + caminho(kContaSicoob) + e.gerado);
        // The second send runs after the first one, in language 1. That is why its Portuguese text
        // shows the message is not fixed at the first send.
        envia(e.pagamento);
        EXPECT_EQ(roteiro.pending(), 0) << roteiro.lines().join(u'\n').toStdString();
        EXPECT_EQ(situacao(e.pagamento), QStringLiteral("E"));
        // The next payment takes the same file name.
        exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = NULL WHERE SEQUENCIAL_PAGAMENTO = %1")
                 .arg(e.pagamento));
        // The file is removed along with the name, so the second send can write PG050300.REM
        // again.
        QFile::remove(caminho(kContaSicoob));
    }
    // Leaves language 1 active for whatever runs afterwards.
    d.setActiveLanguage(1);
}

}  // namespace
}  // namespace kelto::teste
