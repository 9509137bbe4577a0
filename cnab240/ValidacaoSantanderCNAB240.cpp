#include "cnab240/ValidacaoSantanderCNAB240.h"

#include "cnab240/LayoutSantanderCNAB240.h"
#include "cnab240/ValidacaoItauCNAB240.h"

namespace kelto {

std::vector<ProblemaRemessa> ValidaItensSantanderCNAB240(const std::vector<ItemArquivo>& itens)
{
    return ValidaItensPorLeiauteCNAB240(itens, LeiauteSantanderCNAB240());
}

}  // namespace kelto
