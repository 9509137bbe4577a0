// The generators' batch queries: the payment form's saved item query (select_arquivo) followed by
// the two condition lines each generator adds, exactly as it adds them, with the payment's and
// the batch's parameters bound.
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "tests/database_literal/CasoLiteral.h"

#include <gtest/gtest.h>

using namespace kelto::teste;

namespace {

// Demo facts: payment 101 (Banco do Brasil) has eleven title items and one transfer, 161155,83 in
// all; its batch 01/20 holds a title of 5340,20 and the transfer of 50000; payment 601 (Real) has
// two items of modality 11 (service 22); 201 (Santander) one IPVA item (25/22) of 1843,20; 501
// (Itaú) a title and a transfer in batch 43/20; 701 (HSBC) only a transfer in 43/20.
const Caso kLotes[] = {
    {.rotina = "Gerar_Arquivo step (a): the payment's items",
     .sql = {},
     .params = {{"SEQUENCIAL_PAGAMENTO", Tipo::Float, "101"}, {"DATA_PAGAMENTO", Tipo::DataDoPagamento, "101"}},
     .colunas = {"QTD_PAGAMENTOS", "VALOR_TOTAL"},
     .lidas = {"12|161155,83"},
     .contagem = 12},
    {.rotina = "GeraPagamentoEletronicoCNAB240 / Brasil: batch",
     .sql = {"WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ", "  AND V.FINALIDADE_DOC = :FINALIDADE_DOC "},
     .params = {{"SEQUENCIAL_PAGAMENTO", Tipo::Float, "101"},
                {"DATA_PAGAMENTO", Tipo::DataDoPagamento, "101"},
                {"MODALIDADE_PAGAMENTO", Tipo::Texto, "01"},
                {"FINALIDADE_DOC", Tipo::Texto, "20"}},
     .colunas = {"TIPO", "MODALIDADE_PAGAMENTO", "FINALIDADE_DOC", "QTD_PAGAMENTOS", "VALOR_TOTAL"},
     .lidas = {"D|01|20|2|55340,2", "T|01|20|2|55340,2"}},
    {.rotina = "GeraPagamentoEletronicoReal: batch",
     .sql = {"WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC", "  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO "},
     .params = {{"SEQUENCIAL_PAGAMENTO", Tipo::Float, "601"},
                {"DATA_PAGAMENTO", Tipo::DataDoPagamento, "601"},
                {"FINALIDADE_DOC", Tipo::Texto, "22"},
                {"MODALIDADE_PAGAMENTO", Tipo::Texto, "11"}},
     .colunas = {"TIPO", "QTD_PAGAMENTOS", "VALOR_TOTAL"},
     .lidas = {"D|2|4860,9", "D|2|4860,9"}},
    {.rotina = "GeraPagamentoEletronicoItau: batch",
     .sql = {"WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC", "  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO "},
     .params = {{"SEQUENCIAL_PAGAMENTO", Tipo::Float, "501"},
                {"DATA_PAGAMENTO", Tipo::DataDoPagamento, "501"},
                {"FINALIDADE_DOC", Tipo::Texto, "20"},
                {"MODALIDADE_PAGAMENTO", Tipo::Texto, "43"}},
     .colunas = {"TIPO", "QTD_PAGAMENTOS", "VALOR_TOTAL"},
     .lidas = {"D|2|65000", "T|2|65000"}},
    {.rotina = "GeraPagamentoEletronicoSantander: batch",
     .sql = {"WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC             ", "  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO "},
     .params = {{"SEQUENCIAL_PAGAMENTO", Tipo::Float, "201"},
                {"DATA_PAGAMENTO", Tipo::DataDoPagamento, "201"},
                {"FINALIDADE_DOC", Tipo::Texto, "22"},
                {"MODALIDADE_PAGAMENTO", Tipo::Texto, "25"}},
     .colunas = {"TIPO", "QTD_PAGAMENTOS", "VALOR_TOTAL"},
     .lidas = {"D|1|1843,2"}},
    {.rotina = "GeraPagamentoEletronicoHSBC: batch",
     .sql = {"WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC", "  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO "},
     .params = {{"SEQUENCIAL_PAGAMENTO", Tipo::Float, "701"},
                {"DATA_PAGAMENTO", Tipo::DataDoPagamento, "701"},
                {"FINALIDADE_DOC", Tipo::Texto, "20"},
                {"MODALIDADE_PAGAMENTO", Tipo::Texto, "43"}},
     .colunas = {"TIPO", "SEQUENCIAL_ITEM_PAGAMENTO", "QTD_PAGAMENTOS", "VALOR_TOTAL"},
     .lidas = {"T|200005|1|22000"}},
    {.rotina = "GeraPagamentoEletronicoHSBC: a batch the payment does not have",
     .sql = {"WHERE V.FINALIDADE_DOC = :FINALIDADE_DOC", "  AND V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO "},
     .params = {{"SEQUENCIAL_PAGAMENTO", Tipo::Float, "701"},
                {"DATA_PAGAMENTO", Tipo::DataDoPagamento, "701"},
                {"FINALIDADE_DOC", Tipo::Texto, "22"},
                {"MODALIDADE_PAGAMENTO", Tipo::Texto, "43"}},
     .lidas = {}},
};

}  // namespace

TEST(InstrucoesRemessa, BatchQueriesOnTheSavedItemQuery)
{
    const QStringList selectArquivo = kelto::SqlEnviarPagamento::Arquivo();
    for (const Caso& caso : kLotes) {
        SCOPED_TRACE(caso.rotina);
        Roda(caso, selectArquivo);
    }
}

// The next daily file number: files ending in "00" and "07" on the payment date give 8.
TEST(InstrucoesRemessa, NextDailyNumberAfterFilesZeroAndSeven)
{
    Roda({.rotina = "Q_Remessa", .sql = {}, .params = {{"data", Tipo::DataDoPagamento, "103"}}, .lidas = {"8"}},
         kelto::SqlEnviarPagamento::Remessa());
}
