/*
 * Answers a PagFor remittance in two passes. The first pass calls decide for each detail line
 * starting with "1", numbering them from 1, and notes whether any item was scheduled. The second
 * pass rewrites the header and the details, using those answers in the same order.
 */
#include "simulator/SimuladorPagFor.h"

#include <vector>

namespace kelto::simulacao {

QStringList SimulaRetornoPagFor(const QStringList& remessa, const QDate& dataEfetiva, const DecisaoBanco& decide)
{
    // The answers first: the header's kind of file depends on them.
    std::vector<RespostaBanco> respostas;
    bool agendamento = false;
    for (const QString& linha : remessa) {
        if (!linha.startsWith(u'1')) continue;
        respostas.push_back(decide(static_cast<int>(respostas.size()) + 1, linha.mid(119, 16).trimmed()));
        agendamento = agendamento || respostas.back().desfecho == Desfecho::Agendado;
    }
    QStringList retorno;
    size_t ordem = 0;
    for (QString linha : remessa) {
        if (linha.startsWith(u'0')) {
            poe(linha, 68, agendamento ? QStringLiteral("1") : QStringLiteral("2"));
            poe(linha, 106, QStringLiteral("1"));
        } else if (linha.startsWith(u'1')) {
            // ordem walks respostas in the order the first pass filled it, one entry per line
            // starting with "1".
            const RespostaBanco& r = respostas[ordem++];
            QString codigos = r.ocorrencias;
            if (codigos.isEmpty()) {
                // A paid item's default code depends on the whole file: it is "HF" as soon as any
                // item in the file was scheduled.
                codigos = r.desfecho == Desfecho::Agendado    ? QStringLiteral("BD")
                          : r.desfecho == Desfecho::Rejeitado ? QStringLiteral("AE")
                          : agendamento                       ? QStringLiteral("HF")
                                                              : QStringLiteral("BW");
            }
            poe(linha, 279, codigos.leftJustified(10, u' ', true));
            const QDate d = r.data.isValid() ? r.data : dataEfetiva;
            poe(linha, 266, d.toString(QStringLiteral("yyyyMMdd")));
        }
        retorno.append(linha);
    }
    return retorno;
}

}  // namespace kelto::simulacao
