/*
 * Tests turning SQL text into engine text and parameter names, typed values in one parameter, and
 * keeping values when a parameter list is rebuilt. ParseSqlParams replaces each ":name" outside
 * quotes and comments with a numbered "?n" placeholder and lists the names in first-seen order.
 */
#include "platform/data/Param.h"

#include "platform/core/Excecoes.h"

#include <gtest/gtest.h>

using namespace kelto;

TEST(Param, ParsesNamesOutsideLiteralsQuotesAndComments)
{
    struct Caso {
        const char* sql;
        const char* motor;
        QStringList nomes;
    };
    // Each case gives the source SQL, the expected engine text and the expected names. A name
    // repeated in another case gets its first number, and the first spelling is the one listed.
    // The ":" of ":=" starts no parameter.
    const Caso casos[] = {
        {"select * from t where a = :a and b = :B and c = :A", "select * from t where a = ?1 and b = ?2 and c = ?1", {"a", "B"}},
        {"select ':nao' from t where x = :sim", "select ':nao' from t where x = ?1", {"sim"}},
        {"select \"a:b\" from t", "select \"a:b\" from t", {}},
        {"select 1 /* :nao */ from t -- :nem\r\n where y = :y", "select 1 /* :nao */ from t -- :nem\r\n where y = ?1", {"y"}},
        {"begin x := 1; end;", "begin x := 1; end;", {}},
        {"select to_char(d, 'hh24:mi') from t where k = :chave_1",
         "select to_char(d, 'hh24:mi') from t where k = ?1",
         {"chave_1"}},
        {"select 'it''s :x' from t where z=:z", "select 'it''s :x' from t where z=?1", {"z"}},
        {"BEGIN KELTO.PKG_KELTO.SET_EMPRESA(:empresa); END;", "BEGIN KELTO.PKG_KELTO.SET_EMPRESA(?1); END;", {"empresa"}},
        // Case as a parameter is looked up: the dotless "ı" is not "i", though both upper-case to "I".
        {"select :i, :\xC4\xB1, :I from dual", "select ?1, ?2, ?1 from dual", {"i", QString::fromUtf16(u"\u0131")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        const ParsedSql p = ParseSqlParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.engineText, QString::fromUtf8(c.motor));
        EXPECT_EQ(p.names, c.nomes);
    }
}

TEST(Param, TypedValues)
{
    Param p(QStringLiteral("x"));
    EXPECT_FALSE(p.Bound());
    p.setAsFloat(12.5);
    EXPECT_EQ(p.DataType(), FieldType::Float);
    // The text form uses a comma as the decimal separator.
    EXPECT_EQ(p.AsString(), QStringLiteral("12,5"));
    p.setAsDate(QDate(2023, 3, 15));
    EXPECT_EQ(p.DataType(), FieldType::Date);
    // The engine value is a day count, so 2023-03-15 is 45000.0, and 18:00 adds 0.75 of a day,
    // giving 45000.75 below.
    EXPECT_EQ(p.engineValue().toDouble(), 45000.0);
    p.setAsDate(45000.75);  // a date drops the time of day
    EXPECT_EQ(p.engineValue().toDouble(), 45000.0);
    p.setAsDateTime(QDateTime(QDate(2023, 3, 15), QTime(18, 0)));
    EXPECT_EQ(p.engineValue().toDouble(), 45000.75);
    p.setAsString(QStringLiteral("12,5x"));
    EXPECT_THROW(p.AsFloat(), EConvertError);
    p.Clear();
    // Clear leaves the parameter bound, with a null value.
    EXPECT_TRUE(p.Bound());
    EXPECT_TRUE(p.IsNull());
    p.setValue(QVariant(qint64(7)));
    EXPECT_EQ(p.DataType(), FieldType::Integer);
}

TEST(Param, RebuildKeepsValuesOfTheSameName)
{
    Params ps;
    ps.rebuild({QStringLiteral("SEQUENCIAL"), QStringLiteral("data")});
    ps.ParamByName(QStringLiteral("sequencial")).setAsFloat(8);
    ps.ParamByName(QStringLiteral("DATA")).setAsDate(QDate(2024, 1, 2));
    // Names are matched ignoring case, so "Sequencial" keeps the value 8. "data" is not in the new
    // list, so it is dropped and looking it up throws.
    ps.rebuild({QStringLiteral("Sequencial"), QStringLiteral("outro")});
    EXPECT_EQ(ps.Count(), 2);
    EXPECT_TRUE(ps.ParamByName(QStringLiteral("SEQUENCIAL")).Bound());
    EXPECT_EQ(ps.ParamByName(QStringLiteral("SEQUENCIAL")).AsFloat(), 8.0);
    EXPECT_FALSE(ps.ParamByName(QStringLiteral("outro")).Bound());
    EXPECT_THROW(ps.ParamByName(QStringLiteral("data")), EDatabaseError);
}
