/*
 * Builds the HSBC CNAB 240 profile and runs LeRetorno with it. The first line is the header, and
 * its position 181 sets tipo_retorno and the caption that the status and button rules read later.
 * Segments A and J are read, and a J-52 is read as a J. The key is the numeric reference, retyped
 * as a transfer inside a transfer batch. Status compares only the first occurrence code with the
 * file's kind.
 */
#include "returns/U_ProcessarRetornoHSBC.h"

#include "platform/core/Formatos.h"
#include "returns/ArquivoRetorno.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

namespace {

// Finds one open payment item by number; a null retorno counts as open.
const QStringList kSqlItem = {
    QStringLiteral(
        "Select /*PRG# 7328*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
    QStringLiteral(" where sequencial_item_pagamento = :sequencial "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

// The range form of the item look-up, keyed as chave_lote.
const QStringList kSqlItemFaixa = {
    QStringLiteral(
        "Select /*PRG# 7328*/ sequencial_item_pagamento chave_lote, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
    QStringLiteral(" where sequencial_item_pagamento between :de and :ate "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

// Finds one open transfer item by number.
const QStringList kSqlTransferencia = {
    QStringLiteral("Select /*PRG# 7328*/ rownum, id_item_pagamento_transf  from kelto_fin.item_pagamento_transferencia "),
    QStringLiteral(" where id_item_pagamento_transf = :sequencial "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

// The range form of the transfer look-up, keyed as chave_lote.
const QStringList kSqlTransferenciaFaixa = {
    QStringLiteral(
        "Select /*PRG# 7328*/ id_item_pagamento_transf chave_lote, id_item_pagamento_transf  from kelto_fin.item_pagamento_transferencia "),
    QStringLiteral(" where id_item_pagamento_transf between :de and :ate "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

}  // namespace

PerfilRetorno PerfilRetornoHSBC()
{
    PerfilRetorno p;
    p.posicaoCodigoRemessa = 143;
    p.primeiraLinhaEhHeader = true;
    p.aoLerHeader = [](const QString& header, EstadoRetorno& e) {
        // Not a digit (an empty file included): the conversion error, Q_Retorno already empty.
        e.form->tipo_retorno = StrToInt(Posicao(header, 181));
        // Only tipo 1 is a consistency file; any other number reads as a payment confirmation.
        e.form->setLabel8Caption(e.form->tipo_retorno == 1 ? Traduz("Consistência de Arquivo")
                                                           : Traduz("Confirmação de Pagamentos"));
    };
    p.segmentos = QStringLiteral("AJ");
    p.j52 = RegraJ52::LeComoJ;
    // Only the first occurrence pair has positions, and situacao compares r.ir[0].
    p.ocorrencias = {{{231, 232}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}};
    p.tipoDocumentoDoLote = true;

    // Amounts: reais at the first eleven positions, centavos at the last two, all digits.
    PosicoesSegmento a;
    a.segmento = u'A';
    // A reads the same 74-89 positions whether or not its batch holds transfers.
    a.referencia = a.referenciaTransferencia = {74, 89};
    a.fornecedor = {44, 73};
    a.banco = {21, 23};
    a.agencia = {24, 28};
    a.conta = {30, 41};
    a.digitoConta = {42, 42};
    a.valorDocumento = a.valorPagamento = {122, 134};
    // Due and effective dates share 94-101, so an all-zero due date leaves the record without a
    // status.
    a.vencimento = a.efetiva = {94, 101};
    a.forma = FormaCampoTotal::Conta;

    PosicoesSegmento j;
    j.segmento = u'J';
    j.referencia = {183, 202};
    // Unlike A, J keeps its own reference at 183-202, and 074-089 serves only in a transfer batch.
    j.referenciaTransferencia = {74, 89};
    j.fornecedor = {62, 91};
    j.banco = {18, 20};
    j.valorDocumento = j.valorPagamento = {155, 167};
    j.vencimento = {92, 99};
    j.efetiva = {145, 152};
    j.forma = FormaCampoTotal::Nome;

    p.posicoes = {a, j};

    p.chave = [](const RegistroRetorno& r, const EstadoRetorno&) {
        std::optional<ChaveRetorno> c = ChaveNumerica(r.referencia);
        // A nullopt key stays nullopt even in a transfer batch; only a found key is retyped.
        if (c && r.loteTransferencia) c->tipo = ChaveRetorno::Tipo::Transferencia;
        return c;
    };
    // The payment number is the reference unchanged, leading zeros kept.
    p.numeroPagamento = [](const QString& referencia) { return referencia; };
    p.sqlItem = kSqlItem;
    p.sqlItemFaixa = kSqlItemFaixa;
    p.sqlTransferencia = kSqlTransferencia;
    p.sqlTransferenciaFaixa = kSqlTransferenciaFaixa;

    p.situacao = [](const RegistroRetorno& r, EstadoRetorno& e) {
        SituacaoRetorno s;
        if (r.efetiva == u"00000000") return s;
        const bool consistencia = e.form->tipo_retorno == 1;
        // Example: tipo 1 with "BD" gives OK, and tipo 0 with "BD" gives REJEITADO without setting
        // the rejection flag.
        if ((consistencia && r.ir[0] == u"BD") || (!consistencia && r.ir[0] == u"00")) {
            s.situacao = QStringLiteral("OK");
            s.dataPagamento = DataRetorno(r.efetiva);  // a blank date is a conversion error here
        } else {
            s.situacao = QStringLiteral("REJEITADO");
            if (consistencia) e.rejeicao = true;
        }
        return s;
    };
    // Equivalent to tipo_retorno != 1 || rejeicao: a consistency file enables processing only
    // after a rejection.
    p.botaoProcessa = [](const EstadoRetorno& e) { return !(e.form->tipo_retorno == 1 && !e.rejeicao); };
    return p;
}

void ProcessarRetornoHSBC(TF_Processar_Retorno*& F_Processar_Retorno) { LeRetorno(*F_Processar_Retorno, PerfilRetornoHSBC()); }

}  // namespace kelto
