/*
 * Santander's row checks: the rules it shares with Itaú, run against Santander's segment map.
 */
#include "cnab240/ValidacaoSantanderCNAB240.h"

#include "cnab240/LayoutSantanderCNAB240.h"
#include "cnab240/ValidacaoItauCNAB240.h"

namespace kelto {

std::vector<ProblemaRemessa> ValidaItemSantanderCNAB240(const ItemArquivo& item)
{
    return ValidaItemPorLeiauteCNAB240(item, LeiauteSantanderCNAB240());
}

}  // namespace kelto
