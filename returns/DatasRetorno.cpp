// The dates of a return: day, month and year as each field writes them, and the last date kept.
#include "returns/CamposLinha.h"

#include "platform/core/DataHora.h"

#include <QDate>
#include <cstring>

namespace kelto {

using namespace leitura;

std::optional<TDateTime> DiaCivil(int ano, int mes, int dia)
{
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (ano < 1 || ano > 9999 || mes < 1 || mes > 12 || dia < 1) return std::nullopt;
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    if (dia > kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0)) return std::nullopt;
    // Days of the proleptic Gregorian calendar counted in 400-year eras from 1 March of year 0.
    const int a = ano - (mes <= 2 ? 1 : 0);
    const int era = a / 400;
    const int anoDaEra = a - era * 400;
    const int diaDoAno = (153 * (mes > 2 ? mes - 3 : mes + 9) + 2) / 5 + dia - 1;
    const int diaDaEra = anoDaEra * 365 + anoDaEra / 4 - anoDaEra / 100 + diaDoAno;
    const qint64 desde1970 = qint64(era) * 146097 + diaDaEra - 719468;
    return static_cast<TDateTime>(desde1970 + 25569);  // 30/12/1899 is day 0
}

TDateTime DataRetorno(const QString& ddmmaaaa)
{
    // Eight digits of a day that exists; anything else (a blank inside, a day or month out of
    // range) is no date, so that it never reads as another day.
    const QStringView v = apara(ddmmaaaa);
    if (v.size() == 8) {
        const auto* c = reinterpret_cast<const char16_t*>(v.data());
        unsigned d[8];
        bool todos = true;
        for (int i = 0; i < 8; ++i) {
            d[i] = unsigned(c[i]) - unsigned(u'0');
            todos &= d[i] <= 9;
        }
        if (todos) {
            const int dia = int(d[0] * 10 + d[1]), mes = int(d[2] * 10 + d[3]);
            const int ano = int(d[4] * 1000 + d[5] * 100 + d[6] * 10 + d[7]);
            if (const std::optional<TDateTime> r = DiaCivil(ano, mes, dia)) return *r;
        }
    }
    const QString t = v.toString();
    throw EConvertError(MensagemDataInvalida(Trim(t.mid(0, 2)) + u'/' + Trim(t.mid(2, 2)) + u'/' + Trim(t.mid(4, 4))));
}

// In the platform's words for a text that is no date, as every other conversion error reads.
QString MensagemDataInvalida(const QString& texto) { return QStringLiteral("'%1' is not a valid date").arg(texto); }

TDateTime DatasRetorno::ddmmaaaa(const QString& texto)
{
    if (texto.size() != 8) return DataRetorno(texto);
    if (lida_ && std::memcmp(ultima_, texto.constData(), sizeof ultima_) == 0) return dia_;
    const TDateTime dia = DataRetorno(texto);  // not a date: nothing kept
    std::memcpy(ultima_, texto.constData(), sizeof ultima_);
    dia_ = dia;
    lida_ = true;
    return dia;
}

bool DataZerada(QStringView texto)
{
    return !texto.isEmpty() && std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c == u'0'; });
}

TDateTime DataRetorno(const QString& texto, FormaData forma)
{
    if (forma == FormaData::DDMMAAAA) return DataRetorno(texto);
    const QString t = Trim(texto);
    const bool quatro = forma == FormaData::AAAAMMDD;
    const int tamanho = quatro ? 8 : 6;
    // Day, month and year as the field places them.
    QString dia, mes, ano;
    if (forma == FormaData::AAAAMMDD)
        ano = t.mid(0, 4), mes = t.mid(4, 2), dia = t.mid(6, 2);
    else if (forma == FormaData::AAMMDD)
        ano = t.mid(0, 2), mes = t.mid(2, 2), dia = t.mid(4, 2);
    else
        dia = t.mid(0, 2), mes = t.mid(2, 2), ano = t.mid(4, 2);
    if (forma == FormaData::DDMMAA20) ano = QStringLiteral("20") + ano;
    // Only digits, all of them, of a day that exists: a blank inside would shift the parts.
    if (t.size() == tamanho && soDigitos(t)) {
        int a = ano.toInt();
        if (ano.size() == 2) {
            // Within 50 years before and 49 after the current year.
            const int atual = FromTDateTime(Date()).date().year();
            a += (atual - 50) / 100 * 100;
            if (a < atual - 50) a += 100;
            if (a > atual + 49) a -= 100;
        }
        if (const std::optional<TDateTime> d = DiaCivil(a, mes.toInt(), dia.toInt())) return *d;
    }
    throw EConvertError(MensagemDataInvalida(Trim(dia) + u'/' + Trim(mes) + u'/' + Trim(ano)));
}

}  // namespace kelto
