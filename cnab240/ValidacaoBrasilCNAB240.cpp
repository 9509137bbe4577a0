#include "cnab240/ValidacaoBrasilCNAB240.h"
#include "platform/core/Traducao.h"

#include "cnab240/LayoutBrasilCNAB240.h"
#include "cnab240/ValidacaoCNAB240.h"

namespace kelto {

using namespace validacao240;

std::vector<ProblemaRemessa> ValidaItemBrasilCNAB240(const ItemArquivo& a)
{
    std::vector<ProblemaRemessa> log;
    auto registra = [&](const QString& m) { log.push_back({a.SEQUENCIAL_TITULO_PAGAR, a.CODIGO_FORNECEDOR, m}); };
    const QString modalidade = a.MODALIDADE_PAGAMENTO.trimmed();
    const QString servico = a.FINALIDADE_DOC.trimmed();
    const int forma = FormaLancamento(modalidade);

    if (a.TIPO == QLatin1String("D")) {
        if (modalidade == QLatin1String("04") && servico != QLatin1String("30"))
            registra(Traduz("Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!"));
        if (modalidade == QLatin1String("05") && servico == QLatin1String("20"))
            registra(
                Traduz("Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!"));
        if (modalidade == QLatin1String("30") || modalidade == QLatin1String("31")) {
            if (servico != QLatin1String("98"))
                registra(Traduz("Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!"));
            else if (Vazio(a.CAMPO_LIVRE))
                registra(
                    Traduz("Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!"));
        }
    }
    if (modalidade.isEmpty()) registra(Traduz("Modalidade de pagamento inválida ou não preenchida!"));

    // A form without a batch here would be counted in the trailers without a record of its own.
    ValidaFormaNoLeiaute(a, modalidade, forma, LeiauteBrasilCNAB240(), log);
    ValidaReceitaBruta(a, forma, log);
    ValidaVencimentoCodigoBarras(a, forma, a.DATA_VENCIMENTO_SEM_FORMATO, log);
    return log;
}

}  // namespace kelto
