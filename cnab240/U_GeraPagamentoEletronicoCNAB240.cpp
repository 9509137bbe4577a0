/*
 * Writes a CNAB 240 payment's batches in a bank's layout and checks beforehand how many records
 * each batch would hold. MontaRemessaCNAB240 reopens Q_Lote for the payment and gives each batch
 * the items of its purpose and form pair while it is written. TamanhoLotesCNAB240 sees every item
 * through Linha and tallies detail records per pair. Fim reopens Q_Lote only when some pair
 * exceeds the limit, then matches batches to pairs to name the offending ones.
 */
#include "cnab240/U_GeraPagamentoEletronicoCNAB240.h"

#include "cnab240/EscritorCNAB240.h"
#include "remittance/LeituraRemessa.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "shared/U_Datamodule_Library.h"

#include <algorithm>

namespace kelto {
namespace {

// The payment's batches, Q_Lote opened again for it.
std::vector<LoteRemessa> LotesDoPagamento(TF_Enviar_Pagamento_Banco& lista, const ContextoRemessa& ctx)
{
    // Closing first makes Open run the query again for this payment's sequence number, which is
    // passed as a float.
    lista.Q_Lote.Close();
    lista.Q_Lote.ParamByName(QStringLiteral("sequencial_pagamento")).setAsFloat(double(ctx.pagamento.SEQUENCIAL_PAGAMENTO));
    lista.Q_Lote.Open();
    return LeLotes(lista.Q_Lote);
}

}  // namespace

void MontaRemessaCNAB240(const LeiauteCNAB240& leiaute, const ContextoRemessa& ctx, const ItensArquivo& itens,
                         TF_Enviar_Pagamento_Banco& lista, SaidaRemessa& saida)
{
    const std::vector<LoteRemessa> lotes = LotesDoPagamento(lista, ctx);
    // Each batch takes its rows of Q_Arquivo as it is written: no row is held beyond its records.
    auto itensDoLote = [&](std::size_t i, const std::function<void(const ItemArquivo&)>& f) {
        itens.ParaCadaDoPar(lotes[i].FINALIDADE_DOC, lotes[i].MODALIDADE_PAGAMENTO, f);
    };
    // Only the first item's VALOR_TOTAL is read; with no items the file total is zero.
    const qint64 total = itens.empty() ? 0 : itens.Primeiro().VALOR_TOTAL;
    EscreveCNAB240(leiaute, ctx, lotes, itensDoLote, total, saida.contadores,
                   [&saida](const QString& linha) { saida.Grava(linha); });
}

void TamanhoLotesCNAB240::Linha(const ItemArquivo& item, const ContextoRemessa& ctx)
{
    // Finds the pair of this item's purpose and form; a new pair looks up its form in the layout
    // once, and later items of that pair reuse it.
    Par* par = nullptr;
    for (Par& p : pares_)
        if (p.finalidade == item.FINALIDADE_DOC && p.modalidade == item.MODALIDADE_PAGAMENTO) par = &p;
    if (!par) {
        pares_.push_back({item.FINALIDADE_DOC, item.MODALIDADE_PAGAMENTO,
                          leiaute_.forma(FormaLancamento(item.MODALIDADE_PAGAMENTO), ctx.parametro), 0});
        par = &pares_.back();
    }
    // When the layout has no form for the modality, the pair adds no records and stays at zero
    // details.
    if (!par->forma) return;
    // A detail without a condition counts for every item, and one with a condition counts only
    // when it holds, so one item can add several records.
    for (const DetalheCNAB240& d : par->forma->detalhes)
        if (!d.quando || d.quando(item)) ++par->detalhes;
}

std::vector<ProblemaRemessa> TamanhoLotesCNAB240::Problemas(const std::vector<LoteRemessa>& lotes) const
{
    std::vector<ProblemaRemessa> log;
    // A batch whose pair Linha never saw yields no problem.
    for (const LoteRemessa& lote : lotes)
        for (const Par& p : pares_)
            if (p.finalidade == lote.FINALIDADE_DOC && p.modalidade == lote.MODALIDADE_PAGAMENTO) {
                // For example, 99998 details give 100000 records, one over the limit.
                const qint64 registros = p.detalhes + 2;  // its header and trailer
                if (registros > kMaximoRegistrosLoteCNAB240)
                    log.push_back({0, 0,
                                   Traduz("O lote %1 (forma de lançamento %2) teria %3 registros: um lote CNAB 240 "
                                          "comporta no máximo 99999. Divida o pagamento!")
                                       .arg(lote.NUMERO_LOTE)
                                       .arg(lote.MODALIDADE_PAGAMENTO)
                                       .arg(registros)});
            }
    return log;
}

std::vector<ProblemaRemessa> TamanhoLotesCNAB240::Fim(TF_Enviar_Pagamento_Banco& lista, const ContextoRemessa& ctx)
{
    qint64 maior = 0;
    // Taking the largest pair first means Q_Lote is reopened only when a problem is certain.
    for (const Par& p : pares_) maior = std::max(maior, p.detalhes + 2);
    if (maior <= kMaximoRegistrosLoteCNAB240) return {};  // no batch can be too large: Q_Lote is not needed
    return Problemas(LotesDoPagamento(lista, ctx));
}

}  // namespace kelto
