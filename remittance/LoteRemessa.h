#pragma once
// One row of Q_Lote: a CNAB 240 batch, one per (FINALIDADE_DOC, MODALIDADE_PAGAMENTO) pair.
#include <QString>

namespace kelto {

struct LoteRemessa {
    QString FINALIDADE_DOC;
    QString MODALIDADE_PAGAMENTO;
    int NUMERO_LOTE = 0;  // 1, 2, 3 ... in the order of the rows
    int QTDE_LOTES = 0;   // the number of batches, the same on every row
};

}  // namespace kelto
