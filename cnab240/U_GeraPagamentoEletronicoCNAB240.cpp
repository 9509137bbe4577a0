#include "cnab240/U_GeraPagamentoEletronicoCNAB240.h"

#include "cnab240/EscritorCNAB240.h"
#include "cnab240/ValidacaoCNAB240.h"
#include "remittance/LeituraRemessa.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

decltype(GeradorRemessa::monta) MontaRemessaCNAB240(const LeiauteCNAB240& leiaute)
{
    return [&leiaute](const ContextoRemessa& ctx, const ItensArquivo& itens, TF_Enviar_Pagamento_Banco& lista,
                      SaidaRemessa& saida) {
        lista.Q_Lote.Close();
        lista.Q_Lote.ParamByName(QStringLiteral("sequencial_pagamento")).setAsFloat(double(ctx.pagamento.SEQUENCIAL_PAGAMENTO));
        lista.Q_Lote.Open();
        const std::vector<LoteRemessa> lotes = LeLotes(lista.Q_Lote);
        // Each batch takes its rows of Q_Arquivo as it is written: no row is held beyond its records.
        auto itensDoLote = [&](std::size_t i, const std::function<void(const ItemArquivo&)>& f) {
            itens.ParaCadaDoPar(lotes[i].FINALIDADE_DOC, lotes[i].MODALIDADE_PAGAMENTO, f);
        };
        const qint64 total = itens.empty() ? 0 : itens.Primeiro().VALOR_TOTAL;
        ArquivoCNAB240 arquivo;
        auto conta = [&] {
            saida.qtde_titulos = arquivo.qtde_titulos;
            saida.qtde_linhas = arquivo.qtde_linhas;
            saida.header_trailler = arquivo.header_trailler;
            saida.valor_pagar = arquivo.valor_pagar;
            saida.total_pagamento = arquivo.total_pagamento;
        };
        try {
            EscreveCNAB240(leiaute, ctx, lotes, itensDoLote, total, arquivo, [&saida](const QString& linha) { saida.Grava(linha); });
        } catch (...) {
            conta();
            throw;
        }
        conta();
    };
}

GeradorRemessa GeradorCNAB240()
{
    GeradorRemessa g;
    g.perfil.tag = QStringLiteral("/*PRG #7863*/");
    g.perfil.falha = FalhaEscrita::Ignorada;
    g.perfil.contador = AlcanceContador::TodasAsContas;
    g.perfil.extensao = QStringLiteral(".REM");
    g.perfil.sufixoSucesso = Traduz(" gerado !");
    g.perfil.semDetalheNaoGrava = true;
    g.verifica = [](const ItemArquivo& item, const ContextoRemessa& ctx) {
        std::vector<ProblemaRemessa> log;
        ValidaItemCNAB240(item, ctx.parametro, log);
        return log;
    };
    g.monta = MontaRemessaCNAB240(LeiauteGenericoCNAB240());
    return g;
}

void GeraPagamentoEletronicoCNAB240(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    static const GeradorRemessa gerador = GeradorCNAB240();
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
