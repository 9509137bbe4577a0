/*
 * Builds the Banco Real CNAB 240 generator for the shared procedure. It is the only one here that
 * empties the log before running. Rows are checked by the Banco Real rules, and batches are sized
 * and written in that layout as .REM files.
 */
#include "cnab240/U_GeraPagamentoEletronicoReal.h"

#include "cnab240/LayoutRealCNAB240.h"
#include "cnab240/U_GeraPagamentoEletronicoCNAB240.h"
#include "cnab240/ValidacaoRealCNAB240.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

GeradorRemessa GeradorRealCNAB240()
{
    GeradorRemessa g;
    g.perfil.tag = QStringLiteral("/*PRG #7863*/");
    g.perfil.falha = FalhaEscrita::Ignorada;
    g.perfil.contador = AlcanceContador::TodasAsContas;
    g.perfil.extensao = QStringLiteral(".REM");
    g.perfil.limpaLogAntes = true;
    g.perfil.semDetalheNaoGrava = true;
    // A single row is wrapped as a one-item list for the check; the context is not read.
    g.verifica = [](const ItemArquivo& item, const ContextoRemessa&) { return ValidaItensRealCNAB240({item}); };
    g.verificaPagamento = VerificaLotesCNAB240(LeiauteRealCNAB240());
    g.monta = MontaRemessaCNAB240(LeiauteRealCNAB240());
    return g;
}

void GeraPagamentoEletronicoReal(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    // Initialized once, on first use, and kept for later calls.
    static const GeradorRemessa gerador = GeradorRealCNAB240();
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
