/*
 * Builds FilterExpression objects from the text a form would use and evaluates them against plain
 * value rows. A resolver supplies each column's index and type, and ignores case. Each expression
 * is checked on a full row and on a row where only the account sequence is set, so every
 * comparison with a null can be seen. Malformed text, or an unknown column, fails while the
 * expression is being built.
 */
#include "platform/data/FilterExpression.h"

#include "platform/core/Excecoes.h"

#include <gtest/gtest.h>

using namespace kelto;

namespace {
// Columns: 0 imprime (float), 1 sequencial_conta_corrente (float), 2 nome (text), 3 data (date).
int resolve(const QString& name, FieldType& type)
{
    // Lower-casing here is what lets the upper-case expression resolve.
    const QString n = name.toLower();
    if (n == u"imprime") {
        type = FieldType::Float;
        return 0;
    }
    if (n == u"sequencial_conta_corrente") {
        type = FieldType::Float;
        return 1;
    }
    if (n == u"nome") {
        type = FieldType::String;
        return 2;
    }
    if (n == u"data") {
        type = FieldType::DateTime;
        return 3;
    }
    // -1 marks an unknown name; the parser turns it into EDatabaseError, as in "conta = 12".
    return -1;
}
}  // namespace

TEST(FilterExpression, MatchesTheFormsFilters)
{
    const QVector<QVariant> linha{1.0, 12.0, QStringLiteral("Dona Ana"), 45000.0};
    // Only column 1 holds a value, so only comparisons on sequencial_conta_corrente can be true
    // for this row.
    const QVector<QVariant> nulos{QVariant(), 12.0, QVariant(), QVariant()};
    struct Caso {
        const char* expr;
        bool linha;
        bool nulos;
    };
    const Caso casos[] = {
        {"(imprime = 1) and (sequencial_conta_corrente = 12)", true, false},
        {"(IMPRIME = 1) AND (SEQUENCIAL_CONTA_CORRENTE = 13)", false, false},
        {"imprime = 0 or sequencial_conta_corrente = 12", true, true},
        {"not (imprime = 1)", false, true},  // NULL = 1 is false, so not(...) is true
        {"imprime <> 1", false, false},
        {"sequencial_conta_corrente >= 12 and sequencial_conta_corrente < 12.5", true, true},
        {"nome = 'Dona Ana'", true, false},
        {"nome = 'Dona*'", true, false},
        {"nome is null", false, true},
        {"nome is not null", true, false},
        {"nome = null", false, true},
        {"data = '15/03/2023'", true, false},
        {"data > '14/03/2023'", true, false},
        {"imprime = '1'", true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.expr);
        const FilterExpression f(QString::fromUtf8(c.expr), resolve);
        EXPECT_EQ(f.matches(linha), c.linha);
        EXPECT_EQ(f.matches(nulos), c.nulos);
    }
}

TEST(FilterExpression, MalformedOrUnknownFieldIsAnError)
{
    // These cover, in order: an unclosed parenthesis, a missing operand, a missing operator, an
    // unknown column, an unterminated string, a lone keyword, and an unmatched closing
    // parenthesis.
    const char* maus[] = {"(imprime = 1", "imprime = ", "imprime 1", "conta = 12", "nome = 'aberto", "and", "imprime = 1)"};
    for (const char* e : maus) {
        SCOPED_TRACE(e);
        EXPECT_THROW(FilterExpression(QString::fromUtf8(e), resolve), EDatabaseError);
    }
}
