#pragma once
// The Itaú CNAB 240 generator's own checks of one row (the settled title and the
// supplier's tax number are the shared procedure's). Pure: what is to be written to the
// remittance log, in the order of the rules.
#include "cnab240/LayoutCNAB240.h"
#include "remittance/ItemArquivo.h"
#include "remittance/ProblemaRemessa.h"

#include <vector>

namespace kelto {

std::vector<ProblemaRemessa> ValidaItemItauCNAB240(const ItemArquivo& item);

// The rules Itaú and Santander share, against the bank's segment map: modality and service type
// of a title, the typeable line of a bill, the modality of every row, a form the map has no
// records for, a simplified-regime DARF without gross revenue.
std::vector<ProblemaRemessa> ValidaItemPorLeiauteCNAB240(const ItemArquivo& item, const LeiauteCNAB240& leiaute);

}  // namespace kelto
