/*
 * Lists the electronic payments in one situation, 'A' for approved or 'E' for sent, and lets a
 * user with the right send the current approved one or cancel the current sent one through a
 * password dialog. The SqlEnviarPagamento functions build the SQL texts: the list, the account's
 * settings, the file's items, the daily file number, the batches and the user's right. Only the
 * list, the settings and the right are opened here; the other three texts are only set on their
 * queries. Control runs from FormShow to a new reading of the list, then to Ver_Direitos and
 * AjustaBotoes. Enabling the buttons depends on direitoEnvio_ and on the current row, and every
 * send or cancel ends by reading the list again.
 */
#include "remittance/U_Enviar_Pagamento_Banco.h"

#include "platform/core/Excecoes.h"
#include "platform/data/Field.h"
#include "platform/ui/Dialogs.h"
#include "remittance/ProcedimentoGeracao.h"
#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "shared/U_Relatorio_Default.h"
#include "shared/U_Datamodule_Library.h"

#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kelto {

TF_Enviar_Pagamento_Banco* F_Enviar_Pagamento_Banco = nullptr;

namespace SqlEnviarPagamento {

QStringList Pagamento()
{
    // Adds the payment date as YYYYMMDD text next to V.*, and keeps only rows of type 'E' in the
    // situation bound to :situacao.
    return {QStringLiteral("SELECT /*PRG# 3613*/ V.*, TO_CHAR(V.DATA_PAGAMENTO, 'YYYYMMDD') DATA_PAGAMENTO_ARQUIVO"),
            QStringLiteral("  FROM KELTO_FIN.V_Pagamento_Eletronico V"), QStringLiteral(" WHERE V.Situacao = :situacao"),
            QStringLiteral("   AND V.Tipo = 'E'")};
}

// Every table is joined to the parameter row of the account bound to :SEQUENCIAL_CONTA_CORRENTE,
// through the bank, the agency, the company, the history, the movement kind and the kind of
// settlement.
QStringList Parametro()
{
    // The account's check digit may have several characters: HSBC and Banco do Brasil take the
    // last one as the digit and the others as the end of the account number.
    const QString contaLonga =
        QStringLiteral("CASE WHEN LENGTH(C.DIGITO) > 1 THEN C.NUMERO_CONTA || SUBSTR(C.DIGITO, 1, LENGTH(C.DIGITO) - 1)"
                       " ELSE TO_CHAR(C.NUMERO_CONTA) END");
    // For NUMERO_CONTA 4567 and DIGITO '89', contaLonga gives '45678' and this gives '9'. For a
    // one-character digit '3', the account stays TO_CHAR(4567) and the digit is '3'.
    const QString ultimoDigito = QStringLiteral("SUBSTR(C.DIGITO, LENGTH(C.DIGITO), 1)");
    // The same two expressions fill both pairs of account columns. CEP '12345-678' splits into
    // '12345' and '678', and so does '12345678'. TIPO_INSCRICAO_EMPRESA is '02' for a 'J' company
    // and '01' for any other. CODIGO_CONVENIO_SANTANDER joins up to 3 characters of the bank code,
    // up to 5 of the agency, and the identification left-padded with zeros to 12.
    return {QStringLiteral("SELECT /*PRG# 3613*/ P.QUANTIDADE_APROVACAO, P.CODIGO_TIPO_BAIXA, P.SEQUENCIAL_CONTA_CORRENTE,"),
            QStringLiteral("       P.CODIGO_ESPECIE_MOVIMENTO, P.CODIGO_HISTORICO_BANCARIO, P.DIRETORIO_ARQUIVO_REMESSA,"),
            QStringLiteral("       P.DIRETORIO_ARQUIVO_RETORNO, P.NUMERO_PAGAMENTO, P.SEQUENCIAL_PAGA_ELETRONICO,"),
            QStringLiteral("       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, B.CODIGO_BANCO, B.NOME BANCO,"),
            QStringLiteral("       A.CODIGO_AGENCIA, A.DIGITO DIGITO_AGENCIA, A.NOME AGENCIA, A.ENDERECO ENDERECO_AGENCIA,"),
            QStringLiteral("       C.NUMERO_CONTA, C.DIGITO DIGITO_CONTA, C.NOME NOME_CONTA,"),
            QStringLiteral("       %1 NUMERO_CONTA_HSBC, %1 NUMERO_CONTA_BRASIL,").arg(contaLonga),
            QStringLiteral("       %1 DIGITO_CONTA_HSBC, %1 DIGITO_CONTA_BRASIL,").arg(ultimoDigito),
            QStringLiteral("       C.IDENTIFICACAO_EMPRESA, C.CONTA_COMPLEMENTAR, C.CNPJ_EMPRESA, C.CODIGO_CONVENIO_PAGAMENTO,"),
            QStringLiteral("       DECODE(E.TIPO_PESSOA, 'J', '02', '01') TIPO_INSCRICAO_EMPRESA,"),
            QStringLiteral("       H.DESCRICAO HISTORICO, M.TIPO_ESPECIE, T.DESCRICAO DESCRICAO_BAIXA,"),
            QStringLiteral("       E.ENDERECO || ' ' || E.NUMERO ENDERECO, E.CIDADE, E.UF,"),
            QStringLiteral(
                "       REPLACE(SUBSTR(E.CEP, 1, 5), '-', '') CEP, REPLACE(SUBSTR(E.CEP, 6, 4), '-', '') COMPLEMENTO_CEP,"),
            QStringLiteral("       SUBSTR(TO_CHAR(B.CODIGO_BANCO), 1, 3) || SUBSTR(A.CODIGO_AGENCIA, 1, 5) ||"),
            QStringLiteral("       LPAD(C.IDENTIFICACAO_EMPRESA, 12, '0') CODIGO_CONVENIO_SANTANDER,"),
            QStringLiteral("       B.VERSAO_LEIAUTE_ARQUIVO_PAGFOR, B.DENSIDADE_GRAVACAO_PAGFOR"),
            QStringLiteral("  FROM KELTO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO P, KELTO_FIS.EMPRESA E, KELTO_FIN.BANCO B,"),
            QStringLiteral("       KELTO_FIN.AGENCIA A, KELTO_FIN.CONTA_CORRENTE C, KELTO_FIN.HISTORICO_BANCARIO H,"),
            QStringLiteral("       KELTO_FIN.ESPECIE_MOVIMENTO M, KELTO_FIN.TIPO_BAIXA T"),
            QStringLiteral(" WHERE P.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE"),
            QStringLiteral("   AND C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE"),
            QStringLiteral("   AND B.CODIGO_BANCO = P.CODIGO_BANCO"),
            QStringLiteral("   AND H.CODIGO_HISTORICO_BANCARIO = P.CODIGO_HISTORICO_BANCARIO"),
            QStringLiteral("   AND M.CODIGO_ESPECIE_MOVIMENTO = P.CODIGO_ESPECIE_MOVIMENTO"),
            QStringLiteral("   AND T.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA"),
            QStringLiteral("   AND E.CODIGO_EMPRESA = C.CODIGO_EMPRESA"),
            QStringLiteral("   AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"),
            QStringLiteral("   AND A.CODIGO_BANCO = P.CODIGO_BANCO")};
}

namespace {

// The fifteen-character form of a CPF or CNPJ: punctuation out, the base padded on the right
// with "0" to 13, then the two check digits.
QString Forma15(const QString& x)
{
    // r is the value with '-', '.' and '/' removed. For '123.456.789-09', r is '12345678909'. The
    // base '123456789' is padded to '1234567890000' and '09' follows, giving 15 characters.
    const QString r = QStringLiteral("REPLACE(REPLACE(REPLACE(%1, '-', ''), '.', ''), '/', '')").arg(x);
    return QStringLiteral("RPAD(SUBSTR(%1, 1, LENGTH(%1) - 2), 13, '0') || SUBSTR(%1, LENGTH(%1) - 1, 2)").arg(r);
}

// A favored-party value: for HSBC, Itaú and Banco do Brasil modalities the supplier's stands in
// when the modality has none.
QString Favorecido(const QString& m, const QString& f)
{
    // NVL makes the supplier's value apply only where the modality's value is null. For any other
    // bank code of the modality, its own value is taken even when null.
    return QStringLiteral("CASE WHEN M.CODIGO_BANCO_MODALIDADE IN (399, 341, 1) THEN NVL(%1, %2) ELSE %1 END").arg(m, f);
}

// One column of the file query. nome is written after both expressions, so the two branches of the
// UNION ALL get the same names in the same order.
struct Coluna {
    const char* nome;
    QString d;  // payable-title branch
    QString t;  // transfer branch
};

std::vector<Coluna> ColunasArquivo()
{
    // The supplier's digit is trimmed before its length is taken, so trailing blanks do not count
    // as digit characters.
    const QString digFornecedor = QStringLiteral("TRIM(M.DIGITO_CONTA_FORNECEDOR)");
    // Days late: a Monday payment date moves a weekend initial due date to that Monday.
    const QString atraso = QStringLiteral(
        "NVL(TRUNC(:DATA_PAGAMENTO) - (TRUNC(T.DATA_VENCIMENTO_ORIGINAL) + CASE WHEN TO_CHAR(:DATA_PAGAMENTO, 'D') = '2'"
        " THEN DECODE(TO_CHAR(T.DATA_VENCIMENTO_ORIGINAL, 'D'), '7', 2, '1', 1, 0) ELSE 0 END)"
        " + 0 * TRUNC(:DATA_PAGAMENTO), 0)");
    // NULL for a column that one branch has no source for.
    const QString N = QStringLiteral("NULL");
    return {
        {"TIPO", "'D'", "'T'"},
        {"CODIGO_EMPRESA", "T.CODIGO_EMPRESA", "E.CODIGO_EMPRESA"},
        {"SEQUENCIAL_ITEM_PAGAMENTO", "I.SEQUENCIAL_ITEM_PAGAMENTO", "I.ID_ITEM_PAGAMENTO_TRANSF"},
        {"SEQUENCIAL_TITULO_PAGAR", "T.SEQUENCIAL_TITULO_PAGAR", "0"},
        {"RAZAO_SOCIAL_EMPRESA", "E.RAZAO_SOCIAL", "E.RAZAO_SOCIAL"},
        {"CGC_EMPRESA", "E.CGC", "E.CGC"},
        {"INSCRICAO_EMPRESA", "E.INSCRICAO_ESTADUAL", "E.INSCRICAO_ESTADUAL"},
        {"NUMERO_TITULO", "T.NUMERO_TITULO", "SUBSTR(I.DOCUMENTO || '/' || I.COMPLEMENTO, 1, 35)"},
        {"NUMERO_TITULO_BANCO", "T.NUMERO_TITULO_BANCO", "I.DOCUMENTO"},
        {"DATA_EMISSAO_SEM_FORMATO", "T.DATA_EMISSAO", N},
        {"DATA_EMISSAO", "TO_CHAR(T.DATA_EMISSAO, 'YYYYMMDD')", "'00000000'"},
        {"DATA_VENCIMENTO_SEM_FORMATO", "T.DATA_VENCIMENTO", "P.DATA_PAGAMENTO"},
        {"DATA_VENCIMENTO",
         "DECODE(M.CODIGO_BANCO_MODALIDADE, 399, TO_CHAR(T.DATA_VENCIMENTO, 'DDMMYYYY'), TO_CHAR(T.DATA_VENCIMENTO, 'YYYYMMDD'))",
         "TO_CHAR(P.DATA_PAGAMENTO, 'YYYYMMDD')"},
        {"DATA_DESCONTO", "TO_CHAR(T.DATA_DESCONTO, 'YYYYMMDD')", "'00000000'"},
        {"DATA_DESCONTO1", "T.DATA_DESCONTO", N},
        {"DATA_VENCIMENTO_ORIGINAL", "T.DATA_VENCIMENTO_ORIGINAL", "P.DATA_PAGAMENTO"},
        {"TIPO_DESCONTO", "T.TIPO_DESCONTO", "'P'"},
        {"DESCONTO", "T.DESCONTO", "0"},
        {"DESCONTO_DIARIO", "T.DESCONTO_DIARIO", "0"},
        {"DESPESAS", "T.DESPESAS", "0"},
        {"ABATIMENTO", "T.ABATIMENTO", "0"},
        {"MULTA", "T.MULTA", "0"},
        {"MORA_DIARIA", "T.MORA_DIARIA", "0"},
        {"TIPO_DOCUMENTO", "M.TIPO_DOCUMENTO", "'01'"},
        {"DIGITO_CODIGO_BARRA", "M.DIGITO_CODIGO_BARRA", "0"},
        {"DATA_VENCIMENTO_BOLETO", "M.DATA_VENCIMENTO_BOLETO", N},
        {"DATA_PAGAMENTO_BOLETO", "M.DATA_PAGAMENTO_BOLETO", N},
        {"CODIGO_INDICE", "DECODE(M.CODIGO_INDICE, 1, 9, M.CODIGO_INDICE)", "9"},
        {"CODIGO_MOEDA", "M.CODIGO_INDICE", "9"},
        {"VALOR_DOCUMENTO", "M.VALOR_DOCUMENTO", "I.VALOR"},
        {"DIAS_ATRASO", atraso, "0"},
        {"CARTEIRA", "M.CARTEIRA", "0"},
        {"NOSSO_NUMERO", "M.NOSSO_NUMERO", N},
        {"FATOR_VENCIMENTO", "M.FATOR_VENCIMENTO", "0"},
        {"MODALIDADE_PAGAMENTO", "M.MODALIDADE_PAGAMENTO", "I.MODALIDADE_PAGAMENTO"},
        {"DESCRICAO_MODALIDADE", "M.DESCRICAO_MODALIDADE", "' '"},
        {"CAMPO_LIVRE", "M.CAMPO_LIVRE", "I.TIPO_DOC"},
        {"INSTRUCAO", "M.INSTRUCAO", N},
        {"FINALIDADE_DOC", "TO_CHAR(M.FINALIDADE_DOC)", "I.FINALIDADE_DOC"},
        {"TIPO_CONTA_TITULO_PAGAR", "M.TIPO_CONTA", "I.TIPO_CONTA"},
        {"TIPO_PESSOA", "F.TIPO_PESSOA", "F.TIPO_PESSOA"},
        {"CODIGO_FORNECEDOR", "F.CODIGO_FORNECEDOR", "F.CODIGO_EMPRESA"},
        {"RAZAO_SOCIAL_FORNECEDOR", "F.RAZAO_SOCIAL", "F.RAZAO_SOCIAL"},
        {"ENDERECO_FORNECEDOR", "F.ENDERECO || ' ' || F.NUMERO", "F.ENDERECO || ' ' || F.NUMERO"},
        {"BAIRRO_FORNECEDOR", "F.BAIRRO", "F.BAIRRO"},
        {"CIDADE_FORNECEDOR", "F.CIDADE", "F.CIDADE"},
        {"CEP_FORNECEDOR", "F.CEP", "F.CEP"},
        {"CGC_FORNECEDOR", "F.CGC", "F.CGC"},
        {"UF_FORNECEDOR", "F.UF", "F.UF"},
        {"CPF_FORNECEDOR", Forma15(QStringLiteral("F.CGC")), Forma15(QStringLiteral("F.CGC"))},
        {"TIPO_CONTA",
         "CASE WHEN M.CODIGO_BANCO_MODALIDADE = 33 THEN M.TIPO_CONTA WHEN M.TIPO_CONTA = 'CC' THEN '1'"
         " WHEN M.TIPO_CONTA = 'PP' THEN '2' ELSE TO_CHAR(TO_NUMBER(M.TIPO_CONTA)) END",
         "'1'"},
        {"CODIGO_BANCO_FORNECEDOR", "M.CODIGO_BANCO_FORNECEDOR", "A.CODIGO_BANCO"},
        {"CODIGO_AGENCIA_FORNECEDOR", "TO_CHAR(M.CODIGO_AGENCIA_FORNECEDOR)", "A.CODIGO_AGENCIA"},
        {"DIGITO_AGENCIA_FORNECEDOR", "M.DIGITO_AGENCIA_FORNECEDOR", "A.DIGITO"},
        {"CONTA_CORRENTE", "M.CONTA_CORRENTE_FORNECEDOR", "C.NUMERO_CONTA"},
        {"CONTA_CORRENTE_HSBC",
         QStringLiteral("CASE WHEN LENGTH(%1) > 1 THEN M.CONTA_CORRENTE_FORNECEDOR || SUBSTR(%1, 1, LENGTH(%1) - 1)"
                        " ELSE M.CONTA_CORRENTE_FORNECEDOR END")
             .arg(digFornecedor),
         "C.NUMERO_CONTA"},
        {"DIGITO_CONTA_CORRENTE", "M.DIGITO_CONTA_FORNECEDOR", "C.DIGITO"},
        {"DIGITO_CONTA_CORRENTE_HSBC", QStringLiteral("SUBSTR(%1, LENGTH(%1), 1)").arg(digFornecedor), "C.DIGITO"},
        {"RAZAO_SOCIAL_FAVORECIDO", Favorecido("M.RAZAO_SOCIAL_FAVORECIDO", "F.RAZAO_SOCIAL"), "F.RAZAO_SOCIAL"},
        {"TIPO_PESSOA_FAVORECIDO", Favorecido("M.TIPO_PESSOA_FAVORECIDO", "F.TIPO_PESSOA"), "F.TIPO_PESSOA"},
        {"CNPJ_FAVORECIDO", Favorecido("TRIM(M.CNPJ_CPF_FAVORECIDO)", "F.CGC"), "F.CGC"},
        {"CPF_FAVORECIDO", Forma15(QStringLiteral("TRIM(M.CNPJ_CPF_FAVORECIDO)")), "F.CGC"},
        {"HORA_CONSULTA_SALDO", "TO_CHAR(M.HORA_CONSULTA_SALDO, 'HH24MI')", N},
        {"VALOR_BRUTO", "M.VALOR", "I.VALOR"},
        {"CODIGO_COMPENSACAO", "M.CODIGO_COMPENSACAO", "''"},
        {"CODIGO_PARAMETRO_PAG_INSS", "PP.CODIGO", "0"},
        {"TIPO_CONTRIBUINTE", "M.TIPO_CONTRIBUINTE", N},
        {"ID_CONTRIBUINTE", "M.ID_CONTRIBUINTE", N},
        {"NOME_CONTRIBUINTE", "M.NOME_CONTRIBUINTE", N},
        {"CODIGO_RECEITA_TRIBUTO", "M.CODIGO_RECEITA_TRIBUTO", N},
        {"NUMERO_REFERENCIA_TRIBUTO", "M.NUMERO_REFERENCIA_TRIBUTO", N},
        {"CODIGO_DIVIDA_ATIVA", "M.CODIGO_DIVIDA_ATIVA", N},
        {"INSCRICAO_ESTADUAL_TRIBUTO", "M.INSCRICAO_ESTADUAL", N},
        {"NUMERO_PARCELA_NOTIFICACAO", "M.NUMERO_PARCELA_NOTIFICACAO", N},
        {"EXERCICIO", "M.EXERCICIO", N},
        {"RENAVAM", "M.RENAVAM", N},
        {"NOVO_RENAVAM", "M.NOVO_RENAVAM", N},
        {"UNIDADE_FEDERATIVA", "M.UNIDADE_FEDERATIVA", N},
        {"CODIGO_MUNICIPIO", "M.CODIGO_MUNICIPIO", N},
        {"PLACA", "M.PLACA", N},
        {"VALOR_RECEITA_BRUTA_ACUMULADA", "M.VALOR_RECEITA_BRUTA_ACUMULADA", N},
        {"PAGAMENTO_FGTS", "M.PAGAMENTO_FGTS", N},
        {"ID_FGTS", "M.ID_FGTS", N},
        {"NUMERO_LACRE_CONECT_SOCIAL", "M.NUMERO_LACRE_CONECT_SOCIAL", N},
        {"DIGITO_LACRE_CONECT_SOCIAL", "M.DIGITO_LACRE_CONECT_SOCIAL", N},
        {"NOME_BANCO_FORNECEDOR", "BF.NOME", N},
        {"CODIGO_FILIAL", "M.CODIGO_FILIAL", N},
        {"EMAIL_FORNECEDOR", "F.E_MAIL", N},
        {"FONE_FORNECEDOR", "F.FONE", N},
        {"LINHA_DIGITAVEL_BOLETO", "M.LINHA_DIGITAVEL_BOLETO", N},
        {"CODIGO_BARRA_BOLETO", "M.CODIGO_BARRA_BOLETO", N},
        {"VALOR_HONORARIO", "M.VALOR_HONORARIO", "0"},
        {"TAXA_BOLETO", "T.TAXA_BOLETO", "0"},
        {"VALOR_NOMINAL_TITULO", "T.VALOR", "I.VALOR"},
        {"VALOR_OUTRAS_ENTIDADES", "M.VALOR_OUTRAS_ENTIDADES", "0"},
        {"ORIGEM", "T.ORIGEM", "'X'"},
        {"CODIGO_RASTREAMENTO", "M.CODIGO_RASTREAMENTO", N},
        {"CODIGO_MOTIVO_ALEGACAO", "M.CODIGO_MOTIVO_ALEGACAO", N},
        {"RECONHECIMENTO_DIVIDA", "M.RECONHECIMENTO_DIVIDA", N},
        {"MOEDA", "M.MOEDA", N},
        {"RAZAO_SOCIAL_PAGADOR", "M.RAZAO_SOCIAL_PAGADOR", N},
        {"TIPO_PESSOA_PAGADOR", "M.TIPO_PESSOA_PAGADOR", N},
        {"CNPJ_CPF_PAGADOR", "M.CNPJ_CPF_PAGADOR", N},
        {"RAZAO_SOCIAL_SACADOR", "M.RAZAO_SOCIAL_SACADOR", N},
        {"TIPO_PESSOA_SACADOR", "M.TIPO_PESSOA_SACADOR", N},
        {"CNPJ_CPF_SACADOR", "M.CNPJ_CPF_SACADOR", N},
        {"TIPO_CHAVE", "M.TIPO_CHAVE", N},
        {"CHAVE_PIX", "M.CHAVE_PIX", N},
        {"PIX_QRCODE", "M.PIX_QRCODE", N},
        {"CODIGO_ISPB", "BF.CODIGO_ISPB", N},
        {"REMESSA_PIX", "CASE WHEN M.MODALIDADE_PAGAMENTO IN ('45', '47') THEN 1 ELSE 0 END", "P.REMESSA_PIX"},
        {"INFORMACAO_PIX", "LPAD(KELTO.SO_NUMERO(M.CNPJ_CPF_FAVORECIDO), 14, '0') || BF.CODIGO_ISPB || M.TIPO_CONTA", N},
        {"COMP_TIPO_SERVICO", "M.COMP_TIPO_SERVICO", N},
        {"DATA_PAGAMENTO_SEM_FORMATO", "PG.DATA_PAGAMENTO", "P.DATA_PAGAMENTO"},
        {"OBSERVACAO_PAGFOR", "T.OBSERVACAO_PAGFOR", "''"},
        {"INDICATIVO_FORMA_PAGAMENTO", "M.INDICATIVO_FORMA_PAGAMENTO", "'1'"},
    };
}

}  // namespace

// The outer query adds, on every row, the mora, the number of rows and the sum of VALOR_BRUTO over
// the whole union. The mora is days late times the daily mora, or 0 when the payment is not late.
QStringList Arquivo()
{
    // The column list is built once, so both branches are written from the same vector.
    const std::vector<Coluna> colunas = ColunasArquivo();
    QStringList sql;
    sql << QStringLiteral("SELECT /*PRG# 3613*/ V.*,")
        << QStringLiteral("       CASE WHEN V.DIAS_ATRASO > 0 THEN V.DIAS_ATRASO * V.MORA_DIARIA ELSE 0 END VALOR_MORA,")
        << QStringLiteral("       COUNT(*) OVER () QTD_PAGAMENTOS,")
        << QStringLiteral("       SUM(V.VALOR_BRUTO) OVER () VALOR_TOTAL") << QStringLiteral("  FROM (");
    // Writes one branch's column list. Only the first line starts with SELECT and only the last
    // has no comma: for three columns the lines are "SELECT 'D' TIPO,", "       T.CODIGO_EMPRESA
    // CODIGO_EMPRESA," and "       I.SEQUENCIAL_ITEM_PAGAMENTO SEQUENCIAL_ITEM_PAGAMENTO".
    auto ramo = [&](bool titulo) {
        for (std::size_t i = 0; i < colunas.size(); ++i) {
            const Coluna& c = colunas[i];
            sql << QStringLiteral("%1%2 %3%4")
                       .arg(i == 0 ? QStringLiteral("SELECT ") : QStringLiteral("       "), titulo ? c.d : c.t,
                            QLatin1String(c.nome), i + 1 < colunas.size() ? QStringLiteral(",") : QString());
        }
    };
    // The payable-title branch comes first. Its FROM and WHERE must follow its columns, and UNION
    // ALL must come before the second branch.
    ramo(true);
    // F and E here are the supplier and the title's company. The two LEFT JOINs keep titles that
    // have no INSS parameter or no supplier bank row, with nulls in those columns.
    sql << QStringLiteral("  FROM KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO I")
        << QStringLiteral("  JOIN KELTO_FIN.PAGAMENTO_ELETRONICO PG ON PG.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO")
        << QStringLiteral("  JOIN KELTO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR")
        << QStringLiteral(
               "  JOIN KELTO_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE")
        << QStringLiteral("  JOIN KELTO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR")
        << QStringLiteral("  JOIN KELTO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA")
        << QStringLiteral(
               "  LEFT JOIN KELTO_RH.PARAMETRO_PAGAMENTO_INSS PP ON PP.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS")
        << QStringLiteral("  LEFT JOIN KELTO_FIN.BANCO BF ON BF.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR")
        << QStringLiteral(" WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO") << QStringLiteral(" UNION ALL");
    // In the transfer branch F is the company that owns the destination account and P is the
    // payment, which the transfer expressions read.
    ramo(false);
    // Both branches filter on the same :SEQUENCIAL_PAGAMENTO, so one bound value gives every item
    // of the payment.
    sql << QStringLiteral("  FROM KELTO_FIN.ITEM_PAGAMENTO_TRANSFERENCIA I")
        << QStringLiteral("  JOIN KELTO_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO")
        << QStringLiteral("  JOIN KELTO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = I.SEQUENCIAL_CONTA_DESTINO")
        << QStringLiteral("  JOIN KELTO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA")
        << QStringLiteral("  JOIN KELTO_FIS.EMPRESA F ON F.CODIGO_EMPRESA = C.CODIGO_EMPRESA")
        << QStringLiteral("  JOIN KELTO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA")
        << QStringLiteral(" WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO") << QStringLiteral("       ) V");
    return sql;
}

// Takes the highest two-digit ending among the day's file names, plus one. With names ending '03'
// and '07' the result is 8. With no such name, MAX is null, null + 1 stays null, and NVL gives 0.
QStringList Remessa()
{
    // A name that does not end in two digits (one the user chose) feeds no daily number.
    const QString fim = QStringLiteral("SUBSTR(NOME_ARQUIVO, LENGTH(NOME_ARQUIVO) - 1, 2)");
    // :data is compared with the truncated payment date, so every payment of that day counts,
    // whatever its time.
    return {QStringLiteral(
                "SELECT /*PRG# 3613*/ NVL(MAX(CASE WHEN LENGTH(KELTO.SO_NUMERO(%1)) = 2 THEN TO_NUMBER(%1) END) + 1, 0) remessa")
                .arg(fim),
            QStringLiteral("  FROM KELTO_FIN.PAGAMENTO_ELETRONICO"), QStringLiteral(" WHERE TRUNC(data_pagamento) = :data")};
}

// UNION removes repeated pairs, so each pair of purpose and modality is one batch. Items whose
// purpose is null get no batch. The ordering is by text: purpose '10' comes before '2'.
QStringList Lote()
{
    // Ordered by the pair, so a payment's batch numbers are the same at every send. The pair is
    // trimmed as the items read it: a form stored " 22" or "22 " is form 22, in the batch of the
    // rows stored "22" and in that batch's place, not a batch of its own ahead of the others.
    return {
        QStringLiteral("SELECT /*PRG# 3613*/ L.FINALIDADE_DOC, L.MODALIDADE_PAGAMENTO,"),
        QStringLiteral("       ROW_NUMBER() OVER (ORDER BY L.FINALIDADE_DOC, L.MODALIDADE_PAGAMENTO) NUMERO_LOTE,"),
        QStringLiteral("       COUNT(*) OVER () QTDE_LOTES"),
        QStringLiteral(
            "  FROM (SELECT TO_CHAR(M.FINALIDADE_DOC) FINALIDADE_DOC, TRIM(M.MODALIDADE_PAGAMENTO) MODALIDADE_PAGAMENTO"),
        QStringLiteral("          FROM KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO I"),
        QStringLiteral(
            "          JOIN KELTO_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE"),
        QStringLiteral("         WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO"),
        QStringLiteral("           AND M.FINALIDADE_DOC IS NOT NULL"),
        QStringLiteral("        UNION"),
        QStringLiteral("        SELECT TRIM(I.FINALIDADE_DOC), TRIM(I.MODALIDADE_PAGAMENTO)"),
        QStringLiteral("          FROM KELTO_FIN.ITEM_PAGAMENTO_TRANSFERENCIA I"),
        QStringLiteral("         WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO"),
        QStringLiteral("           AND I.FINALIDADE_DOC IS NOT NULL) L"),
        QStringLiteral(" ORDER BY 3")};
}

// The right is read for the session's user, matched to P.Nome by name without regard to case.
// There is no bind parameter.
QStringList Direitos()
{
    return {QStringLiteral("SELECT /*PRG# 3613*/ envia_banco FROM KELTO_FIN.Usuario_Pagamento_Eletronico P, All_Users U ")
            + QStringLiteral(" WHERE U.User_Id = Uid") + QStringLiteral("   AND UPPER(U.UserName) = UPPER(P.Nome) ")};
}

}  // namespace SqlEnviarPagamento

// Builds the option panel, the grid, the two toolbar buttons and the five queries. The handlers
// are bound after the queries have their SQL.
TF_Enviar_Pagamento_Banco::TF_Enviar_Pagamento_Banco(QWidget* parent) : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Enviar_Pagamento_Banco"));
    setCaption(Traduz("Enviar Pagamento Eletrônico para o Banco"));
    resize(760, 420);

    Panel2 = new QFrame(Client());
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* painel = new QHBoxLayout(Panel2);
    Label1 = new QLabel(Traduz("Opção"), Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    TavrikRadioGroup1 = new ui::OptionGroup(Panel2);
    TavrikRadioGroup1->setObjectName(QStringLiteral("TavrikRadioGroup1"));
    TavrikRadioGroup1->setFlat(true);
    TavrikRadioGroup1->setColumns(2);
    // Item 0 selects the approved payments and item 1 the sent ones; TavrikRadioGroup1Click maps
    // the index to 'A' or 'E'.
    TavrikRadioGroup1->setItems({Traduz("Aprovados"), Traduz("Enviados")});
    TavrikRadioGroup1->setItemIndex(0);
    painel->addWidget(Label1);
    painel->addWidget(TavrikRadioGroup1, 1);
    ClientLayout()->addWidget(Panel2);

    DBGrid1 = new ui::DBGrid(Client());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setRowSelect(true);
    ClientLayout()->addWidget(DBGrid1, 1);

    toolBar().AddDivider();
    b_enviar = toolBar().AddButton(QStringLiteral("b_enviar"), Traduz("&Enviar"));
    b_cancelar = toolBar().AddButton(QStringLiteral("b_cancelar"), Traduz("&Cancelar"));
    // Both buttons start disabled in effect, since AjustaBotoes decides them after every reading.
    b_enviar->OnClick = [this] { b_enviarClick(); };
    b_cancelar->OnClick = [this] { b_cancelarClick(); };

    // All five queries use the same database name.
    for (Query* q : {&Q_Pagamento, &Q_Parametro, &Q_Arquivo, &Q_Remessa, &Q_Lote})
        q->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Pagamento.SQL = SqlEnviarPagamento::Pagamento();
    Q_Parametro.SQL = SqlEnviarPagamento::Parametro();
    Q_Arquivo.SQL = SqlEnviarPagamento::Arquivo();
    Q_Remessa.SQL = SqlEnviarPagamento::Remessa();
    Q_Lote.SQL = SqlEnviarPagamento::Lote();
    // The display format is set after each opening, since the field objects exist only once the
    // query is open.
    Q_Pagamento.AfterOpen = [this](DataSet& ds) { Q_PagamentoAfterOpen(ds); };
    // A filter, a move or a new reading may leave the list without a current payment.
    assinatura_ = Q_Pagamento.Subscribe([this](DataSet&, DataEvent e) {
        if (e == DataEvent::Opened || e == DataEvent::Scrolled || e == DataEvent::DataChanged) AjustaBotoes();
    });

    auto centro = Qt::AlignHCenter | Qt::AlignVCenter;
    DBGrid1->setDataSet(&Q_Pagamento);
    // The columns are bound by field name to Q_Pagamento's result; a name missing from
    // V_Pagamento_Eletronico gives no data for that column.
    DBGrid1->setColumns({{QStringLiteral("SEQUENCIAL_PAGAMENTO"), Traduz("Chave"), centro},
                         {QStringLiteral("CODIGO_BANCO"), Traduz("Banco"), centro},
                         {QStringLiteral("NUMERO_CONTA"), Traduz("Conta"), centro},
                         {QStringLiteral("DATA"), Traduz("Data Criação"), centro},
                         {QStringLiteral("USUARIO"), Traduz("Usuário"), centro},
                         {QStringLiteral("DATA_PAGAMENTO"), Traduz("Data Pagamento"), centro},
                         {QStringLiteral("VALOR_TOTAL"), Traduz("Valor Total"), centro}});
    DBGrid1->OnTitleClick = [this](const ui::DBColumn& c) { DBGrid1TitleClick(c); };
    TavrikRadioGroup1->OnClick = [this] { TavrikRadioGroup1Click(); };
}

// The global form pointer is cleared only when it still points to this form, so another instance's
// pointer is left as it is.
TF_Enviar_Pagamento_Banco::~TF_Enviar_Pagamento_Banco()
{
    Q_Pagamento.Unsubscribe(assinatura_);
    if (F_Enviar_Pagamento_Banco == this) F_Enviar_Pagamento_Banco = nullptr;
}

void TF_Enviar_Pagamento_Banco::Q_PagamentoAfterOpen(DataSet& ds)
{
    // The field is looked up rather than required, so a result without VALOR_TOTAL opens without
    // error.
    if (Field* f = ds.FindField(QStringLiteral("VALOR_TOTAL"))) f->setDisplayFormat(QStringLiteral("##,###,##0.00"));
}

void TF_Enviar_Pagamento_Banco::FormShow()
{
    // The base class's show runs first, then the pending names are settled, then the list is read.
    TF_Single_Form::FormShow();
    // A send that ended before its file had its name (a workstation that died) is settled first,
    // so the folders and the list agree.
    NomeiaArquivosPendentesDasContas();
    TavrikRadioGroup1Click();
    // Keeps the file query's text as the constructor built it.
    select_arquivo = Q_Arquivo.SQL.Text();
    DBGrid1->setFocus();  // the arrow keys walk the payments at once
}

void TF_Enviar_Pagamento_Banco::TavrikRadioGroup1Click()
{
    // The query is closed before its parameter changes, so Open reads the list again with the new
    // situation.
    Q_Pagamento.Close();
    Q_Pagamento.ParamByName(QStringLiteral("situacao"))
        .setAsString(TavrikRadioGroup1->ItemIndex() == 0 ? QStringLiteral("A") : QStringLiteral("E"));
    Q_Pagamento.Open();
    // The right is read again at every change of option, and the buttons are set from it.
    Ver_Direitos();
}

void TF_Enviar_Pagamento_Banco::Ver_Direitos()
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL = SqlEnviarPagamento::Direitos();
    q.Open();
    // The right is granted only when a row comes back and envia_banco is 1. An empty result leaves
    // both buttons disabled.
    direitoEnvio_ = !q.IsEmpty() && q.FieldByName(QStringLiteral("envia_banco")).AsInteger() == 1;
    AjustaBotoes();
}

void TF_Enviar_Pagamento_Banco::AjustaBotoes()
{
    bool enviar = false, cancelar = false;
    // RecNo() > 0 leaves both buttons disabled when the open list has no current row.
    if (direitoEnvio_ && Q_Pagamento.Active() && !Q_Pagamento.IsEmpty() && Q_Pagamento.RecNo() > 0) {
        // An approved row can only be sent. Any other situation, which is 'E' in this list, can
        // only be cancelled.
        const bool aprovado = Q_Pagamento.FieldByName(QStringLiteral("situacao")).AsString() == QLatin1String("A");
        enviar = aprovado;
        cancelar = !aprovado;
    }
    b_enviar->setEnabled(enviar);
    b_cancelar->setEnabled(cancelar);
}

void TF_Enviar_Pagamento_Banco::ReleMantendoPagamento()
{
    // The current key and row number are taken before the close, since both are lost when the
    // query is read again.
    const QVariant atual = Q_Pagamento.Active() && !Q_Pagamento.IsEmpty()
                               ? Q_Pagamento.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsVariant()
                               : QVariant();
    const int linha = Q_Pagamento.Active() ? Q_Pagamento.RecNo() : 0;
    Q_Pagamento.Close();
    Q_Pagamento.Open();
    // With nothing remembered, or an empty new list, the query stays on the row the reopening left
    // it on.
    if (!atual.isValid() || Q_Pagamento.IsEmpty()) return;
    if (Q_Pagamento.Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), atual)) return;
    // Sent or cancelled, it left the list: the row that took its place.
    Q_Pagamento.First();
    for (int i = 1; i < linha && !Q_Pagamento.Eof(); ++i) Q_Pagamento.Next();
    if (Q_Pagamento.Eof()) Q_Pagamento.Last();
}

void TF_Enviar_Pagamento_Banco::b_enviarClick()
{
    Q_Parametro.Close();
    // The account key comes from the current payment's row and is bound as a float.
    Q_Parametro.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .setAsFloat(Q_Pagamento.FieldByName(QStringLiteral("sequencial_conta_corrente")).AsFloat());
    Q_Parametro.Open();
    // A missing parameter row leaves the directory empty, and an empty path fails the check below
    // the same way a missing folder does.
    const QString diretorio =
        Q_Parametro.IsEmpty() ? QString() : Q_Parametro.FieldByName(QStringLiteral("diretorio_arquivo_remessa")).AsString();
    if (diretorio.isEmpty() || !QDir(diretorio).exists()) {
        ui::MessageDlg(Traduz("O diretório %1 não existe. Favor verificar.").arg(diretorio), ui::MsgKind::Information,
                       ui::mbOKOnly);
        // The check and Abort come before the password dialog, so a missing folder is reported
        // before any password is asked.
        Abort();
    }
    // 'E' sets the dialog to send; the cancel button passes 'C'.
    abreSenha(QStringLiteral("E"), Traduz("Confirme a senha para enviar..."));
}

void TF_Enviar_Pagamento_Banco::b_cancelarClick() { abreSenha(QStringLiteral("C"), Traduz("Confirme a senha para cancelar...")); }

void TF_Enviar_Pagamento_Banco::abreSenha(const QString& status, const QString& caption)
{
    {
        // A new dialog for every click, so every send starts from empty counters; it is released
        // however the send ends, and the list is read again.
        std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> senha = std::make_unique<TF_Enviar_Pagamento_Banco_Senha>(this);
        // The global pointer names the dialog only while it exists; Libera sets it back to null.
        F_Enviar_Pagamento_Banco_Senha = senha.get();
        senha->setCaption(caption);
        senha->status = status;
        // The guard's destructor runs when the inner block ends, so the dialog is released whether
        // ShowModal returns or throws.
        struct Libera {
            std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha>& s;
            ~Libera()
            {
                F_Enviar_Pagamento_Banco_Senha = nullptr;
                s.reset();
            }
        } libera{senha};
        // On an exception the list is read again while the dialog still exists, and the exception
        // is rethrown. The guard then releases the dialog during unwinding.
        try {
            senha->ShowModal();
        } catch (...) {
            ReleMantendoPagamento();
            throw;
        }
    }
    // On a normal return the dialog is already released when the list is read again, so the row
    // the user was on is kept or replaced.
    ReleMantendoPagamento();
}

// Clicking a column title orders the grid's query by that column.
void TF_Enviar_Pagamento_Banco::DBGrid1TitleClick(const ui::DBColumn& Column) { OrdenaQueryPorColuna(*DBGrid1, Column); }

}  // namespace kelto
