/*
 * Works out the cents a detail row's records share, plus its "your number". A transfer gets only V
 * and the number. A title also gets additions S and deductions D. A percentage discount is rounded
 * half away from zero.
 */
#include "cnab240/ValoresItem.h"

#include <algorithm>

namespace kelto {

namespace {
// num / den rounded half away from zero (den > 0).
qint64 DivideArredondando(qint64 num, qint64 den)
{
    const qint64 q = num / den, r = num % den;
    // Rounds when the remainder is at least half: 7/2 gives q=3, r=1, 2>=2, so 4; -7/2 gives -4;
    // 5/3 gives q=1, r=2, so 2.
    if (2 * (r < 0 ? -r : r) >= den) return num < 0 ? q - 1 : q + 1;
    return q;
}
// (tipo + QString::number(sequencial)).trimmed(), put together in place: every item asks.
QString SeuNumero(const QString& tipo, qint64 sequencial)
{
    char16_t texto[64];
    // The buffer holds 64 units: 40 of tipo and at most 20 for a sign and 19 digits. A longer tipo
    // falls back to plain concatenation.
    if (tipo.size() > 40) return (tipo + QString::number(sequencial)).trimmed();
    std::copy(tipo.utf16(), tipo.utf16() + tipo.size(), texto);
    char16_t digitos[20];
    qsizetype i = 20;
    // The magnitude is taken in unsigned arithmetic, so the most negative qint64 does not
    // overflow.
    quint64 u = sequencial < 0 ? 0 - quint64(sequencial) : quint64(sequencial);
    do {
        digitos[--i] = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (sequencial < 0) digitos[--i] = u'-';
    // n is the length of tipo plus the digits written.
    const qsizetype n = std::copy(digitos + i, digitos + 20, texto + tipo.size()) - texto;
    return QStringView(texto, n).trimmed().toString();
}

}  // namespace

ValoresItem CalculaValores(const ItemArquivo& item, const QDate& dataPagamento, const QDate& hoje)
{
    ValoresItem v;
    v.V = item.VALOR_BRUTO;
    v.seuNumero = SeuNumero(item.TIPO, item.SEQUENCIAL_ITEM_PAGAMENTO);
    // A row that is not a title keeps S and D at zero.
    if (item.TIPO != QLatin1String("D")) return v;
    v.S = item.DESPESAS + item.TAXA_BOLETO + item.VALOR_MORA + item.MULTA;
    v.D = item.ABATIMENTO;
    // An invalid first-discount date skips it. A date before the payment date means the discount
    // has lapsed.
    if (item.DATA_DESCONTO1.isValid() && item.DATA_DESCONTO1 >= dataPagamento) {
        // A percentage is kept in hundredths of a percent: V x DESCONTO / 100 in cents.
        v.D += item.TIPO_DESCONTO == QLatin1String("P") ? DivideArredondando(v.V * item.DESCONTO, 10000) : item.DESCONTO;
    }
    const QDate& venc = item.DATA_VENCIMENTO_ORIGINAL;
    // Counts whole days from generation to due date: with DESCONTO_DIARIO 50 and 10 days left, 500
    // cents more is deducted.
    if (venc.isValid() && venc >= dataPagamento && hoje < venc) v.D += item.DESCONTO_DIARIO * hoje.daysTo(venc);
    return v;
}

}  // namespace kelto
