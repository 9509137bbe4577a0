/*
 * Turns remittance lines into the bank's return lines by overwriting fixed positions in a copy of
 * each line, and writes and reads such line lists as Latin-1 text ended by CR LF.
 * SimulaRetornoCNAB240 walks the lines once, numbering the payment records in order and asking the
 * caller's DecisaoBanco for each one's answer. poe does every write with 1-based positions, and
 * ocorrenciasDe fills the occurrence field. For Latin-1 lines with no CR LF inside, a list written
 * by GravaArquivoBanco and read by LeArquivoBanco comes back the same, because the empty piece
 * after the final CR LF is dropped.
 */
#include "tests/support/SimuladorBanco.h"

#include "platform/core/Excecoes.h"

#include <QFile>

namespace kelto::simulacao {

namespace {

// Writes texto at 1-based position de, padding the line with blanks first when it is too short, so
// a short line grows instead of losing the end of the write; e.g. a 10-character text at 231 on a
// 200-character line pads it to 240 and fills 231-240.
void poe(QString& linha, int de, const QString& texto) {
    if (linha.size() < de - 1 + texto.size()) linha = linha.leftJustified(de - 1 + texto.size(), u' ');
    linha.replace(de - 1, texto.size(), texto);
}

// The answer's own codes, or one code chosen by its outcome, blank-filled or cut to exactly the 10
// characters of 231-240.
QString ocorrenciasDe(const RespostaBanco& r) {
    QString o = r.ocorrencias;
    if (o.isEmpty()) {
        o = r.desfecho == Desfecho::Pago ? QStringLiteral("00")
            : r.desfecho == Desfecho::Agendado ? QStringLiteral("BD") : QStringLiteral("AE");
    }
    return o.leftJustified(10, u' ', true);
}

}  // namespace

QStringList SimulaRetornoCNAB240(const QStringList& remessa, const QDate& dataEfetiva, const DecisaoBanco& decide) {
    QStringList retorno;
    int ordem = 0;
    // linha is a copy for each iteration, so the edits never reach remessa; a line shorter than 8
    // or 14 characters gets a null type or segment and goes back unchanged.
    for (QString linha : remessa) {
        const QChar tipo = linha.size() >= 8 ? linha[7] : QChar();
        const QChar seg = linha.size() >= 14 ? linha[13] : QChar();
        if (tipo == u'0') {
            poe(linha, 143, QStringLiteral("2"));
        } else if (tipo == u'3' && (seg == u'A' || seg == u'J' || seg == u'O' || seg == u'N')) {
            // A segment J with 52 at 18-19 is copied as it is and not counted in ordem.
            const bool j52 = seg == u'J' && linha.mid(17, 2) == u"52";
            if (!j52) {
                int de = 0, ate = 0;
                switch (seg.unicode()) {
                case 'A': de = 74; ate = 93; break;
                case 'J': de = 183; ate = 202; break;
                case 'O': de = 123; ate = 142; break;
                default: de = 18; ate = 37; break;
                }
                // ordem counts only answered payment records, so the first one gets 1; de-ate is
                // the your-number field of the segment, e.g. 74-93 for A, read as mid(73, 20).
                const RespostaBanco r = decide(++ordem, linha.mid(de - 1, ate - de + 1).trimmed());
                const QDate d = r.data.isValid() ? r.data : dataEfetiva;
                const QString data = d.toString(QStringLiteral("ddMMyyyy"));
                switch (seg.unicode()) {
                case 'A':
                    poe(linha, 155, data);
                    // Copies 120-134 (mid(119, 15)) into 163-177, so the effective amount always
                    // equals the requested amount.
                    poe(linha, 163, linha.mid(119, 15));
                    break;
                case 'J': poe(linha, 145, data); break;
                case 'O': poe(linha, 100, data); break;
                default: poe(linha, 88, data); break;
                }
                poe(linha, 231, ocorrenciasDe(r));
            }
        }
        retorno.append(linha);
    }
    return retorno;
}

void GravaArquivoBanco(const QString& caminho, const QStringList& linhas) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("Não foi possível criar %1").arg(caminho));
    QByteArray bytes;
    for (const QString& l : linhas) bytes += l.toLatin1() + "\r\n";
    if (f.write(bytes) != bytes.size()) throw EInOutError(QStringLiteral("Erro ao gravar %1").arg(caminho));
}

QStringList LeArquivoBanco(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) throw EInOutError(QStringLiteral("Não foi possível abrir %1").arg(caminho));
    QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

}  // namespace kelto::simulacao
