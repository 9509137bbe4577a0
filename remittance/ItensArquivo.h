#pragma once
// The items of the payment form's Q_Arquivo as a generator goes over them: one row at a time,
// read into one ItemArquivo, so that a payment of any size holds only the row at hand besides
// the query's own records. The columns are looked up by name once, at the first row read; a
// column the query lacks raises EDatabaseError then, and a text that is not a number where a
// number is due raises EConvertError at its row. Every pass moves Q_Arquivo's cursor and leaves
// it past the last row; the query stays open and unchanged while the items are in use.
#include "remittance/ItemArquivo.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace kelto {

class DataSet;

class ItensArquivo {
public:
    using Visita = std::function<void(const ItemArquivo&)>;

    explicit ItensArquivo(DataSet& Q_Arquivo);
    ~ItensArquivo();
    ItensArquivo(const ItensArquivo&) = delete;
    ItensArquivo& operator=(const ItensArquivo&) = delete;

    bool empty() const;
    int size() const;

    // f for every row from the first, in the query's order. The item handed on is valid only
    // during its call.
    void ParaCada(const Visita& f) const;
    // f for the rows whose FINALIDADE_DOC and MODALIDADE_PAGAMENTO are the pair given (a CNAB 240
    // batch), in the query's order; the other rows are read no further than the pair, and not at
    // all once a whole pass (of either kind) has told every row's pair.
    void ParaCadaDoPar(const QString& finalidade, const QString& modalidade, const Visita& f) const;
    ItemArquivo Primeiro() const;            // the first row; an empty item when there is none
    std::vector<ItemArquivo> Todos() const;  // every row at once, for the layouts that take them so

private:
    struct Leitor;
    Leitor& leitor() const;

    DataSet& q_;
    mutable std::unique_ptr<Leitor> leitor_;
};

}  // namespace kelto
