#include "cnab240/ValidacaoItauCNAB240.h"
#include "platform/core/Traducao.h"

#include "cnab240/LayoutItauCNAB240.h"
#include "cnab240/ValidacaoCNAB240.h"

namespace kelto {

using namespace validacao240;

std::vector<ProblemaRemessa> ValidaItensPorLeiauteCNAB240(const std::vector<ItemArquivo>& itens, const LeiauteCNAB240& leiaute)
{
    std::vector<ProblemaRemessa> log;
    for (const ItemArquivo& a : itens) {
        auto registra = [&](const QString& m) { log.push_back({a.SEQUENCIAL_TITULO_PAGAR, a.CODIGO_FORNECEDOR, m}); };
        const QString modalidade = a.MODALIDADE_PAGAMENTO.trimmed();
        const int forma = FormaLancamento(modalidade);
        const bool titulo = a.TIPO == QLatin1String("D");

        if (titulo && modalidade.isEmpty()) registra(Traduz("Modalidade/Lançamento de pagamento inválida ou não preenchida!"));
        if (titulo && Vazio(a.FINALIDADE_DOC)) registra(Traduz("\"Tipo de Serviço\" inválido ou não preenchido!"));
        if (titulo && (modalidade == u"13" || modalidade == u"19" || modalidade == u"28") && Vazio(a.LINHA_DIGITAVEL_BOLETO))
            registra(Traduz("\"Pagamento\" obriga que seja informado a linha digitável do boleto!"));
        if (modalidade.isEmpty()) registra(Traduz("Modalidade de pagamento inválida ou não preenchida!"));

        // A form without records here would be counted in the file but never written.
        if (!modalidade.isEmpty() && !leiaute.forma(forma, {}))
            registra(Traduz("Modalidade de pagamento %1 não é gerada no arquivo CNAB 240!").arg(modalidade));
        // A zero revenue would divide by zero in the percentage of segment N.
        if (forma == 18 && a.VALOR_RECEITA_BRUTA_ACUMULADA == 0)
            registra(Traduz("O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18!"));
    }
    return log;
}

std::vector<ProblemaRemessa> ValidaItensItauCNAB240(const std::vector<ItemArquivo>& itens)
{
    return ValidaItensPorLeiauteCNAB240(itens, LeiauteItauCNAB240());
}

}  // namespace kelto
