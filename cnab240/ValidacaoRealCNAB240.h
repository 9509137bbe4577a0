#pragma once
// The Banco Real CNAB 240 generator's own checks of one row (the settled title and
// the supplier's tax number are the shared procedure's). Pure: what is to be written to the
// remittance log, in the order of the rules.
#include "remittance/ItemArquivo.h"
#include "remittance/ProblemaRemessa.h"

#include <vector>

namespace kelto {

std::vector<ProblemaRemessa> ValidaItemRealCNAB240(const ItemArquivo& item);

}  // namespace kelto
