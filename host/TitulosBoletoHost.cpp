/*
 * Maps each boleto printer's entry point to the bank it serves, and builds the two queries the
 * boleto screens use: the open titles of one bank, and the highest bank number given so far. A
 * caller looks up the layout by entry point and passes its bank to ConfiguraTitulosBoleto, then
 * opens q itself.
 */
#include "host/TitulosBoletoHost.h"

using namespace Qt::StringLiterals;

namespace kelto::host {

const QList<LeiauteBoletoHost>& LeiautesBoletoHost()
{
    // Built once, on the first call, and never changed afterwards, so the pointers that
    // LeiauteBoletoPorEntrada hands out stay valid for the whole run.
    static const QList<LeiauteBoletoHost> l = {
        {"ex_impressao_boleto_morvane", 341, u"Boletos Morvane (Itaú)"_s},
        {"ex_imprime_boletos_nota_saida_banco_do_brasil", 1, u"Boletos Banco do Brasil"_s},
        {"ex_imprime_boletos_nota_saida_bradesco", 237, u"Boletos Bradesco"_s},
        {"ex_imprime_boletos_nota_saida_credinosp", 756, u"Boletos Credinosp"_s},
        {"ex_imprime_boletos_nota_saida_real", 356, u"Boletos Banco Real"_s},
    };
    return l;
}

const LeiauteBoletoHost* LeiauteBoletoPorEntrada(const QString& entrada)
{
    for (const auto& l : LeiautesBoletoHost())
        if (entrada == QLatin1String(l.entrada)) return &l;
    return nullptr;
}

void ConfiguraTitulosBoleto(Query& q, int banco, qint64 primeiroNumero)
{
    // Closing first leaves q closed, whatever state it arrived in.
    q.Close();
    q.setDatabaseName(u"Data_Base"_s);
    // The joins are inner, so a title whose client, collection kind or company row is missing is
    // left out. :primeiro is repeated on every row, so the printers read the first number along
    // with the titles. mora_diaria is the value times the daily rate, e.g. 1000.00 × 0.0033 =
    // 3.30.
    q.SQL.Assign({
        u"select :primeiro numero_primeiro_boleto, tr.sequencial_titulo_receber, tr.data_emissao, tr.numero_titulo,"_s,
        u"  tr.data_vencimento, tr.valor, cli.cidade, cli.endereco || ' ' || cli.numero endereco, cli.bairro, cli.cep,"_s,
        u"  cli.razao_social || ' - ' || cli.cgc nome_cgc_cliente, cli.razao_social, cli.cgc cnpj_cliente, cli.uf,"_s,
        u"  ec.mora_diaria mora, round(tr.valor * ec.mora_diaria, 2) mora_diaria, emp.cgc cnpj,"_s,
        u"  tr.codigo_cliente || '/' || tr.codigo_representante codigo_cliente_representante,"_s,
        u"  tr.desconto valor_desconto, tr.data_desconto, ec.valor_minimo_boleto, ec.taxa_adicional,"_s,
        u"  ec.observacao observacao_especie, tr.codigo_cliente, tr.codigo_representante"_s,
        u"from kelto_fin.titulo_receber tr, kelto_fin.cliente cli, kelto_fin.especie_cobranca ec, kelto_fis.empresa emp"_s,
        u"where cli.codigo_cliente = tr.codigo_cliente"_s,
        u"and ec.id_especie_cobranca = tr.id_especie_cobranca"_s,
        u"and emp.codigo_empresa = tr.codigo_empresa"_s,
        u"and tr.codigo_banco = :banco"_s,
        u"and tr.situacao = 'A'"_s,
        u"and tr.data_baixa is null"_s,
        u"order by tr.sequencial_titulo_receber"_s,
    });
    q.ParamByName(u"primeiro"_s).setAsInteger(primeiroNumero);
    q.ParamByName(u"banco"_s).setAsInteger(banco);
}

qint64 ProximoNumeroBoleto(int banco)
{
    Query q;
    q.setDatabaseName(u"Data_Base"_s);
    // to_number makes the maximum numeric, so "100" beats "99". Every title of the bank counts
    // here, whatever its situation.
    q.SQL.Assign({u"select max(to_number(numero_titulo_banco)) ultimo from kelto_fin.titulo_receber"_s,
                  u"where codigo_banco = :banco and numero_titulo_banco is not null"_s});
    q.ParamByName(u"banco"_s).setAsInteger(banco);
    q.Open();
    return q.FieldByName(u"ultimo"_s).AsLargeInt() + 1;
}

}  // namespace kelto::host
