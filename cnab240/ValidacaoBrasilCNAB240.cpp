/*
 * Checks each payment row against the Banco do Brasil CNAB 240 rules and returns its problems in
 * row and rule order. Title rows (TIPO "D") must fit their service in FINALIDADE_DOC: the salary
 * card only with service 30, savings credit never with service 20, and bank slips 30 and 31 only
 * with service 98, which then also needs the free field. The bar code date rules here read the
 * unformatted due date.
 */
#include "cnab240/ValidacaoBrasilCNAB240.h"
#include "platform/core/Traducao.h"

#include "cnab240/CodigoBarras.h"
#include "cnab240/LayoutBrasilCNAB240.h"
#include "cnab240/ValidacaoCNAB240.h"

namespace kelto {

using namespace validacao240;

std::vector<ProblemaRemessa> ValidaItensBrasilCNAB240(const std::vector<ItemArquivo>& itens)
{
    std::vector<ProblemaRemessa> log;
    for (const ItemArquivo& a : itens) {
        auto registra = [&](const QString& m) { log.push_back({a.SEQUENCIAL_TITULO_PAGAR, a.CODIGO_FORNECEDOR, m}); };
        const QString modalidade = a.MODALIDADE_PAGAMENTO.trimmed();
        // The service is compared as trimmed text, so a padded code still matches.
        const QString servico = a.FINALIDADE_DOC.trimmed();
        const int forma = FormaLancamento(modalidade);

        if (a.TIPO == QLatin1String("D")) {
            // The modality is compared as text, so "4" without its leading zero does not trigger
            // this rule.
            if (modalidade == QLatin1String("04") && servico != QLatin1String("30"))
                registra(Traduz("Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!"));
            if (modalidade == QLatin1String("05") && servico == QLatin1String("20"))
                registra(Traduz(
                    "Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!"));
            // The free field is checked only when the service is right, so a wrong service reports
            // just that.
            if (modalidade == QLatin1String("30") || modalidade == QLatin1String("31")) {
                if (servico != QLatin1String("98"))
                    registra(
                        Traduz("Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!"));
                else if (Vazio(a.CAMPO_LIVRE))
                    registra(Traduz(
                        "Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!"));
            }
        }
        // This check runs for every row, title or not; a blank modality also skips the layout
        // check below.
        if (modalidade.isEmpty()) registra(Traduz("Modalidade de pagamento inválida ou não preenchida!"));

        // A form without a batch here would be counted in the trailers without a record of its own.
        if (!modalidade.isEmpty() && !LeiauteBrasilCNAB240().forma(forma, {}))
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
