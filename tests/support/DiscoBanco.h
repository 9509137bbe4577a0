#pragma once
// The engine's default file system wrapped for a test: every write and sync of a database's files
// asks the test first and does what it is told (goes through, fails with the engine's code, or the
// test ends the process there). Registered as the default while it lives; one at a time.
#include <functional>
#include <sqlite3.h>

namespace kelto::teste {

enum class ArquivoBanco { Principal, Diario, Log, Outro };  // the file, its rollback journal, its write-ahead log
enum class OperacaoBanco { Escrita, Sincronia };

class DiscoBanco {
public:
    // SQLITE_OK lets the operation through; any other code is what the engine gets instead. `fim`
    // is where a write ends in its file (0 for a sync).
    using Decide = std::function<int(ArquivoBanco, OperacaoBanco, sqlite3_int64 fim)>;
    // With `principalSomenteLeitura` the database file itself is opened for reading only.
    explicit DiscoBanco(Decide decide, bool principalSomenteLeitura = false);
    ~DiscoBanco();
    DiscoBanco(const DiscoBanco&) = delete;
    DiscoBanco& operator=(const DiscoBanco&) = delete;
};

}  // namespace kelto::teste
