/*
 * Builds the bank's return file record by record from a remittance. Each type 1 or type 2 detail
 * goes to the caller's decision function, which says whether the item was paid and may supply its
 * own date and occurrence codes. Headers are rewritten, trailers are copied, and every other
 * record type is dropped. Fields move by position: campo reads them and poe writes them, and
 * position 1 is the record's first character.
 */
#include "simulator/SimuladorUnibanco.h"

namespace kelto::simulacao {

QStringList SimulaRetornoUnibanco(const QStringList& remessa, const QDate& dataEfetiva, const DecisaoBanco& decide)
{
    QStringList retorno;
    // One counter serves both detail types, so a remittance of header, type 1, type 2 and trailer
    // calls decide with 1 and then 2.
    int ordem = 0;
    for (const QString& linha : remessa) {
        const QChar tipo = linha.isEmpty() ? QChar() : linha[0];
        if (tipo == u'0') {
            QString h = QString(500, u' ');
            poe(h, 1, QStringLiteral("02RETORNO08CONTAS A PAGAR"));
            poe(h, 26, campo(linha, 26, 90));
            retorno.append(h);
            continue;
        }
        if (tipo == u'9') {
            // The trailer is copied unchanged, padded with spaces or cut to 500 positions.
            retorno.append(linha.leftJustified(500, u' ', true));
            continue;
        }
        if (tipo != u'1' && tipo != u'2') continue;
        QString l(500, u' ');
        poe(l, 1, QString(tipo));
        if (tipo == u'1') {
            const QString ref = campo(linha, 44, 68);
            const RespostaBanco r = decide(++ordem, ref.trimmed());
            // A decision without a valid date falls back to the run's effective date.
            const QDate d = r.data.isValid() ? r.data : dataEfetiva;
            poe(l, 195, campo(linha, 2, 5));
            poe(l, 199, campo(linha, 6, 11));
            poe(l, 205, campo(linha, 12, 12));
            poe(l, 215, QStringLiteral("409"));
            // Only the last 10 of the 25 reference positions (44-68) go into the return.
            poe(l, 273, ref.right(10));
            poe(l, 376, r.desfecho == Desfecho::Pago ? QStringLiteral("17") : QStringLiteral("50"));
            poe(l, 378, d.toString(QStringLiteral("ddMMyy")));
            poe(l, 399, campo(linha, 84, 89));
            poe(l, 405, campo(linha, 90, 102));
            poe(l, 488, campo(linha, 142, 154));
            retorno.append(l);
            continue;
        }
        // Example: "14" at 235-236 and "2" at 237 make a tax item, whose reference is then read
        // from 248-258 instead of 68-82.
        const bool tributo =
            campo(linha, 235, 236) == u"14" && (campo(linha, 237, 237) == u"1" || campo(linha, 237, 237) == u"2");
        const bool barras = !tributo && campo(linha, 37, 40).trimmed().isEmpty();
        const QString ref = tributo ? campo(linha, 248, 258) : campo(linha, 68, 82);
        const RespostaBanco r = decide(++ordem, ref.trimmed());
        const QDate d = r.data.isValid() ? r.data : dataEfetiva;
        // A paid or scheduled item keeps an empty code unless the decision gave occurrences, and
        // only a rejection with none gets the default.
        QString codigo = r.ocorrencias.left(2);
        if (codigo.isEmpty() && r.desfecho == Desfecho::Rejeitado) codigo = QStringLiteral("AE");
        poe(l, 66, campo(linha, 55, 67));
        poe(l, 376, r.desfecho == Desfecho::Pago ? QStringLiteral("52") : QStringLiteral("50"));
        if (tributo) {
            poe(l, 2, campo(linha, 2, 12));
            poe(l, 13, campo(linha, 95, 124));
            poe(l, 65, QStringLiteral("6"));
            poe(l, 334, campo(linha, 237, 237));
            poe(l, 351, d.toString(QStringLiteral("yyMMdd")));
            poe(l, 357, ref);
            poe(l, 384, codigo);
        } else if (barras) {
            poe(l, 44, campo(linha, 33, 36));
            poe(l, 65, QStringLiteral("9"));
            poe(l, 100, d.toString(QStringLiteral("ddMMyy")));
            poe(l, 106, campo(linha, 95, 124));
            poe(l, 231, ref);
            poe(l, 253, campo(linha, 242, 247));
            poe(l, 378, codigo);
        } else {
            poe(l, 44, campo(linha, 33, 50));  // bank, agency, account
            poe(l, 65, QStringLiteral("0"));
            poe(l, 79, ref);
            poe(l, 106, campo(linha, 95, 124));
            poe(l, 253, campo(linha, 89, 94));
            poe(l, 324, campo(linha, 313, 314));
            poe(l, 351, d.toString(QStringLiteral("ddMMyy")));
            poe(l, 384, codigo);
        }
        // If any field written above reached past position 500, this brings the record back to the
        // layout's length.
        retorno.append(l.left(500));
    }
    return retorno;
}

}  // namespace kelto::simulacao
