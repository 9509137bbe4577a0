/*
 * Gives the invoice form the queries and printer the duplicata printers use, all on the
 * "Data_Base" connection. Its selection lives in the database table kelto.clausula_in, not in the
 * object: invoice ids go under key 0 and title ids under key 2. Seleciona writes both keys,
 * SelecionaPendentes builds a selection from the titles awaiting printing, and ImpressasDaSelecao
 * counts the key-2 titles already marked printed. A caller can compare that count with
 * SelecionaPendentes' count after printing.
 */
#include "host/TF_Nota_Faturada_Host.h"

using namespace Qt::StringLiterals;

namespace kelto::host {

namespace {
// Each statement runs in a fresh Query, and every parameter is bound as an integer.
void Executa(const QString& sql, const QVector<QPair<QString, qint64>>& parametros = {})
{
    Query q;
    q.setDatabaseName(u"Data_Base"_s);
    q.SQL.Add(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).setAsInteger(valor);
    q.ExecSQL();
}
}  // namespace

// The lines are joined with CRLF and end with one, so a condition appended to sql_duplicata starts
// on its own line. The base statement keeps only open titles (data_baixa null) and puts no limit
// on which invoices.
QString TF_Nota_Faturada_Host::SqlDuplicataBase()
{
    return QStringList{
               u"select tr.sequencial_titulo_receber, tr.data_emissao, nf.nota_saida, tr.valor, tr.numero_titulo,"_s,
               u"  tr.data_vencimento, cli.razao_social, cli.endereco || ' ' || cli.numero endereco, cli.cidade descricao,"_s,
               u"  cli.uf, cli.cep, cli.cgc, cli.inscricao_estadual"_s,
               u"from kelto_mat.nota_saida nf, kelto_fin.relacionamento_titulo_receber rt, kelto_fin.titulo_receber tr,"_s,
               u"  kelto_fin.cliente cli"_s,
               u"where rt.sequencial_nota_saida = nf.sequencial_nota_saida"_s,
               u"and tr.sequencial_titulo_receber = rt.sequencial_titulo_receber"_s,
               u"and cli.codigo_cliente = tr.codigo_cliente"_s,
               u"and tr.data_baixa is null"_s,
           }
               .join(u"\r\n"_s)
           + u"\r\n"_s;
}

TF_Nota_Faturada_Host::TF_Nota_Faturada_Host()
{
    for (Query* q : {&Q_Impressao_Duplicata_, &Q_Titulo_Receber_Observacao_, &Q_Nota_Faturada_, &Q_VerificaMarchant_,
                     &Q_Duplicata_Marchant_})
        q->setDatabaseName(u"Data_Base"_s);
    // A page of 36 lines by 80 columns at six lines per inch and 10 characters per inch.
    RDPrintDup_.TamanhoQteLinhas = 36;
    RDPrintDup_.TamanhoQteColunas = 80;
    RDPrintDup_.TamanhoQteLPP = TLinhasPorPolegada::Seis;
    RDPrintDup_.FonteTamanhoPadrao = TTamanhoFonte::S10cpi;
    RDPrintDup_.Titulo = u"Duplicata"_s;
    // sql_duplicata starts as the base statement; appending to it adds conditions.
    sql_duplicata = SqlDuplicataBase();
    Q_Nota_Faturada_.SQL.Assign({u"select nf.* from kelto_mat.nota_saida nf where nf.sequencial_nota_saida = :nota"_s});
    // The shipment's orders whose representative takes commission type 3.
    Q_VerificaMarchant_.SQL.Assign({
        u"select count(distinct tr.codigo_representante) quantidade"_s,
        u"from kelto_mat.nota_saida nf, kelto_fin.relacionamento_titulo_receber rt, kelto_fin.titulo_receber tr,"_s,
        u"  kelto_fin.representante rep"_s,
        u"where nf.sequencial_romaneio = :SEQUENCIAL_ROMANEIO"_s,
        u"and rt.sequencial_nota_saida = nf.sequencial_nota_saida"_s,
        u"and tr.sequencial_titulo_receber = rt.sequencial_titulo_receber"_s,
        u"and rep.codigo_representante = tr.codigo_representante"_s,
        u"and rep.tipo_comissao = 3"_s,
    });
    // One duplicata per invoice, numbered invoice number + "-1", for the invoice total.
    Q_Duplicata_Marchant_.SQL.Assign({
        u"select (select min(rt.sequencial_titulo_receber) from kelto_fin.relacionamento_titulo_receber rt"_s,
        u"          where rt.sequencial_nota_saida = nf.sequencial_nota_saida) sequencial_titulo_receber,"_s,
        u"  nf.data_emissao, nf.nota_saida, nf.valor_total valor, nf.nota_saida || '-1' numero_titulo,"_s,
        u"  nf.data_saida data_vencimento, cli.razao_social, cli.endereco || ' ' || cli.numero endereco,"_s,
        u"  cli.cidade descricao, cli.uf, cli.cep, cli.cgc, cli.inscricao_estadual"_s,
        u"from kelto_mat.nota_saida nf, kelto_fin.cliente cli"_s,
        u"where cli.codigo_cliente = nf.codigo_cliente"_s,
    });
}

void TF_Nota_Faturada_Host::Seleciona(const QList<qint64>& notas, const QList<qint64>& titulos)
{
    // Both keys are deleted first, so a new selection replaces the old one even when one of the
    // lists is empty.
    Executa(u"delete from kelto.clausula_in where chave in (0, 2)"_s);
    for (qint64 n : notas) Executa(u"insert into kelto.clausula_in (chave, numero) values (0, :n)"_s, {{u"n"_s, n}});
    for (qint64 t : titulos) Executa(u"insert into kelto.clausula_in (chave, numero) values (2, :t)"_s, {{u"t"_s, t}});
    Q_Nota_Faturada_.Close();
    // QList::value(0) gives 0 for an empty list, so with no invoices the current invoice is looked
    // up with id 0.
    Q_Nota_Faturada_.ParamByName(u"nota"_s).setAsInteger(notas.value(0));
    Q_Nota_Faturada_.Open();
}

// Rows come in title order. For example, rows (10, invoice 5), (11, invoice 5) and (12, invoice 7)
// give titles [10, 11, 12] and invoices [5, 7], and the method returns 3.
int TF_Nota_Faturada_Host::SelecionaPendentes()
{
    Query q;
    q.setDatabaseName(u"Data_Base"_s);
    q.SQL.Assign({u"select tr.sequencial_titulo_receber, rt.sequencial_nota_saida"_s,
                  u"from kelto_fin.titulo_receber tr, kelto_fin.relacionamento_titulo_receber rt"_s,
                  u"where rt.sequencial_titulo_receber = tr.sequencial_titulo_receber"_s,
                  u"and tr.situacao_duplicata = 'G' and tr.data_baixa is null"_s, u"order by tr.sequencial_titulo_receber"_s});
    q.Open();
    QList<qint64> notas, titulos;
    for (; !q.Eof(); q.Next()) {
        titulos << q.Fields(0).AsLargeInt();
        const qint64 n = q.Fields(1).AsLargeInt();
        // An invoice with several pending titles is kept once, in the order it first appears, so
        // invoice 5 above becomes the current one.
        if (!notas.contains(n)) notas << n;
    }
    Seleciona(notas, titulos);
    return int(titulos.size());
}

int TF_Nota_Faturada_Host::ImpressasDaSelecao() const
{
    Query q;
    q.setDatabaseName(u"Data_Base"_s);
    // Only titles under key 2 are counted, so a printed title outside the selection does not
    // count.
    q.SQL.Assign({u"select count(*) from kelto_fin.titulo_receber tr"_s,
                  u"where tr.situacao_duplicata = 'I' and tr.sequencial_titulo_receber in"_s,
                  u"(select numero from kelto.clausula_in where chave = 2)"_s});
    q.Open();
    return q.Fields(0).AsInteger();
}

}  // namespace kelto::host
