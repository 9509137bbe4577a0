#pragma once
// The row of Q_Parametro: the paying account's electronic-payment parameters, with its company,
// bank and agency. Codes are kept as the texts the bank files take.
#include <QString>
#include <QtGlobal>

namespace kelto {

struct ParametroRemessa {
    int QUANTIDADE_APROVACAO = 0;
    QString CODIGO_TIPO_BAIXA;
    qint64 SEQUENCIAL_CONTA_CORRENTE = 0;
    QString CODIGO_ESPECIE_MOVIMENTO;
    QString CODIGO_HISTORICO_BANCARIO;
    QString DIRETORIO_ARQUIVO_REMESSA;
    QString DIRETORIO_ARQUIVO_RETORNO;
    QString NUMERO_PAGAMENTO;
    qint64 SEQUENCIAL_PAGA_ELETRONICO = 0;
    QString RAZAO_SOCIAL_EMPRESA;
    QString CODIGO_BANCO;
    QString BANCO;
    QString CODIGO_AGENCIA;
    QString DIGITO_AGENCIA;
    QString AGENCIA;
    QString ENDERECO_AGENCIA;
    QString NUMERO_CONTA;
    QString DIGITO_CONTA;  // one or more characters
    QString NOME_CONTA;
    QString NUMERO_CONTA_HSBC;
    QString NUMERO_CONTA_BRASIL;
    QString DIGITO_CONTA_HSBC;
    QString DIGITO_CONTA_BRASIL;
    QString IDENTIFICACAO_EMPRESA;
    QString CONTA_COMPLEMENTAR;
    QString CNPJ_EMPRESA;
    QString CODIGO_CONVENIO_PAGAMENTO;
    QString TIPO_INSCRICAO_EMPRESA;  // "02" legal person, "01" natural person
    QString HISTORICO;
    QString TIPO_ESPECIE;
    QString DESCRICAO_BAIXA;
    QString ENDERECO;
    QString CIDADE;
    QString UF;
    QString CEP;              // characters 1-5 of the postal code
    QString COMPLEMENTO_CEP;  // characters 6-9, without "-"
    QString CODIGO_CONVENIO_SANTANDER;
    QString VERSAO_LEIAUTE_ARQUIVO_PAGFOR;
    QString DENSIDADE_GRAVACAO_PAGFOR;
};

}  // namespace kelto
