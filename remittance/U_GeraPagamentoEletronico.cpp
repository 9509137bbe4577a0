/*
 * Turns a generator's data row into the generator that the shared procedure runs. It also adapts a
 * writer that reads the items one at a time into a layout's records step, which gets the first
 * item apart, a single pass over all items, the run's counters and the output's writer.
 */
#include "remittance/U_GeraPagamentoEletronico.h"

namespace kelto {

GeradorRemessa GeradorDaLinha(const LinhaGerador& linha)
{
    GeradorRemessa g;
    g.perfil.tag = QString::fromLatin1(linha.tag);
    g.perfil.falha = linha.falha;
    g.perfil.contador = linha.contador;
    g.perfil.extensao = QString::fromLatin1(linha.extensao);
    g.perfil.sufixoSucesso = QString::fromLatin1(linha.sufixoSucesso);
    g.perfil.limpaLogAntes = linha.limpaLogAntes;
    g.perfil.semDetalheNaoGrava = linha.semDetalheNaoGrava;
    g.verifica = linha.valida;
    // Only a row that names a whole-payment check replaces the one the generator already holds;
    // otherwise that check is left as the generator has it.
    if (linha.registros.verificaPagamento) g.verificaPagamento = linha.registros.verificaPagamento;
    g.monta = linha.registros.monta;
    return g;
}

void MontaDosItens(EscritorRemessa escreve, const ContextoRemessa& ctx, const ItensArquivo& linhas, SaidaRemessa& saida)
{
    // The first item is copied apart before the pass starts, so the writer can read it (for a
    // header, say) while the items stream by. An empty list gives a null pointer, and the copy
    // lives only for this call.
    const std::unique_ptr<ItemArquivo> primeiro = linhas.empty() ? nullptr : std::make_unique<ItemArquivo>(linhas.Primeiro());
    const PercorreItens itens = [&linhas](const std::function<void(const ItemArquivo&)>& f) { linhas.ParaCada(f); };
    // Each record goes through saida.Grava, and the writer advances saida.contadores as it writes.
    escreve(ctx, primeiro.get(), itens, saida.contadores, [&saida](const QString& linha) { saida.Grava(linha); });
}

}  // namespace kelto
