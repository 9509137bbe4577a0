#pragma once
// One unit of work on a connection: what it writes is kept only once it is confirmed, and undone
// when it is left unconfirmed. Outside a transaction of the caller's it is a transaction of its
// own; inside one, a savepoint of the given name that the caller's commit settles.
#include "platform/sqlite/Connection.h"

#include <QString>
#include <functional>
#include <utility>

namespace kelto::sql {

class UnidadeTrabalho {
public:
    UnidadeTrabalho(Connection& c, const QString& savepoint) : c_(c), savepoint_(savepoint), propria_(!c.inTransaction())
    {
        if (propria_)
            c_.startTransaction();
        else
            c_.execScript(QStringLiteral("SAVEPOINT ") + savepoint_);
    }
    ~UnidadeTrabalho()
    {
        if (feita_) return;
        try {
            if (propria_)
                c_.rollback();
            else
                c_.execScript(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(savepoint_));
        } catch (...) {
            // the connection is gone: nothing of the unit was kept
        }
    }
    UnidadeTrabalho(const UnidadeTrabalho&) = delete;
    UnidadeTrabalho& operator=(const UnidadeTrabalho&) = delete;

    // `fim`, when given, is told how the transaction that keeps the unit ends (committed or
    // not): at once by its own commit, or later by the caller's commit or rollback. A unit never
    // confirmed tells nothing.
    void Confirma(std::function<void(bool confirmada)> fim = {})
    {
        if (propria_) {
            if (fim) c_.aoTerminarTransacao(std::move(fim));
            c_.commit();
        } else {
            c_.execScript(QStringLiteral("RELEASE ") + savepoint_);
            if (fim) c_.aoTerminarTransacao(std::move(fim));
        }
        feita_ = true;
    }

private:
    Connection& c_;
    QString savepoint_;
    bool propria_;
    bool feita_ = false;
};

}  // namespace kelto::sql
