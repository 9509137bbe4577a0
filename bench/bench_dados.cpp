// Look-ups the way a return reader does them: for every record of the file a query is created,
// its SQL set, the reference bound, the query opened, two columns read and the query freed.
// Beside it the same look-ups as one bare prepared statement of the SQLite C API. Prints the
// ratio of the two; the data layer should cost at most three times the bare loop.
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/StatementLog.h"
#include "platform/sqlite/Connection.h"
#include "platform/sqlite/Dialeto.h"
#include "platform/sqlite/FuncoesOracle.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kLinhas = 100000;
constexpr int kBuscas = 100000;

const char* const kSql[] = {
    "Select /*PRG #8027*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico ",
    " where sequencial_item_pagamento = :sequencial ",
    "   and (retorno <> 'O' or retorno is null) ",
};

QString g_arquivo;

void criaBase(const QString& arquivo)
{
    sqlite3* db = nullptr;
    sqlite3_open(arquivo.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL;"  // as the engine opens every file
                 "CREATE TABLE kelto_fin__item_pagamento_eletronico (sequencial_item_pagamento NUMBER NOT NULL,"
                 " sequencial_titulo_pagar NUMBER, id_titulo_pagar_modalidade NUMBER, retorno VARCHAR2(1));"
                 "CREATE UNIQUE INDEX pk_item ON kelto_fin__item_pagamento_eletronico(sequencial_item_pagamento);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO kelto_fin__item_pagamento_eletronico VALUES (?1, ?2, ?3, NULL)", -1, &st, nullptr);
    for (int i = 1; i <= kLinhas; ++i) {
        sqlite3_bind_int64(st, 1, i);
        sqlite3_bind_int64(st, 2, 500000 + i);
        sqlite3_bind_int64(st, 3, 900000 + i);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void BM_SqliteNua(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(g_arquivo.toUtf8().constData(), &db);
    kelto::sql::RegistraFuncoesOracle(db);  // the rewritten text may call them (ROWNUM does)
    QString texto;
    for (const char* l : kSql) texto += QString::fromUtf8(l) + QStringLiteral("\r\n");
    const QByteArray sqlite = kelto::sql::ReescreveOracle(kelto::ParseSqlParams(texto).engineText).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sqlite.constData(), -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        return;
    }
    for (auto _ : state) {
        double soma = 0;
        for (int i = 1; i <= kBuscas; ++i) {
            sqlite3_bind_double(st, 1, static_cast<double>(i));
            if (sqlite3_step(st) == SQLITE_ROW) soma += sqlite3_column_double(st, 1) + sqlite3_column_double(st, 2);
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(soma);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void BM_CamadaDeDados(benchmark::State& state)
{
    kelto::sql::ConnectionOptions o;
    o.path = g_arquivo;
    auto conn = kelto::sql::Connection::open(o);
    kelto::Database db(QStringLiteral("Data_Base"));
    db.setHandle(conn.get());
    for (auto _ : state) {
        double soma = 0;
        for (int i = 1; i <= kBuscas; ++i) {
            kelto::Query q;
            q.setDatabaseName(QStringLiteral("Data_Base"));
            for (const char* l : kSql) q.SQL.Add(QString::fromUtf8(l));
            q.ParamByName(QStringLiteral("sequencial")).setAsFloat(i);
            q.Open();
            if (!q.IsEmpty())
                soma += q.FieldByName(QStringLiteral("sequencial_titulo_pagar")).AsFloat()
                        + q.FieldByName(QStringLiteral("id_titulo_pagar_modalidade")).AsFloat();
        }
        benchmark::DoNotOptimize(soma);
        kelto::StatementLog::Clear();
    }
}

// Keeps the time per iteration of each benchmark, to print the ratio at the end.
class Coletor : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> tempos;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) tempos[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

BENCHMARK(BM_SqliteNua)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CamadaDeDados)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    g_arquivo = dir.filePath(QStringLiteral("bench.db"));
    criaBase(g_arquivo);
    benchmark::Initialize(&argc, argv);
    Coletor coletor;
    benchmark::RunSpecifiedBenchmarks(&coletor);
    benchmark::Shutdown();
    const double nua = coletor.tempos["BM_SqliteNua"];
    const double camada = coletor.tempos["BM_CamadaDeDados"];
    if (nua > 0 && camada > 0)
        std::printf("%d look-ups: data layer %.1f ms, bare SQLite %.1f ms, ratio %.2f (goal: at most 3)\n", kBuscas, camada, nua,
                    camada / nua);
    return 0;
}
