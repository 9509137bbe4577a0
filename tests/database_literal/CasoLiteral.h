#pragma once
// One statement of the module as a row of a table: its lines exactly as the routine adds them,
// its parameters with the types the routine binds, and what must hold afterwards. Roda runs it
// through the data layer (a Query on "Data_Base") on a fresh copy of the demo database.
#include <QStringList>
#include <vector>

namespace kelto::teste {

enum class Tipo {
    Float,
    Integer,
    Texto,
    Nulo,
    DataDoPagamento,  // valor: a payment key; binds that payment's DATA_PAGAMENTO as a date
};

struct Par {
    const char* nome;
    Tipo tipo;
    const char* valor = nullptr;
};

using Linhas = std::vector<const char*>;

struct Caso {
    const char* rotina;
    Linhas sql;  // the lines as the routine adds them
    std::vector<Par> params = {};
    // A select: the rows read, columns joined by '|' (nulls "~", numbers as the module shows
    // them), only the named columns when given. With contagem >= 0 the count is checked and
    // lidas are only the first rows.
    Linhas colunas = {};
    Linhas lidas = {};
    int contagem = -1;
    int afetadas = -1;                 // anything else: the rows it changed (-1: not checked)
    std::vector<Linhas> preparo = {};  // statements run first, each a list of lines
    bool emTransacao = false;          // preparo and statement run in a transaction rolled back afterwards
    bool falha = false;                // the statement must fail with a database error
    Linhas depois = {};                // a statement run afterwards; a select must give ...
    Linhas depoisLidas = {};           // ... these rows
};

// antes: lines the routine puts in front of the case's own (a saved query text).
void Roda(const Caso& caso, const QStringList& antes = {});

}  // namespace kelto::teste
