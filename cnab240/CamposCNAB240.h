#pragma once
// The short names every CNAB 240 layout table is written with: the record source's parts, a date
// and a number as the fields take them, and the blank, zero and fixed fields.
#include "cnab240/LayoutCNAB240.h"

namespace kelto::campos240 {

using F = FonteCNAB240;
using C = Campo<F>;
using enum Passo;

inline const ParametroRemessa& P(const F& f) { return f.contexto->parametro; }
inline const PagamentoRemessa& G(const F& f) { return f.contexto->pagamento; }
inline const ItemArquivo& A(const F& f) { return *f.item; }
inline const LoteRemessa& L(const F& f) { return *f.lote; }

// A short value held in place (a date, a part of a CEP): a field writes it without a text of its
// own. A value that does not fit is kept in `outra`.
struct TextoCurto {
    char16_t c[8] = {};
    qsizetype tamanho = 0;  // 0 with no `outra`: a null text
    QString outra;
    operator QStringView() const { return outra.isNull() ? QStringView(c, tamanho) : QStringView(outra); }
    operator QString() const
    {
        if (!outra.isNull()) return outra;
        return tamanho ? QString(reinterpret_cast<const QChar*>(c), tamanho) : QString();
    }
};

// DDMMYYYY without the locale's formatter: every item writes its dates this way. Day, month and
// year from the Julian day by the proleptic Gregorian calendar, as QDate counts them (its year
// 1 BC is this year 0, written as QDate writes it).
inline TextoCurto Data(const QDate& d)
{
    TextoCurto r;
    if (!d.isValid()) return r;
    // 400-year eras from 1 March of year 0, each of 146097 days
    const qint64 z = d.toJulianDay() - 1721120;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int dia = int(doy - (153 * mp + 2) / 5 + 1);
    const int mes = int(mp < 10 ? mp + 3 : mp - 9);
    const qint64 ano = yoe + era * 400 + (mes <= 2 ? 1 : 0);
    if (ano < 1 || ano > 9999) {
        r.outra = d.toString(QStringLiteral("ddMMyyyy"));
        return r;
    }
    const char16_t digitos[8] = {char16_t(u'0' + dia / 10),      char16_t(u'0' + dia % 10),   char16_t(u'0' + mes / 10),
                                 char16_t(u'0' + mes % 10),      char16_t(u'0' + ano / 1000), char16_t(u'0' + ano / 100 % 10),
                                 char16_t(u'0' + ano / 10 % 10), char16_t(u'0' + ano % 10)};
    std::copy(digitos, digitos + 8, r.c);
    r.tamanho = 8;
    return r;
}
// A whole number, written in its digits where the field is.
inline NumeroCampo N(qint64 v) { return {v}; }

inline C Bl(int de, int ate) { return Brancos<F>(de, ate); }
inline C Ze(int de, int ate) { return Zeros<F>(de, ate); }
inline C Fx(int de, int ate, Pic pic, const char* texto) { return Fixo<F>(de, ate, pic, QString::fromLatin1(texto)); }

// 133-230 of the state-tax segments N that Bradesco and Banco do Brasil write alike: form 21 and
// forms 22 to 24. Each bank puts them on its own start of the segment and names the table.
std::vector<C> CamposSegmentoN21();
std::vector<C> CamposSegmentoN22a24();

}  // namespace kelto::campos240
