// The statements of the cheque printing form, as it sends them.
#include "printing/U_Impressao_Cheque_Tovrena.h"

#include "shared/C_PesquisaGlobal.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

namespace SqlImpressaoCheque {

// The table name is unqualified, so it names the same work_cheque that CreateWorkCheque makes on
// this connection.
QStringList DropWorkCheque() { return {QStringLiteral("DROP table work_cheque")}; }

// A temporary table: its rows and its very name belong to the connection, so two clerks at the
// same time never see each other's list.
QStringList CreateWorkCheque()
{
    // documento and valor may not be null. imprime marks a row as on the list (1) or taken off it
    // (0), and Total and Cheque count only imprime = 1.
    return {QStringLiteral("CREATE TEMP table work_cheque"),
            QStringLiteral("( documento VARCHAR2(10) NOT NULL, nominal VARCHAR2(40), valor NUMBER(12,2) NOT NULL,"),
            QStringLiteral("  imprime NUMBER(1), recibo NUMBER(1), sequencial_movimento_bancario NUMBER NOT NULL, "
                           "sequencial_conta_corrente NUMBER NOT NULL, DATA date )")};
}

QStringList CreateIndexWorkCheque()
{
    // The index is on documento as text, the first key of Cheque's ORDER BY.
    return {QStringLiteral("CREATE INDEX AK_WORK_CHEQUE_DOCUMENTO ON WORK_CHEQUE(DOCUMENTO) ")};
}

QStringList InsertWorkCheque()
{
    // No account filter applies here: every unnumbered cheque (kind 'CHE', documento '-') of every
    // account is copied. Each row starts with imprime = 1, and recibo comes from imprime_recibo.
    // Total and Cheque narrow the rows to one account later.
    return {QStringLiteral("INSERT INTO work_cheque (SEQUENCIAL_MOVIMENTO_BANCARIO,SEQUENCIAL_CONTA_CORRENTE,DOCUMENTO,"
                           "NOMINAL,VALOR,IMPRIME,RECIBO,DATA)"),
            QStringLiteral("SELECT sequencial_movimento_bancario,sequencial_conta_corrente,documento,nominal,valor,1,"
                           "imprime_recibo,data"),
            QStringLiteral("FROM kelto_fin.movimento_bancario"),
            QStringLiteral("WHERE (codigo_especie_movimento = 'CHE' and documento = '-' )"),
            QStringLiteral("order by documento, nominal, sequencial_movimento_bancario")};
}

QStringList Banco()
{
    // Name and account key of the bank with code :banco. An unknown code gives no row.
    return {QStringLiteral("SELECT nome, codigo_banco, sequencial_conta_corrente FROM Kelto_Fin.Banco"),
            QStringLiteral("WHERE  codigo_banco = :banco")};
}

QStringList ContaPadrao()
{
    // Joins the account to its agency, giving the account number and agency code for the account
    // key in :sequencial_conta_corrente.
    return {QStringLiteral("SELECT conta_corrente.numero_conta NUMERO_CONTA, Agencia.Codigo_Agencia CODIGO_AGENCIA "
                           "FROM Kelto_Fin.Conta_Corrente, Kelto_Fin.Agencia"),
            QStringLiteral("WHERE (Agencia.Sequencial_Agencia = Conta_Corrente.Sequencial_Agencia)"),
            QStringLiteral("  AND (Conta_Corrente.Sequencial_Conta_Corrente = :sequencial_conta_corrente)")};
}

QStringList Agencia()
{
    // The parameters are named :bank and :ag here, unlike the other statements, so the caller must
    // bind them by these names.
    return {QStringLiteral("SELECT Nome, sequencial_agencia FROM KELTO_Fin.Agencia "),
            QStringLiteral("WHERE Agencia.Codigo_Banco = :bank  AND "), QStringLiteral("Agencia.Codigo_Agencia = :ag ")};
}

QStringList Conta()
{
    // Both the agency key and the account number must match. The same account number under another
    // agency is a different row.
    return {QStringLiteral("SELECT nome, sequencial_conta_corrente FROM Kelto_Fin.Conta_Corrente"),
            QStringLiteral("WHERE  sequencial_agencia = :agencia"), QStringLiteral("AND    numero_conta = :conta")};
}

// Every cheque number of the account: the highest is taken by its value, since the text order
// puts "999" above "1000" and would propose a number already used.
QStringList MaiorDocumento()
{
    // The numbers come back as text. Unnumbered cheques ('-') are left out, so they never count as
    // the highest.
    return {QStringLiteral("select documento from kelto_fin.movimento_bancario "),
            QStringLiteral("where sequencial_conta_corrente = :sequencial "),
            QStringLiteral("  and codigo_especie_movimento = 'CHE' "), QStringLiteral("  and documento <> '-' ")};
}

QStringList Total()
{
    // SUM over no rows gives NULL, not 0. An account with nothing on the list shows an empty
    // total.
    return {QStringLiteral("SELECT SUM(valor) VALOR FROM work_cheque"),
            QStringLiteral("WHERE imprime = 1 AND sequencial_conta_corrente = :conta")};
}

// The cheques of one print are the first of the list in the order the clerk sees it, so the
// numbers of the blank forms go to the cheques at the top of the list. The list is ordered in
// the inner statement and limited outside it: a ROWNUM beside the ORDER BY would take any rows
// first and order only those.
QStringList Cheque()
{
    // Rows with the same Documento, as all the unnumbered '-' cheques have, fall to Nominal and
    // then to the movement key. This makes the order fixed between two runs. For example, with
    // five cheques on the list and :quantidade 3, the first three in that order come back.
    return {QStringLiteral("SELECT Documento, Nominal, DATA, Valor, Sequencial_Movimento_Bancario FROM ("),
            QStringLiteral("SELECT Documento, Nominal, DATA, Valor, Sequencial_Movimento_Bancario"),
            QStringLiteral("  FROM WORK_CHEQUE"),
            QStringLiteral(" WHERE imprime = 1"),
            QStringLiteral("   AND sequencial_conta_corrente = :conta"),
            QStringLiteral(" ORDER BY Documento, Nominal, Sequencial_Movimento_Bancario)"),
            QStringLiteral(" WHERE ROWNUM <= :quantidade")};
}

QStringList UpdateMovimento()
{
    // Only the permanent movement row is changed, by its key. The work_cheque row is left as it
    // was by this statement.
    return {QStringLiteral("UPDATE KELTO_FIN.Movimento_Bancario"), QStringLiteral("   SET Documento = :doc, Nominal = :nome"),
            QStringLiteral(" WHERE Sequencial_Movimento_Bancario = :sequencial")};
}

QStringList Parametros()
{
    // Reads the flag from the parameters of the movement's company. A company with no parameters
    // row gives no row.
    return {QStringLiteral("SELECT P.IMPRIMIR_VALOR_EXTENSO"),
            QStringLiteral("  FROM KELTO_FIN.PARAMETROS P, KELTO_FIN.MOVIMENTO_BANCARIO M"),
            QStringLiteral(" WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO"),
            QStringLiteral("   AND P.CODIGO_EMPRESA = M.CODIGO_EMPRESA")};
}

// The city of the company given in :empresa. An unknown company gives no row.
QStringList Cidade() { return {QStringLiteral("SELECT cidade FROM KELTO_FIS.Empresa WHERE codigo_empresa = :empresa")}; }

QStringList ImpressaoVerso()
{
    // All rows belong to one movement, so ORDER BY M.DOCUMENTO is the same for each row and the
    // titles come out in payment order. TRIM removes padding before the caller tests for "." or
    // "-".
    return {QStringLiteral("SELECT TRIM(T.NUMERO_TITULO) NUMERO_TITULO, TRIM(T.NUMERO_TITULO_BANCO) NUMERO_TITULO_BANCO,"),
            QStringLiteral("       TRIM(E.CODIGO_ESPECIE) CODIGO_ESPECIE"),
            QStringLiteral("  FROM KELTO_FIN.PAGAMENTO_TITULO P, KELTO_FIN.TITULO_PAGAR T, KELTO_FIN.ESPECIE_TITULO E,"),
            QStringLiteral("       KELTO_FIN.MOVIMENTO_BANCARIO M"),
            QStringLiteral(" WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = :sequencial"),
            QStringLiteral("   AND T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"),
            QStringLiteral("   AND E.CODIGO_ESPECIE = T.CODIGO_ESPECIE"),
            QStringLiteral("   AND M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO"),
            QStringLiteral(" ORDER BY M.DOCUMENTO, P.SEQUENCIAL_PAGAMENTO_TITULO")};
}

QStringList Impressao()
{
    // The first branch gives one row per title paid by the movement. The second gives one row for
    // a 'CHE' movement tied to an empenho when no payment of it has a title key above zero, so
    // such a cheque still gets a copy. ORDEM 0 puts that row first within its document. The bank
    // join only brings the name of :CODIGO_BANCO, and the RPAD widths fix the columns of the copy
    // text.
    return {QStringLiteral("SELECT * FROM ("),
            QStringLiteral("SELECT M.CODIGO_ESPECIE_MOVIMENTO, M.DATA, RPAD(T.NUMERO_TITULO, 10) NUMERO_TITULO,"),
            QStringLiteral("       T.CODIGO_FORNECEDOR, RPAD(D.DESCRICAO, 40) RAZAO_SOCIAL, M.NOMINAL,"),
            QStringLiteral("       P.VALOR_LIQUIDO, B.NOME NOME_BANCO, T.CODIGO_ESPECIE, M.DOCUMENTO,"),
            QStringLiteral("       P.SEQUENCIAL_PAGAMENTO_TITULO ORDEM"),
            QStringLiteral("  FROM KELTO_FIN.MOVIMENTO_BANCARIO M"),
            QStringLiteral(
                "  JOIN KELTO_FIN.PAGAMENTO_TITULO P ON P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO"),
            QStringLiteral("  JOIN KELTO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"),
            QStringLiteral("  JOIN KELTO_FIN.DESCRICAO_TITULO D ON D.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
            QStringLiteral("  JOIN KELTO_FIN.BANCO B ON B.CODIGO_BANCO = :CODIGO_BANCO"),
            QStringLiteral(" WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQ"),
            QStringLiteral(" UNION ALL"),
            QStringLiteral("SELECT M.CODIGO_ESPECIE_MOVIMENTO, M.DATA, ' -        ' NUMERO_TITULO,"),
            QStringLiteral("       0 CODIGO_FORNECEDOR, RPAD(E.DESCRICAO, 38) RAZAO_SOCIAL, M.NOMINAL,"),
            QStringLiteral("       M.VALOR VALOR_LIQUIDO, B.NOME NOME_BANCO, '-' CODIGO_ESPECIE, M.DOCUMENTO, 0 ORDEM"),
            QStringLiteral("  FROM KELTO_FIN.MOVIMENTO_BANCARIO M"),
            QStringLiteral("  JOIN KELTO_GER.EMPENHO E ON E.SEQUENCIAL_EMPENHO = M.SEQUENCIAL_EMPENHO"),
            QStringLiteral("  JOIN KELTO_FIN.BANCO B ON B.CODIGO_BANCO = :CODIGO_BANCO"),
            QStringLiteral(" WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQ"),
            QStringLiteral("   AND M.CODIGO_ESPECIE_MOVIMENTO = 'CHE'"),
            QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM KELTO_FIN.PAGAMENTO_TITULO X"),
            QStringLiteral("                    WHERE X.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO"),
            QStringLiteral("                      AND X.SEQUENCIAL_TITULO_PAGAR > 0)"),
            QStringLiteral(") Q ORDER BY DOCUMENTO, ORDEM")};
}

QStringList TiraDaLista(const QList<qint64>& movimentos)
{
    // Rows taken off the list stay in work_cheque with imprime = 0, so Total and Cheque no longer
    // see them. The keys reach the text only as ListaChaves writes them.
    return {QStringLiteral("UPDATE WORK_CHEQUE"), QStringLiteral("   SET IMPRIME = 0 "),
            QStringLiteral("WHERE  sequencial_movimento_bancario IN (") + ListaChaves(movimentos) + u')'};
}

// The column titles are the clerk's, in the clerk's language.
QStringList PesquisaBanco()
{
    // The titles are written into the statement text as quoted names. :wordsearch is used with
    // like as bound, with no wildcard added here.
    return {QStringLiteral("SELECT CODIGO_BANCO %1, NOME %2 FROM KELTO_FIN.BANCO")
                .arg(pesquisa::NomeEntreAspas(Traduz("Código")), pesquisa::NomeEntreAspas(Traduz("Nome do Banco"))),
            QStringLiteral(" WHERE NOME like :wordsearch "), QStringLiteral(" ORDER BY CODIGO_BANCO")};
}

QStringList PesquisaAgencia()
{
    // Only the agencies of the bank in :banco are searched.
    return {QStringLiteral("SELECT Codigo_Agencia %1, Nome %2 FROM KELTO_FIN.AGENCIA")
                .arg(pesquisa::NomeEntreAspas(Traduz("Código")), pesquisa::NomeEntreAspas(Traduz("Nome"))),
            QStringLiteral(" WHERE Codigo_Banco = :banco"), QStringLiteral("   AND Nome like :wordsearch "),
            QStringLiteral(" ORDER BY Codigo_Agencia")};
}

QStringList PesquisaConta()
{
    // Only the accounts of the company in :empresa under the agency in :agencia are searched.
    return {QStringLiteral("SELECT Numero_Conta %1, Nome %2 FROM KELTO_FIN.CONTA_CORRENTE")
                .arg(pesquisa::NomeEntreAspas(Traduz("Nro. da Conta")), pesquisa::NomeEntreAspas(Traduz("Nome"))),
            QStringLiteral(" WHERE Codigo_Empresa = :empresa"), QStringLiteral("   AND Sequencial_Agencia = :agencia"),
            QStringLiteral("   AND Nome like :wordsearch "), QStringLiteral(" ORDER BY Numero_Conta")};
}

}  // namespace SqlImpressaoCheque

QString ListaChaves(const QList<qint64>& chaves)
{
    if (chaves.isEmpty()) return QStringLiteral("NULL");
    QStringList s;
    // QString::number writes a qint64 as an optional minus and digits only, so nothing else enters
    // the SQL. For example, {12, 7} gives "12,7".
    for (qint64 k : chaves) s << QString::number(k);
    return s.join(u',');
}

}  // namespace kelto
