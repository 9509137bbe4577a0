/*
 * Builds the typed inputs that the CNAB 240 tests hand to the writer and the validators. Contexto
 * fills the remittance parameters, the payment and the generation time. Lote packs a batch's
 * purpose, form, number and count, and each Item function returns a row that the writer turns into
 * one segment family. The values carry accents, punctuation, separators and lower case, so tests
 * can see how the output folds and strips them. Every helper returns a fresh value, so a test can
 * change its copy without affecting any other test.
 */
#pragma once
// Small typed rows for the CNAB 240 tests: one paying account, one payment, and one item of each
// segment family. Each test changes only what it is about.
#include "remittance/ContextoRemessa.h"
#include "remittance/ItemArquivo.h"
#include "remittance/LoteRemessa.h"

#include <QString>
#include <ostream>

// This sits at global scope beside QString so that gtest finds it and prints failing QString
// values as quoted text rather than as bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kelto::teste {

// Blank fill used to build expected fields.
inline QString B(int n) { return QString(n, u' '); }
// Zero fill used to build expected fields.
inline QString Z(int n) { return QString(n, u'0'); }

// Payment is on 06/03/2025 and generation on 05/03/2025. The value tests pass these same two dates
// to CalculaValores.
inline ContextoRemessa Contexto()
{
    ContextoRemessa c;
    auto& p = c.parametro;
    p.CODIGO_BANCO = u"341"_qs;
    p.BANCO = u"Banco Itaú S.A."_qs;
    p.TIPO_INSCRICAO_EMPRESA = u"02"_qs;
    p.CNPJ_EMPRESA = u"12.345.678/0001-95"_qs;
    p.CODIGO_CONVENIO_PAGAMENTO = u"123456789012"_qs;
    p.CODIGO_AGENCIA = u"1234"_qs;
    p.DIGITO_AGENCIA = u"5"_qs;
    p.NUMERO_CONTA = u"98765"_qs;
    p.DIGITO_CONTA = u"7"_qs;
    p.RAZAO_SOCIAL_EMPRESA = u"Frigorífico São João Ltda"_qs;
    p.ENDERECO = u"Rua das Flores 100"_qs;
    p.CIDADE = u"Chapecó"_qs;
    p.UF = u"SC"_qs;
    p.CEP = u"89801"_qs;
    p.COMPLEMENTO_CEP = u"234"_qs;
    p.VERSAO_LEIAUTE_ARQUIVO_PAGFOR = u"089"_qs;
    p.DENSIDADE_GRAVACAO_PAGFOR = u"01600"_qs;
    auto& g = c.pagamento;
    g.SEQUENCIAL_PAGAMENTO = 55;
    g.CODIGO_BANCO = u"341"_qs;
    g.DATA_PAGAMENTO = QDate(2025, 3, 6);
    g.NUMERO_PAGAMENTO = u"123"_qs;
    c.geracao = QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9));
    return c;
}

// The brace order is purpose, form, batch number, count. Purpose "20" is the default.
inline LoteRemessa Lote(int numero, const char* modalidade, int qtde = 1, const char* finalidade = "20")
{
    return {QString::fromLatin1(finalidade), QString::fromLatin1(modalidade), numero, qtde};
}

// A title paid by credit to an account (segments A and B).
inline ItemArquivo ItemCredito(qint64 sequencial = 1234, qint64 valor = 150075)
{
    ItemArquivo a;
    a.TIPO = u"D"_qs;
    a.SEQUENCIAL_ITEM_PAGAMENTO = sequencial;
    a.SEQUENCIAL_TITULO_PAGAR = 9001;
    a.CODIGO_FORNECEDOR = 42;
    a.MODALIDADE_PAGAMENTO = u"01"_qs;
    a.FINALIDADE_DOC = u"20"_qs;
    a.CODIGO_COMPENSACAO = u"018"_qs;
    a.CODIGO_BANCO_FORNECEDOR = u"237"_qs;
    a.CODIGO_AGENCIA_FORNECEDOR = u"4321"_qs;
    a.DIGITO_AGENCIA_FORNECEDOR = u"0"_qs;
    a.CONTA_CORRENTE = u"55555"_qs;
    // The digit keeps blanks around it. The validation tests treat this row as sound.
    a.DIGITO_CONTA_CORRENTE = u" 12 "_qs;
    a.RAZAO_SOCIAL_FAVORECIDO = u"Açougue Irmãos Ávila"_qs;
    a.TIPO_PESSOA_FAVORECIDO = u"J"_qs;
    a.CNPJ_FAVORECIDO = u"11.222.333/0001-81"_qs;
    a.ENDERECO_FORNECEDOR = u"Av. Getúlio Vargas 1500"_qs;
    a.BAIRRO_FORNECEDOR = u"Centro"_qs;
    a.CIDADE_FORNECEDOR = u"São Paulo"_qs;
    a.CEP_FORNECEDOR = u"01310-100"_qs;
    a.UF_FORNECEDOR = u"sp"_qs;
    // The due date 10/03/2025 falls after the payment date in Contexto.
    a.DATA_VENCIMENTO_SEM_FORMATO = QDate(2025, 3, 10);
    a.DATA_VENCIMENTO_ORIGINAL = QDate(2025, 3, 10);
    a.VALOR_BRUTO = valor;
    a.TIPO_DOCUMENTO = u"01"_qs;
    a.NUMERO_TITULO = u"1234-1/2"_qs;
    return a;
}

// A boleto whose bar code is built (no document amount): segments J and J-52.
inline ItemArquivo ItemBoleto(qint64 sequencial = 77)
{
    ItemArquivo a;
    a.TIPO = u"D"_qs;
    a.SEQUENCIAL_ITEM_PAGAMENTO = sequencial;
    a.SEQUENCIAL_TITULO_PAGAR = 9002;
    a.CODIGO_FORNECEDOR = 43;
    a.MODALIDADE_PAGAMENTO = u"31"_qs;
    a.FINALIDADE_DOC = u"20"_qs;
    a.CODIGO_BANCO_FORNECEDOR = u"001"_qs;
    // A zero document amount makes CodigoBarrasSegmentoJ build the code, so the digit and factor
    // below are not used.
    a.VALOR_DOCUMENTO = 0;
    a.VALOR_BRUTO = 12345;
    // This due date is day 10000 from 07/10/1997, so the built factor wraps to 1000.
    a.DATA_VENCIMENTO_ORIGINAL = QDate(2025, 2, 22);
    a.CAMPO_LIVRE = u"1234567890123456789012345"_qs;
    a.DIGITO_CODIGO_BARRA = u"0"_qs;
    a.FATOR_VENCIMENTO = u"0"_qs;
    a.CODIGO_INDICE = u"9"_qs;
    a.CARTEIRA = u"09"_qs;
    // Fine, fee and rebate are distinct so each can be told apart in the output.
    a.MULTA = 200;
    a.TAXA_BOLETO = 150;
    a.ABATIMENTO = 100;
    a.RAZAO_SOCIAL_FAVORECIDO = u"Distribuidora Ñandú"_qs;
    a.TIPO_PESSOA_FAVORECIDO = u"F"_qs;
    a.CNPJ_FAVORECIDO = u"123.456.789-09"_qs;
    a.RAZAO_SOCIAL_PAGADOR = u"Frigorífico São João"_qs;
    a.TIPO_PESSOA_PAGADOR = u"J"_qs;
    a.CNPJ_CPF_PAGADOR = u"12.345.678/0001-95"_qs;
    return a;
}

// A utility bill with bar code paid as FGTS: segments O and W.
inline ItemArquivo ItemConcessionaria(qint64 sequencial = 88)
{
    ItemArquivo a;
    a.TIPO = u"D"_qs;
    a.SEQUENCIAL_ITEM_PAGAMENTO = sequencial;
    a.MODALIDADE_PAGAMENTO = u"11"_qs;
    a.FINALIDADE_DOC = u"20"_qs;
    a.CODIGO_BARRA_BOLETO = u"85800000001234500481234567890123456789012345"_qs;
    a.RAZAO_SOCIAL_FAVORECIDO = u"Companhia de Água"_qs;
    a.DATA_VENCIMENTO_BOLETO = QDate(2025, 3, 15);
    a.DATA_PAGAMENTO_BOLETO = QDate(2025, 3, 6);
    a.VALOR_BRUTO = 123450;
    // A nonzero value adds a segment W after the O.
    a.PAGAMENTO_FGTS = 1;
    a.NUMERO_LACRE_CONECT_SOCIAL = u"12345"_qs;
    a.DIGITO_LACRE_CONECT_SOCIAL = u"7"_qs;
    return a;
}

// A tax paid without bar code (segment N), DARF by default.
inline ItemArquivo ItemTributo(const char* modalidade = "16", qint64 sequencial = 99)
{
    ItemArquivo a;
    a.TIPO = u"D"_qs;
    a.SEQUENCIAL_ITEM_PAGAMENTO = sequencial;
    a.MODALIDADE_PAGAMENTO = QString::fromLatin1(modalidade);
    a.FINALIDADE_DOC = u"20"_qs;
    a.NOME_CONTRIBUINTE = u"Frigorífico São João"_qs;
    a.VALOR_BRUTO = 50000;
    a.CODIGO_RECEITA_TRIBUTO = u"0561"_qs;
    a.TIPO_CONTRIBUINTE = u"2"_qs;
    a.ID_CONTRIBUINTE = u"12.345.678/0001-95"_qs;
    // Period as eight digits. The Bradesco form 22 test replaces it with six.
    a.EXERCICIO = u"28022025"_qs;
    a.MULTA = 1000;
    a.VALOR_OUTRAS_ENTIDADES = 250;
    // Form 18 needs this nonzero, or the writer throws and the validator logs a message.
    a.VALOR_RECEITA_BRUTA_ACUMULADA = 1234567;
    a.DATA_VENCIMENTO_SEM_FORMATO = QDate(2025, 3, 20);
    return a;
}

}  // namespace kelto::teste
