/*
 * Builds the HSBC CNAB 240 generator for the shared procedure. Write failures propagate, the
 * counter covers all accounts, and files get the .REM extension. Rows go through the HSBC checks,
 * and batches are sized and written in the HSBC layout.
 */
#include "cnab240/U_GeraPagamentoEletronicoHSBC.h"

#include "cnab240/LayoutHSBCCNAB240.h"
#include "cnab240/U_GeraPagamentoEletronicoCNAB240.h"
#include "cnab240/ValidacaoHSBCCNAB240.h"

namespace kelto {

GeradorRemessa GeradorHSBC()
{
    GeradorRemessa g;
    g.perfil.tag = QStringLiteral("/*PRG #7325*/");
    g.perfil.falha = FalhaEscrita::Propaga;
    g.perfil.contador = AlcanceContador::TodasAsContas;
    g.perfil.extensao = QStringLiteral(".REM");
    // Rows that belong to no batch give no detail record: refused as by every CNAB 240 generator.
    g.perfil.semDetalheNaoGrava = true;
    // Every row is validated alone as a one-item list, without the context.
    g.verifica = [](const ItemArquivo& item, const ContextoRemessa&) { return ValidaItensHSBCCNAB240({item}); };
    g.verificaPagamento = VerificaLotesCNAB240(LeiauteHSBCCNAB240());
    g.monta = MontaRemessaCNAB240(LeiauteHSBCCNAB240());
    return g;
}

void GeraPagamentoEletronicoHSBC(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    // Built on the first call and reused for every later one.
    static const GeradorRemessa gerador = GeradorHSBC();
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
