/*
 * Builds the generic CNAB 240 profile, which other readers copy and adjust, and runs LeRetorno
 * with it. Each of segments A, J, O and N gets its own field positions. The key comes from the
 * reference's digits, with a leading "T" sending the look-up to the transfer queries. Status comes
 * from SituacaoCNAB240, and the process button is always enabled.
 */
#include "returns/U_ProcessarRetornoCNAB240.h"

#include "platform/core/Formatos.h"
#include "shared/U_RotinasTexto.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

namespace {

// Finds one open payment item by number; it also returns sequencial_titulo_pagar, and a null
// retorno counts as not yet returned.
const QStringList kSqlItem = {
    QStringLiteral(
        "Select /*PRG #8027*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
    QStringLiteral(" where sequencial_item_pagamento = :sequencial "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

// The range form of the item look-up, keyed as chave_lote.
const QStringList kSqlItemFaixa = {
    QStringLiteral(
        "Select /*PRG #8027*/ sequencial_item_pagamento chave_lote, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
    QStringLiteral(" where sequencial_item_pagamento between :de and :ate "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

// Finds one transfer item by number, filtered on retorno like the item queries.
const QStringList kSqlTransferencia = {
    QStringLiteral("Select /*PRG #8027*/ rownum, id_item_pagamento_transf from kelto_fin.item_pagamento_transferencia "),
    QStringLiteral(" where id_item_pagamento_transf = :sequencial "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

// The range form of the transfer look-up, keyed as chave_lote.
const QStringList kSqlTransferenciaFaixa = {
    QStringLiteral(
        "Select /*PRG #8027*/ id_item_pagamento_transf chave_lote, id_item_pagamento_transf from kelto_fin.item_pagamento_transferencia "),
    QStringLiteral(" where id_item_pagamento_transf between :de and :ate "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

}  // namespace

// Examples: "T00042" gives transfer 42, "X12" gives item 12, and "AB" or "" gives nullopt.
std::optional<ChaveRetorno> ChavePorDigitos(const QString& referencia)
{
    // The digits' number read as they go; past 18 digits through the text, as NumeroRetorno reads it.
    qint64 v = 0;
    int n = 0;
    for (QChar c : referencia)
        if (c >= u'0' && c <= u'9') {
            // Eighteen digits reach at most 999,999,999,999,999,999, which is below the qint64
            // limit, so v cannot overflow. Any further digits are only counted.
            if (n < 18) v = v * 10 + (c.unicode() - u'0');
            ++n;
        }
    if (n == 0) return std::nullopt;
    ChaveRetorno c;
    // Only an uppercase "T" in the first position makes a transfer, so "t5" is item 5.
    c.tipo = referencia.startsWith(u'T') ? ChaveRetorno::Tipo::Transferencia : ChaveRetorno::Tipo::Item;
    c.numero = n <= 18 ? static_cast<double>(v) : NumeroRetorno(SomenteNumeros(referencia));
    return c;
}

PerfilRetorno PerfilRetornoCNAB240()
{
    PerfilRetorno p;
    p.posicaoCodigoRemessa = 143;
    // The return kind is fixed at 0 with the payments caption; no header is read for it.
    p.tipoRetorno = 0;
    p.legenda = Traduz("Confirmação de Pagamentos");
    p.segmentos = QStringLiteral("AJON");
    p.j52 = RegraJ52::PulaComPosicao015Vazia;

    PosicoesSegmento a;
    a.segmento = u'A';
    a.referencia = {74, 93};
    a.fornecedor = {44, 73};
    a.banco = {21, 23};
    a.agencia = {24, 28};
    a.digitoAgencia = {29, 29};
    a.conta = {30, 41};
    a.digitoConta = {42, 42};
    // Document and payment amounts are read from the same positions.
    a.valorDocumento = a.valorPagamento = {163, 177};
    a.vencimento = {94, 101};
    a.efetiva = {155, 162};
    a.forma = FormaCampoTotal::Conta;

    PosicoesSegmento j;
    j.segmento = u'J';
    j.referencia = {183, 202};
    j.fornecedor = {62, 91};
    j.banco = {18, 20};
    j.valorDocumento = j.valorPagamento = {153, 167};
    j.vencimento = {92, 99};
    j.efetiva = {145, 152};
    j.forma = FormaCampoTotal::Nome;

    PosicoesSegmento o;
    o.segmento = u'O';
    o.referencia = {123, 142};
    o.fornecedor = {62, 91};
    o.banco = {18, 20};
    o.agencia = {38, 41};
    o.conta = {42, 48};
    o.valorDocumento = o.valorPagamento = {108, 122};
    o.vencimento = {92, 99};
    o.efetiva = {100, 107};
    o.forma = FormaCampoTotal::Conta;
    o.bancoDaConta = 356;

    PosicoesSegmento n;
    n.segmento = u'N';
    n.referencia = {18, 37};
    n.fornecedor = {58, 87};
    n.banco = {1, 3};
    n.valorDocumento = n.valorPagamento = {96, 110};
    n.vencimento = {88, 95};
    // Segment N has one date, so due and effective dates read the same positions, and the all-zero
    // effective check tests the due date.
    n.efetiva = {88, 95};
    n.forma = FormaCampoTotal::Conta;

    p.posicoes = {a, j, o, n};
    p.chave = [](const RegistroRetorno& r, const EstadoRetorno&) { return ChavePorDigitos(r.referencia); };
    p.sqlItem = kSqlItem;
    p.sqlItemFaixa = kSqlItemFaixa;
    p.sqlTransferencia = kSqlTransferencia;
    p.sqlTransferenciaFaixa = kSqlTransferenciaFaixa;
    p.situacao = SituacaoCNAB240;
    // The button does not depend on the reading.
    p.botaoProcessa = [](const EstadoRetorno&) { return true; };
    return p;
}

void ProcessarRetornoCNAB240(TF_Processar_Retorno*& F_Processar_Retorno)
{
    LeRetorno(*F_Processar_Retorno, PerfilRetornoCNAB240());
}

}  // namespace kelto
