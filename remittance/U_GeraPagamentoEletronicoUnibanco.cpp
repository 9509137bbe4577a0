/*
 * Unibanco's generator hands ControleUnibancoBanco to the layout's writer, so each control value
 * costs one query on the Data_Base connection. Its row is the only one shown that empties the
 * remittance log before the rows are checked.
 */
#include "remittance/U_GeraPagamentoEletronicoUnibanco.h"

#include "platform/data/Query.h"
#include "remittance/LayoutUnibanco.h"
#include "remittance/U_GeraPagamentoEletronico.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

// All three texts are bound as strings and converted by the database's To_number. A text that is
// not a number fails in the database, and that error reaches the caller. For example, "5", "10"
// and "2" give (5 + 10) × 2 = 30, which to_char returns padded with leading zeros by the mask.
QString ControleUnibancoBanco(const QString& operando, const QString& valor, const QString& operacao)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL =
        QStringList{QStringLiteral("SELECT to_char((To_number(:dadosFavorecido) + To_number(:valor)) * To_number(:tipoOperacao), "
                                   "'FM999999999999000000000000000000'"
                                   ") retorno FROM dual")};
    q.ParamByName(QStringLiteral("dadosFavorecido")).setAsString(operando);
    q.ParamByName(QStringLiteral("valor")).setAsString(valor);
    q.ParamByName(QStringLiteral("tipoOperacao")).setAsString(operacao);
    q.Open();
    // The IsEmpty test covers a statement that returns no row, for which the result is an empty
    // string.
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("retorno")).AsString();
}

namespace {

// Binds the database calculator into EscreveUnibanco so that it fits the EscritorRemessa
// signature. The layout itself only calls the function it is given.
void EscreveComControleDoBanco(const ContextoRemessa& ctx, const ItemArquivo* primeiro, const PercorreItens& itens,
                               ContadoresRemessa& contadores, const std::function<void(const QString&)>& grava)
{
    EscreveUnibanco(ctx, primeiro, itens, &ControleUnibancoBanco, contadores, grava);
}

constexpr LinhaGerador kUnibanco{
    .tag = "/*PRG #7968*/",
    .falha = FalhaEscrita::Propaga,
    .contador = AlcanceContador::TodasAsContas,
    .limpaLogAntes = true,
    .valida = &SoDaLinha<ValidaItemUnibanco>,
    .registros = DosItens<EscreveComControleDoBanco>,
};

}  // namespace

GeradorRemessa GeradorUnibanco() { return GeradorDaLinha(kUnibanco); }

void GeraPagamentoEletronicoUnibanco(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    // Built on the first send and reused afterwards.
    static const GeradorRemessa gerador = GeradorUnibanco();
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
