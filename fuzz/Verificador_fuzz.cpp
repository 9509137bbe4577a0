// Any bytes given to the remittance file verifier as the file of any layout: it passes or fails
// the file, or stops at a number that is not one (EConvertError), never crashes. The first byte
// picks the layout, the next ones the counters the generator would have kept.
#include "platform/core/Excecoes.h"
#include "remittance/VerificaArquivo.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
struct Leiaute {
    int banco;
    const char* leiaute;
};
const Leiaute kLeiautes[] = {
    {237, "CNAB 500"}, {237, "CNAB 240"}, {1, ""},   {341, ""},        {356, ""},         {399, ""},         {409, ""},
    {745, ""},         {33, ""},          {756, ""}, {41, "CNAB 240"}, {422, "CNAB 400"}, {104, "CNAB 320"}, {104, "CNAB 600"},
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho < 6) return 0;
    const Leiaute& l = kLeiautes[dados[0] % (sizeof kLeiautes / sizeof kLeiautes[0])];
    kelto::ContadoresRemessa c;
    c.qtde_linhas = dados[1];
    c.header_trailler = dados[2] % 4;
    c.qtde_titulos = dados[3];
    c.valor_pagar = dados[4] * 1000;
    c.total_pagamento = dados[5] * 1000;
    const QByteArray arquivo(reinterpret_cast<const char*>(dados + 6), qsizetype(tamanho - 6));
    try {
        int avisos = 0;
        kelto::VerificaRemessa(arquivo, l.banco, QString::fromLatin1(l.leiaute), c, [&](const QString&) { ++avisos; });
        for (const QByteArray& linha : kelto::LinhasArquivo(arquivo))
            kelto::TamanhoRegistro(l.banco, QString::fromLatin1(l.leiaute), linha);
    } catch (const kelto::EConvertError&) {
        // a number that is not one: the file is refused
    }
    return 0;
}
