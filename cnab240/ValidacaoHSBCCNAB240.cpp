/*
 * Checks one remittance item against the HSBC rules and returns the problems found, in the order
 * the checks run, each tagged with the item's payable-title sequence and supplier code. Most rules
 * depend on the modality code. Some apply only when the supplier's bank, read through
 * FormaLancamento, gives 399.
 */
#include "cnab240/ValidacaoHSBCCNAB240.h"
#include "platform/core/Traducao.h"

#include "cnab240/LayoutCNAB240.h"
#include "cnab240/ValidacaoCNAB240.h"

namespace kelto {

using namespace validacao240;

namespace {
// True when m equals one of the listed strings exactly, with no trimming and case kept; an empty
// list gives false.
bool Em(const QString& m, std::initializer_list<const char*> lista)
{
    for (const char* x : lista)
        if (m == QLatin1String(x)) return true;
    return false;
}
}  // namespace

std::vector<ProblemaRemessa> ValidaItemHSBCCNAB240(const ItemArquivo& a)
{
    // Built once because two rules, for modalities 01/30/31 and for 03, report the same text.
    const QString agenciaConta = Traduz("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    std::vector<ProblemaRemessa> log;
    // Rules are not exclusive: an HSBC item in modality 31 with an empty agency and an empty
    // CARTEIRA gets two entries here.
    auto registra = [&](const QString& m) { log.push_back({a.SEQUENCIAL_TITULO_PAGAR, a.CODIGO_FORNECEDOR, m}); };
    // The modality as the item was read (trimmed), as the batches group it.
    const QString& m = a.MODALIDADE_PAGAMENTO;
    // Computed once and reused by the rules for 01/30/31, 30/31 and 31.
    const bool hsbc = FormaLancamento(a.CODIGO_BANCO_FORNECEDOR) == 399;

    // No code list contains an empty string, so an item with an empty modality gets only this one
    // message.
    if (Vazio(m)) registra(Traduz("Modalidade de pagamento inválida ou não preenchida!"));
    // The bank code is needed for each of these modalities, whatever the bank.
    if (Em(m, {"01", "02", "03", "05", "07", "30", "31", "34"}) && Vazio(a.CODIGO_BANCO_FORNECEDOR))
        registra(Traduz("Código banco fornecedor incorreto!"));
    // The agency and the digit are looked at untrimmed here.
    if (Em(m, {"01", "30", "31"}) && hsbc
        && (a.CODIGO_AGENCIA_FORNECEDOR.isEmpty() || Vazio(a.CONTA_CORRENTE) || a.DIGITO_CONTA_CORRENTE.isEmpty()))
        registra(agenciaConta);
    // Modality 02 needs only the agency, and for any bank.
    if (m == QLatin1String("02") && Vazio(a.CODIGO_AGENCIA_FORNECEDOR))
        registra(Traduz("Verifique a Agencia e dígito da Agência!"));
    // Modality 03 is checked for every bank, and its agency goes through Vazio, unlike the
    // untrimmed test above.
    if (m == QLatin1String("03")
        && (Vazio(a.CODIGO_AGENCIA_FORNECEDOR) || Vazio(a.CONTA_CORRENTE) || a.DIGITO_CONTA_CORRENTE.isEmpty()))
        registra(agenciaConta);
    if (Em(m, {"30", "31"}) && hsbc && Vazio(a.CARTEIRA))
        registra(Traduz("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!"));
    // A boleto of HSBC itself is found again by the bank's number.
    if (m == QLatin1String("31") && hsbc && FormaLancamento(a.FINALIDADE_DOC) != 50 && Vazio(a.NOSSO_NUMERO))
        registra(Traduz("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    // Empty when every rule passed.
    return log;
}

}  // namespace kelto
