#include "platform/data/StatementLog.h"

#include <QRegularExpression>
#include <deque>

namespace kelto {
namespace {
std::deque<QString>& entries()
{
    static std::deque<QString> log;
    return log;
}
}  // namespace

void StatementLog::Record(const QString& sql)
{
    auto& log = entries();
    if (static_cast<int>(log.size()) >= kMaxEntries) log.pop_front();
    // Queries opened again and again, a few in turn, record the same texts: the answer for each
    // of the last few stands.
    static QString recentes[4];  // texts without a password; they share their text with the callers'
    static int proximo = 0;
    for (const QString& r : recentes)
        if (!r.isNull() && sql == r) {
            log.push_back(r);
            return;
        }
    // "SET ROLE x IDENTIFIED BY secret" carries a password in its text.
    if (sql.contains(QLatin1String("IDENTIFIED"), Qt::CaseInsensitive)) {
        static const QRegularExpression secret(QStringLiteral("(IDENTIFIED\\s+BY\\s+)(\"[^\"]*\"|\\S+)"),
                                               QRegularExpression::CaseInsensitiveOption);
        QString masked = sql;
        masked.replace(secret, QStringLiteral("\\1***"));
        log.push_back(masked);  // a text with a password is not kept for later
        return;
    }
    recentes[proximo] = sql;
    proximo = (proximo + 1) % 4;
    log.push_back(sql);
}

QStringList StatementLog::Entries()
{
    const auto& log = entries();
    return QStringList(log.begin(), log.end());
}

void StatementLog::Clear() { entries().clear(); }

}  // namespace kelto
