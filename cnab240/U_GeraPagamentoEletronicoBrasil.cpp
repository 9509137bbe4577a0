/*
 * Builds the Banco do Brasil CNAB 240 generator and runs the shared generation procedure with it.
 * Rows go through the Banco do Brasil checks one at a time. The batches are sized and written in
 * that bank's layout and saved with the .REM extension.
 */
#include "cnab240/U_GeraPagamentoEletronicoBrasil.h"

#include "cnab240/LayoutBrasilCNAB240.h"
#include "cnab240/U_GeraPagamentoEletronicoCNAB240.h"
#include "cnab240/ValidacaoBrasilCNAB240.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

GeradorRemessa GeradorBrasilCNAB240()
{
    GeradorRemessa g;
    g.perfil.tag = QStringLiteral("/*PRG #7863*/");
    g.perfil.falha = FalhaEscrita::Ignorada;
    g.perfil.contador = AlcanceContador::TodasAsContas;
    g.perfil.extensao = QStringLiteral(".REM");
    g.perfil.semDetalheNaoGrava = true;
    // Each row is checked on its own as a one-item list; the context is ignored.
    g.verifica = [](const ItemArquivo& item, const ContextoRemessa&) { return ValidaItensBrasilCNAB240({item}); };
    g.verificaPagamento = VerificaLotesCNAB240(LeiauteBrasilCNAB240());
    g.monta = MontaRemessaCNAB240(LeiauteBrasilCNAB240());
    return g;
}

void GeraPagamentoEletronicoBrasil(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    // Built once, on the first call, and reused by every later call.
    static const GeradorRemessa gerador = GeradorBrasilCNAB240();
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
