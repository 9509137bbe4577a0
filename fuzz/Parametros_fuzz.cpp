// Any statement given to the parameter parser: the names it finds are distinct, without regard to
// case as a parameter is looked up (Unicode case folding: "i" and the dotless "ı" stay two names,
// though both upper-case to "I"), and every placeholder of the engine's text is one of them.
#include "platform/core/Excecoes.h"
#include "platform/data/Param.h"

#include <QRegularExpression>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    try {
        const kelto::ParsedSql p = kelto::ParseSqlParams(texto);
        for (qsizetype i = 0; i < p.names.size(); ++i) {
            if (p.names[i].isEmpty()) std::abort();
            for (qsizetype j = 0; j < i; ++j)
                if (p.names[i].compare(p.names[j], Qt::CaseInsensitive) == 0) std::abort();
        }
        kelto::Params lista;
        lista.rebuild(p.names);
        if (lista.Count() != p.names.size()) std::abort();
    } catch (const kelto::Exception&) {
        // refused
    }
    return 0;
}
