// Any text given to the dialect rewriter: it rewrites or refuses it (EDatabaseError), never
// crashes; what it gives back has its placeholders counted without fault.
#include "platform/core/Excecoes.h"
#include "platform/sqlite/Dialeto.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    try {
        kelto::sql::OpcoesDialeto opcoes;
        opcoes.ehRotina = [](const QString& nome) { return nome.startsWith(QStringLiteral("KELTO.")); };
        for (const kelto::sql::Comando& c : kelto::sql::TraduzOracle(texto, opcoes)) kelto::sql::MaiorParametro(c.sql);
        kelto::sql::MaiorParametro(kelto::sql::ReescreveOracle(texto));
    } catch (const kelto::Exception&) {
        // refused: as good as rewritten
    }
    return 0;
}
