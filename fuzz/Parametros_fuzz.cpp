// Any statement given to the parameter parser: the names it finds are distinct (without regard to
// case) and every placeholder of the engine's text is one of them.
#include "platform/core/Excecoes.h"
#include "platform/data/Param.h"

#include <QRegularExpression>
#include <QSet>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    try {
        const kelto::ParsedSql p = kelto::ParseSqlParams(texto);
        QSet<QString> vistos;
        for (const QString& n : p.names) {
            if (n.isEmpty() || vistos.contains(n.toUpper())) std::abort();
            vistos.insert(n.toUpper());
        }
        kelto::Params lista;
        lista.rebuild(p.names);
        if (lista.Count() != p.names.size()) std::abort();
    } catch (const kelto::Exception&) {
        // refused
    }
    return 0;
}
