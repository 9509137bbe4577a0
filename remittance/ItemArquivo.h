#pragma once
// One row of the payment form's Q_Arquivo (a payment item), read once from the query: after that
// no column is reached by its name as a string. Amounts are whole cents; a null amount or number
// is 0, a null date an invalid QDate, a null text empty. Filling it is the data step's work.
#include <QDate>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace kelto {

struct ItemArquivo {
    QString TIPO;  // "D" payable title, "T" transfer between own accounts
    qint64 CODIGO_EMPRESA = 0;
    qint64 SEQUENCIAL_ITEM_PAGAMENTO = 0;
    qint64 SEQUENCIAL_TITULO_PAGAR = 0;  // 0 for a transfer
    QString RAZAO_SOCIAL_EMPRESA;
    QString CGC_EMPRESA;
    QString INSCRICAO_EMPRESA;
    QString NUMERO_TITULO;
    QString NUMERO_TITULO_BANCO;
    QDate DATA_EMISSAO_SEM_FORMATO;
    QString DATA_EMISSAO;  // "YYYYMMDD" as the query formats it
    QDate DATA_VENCIMENTO_SEM_FORMATO;
    QString DATA_VENCIMENTO;  // formatted by the query ("DDMMYYYY" or "YYYYMMDD")
    QString DATA_DESCONTO;    // "YYYYMMDD"
    QDate DATA_DESCONTO1;
    QDate DATA_VENCIMENTO_ORIGINAL;
    QString TIPO_DESCONTO;  // "P": DESCONTO is a percentage
    qint64 DESCONTO = 0;    // cents, or hundredths of a percent when TIPO_DESCONTO is "P"
    qint64 DESCONTO_DIARIO = 0;
    qint64 DESPESAS = 0;
    qint64 ABATIMENTO = 0;
    qint64 MULTA = 0;
    qint64 MORA_DIARIA = 0;
    QString TIPO_DOCUMENTO;
    QString DIGITO_CODIGO_BARRA;
    QDate DATA_VENCIMENTO_BOLETO;
    QDate DATA_PAGAMENTO_BOLETO;
    QString CODIGO_INDICE;
    QString CODIGO_MOEDA;
    qint64 VALOR_DOCUMENTO = 0;
    int DIAS_ATRASO = 0;
    QString CARTEIRA;
    QString NOSSO_NUMERO;
    QString FATOR_VENCIMENTO;
    QString MODALIDADE_PAGAMENTO;  // the launch form, "01", "30", ...; read trimmed, as every code field
    QString DESCRICAO_MODALIDADE;
    QString CAMPO_LIVRE;
    QString INSTRUCAO;
    QString FINALIDADE_DOC;  // empty: the item belongs to no batch
    QString TIPO_CONTA_TITULO_PAGAR;
    QString TIPO_PESSOA;
    qint64 CODIGO_FORNECEDOR = 0;
    QString RAZAO_SOCIAL_FORNECEDOR;
    QString ENDERECO_FORNECEDOR;
    QString BAIRRO_FORNECEDOR;
    QString CIDADE_FORNECEDOR;
    QString CEP_FORNECEDOR;
    QString CGC_FORNECEDOR;
    QString UF_FORNECEDOR;
    QString CPF_FORNECEDOR;
    QString TIPO_CONTA;
    QString CODIGO_BANCO_FORNECEDOR;
    QString CODIGO_AGENCIA_FORNECEDOR;
    QString DIGITO_AGENCIA_FORNECEDOR;
    QString CONTA_CORRENTE;
    QString CONTA_CORRENTE_HSBC;
    QString DIGITO_CONTA_CORRENTE;
    QString DIGITO_CONTA_CORRENTE_HSBC;
    QString RAZAO_SOCIAL_FAVORECIDO;
    QString TIPO_PESSOA_FAVORECIDO;
    QString CNPJ_FAVORECIDO;
    QString CPF_FAVORECIDO;
    QString HORA_CONSULTA_SALDO;
    qint64 VALOR_BRUTO = 0;
    QString CODIGO_COMPENSACAO;
    qint64 CODIGO_PARAMETRO_PAG_INSS = 0;
    QString TIPO_CONTRIBUINTE;
    QString ID_CONTRIBUINTE;
    QString NOME_CONTRIBUINTE;
    QString CODIGO_RECEITA_TRIBUTO;
    QString NUMERO_REFERENCIA_TRIBUTO;
    QString CODIGO_DIVIDA_ATIVA;
    QString INSCRICAO_ESTADUAL_TRIBUTO;
    QString NUMERO_PARCELA_NOTIFICACAO;
    QString EXERCICIO;
    QString RENAVAM;
    QString NOVO_RENAVAM;
    QString UNIDADE_FEDERATIVA;
    QString CODIGO_MUNICIPIO;
    QString PLACA;
    qint64 VALOR_RECEITA_BRUTA_ACUMULADA = 0;
    int PAGAMENTO_FGTS = 0;
    QString ID_FGTS;
    QString NUMERO_LACRE_CONECT_SOCIAL;
    QString DIGITO_LACRE_CONECT_SOCIAL;
    QString NOME_BANCO_FORNECEDOR;
    QString CODIGO_FILIAL;
    QString EMAIL_FORNECEDOR;
    QString FONE_FORNECEDOR;
    QString LINHA_DIGITAVEL_BOLETO;
    QString CODIGO_BARRA_BOLETO;
    qint64 VALOR_HONORARIO = 0;
    qint64 TAXA_BOLETO = 0;
    qint64 VALOR_NOMINAL_TITULO = 0;
    qint64 VALOR_OUTRAS_ENTIDADES = 0;
    QString ORIGEM;
    QString CODIGO_RASTREAMENTO;
    QString CODIGO_MOTIVO_ALEGACAO;
    QString RECONHECIMENTO_DIVIDA;
    QString MOEDA;
    QString RAZAO_SOCIAL_PAGADOR;
    QString TIPO_PESSOA_PAGADOR;
    QString CNPJ_CPF_PAGADOR;
    QString RAZAO_SOCIAL_SACADOR;
    QString TIPO_PESSOA_SACADOR;
    QString CNPJ_CPF_SACADOR;
    QString TIPO_CHAVE;
    QString CHAVE_PIX;
    QString PIX_QRCODE;
    QString CODIGO_ISPB;
    int REMESSA_PIX = 0;
    QString INFORMACAO_PIX;
    QString COMP_TIPO_SERVICO;
    QDate DATA_PAGAMENTO_SEM_FORMATO;
    QString OBSERVACAO_PAGFOR;
    QString INDICATIVO_FORMA_PAGAMENTO;
    // Computed by the outer query over the union.
    qint64 VALOR_MORA = 0;  // DIAS_ATRASO x MORA_DIARIA when late, else 0
    int QTD_PAGAMENTOS = 0;
    qint64 VALOR_TOTAL = 0;  // sum of VALOR_BRUTO over every item of the payment
};

// The items of a payment for a layout that goes over them once: f for each in file order, each
// valid only during its call, so that no layout needs them all held at once.
using PercorreItens = std::function<void(const std::function<void(const ItemArquivo&)>& f)>;

// The items of a list gone over so; valid while the list is.
inline PercorreItens PercorreTodos(const std::vector<ItemArquivo>& itens)
{
    return [&itens](const std::function<void(const ItemArquivo&)>& f) {
        for (const ItemArquivo& item : itens) f(item);
    };
}

}  // namespace kelto
