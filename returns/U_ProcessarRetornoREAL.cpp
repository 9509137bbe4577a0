/*
 * Derives the REAL CNAB 240 profile from the generic one and runs LeRetorno with it. It reads J-52
 * records as J and moves segment A's amounts and effective date. It keys items with ChaveReal and
 * looks them up with its own queries. It judges status by the first occurrence code alone, and the
 * process button is always enabled.
 */
#include "returns/U_ProcessarRetornoREAL.h"

#include "returns/U_ProcessarRetornoCNAB240.h"

namespace kelto {

namespace {

// Open-item look-ups, single and by range, where a null retorno counts as open; the transfer pair
// below follows the same rule.
const QStringList kSqlItem = {
    QStringLiteral(
        "Select /*PRG #7967*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
    QStringLiteral(" where sequencial_item_pagamento = :sequencial "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

const QStringList kSqlItemFaixa = {
    QStringLiteral(
        "Select /*PRG #7967*/ sequencial_item_pagamento chave_lote, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
    QStringLiteral(" where sequencial_item_pagamento between :de and :ate "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

const QStringList kSqlTransferencia = {
    QStringLiteral("Select /*PRG #7967*/ rownum, id_item_pagamento_transf from kelto_fin.item_pagamento_transferencia "),
    QStringLiteral(" where id_item_pagamento_transf = :sequencial "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

const QStringList kSqlTransferenciaFaixa = {
    QStringLiteral(
        "Select /*PRG #7967*/ id_item_pagamento_transf chave_lote, id_item_pagamento_transf from kelto_fin.item_pagamento_transferencia "),
    QStringLiteral(" where id_item_pagamento_transf between :de and :ate "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

// "Your number" is the item's number after its kind, "D" a title and "T" a transfer, as the
// bank's generator writes it; a bare number is a title's.
std::optional<ChaveRetorno> ChaveReal(const QString& referencia)
{
    // Only a leading "D" is removed: "D000123" becomes "000123", and a "T" reference reaches
    // ChaveNumerica whole.
    return ChaveNumerica(referencia.startsWith(u'D') ? referencia.mid(1) : referencia);
}

}  // namespace

PerfilRetorno PerfilRetornoReal()
{
    PerfilRetorno p = PerfilRetornoCNAB240();
    p.j52 = RegraJ52::LeComoJ;
    // Only segment A changes; J, O and N keep the generic positions.
    for (PosicoesSegmento& s : p.posicoes) {
        if (s.segmento != u'A') continue;
        // Both amounts come from 120-134, and the effective date now reads the generic due-date
        // positions 94-101.
        s.valorDocumento = s.valorPagamento = {120, 134};
        s.efetiva = {94, 101};
    }
    p.chave = [](const RegistroRetorno& r, const EstadoRetorno&) { return ChaveReal(r.referencia); };
    // Unlike the generic profile, the payment number keeps the reference as read.
    p.numeroPagamento = [](const QString& referencia) { return referencia; };
    p.sqlItem = kSqlItem;
    p.sqlItemFaixa = kSqlItemFaixa;
    p.sqlTransferencia = kSqlTransferencia;
    p.sqlTransferenciaFaixa = kSqlTransferenciaFaixa;
    p.situacao = [](const RegistroRetorno& r, EstadoRetorno&) {
        SituacaoRetorno s;
        if (r.efetiva == u"00000000") return s;
        // Either "00" or "BD" first counts as OK whatever the file's kind, and a rejection never
        // sets the rejection flag.
        if (r.ir[0] == u"00" || r.ir[0] == u"BD") {
            s.situacao = QStringLiteral("OK");
            s.dataPagamento = DataRetorno(r.efetiva);  // a blank date is a conversion error here
        } else {
            s.situacao = QStringLiteral("REJEITADO");
        }
        return s;
    };
    p.botaoProcessa = [](const EstadoRetorno&) { return true; };
    return p;
}

void ProcessarRetornoReal(TF_Processar_Retorno*& F_Processar_Retorno) { LeRetorno(*F_Processar_Retorno, PerfilRetornoReal()); }

}  // namespace kelto
