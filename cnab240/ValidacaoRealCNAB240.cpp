#include "cnab240/ValidacaoRealCNAB240.h"
#include "platform/core/Traducao.h"

#include "cnab240/ValidacaoCNAB240.h"
#include "cnab240/LayoutRealCNAB240.h"

namespace kelto {

using namespace validacao240;

std::vector<ProblemaRemessa> ValidaItemRealCNAB240(const ItemArquivo& a)
{
    std::vector<ProblemaRemessa> log;
    auto registra = [&](const QString& m) { log.push_back({a.SEQUENCIAL_TITULO_PAGAR, a.CODIGO_FORNECEDOR, m}); };
    const QString modalidade = a.MODALIDADE_PAGAMENTO.trimmed();
    const int forma = FormaLancamento(modalidade);

    if (modalidade.isEmpty()) registra(Traduz("Modalidade/Lançamento de pagamento inválida ou não preenchida!"));
    // A form without a batch here (19, or one that is not a number) would stop the file at its
    // batch header.
    ValidaFormaNoLeiaute(a, modalidade, forma, LeiauteRealCNAB240(), log);
    ValidaReceitaBruta(a, forma, log);
    ValidaVencimentoCodigoBarras(a, forma, a.DATA_VENCIMENTO_SEM_FORMATO, log);
    return log;
}

}  // namespace kelto
