/*
 * Gives each test its own copy of the demo database in a temporary directory, opened as FINANCEIRO
 * for company 1 and attached to the Data_Base object. SetUp also points every account's remittance
 * directory into that directory, fixes the remittance clock and installs the scripted dialog seam.
 * TearDown releases the seam, then detaches and drops the Database before the connection it points
 * to. conecta can be called again in the middle of a test to switch user.
 */
#include "BaseEnvio.h"

#include "remittance/ProcedimentoGeracao.h"
#include "tests/support/ModeloDemo.h"

#include <QDir>
#include <QFile>

namespace kelto::teste {

void BaseEnvio::SetUpTestSuite() { ModeloDemo(kSenhaDemo); }

void BaseEnvio::SetUp()
{
    pasta_ = std::make_unique<QTemporaryDir>();
    arquivo_ = pasta_->path() + QStringLiteral("/teste.db");
    ASSERT_TRUE(QFile::copy(ModeloDemo(kSenhaDemo), arquivo_));
    conecta(QStringLiteral("FINANCEIRO"));
    // Every account gets a fresh remittance directory of this test.
    exec(QStringLiteral("UPDATE KELTO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = '%1/remessa/' || "
                        "SEQUENCIAL_CONTA_CORRENTE || '/'")
             .arg(pasta_->path()));
    // The UPDATE stores <temp>/remessa/<account>/ for each account, so account 3 gets
    // .../remessa/3/, the path dirRemessa(3) builds. Only accounts 1 to 20 get a directory.
    for (int conta = 1; conta <= 20; ++conta) QDir().mkpath(dirRemessa(conta));
    RelogioRemessa() = [] { return QDateTime(QDate(2025, 3, 5), QTime(10, 20, 30)); };
    seam_ = std::make_unique<ui::ScopedDialogs>(roteiro);
}

void BaseEnvio::TearDown()
{
    seam_.reset();
    if (db_) db_->setHandle(nullptr);
    db_.reset();
    con_.reset();
}

void BaseEnvio::conecta(const QString& usuario)
{
    if (db_) db_->setHandle(nullptr);
    db_.reset();
    sql::ConnectionOptions o;
    o.path = arquivo_;
    o.user = usuario;
    o.password = kSenhaDemo;
    con_ = sql::Connection::open(o);
    con_->exec(QStringLiteral("BEGIN KELTO.PKG_KELTO.SET_EMPRESA(1); END;"));
    db_ = std::make_unique<Database>(QStringLiteral("Data_Base"));
    db_->setHandle(con_.get());
    db_->Params.setValue(QStringLiteral("SERVER NAME"), arquivo_);
    db_->Params.setValue(QStringLiteral("USER NAME"), usuario);
}

QVariant BaseEnvio::valor(const QString& sql)
{
    auto st = con_->prepare(sql);
    // The first column of the first row, or an invalid QVariant when there is no row. Callers then
    // read an empty string or 0 from it.
    return st->step() ? st->column(0) : QVariant();
}

void BaseEnvio::exec(const QString& sql) { con_->exec(sql); }

QString BaseEnvio::dirRemessa(int conta) { return pasta_->path() + QStringLiteral("/remessa/%1/").arg(conta); }

}  // namespace kelto::teste
