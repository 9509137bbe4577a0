#include "remittance/RegistroFixo.h"

#include "shared/U_RotinasTexto.h"

namespace kelto {

void AcrescentaCampo(QString& linha, const QString& valor, Pic pic, int largura, const std::vector<Passo>& passos) {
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
    // Filled in place: a value longer than the field is kept whole, as it came.
    auto preenche = [&linha](QChar c, qsizetype n) {
        if (n > 0) linha.resize(linha.size() + n, c);
    };
    if (pic == Pic::Sub) {
        linha += v;
    } else if (pic == Pic::Alfa) {
        linha += v;
        preenche(u' ', largura - v.size());
    } else if (v.startsWith(QLatin1Char('-'))) {
        linha += QLatin1Char('-');
        preenche(u'0', largura - (v.size() - 1));
        linha += QStringView(v).mid(1);
    } else {
        preenche(u'0', largura - v.size());
        linha += v;
    }
}

QString PreencheCampo(const QString& valor, Pic pic, int largura, const std::vector<Passo>& passos) {
    QString r;
    AcrescentaCampo(r, valor, pic, largura, passos);
    return r;
}

}  // namespace kelto
