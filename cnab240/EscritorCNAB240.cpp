/*
 * Walks a remittance's batches in order and renders each record through its table into one reused
 * line. Each line goes to the caller's `grava`, and the counters are bumped right after. All
 * overloads end in the last one. Those without a layout pass the generic one. The grouped-batches
 * overload splits its input into a batch list and an item callback. The list-returning overload
 * collects lines through a sink. The source `f` carries the shared state: the context, the current
 * batch and item, the item's values and, just before each trailer, the batch's totals.
 */
#include "cnab240/EscritorCNAB240.h"

#include "platform/core/Excecoes.h"

namespace kelto {

namespace {

// Every record is rendered into the same text: `grava` takes it before the next one.
void EscreveRegistro(QString& linha, const TabelaCNAB240& tabela, const FonteCNAB240& f,
                     const std::function<void(const QString&)>& grava)
{
    RenderizaEm(linha, tabela, f);
    grava(linha);
}

}  // namespace

ArquivoCNAB240 EscreveCNAB240(const ContextoRemessa& contexto, const std::vector<LoteComItens>& lotes, qint64 totalPagamento)
{
    return EscreveCNAB240(LeiauteGenericoCNAB240(), contexto, lotes, totalPagamento);
}

ArquivoCNAB240 EscreveCNAB240(const LeiauteCNAB240& leiaute, const ContextoRemessa& contexto,
                              const std::vector<LoteComItens>& lotes, qint64 totalPagamento)
{
    ArquivoCNAB240 arq;
    // `arq` serves both as the counters, through its ContadoresRemessa base, and, through the
    // lambda, as the line list.
    EscreveCNAB240(leiaute, contexto, lotes, totalPagamento, arq, [&arq](const QString& linha) { arq.linhas << linha; });
    return arq;
}

void EscreveCNAB240(const ContextoRemessa& contexto, const std::vector<LoteComItens>& lotes, qint64 totalPagamento,
                    ContadoresRemessa& arq, const std::function<void(const QString&)>& grava)
{
    EscreveCNAB240(LeiauteGenericoCNAB240(), contexto, lotes, totalPagamento, arq, grava);
}

void EscreveCNAB240(const LeiauteCNAB240& leiaute, const ContextoRemessa& contexto, const std::vector<LoteComItens>& lotes,
                    qint64 totalPagamento, ContadoresRemessa& arq, const std::function<void(const QString&)>& grava)
{
    std::vector<LoteRemessa> soLotes;
    soLotes.reserve(lotes.size());
    // The callback reaches back into `lotes` by the same index the core overload walks, so batch
    // i's items are `lotes[i].itens`.
    for (const LoteComItens& l : lotes) soLotes.push_back(l.lote);
    auto itensDoLote = [&lotes](std::size_t i, const std::function<void(const ItemArquivo&)>& f) {
        for (const ItemArquivo& item : lotes[i].itens) f(item);
    };
    EscreveCNAB240(leiaute, contexto, soLotes, itensDoLote, totalPagamento, arq, grava);
}

void EscreveCNAB240(const LeiauteCNAB240& leiaute, const ContextoRemessa& contexto, const std::vector<LoteRemessa>& lotes,
                    const ItensDoLoteCNAB240& itensDoLote, qint64 totalPagamento, ContadoresRemessa& arq,
                    const std::function<void(const QString&)>& grava)
{
    arq.total_pagamento = totalPagamento;
    FonteCNAB240 f;
    f.contexto = &contexto;
    // Every item's values are computed against this one generation date.
    const QDate hoje = contexto.geracao.date();
    bool headerEscrito = false;
    QString linha;  // every record's room
    // With headerSemLotes the file header is written before any batch, so even a file without
    // batches gets one. Otherwise it waits for the first batch, so `f.lote` and `f.versaoLote` are
    // already set when it renders.
    if (leiaute.headerSemLotes) {
        EscreveRegistro(linha, *leiaute.headerArquivo, f, grava);
        ++arq.header_trailler;
        ++arq.qtde_linhas;
        headerEscrito = true;
    }

    for (std::size_t indice = 0; indice < lotes.size(); ++indice) {
        const LoteRemessa& lote = lotes[indice];
        // An unknown form throws before this batch's header. Records of earlier batches have
        // already been handed on and counted.
        const std::optional<FormaCNAB240> forma = leiaute.forma(FormaLancamento(lote.MODALIDADE_PAGAMENTO), contexto.parametro);
        if (!forma)
            throw EConvertError(QStringLiteral("Forma de lançamento \"%1\" sem leiaute CNAB 240").arg(lote.MODALIDADE_PAGAMENTO));
        f.lote = &lote;
        f.versaoLote = forma->versaoLote;
        // Cleared so the batch header sees no item left over from the previous batch.
        f.item = nullptr;
        if (!headerEscrito) {
            EscreveRegistro(linha, *leiaute.headerArquivo, f, grava);
            ++arq.header_trailler;
            ++arq.qtde_linhas;
            headerEscrito = true;
        }
        EscreveRegistro(linha, *leiaute.headerLote, f, grava);
        int registrosLote = 2;  // the batch header and, in advance, its trailer
        qint64 totalLote = 0, acrescimosLote = 0, descontosLote = 0;
        ++arq.header_trailler;
        ++arq.qtde_linhas;

        // The detail records, thousands in a batch, each over its table's model line.
        std::vector<MoldeRegistro<FonteCNAB240>> moldes;
        moldes.reserve(forma->detalhes.size());
        // `moldes[k]` matches `forma->detalhes[k]`, which is how the loop below picks the model
        // for each detail.
        for (const DetalheCNAB240& d : forma->detalhes) moldes.emplace_back(*d.tabela);

        // The sequence restarts in every batch.
        f.sequencia = 0;
        itensDoLote(indice, [&](const ItemArquivo& item) {
            f.item = &item;
            // A layout's own `valores` replaces CalculaValores for every item.
            f.valores = leiaute.valores ? leiaute.valores(item, contexto.pagamento.DATA_PAGAMENTO, hoje)
                                        : CalculaValores(item, contexto.pagamento.DATA_PAGAMENTO, hoje);
            bool escreveu = false;
            // With sequenciaPorLinha, the number advances once per item, so an item writing A and
            // B puts 1 on both. Otherwise each record gets its own number, 1 then 2.
            if (leiaute.sequenciaPorLinha) ++f.sequencia;
            for (std::size_t k = 0; k < forma->detalhes.size(); ++k) {
                const DetalheCNAB240& d = forma->detalhes[k];
                // A detail whose condition rejects the item writes nothing and takes no sequence
                // number.
                if (d.quando && !d.quando(item)) continue;
                if (!leiaute.sequenciaPorLinha) ++f.sequencia;
                moldes[k].RenderizaEm(linha, f);
                grava(linha);
                ++registrosLote;
                // This counts records, not items: an item writing A and B adds 2.
                ++arq.qtde_titulos;
                ++arq.qtde_linhas;
                escreveu = true;
            }
            // An item whose details were all skipped adds nothing to the batch totals or to
            // `valor_pagar`.
            if (escreveu) {
                // The first present rule wins: the form's `valorLote`, then the layout's
                // `somaLote`, then the net amount under `totalLiquido`, else V. With V=1000, S=50
                // and D=20, the net amount is 1000-50+20 = 970.
                totalLote += forma->valorLote      ? forma->valorLote(f.valores)
                             : leiaute.somaLote    ? leiaute.somaLote(f.valores)
                             : forma->totalLiquido ? f.valores.V - f.valores.S + f.valores.D
                                                   : f.valores.V;
                acrescimosLote += f.valores.S;
                descontosLote += f.valores.D;
                arq.valor_pagar += f.valores.V;
            }
        });
        f.item = nullptr;
        f.registrosLote = registrosLote;
        f.totalLote = totalLote;
        f.acrescimosLote = acrescimosLote;
        f.descontosLote = descontosLote;
        // A form's own trailer takes precedence over the layout's batch trailer.
        EscreveRegistro(linha, forma->trailerLote ? *forma->trailerLote : *leiaute.trailerLote, f, grava);
        ++arq.header_trailler;
        ++arq.qtde_linhas;
    }

    f.lote = nullptr;
    // Read from the last batch's QTDE_LOTES field, not from `lotes.size()`. With no batches it is
    // 0.
    f.qtdeLotes = lotes.empty() ? 0 : lotes.back().QTDE_LOTES;
    // After the file header, one batch header, three details and a batch trailer, qtde_linhas is
    // 6, so the trailer writes 7.
    f.qtdeLinhas = arq.qtde_linhas + 1;  // the trailer counts itself
    EscreveRegistro(linha, *leiaute.trailerArquivo, f, grava);
    ++arq.header_trailler;
    ++arq.qtde_linhas;
}

}  // namespace kelto
