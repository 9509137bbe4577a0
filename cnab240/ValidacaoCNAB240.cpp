/*
 * Holds the helpers the banks' checks share and the generic CNAB 240 check of a row.
 * ValidaItemCNAB240 reports, for one row: missing fields the form needs, a title number that is
 * not numeric, a bank registry without layout version or density, and a form with no segment
 * family. It then applies the shared revenue rule and bar code date rule. ValidaItensCNAB240 runs
 * it over all rows into one log.
 */
#include "cnab240/ValidacaoCNAB240.h"
#include "platform/core/Traducao.h"

#include "cnab240/CodigoBarras.h"
#include "cnab240/LayoutCNAB240.h"

#include <QRegularExpression>

namespace kelto {

namespace validacao240 {

// Blank means empty after trimming, so a field of only spaces counts as empty.
bool Vazio(const QString& s) { return s.trimmed().isEmpty(); }

// A number in the Brazilian regional settings: sign, digits, decimal comma, exponent.
bool ConverteNumero(const QString& s)
{
    // Matches '12', '-1,5', ',5' and '3e2', with optional spaces around them; '1.5' and '12.' fail
    // because only the comma is a decimal mark. The pattern is compiled once.
    static const QRegularExpression numero(QStringLiteral(R"(^\s*[+-]?(\d+(,\d*)?|,\d+)([eE][+-]?\d+)?\s*$)"));
    return numero.match(s).hasMatch();
}

QString SemPrimeiro(QString s, QChar c)
{
    // Only the first occurrence is removed; a string without c comes back unchanged.
    const qsizetype i = s.indexOf(c);
    if (i >= 0) s.remove(i, 1);
    return s;
}

namespace {
void Registra(const ItemArquivo& a, const QString& m, std::vector<ProblemaRemessa>& log)
{
    log.push_back({a.SEQUENCIAL_TITULO_PAGAR, a.CODIGO_FORNECEDOR, m});
}
}  // namespace

void ValidaFormaNoLeiaute(const ItemArquivo& a, const QString& modalidade, int forma, const LeiauteCNAB240& leiaute,
                          std::vector<ProblemaRemessa>& log)
{
    // An empty modality is left to the rule that reports it; the layout is asked with a
    // default-constructed parameter, not the account's.
    if (!modalidade.isEmpty() && !leiaute.forma(forma, {}))
        Registra(a, Traduz("Modalidade de pagamento %1 não é gerada no arquivo CNAB 240!").arg(modalidade), log);
}

void ValidaReceitaBruta(const ItemArquivo& a, int forma, std::vector<ProblemaRemessa>& log)
{
    if (forma == 18 && a.VALOR_RECEITA_BRUTA_ACUMULADA == 0)
        Registra(a, Traduz("O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18!"),
                 log);
}

void ValidaVencimentoCodigoBarras(const ItemArquivo& a, int forma, const QDate& vencimento, std::vector<ProblemaRemessa>& log)
{
    // Only forms 30 and 31 whose bar code is built from the row are checked; every other row
    // returns at once.
    if ((forma != 30 && forma != 31) || !CodigoBarrasConstruido(a)) return;
    if (!vencimento.isValid())
        Registra(a, Traduz("O campo \"Data Vencimento\" não pode ser vazio, para montar o código de barras do título!"), log);
    if (VencimentoAntesDoFator(vencimento))
        Registra(
            a,
            Traduz(
                "O campo \"Data Vencimento\" (%1) não é posterior a 07/10/1997, a base do fator de vencimento, e não pode montar o código de barras do título!")
                .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy"))),
            log);
}

}  // namespace validacao240

using namespace validacao240;

namespace {

// Credit forms need the supplier's bank and all four agency and account fields.
bool Credito(int forma) { return forma == 1 || forma == 3 || forma == 5 || forma == 41 || forma == 43; }

}  // namespace

void ValidaItemCNAB240(const ItemArquivo& a, const ParametroRemessa& parametro, std::vector<ProblemaRemessa>& log)
{
    // Because this is evaluated per row, a bank without version or density logs the same problem
    // once for every row.
    const bool bancoSemVersao = Vazio(parametro.VERSAO_LEIAUTE_ARQUIVO_PAGFOR) || Vazio(parametro.DENSIDADE_GRAVACAO_PAGFOR);
    auto registra = [&](const QString& m) { log.push_back({a.SEQUENCIAL_TITULO_PAGAR, a.CODIGO_FORNECEDOR, m}); };
    const QString modalidade = a.MODALIDADE_PAGAMENTO.trimmed();
    const int forma = FormaLancamento(modalidade);
    const bool titulo = a.TIPO == QLatin1String("D");

    if (modalidade.isEmpty()) registra(Traduz("Modalidade de pagamento inválida ou não preenchida!"));
    // Credit forms and the bar code forms 30 and 31 all need the supplier's bank code.
    if ((Credito(forma) || forma == 30 || forma == 31) && Vazio(a.CODIGO_BANCO_FORNECEDOR))
        registra(Traduz("Código banco fornecedor incorreto!"));
    if (forma == 2 && (Vazio(a.CODIGO_AGENCIA_FORNECEDOR) || Vazio(a.DIGITO_AGENCIA_FORNECEDOR)))
        registra(Traduz("Verifique a Agencia e dígito da Agência!"));
    if (Credito(forma)
        && (Vazio(a.CODIGO_AGENCIA_FORNECEDOR) || Vazio(a.DIGITO_AGENCIA_FORNECEDOR) || Vazio(a.CONTA_CORRENTE)
            || Vazio(a.DIGITO_CONTA_CORRENTE)))
        registra(Traduz("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"));
    if (forma == 31) {
        // Only a supplier whose code parses to 237 needs a wallet.
        if (FormaLancamento(a.CODIGO_BANCO_FORNECEDOR) == 237 && Vazio(a.CARTEIRA))
            registra(Traduz("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"));
        // The key is the Nosso Número when the code text is "237" and the free field otherwise; it
        // must be longer than four characters once trimmed.
        const QString chave = (a.CODIGO_BANCO_FORNECEDOR == QLatin1String("237") ? a.NOSSO_NUMERO : a.CAMPO_LIVRE).trimmed();
        if (chave.size() <= 4 || Vazio(a.DIGITO_CODIGO_BARRA) || Vazio(a.CODIGO_INDICE))
            registra(Traduz("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"));
        if (Vazio(a.FATOR_VENCIMENTO))
            registra(Traduz("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    }
    // The title number's first ten characters, without the first '-' and then the first '/', must
    // be numeric; for example, '98-7/65' becomes '98765'.
    if (titulo && forma == 1 && (a.TIPO_DOCUMENTO == QLatin1String("01") || a.TIPO_DOCUMENTO == QLatin1String("03"))) {
        const QString numero = SemPrimeiro(SemPrimeiro(a.NUMERO_TITULO.left(10), u'-'), u'/');
        if (!ConverteNumero(numero))
            registra(
                Traduz("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"));
    }
    if (bancoSemVersao)
        registra(
            Traduz(
                "Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos corretamente no Cadastro do Banco %1")
                .arg(parametro.CODIGO_BANCO));

    // Forms this generator has no detail record for would leave the payment out of the file.
    if (!modalidade.isEmpty()) {
        // Unlike the banks' checks, this one judges the form by its segment family rather than by
        // a layout.
        const FamiliaCNAB240 familia = FamiliaDaForma(forma);
        if (familia == FamiliaCNAB240::SemSegmento || familia == FamiliaCNAB240::Desconhecida)
            registra(Traduz("Modalidade de pagamento %1 não é gerada no arquivo CNAB 240!").arg(modalidade));
    }
    ValidaReceitaBruta(a, forma, log);
    // The generic generator's bar code date rule reads the original due date.
    ValidaVencimentoCodigoBarras(a, forma, a.DATA_VENCIMENTO_ORIGINAL, log);
}

std::vector<ProblemaRemessa> ValidaItensCNAB240(const std::vector<ItemArquivo>& itens, const ParametroRemessa& parametro)
{
    std::vector<ProblemaRemessa> log;
    // Empty input gives an empty log.
    for (const ItemArquivo& a : itens) ValidaItemCNAB240(a, parametro, log);
    return log;
}

}  // namespace kelto
