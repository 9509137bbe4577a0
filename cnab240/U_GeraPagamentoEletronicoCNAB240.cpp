#include "cnab240/U_GeraPagamentoEletronicoCNAB240.h"

#include "cnab240/EscritorCNAB240.h"
#include "cnab240/ValidacaoCNAB240.h"
#include "remittance/LeituraRemessa.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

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
        return ValidaItensCNAB240({item}, ctx.parametro);
    };
    g.monta = [](const ContextoRemessa& ctx, const std::vector<ItemArquivo>& itens, TF_Enviar_Pagamento_Banco& lista) {
        lista.Q_Lote.Close();
        lista.Q_Lote.ParamByName(QStringLiteral("sequencial_pagamento")).setAsFloat(double(ctx.pagamento.SEQUENCIAL_PAGAMENTO));
        lista.Q_Lote.Open();
        std::vector<LoteComItens> lotes;
        for (const LoteRemessa& lote : LeLotes(lista.Q_Lote)) {
            LoteComItens l{lote, {}};
            for (const ItemArquivo& item : itens)
                if (item.FINALIDADE_DOC == lote.FINALIDADE_DOC && item.MODALIDADE_PAGAMENTO == lote.MODALIDADE_PAGAMENTO)
                    l.itens.push_back(item);
            lotes.push_back(std::move(l));
        }
        const qint64 total = itens.empty() ? 0 : itens.front().VALOR_TOTAL;
        const ArquivoCNAB240 arquivo = EscreveCNAB240(ctx, lotes, total);
        ConteudoRemessa c;
        c.linhas = arquivo.linhas;
        c.qtde_titulos = arquivo.qtde_titulos;
        c.qtde_linhas = arquivo.qtde_linhas;
        c.header_trailler = arquivo.header_trailler;
        c.valor_pagar = arquivo.valor_pagar;
        c.total_pagamento = arquivo.total_pagamento;
        return c;
    };
    return g;
}

void GeraPagamentoEletronicoCNAB240(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    static const GeradorRemessa gerador = GeradorCNAB240();
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
