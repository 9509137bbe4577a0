/*
 * Builds the Itaú CNAB 240 generator and runs the shared procedure with it. Write failures are
 * ignored, the counter spans all accounts and files end in .REM. Rows go through the Itaú checks,
 * and batches are sized and written in the Itaú layout.
 */
#include "cnab240/U_GeraPagamentoEletronicoItau.h"

#include "cnab240/LayoutItauCNAB240.h"
#include "cnab240/U_GeraPagamentoEletronicoCNAB240.h"
#include "cnab240/ValidacaoItauCNAB240.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

GeradorRemessa GeradorItauCNAB240()
{
    GeradorRemessa g;
    g.perfil.tag = QStringLiteral("/*PRG #7990*/");
    g.perfil.falha = FalhaEscrita::Ignorada;
    g.perfil.contador = AlcanceContador::TodasAsContas;
    g.perfil.extensao = QStringLiteral(".REM");
    g.perfil.semDetalheNaoGrava = true;
    // The check sees one row at a time as a one-item list; the context goes unused.
    g.verifica = [](const ItemArquivo& item, const ContextoRemessa&) { return ValidaItensItauCNAB240({item}); };
    g.verificaPagamento = VerificaLotesCNAB240(LeiauteItauCNAB240());
    g.monta = MontaRemessaCNAB240(LeiauteItauCNAB240());
    return g;
}

void GeraPagamentoEletronicoItau(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    // Constructed once on the first call, then reused.
    static const GeradorRemessa gerador = GeradorItauCNAB240();
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
