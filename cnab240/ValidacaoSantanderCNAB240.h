#pragma once
// The Santander CNAB 240 generator's own checks of one row: the rules it shares with
// Itaú, against Santander's segment map. Pure.
#include "remittance/ItemArquivo.h"
#include "remittance/ProblemaRemessa.h"

#include <vector>

namespace kelto {

std::vector<ProblemaRemessa> ValidaItemSantanderCNAB240(const ItemArquivo& item);

}  // namespace kelto
