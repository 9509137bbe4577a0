#pragma once
// The Santander CNAB 240 generator's own checks of the payment's items: the rules it shares with
// Itaú, against Santander's segment map. Pure.
#include "remittance/ItemArquivo.h"
#include "remittance/ProblemaRemessa.h"

#include <vector>

namespace kelto {

std::vector<ProblemaRemessa> ValidaItensSantanderCNAB240(const std::vector<ItemArquivo>& itens);

}  // namespace kelto
