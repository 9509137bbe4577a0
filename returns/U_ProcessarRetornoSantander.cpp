/*
 * Describes the Santander CNAB 240 return as a PerfilRetorno and hands it to the shared reader
 * LeRetorno. The profile's callbacks share one reading's EstadoRetorno: antesDaConsulta flags a
 * payment confirmation when a record carries "00", and situacao marks each dated record paid or
 * rejected and flags rejections. aoTerminar and botaoProcessa then turn those two flags into the
 * form's return type, its caption and whether processing is allowed.
 */
#include "returns/U_ProcessarRetornoSantander.h"

#include "returns/U_ProcessarRetornoCNAB240.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

namespace {

// Finds one open item by its sequence; the null test is needed because <> alone never matches a
// null return, so items with no return yet would be lost.
const QStringList kSqlItem = {
    QStringLiteral("select rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade "),
    QStringLiteral(" from kelto_fin.item_pagamento_eletronico                          "),
    QStringLiteral("where sequencial_item_pagamento = :sequencial                      "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null)                       "),
};

// The range form of the item lookup, naming the sequence chave_lote, as the transfer range query
// below also does.
const QStringList kSqlItemFaixa = {
    QStringLiteral("select sequencial_item_pagamento chave_lote, sequencial_titulo_pagar, id_titulo_pagar_modalidade "),
    QStringLiteral(" from kelto_fin.item_pagamento_eletronico                          "),
    QStringLiteral("where sequencial_item_pagamento between :de and :ate                      "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null)                       "),
};

const QStringList kSqlTransferencia = {
    QStringLiteral("select rownum, id_item_pagamento_transf                            "),
    QStringLiteral(" from kelto_fin.item_pagamento_transferencia                       "),
    QStringLiteral("where id_item_pagamento_transf = :sequencial                       "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null)                       "),
};

const QStringList kSqlTransferenciaFaixa = {
    QStringLiteral("select id_item_pagamento_transf chave_lote, id_item_pagamento_transf                            "),
    QStringLiteral(" from kelto_fin.item_pagamento_transferencia                       "),
    QStringLiteral("where id_item_pagamento_transf between :de and :ate                       "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null)                       "),
};

}  // namespace

PerfilRetorno PerfilRetornoSantander()
{
    PerfilRetorno p;
    p.posicaoCodigoRemessa = 143;
    // 1 is also what aoTerminar sets when no record carried "00".
    p.tipoRetornoAntes = 1;
    p.segmentos = QStringLiteral("AIJON");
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
    // A and J read the document and paid amounts from separate fields; I, O and N read both from
    // one, so for them the two are always equal.
    a.valorDocumento = {120, 134};
    a.valorPagamento = {163, 177};
    a.vencimento = {94, 101};
    a.efetiva = {155, 162};
    a.forma = FormaCampoTotal::Conta;

    PosicoesSegmento i;
    i.segmento = u'I';
    i.referencia = {136, 155};
    i.fornecedor = {33, 72};
    i.banco = {1, 3};
    i.valorDocumento = i.valorPagamento = {113, 127};
    i.vencimento = i.efetiva = {128, 135};
    i.forma = FormaCampoTotal::Nome;

    PosicoesSegmento j;
    j.segmento = u'J';
    j.referencia = {183, 202};
    j.fornecedor = {62, 91};
    j.banco = {1, 3};
    j.valorDocumento = {100, 114};
    j.valorPagamento = {153, 167};
    j.vencimento = {92, 99};
    j.efetiva = {145, 152};
    j.forma = FormaCampoTotal::Nome;

    PosicoesSegmento o;
    o.segmento = u'O';
    o.referencia = {123, 142};
    o.fornecedor = {62, 91};
    o.banco = {1, 3};
    o.valorDocumento = o.valorPagamento = {108, 122};
    o.vencimento = {92, 99};
    o.efetiva = {100, 107};
    o.forma = FormaCampoTotal::Nome;

    PosicoesSegmento n;
    n.segmento = u'N';
    n.referencia = {18, 37};
    n.fornecedor = {58, 87};
    n.banco = {1, 3};
    n.valorDocumento = n.valorPagamento = {96, 110};
    n.vencimento = n.efetiva = {88, 95};
    n.forma = FormaCampoTotal::Conta;

    p.posicoes = {a, i, j, o, n};

    // Runs before a record's item is looked up; a single "00" anywhere in the file makes it a
    // payment confirmation, and nothing in this profile turns that back.
    p.antesDaConsulta = [](const RegistroRetorno& r, EstadoRetorno& e) {
        if (!r.temOcorrencia(QStringLiteral("00"))) return;
        e.form->tipo_retorno = 0;
        e.form->setLabel8Caption(Traduz("Confirmação de Pagamentos"));
        e.confirmacaoPagamento = true;
    };
    p.chave = [](const RegistroRetorno& r, const EstadoRetorno&) { return ChavePorDigitos(r.referencia); };
    p.sqlItem = kSqlItem;
    p.sqlItemFaixa = kSqlItemFaixa;
    p.sqlTransferencia = kSqlTransferencia;
    p.sqlTransferenciaFaixa = kSqlTransferenciaFaixa;

    p.situacao = [](const RegistroRetorno& r, EstadoRetorno& e) {
        SituacaoRetorno s;
        // An all-zero effective date leaves the situation blank, neither paid nor rejected, and
        // sets no flag.
        if (r.efetiva == u"00000000") return s;
        if (r.temOcorrencia(QStringLiteral("00"))) {
            s.situacao = QStringLiteral("OK");
            s.dataPagamento = DataRetorno(r.efetiva);  // a blank date is a conversion error here
        } else {
            s.situacao = QStringLiteral("REJEITADO");
            // Noted so that the process button is enabled for a file with rejections but no
            // payment.
            e.rejeicao = true;
        }
        return s;
    };
    p.aoTerminar = [](EstadoRetorno& e) {
        // After the last record: tipo_retorno is 0 if any record carried "00", else 1, whatever
        // was set along the way.
        e.form->tipo_retorno = e.confirmacaoPagamento ? 0 : 1;
        // Without any "00" the file is no payment confirmation: the caption says so instead of
        // keeping the text of an earlier reading.
        if (!e.confirmacaoPagamento) e.form->setLabel8Caption(Traduz("Confirmação de Agendamento"));
    };
    // A file with no "00" whose records all have all-zero effective dates leaves the button off.
    p.botaoProcessa = [](const EstadoRetorno& e) { return e.confirmacaoPagamento || e.rejeicao; };
    return p;
}

void ProcessarRetornoSantander(TF_Processar_Retorno*& F_Processar_Retorno)
{
    LeRetorno(*F_Processar_Retorno, PerfilRetornoSantander());
}

}  // namespace kelto
