#pragma once
// Safra's remittance of 400-position records as tables of the record engine: the header, the
// detail record (one table per modality group, which differ only in positions 143-394) and the
// trailer with the boleto sums. Also the bank's own check of a row and the writer that hands
// each record on with the counters the file verifier compares.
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

// The modality groups: credit to an account (CC, DOC, TED), cheque (CHQ) and boleto (any other,
// an empty modality included).
enum class GrupoSafra { Credito, Cheque, Boleto };

GrupoSafra GrupoDaModalidade(const QString& modalidade);

// Everything one record reads. The header and trailer leave the item empty.
struct FonteSafra {
    const ContextoRemessa* contexto = nullptr;
    const ItemArquivo* item = nullptr;
    AcrescimosDescontos valores;  // of the item
    int sequencia = 0;            // record sequence number
    qint64 totalPago = 0;         // trailer: sum of VALOR_BRUTO, cents
    qint64 somaAcrescimos = 0;    // trailer: total surcharge of the boleto records, cents
    qint64 somaDescontos = 0;     // trailer: total discount of the boleto records, cents
};

using TabelaSafra = Tabela<FonteSafra>;

const RegraAcrescimosDescontos& RegraSafra();

const TabelaSafra& HeaderSafra();
const TabelaSafra& DetalheSafra(GrupoSafra grupo);
const TabelaSafra& TrailerSafra();

// Every table, for the tiling test.
std::vector<const TabelaSafra*> TabelasSafra();

// The bank's check of one row (the settled title and the tax number are the shared procedure's).
std::vector<ProblemaRemessa> ValidaItemSafra(const ItemArquivo& item);

// Header, one detail record per row in their order, trailer, each handed to `grava` as soon as it
// is rendered. The counters: `qtde_titulos` the detail records written, `valor_pagar` the sum of
// VALOR_BRUTO of the rows started, `total_pagamento` VALOR_TOTAL of the first row; the line
// counts are not kept.
void EscreveSafra(const ContextoRemessa& contexto, const std::vector<ItemArquivo>& itens, ContadoresRemessa& contadores,
                  const std::function<void(const QString&)>& grava);
// The same records from items gone over once; `primeiro` is the first of them (null: none).
void EscreveSafra(const ContextoRemessa& contexto, const ItemArquivo* primeiro, const PercorreItens& itens,
                  ContadoresRemessa& contadores, const std::function<void(const QString&)>& grava);

}  // namespace kelto
