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

using ValidaLinha = std::vector<ProblemaRemessa> (*)(const ItemArquivo&, const ContextoRemessa&);

// A bank's own checks, given one row at a time.
template <std::vector<ProblemaRemessa> (*valida)(const std::vector<ItemArquivo>&)>
std::vector<ProblemaRemessa> PorLinha(const ItemArquivo& item, const ContextoRemessa&)
{
    return valida({item});
}

// The generic bank's checks read the account's parameters.
std::vector<ProblemaRemessa> PorLinhaGenerica(const ItemArquivo& item, const ContextoRemessa& ctx)
{
    std::vector<ProblemaRemessa> log;
    ValidaItemCNAB240(item, ctx.parametro, log);
    return log;
}

// What sets one CNAB 240 generator apart from the others.
struct LinhaGeradorCNAB240 {
    BancoCNAB240 banco;
    const char* tag;
    FalhaEscrita falha;  // a failure while the records are written
    const char* extensao;
    const char* sufixoSucesso;  // "Arquivo " + path + this
    bool limpaLogAntes;         // the remittance log is emptied before the rows are checked
    const LeiauteCNAB240& (*leiaute)();
    ValidaLinha valida;  // the bank's own checks of a row
};

constexpr LinhaGeradorCNAB240 kGeradores[] = {
    {BancoCNAB240::Generico, "/*PRG #7863*/", FalhaEscrita::Ignorada, ".REM", " gerado !", false, &LeiauteGenericoCNAB240,
     &PorLinhaGenerica},
    {BancoCNAB240::Bradesco, "/*PRG #7863*/", FalhaEscrita::Ignorada, ".REM", " gerado !", false, &LeiauteBradescoCNAB240,
     &PorLinha<ValidaItensBradescoCNAB240>},
    {BancoCNAB240::Brasil, "/*PRG #7863*/", FalhaEscrita::Ignorada, ".REM", " gerado !", false, &LeiauteBrasilCNAB240,
     &PorLinha<ValidaItensBrasilCNAB240>},
    // Banco Real empties the log first, so a second run on the same password form reports only
    // its own problems.
    {BancoCNAB240::Real, "/*PRG #7863*/", FalhaEscrita::Ignorada, ".REM", " gerado !", true, &LeiauteRealCNAB240,
     &PorLinha<ValidaItensRealCNAB240>},
    {BancoCNAB240::Itau, "/*PRG #7990*/", FalhaEscrita::Ignorada, ".REM", " gerado !", false, &LeiauteItauCNAB240,
     &PorLinha<ValidaItensItauCNAB240>},
    {BancoCNAB240::Santander, "/*PRG #7990*/", FalhaEscrita::Ignorada, ".TXT", " gerado!", false, &LeiauteSantanderCNAB240,
     &PorLinha<ValidaItensSantanderCNAB240>},
    // HSBC's failure while writing propagates at once: nothing is verified or recorded.
    {BancoCNAB240::HSBC, "/*PRG #7325*/", FalhaEscrita::Propaga, ".REM", " gerado !", false, &LeiauteHSBCCNAB240,
     &PorLinha<ValidaItensHSBCCNAB240>},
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

GeradorRemessa GeradorCNAB240(BancoCNAB240 banco)
{
    const LinhaGeradorCNAB240& linha = kGeradores[std::size_t(banco)];
    GeradorRemessa g;
    g.perfil.tag = QString::fromLatin1(linha.tag);
    g.perfil.falha = linha.falha;
    g.perfil.contador = AlcanceContador::TodasAsContas;
    g.perfil.extensao = QString::fromLatin1(linha.extensao);
    g.perfil.sufixoSucesso = QString::fromLatin1(linha.sufixoSucesso);
    g.perfil.limpaLogAntes = linha.limpaLogAntes;
    // Rows that belong to no batch give no detail record: refused by every CNAB 240 generator,
    // HSBC's too.
    g.perfil.semDetalheNaoGrava = true;
    g.verifica = linha.valida;
    g.verificaPagamento = VerificaLotesCNAB240(linha.leiaute());
    g.monta = MontaRemessaCNAB240(linha.leiaute());
    return g;
}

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
