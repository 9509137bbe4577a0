#pragma once
// The texts a cheque run prints, free of widgets, of the database and of the printer: the amount
// in words over the two lines of a cheque, the payee with its star fill, the month names, and
// the fixed-column text copies ("Cheque.txt") with their page and continuation rules.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kelto::cheque {

// Only the letters a to z change; accented letters and everything else stay as they are.
QString MaiusculasAZ(const QString& s);

// The amount as the cheque and its copy show it ("###,###,##0.00").
QString ValorFormatado(double valor);

// The two lines of the amount in words W (already in capitals). Without the value prefix line 1
// is "(" + W from position 1 to 55, line 2 W from 56 to 110; with it (IMPRIMIR_VALOR_EXTENSO not
// 0) line 1 starts "(" + the formatted value + ")(" and both lines are shorter by the value's
// length. The words end with stars up to the line's last position and ")"; a line 2 after words
// that ended on line 1 is "(" + stars + ")". Words longer than the two lines are cut at the end
// of line 2 (no ")"), and a word may be split between the lines.
struct LinhasExtenso {
    QString linha1;
    QString linha2;
};
LinhasExtenso ExtensoEmDuasLinhas(const QString& W, const QString& valorFormatado, bool comValor);

// The payee followed by "*" up to 55 characters (none when it is longer).
QString NominalComEstrelas(const QString& nominal);

// 1..12 -> "Janeiro".."Dezembro" and "JANEIRO".."DEZEMBRO"; anything else: empty.
QString Nome_Mes(int mes);
QString Nome_Mes_Recibo(int mes);

// The place-and-day text of a cheque: city + ", " + day + four blanks + month name.
QString TextoData(const QString& cidade, const QDate& data);

// One title paid by a cheque, as its copy lists it.
struct TituloCopia {
    QString especie;    // title kind code ("-" for a commitment)
    QString numero;     // title number
    QString descricao;  // supplier or customer, or the commitment
    double valorLiquido = 0;
};

// One copy: the cheque and the titles it pays (never empty: a cheque without titles gets no copy).
struct CopiaCheque {
    QString nomeBanco;
    QString agencia;  // as typed on the cheque form
    QDate data;
    QString documento;  // cheque number
    QString nominal;
    double valor = 0;
    QString extenso;  // the amount in words, in capitals
    QList<TituloCopia> titulos;
};

// The lines of the copies, numbered from primeiraCopia on. Up to 14 titles a copy is a block of
// 34 lines; with more, every 14 titles a page ends with the "CONTINUA" line and the next one
// starts with the continuation header, so a page that continues is 35 lines high and the page
// that ends the copy 34.
QStringList LinhasCopias(const QList<CopiaCheque>& copias, int primeiraCopia);

// The text in Windows-1252 with every line ended by CR LF. A character the code page cannot hold
// raises EConvertError (a copy never gets a silent "?").
QByteArray CodificaCp1252(const QStringList& linhas);

}  // namespace kelto::cheque
