/*
 * Checks Strings, the line list used for SQL text: Text ends each line with CRLF, setText splits
 * at any break, name=value lookups ignore the name's case, and the change callback fires once per
 * call that actually changes something. Also checks that StatementLog masks the password after
 * IDENTIFIED BY and keeps at most kMaxEntries.
 */
#include "platform/data/Strings.h"

#include <gtest/gtest.h>

using namespace kelto;

TEST(Strings, TextEndsEveryLineWithCrLf)
{
    Strings s;
    s.Add(QStringLiteral("select 1"));
    s.Add(QStringLiteral("  from dual "));
    EXPECT_EQ(s.Text(), QStringLiteral("select 1\r\n  from dual \r\n"));
    s.Clear();
    EXPECT_EQ(s.Text(), QString());
}

TEST(Strings, SetTextSplitsAtAnyLineBreak)
{
    struct Caso {
        const char* texto;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        Strings s;
        s.setText(QString::fromUtf8(c.texto));
        EXPECT_EQ(s.lines(), c.linhas);
    }
}

TEST(Strings, ValuesByNameIgnoreCase)
{
    Strings s;
    s = QStringList{QStringLiteral("SERVER NAME=base.db"), QStringLiteral("USER NAME=kelto"), QStringLiteral("X=a=b")};
    EXPECT_EQ(s.Values(QStringLiteral("server name")), QStringLiteral("base.db"));
    // Only the first = splits name from value, so X reads a=b.
    EXPECT_EQ(s.Values(QStringLiteral("X")), QStringLiteral("a=b"));
    EXPECT_EQ(s.Values(QStringLiteral("PASSWORD")), QString());
    // setValue replaces an existing line in place with the new name spelling, and appends a
    // missing name at the end.
    s.setValue(QStringLiteral("user name"), QStringLiteral("outro"));
    s.setValue(QStringLiteral("PASSWORD"), QStringLiteral("p"));
    EXPECT_EQ(s.lines(), (QStringList{"SERVER NAME=base.db", "user name=outro", "X=a=b", "PASSWORD=p"}));
}

TEST(Strings, EveryChangeIsHeard)
{
    Strings s;
    int changes = 0;
    s.setOnChange([&] { ++changes; });
    s.Add(QStringLiteral("a"));
    s.Insert(0, QStringLiteral("b"));
    s.Delete(1);
    s.setText(QStringLiteral("x\r\ny"));
    s.Clear();
    s.Clear();  // already empty: nothing changed
    // Five changes: Add, Insert, Delete, setText and the first Clear.
    EXPECT_EQ(changes, 5);
}

#include "platform/data/StatementLog.h"

TEST(StatementLog, KeepsTheTextButNeverARolePassword)
{
    StatementLog::Clear();
    StatementLog::Record(QStringLiteral("select 1\r\nfrom dual\r\n"));
    StatementLog::Record(QStringLiteral("SET ROLE KELTO_USER IDENTIFIED BY ABC123XYZ\r\n"));
    // Matching ignores case, and a quoted password is masked whole, quotes included.
    StatementLog::Record(QStringLiteral("set role kelto_user identified by \"a b\""));
    EXPECT_EQ(StatementLog::Entries(), (QStringList{"select 1\r\nfrom dual\r\n", "SET ROLE KELTO_USER IDENTIFIED BY ***\r\n",
                                                    "set role kelto_user identified by ***"}));
    // Going five past the cap drops the oldest entries, so the last entry is the newest number.
    for (int i = 0; i < StatementLog::kMaxEntries + 5; ++i) StatementLog::Record(QString::number(i));
    EXPECT_EQ(StatementLog::Entries().size(), StatementLog::kMaxEntries);
    EXPECT_EQ(StatementLog::Entries().last(), QString::number(StatementLog::kMaxEntries + 4));
    StatementLog::Clear();
    EXPECT_TRUE(StatementLog::Entries().isEmpty());
}
