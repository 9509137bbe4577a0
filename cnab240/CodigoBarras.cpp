/*
 * Builds the 44-position bar code of a boleto paid in segment J, and the due-date factor that such
 * a code carries. The factor counts days from the base date and wraps around. A built code is
 * assembled with a placeholder in its check-digit position, and the digit is then computed over
 * the whole code and written there.
 */
#include "cnab240/CodigoBarras.h"

#include "shared/U_RotinasSistema.h"
#include "shared/U_RotinasTexto.h"

namespace kelto {

namespace {
const QDate kBaseFator(1997, 10, 7);
}

int FatorVencimento(const QDate& vencimento)
{
    if (!vencimento.isValid()) return 0;
    const qint64 dias = kBaseFator.daysTo(vencimento);
    if (dias < 0) return 0;
    if (dias < 10000) return int(dias);
    // Day 10000 gives 1000, day 18999 gives 9999, and day 19000 wraps back to 1000.
    return int((dias - 10000) % 9000 + 1000);
}

bool VencimentoAntesDoFator(const QDate& vencimento) { return vencimento.isValid() && vencimento <= kBaseFator; }

bool CodigoBarrasConstruido(const ItemArquivo& item) { return item.VALOR_DOCUMENTO == 0; }

QString CodigoBarrasSegmentoJ(const ItemArquivo& item)
{
    const QString livre = RetSpace(UpperCase(RemoveAcentos(item.CAMPO_LIVRE)), 25);
    QString codigo;
    if (!CodigoBarrasConstruido(item)) {
        codigo = RetZero(item.CODIGO_BANCO_FORNECEDOR, 3) + QLatin1Char('9') + RetZero(item.DIGITO_CODIGO_BARRA.left(1), 1)
                 + RetZero(item.FATOR_VENCIMENTO, 4) + RetZero(QString::number(item.VALOR_DOCUMENTO), 10) + livre;
    } else {
        // The "0" after the currency digit "9" is at index 4. It holds the check digit's place
        // until the code is complete.
        codigo = RetZero(item.CODIGO_BANCO_FORNECEDOR, 3) + QStringLiteral("90")
                 + RetZero(QString::number(FatorVencimento(item.DATA_VENCIMENTO_ORIGINAL)), 4)
                 + RetZero(QString::number(item.VALOR_BRUTO), 10) + livre;
        // The digit is computed over the full code with "0" at index 4, then overwrites it.
        codigo[4] = QChar(u'0' + DigitoCodigoBarras(codigo));
    }
    return UpperCase(RemoveAcentos(codigo));
}

}  // namespace kelto
