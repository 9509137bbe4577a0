#include "remittance/RegistroFixo.h"

#include "shared/U_RotinasTexto.h"

namespace kelto {

QString PreencheCampo(const QString& valor, Pic pic, int largura, const std::vector<Passo>& passos) {
    QString v = valor;
    for (Passo p : passos) {
        switch (p) {
        case Passo::Primeiros: v = v.left(largura); break;
        case Passo::Maiusculas: v = UpperCase(v); break;
        case Passo::SemAcentos: v = RemoveAcentos(v); break;
        case Passo::Digitos: v = SomenteNumeros(v); break;
        case Passo::Apara: v = TiraEspacos(v); break;
        }
    }
    if (pic == Pic::Sub) return v;
    if (pic == Pic::Alfa) return RetSpace(v, largura);
    if (v.startsWith(QLatin1Char('-'))) return QLatin1Char('-') + RetZero(v.mid(1), largura);
    return RetZero(v, largura);
}

}  // namespace kelto
