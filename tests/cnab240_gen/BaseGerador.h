#pragma once
// A payment of the test's own on the demo database, with fixed dates: paid on 06/03/2025 and
// sent on 05/03/2025 at 10:20:30 (the clock BaseEnvio fixes), so its file is always
// PG050300.REM with the same bytes. Titles, modalities and transfers are inserted per test; the
// send runs as the clerk runs it: the list, Enviar, the password, OK.
#include "BaseEnvio.h"
#include "tests/support/Golden.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"

#include <QMap>
#include <QStringList>
#include <memory>

namespace kelto::teste {

inline constexpr int kDataPagamento = 45722;  // 06/03/2025 as a day count
inline constexpr int kContaSicoob = 11;       // bank 756, version "087", density "01600"
inline constexpr int kContaBanrisul = 3;      // bank 41, version "040", density "01600"

// One payable title with its modality. Columns are SQL literals; `modalidade` and `titulo`
// add or replace columns of TITULO_PAGAR_MODALIDADE and TITULO_PAGAR.
struct TituloFixo {
    int item;  // SEQUENCIAL_ITEM_PAGAMENTO, also the key of the title and modality
    int fornecedor;
    QString modalidadePagamento;
    double valor;  // TITULO_PAGAR_MODALIDADE.VALOR: the item's gross amount
    QMap<QString, QString> modalidade;
    QMap<QString, QString> titulo;
};

// A title of form 01 (or `forma`) to a personal account at bank 756 that passes every check,
// of 100.00; `extra` adds or replaces its modality's columns.
inline TituloFixo Credito(int item, const QString& forma = QStringLiteral("01"), QMap<QString, QString> extra = {})
{
    QMap<QString, QString> m{{"CODIGO_BANCO_FORNECEDOR", "756"},
                             {"CODIGO_AGENCIA_FORNECEDOR", "3069"},
                             {"DIGITO_AGENCIA_FORNECEDOR", "'8'"},
                             {"CONTA_CORRENTE_FORNECEDOR", "'11223'"},
                             {"DIGITO_CONTA_FORNECEDOR", "'3'"},
                             {"CODIGO_COMPENSACAO", "'000'"},
                             {"RAZAO_SOCIAL_FAVORECIDO", "'PEDRO HENRIQUE OLIVEIRA'"},
                             {"TIPO_PESSOA_FAVORECIDO", "'F'"},
                             {"CNPJ_CPF_FAVORECIDO", "'321.654.987-91'"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
    return {item, 9, forma, 100.00, m, {}};
}

class BaseGerador : public BaseEnvio {
protected:
    void SetUp() override;
    void TearDown() override;

    void inserePagamento(int seq, int conta, int pix = 0);
    void insereTitulo(int pagamento, const TituloFixo& t);
    void insereTransferencia(int pagamento, int id, int contaDestino, const QString& modalidade, double valor,
                             const QString& finalidade);

    // Scripts the password dialog: the demo password typed, OK pressed, the dialog closed when
    // the send left it open. Call it before scripting what the send shows after the password.
    void digitaSenha();
    // Opens the list on the approved payments, picks the payment and presses Enviar.
    void envia(int pagamento);
    // As envia, expecting "Arquivo <path> gerado !"; returns the file's bytes (empty when none).
    QByteArray geraArquivo(int pagamento, int conta);

    QString caminho(int conta) { return dirRemessa(conta) + QStringLiteral("PG050300.REM"); }
    QStringList arquivos(int conta);
    QString situacao(int pagamento);
    QStringList log();  // OBSERVACAO of every log row, in insertion order

    std::unique_ptr<TF_Enviar_Pagamento_Banco> form_;
};

// What a send that could write no record tells before "Envio do arquivo cancelado !": the
// payment has no items at all, or none of its items belongs to a batch.
inline QString SemItens(int pagamento)
{
    return QStringLiteral("O pagamento %1 não tem itens: nenhum registro pôde ser gravado no arquivo de remessa.").arg(pagamento);
}
inline QString SemRegistro(int pagamento)
{
    return QStringLiteral("Nenhum registro do pagamento %1 pôde ser gravado no arquivo de remessa: nenhum item pertence a um "
                          "lote do leiaute do banco. Verifique a finalidade e a modalidade de pagamento dos itens.")
        .arg(pagamento);
}

}  // namespace kelto::teste
