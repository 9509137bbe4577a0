#include "remittance/LeituraRemessa.h"

#include "platform/data/DataSet.h"
#include "shared/Dinheiro.h"

namespace kelto {

namespace {

QString Texto(DataSet& q, const char* nome) { return q.FieldByName(QLatin1String(nome)).AsString(); }
qint64 Centavos(DataSet& q, const char* nome)
{
    Field& f = q.FieldByName(QLatin1String(nome));
    return f.IsNull() ? 0 : ValorEmCentavos(f.AsFloat());
}
qint64 Inteiro(DataSet& q, const char* nome)
{
    Field& f = q.FieldByName(QLatin1String(nome));
    return f.IsNull() ? 0 : f.AsLargeInt();
}
QDateTime DataHora(DataSet& q, const char* nome)
{
    Field& f = q.FieldByName(QLatin1String(nome));
    return f.IsNull() ? QDateTime() : FromTDateTime(f.AsDateTime());
}
QDate Data(DataSet& q, const char* nome) { return DataHora(q, nome).date(); }

}  // namespace

#define KT(n) r.n = Texto(q, #n)
#define KC(n) r.n = Centavos(q, #n)
#define KI(n) r.n = Inteiro(q, #n)
#define KD(n) r.n = Data(q, #n)

PagamentoRemessa LePagamento(DataSet& q)
{
    PagamentoRemessa r;
    KI(SEQUENCIAL_PAGAMENTO);
    KT(CODIGO_BANCO);
    KT(NUMERO_CONTA);
    r.DATA = DataHora(q, "DATA");
    KT(USUARIO);
    KD(DATA_PAGAMENTO);
    KC(VALOR_TOTAL);
    KT(SITUACAO);
    KI(SEQUENCIAL_CONTA_CORRENTE);
    KT(NUMERO_PAGAMENTO);
    KT(RAZAO_SOCIAL_EMPRESA);
    KT(LEIAUTE_PAGFOR);
    r.REMESSA_PIX = int(Inteiro(q, "REMESSA_PIX"));
    KT(DATA_PAGAMENTO_ARQUIVO);
    return r;
}

ParametroRemessa LeParametro(DataSet& q)
{
    ParametroRemessa r;
    if (q.IsEmpty()) return r;
    r.QUANTIDADE_APROVACAO = int(Inteiro(q, "QUANTIDADE_APROVACAO"));
    KT(CODIGO_TIPO_BAIXA);
    KI(SEQUENCIAL_CONTA_CORRENTE);
    KT(CODIGO_ESPECIE_MOVIMENTO);
    KT(CODIGO_HISTORICO_BANCARIO);
    KT(DIRETORIO_ARQUIVO_REMESSA);
    KT(DIRETORIO_ARQUIVO_RETORNO);
    KT(NUMERO_PAGAMENTO);
    KI(SEQUENCIAL_PAGA_ELETRONICO);
    KT(RAZAO_SOCIAL_EMPRESA);
    KT(CODIGO_BANCO);
    KT(BANCO);
    KT(CODIGO_AGENCIA);
    KT(DIGITO_AGENCIA);
    KT(AGENCIA);
    KT(ENDERECO_AGENCIA);
    KT(NUMERO_CONTA);
    KT(DIGITO_CONTA);
    KT(NOME_CONTA);
    KT(NUMERO_CONTA_HSBC);
    KT(NUMERO_CONTA_BRASIL);
    KT(DIGITO_CONTA_HSBC);
    KT(DIGITO_CONTA_BRASIL);
    KT(IDENTIFICACAO_EMPRESA);
    KT(CONTA_COMPLEMENTAR);
    KT(CNPJ_EMPRESA);
    KT(CODIGO_CONVENIO_PAGAMENTO);
    KT(TIPO_INSCRICAO_EMPRESA);
    KT(HISTORICO);
    KT(TIPO_ESPECIE);
    KT(DESCRICAO_BAIXA);
    KT(ENDERECO);
    KT(CIDADE);
    KT(UF);
    KT(CEP);
    KT(COMPLEMENTO_CEP);
    KT(CODIGO_CONVENIO_SANTANDER);
    KT(VERSAO_LEIAUTE_ARQUIVO_PAGFOR);
    KT(DENSIDADE_GRAVACAO_PAGFOR);
    return r;
}

ItemArquivo LeItem(DataSet& q)
{
    ItemArquivo r;
    KT(TIPO);
    KI(CODIGO_EMPRESA);
    KI(SEQUENCIAL_ITEM_PAGAMENTO);
    KI(SEQUENCIAL_TITULO_PAGAR);
    KT(RAZAO_SOCIAL_EMPRESA);
    KT(CGC_EMPRESA);
    KT(INSCRICAO_EMPRESA);
    KT(NUMERO_TITULO);
    KT(NUMERO_TITULO_BANCO);
    KD(DATA_EMISSAO_SEM_FORMATO);
    KT(DATA_EMISSAO);
    KD(DATA_VENCIMENTO_SEM_FORMATO);
    KT(DATA_VENCIMENTO);
    KT(DATA_DESCONTO);
    KD(DATA_DESCONTO1);
    KD(DATA_VENCIMENTO_ORIGINAL);
    KT(TIPO_DESCONTO);
    KC(DESCONTO);
    KC(DESCONTO_DIARIO);
    KC(DESPESAS);
    KC(ABATIMENTO);
    KC(MULTA);
    KC(MORA_DIARIA);
    KT(TIPO_DOCUMENTO);
    KT(DIGITO_CODIGO_BARRA);
    KD(DATA_VENCIMENTO_BOLETO);
    KD(DATA_PAGAMENTO_BOLETO);
    KT(CODIGO_INDICE);
    KT(CODIGO_MOEDA);
    KC(VALOR_DOCUMENTO);
    r.DIAS_ATRASO = int(Inteiro(q, "DIAS_ATRASO"));
    KT(CARTEIRA);
    KT(NOSSO_NUMERO);
    KT(FATOR_VENCIMENTO);
    KT(MODALIDADE_PAGAMENTO);
    KT(DESCRICAO_MODALIDADE);
    KT(CAMPO_LIVRE);
    KT(INSTRUCAO);
    KT(FINALIDADE_DOC);
    KT(TIPO_CONTA_TITULO_PAGAR);
    KT(TIPO_PESSOA);
    KI(CODIGO_FORNECEDOR);
    KT(RAZAO_SOCIAL_FORNECEDOR);
    KT(ENDERECO_FORNECEDOR);
    KT(BAIRRO_FORNECEDOR);
    KT(CIDADE_FORNECEDOR);
    KT(CEP_FORNECEDOR);
    KT(CGC_FORNECEDOR);
    KT(UF_FORNECEDOR);
    KT(CPF_FORNECEDOR);
    KT(TIPO_CONTA);
    KT(CODIGO_BANCO_FORNECEDOR);
    KT(CODIGO_AGENCIA_FORNECEDOR);
    KT(DIGITO_AGENCIA_FORNECEDOR);
    KT(CONTA_CORRENTE);
    KT(CONTA_CORRENTE_HSBC);
    KT(DIGITO_CONTA_CORRENTE);
    KT(DIGITO_CONTA_CORRENTE_HSBC);
    KT(RAZAO_SOCIAL_FAVORECIDO);
    KT(TIPO_PESSOA_FAVORECIDO);
    KT(CNPJ_FAVORECIDO);
    KT(CPF_FAVORECIDO);
    KT(HORA_CONSULTA_SALDO);
    KC(VALOR_BRUTO);
    KT(CODIGO_COMPENSACAO);
    KI(CODIGO_PARAMETRO_PAG_INSS);
    KT(TIPO_CONTRIBUINTE);
    KT(ID_CONTRIBUINTE);
    KT(NOME_CONTRIBUINTE);
    KT(CODIGO_RECEITA_TRIBUTO);
    KT(NUMERO_REFERENCIA_TRIBUTO);
    KT(CODIGO_DIVIDA_ATIVA);
    KT(INSCRICAO_ESTADUAL_TRIBUTO);
    KT(NUMERO_PARCELA_NOTIFICACAO);
    KT(EXERCICIO);
    KT(RENAVAM);
    KT(NOVO_RENAVAM);
    KT(UNIDADE_FEDERATIVA);
    KT(CODIGO_MUNICIPIO);
    KT(PLACA);
    KC(VALOR_RECEITA_BRUTA_ACUMULADA);
    r.PAGAMENTO_FGTS = int(Inteiro(q, "PAGAMENTO_FGTS"));
    KT(ID_FGTS);
    KT(NUMERO_LACRE_CONECT_SOCIAL);
    KT(DIGITO_LACRE_CONECT_SOCIAL);
    KT(NOME_BANCO_FORNECEDOR);
    KT(CODIGO_FILIAL);
    KT(EMAIL_FORNECEDOR);
    KT(FONE_FORNECEDOR);
    KT(LINHA_DIGITAVEL_BOLETO);
    KT(CODIGO_BARRA_BOLETO);
    KC(VALOR_HONORARIO);
    KC(TAXA_BOLETO);
    KC(VALOR_NOMINAL_TITULO);
    KC(VALOR_OUTRAS_ENTIDADES);
    KT(ORIGEM);
    KT(CODIGO_RASTREAMENTO);
    KT(CODIGO_MOTIVO_ALEGACAO);
    KT(RECONHECIMENTO_DIVIDA);
    KT(MOEDA);
    KT(RAZAO_SOCIAL_PAGADOR);
    KT(TIPO_PESSOA_PAGADOR);
    KT(CNPJ_CPF_PAGADOR);
    KT(RAZAO_SOCIAL_SACADOR);
    KT(TIPO_PESSOA_SACADOR);
    KT(CNPJ_CPF_SACADOR);
    KT(TIPO_CHAVE);
    KT(CHAVE_PIX);
    KT(PIX_QRCODE);
    KT(CODIGO_ISPB);
    r.REMESSA_PIX = int(Inteiro(q, "REMESSA_PIX"));
    KT(INFORMACAO_PIX);
    KT(COMP_TIPO_SERVICO);
    KD(DATA_PAGAMENTO_SEM_FORMATO);
    KT(OBSERVACAO_PAGFOR);
    KT(INDICATIVO_FORMA_PAGAMENTO);
    KC(VALOR_MORA);
    r.QTD_PAGAMENTOS = int(Inteiro(q, "QTD_PAGAMENTOS"));
    KC(VALOR_TOTAL);
    return r;
}

std::vector<ItemArquivo> LeItens(DataSet& q)
{
    std::vector<ItemArquivo> itens;
    for (q.First(); !q.Eof(); q.Next()) itens.push_back(LeItem(q));
    return itens;
}

std::vector<LoteRemessa> LeLotes(DataSet& q)
{
    std::vector<LoteRemessa> lotes;
    for (q.First(); !q.Eof(); q.Next()) {
        LoteRemessa r;
        KT(FINALIDADE_DOC);
        KT(MODALIDADE_PAGAMENTO);
        r.NUMERO_LOTE = int(Inteiro(q, "NUMERO_LOTE"));
        r.QTDE_LOTES = int(Inteiro(q, "QTDE_LOTES"));
        lotes.push_back(r);
    }
    return lotes;
}

}  // namespace kelto
