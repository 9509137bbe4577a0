/*
 * Builds the Bradesco CNAB 240 generator and hands it to the shared generation procedure. The
 * profile sets the tag, the write-failure policy, the counter scope and the .REM extension. Each
 * row is checked by the Bradesco rules, and the batches are sized and written in the Bradesco
 * layout.
 */
#include "cnab240/U_GeraPagamentoEletronicoBradescoCNAB240.h"

#include "cnab240/LayoutBradescoCNAB240.h"
#include "cnab240/U_GeraPagamentoEletronicoCNAB240.h"
#include "cnab240/ValidacaoBradescoCNAB240.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

GeradorRemessa GeradorBradescoCNAB240()
{
    GeradorRemessa g;
    g.perfil.tag = QStringLiteral("/*PRG #7863*/");
    g.perfil.falha = FalhaEscrita::Ignorada;
    g.perfil.contador = AlcanceContador::TodasAsContas;
    g.perfil.extensao = QStringLiteral(".REM");
    g.perfil.semDetalheNaoGrava = true;
    // Each row is checked alone, wrapped as a one-item list; the context argument is not used.
    g.verifica = [](const ItemArquivo& item, const ContextoRemessa&) { return ValidaItensBradescoCNAB240({item}); };
    g.verificaPagamento = VerificaLotesCNAB240(LeiauteBradescoCNAB240());
    g.monta = MontaRemessaCNAB240(LeiauteBradescoCNAB240());
    return g;
}

void GeraPagamentoEletronicoBradescoCNAB240(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    // This function-local static is built on the first call only and reused by every later call.
    static const GeradorRemessa gerador = GeradorBradescoCNAB240();
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
