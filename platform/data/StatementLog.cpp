#include "platform/data/StatementLog.h"

#include <QRegularExpression>
#include <deque>

namespace kelto {
namespace {
std::deque<QString>& entries() {
    static std::deque<QString> log;
    return log;
}
}  // namespace

void StatementLog::Record(const QString& sql) {
    auto& log = entries();
    if (static_cast<int>(log.size()) >= kMaxEntries) log.pop_front();
    // A query opened again and again records the same text: the last answer stands.
    static QString last;  // shares its text with the caller's
    if (!last.isNull() && sql == last) {
        log.push_back(last);
        return;
    }
    // "SET ROLE x IDENTIFIED BY secret" carries a password in its text.
    if (sql.contains(QLatin1String("IDENTIFIED"), Qt::CaseInsensitive)) {
        static const QRegularExpression secret(QStringLiteral("(IDENTIFIED\\s+BY\\s+)(\"[^\"]*\"|\\S+)"),
                                               QRegularExpression::CaseInsensitiveOption);
        QString masked = sql;
        masked.replace(secret, QStringLiteral("\\1***"));
        log.push_back(masked);
        last = QString();  // a text with a password is not kept for later
        return;
    }
    last = sql;
    log.push_back(sql);
}

QStringList StatementLog::Entries() {
    const auto& log = entries();
    return QStringList(log.begin(), log.end());
}

void StatementLog::Clear() { entries().clear(); }

}  // namespace kelto
