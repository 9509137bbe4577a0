#pragma once
// A generator as a row of data: the profile of its file (tag, failure mode, counter, extension,
// success text, log clearing), the bank's own checks of one row and how its layout's records are
// written. Every generator entry routine runs the shared generation procedure with the generator
// its row makes; no generator sets anything field by field.
#include "remittance/ProcedimentoGeracao.h"

#include <functional>
#include <memory>
#include <vector>

namespace kelto {

// How a layout's records reach the file: the records step and, for a layout with limits no row
// tells alone (the size of a CNAB 240 batch), the checks of the whole payment, a fresh one each
// run (null: none).
struct RegistrosRemessa {
    void (*monta)(const ContextoRemessa&, const ItensArquivo&, TF_Enviar_Pagamento_Banco&, SaidaRemessa&) = nullptr;
    std::unique_ptr<VerificacaoPagamento> (*verificaPagamento)() = nullptr;
};

// What sets one generator apart from the others.
struct LinhaGerador {
    const char* tag;  // "/*PRG #7863*/"
    FalhaEscrita falha;
    AlcanceContador contador;
    const char* extensao = ".REM";
    const char* sufixoSucesso = " gerado !";  // "Arquivo " + path + this
    bool limpaLogAntes = false;               // the remittance log is emptied before the rows are checked
    bool semDetalheNaoGrava = false;          // a file that gets no detail record is refused
    // The bank's own checks of one row (the context holds the account's parameters).
    std::vector<ProblemaRemessa> (*valida)(const ItemArquivo&, const ContextoRemessa&) = nullptr;
    RegistrosRemessa registros;
};

GeradorRemessa GeradorDaLinha(const LinhaGerador& linha);

// A bank's checks that read nothing but the row.
template <std::vector<ProblemaRemessa> (*valida)(const ItemArquivo&)>
std::vector<ProblemaRemessa> SoDaLinha(const ItemArquivo& item, const ContextoRemessa&)
{
    return valida(item);
}

// The writer of a layout written from the items alone, without batches: `primeiro` is the first
// item (null: none), `itens` goes over all of them once, each record goes to `grava`.
using EscritorRemessa = void (*)(const ContextoRemessa& contexto, const ItemArquivo* primeiro, const PercorreItens& itens,
                                 ContadoresRemessa& contadores, const std::function<void(const QString&)>& grava);

// The records step of such a writer: the rows are read one at a time as they are written; only
// the first is kept apart.
void MontaDosItens(EscritorRemessa escreve, const ContextoRemessa& ctx, const ItensArquivo& linhas, SaidaRemessa& saida);

template <EscritorRemessa escreve>
inline constexpr RegistrosRemessa DosItens{
    .monta = [](const ContextoRemessa& ctx, const ItensArquivo& linhas, TF_Enviar_Pagamento_Banco&,
                SaidaRemessa& saida) { MontaDosItens(escreve, ctx, linhas, saida); },
};

}  // namespace kelto
