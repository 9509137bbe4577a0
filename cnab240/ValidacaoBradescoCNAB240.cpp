/*
 * Checks each payment row against the Bradesco CNAB 240 rules and returns the problems to log,
 * each tied to its title and supplier, in row order and rule order. The form number comes from the
 * trimmed modality. Several rules depend on whether the supplier's bank parses to 237, on which
 * agency and account fields are blank, and on whether the bar code is built from the row. A row
 * can collect several problems, since every rule runs.
 */
#include "cnab240/ValidacaoBradescoCNAB240.h"
#include "platform/core/Traducao.h"

#include "cnab240/CodigoBarras.h"
#include "cnab240/LayoutBradescoCNAB240.h"
#include "cnab240/ValidacaoCNAB240.h"

#include <QRegularExpression>

namespace kelto {

using namespace validacao240;

std::vector<ProblemaRemessa> ValidaItensBradescoCNAB240(const std::vector<ItemArquivo>& itens)
{
    // Shared text of the rules that require all four agency and account fields.
    const QString agenciaConta = Traduz("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    std::vector<ProblemaRemessa> log;
    for (const ItemArquivo& a : itens) {
        auto registra = [&](const QString& m) { log.push_back({a.SEQUENCIAL_TITULO_PAGAR, a.CODIGO_FORNECEDOR, m}); };
        const QString modalidade = a.MODALIDADE_PAGAMENTO.trimmed();
        const int forma = FormaLancamento(modalidade);
        // This compares the parsed bank code, while the bar code key further down compares the raw
        // text with "237".
        const bool bradesco = FormaLancamento(a.CODIGO_BANCO_FORNECEDOR) == 237;
        // True when at least one of the four agency and account fields is blank.
        const bool quatroCampos = Vazio(a.CODIGO_AGENCIA_FORNECEDOR) || Vazio(a.DIGITO_AGENCIA_FORNECEDOR)
                                  || Vazio(a.CONTA_CORRENTE) || Vazio(a.DIGITO_CONTA_CORRENTE);
        // These forms need the supplier's bank, agency, account and account digit, but not the
        // agency digit.
        const bool ted = forma == 3 || forma == 41 || forma == 43 || forma == 44;

        // A blank modality is reported here and skips the layout check further down.
        if (modalidade.isEmpty()) registra(Traduz("Modalidade de pagamento inválida ou não preenchida!"));
        // Form 31 needs a supplier bank as well, and a Bradesco supplier also needs all four
        // agency and account fields.
        if ((ted || forma == 31) && Vazio(a.CODIGO_BANCO_FORNECEDOR)) registra(Traduz("Código banco fornecedor incorreto!"));
        if (forma == 31 && bradesco && quatroCampos) registra(agenciaConta);
        if (forma == 2 && (Vazio(a.CODIGO_AGENCIA_FORNECEDOR) || Vazio(a.DIGITO_AGENCIA_FORNECEDOR)))
            registra(Traduz("Verifique a Agencia e dígito da Agência!"));
        // Forms 1 and 5 require all four agency and account fields whatever the supplier's bank.
        if ((forma == 1 || forma == 5) && quatroCampos) registra(agenciaConta);
        if (ted && (Vazio(a.CODIGO_AGENCIA_FORNECEDOR) || Vazio(a.CONTA_CORRENTE) || Vazio(a.DIGITO_CONTA_CORRENTE)))
            registra(Traduz("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"));
        // A Bradesco title of form 31 also needs its wallet and its Nosso Número.
        if (forma == 31 && bradesco) {
            if (Vazio(a.CARTEIRA))
                registra(Traduz("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"));
            if (Vazio(a.NOSSO_NUMERO))
                registra(Traduz("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"));
        }
        // For a title of form 1 with document type 01 or 03, the first ten characters of the title
        // number must read as a number once the first '-' and then the first '/' are removed; for
        // example, '123-4/5' becomes '12345'.
        if (a.TIPO == QLatin1String("D") && forma == 1
            && (a.TIPO_DOCUMENTO == QLatin1String("01") || a.TIPO_DOCUMENTO == QLatin1String("03"))) {
            const QString numero = SemPrimeiro(SemPrimeiro(a.NUMERO_TITULO.left(10), u'-'), u'/');
            if (!ConverteNumero(numero))
                registra(Traduz(
                    "Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"));
        }
        if (forma == 31) {
            // The key is the Nosso Número for a supplier whose code text is "237" and the free
            // field otherwise; after trimming it must be longer than four characters.
            const QString chave = (a.CODIGO_BANCO_FORNECEDOR == QLatin1String("237") ? a.NOSSO_NUMERO : a.CAMPO_LIVRE).trimmed();
            if (chave.size() <= 4 || Vazio(a.DIGITO_CODIGO_BARRA) || Vazio(a.CODIGO_INDICE))
                registra(Traduz("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"));
            if (Vazio(a.FATOR_VENCIMENTO))
                registra(Traduz("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"));
        }

        // A form without a batch here (05 among them) would leave the row out of the file.
        if (!modalidade.isEmpty() && !LeiauteBradescoCNAB240().forma(forma, {}))
            registra(Traduz("Modalidade de pagamento %1 não é gerada no arquivo CNAB 240!").arg(modalidade));
        // A zero revenue would divide by zero in the percentage of segment N.
        if (forma == 18 && a.VALOR_RECEITA_BRUTA_ACUMULADA == 0)
            registra(Traduz("O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18!"));
        // A built bar code takes its factor from the due date.
        if ((forma == 30 || forma == 31) && CodigoBarrasConstruido(a) && !a.DATA_VENCIMENTO_ORIGINAL.isValid())
            registra(Traduz("O campo \"Data Vencimento\" não pode ser vazio, para montar o código de barras do título!"));
        if ((forma == 30 || forma == 31) && CodigoBarrasConstruido(a) && VencimentoAntesDoFator(a.DATA_VENCIMENTO_ORIGINAL))
            registra(
                Traduz(
                    "O campo \"Data Vencimento\" (%1) não é posterior a 07/10/1997, a base do fator de vencimento, e não pode montar o código de barras do título!")
                    .arg(a.DATA_VENCIMENTO_ORIGINAL.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    return log;
}

}  // namespace kelto
