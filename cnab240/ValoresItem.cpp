#include "cnab240/ValoresItem.h"

namespace kelto {

namespace {
// num / den rounded half away from zero (den > 0).
qint64 DivideArredondando(qint64 num, qint64 den) {
    const qint64 q = num / den, r = num % den;
    if (2 * (r < 0 ? -r : r) >= den) return num < 0 ? q - 1 : q + 1;
    return q;
}
}  // namespace

ValoresItem CalculaValores(const ItemArquivo& item, const QDate& dataPagamento, const QDate& hoje) {
    ValoresItem v;
    v.V = item.VALOR_BRUTO;
    v.seuNumero = (item.TIPO + QString::number(item.SEQUENCIAL_ITEM_PAGAMENTO)).trimmed();
    if (item.TIPO != QLatin1String("D")) return v;
    v.S = item.DESPESAS + item.TAXA_BOLETO + item.VALOR_MORA + item.MULTA;
    v.D = item.ABATIMENTO;
    if (item.DATA_DESCONTO1.isValid() && item.DATA_DESCONTO1 >= dataPagamento) {
        // A percentage is kept in hundredths of a percent: V x DESCONTO / 100 in cents.
        v.D += item.TIPO_DESCONTO == QLatin1String("P") ? DivideArredondando(v.V * item.DESCONTO, 10000)
                                                        : item.DESCONTO;
    }
    const QDate& venc = item.DATA_VENCIMENTO_ORIGINAL;
    if (venc.isValid() && venc >= dataPagamento && hoje < venc) v.D += item.DESCONTO_DIARIO * hoje.daysTo(venc);
    return v;
}

}  // namespace kelto
