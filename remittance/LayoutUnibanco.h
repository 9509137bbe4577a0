#pragma once
// Unibanco's remittance of 320-position records as tables of the record engine: the header, the
// detail record of each payment modality (type "2" for 01 to 07 and 31, type "1" for 30) and the
// trailer; the net amount of a row, the operand of the control field at 263-280, the bank's own
// checks of a row and the writer that hands each record on with the counters the file verifier
// compares. The control field itself is computed by the database: the writer asks `controle` for
// it. Pure: no widgets, no database.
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

// Everything one record reads. The header and trailer leave the item empty.
struct FonteUnibanco {
    const ContextoRemessa* contexto = nullptr;
    const ItemArquivo* item = nullptr;
    AcrescimosDescontos valores;  // of the item: charges (totalAcrescimo) and reductions (totalDesconto)
    qint64 liquido = 0;           // net amount of the item, cents
    QString controle;             // 263-280, already 18 characters
    int sequencia = 0;            // record sequence number
    qint64 valorPagar = 0;        // trailer: net amounts of the detail records, cents
};

using TabelaUnibanco = Tabela<FonteUnibanco>;

// The modalities that get a record: 01 to 07 and 31 (type "2"), 30 (type "1").
bool ModalidadeUnibanco(const QString& modalidade);

const RegraAcrescimosDescontos& RegraUnibanco();

// VALOR_BRUTO - charges + reductions, in cents (a transfer: its VALOR_BRUTO).
qint64 LiquidoUnibanco(const ItemArquivo& item, const AcrescimosDescontos& valores);

// 046-050 of modality 05: the net amount over the accumulated revenue in hundredths of a percent,
// halves to the even neighbour, five digits; empty when the revenue is 0.
QString PercentualReceitaUnibanco(qint64 liquido, qint64 receita);

// The first operand of the control field (18 digits) for a record of modality 01 to 07 or 31.
QString OperandoControleUnibanco(const FonteUnibanco& f);

// What the database answers for (operand + amount) x operation, as the field takes it: its first
// 18 digits when it has 19, else the last 18, zero-filled; zeros when the answer is empty.
QString CampoControleUnibanco(const QString& retorno);

const TabelaUnibanco& HeaderUnibanco();
const TabelaUnibanco& TrailerUnibanco();
// The detail record of a modality; null for one that gets none.
const TabelaUnibanco* DetalheUnibanco(const QString& modalidade);

// Every table, for the tiling test.
std::vector<const TabelaUnibanco*> TabelasUnibanco();

// The bank's checks of one row, in their order (the settled title and the tax number are the
// shared procedure's).
std::vector<ProblemaRemessa> ValidaItemUnibanco(const ItemArquivo& item);

// The database's computation of the control field: the operand, the amount as 13 digits of
// cents and the operation digit, as texts; it returns the column as the database gives it.
using ControleUnibanco = std::function<QString(const QString& operando, const QString& valor, const QString& operacao)>;

// Header, one detail record per row of a known modality in their order, trailer, each handed to
// `grava` as soon as it is rendered. The counters advance after each record `grava` took, so when
// it fails they count exactly what was handed on before: `qtde_titulos` the lines of the file,
// `qtde_linhas` the rows of the payment, `header_trailler` the header and trailer, `valor_pagar`
// the net amounts of the detail records written, `total_pagamento` the net amounts of every row.
void EscreveUnibanco(const ContextoRemessa& contexto, const std::vector<ItemArquivo>& itens, const ControleUnibanco& controle,
                     ContadoresRemessa& contadores, const std::function<void(const QString&)>& grava);
// The same records from items gone over once; `primeiro` is the first of them (null: none).
void EscreveUnibanco(const ContextoRemessa& contexto, const ItemArquivo* primeiro, const PercorreItens& itens,
                     const ControleUnibanco& controle, ContadoresRemessa& contadores,
                     const std::function<void(const QString&)>& grava);

}  // namespace kelto
