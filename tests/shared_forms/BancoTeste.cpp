/*
 * Builds one test database per fixture. It opens an in-memory SQLite connection loaded with the
 * two schema scripts, adds SQL-callable package functions and procedures whose behaviour and call
 * counts the test controls through public fields, and inserts one company row. Finally it attaches
 * the connection to the Database named Data_Base, so code under test finds it by that name.
 */
#include "BancoTeste.h"

#include "platform/core/Excecoes.h"

#include <QFile>
#include <memory>

namespace kelto::teste {

namespace {

// Reads a schema script relative to the source tree. A missing file throws EInOutError naming the
// full path, so the fixture fails at construction rather than running on an empty schema.
QString arquivo(const char* nome)
{
    QFile f(QStringLiteral(KELTO_SOURCE_DIR "/database/schema/") + QString::fromLatin1(nome));
    if (!f.open(QIODevice::ReadOnly)) throw EInOutError(QStringLiteral("sem o esquema ") + f.fileName());
    return QString::fromUtf8(f.readAll());
}

}  // namespace

BancoTeste::BancoTeste()
{
    sql::ConnectionOptions o;
    o.path = QStringLiteral(":memory:");
    con_ = sql::Connection::open(o);
    con_->execScript(arquivo("01_KELTO.sql"));
    con_->execScript(arquivo("02_KELTO_FIS.sql"));
    // The callbacks capture this, so a BancoTeste must stay at its address for as long as the
    // connection can call them.
    con_->registerFunction(QStringLiteral("KELTO.PKG_ERRO.MENSAGEM_ERRO"), 1,
                           [this](sql::Connection&, const QVector<QVariant>& a) -> QVariant {
                               if (falhaMensagem) throw EDatabaseError(QStringLiteral("conexão perdida"));
                               return QStringLiteral("Amigável: ") + a.value(0).toString();
                           });
    con_->registerFunction(QStringLiteral("KELTO.PKG_KELTO.GET_EMPRESA"), 0,
                           [](sql::Connection&, const QVector<QVariant>&) -> QVariant { return qint64(1); });
    con_->registerProcedure(QStringLiteral("KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"),
                            [this](sql::Connection& c, const QVector<QVariant>&) -> QVariant {
                                ++gravaChamadas;
                                // Each row of origem is bound in order to parameters 1 to 6 of the
                                // insert. An empty origem writes nothing but still counts the
                                // call.
                                for (const QVariantList& r : origem) {
                                    auto st = c.prepare(
                                        QStringLiteral("insert into KELTO_FIS.INCONSISTENCIA_CONTABILIZACAO"
                                                       " (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
                                                       " values (?1, ?2, ?3, ?4, ?5, ?6)"));
                                    for (int i = 0; i < r.size(); ++i) st->bind(i + 1, r[i]);
                                    st->step();
                                }
                                return {};
                            });
    con_->registerProcedure(QStringLiteral("KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"),
                            [this](sql::Connection&, const QVector<QVariant>&) -> QVariant {
                                ++zeraChamadas;
                                return {};
                            });
    exec(QStringLiteral("insert into KELTO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) values (1, 'Frigorífico Demo Ltda')"));
    // Attached only after the schema and the company row exist.
    db_.setHandle(con_.get());
}

// Detaches the handle first, so the named Database no longer points at this connection once it is
// released.
BancoTeste::~BancoTeste() { db_.setHandle(nullptr); }

void BancoTeste::exec(const QString& sql) { con_->exec(sql); }

QVariant BancoTeste::valor(const QString& sql)
{
    auto st = con_->prepare(sql);
    // With no row the result is an invalid QVariant, which toInt reads as 0.
    return st->step() ? st->column(0) : QVariant();
}

}  // namespace kelto::teste
