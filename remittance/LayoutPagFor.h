#pragma once
// Bradesco's PagFor remittance of 500-position records as tables of the record engine: the
// header, the detail record (with its two sub-tables by payment modality, agency and account at
// 099-119 and the complementary information at 374-413) and the trailer. The second variant is
// the first with the beneficiary rows that differ. Also the bank's own checks of a row and the
// writer that hands each record on with the counters the file verifier compares.
// Pure: no widgets, no database.
#include "remittance/AcrescimosDescontos.h"
#include "remittance/ContadoresRemessa.h"
#include "remittance/ContextoRemessa.h"
#include "remittance/ItemArquivo.h"
#include "remittance/ProblemaRemessa.h"
#include "remittance/RegistroFixo.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace kelto {

enum class VariantePagFor {
    Favorecido,  // the favored party of the item when it has one, else the supplier
    Fornecedor,  // always the supplier
};

// Everything one record reads. The header and trailer leave the item empty.
struct FontePagFor {
    const ContextoRemessa* contexto = nullptr;
    const ItemArquivo* item = nullptr;
    AcrescimosDescontos valores;  // of the item
    int sequencia = 0;            // record sequence number
    int qtdeRegistros = 0;        // trailer: every record of the file, itself included
    qint64 totalPago = 0;         // trailer: sum of VALOR_BRUTO, cents
};

using TabelaPagFor = Tabela<FontePagFor>;

// The modalities the layout writes; any other gets a detail record without bank code and
// complementary information, which the verifier refuses by its length.
bool ModalidadePagFor(const QString& modalidade);

// The title number as the invoice field takes it: its first 10 characters without the first "-"
// and then without the first "/".
QString NumeroTituloLimpo(const QString& numeroTitulo);

const RegraAcrescimosDescontos& RegraPagFor();

const TabelaPagFor& HeaderPagFor();
const TabelaPagFor& DetalhePagFor(VariantePagFor variante);
const TabelaPagFor& TrailerPagFor();

// The sub-tables, by the row's modality and supplier bank: null where the layout writes nothing.
const TabelaPagFor& AgenciaContaPagFor(const ItemArquivo& item);
const TabelaPagFor* ComplementoPagFor(const ItemArquivo& item);

// Every table, the sub-tables included, for the tiling test.
std::vector<const TabelaPagFor*> TabelasPagFor();

// The bank's checks of one row, in their order (the settled title and the tax number are the
// shared procedure's).
std::vector<ProblemaRemessa> ValidaItemPagFor(const ItemArquivo& item);

// Header, one detail record per row in their order, trailer, each handed to `grava` as soon as it
// is rendered. The counters advance after each record `grava` took, so when it fails they count
// exactly what was handed on before: `qtde_titulos` the detail records, `valor_pagar` the sum of
// VALOR_BRUTO of the detail records written, `total_pagamento` VALOR_TOTAL of the first row; the
// line counts are not kept.
void EscrevePagFor(const ContextoRemessa& contexto, const std::vector<ItemArquivo>& itens, VariantePagFor variante,
                   ContadoresRemessa& contadores, const std::function<void(const QString&)>& grava);
// The same records from items gone over once; `primeiro` is the first of them (null: none).
void EscrevePagFor(const ContextoRemessa& contexto, const ItemArquivo* primeiro, const PercorreItens& itens,
                   VariantePagFor variante, ContadoresRemessa& contadores, const std::function<void(const QString&)>& grava);

}  // namespace kelto
