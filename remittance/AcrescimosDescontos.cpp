#include "remittance/AcrescimosDescontos.h"

namespace kelto {

namespace {

// a on or after b, a null date being before every date.
bool NaoAntes(const QDate& a, const QDate& b)
{
    if (!a.isValid()) return !b.isValid();
    if (!b.isValid()) return true;
    return a >= b;
}

// num / den rounded half away from zero (den > 0).
qint64 DivideArredondando(qint64 num, qint64 den)
{
    const qint64 q = num / den, r = num % den;
    if (2 * (r < 0 ? -r : r) >= den) return num < 0 ? q - 1 : q + 1;
    return q;
}

}  // namespace

AcrescimosDescontos CalculaAcrescimosDescontos(const ItemArquivo& item, const QDate& dataPagamento, const QDate& hoje,
                                               const RegraAcrescimosDescontos& regra)
{
    AcrescimosDescontos v;
    if (item.TIPO != QLatin1String("D")) return v;

    v.despesas = item.DESPESAS;
    if (item.DIAS_ATRASO > 0) {
        if (v.despesas == 0) {
            v.despesas = item.MULTA;
            v.juros = item.VALOR_MORA;
        } else if (item.MULTA > 0) {
            v.juros = item.MULTA;
        } else if (item.MORA_DIARIA > 0) {
            v.juros = item.VALOR_MORA;
        }
    }

    v.abatimento = item.ABATIMENTO > 0 ? item.ABATIMENTO : 0;
    // A percentage is kept in hundredths of a percent.
    const qint64 fixo =
        item.TIPO_DESCONTO == QLatin1String("P") ? DivideArredondando(item.VALOR_BRUTO * item.DESCONTO, 10000) : item.DESCONTO;
    const bool descontoNoPrazo = NaoAntes(item.DATA_DESCONTO1, dataPagamento);
    const bool diarioNoPrazo = NaoAntes(item.DATA_VENCIMENTO_ORIGINAL, dataPagamento) && item.DESCONTO_DIARIO > 0
                               && (!regra.diarioSoAntesDoVencimento || (hoje.isValid() && hoje < item.DATA_VENCIMENTO_ORIGINAL));
    // Only reached with a due date on or after the payment date, so never with a null one.
    auto diario = [&] {
        const qint64 dias =
            hoje.isValid() && item.DATA_VENCIMENTO_ORIGINAL.isValid() ? hoje.daysTo(item.DATA_VENCIMENTO_ORIGINAL) : 0;
        return item.DESCONTO_DIARIO * dias;
    };
    if (v.abatimento != 0) {
        // With a rebate only one of the two discounts is taken.
        if (descontoNoPrazo && item.DESCONTO > 0)
            v.desconto = fixo;
        else if (diarioNoPrazo)
            v.desconto = diario();
    } else {
        // Without one, the fixed discount takes the rebate's place and the daily one adds to it.
        if (descontoNoPrazo) v.abatimento = fixo;
        if (diarioNoPrazo) v.desconto = diario();
    }

    v.totalDesconto = v.abatimento + v.desconto;
    v.totalAcrescimo = v.despesas + v.juros;
    if (item.VALOR_DOCUMENTO == 0 && regra.zeraSemValorDocumento.contains(item.MODALIDADE_PAGAMENTO)) {
        v.totalDesconto = 0;
        v.totalAcrescimo = 0;
    }
    return v;
}

}  // namespace kelto
