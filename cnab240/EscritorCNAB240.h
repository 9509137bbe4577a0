#pragma once
// The structure of a CNAB 240 remittance: file header, for every batch a batch header, its detail
// records and a batch trailer, then the file trailer, with the counters the file verifier checks.
// Pure: it takes the typed rows grouped by batch and hands each line (without CR LF) on as soon as
// it is rendered; writing, encoding and verifying the file are the generator's work.
#include "cnab240/LayoutCNAB240.h"
#include "remittance/ContadoresRemessa.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace kelto {

struct LoteComItens {
    LoteRemessa lote;
    std::vector<ItemArquivo> itens;  // the rows of Q_Arquivo filtered to this batch's pair
};

// The file's lines collected, with its counters: `qtde_titulos` the detail records,
// `qtde_linhas` every record, `header_trailler` the file header, the batch headers and trailers
// and the file trailer, `valor_pagar` the sum of V of the rows written, `total_pagamento` what the
// payment's items add up to, as given.
struct ArquivoCNAB240 : ContadoresRemessa {
    QStringList linhas;
};

// The records in the bank's layout `leiaute`, handed to `grava` one at a time, in file order.
// The counters advance after each record `grava` took, so when it (or a record) fails they count
// exactly what was handed on before. A batch of a form that the bank's map knows without detail
// records gets its header and trailer only; a form it does not know raises EConvertError
// (validation refuses both before anything is written).
ArquivoCNAB240 EscreveCNAB240(const LeiauteCNAB240& leiaute, const ContextoRemessa& contexto,
                              const std::vector<LoteComItens>& lotes, qint64 totalPagamento);
void EscreveCNAB240(const LeiauteCNAB240& leiaute, const ContextoRemessa& contexto, const std::vector<LoteComItens>& lotes,
                    qint64 totalPagamento, ContadoresRemessa& contadores, const std::function<void(const QString&)>& grava);

// The same records for batches whose items are not held together: `itensDoLote(i, f)` hands
// every item of batch `lotes[i]` to f, in file order, each valid only during its call.
using ItensDoLoteCNAB240 = std::function<void(std::size_t lote, const std::function<void(const ItemArquivo&)>& f)>;
void EscreveCNAB240(const LeiauteCNAB240& leiaute, const ContextoRemessa& contexto, const std::vector<LoteRemessa>& lotes,
                    const ItensDoLoteCNAB240& itensDoLote, qint64 totalPagamento, ContadoresRemessa& contadores,
                    const std::function<void(const QString&)>& grava);

// The generic layout. `totalPagamento` is VALOR_TOTAL of the payment's rows (0 when it has none). Without batches no
// file header is written: the file holds the file trailer only, which the verifier refuses.
// A batch whose form has no detail record here (02, 21-24, 44, 45, 47) gets its header and
// trailer only; its rows count nowhere. An unknown form, or a simplified-regime DARF without gross
// revenue, raises EConvertError: validation refuses both before anything is written.
ArquivoCNAB240 EscreveCNAB240(const ContextoRemessa& contexto, const std::vector<LoteComItens>& lotes, qint64 totalPagamento);

// The same records handed to `grava` one at a time, in file order. The counters advance after each
// record `grava` took, so when it (or a record) fails they count exactly what was handed on before.
void EscreveCNAB240(const ContextoRemessa& contexto, const std::vector<LoteComItens>& lotes, qint64 totalPagamento,
                    ContadoresRemessa& contadores, const std::function<void(const QString&)>& grava);

}  // namespace kelto
