/*
 * Reads printer command bytes by moving a simulated print head. Cabeca holds the head's position
 * in inches and the current pitch, attributes, line spacing and character tables, and Le walks the
 * bytes once, changing Cabeca for each command and gathering printable bytes into runs. A run
 * stays open while bytes arrive with unchanged attributes; any command, carriage movement or
 * attribute change closes it, and closing places it on the caller's column grid from the inch
 * where it began. A form feed closes the page. Only the first problem is kept in erro, and reading
 * goes on after it.
 */
#include "LeitorEscP.h"

#include <QHash>
#include <cmath>

namespace leitor {

namespace {

// The letters of Portuguese in the IBM PC-850 table, from the code page chart.
const QHash<unsigned char, QChar>& Pc850()
{
    // Used only while the selected table slot is set to 850 by ESC ( t; any other byte from 0x80
    // up is refused.
    static const QHash<unsigned char, QChar> t = {
        {0x80, QChar(0xC7)}, {0x87, QChar(0xE7)}, {0xC6, QChar(0xE3)}, {0xC7, QChar(0xC3)}, {0xA0, QChar(0xE1)},
        {0x82, QChar(0xE9)}, {0xA1, QChar(0xED)}, {0xA2, QChar(0xF3)}, {0xA3, QChar(0xFA)}, {0x83, QChar(0xE2)},
        {0x88, QChar(0xEA)}, {0x93, QChar(0xF4)}, {0xE4, QChar(0xF5)}, {0xE5, QChar(0xD5)}, {0x85, QChar(0xE0)},
        {0xB5, QChar(0xC1)}, {0x90, QChar(0xC9)}, {0xD6, QChar(0xCD)}, {0xE0, QChar(0xD3)}, {0xE9, QChar(0xDA)},
        {0xB6, QChar(0xC2)}, {0xD2, QChar(0xCA)}, {0xE2, QChar(0xD4)}, {0xB7, QChar(0xC0)}, {0x81, QChar(0xFC)},
        {0x9A, QChar(0xDC)}, {0xA6, QChar(0xAA)}, {0xA7, QChar(0xBA)},
    };
    return t;
}

struct Cabeca {
    double x = 0;   // inch from the left margin
    double y = 0;   // inch from the top of the form
    int base = 10;  // ESC P / ESC M / ESC g
    bool condensado = false;
    bool expandido = false, negrito = false, italico = false, sublinhado = false;
    double entrelinha = 1.0 / 6;
    // Code page for each table slot 0-3 as set by ESC ( t; slot 0 starts at 0, the others at 437.
    // tabela is the slot chosen by ESC t.
    int tabelas[4] = {0, 437, 437, 437};
    int tabela = 1;

    // E.g. base 12 condensed gives 20, base 10 condensed gives 17, and base 15 stays 15 when
    // condensed.
    int cpi() const
    {
        if (!condensado || base == 15) return base;  // there is no condensed 15 cpi
        return base == 10 ? 17 : 20;
    }
    // Width of one character in inches: 17 cpi is taken as 120/7 per inch, so each character moves
    // the head 7/120 inch; expanded doubles it, e.g. 10 cpi expanded moves it 0.2 inch.
    double avanco() const
    {
        const double c = cpi() == 17 ? 120.0 / 7 : cpi();
        return (expandido ? 2.0 : 1.0) / c;
    }
    Atributos atributos() const { return {cpi(), expandido, negrito, italico, sublinhado}; }
};

}  // namespace

Trabalho Le(const QByteArray& b, double gradeCpi)
{
    Trabalho job;
    Cabeca h;
    QList<Texto> pagina;
    bool temTexto = false;
    Texto corrente;
    double inicioX = 0;
    bool aberto = false;

    // Closes the open run: its column is its start inch times the grid pitch, plus 1. A start more
    // than a quarter column off the grid is an error; e.g. at 10 cpi, 0.3 inch gives column 4,
    // while 0.35 inch is 3.5 columns and is refused.
    auto fecha = [&] {
        if (!aberto) return;
        aberto = false;
        const double col = inicioX * gradeCpi;
        if (std::abs(col - std::round(col)) > 0.25 && job.erro.isEmpty())
            job.erro = QStringLiteral("texto \"%1\" fora da grade (coluna %2)").arg(corrente.texto).arg(col + 1);
        corrente.coluna = int(std::lround(col)) + 1;
        pagina << corrente;
    };
    auto falha = [&](const QString& e) {
        if (job.erro.isEmpty()) job.erro = e;
    };

    for (qsizetype i = 0; i < b.size(); ++i) {
        const unsigned char c = uchar(b[i]);
        // The byte k places after the current one, or -1 past the end, so a cut-off command reads
        // -1 instead of going past the buffer.
        auto arg = [&](int k) -> int { return i + k < b.size() ? uchar(b[i + k]) : -1; };
        if (c == 0x1B) {
            fecha();
            const int cmd = arg(1);
            // Bytes after ESC to skip: 1 for the command letter, more for its parameters; the
            // loop's ++i skips the ESC itself.
            int usados = 1;
            switch (cmd) {
            case '@':
                // Only a reset at offset 0 counts as starting with one; any reset restores every
                // head setting, the position included.
                if (i == 0) job.comecaComReset = true;
                h = Cabeca{};
                break;
            case '0':
                h.entrelinha = 1.0 / 8;
                job.linhasPorPolegada = 8;
                break;
            case '2':
                h.entrelinha = 1.0 / 6;
                job.linhasPorPolegada = 6;
                break;
            case 'C':
                if (arg(2) <= 0) falha(QStringLiteral("ESC C sem número de linhas"));
                // Stored as it is even when it is missing (-1) or 0, after the error.
                job.comprimentoFormulario = arg(2);
                usados = 2;
                break;
            case 'P': h.base = 10; break;
            case 'M': h.base = 12; break;
            case 'g': h.base = 15; break;
            case 'W':
                // Both byte 1 and the digit '1' switch it on; any other value switches it off.
                h.expandido = (arg(2) == 1 || arg(2) == '1');
                usados = 2;
                break;
            case 'E': h.negrito = true; break;
            case 'F': h.negrito = false; break;
            case '4': h.italico = true; break;
            case '5': h.italico = false; break;
            case '-':
                h.sublinhado = (arg(2) == 1 || arg(2) == '1');
                usados = 2;
                break;
            case '$':
                if (arg(3) < 0) falha(QStringLiteral("ESC $ incompleto"));
                // Absolute position in 1/60 inch, low byte first: e.g. bytes 120, 0 put the head
                // at 2 inches.
                h.x = (arg(2) + 256 * arg(3)) / 60.0;
                usados = 3;
                break;
            case 't':
                if (arg(2) < 0 || arg(2) > 3)
                    falha(QStringLiteral("ESC t inválido"));
                else
                    h.tabela = arg(2);
                usados = 2;
                break;
            // ESC ( c nL nH and then n data bytes, so 4 + n bytes follow the ESC; for t the data
            // is slot, table and one more byte.
            case '(': {
                const int n = arg(3) + 256 * arg(4);
                if (arg(2) == 't' && n == 3) {
                    const int d1 = arg(5), d2 = arg(6), d3 = arg(7);
                    // d2, d3 name the table: 3, 0 is PC-850 and 1, 0 PC-437.
                    if (d1 >= 0 && d1 <= 3 && d3 == 0 && (d2 == 3 || d2 == 1))
                        h.tabelas[d1] = d2 == 3 ? 850 : 437;
                    else
                        falha(QStringLiteral("ESC ( t com tabela desconhecida"));
                } else {
                    falha(QStringLiteral("ESC ( %1 desconhecido").arg(QChar(arg(2))));
                }
                usados = 4 + n;
                break;
            }
            default: falha(QStringLiteral("comando ESC %1 desconhecido").arg(cmd)); break;
            }
            i += usados;
            continue;
        }
        switch (c) {
        case 0x0F:
            fecha();
            h.condensado = true;
            continue;
        case 0x12:
            fecha();
            h.condensado = false;
            continue;
        case '\r':
            fecha();
            h.x = 0;
            continue;
        case '\n':
            fecha();
            h.y += h.entrelinha;
            continue;
        case '\f':
            fecha();
            job.paginas << pagina;
            pagina.clear();
            temTexto = false;
            h.x = 0;
            h.y = 0;
            continue;
        default: break;
        }
        QChar ch;
        // Printable ASCII maps to itself; a byte from 0x80 up is taken only through the PC-850
        // table of the selected slot, which also records 850 as the job's table.
        if (c >= 0x20 && c < 0x7F) {
            ch = QChar(c);
        } else if (c >= 0x80 && h.tabelas[h.tabela] == 850 && Pc850().contains(c)) {
            ch = Pc850().value(c);
            job.tabelaCaracteres = 850;
        } else {
            falha(QStringLiteral("byte 0x%1 não imprimível").arg(c, 2, 16, QLatin1Char('0')));
            continue;
        }
        if (!aberto || corrente.a != h.atributos()) {
            fecha();
            aberto = true;
            inicioX = h.x;
            corrente = Texto{int(std::lround(h.y / h.entrelinha)) + 1, 0, {}, h.atributos()};
        }
        corrente.texto += ch;
        temTexto = true;
        h.x += h.avanco();
    }
    fecha();
    // Text after the last form feed becomes one more page, and the job is flagged as not ending
    // with a form feed.
    if (temTexto || !pagina.isEmpty()) {
        job.sobraDepoisDoUltimoFF = true;
        job.paginas << pagina;
    }
    return job;
}

std::ostream& operator<<(std::ostream& os, const Texto& t)
{
    return os << "(" << t.linha << "," << t.coluna << " \"" << t.texto.toStdString() << "\" " << t.a.cpi << "cpi"
              << (t.a.expandido ? " expandido" : "") << (t.a.negrito ? " negrito" : "") << (t.a.italico ? " italico" : "")
              << (t.a.sublinhado ? " sublinhado" : "") << ")";
}

}  // namespace leitor
