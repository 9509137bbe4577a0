#pragma once
// A reader of ESC/P printer bytes, written from the printer's command set: it follows the print
// head over the paper and gives back, per form, the texts printed with their line, their column
// on a grid of the given pitch and the attributes they were printed with. It knows only the
// commands a text job needs and reports anything else as an error.
#include <QList>
#include <QString>
#include <ostream>

namespace leitor {

struct Atributos {
    int cpi = 10;  // 10, 12, 15, 17 (10 condensed) or 20 (12 condensed)
    bool expandido = false;
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    bool operator==(const Atributos&) const = default;
};

struct Texto {
    int linha = 1;
    int coluna = 1;
    QString texto;
    Atributos a;
    bool operator==(const Texto&) const = default;
};

struct Trabalho {
    bool comecaComReset = false;    // ESC @ first
    int linhasPorPolegada = 6;      // 6 (ESC 2) or 8 (ESC 0), the last one set
    int comprimentoFormulario = 0;  // ESC C n, in lines; 0 when never set
    int tabelaCaracteres = 0;       // code page of the active table once ESC t selected one (850...)
    QList<QList<Texto>> paginas;    // one per form feed, texts in the order printed
    QString erro;                   // empty when every byte was understood
    bool sobraDepoisDoUltimoFF = false;
};

// gradeCpi: the pitch whose columns the texts are placed on.
Trabalho Le(const QByteArray& bytes, double gradeCpi);

std::ostream& operator<<(std::ostream& os, const Texto& t);

}  // namespace leitor
