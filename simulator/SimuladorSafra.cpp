/*
 * Answers a Safra remittance in one pass, calling decide once for each detail record in file
 * order. Each detail line is cut to its first 107 positions and padded to 400. It is then filled
 * from the remittance's own fields, at positions chosen by the record kind, which follows from the
 * outcome and the payment modality.
 */
#include "simulator/SimuladorSafra.h"

namespace kelto::simulacao {

QStringList SimulaRetornoSafra(const QStringList& remessa, const QDate& dataEfetiva, const DecisaoBanco& decide)
{
    QStringList retorno;
    int ordem = 0;
    for (const QString& linha : remessa) {
        if (linha.startsWith(u'0')) {
            QString h = linha;
            // The header is copied and overwritten at 002 and at 003-009. Any other record that
            // does not start with "1" passes through unchanged.
            poe(h, 2, QStringLiteral("2"));
            poe(h, 3, QStringLiteral("RETORNO"));
            retorno.append(h);
            continue;
        }
        if (!linha.startsWith(u'1')) {
            retorno.append(linha);
            continue;
        }
        const RespostaBanco r = decide(++ordem, campo(linha, 38, 62).trimmed());
        const QDate d = r.data.isValid() ? r.data : dataEfetiva;
        QString l = linha.left(107).leftJustified(400, u' ', true);
        const QString modalidade = campo(linha, 140, 142).trimmed();
        const bool credito = !modalidade.isEmpty() && QStringLiteral("CC, DOC, TED, CHQ").contains(modalidade);
        // A scheduled outcome wins over the modality: a scheduled credit is still kind "C".
        const QChar tipo = r.desfecho == Desfecho::Agendado ? u'C' : credito ? u'L' : u'K';
        QString codigo = r.ocorrencias.left(2);
        if (codigo.isEmpty()) codigo = r.desfecho == Desfecho::Rejeitado ? QStringLiteral("13") : QStringLiteral("00");
        poe(l, 108, QString(tipo));
        poe(l, 109, codigo.leftJustified(2, u' '));
        // When the reference begins with "T", the last 15 characters of the trimmed reference,
        // zero-filled on the left, become the transfer number at 121-135.
        if (campo(linha, 38, 38) == u"T") poe(l, 121, campo(linha, 39, 62).trimmed().right(15).rightJustified(15, u'0'));
        poe(l, 147, campo(linha, 121, 126));  // due date
        poe(l, 153, campo(linha, 127, 139));  // amount
        // Any codes after the first pair continue from 166, up to 108 characters.
        if (r.ocorrencias.size() > 2) poe(l, 166, r.ocorrencias.mid(2).left(108));
        poe(l, 296, campo(linha, 264, 293));  // name
        const QString banco = campo(linha, 143, 145), agencia = campo(linha, 146, 152), conta = campo(linha, 156, 165);
        const QString efetiva = d.toString(QStringLiteral("ddMMyy"));
        if (tipo == u'C') {
            if (campo(linha, 38, 38) != u"T") poe(l, 127, banco);  // a transfer's number is there
            poe(l, 346, agencia);
            poe(l, 353, conta);
        } else if (tipo == u'L') {
            poe(l, 218, campo(linha, 367, 379));  // paid
            poe(l, 247, banco);
            poe(l, 250, agencia);
            poe(l, 260, conta);
            poe(l, 385, efetiva);
        } else {
            poe(l, 358, campo(linha, 367, 379));
            poe(l, 371, efetiva);
        }
        poe(l, 395, campo(linha, 395, 400));
        // The record goes out cut to exactly 400 positions.
        retorno.append(l.left(400));
    }
    return retorno;
}

}  // namespace kelto::simulacao
