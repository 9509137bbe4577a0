/*
 * Runs LeRetorno on the form with the unchanged generic CNAB 240 profile.
 */
#include "returns/U_ProcessarRetornoBrasil.h"

#include "returns/U_ProcessarRetornoCNAB240.h"

namespace kelto {

void ProcessarRetornoBrasil(TF_Processar_Retorno*& F_Processar_Retorno)
{
    LeRetorno(*F_Processar_Retorno, PerfilRetornoCNAB240());
}

}  // namespace kelto
