#pragma once
// Reads the payment form's queries once into the typed rows the generators work on: the current
// payment, the paying account's parameters and the CNAB 240 batches (the items are read by
// ItensArquivo.h). After this no column is reached by a name written as a string. A column the
// query lacks raises EDatabaseError; a text that is not a number where a number is due raises
// EConvertError.
#include "remittance/ItemArquivo.h"
#include "remittance/LoteRemessa.h"
#include "remittance/PagamentoRemessa.h"
#include "remittance/ParametroRemessa.h"

#include <vector>

namespace kelto {

class DataSet;

PagamentoRemessa LePagamento(DataSet& Q_Pagamento);  // the current row
ParametroRemessa LeParametro(DataSet& Q_Parametro);  // the current row; empty when none
std::vector<LoteRemessa> LeLotes(DataSet& Q_Lote);   // every row, from the first

}  // namespace kelto
