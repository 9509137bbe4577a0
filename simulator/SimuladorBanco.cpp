/*
 * Turns remittance lines into simulated return lines by editing a copy of each line in place with
 * poe, which counts positions from 1. SimulaRetorno picks the simulation from the reader's name: a
 * CNAB 240 layout goes to SimulaRetornoCNAB240, and any other name goes to a table of per-bank
 * functions. Within the CNAB 240 pass, the caller's DecisaoBanco is called once for each answered
 * payment record, numbered in file order, and its RespostaBanco supplies the codes and the date.
 * The file helpers write and read these lines as Latin-1 text with CR LF endings.
 */
#include "simulator/SimuladorBanco.h"

#include "platform/core/Excecoes.h"
#include "simulator/SimuladorPagFor.h"
#include "simulator/SimuladorSafra.h"
#include "simulator/SimuladorUnibanco.h"

#include <QFile>

namespace kelto::simulacao {

void poe(QString& linha, int de, const QString& texto)
{
    // Example: for a 10-character line, de = 9 and a 4-character text, the line first grows to 12
    // with blanks, then positions 9 to 12 (indexes 8 to 11) are overwritten. Characters before de
    // are never lost.
    if (linha.size() < de - 1 + texto.size()) linha = linha.leftJustified(de - 1 + texto.size(), u' ');
    linha.replace(de - 1, texto.size(), texto);
}

// mid clips to the line, so a field past its end comes back short or empty rather than failing.
QString campo(const QString& linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

namespace {

QString ocorrenciasDe(const RespostaBanco& r)
{
    // The decision's own codes win; only an empty value gets the default for its outcome. The
    // result is cut or filled with blanks to exactly 10 characters, the width of 231-240.
    QString o = r.ocorrencias;
    if (o.isEmpty()) {
        o = r.desfecho == Desfecho::Pago       ? QStringLiteral("00")
            : r.desfecho == Desfecho::Agendado ? QStringLiteral("BD")
                                               : QStringLiteral("AE");
    }
    return o.leftJustified(10, u' ', true);
}

}  // namespace

QStringList SimulaRetornoCNAB240(const QStringList& remessa, const QDate& dataEfetiva, const DecisaoBanco& decide,
                                 LeiauteBanco leiaute)
{
    struct Posicoes {
        int de = 0, ate = 0, data = 0;
    };  // your number; effective date (0: kept)
    // Maps a detail segment to its your-number field and its date position in the chosen layout.
    // nullopt marks a segment that gets no answer, so that line is copied unchanged.
    const auto posicoesDe = [leiaute](QChar seg) -> std::optional<Posicoes> {
        switch (seg.unicode()) {
        case 'A':
            if (leiaute == LeiauteBanco::HSBC) return Posicoes{74, 89, 0};
            if (leiaute == LeiauteBanco::Real) return Posicoes{74, 93, 0};
            return Posicoes{74, 93, 155};
        case 'J': return Posicoes{183, 202, 145};
        case 'O':
            if (leiaute == LeiauteBanco::HSBC) return std::nullopt;
            return leiaute == LeiauteBanco::Itau ? Posicoes{175, 194, 137} : Posicoes{123, 142, 100};
        case 'N':
            if (leiaute == LeiauteBanco::HSBC) return std::nullopt;
            return leiaute == LeiauteBanco::Itau ? Posicoes{196, 215, 100} : Posicoes{18, 37, 88};
        case 'I':
            if (leiaute != LeiauteBanco::Santander) return std::nullopt;
            return Posicoes{136, 155, 128};
        default: return std::nullopt;
        }
    };
    QStringList retorno;
    int ordem = 0;
    QChar anterior;
    RespostaBanco ultima;
    for (QString linha : remessa) {
        // Position 8 holds the record type and 14 the segment. A line too short for either gets a
        // null QChar, which matches no case and leaves the line untouched.
        const QChar tipo = linha.size() >= 8 ? linha[7] : QChar();
        const QChar seg = linha.size() >= 14 ? linha[13] : QChar();
        std::optional<Posicoes> p = tipo == u'3' ? posicoesDe(seg) : std::nullopt;
        if (p && leiaute == LeiauteBanco::Itau && seg == u'N') {
            // Itau's N is laid out by its tax (018-019): the payment date moves with it.
            const QString t = linha.mid(17, 2);
            if (t == u"02" || t == u"03")
                p->data = 128;
            else if (t == u"05")
                p->data = 147;
            else if (t == u"07" || t == u"08")
                p->data = 117;
        }
        // A segment J right after a B is the PIX complement of that credit: the same answer.
        const bool complementoPix = seg == u'J' && anterior == u'B';
        // Updated only after complementoPix is computed, so a J is compared with the record before
        // it. Any record that is not a detail clears it.
        anterior = tipo == u'3' ? seg : QChar();
        if (tipo == u'0') {
            poe(linha, 143, QStringLiteral("2"));
            // HSBC's return header says at 181 what it answers: 0 the processing, 1 a consistency check.
            if (leiaute == LeiauteBanco::HSBC) poe(linha, 181, QStringLiteral("0"));
        } else if (p && !(seg == u'J' && linha.mid(17, 2) == u"52")) {
            // A PIX complement reuses the previous answer without calling decide, so ordem counts
            // only the records that were actually decided. J-52 records never reach this point
            // because of the condition above.
            const RespostaBanco r = complementoPix ? ultima : decide(++ordem, linha.mid(p->de - 1, p->ate - p->de + 1).trimmed());
            ultima = r;
            const QDate d = r.data.isValid() ? r.data : dataEfetiva;
            if (p->data) poe(linha, p->data, d.toString(QStringLiteral("ddMMyyyy")));
            // Only a segment A with a date of its own copies the amount at 120-134 to 163-177.
            // HSBC and Real have no date slot there, so their amount stays as it was.
            if (seg == u'A' && p->data) poe(linha, 163, linha.mid(119, 15));
            const QString codigos = ocorrenciasDe(r);
            // HSBC keeps only the first two-character code, padded back to ten.
            poe(linha, 231, leiaute == LeiauteBanco::HSBC ? codigos.left(2).leftJustified(10, u' ') : codigos);
        }
        retorno.append(linha);
    }
    return retorno;
}

std::optional<LeiauteBanco> LeiauteDoLeitor(const QString& leitor)
{
    // Surrounding blanks and letter case do not affect the match.
    const QString n = leitor.trimmed().toLower();
    if (n == u"ex_processar_retorno_cnab240" || n == u"ex_processar_retorno_brasil"
        || n == u"ex_processar_retorno_bradescocnab240")
        return LeiauteBanco::Febraban;
    if (n == u"ex_processar_retorno_itau") return LeiauteBanco::Itau;
    if (n == u"ex_processar_retorno_santander") return LeiauteBanco::Santander;
    if (n == u"ex_processar_retorno_hsbc") return LeiauteBanco::HSBC;
    if (n == u"ex_processar_retorno_real") return LeiauteBanco::Real;
    return std::nullopt;
}

std::optional<QStringList> SimulaRetorno(const QString& leitor, const QStringList& remessa, const QDate& dataEfetiva,
                                         const DecisaoBanco& decide)
{
    // CNAB 240 readers are tried first; only a name that LeiauteDoLeitor does not know reaches the
    // table below.
    if (const std::optional<LeiauteBanco> leiaute = LeiauteDoLeitor(leitor))
        return SimulaRetornoCNAB240(remessa, dataEfetiva, decide, *leiaute);
    // The layouts that are not CNAB 240: reader entry point, then its simulation.
    using Simulacao = QStringList (*)(const QStringList&, const QDate&, const DecisaoBanco&);
    struct Outro {
        const char16_t* leitor;
        Simulacao simula;
    };
    static const Outro outros[] = {
        {u"ex_processar_retorno_bradesco", &SimulaRetornoPagFor},
        {u"ex_processar_retorno_safra", &SimulaRetornoSafra},
        {u"ex_processar_retorno_unibanco", &SimulaRetornoUnibanco},
    };
    const QString n = leitor.trimmed().toLower();
    for (const Outro& o : outros)
        if (o.leitor && n == QStringView(o.leitor)) return o.simula(remessa, dataEfetiva, decide);
    return std::nullopt;
}

void GravaArquivoBanco(const QString& caminho, const QStringList& linhas)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("Não foi possível criar %1").arg(caminho));
    QByteArray bytes;
    // Every line, the last one included, ends in CR LF.
    for (const QString& l : linhas) bytes += l.toLatin1() + "\r\n";
    // A short write is reported as an error; the file closes when f goes out of scope.
    if (f.write(bytes) != bytes.size()) throw EInOutError(QStringLiteral("Erro ao gravar %1").arg(caminho));
}

QStringList LeArquivoBanco(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) throw EInOutError(QStringLiteral("Não foi possível abrir %1").arg(caminho));
    // Splitting on CR LF leaves an empty last item when the file ends in CR LF, as
    // GravaArquivoBanco writes it. That item is dropped, so a write followed by a read returns the
    // same lines.
    QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

}  // namespace kelto::simulacao
