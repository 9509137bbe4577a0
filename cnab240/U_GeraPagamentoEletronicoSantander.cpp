/*
 * Builds the Santander CNAB 240 generator for the shared procedure. Unlike the others here, it
 * writes .TXT files and appends " gerado!" to the success message. Rows are checked by the
 * Santander rules, and batches are sized and written in the Santander layout.
 */
#include "cnab240/U_GeraPagamentoEletronicoSantander.h"

#include "cnab240/LayoutSantanderCNAB240.h"
#include "cnab240/U_GeraPagamentoEletronicoCNAB240.h"
#include "cnab240/ValidacaoSantanderCNAB240.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

GeradorRemessa GeradorSantanderCNAB240()
{
    GeradorRemessa g;
    g.perfil.tag = QStringLiteral("/*PRG #7990*/");
    g.perfil.falha = FalhaEscrita::Ignorada;
    g.perfil.contador = AlcanceContador::TodasAsContas;
    g.perfil.extensao = QStringLiteral(".TXT");
    g.perfil.sufixoSucesso = QStringLiteral(" gerado!");
    g.perfil.semDetalheNaoGrava = true;
    // Each row is checked by itself as a one-item list, ignoring the context.
    g.verifica = [](const ItemArquivo& item, const ContextoRemessa&) { return ValidaItensSantanderCNAB240({item}); };
    g.verificaPagamento = VerificaLotesCNAB240(LeiauteSantanderCNAB240());
    g.monta = MontaRemessaCNAB240(LeiauteSantanderCNAB240());
    return g;
}

void GeraPagamentoEletronicoSantander(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    // Created on the first call and reused afterwards.
    static const GeradorRemessa gerador = GeradorSantanderCNAB240();
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
