#include "cnab240/ValidacaoRealCNAB240.h"
#include "platform/core/Traducao.h"

#include "cnab240/CodigoBarras.h"
#include "cnab240/LayoutRealCNAB240.h"

namespace kelto {

std::vector<ProblemaRemessa> ValidaItensRealCNAB240(const std::vector<ItemArquivo>& itens)
{
    std::vector<ProblemaRemessa> log;
    for (const ItemArquivo& a : itens) {
        auto registra = [&](const QString& m) { log.push_back({a.SEQUENCIAL_TITULO_PAGAR, a.CODIGO_FORNECEDOR, m}); };
        const QString modalidade = a.MODALIDADE_PAGAMENTO.trimmed();
        const int forma = FormaLancamento(modalidade);

        if (modalidade.isEmpty()) registra(Traduz("Modalidade/Lançamento de pagamento inválida ou não preenchida!"));
        // A form without a batch here (19, or one that is not a number) would stop the file at its
        // batch header.
        if (!modalidade.isEmpty() && !LeiauteRealCNAB240().forma(forma, {}))
            registra(Traduz("Modalidade de pagamento %1 não é gerada no arquivo CNAB 240!").arg(modalidade));
        // A zero revenue would divide by zero in the percentage of segment N.
        if (forma == 18 && a.VALOR_RECEITA_BRUTA_ACUMULADA == 0)
            registra(Traduz("O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18!"));
        // A bar code built here takes its factor from the current due date.
        if ((forma == 30 || forma == 31) && CodigoBarrasConstruido(a) && !a.DATA_VENCIMENTO_SEM_FORMATO.isValid())
            registra(Traduz("O campo \"Data Vencimento\" não pode ser vazio, para montar o código de barras do título!"));
        if ((forma == 30 || forma == 31) && CodigoBarrasConstruido(a) && VencimentoAntesDoFator(a.DATA_VENCIMENTO_SEM_FORMATO))
            registra(
                Traduz(
                    "O campo \"Data Vencimento\" (%1) não é posterior a 07/10/1997, a base do fator de vencimento, e não pode montar o código de barras do título!")
                    .arg(a.DATA_VENCIMENTO_SEM_FORMATO.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    return log;
}

}  // namespace kelto
