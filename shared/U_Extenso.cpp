/*
 * Spells a money amount in Portuguese words. The amount is turned into whole cents, and the
 * integer part is padded to twelve digits and cut into four groups of three. ExtensoCentena spells
 * each group together with its scale word, and GetExtensoFmt joins the groups with "e" or commas,
 * adds the unit name and appends the cents. TExtenso keeps the spelled text in FText; SetValue and
 * SetCurrency refresh it.
 */
#include "shared/U_Extenso.h"

#include "platform/core/Excecoes.h"
#include "shared/Dinheiro.h"
#include "shared/U_RotinasTexto.h"

using namespace Qt::StringLiterals;

namespace kelto {
namespace {

// Index 0 of each table is empty, so a zero digit contributes no word.
const char16_t* const kUnidades[] = {u"", u"um", u"dois", u"três", u"quatro", u"cinco", u"seis", u"sete", u"oito", u"nove"};
const char16_t* const kDezenas[] = {u"",          u"dez",      u"vinte",   u"trinta",  u"quarenta",
                                    u"cinquenta", u"sessenta", u"setenta", u"oitenta", u"noventa"};
const char16_t* const kOnzeADezenove[] = {u"",       u"onze",      u"doze",      u"treze",   u"quatorze",
                                          u"quinze", u"dezesseis", u"dezessete", u"dezoito", u"dezenove"};
const char16_t* const kCentenas[] = {u"",           u"cento",      u"duzentos",   u"trezentos",  u"quatrocentos",
                                     u"quinhentos", u"seiscentos", u"setecentos", u"oitocentos", u"novecentos"};

// Keeps the integer part within the twelve digits that the four groups hold.
constexpr qint64 kLimiteCentavos = 100000000000000;  // 10^12 in cents

// Expects an ASCII digit at position i; the groups come zero-padded by RetZero, so all three
// positions are digits.
int Digito(const QString& s, int i) { return s[i].unicode() - u'0'; }

// Between two groups: ", " when the right-hand group has hundreds and more (150, 234), else " e ".
QString Juncao(int grupo) { return (grupo >= 100 && grupo % 100 != 0) ? u", "_s : u" e "_s; }

}  // namespace

TExtenso::TExtenso(QObject* AOwner) : QObject(AOwner), FCurrency{u"real"_s, u"reais"_s, u"centavo"_s, u"centavos"_s} {}

void TExtenso::SetCurrency(const QStringList& lista)
{
    // Lines past the fourth are ignored, and Text is rewritten even when nothing changed.
    for (int i = 0; i < 4 && i < lista.size(); ++i) FCurrency[i] = lista[i];
    FText = GetExtenso(FValue);
}

void TExtenso::SetValue(double valor)
{
    // Exact comparison: setting the same value does not rebuild Text, even after a currency
    // change.
    if (valor == FValue) return;
    FValue = valor;
    FText = GetExtenso(valor);
}

QString TExtenso::GetExtenso(double AValue) const
{
    return GetExtensoFmt(AValue, FCurrency[0], FCurrency[1], FCurrency[2], FCurrency[3]);
}

// Example "115": c=1, d=1, u=5 takes the teens branch, giving "cento" and "quinze", so "cento e
// quinze". "021" gives "vinte e um", and exactly 100 gives "cem".
QString TExtenso::ExtensoCentena(const QString& grupo, const QString& singular, const QString& plural)
{
    const int valor = grupo.toInt();
    if (valor == 0) return QString();
    const int c = Digito(grupo, 0), d = Digito(grupo, 1), u = Digito(grupo, 2);
    const QString centena = valor == 100 ? u"cem"_s : QString::fromUtf16(kCentenas[c]);
    QString dezena, unidade;
    if (d == 1 && u != 0) {
        dezena = QString::fromUtf16(kOnzeADezenove[u]);
    } else {
        dezena = QString::fromUtf16(kDezenas[d]);
        unidade = QString::fromUtf16(kUnidades[u]);
    }
    QString r;
    for (const QString& palavra : {centena, dezena, unidade}) {
        if (palavra.isEmpty()) continue;
        if (!r.isEmpty()) r += u" e "_s;
        r += palavra;
    }
    // Zero has already returned, so only 1 takes the singular ("um milhão", "dois milhões").
    return r + (valor < 2 ? singular : plural);
}

QString TExtenso::GetExtensoFmt(double AValue, const QString& AUnit, const QString& AUnits, const QString& AFrac,
                                const QString& AFracs) const
{
    // The words and the unit name both follow the amount rounded to cents (1.999 is "dois reais").
    if (!(AValue > 0)) return QString();
    qint64 centavos = 0;
    try {
        centavos = ValorEmCentavos(AValue);
    } catch (const EConvertError&) {
        return QString();  // beyond any amount in words
    }
    // An amount that rounds to no cents gives empty text.
    if (centavos == 0 || centavos >= kLimiteCentavos) return QString();

    // 12 integer digits in four groups, then the cents as a group "0" + two digits.
    const QString inteiro = RetZero(QString::number(centavos / 100), 12);
    const QString cent = u"0"_s + RetZero(QString::number(centavos % 100), 2);

    const QString B = ExtensoCentena(inteiro.mid(0, 3), u" bilhão"_s, u" bilhões"_s);
    const QString M = ExtensoCentena(inteiro.mid(3, 3), u" milhão"_s, u" milhões"_s);
    const QString T = ExtensoCentena(inteiro.mid(6, 3), u" mil"_s, u" mil"_s);
    const QString U = ExtensoCentena(inteiro.mid(9, 3), QString(), QString());
    const QString C = ExtensoCentena(cent, u" "_s + AFrac, u" "_s + AFracs);
    const int m = inteiro.mid(3, 3).toInt();
    const int t = inteiro.mid(6, 3).toInt();
    const int u = inteiro.mid(9, 3).toInt();

    QString r = B;
    if (!r.isEmpty() && !M.isEmpty()) {
        if (m >= 100 && m % 100 != 0)
            r += u", "_s;
        else
            r += (T + U).isEmpty() ? u" e "_s : u", "_s;
    }
    r += M;
    // With no thousands and no units the millions take " de": 1000000 gives "um milhão de reais".
    if (!r.isEmpty()) {
        if ((T + U).isEmpty())
            r += u" de"_s;
        else if (t * u != 0)
            r += u", "_s;
        else if (!T.isEmpty())
            r += Juncao(t);
    }
    r += T;
    // For 1150.10 Juncao(150) gives ", ", so "um mil, cento e cinquenta".
    if (!r.isEmpty() && !U.isEmpty()) r += Juncao(u);
    r += U;

    // The unit name follows the integer part: 2 or more takes the plural, exactly 1 the singular,
    // and below one unit none is written, so 0.50 is "cinquenta centavos".
    if (centavos >= 200)
        r += u" "_s + AUnits;
    else if (centavos >= 100)
        r += u" "_s + AUnit;

    if (!r.isEmpty() && !C.isEmpty()) r += u" e "_s;
    return r + C;
}

}  // namespace kelto
