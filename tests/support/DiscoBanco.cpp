/*
 * Wraps the engine's default VFS for a test. The constructor copies the default VFS, puts its own
 * Open in the copy and registers that copy as the new default. Open sorts each file by its open
 * flags and, when asked, opens the main database read-only. It opens the real file inside the same
 * allocation and hands the engine kMetodos, which pass every call on to the real file. Write and
 * Sync ask the Decide callback first. All state is held in namespace globals, so only one instance
 * can work at a time.
 */
#include "tests/support/DiscoBanco.h"

namespace kelto::teste {
namespace {

// The VFS that was the default at construction; every open and every file call is passed on to it.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
DiscoBanco::Decide g_decide;
bool g_somenteLeitura = false;

// The engine gives each file szOsFile bytes, as the constructor sets it. This header comes first,
// so the engine's sqlite3_file* is also an Arquivo*. The real VFS's own file follows right after
// it, and real() reaches it with this + 1.
struct Arquivo {
    sqlite3_file base;
    ArquivoBanco tipo;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
Arquivo* A(sqlite3_file* f) { return reinterpret_cast<Arquivo*>(f); }
sqlite3_file* R(sqlite3_file* f) { return A(f)->real(); }

// Without a Decide callback every operation goes through. The kind passed is the one Open recorded
// for this file.
int Pergunta(sqlite3_file* f, OperacaoBanco op, sqlite3_int64 fim)
{
    return g_decide ? g_decide(A(f)->tipo, op, fim) : SQLITE_OK;
}

int Close(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    // The test is told where the write ends: 4096 bytes at offset 8192 give fim 12288. A refused
    // write returns that code before the real file is touched.
    if (const int rc = Pergunta(f, OperacaoBanco::Escrita, o + n); rc != SQLITE_OK) return rc;
    return R(f)->pMethods->xWrite(R(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 t) { return R(f)->pMethods->xTruncate(R(f), t); }
int Sync(sqlite3_file* f, int fl)
{
    // A sync asks with fim 0. Reads, truncates and locks are never asked.
    if (const int rc = Pergunta(f, OperacaoBanco::Sincronia, 0); rc != SQLITE_OK) return rc;
    return R(f)->pMethods->xSync(R(f), fl);
}
int FileSize(sqlite3_file* f, sqlite3_int64* t) { return R(f)->pMethods->xFileSize(R(f), t); }
int Lock(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
int Unlock(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
int CheckReservedLock(sqlite3_file* f, int* r) { return R(f)->pMethods->xCheckReservedLock(R(f), r); }
int FileControl(sqlite3_file* f, int op, void* a) { return R(f)->pMethods->xFileControl(R(f), op, a); }
int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
int ShmMap(sqlite3_file* f, int i, int sz, int e, void volatile** p) { return R(f)->pMethods->xShmMap(R(f), i, sz, e, p); }
int ShmLock(sqlite3_file* f, int o, int n, int fl) { return R(f)->pMethods->xShmLock(R(f), o, n, fl); }
void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
int ShmUnmap(sqlite3_file* f, int d) { return R(f)->pMethods->xShmUnmap(R(f), d); }

// Version 2 offers the shared-memory methods, so the two fetch slots at the end stay null and the
// engine does not use them.
const sqlite3_io_methods kMetodos = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, sqlite3_filename nome, sqlite3_file* f, int flags, int* saida)
{
    auto* a = A(f);
    // Checked in this order, so a file carrying none of the three flags (a temporary file, for
    // instance) becomes Outro.
    a->tipo = (flags & SQLITE_OPEN_MAIN_DB)        ? ArquivoBanco::Principal
              : (flags & SQLITE_OPEN_MAIN_JOURNAL) ? ArquivoBanco::Diario
              : (flags & SQLITE_OPEN_WAL)          ? ArquivoBanco::Log
                                                   : ArquivoBanco::Outro;
    // Only the main database is made read-only: READWRITE and CREATE are cleared and READONLY is
    // set. Journals and logs open as the engine asked.
    if (g_somenteLeitura && a->tipo == ArquivoBanco::Principal)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = g_real->xOpen(g_real, nome, a->real(), flags, saida);
    // When the real open leaves no methods, the wrapper has none either, so the engine does not
    // call Close through kMetodos on a file that never opened.
    a->base.pMethods = a->real()->pMethods ? &kMetodos : nullptr;
    return rc;
}

}  // namespace

DiscoBanco::DiscoBanco(Decide decide, bool principalSomenteLeitura)
{
    // A null name gives the current default VFS. Copying it keeps every method other than xOpen as
    // the real VFS has it.
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    // Room for the Arquivo header plus the real file, laid out as Arquivo::real() expects.
    g_vfs.szOsFile = int(sizeof(Arquivo)) + g_real->szOsFile;
    g_vfs.zName = "kelto_disco_teste";
    g_vfs.xOpen = Open;
    // The copy carried the real VFS's link in the engine's list; it is cleared before the copy is
    // registered on its own.
    g_vfs.pNext = nullptr;
    g_decide = std::move(decide);
    g_somenteLeitura = principalSomenteLeitura;
    // Registered as the default (1), so connections that name no VFS go through the wrapper.
    sqlite3_vfs_register(&g_vfs, 1);
}

DiscoBanco::~DiscoBanco()
{
    // The callback and the read-only flag are reset, so a later instance starts clean; g_real is
    // set again by the next constructor.
    sqlite3_vfs_unregister(&g_vfs);
    g_decide = nullptr;
    g_somenteLeitura = false;
}

}  // namespace kelto::teste
