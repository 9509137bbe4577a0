#include "remittance/U_GeraPagamentoEletronicoSafra.h"

namespace kelto {

GeradorRemessa GeradorSafra()
{
    GeradorRemessa g;
    g.perfil.tag = QStringLiteral("/*PRG #7326*/");
    g.perfil.falha = FalhaEscrita::Propaga;
    g.perfil.contador = AlcanceContador::ContaPagadora;
    g.perfil.extensao = QStringLiteral(".REM");
    g.perfil.sufixoSucesso = QStringLiteral(" gerado !");
    g.verifica = [](const ItemArquivo& item, const ContextoRemessa&) { return ValidaItemSafra(item); };
    g.monta = [](const ContextoRemessa& ctx, const ItensArquivo& linhas, TF_Enviar_Pagamento_Banco&,
                 SaidaRemessa& saida) {
        // This layout takes every row at once.
        const std::vector<ItemArquivo> itens = linhas.Todos();
        ArquivoSafra arquivo;
        auto conta = [&] {
            saida.qtde_titulos = arquivo.qtde_titulos;
            saida.valor_pagar = arquivo.valor_pagar;
            saida.total_pagamento = arquivo.total_pagamento;
        };
        try {
            EscreveSafra(ctx, itens, arquivo, [&saida](const QString& linha) { saida.Grava(linha); });
        } catch (...) {
            conta();
            throw;
        }
        conta();
    };
    return g;
}

void GeraPagamentoEletronicoSafra(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    static const GeradorRemessa gerador = GeradorSafra();
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
