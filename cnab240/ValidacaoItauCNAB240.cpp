/*
 * Runs the title and modality checks that the Itaú and Santander generators share, comparing each
 * item with the segment map passed in. Only rows of TIPO "D" get the title checks. Every row gets
 * the modality, form-in-map and gross-revenue checks. Problems come back in rule order, tagged
 * with the item's title sequence and supplier code.
 */
#include "cnab240/ValidacaoItauCNAB240.h"
#include "platform/core/Traducao.h"

#include "cnab240/LayoutItauCNAB240.h"
#include "cnab240/ValidacaoCNAB240.h"

namespace kelto {

using namespace validacao240;

std::vector<ProblemaRemessa> ValidaItemPorLeiauteCNAB240(const ItemArquivo& a, const LeiauteCNAB240& leiaute)
{
    std::vector<ProblemaRemessa> log;
    auto registra = [&](const QString& m) { log.push_back({a.SEQUENCIAL_TITULO_PAGAR, a.CODIGO_FORNECEDOR, m}); };
    // Trimmed first, so a modality of spaces counts as empty and "13 " still matches 13.
    const QString modalidade = a.MODALIDADE_PAGAMENTO.trimmed();
    const int forma = FormaLancamento(modalidade);
    // Only a title (TIPO "D") gets the first three rules.
    const bool titulo = a.TIPO == QLatin1String("D");

    // A title whose modality is blank gets this message and also the one below: two entries for
    // one fault.
    if (titulo && modalidade.isEmpty()) registra(Traduz("Modalidade/Lançamento de pagamento inválida ou não preenchida!"));
    if (titulo && Vazio(a.FINALIDADE_DOC)) registra(Traduz("\"Tipo de Serviço\" inválido ou não preenchido!"));
    // These three modalities pay a bill, so they need its typeable line.
    if (titulo && (modalidade == u"13" || modalidade == u"19" || modalidade == u"28") && Vazio(a.LINHA_DIGITAVEL_BOLETO))
        registra(Traduz("\"Pagamento\" obriga que seja informado a linha digitável do boleto!"));
    if (modalidade.isEmpty()) registra(Traduz("Modalidade de pagamento inválida ou não preenchida!"));

    // A form without records here would be counted in the file but never written.
    ValidaFormaNoLeiaute(a, modalidade, forma, leiaute, log);
    // Runs after the map check, so its messages follow that check's in the log.
    ValidaReceitaBruta(a, forma, log);
    return log;
}

std::vector<ProblemaRemessa> ValidaItemItauCNAB240(const ItemArquivo& item)
{
    // Itaú's checks are the shared rules, run against Itaú's map.
    return ValidaItemPorLeiauteCNAB240(item, LeiauteItauCNAB240());
}

}  // namespace kelto
