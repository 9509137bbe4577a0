// Any bytes given as a return file to each CNAB 240 return reader, on a small database of items,
// transfers and payable-title modalities: a reader reads, passes over or refuses (a conversion
// error, the silent abort after its warning), never crashes, and never puts a row in Q_Retorno for
// an item, transfer or modality that does not exist.
#include "fuzz/MundoRetorno.h"
#include "returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "returns/U_ProcessarRetornoBrasil.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "returns/U_ProcessarRetornoHSBC.h"
#include "returns/U_ProcessarRetornoItau.h"
#include "returns/U_ProcessarRetornoREAL.h"
#include "returns/U_ProcessarRetornoSantander.h"

using namespace kelto;
using kelto::fuzz::Mundo;

namespace {

Mundo* gMundo = nullptr;

using Leitor = void (*)(TF_Processar_Retorno*&);
const Leitor kLeitores[] = {ProcessarRetornoCNAB240, ProcessarRetornoBrasil,    ProcessarRetornoBradescoCNAB240,
                            ProcessarRetornoItau,    ProcessarRetornoSantander, ProcessarRetornoHSBC,
                            ProcessarRetornoReal};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gMundo = new Mundo();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho < 1) return 0;
    gMundo->le(kLeitores[(dados[0] >> 1) % (sizeof kLeitores / sizeof kLeitores[0])], dados, tamanho, true);
    return 0;
}
