#include "cnab240/GeradoresCNAB240.h"

#include "cnab240/LayoutBradescoCNAB240.h"
#include "cnab240/LayoutBrasilCNAB240.h"
#include "cnab240/LayoutHSBCCNAB240.h"
#include "cnab240/LayoutItauCNAB240.h"
#include "cnab240/LayoutRealCNAB240.h"
#include "cnab240/LayoutSantanderCNAB240.h"
#include "cnab240/U_GeraPagamentoEletronicoCNAB240.h"
#include "cnab240/ValidacaoBradescoCNAB240.h"
#include "cnab240/ValidacaoBrasilCNAB240.h"
#include "cnab240/ValidacaoCNAB240.h"
#include "cnab240/ValidacaoHSBCCNAB240.h"
#include "cnab240/ValidacaoItauCNAB240.h"
#include "cnab240/ValidacaoRealCNAB240.h"
#include "cnab240/ValidacaoSantanderCNAB240.h"

#include <cstddef>
#include <iterator>

namespace kelto {
namespace {

// The generic bank's checks read the account's parameters.
std::vector<ProblemaRemessa> ValidaLinhaGenerica(const ItemArquivo& item, const ContextoRemessa& ctx)
{
    std::vector<ProblemaRemessa> log;
    ValidaItemCNAB240(item, ctx.parametro, log);
    return log;
}

// Every CNAB 240 generator advances every account's counter and refuses a payment whose rows
// give no detail record (rows that belong to no batch), HSBC's too.
constexpr struct {
    BancoCNAB240 banco;
    LinhaGerador linha;
} kGeradores[] = {
    {BancoCNAB240::Generico,
     {.tag = "/*PRG #7863*/",
      .falha = FalhaEscrita::Ignorada,
      .contador = AlcanceContador::TodasAsContas,
      .semDetalheNaoGrava = true,
      .valida = &ValidaLinhaGenerica,
      .registros = EmLotesCNAB240<LeiauteGenericoCNAB240>}},
    {BancoCNAB240::Bradesco,
     {.tag = "/*PRG #7863*/",
      .falha = FalhaEscrita::Ignorada,
      .contador = AlcanceContador::TodasAsContas,
      .semDetalheNaoGrava = true,
      .valida = &SoDaLinha<ValidaItemBradescoCNAB240>,
      .registros = EmLotesCNAB240<LeiauteBradescoCNAB240>}},
    {BancoCNAB240::Brasil,
     {.tag = "/*PRG #7863*/",
      .falha = FalhaEscrita::Ignorada,
      .contador = AlcanceContador::TodasAsContas,
      .semDetalheNaoGrava = true,
      .valida = &SoDaLinha<ValidaItemBrasilCNAB240>,
      .registros = EmLotesCNAB240<LeiauteBrasilCNAB240>}},
    // Banco Real empties the log first, so a second run on the same password form reports only
    // its own problems.
    {BancoCNAB240::Real,
     {.tag = "/*PRG #7863*/",
      .falha = FalhaEscrita::Ignorada,
      .contador = AlcanceContador::TodasAsContas,
      .limpaLogAntes = true,
      .semDetalheNaoGrava = true,
      .valida = &SoDaLinha<ValidaItemRealCNAB240>,
      .registros = EmLotesCNAB240<LeiauteRealCNAB240>}},
    {BancoCNAB240::Itau,
     {.tag = "/*PRG #7990*/",
      .falha = FalhaEscrita::Ignorada,
      .contador = AlcanceContador::TodasAsContas,
      .semDetalheNaoGrava = true,
      .valida = &SoDaLinha<ValidaItemItauCNAB240>,
      .registros = EmLotesCNAB240<LeiauteItauCNAB240>}},
    // Santander's file is a ".TXT", and its success text has no blank before the "!".
    {BancoCNAB240::Santander,
     {.tag = "/*PRG #7990*/",
      .falha = FalhaEscrita::Ignorada,
      .contador = AlcanceContador::TodasAsContas,
      .extensao = ".TXT",
      .sufixoSucesso = " gerado!",
      .semDetalheNaoGrava = true,
      .valida = &SoDaLinha<ValidaItemSantanderCNAB240>,
      .registros = EmLotesCNAB240<LeiauteSantanderCNAB240>}},
    // HSBC's failure while writing propagates at once: nothing is verified or recorded.
    {BancoCNAB240::HSBC,
     {.tag = "/*PRG #7325*/",
      .falha = FalhaEscrita::Propaga,
      .contador = AlcanceContador::TodasAsContas,
      .semDetalheNaoGrava = true,
      .valida = &SoDaLinha<ValidaItemHSBCCNAB240>,
      .registros = EmLotesCNAB240<LeiauteHSBCCNAB240>}},
};

// A row's place in the table is its bank's value.
static_assert(std::size(kGeradores) == std::size_t(BancoCNAB240::HSBC) + 1);
static_assert([] {
    for (std::size_t i = 0; i < std::size(kGeradores); ++i)
        if (std::size_t(kGeradores[i].banco) != i) return false;
    return true;
}());

// A generator is built on its first send and kept for the program's life.
template <BancoCNAB240 banco>
void Gera(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    static const GeradorRemessa gerador = GeradorCNAB240(banco);
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace

GeradorRemessa GeradorCNAB240(BancoCNAB240 banco) { return GeradorDaLinha(kGeradores[std::size_t(banco)].linha); }

// The routine behind each row's entry point.
#define KELTO_GERADOR_CNAB240(rotina, banco)                                                                                     \
    void rotina(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)                                        \
    {                                                                                                                            \
        Gera<BancoCNAB240::banco>(Form, Senha);                                                                                  \
    }
KELTO_GERADOR_CNAB240(GeraPagamentoEletronicoCNAB240, Generico)
KELTO_GERADOR_CNAB240(GeraPagamentoEletronicoBradescoCNAB240, Bradesco)
KELTO_GERADOR_CNAB240(GeraPagamentoEletronicoBrasil, Brasil)
KELTO_GERADOR_CNAB240(GeraPagamentoEletronicoReal, Real)
KELTO_GERADOR_CNAB240(GeraPagamentoEletronicoItau, Itau)
KELTO_GERADOR_CNAB240(GeraPagamentoEletronicoSantander, Santander)
KELTO_GERADOR_CNAB240(GeraPagamentoEletronicoHSBC, HSBC)
#undef KELTO_GERADOR_CNAB240

}  // namespace kelto
