/*
 * The V2 entry routine runs the shared procedure with the PagFor Fornecedor generator, which is
 * built once on the first call.
 */
#include "remittance/U_GeraPagamentoEletronicoBradescoV2.h"

namespace kelto {

void GeraPagamentoEletronicoBradescoV2(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    static const GeradorRemessa gerador = GeradorPagFor(VariantePagFor::Fornecedor);
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
