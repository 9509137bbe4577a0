#pragma once
// What every CNAB 240 generator (cnab240/GeradoresCNAB240.h) runs in its bank's layout: the
// records step and the size check of the batches.
#include "cnab240/LayoutCNAB240.h"
#include "remittance/ProcedimentoGeracao.h"
#include "remittance/U_GeraPagamentoEletronico.h"

#include <optional>
#include <vector>

namespace kelto {

class TF_Enviar_Pagamento_Banco;

// The records step of a CNAB 240 generator in the bank's layout: the batches of Q_Lote, each
// with the payment's items of its pair, written as they are rendered. The counters of what was
// written reach the verifier also when a record fails. The layout lives as long as the program.
void MontaRemessaCNAB240(const LeiauteCNAB240& leiaute, const ContextoRemessa& ctx, const ItensArquivo& itens,
                         TF_Enviar_Pagamento_Banco& lista, SaidaRemessa& saida);

// The most records a CNAB 240 batch holds, its header and trailer included: the numbers of its
// records have five digits.
constexpr int kMaximoRegistrosLoteCNAB240 = 99999;

// The size of every batch, counted as the layout would write it: a batch that would hold more
// records than kMaximoRegistrosLoteCNAB240 refuses the send, naming the batch, before anything
// is written.
class TamanhoLotesCNAB240 final : public VerificacaoPagamento {
public:
    explicit TamanhoLotesCNAB240(const LeiauteCNAB240& leiaute) : leiaute_(leiaute) {}
    void Linha(const ItemArquivo& item, const ContextoRemessa& ctx) override;
    // Opens Q_Lote as the records step does.
    std::vector<ProblemaRemessa> Fim(TF_Enviar_Pagamento_Banco& lista, const ContextoRemessa& ctx) override;
    // What the rows seen so far make of these batches.
    std::vector<ProblemaRemessa> Problemas(const std::vector<LoteRemessa>& lotes) const;

private:
    struct Par {
        QString finalidade;
        QString modalidade;
        std::optional<FormaCNAB240> forma;
        qint64 detalhes = 0;
    };
    const LeiauteCNAB240& leiaute_;
    std::vector<Par> pares_;
};

// A generator's records in the layout `leiaute` gives: its batches and their size check.
template <const LeiauteCNAB240& (*leiaute)()>
inline constexpr RegistrosRemessa EmLotesCNAB240{
    .monta = [](const ContextoRemessa& ctx, const ItensArquivo& itens, TF_Enviar_Pagamento_Banco& lista,
                SaidaRemessa& saida) { MontaRemessaCNAB240(leiaute(), ctx, itens, lista, saida); },
    .verificaPagamento = []() -> std::unique_ptr<VerificacaoPagamento> {
        return std::make_unique<TamanhoLotesCNAB240>(leiaute());
    },
};

}  // namespace kelto
