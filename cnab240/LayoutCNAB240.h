#pragma once
// The generic FEBRABAN CNAB 240 records of a payment remittance as tables of the record engine:
// file header, batch header, segments A, B, J, J-52, O, W, N (DARF, GPS, simplified DARF), batch
// trailer and file trailer. The bank generators start from these tables and change the positions
// that differ (ComDiferencas).
#include "cnab240/ValoresItem.h"
#include "remittance/ContextoRemessa.h"
#include "remittance/ItemArquivo.h"
#include "remittance/LoteRemessa.h"
#include "remittance/RegistroFixo.h"

#include <optional>
#include <vector>

namespace kelto {

// Everything one record reads. Headers leave the item empty; the trailers read the counters.
struct FonteCNAB240 {
    const ContextoRemessa* contexto = nullptr;
    const LoteRemessa* lote = nullptr;
    const ItemArquivo* item = nullptr;
    int sequencia = 0;          // record sequence in the batch (detail records)
    ValoresItem valores;        // of the item
    QString versaoLote;         // batch header 014-016, from the bank's segment map
    int registrosLote = 0;      // batch trailer: header, details and the trailer itself
    qint64 totalLote = 0;       // batch trailer: sum of V in cents (of V - S + D where the form says so)
    qint64 acrescimosLote = 0;  // batch trailer: sum of S of the batch's rows written
    qint64 descontosLote = 0;   // batch trailer: sum of D of the batch's rows written
    int qtdeLotes = 0;          // file trailer
    int qtdeLinhas = 0;         // file trailer, itself included
};

using TabelaCNAB240 = Tabela<FonteCNAB240>;

// The launch form (MODALIDADE_PAGAMENTO) as a number; -1 when it is empty or not a number.
int FormaLancamento(const QString& modalidade);

// Which detail records a launch form writes.
enum class FamiliaCNAB240 {
    Credito,       // 01, 03, 05, 41, 43: A then B
    Boleto,        // 30, 31: J then J-52
    ComBarras,     // 11: O, then W for an FGTS payment
    SemBarras,     // 16, 17, 18: N in the variant of the form
    SemSegmento,   // 02, 21-24, 44, 45, 47: batch known, no detail record here
    Desconhecida,  // any other form
};
FamiliaCNAB240 FamiliaDaForma(int forma);

// Batch header 014-016 of the generic layout; empty for an unknown form.
QString VersaoLoteCNAB240(int forma, const ParametroRemessa& parametro);

// One detail record that a row writes: its table and when it is written (null: always).
struct DetalheCNAB240 {
    const TabelaCNAB240* tabela = nullptr;
    bool (*quando)(const ItemArquivo&) = nullptr;
};

// What a batch of one launch form writes in a bank's layout.
struct FormaCNAB240 {
    QString versaoLote;                                 // batch header 014-016
    std::vector<DetalheCNAB240> detalhes;               // of every row, in order; none: its rows write nothing
    const TabelaCNAB240* trailerLote = nullptr;         // null: the layout's batch trailer
    bool totalLiquido = false;                          // the batch total adds V - S + D of each row instead of V
    qint64 (*valorLote)(const ValoresItem&) = nullptr;  // what a row adds to the batch total; null: V
};

// A variant of segment N and the launch forms that write it. A layout lists its variants; a form
// that none of them names writes no segment N.
struct SegmentoNCNAB240 {
    std::vector<int> formas;
    TabelaCNAB240 tabela;
};
using SegmentosNCNAB240 = std::vector<SegmentoNCNAB240>;

// The variant of segment N that `forma` writes among a layout's; null when none names it.
const TabelaCNAB240* SegmentoNDaForma(const SegmentosNCNAB240& variantes, int forma);

// `tabelas` followed by the table of every variant.
std::vector<const TabelaCNAB240*> ComSegmentosN(std::vector<const TabelaCNAB240*> tabelas, const SegmentosNCNAB240& variantes);

// A bank's CNAB 240 layout: its header and trailer tables and its segment map, which tells for
// each launch form the batch version and the detail records of a row (nullopt: a form the bank
// has no batch for).
struct LeiauteCNAB240 {
    const TabelaCNAB240* headerArquivo = nullptr;
    const TabelaCNAB240* headerLote = nullptr;
    const TabelaCNAB240* trailerLote = nullptr;
    const TabelaCNAB240* trailerArquivo = nullptr;
    std::optional<FormaCNAB240> (*forma)(int forma, const ParametroRemessa& parametro) = nullptr;
    // The values of a row (null: CalculaValores) and what a row adds to its batch trailer's sum
    // (null: its V), for a bank that computes its additions and deductions its own way and sums
    // another amount than the one paid.
    ValoresItem (*valores)(const ItemArquivo& item, const QDate& dataPagamento, const QDate& hoje) = nullptr;
    qint64 (*somaLote)(const ValoresItem& valores) = nullptr;
    bool sequenciaPorLinha = false;  // every record of a row carries the row's number (else one each)
    bool headerSemLotes = false;     // the file header is written before the batches, also when there are none
};

// The generic bank's layout: the tables below and the map of FamiliaDaForma.
const LeiauteCNAB240& LeiauteGenericoCNAB240();

// Segment W follows segment O only for an FGTS payment.
bool PagamentoFGTS(const ItemArquivo& item);

const TabelaCNAB240& HeaderArquivoCNAB240();
const TabelaCNAB240& HeaderLoteCNAB240();
const TabelaCNAB240& SegmentoA_CNAB240();
const TabelaCNAB240& SegmentoB_CNAB240();
const TabelaCNAB240& SegmentoJ_CNAB240();
const TabelaCNAB240& SegmentoJ52_CNAB240();
const TabelaCNAB240& SegmentoO_CNAB240();
const TabelaCNAB240& SegmentoW_CNAB240();
const TabelaCNAB240& SegmentoN_CNAB240(int forma);  // 16, 17 or 18; other forms throw
const TabelaCNAB240& TrailerLoteCNAB240();
const TabelaCNAB240& TrailerArquivoCNAB240();

// Every table above, for the tiling test and for the bank generators' own checks.
std::vector<const TabelaCNAB240*> TabelasCNAB240();

}  // namespace kelto
