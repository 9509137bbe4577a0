/*
 * Builds the texts of a cheque run as plain strings. ExtensoEmDuasLinhas calls Anda once for each
 * cheque line, and the two calls share the position p and the finished flag. LinhasCopias
 * assembles the copies line by line, using LinhaTitulo for each title. CodificaCp1252 turns the
 * finished lines into the bytes that are written out. Nothing here keeps state between calls.
 */
#include "printing/TextoCheque.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/core/Traducao.h"
#include "platform/core/Windows1252.h"

#include <algorithm>

namespace kelto::cheque {

QString MaiusculasAZ(const QString& s)
{
    QString r = s;
    // Only the code units a..z move by the fixed distance to A..Z, so "ação" becomes "AçãO".
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    return r;
}

QString ValorFormatado(double valor) { return FormatFloat(QStringLiteral("###,###,##0.00"), valor); }

namespace {

// The walk over the positions of W (1-based) from p up to b: a position inside W gives its
// character, the first one past the end nothing, the second one past the end the stars up to s
// and ")" - and the words are finished (p is then s + 2).
QString Anda(const QString& W, int b, int s, int& p, bool& terminou)
{
    QString r;
    const int fim = int(W.size());
    // Example with W of 10 characters and b = s = 55: positions 1..10 copy the words, 11 adds
    // nothing, and 12 adds 55 - 12 = 43 stars and ")", leaving p at 57.
    while (p <= b && !terminou) {
        if (p <= fim) {
            r += W.at(p - 1);
            ++p;
        } else if (p == fim + 1) {
            ++p;
        } else {
            r += QString(std::max(0, s - p), u'*') + u')';
            terminou = true;
            p = s + 2;
        }
    }
    return r;
}

}  // namespace

LinhasExtenso ExtensoEmDuasLinhas(const QString& W, const QString& valorFormatado, bool comValor)
{
    const int v = comValor ? int(valorFormatado.size()) : 0;
    const int fim1 = comValor ? 52 - v : 55;
    const int fim2 = comValor ? 110 - v : 110;
    const int estrelas2 = comValor ? 107 - v : 110;
    LinhasExtenso l;
    int p = 1;
    bool terminou = false;
    l.linha1 = (comValor ? u'(' + valorFormatado + QStringLiteral(")(") : QStringLiteral("(")) + Anda(W, fim1, fim1, p, terminou);
    if (!terminou) {
        l.linha2 = Anda(W, 110, estrelas2, p, terminou);
    } else {
        l.linha2 = u'(' + QString(std::max(0, fim2 - p + 1), u'*') + u')';
    }
    return l;
}

QString NominalComEstrelas(const QString& nominal)
{
    return nominal + QString(std::max<qsizetype>(0, 55 - nominal.size()), u'*');
}

QString Nome_Mes(int mes)
{
    static const char16_t* const nomes[] = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",   u"Maio",     u"Junho",
                                            u"Julho",   u"Agosto",    u"Setembro", u"Outubro", u"Novembro", u"Dezembro"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf16(nomes[mes - 1]) : QString();
}

// MaiusculasAZ leaves "ç" alone, so it is raised separately: "Março" becomes "MARÇO".
QString Nome_Mes_Recibo(int mes) { return MaiusculasAZ(Nome_Mes(mes)).replace(u'ç', u'Ç'); }

QString TextoData(const QString& cidade, const QDate& data)
{
    const QString d = data.toString(QStringLiteral("dd/MM/yyyy"));
    // Day and month are cut from the fixed dd/MM/yyyy text: positions 0-1 hold the day and 3-4 the
    // month number.
    return cidade + QStringLiteral(", ") + d.mid(0, 2) + QStringLiteral("    ") + Nome_Mes(d.mid(3, 2).toInt());
}

namespace {

QString Espacos(int n) { return QString(n, u' '); }

QString LinhaTitulo(const TituloCopia& t)
{
    // rightJustified pads without cutting, so a longer kind or number pushes the rest of the line
    // right. The description is not padded.
    return Espacos(3) + t.especie.rightJustified(5, u' ') + u' ' + t.numero.rightJustified(8, u' ') + u' ' + t.descricao + u' '
           + FormatFloat(QStringLiteral("#,###,##0.00"), t.valorLiquido).rightJustified(12, u' ');
}

}  // namespace

QStringList LinhasCopias(const QList<CopiaCheque>& copias, int primeiraCopia)
{
    constexpr int kTitulosPorPagina = 14;
    QStringList out;
    // C counts across the whole run, so each copy gets the next number from primeiraCopia on. P
    // restarts at 1 for each copy.
    int C = primeiraCopia - 1;
    for (const CopiaCheque& c : copias) {
        ++C;
        int P = 1;
        const QString data = c.data.toString(QStringLiteral("dd/MM/yyyy"));
        const QString linha2 = Espacos(12) + c.nomeBanco.left(40);
        const QString linha3 = Espacos(12) + c.agencia + Espacos(44) + data;
        const QString linha11 = Espacos(29) + c.nominal.left(45);
        const QString linha12 = Espacos(5) + QString(69, u'=');
        // The copy header is 12 lines. The amount in words prints as its first 65 characters, then
        // up to 100 more.
        out << Espacos(46) + QStringLiteral("Copia: %1/%2").arg(C).arg(P) << linha2 << linha3 << QString() << QString()
            << Espacos(8) + c.documento.rightJustified(10, u' ') + Espacos(30)
                   + FormatFloat(QStringLiteral("#,###,##0.00"), c.valor)
            << QString() << Espacos(7) + c.extenso.mid(0, 65) << Espacos(7) + c.extenso.mid(65, 100) << QString() << linha11
            << linha12;
        const int T = int(c.titulos.size());
        if (T <= kTitulosPorPagina) {
            for (const TituloCopia& t : c.titulos) out << LinhaTitulo(t);
            // 12 header lines, the T titles and 22 - T blanks make each copy of up to 14 titles 34
            // lines.
            for (int i = 0; i < 22 - T; ++i) out << QString();
            continue;
        }
        int naPagina = 0;
        for (int i = 0; i < T; ++i) {
            // i > 0 keeps the first title from opening a break; each 14th title after it does.
            if (i > 0 && i % kTitulosPorPagina == 0) {
                ++P;
                out << QString() << QString() << QString() << QString() << QStringLiteral("       CONTINUA NA PROXIMA COPIA")
                    << QString() << QString() << QString();
                // The continuation header is 13 lines: this line, bank, agency and date, 8 blanks,
                // then the payee and its rule.
                out << QStringLiteral("       CONTINUACAO DA COPIA ANTERIOR         Copia: %1/%2").arg(C).arg(P) << linha2
                    << linha3;
                for (int k = 0; k < 8; ++k) out << QString();
                out << linha11 << linha12;
                naPagina = 0;
            }
            out << LinhaTitulo(c.titulos.at(i));
            ++naPagina;
        }
        // Example with 20 titles: 12 header lines, 14 titles, 8 CONTINUA lines, 13 continuation
        // lines, 6 titles and 21 - 6 = 15 blanks.
        for (int i = naPagina; i < 21; ++i) out << QString();
    }
    return out;
}

QByteArray CodificaCp1252(const QStringList& linhas)
{
    QByteArray b;
    for (const QString& l : linhas) {
        const qsizetype de = b.size();
        // One byte is reserved for each UTF-16 unit of the line. The encoder writes into that room
        // and returns the position of the first character it refuses, or a negative value when it
        // takes them all.
        b.resize(de + l.size());
        // A printed text, not a bank file: a printer's escape codes travel in it.
        const qsizetype recusado = CodificaWindows1252(l, b.data() + de, ConteudoWindows1252::Texto);
        if (recusado >= 0)
            throw EConvertError(
                Traduz("O caractere \"%1\" não pode ser gravado na cópia do cheque.").arg(NomeCaractere(l, recusado)));
        // Every line, the last one included, ends with CR LF.
        b.append("\r\n");
    }
    return b;
}

}  // namespace kelto::cheque
