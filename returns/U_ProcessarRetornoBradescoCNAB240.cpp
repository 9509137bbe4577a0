#include "returns/U_ProcessarRetornoBradescoCNAB240.h"

#include "platform/core/Formatos.h"
#include "returns/ArquivoRetorno.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "shared/U_RotinasTexto.h"

namespace kelto {

double ValorSomenteDigitos(const QString& texto)
{
    double v = 0;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') v = v * 10 + (c.unicode() - u'0');
    return v;
}

PerfilRetorno PerfilRetornoBradescoCNAB240()
{
    PerfilRetorno p = PerfilRetornoCNAB240();
    p.j52 = RegraJ52::PulaSempre;
    // A PIX credit's segment J (no bar code: 018-061 all zeros) completes the segment A above it,
    // which is the item's record: read as a J too, one item would give two rows and two outcomes.
    for (PosicoesSegmento& s : p.posicoes)
        if (s.segmento == u'J') s.quando = [](const QString& linha) { return Posicoes(linha, 18, 61) != QString(44, u'0'); };
    p.chave = [](const RegistroRetorno& r, const EstadoRetorno&) {
        ChaveRetorno c;
        c.tipo = r.referencia.startsWith(u'T') ? ChaveRetorno::Tipo::Transferencia : ChaveRetorno::Tipo::Item;
        c.numero = ValorSomenteDigitos(r.referencia);
        return std::optional<ChaveRetorno>(c);
    };
    p.numeroPagamento = [](const QString& referencia) { return FloatToStr(ValorSomenteDigitos(referencia)); };
    return p;
}

void ProcessarRetornoBradescoCNAB240(TF_Processar_Retorno*& F_Processar_Retorno)
{
    LeRetorno(*F_Processar_Retorno, PerfilRetornoBradescoCNAB240());
}

}  // namespace kelto
