#pragma once
// What every header of a remittance file reads besides the items: the payment, the paying
// account's parameters (company included) and the workstation's date and time of generation,
// taken once so that every record of one file carries the same moment.
#include "remittance/PagamentoRemessa.h"
#include "remittance/ParametroRemessa.h"

#include <QDateTime>

namespace kelto {

struct ContextoRemessa {
    PagamentoRemessa pagamento;
    ParametroRemessa parametro;
    QDateTime geracao;  // "today" of the discounts and the generation date and time of the header
};

}  // namespace kelto
