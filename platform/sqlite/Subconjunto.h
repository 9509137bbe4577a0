#pragma once
// What the Oracle layer translates, declared in one table (Subconjunto.cpp): the functions with
// the argument counts they take, the operators and words, the format-model elements and the
// statement forms. A statement that uses anything else is refused before it runs, naming what it
// uses; a mask bound at run time is refused by the function that reads it.
#include "platform/sqlite/DialetoTokens.h"

#include <functional>

namespace kelto::sql {

enum class ElementoData { Literal, YYYY, DD, D, MM, HH24, MI };

// The element of a date mask that starts at m[i] (letters in either case) and its length: Literal
// for a blank or a punctuation mark; false for anything else (a letter, a digit or a quote that is
// no element the layer translates).
bool ElementoDeData(const char* m, int n, int i, ElementoData& e, int& tamanho);

// A mask that holds a 9 or a 0 is a number format model. Its elements the layer translates: FM
// first, then 9 and 0. The first element it does not (empty when none).
bool MascaraNumerica(const char* m, int n);
QByteArray ElementoNumeroRecusado(const char* m, int n);

namespace dialeto {
// Refuses [a, b) of a statement (Oracle's text) where it uses what the table does not hold.
// ehRotina: a name the connection has a routine for.
void ConfereSubconjunto(const Tokens& t, int a, int b, bool chamada, const std::function<bool(const QString&)>& ehRotina);
}  // namespace dialeto

}  // namespace kelto::sql
