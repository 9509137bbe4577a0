#include "cnab240/EscritorCNAB240.h"

#include "cnab240/CodigoBarras.h"
#include "platform/core/Excecoes.h"

namespace kelto {

namespace {

// One batch's detail records for one row, each with the next record sequence.
void EscreveDetalhes(FonteCNAB240& f, int forma, ArquivoCNAB240& arq, int& registrosLote,
                     const std::function<void(const QString&)>& grava) {
    auto escreve = [&](const TabelaCNAB240& t) {
        ++f.sequencia;
        grava(Renderiza(t, f));
        ++registrosLote;
        ++arq.qtde_titulos;
        ++arq.qtde_linhas;
    };
    switch (FamiliaDaForma(forma)) {
    case FamiliaCNAB240::Credito:
        escreve(SegmentoA_CNAB240());
        escreve(SegmentoB_CNAB240());
        break;
    case FamiliaCNAB240::Boleto:
        f.codigoBarras = CodigoBarrasSegmentoJ(*f.item);
        escreve(SegmentoJ_CNAB240());
        escreve(SegmentoJ52_CNAB240());
        break;
    case FamiliaCNAB240::ComBarras:
        escreve(SegmentoO_CNAB240());
        if (f.item->PAGAMENTO_FGTS == 1) escreve(SegmentoW_CNAB240());
        break;
    case FamiliaCNAB240::SemBarras:
        escreve(SegmentoN_CNAB240(forma));
        break;
    case FamiliaCNAB240::SemSegmento:
    case FamiliaCNAB240::Desconhecida:
        break;
    }
}

}  // namespace

ArquivoCNAB240 EscreveCNAB240(const ContextoRemessa& contexto, const std::vector<LoteComItens>& lotes,
                              qint64 totalPagamento) {
    ArquivoCNAB240 arq;
    EscreveCNAB240(contexto, lotes, totalPagamento, arq, [&arq](const QString& linha) { arq.linhas << linha; });
    return arq;
}

void EscreveCNAB240(const ContextoRemessa& contexto, const std::vector<LoteComItens>& lotes, qint64 totalPagamento,
                    ArquivoCNAB240& arq, const std::function<void(const QString&)>& grava) {
    arq.total_pagamento = totalPagamento;
    FonteCNAB240 f;
    f.contexto = &contexto;
    const QDate hoje = contexto.geracao.date();
    bool headerEscrito = false;

    for (const LoteComItens& l : lotes) {
        const int forma = FormaLancamento(l.lote.MODALIDADE_PAGAMENTO);
        if (FamiliaDaForma(forma) == FamiliaCNAB240::Desconhecida)
            throw EConvertError(QStringLiteral("Forma de lançamento \"%1\" sem leiaute CNAB 240").arg(l.lote.MODALIDADE_PAGAMENTO));
        f.lote = &l.lote;
        f.item = nullptr;
        if (!headerEscrito) {
            grava(Renderiza(HeaderArquivoCNAB240(), f));
            ++arq.header_trailler;
            ++arq.qtde_linhas;
            headerEscrito = true;
        }
        grava(Renderiza(HeaderLoteCNAB240(), f));
        int registrosLote = 2;   // the batch header and, in advance, its trailer
        qint64 totalLote = 0;
        ++arq.header_trailler;
        ++arq.qtde_linhas;

        f.sequencia = 0;
        for (const ItemArquivo& item : l.itens) {
            f.item = &item;
            f.valores = CalculaValores(item, contexto.pagamento.DATA_PAGAMENTO, hoje);
            const int antes = arq.qtde_titulos;
            EscreveDetalhes(f, forma, arq, registrosLote, grava);
            if (arq.qtde_titulos != antes) {
                totalLote += f.valores.V;
                arq.valor_pagar += f.valores.V;
            }
        }
        f.item = nullptr;
        f.registrosLote = registrosLote;
        f.totalLote = totalLote;
        grava(Renderiza(TrailerLoteCNAB240(), f));
        ++arq.header_trailler;
        ++arq.qtde_linhas;
    }

    f.lote = nullptr;
    f.qtdeLotes = lotes.empty() ? 0 : lotes.back().lote.QTDE_LOTES;
    f.qtdeLinhas = arq.qtde_linhas + 1;   // the trailer counts itself
    grava(Renderiza(TrailerArquivoCNAB240(), f));
    ++arq.header_trailler;
    ++arq.qtde_linhas;
}

}  // namespace kelto
