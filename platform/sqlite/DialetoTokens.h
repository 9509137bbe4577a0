#pragma once
// The dialect's reading tools, shared by its rewrite passes: the tokens of a statement, their
// nesting, and the clauses of one SELECT.
#include <QString>
#include <QVector>
#include <initializer_list>

namespace kelto::sql::dialeto {

enum class T { Espaco, Comentario, Palavra, Aspas, Literal, Numero, Parametro, Simbolo };

struct Token {
    T tipo;
    QString s;
    bool sig() const { return tipo != T::Espaco && tipo != T::Comentario; }
    bool palavra(const char* w) const { return tipo == T::Palavra && s.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; }
    bool simbolo(const char* w) const { return tipo == T::Simbolo && s == QLatin1String(w); }
};

using Tokens = QVector<Token>;

Tokens tokeniza(const QString& s);
QString junta(const Tokens& t, int a, int b);
// Nesting level of every token; a parenthesis has the level outside it.
QVector<int> profundidades(const Tokens& t);
int proximoSig(const Tokens& t, int i);
int anteriorSig(const Tokens& t, int i);
int fechaParenteses(const Tokens& t, int abre);
int abreParenteses(const Tokens& t, int fecha);
bool umaDe(const Token& k, std::initializer_list<const char*> ws);
// Words that are never a function name or an operand, when walking out from an operator.
bool palavraReservada(const Token& k);

// The clauses of one SELECT at its own level.

struct Select {
    int inicio = -1;  // the SELECT word
    int from = -1, where = -1, fimFrom = -1, fimWhere = -1;
    int fim = -1;  // first token after the select (end, ')' closing it, ';' or a compound operator)
};

Select analisaSelect(const Tokens& t, const QVector<int>& p, int s);
// Splits [a, b) at level d on a separator (',' or AND); BETWEEN x AND y stays whole.
QVector<QPair<int, int>> divide(const Tokens& t, const QVector<int>& p, int a, int b, int d, bool porAnd);

}  // namespace kelto::sql::dialeto
