#include "remittance/U_GeraPagamentoEletronicoCitiBank.h"

namespace kelto {

GeradorRemessa GeradorCitiBank()
{
    GeradorRemessa g;
    g.perfil.tag = QStringLiteral("/*PRG #7977*/");
    g.perfil.falha = FalhaEscrita::FinalizaEPropaga;
    g.perfil.contador = AlcanceContador::TodasAsContas;
    g.perfil.extensao = QStringLiteral(".REM");
    g.perfil.sufixoSucesso = QStringLiteral(" gerado !");
    g.verifica = [](const ItemArquivo& item, const ContextoRemessa&) { return ValidaItemCitiBank(item); };
    g.monta = [](const ContextoRemessa& ctx, const ItensArquivo& linhas, TF_Enviar_Pagamento_Banco&,
                 SaidaRemessa& saida) {
        // This layout takes every row at once.
        const std::vector<ItemArquivo> itens = linhas.Todos();
        ArquivoCitiBank arquivo;
        // The counters of what was written reach the verifier also when a record fails.
        auto conta = [&] {
            saida.qtde_titulos = arquivo.qtde_titulos;
            saida.qtde_linhas = arquivo.qtde_linhas;
            saida.header_trailler = arquivo.header_trailler;
            saida.valor_pagar = arquivo.valor_pagar;
            saida.total_pagamento = arquivo.total_pagamento;
        };
        try {
            EscreveCitiBank(ctx, itens, arquivo, [&saida](const QString& linha) { saida.Grava(linha); });
        } catch (...) {
            conta();
            throw;
        }
        conta();
    };
    return g;
}

void GeraPagamentoEletronicoCitiBank(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    static const GeradorRemessa gerador = GeradorCitiBank();
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
