#include "remittance/U_GeraPagamentoEletronicoCitiBank.h"

namespace kelto {

GeradorRemessa GeradorCitiBank()
{
    GeradorRemessa g;
    g.perfil.tag = QStringLiteral("/*PRG #7977*/");
    g.perfil.falha = FalhaEscrita::FinalizaEPropaga;
    g.perfil.contador = AlcanceContador::TodasAsContas;
    g.perfil.extensao = QStringLiteral(".REM");
    g.verifica = [](const ItemArquivo& item, const ContextoRemessa&) { return ValidaItemCitiBank(item); };
    g.monta = [](const ContextoRemessa& ctx, const ItensArquivo& linhas, TF_Enviar_Pagamento_Banco&,
                 SaidaRemessa& saida) {
        // The rows are read one at a time as they are written; only the first is kept apart.
        const std::unique_ptr<ItemArquivo> primeiro = linhas.empty() ? nullptr : std::make_unique<ItemArquivo>(linhas.Primeiro());
        const PercorreItens itens = [&linhas](const std::function<void(const ItemArquivo&)>& f) { linhas.ParaCada(f); };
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
            EscreveCitiBank(ctx, primeiro.get(), itens, arquivo, [&saida](const QString& linha) { saida.Grava(linha); });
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
