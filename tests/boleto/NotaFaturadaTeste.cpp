/*
 * Points every query at "Data_Base" and gives the duplicata page 36 lines of 80 columns at six
 * lines per inch and 10 cpi. It also fills the statements the printers run: a base duplicata
 * statement that only joins invoice, title and customer, the invoice query for invoice 2, a count
 * of the shipment's invoices above 9000, and an alternate statement with one duplicata per
 * invoice.
 */
#include "tests/boleto/NotaFaturadaTeste.h"

namespace kelto::teste {

NotaFaturadaTeste::NotaFaturadaTeste()
{
    for (Query* q : {&duplicata, &observacao, &nota, &verifica, &alternativa}) q->setDatabaseName(QStringLiteral("Data_Base"));
    // Thirty-six lines is the size of each per-invoice block the QuillStone tests expect in
    // "Dup.txt".
    rdprint.TamanhoQteLinhas = 36;
    rdprint.TamanhoQteColunas = 80;
    rdprint.TamanhoQteLPP = TLinhasPorPolegada::Seis;
    rdprint.FonteTamanhoPadrao = TTamanhoFonte::S10cpi;
    // It ends after its last join with a line break, so further conditions can follow; it has no
    // ordering.
    sql_duplicata = QStringLiteral(
        "select tr.sequencial_titulo_receber, tr.data_emissao, nf.nota_saida, tr.valor, tr.numero_titulo,\r\n"
        "tr.data_vencimento, cli.razao_social, cli.endereco, cli.cidade descricao, cli.uf, cli.cep, cli.cgc,\r\n"
        "cli.inscricao_estadual\r\n"
        "from kelto_mat.nota_saida nf, kelto_fin.relacionamento_titulo_receber rt, kelto_fin.titulo_receber tr,\r\n"
        "kelto_fin.cliente cli\r\n"
        "where rt.sequencial_nota_saida = nf.sequencial_nota_saida\r\n"
        "and tr.sequencial_titulo_receber = rt.sequencial_titulo_receber\r\n"
        "and cli.codigo_cliente = tr.codigo_cliente\r\n");
    nota.SQL.Add(QStringLiteral("select * from kelto_mat.nota_saida where sequencial_nota_saida = 2"));
    verifica.SQL.Add(QStringLiteral("select count(*) QUANTIDADE from kelto_mat.nota_saida nf"));
    // In the tests, invoice 2's shipment holds a 9.120,00 invoice and takes the alternate
    // statement, while invoice 3's small shipment keeps the base one.
    verifica.SQL.Add(QStringLiteral("where nf.sequencial_romaneio = :SEQUENCIAL_ROMANEIO and nf.valor_total > 9000"));
    // One duplicata per invoice for its total.
    alternativa.SQL.Add(
        QStringLiteral("select 0 sequencial_titulo_receber, nf.data_emissao, nf.nota_saida, nf.valor_total valor,"));
    // Invoice 15022 gives title "15022-1", due on its issue date.
    alternativa.SQL.Add(
        QStringLiteral("nf.nota_saida || '-1' numero_titulo, nf.data_emissao data_vencimento, cli.razao_social,"));
    alternativa.SQL.Add(QStringLiteral("cli.endereco, cli.cidade descricao, cli.uf, cli.cep, cli.cgc, cli.inscricao_estadual"));
    alternativa.SQL.Add(QStringLiteral("from kelto_mat.nota_saida nf, kelto_fin.cliente cli"));
    alternativa.SQL.Add(QStringLiteral("where cli.codigo_cliente = nf.codigo_cliente"));
}

}  // namespace kelto::teste
