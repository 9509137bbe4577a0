#include "returns/U_ProcessarRetornoBradescoCNAB240.h"

#include "platform/core/Formatos.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "shared/U_RotinasTexto.h"

namespace kelto {

double ValorSomenteDigitos(const QString& texto) {
    double v = 0;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9') v = v * 10 + (c.unicode() - u'0');
    return v;
}

PerfilRetorno PerfilRetornoBradescoCNAB240() {
    PerfilRetorno p = PerfilRetornoCNAB240();
    p.j52 = RegraJ52::PulaSempre;
    p.chave = [](const RegistroRetorno& r, const EstadoRetorno&) {
        ChaveRetorno c;
        c.tipo = r.referencia.startsWith(u'T') ? ChaveRetorno::Tipo::Transferencia : ChaveRetorno::Tipo::Item;
        c.numero = ValorSomenteDigitos(r.referencia);
        return std::optional<ChaveRetorno>(c);
    };
    p.numeroPagamento = [](const QString& referencia) { return FloatToStr(ValorSomenteDigitos(referencia)); };
    return p;
}

void ProcessarRetornoBradescoCNAB240(TF_Processar_Retorno*& F_Processar_Retorno) {
    LeRetorno(*F_Processar_Retorno, PerfilRetornoBradescoCNAB240());
}

}  // namespace kelto
