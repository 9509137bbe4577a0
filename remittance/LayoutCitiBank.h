#pragma once
// Citibank's remittance as tables of the record engine: one "PAY" record of 600 positions per
// payment item and one closing "TRL" record of 100; there is no header. Also the bank's own
// checks of a row, the amount an item is written with, and the writer that hands each record on
// with the counters the file verifier compares.
// Pure: no widgets, no database.
#include "remittance/AcrescimosDescontos.h"
#include "remittance/ContadoresRemessa.h"
#include "remittance/ContextoRemessa.h"
#include "remittance/ItemArquivo.h"
#include "remittance/ProblemaRemessa.h"
#include "remittance/RegistroFixo.h"

#include <functional>
#include <vector>

namespace kelto {

// Everything one record reads. The trailer leaves the item empty.
struct FonteCitiBank {
    const ContextoRemessa* contexto = nullptr;
    const ItemArquivo* item = nullptr;
    qint64 valor = 0;        // PAY: the item's amount, cents
    int sequencia = 0;       // PAY: record sequence (2 for the first)
    qint64 totalPago = 0;    // TRL: sum of VALOR_BRUTO, cents
    int qtdePagamentos = 0;  // TRL: QTD_PAGAMENTOS of the rows
};

using TabelaCitiBank = Tabela<FonteCitiBank>;

const TabelaCitiBank& PayCitiBank();
const TabelaCitiBank& TrailerCitiBank();

// The surcharges and discounts of a title as Citibank takes them: no modality loses them.
const RegraAcrescimosDescontos& RegraCitiBank();

// The amount written for an item: VALOR_BRUTO less the charges plus the deductions (a transfer
// has neither, so it is its VALOR_BRUTO). `hoje` is the generation date of the daily discount.
qint64 ValorItemCitiBank(const ItemArquivo& item, const QDate& dataPagamento, const QDate& hoje);

// The bank's checks of one row, in their order (the settled title and the tax number are the
// shared procedure's).
std::vector<ProblemaRemessa> ValidaItemCitiBank(const ItemArquivo& item);

// One PAY record per row in their order, then the TRL record, each handed to `grava` as soon as
// it is rendered. The counters advance where the bank's procedure advances them, so when `grava`
// fails they tell how far the writing went: `qtde_titulos` the PAY records written and one more
// for the trailer, `qtde_linhas` the items started, `header_trailler` the trailer, `valor_pagar`
// the sum of VALOR_BRUTO of the items started, `total_pagamento` VALOR_TOTAL of the first row.
void EscreveCitiBank(const ContextoRemessa& contexto, const std::vector<ItemArquivo>& itens, ContadoresRemessa& contadores,
                     const std::function<void(const QString&)>& grava);
// The same records from items gone over once; `primeiro` is the first of them (null: none).
void EscreveCitiBank(const ContextoRemessa& contexto, const ItemArquivo* primeiro, const PercorreItens& itens,
                     ContadoresRemessa& contadores, const std::function<void(const QString&)>& grava);

}  // namespace kelto
