/*
 * Builds the reading profile for 500-position Bradesco PagFor return files and hands it to
 * LeRetorno. The header line sets the form's tipo_retorno and caption, and the status and button
 * rules read that value later. Each later non-blank line is sorted into segment D, T or X by
 * position 120, and all three read the same field positions. The key rule picks the look-up: a
 * transfer item, a payment item by number, or a title by tracking code for form 30.
 */
#include "returns/U_ProcessarRetornoBradesco.h"

#include "platform/core/Formatos.h"
#include "returns/ArquivoRetorno.h"
#include "shared/U_Datamodule_Library.h"

#include <algorithm>

namespace kelto {

namespace {

// Finds one payment item by its number; a null retorno is tested apart because "retorno <> 'O'" is
// not true in SQL when retorno is null.
const QStringList kSqlItem = {
    QStringLiteral("Select /*PRG# 7327*/ rownum, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
    QStringLiteral(" where sequencial_item_pagamento = :sequencial "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

// The range form of the item look-up, with the item number returned as chave_lote.
const QStringList kSqlItemFaixa = {
    QStringLiteral(
        "Select /*PRG# 7327*/ sequencial_item_pagamento chave_lote, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
    QStringLiteral(" where sequencial_item_pagamento between :de and :ate "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

// Finds one transfer item by its number and returns only rownum, with the same retorno filter as
// the item queries.
const QStringList kSqlTransferencia = {
    QStringLiteral("Select /*PRG# 7327*/ rownum from kelto_fin.item_pagamento_transferencia "),
    QStringLiteral(" where id_item_pagamento_transf = :sequencial "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

// The range form of the transfer look-up, with the transfer number returned as chave_lote.
const QStringList kSqlTransferenciaFaixa = {
    QStringLiteral("Select /*PRG# 7327*/ id_item_pagamento_transf chave_lote from kelto_fin.item_pagamento_transferencia "),
    QStringLiteral(" where id_item_pagamento_transf between :de and :ate "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

// A tracked title is found whatever its item's state: the tracking code names it alone.
const QStringList kSqlRastreamento = {
    QStringLiteral("Select /*PRG# 7327*/ rownum, id_titulo_pagar_modalidade from kelto_fin.titulo_pagar_modalidade "),
    QStringLiteral(" where codigo_rastreamento = :codigo_rastreamento "),
};

// The reference as a number: all digits, as the remittance writes the item's number.
std::optional<ChaveRetorno> numeroDe(const QString& referencia, ChaveRetorno::Tipo tipo)
{
    // std::all_of is true on an empty range, so the explicit isEmpty test is what turns "" into
    // nullopt. "000123" gives a key, while "12A" and " 123" give none.
    if (referencia.isEmpty()
        || !std::all_of(referencia.cbegin(), referencia.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    ChaveRetorno c;
    c.tipo = tipo;
    c.numero = NumeroRetorno(referencia);
    return c;
}

}  // namespace

// The fields below are read by LeRetorno; the header lambda runs before any detail, so
// tipo_retorno is set before situacao and botaoProcessa use it.
PerfilRetorno PerfilRetornoBradesco()
{
    PerfilRetorno p;
    p.leiaute = QStringLiteral("Bradesco PagFor 500");
    p.posicaoCodigoRemessa = 106;
    p.codigoRemessa = QStringLiteral("0");
    p.primeiraLinhaEhHeader = true;
    p.aoLerHeader = [](const QString& header, EstadoRetorno& e) {
        // Not a digit (an empty file included): the conversion error, Q_Retorno already empty.
        e.form->tipo_retorno = StrToInt(Posicao(header, 68));
        // Only tipo 1 gets the scheduling caption; every other number gets the payments caption.
        e.form->setLabel8Caption(e.form->tipo_retorno == 1 ? Traduz("Confirmação de Agendamento")
                                                           : Traduz("Confirmação de Pagamentos"));
    };
    p.contaTodasAsLinhas = true;
    p.tamanhoRegistro = 500;
    p.camposAparados = true;
    // Read to the end: a file that lost its trailer still gives its last payment.
    p.ateOFimDoArquivo = true;
    // A line is the trailer when it starts with "9".
    p.trailer = [](const QString& linha) { return linha.startsWith(u'9'); };
    p.codigoBanco = {0, 0};
    // The five two-position fields at 279-288 are the occurrence codes that temOcorrencia looks
    // through in situacao.
    p.ocorrencias = {{{279, 280}, {281, 282}, {283, 284}, {285, 286}, {287, 288}}};

    // Every line after the header is a detail; 120 is its kind: "D" and "T" prefix the reference.
    // A blank line (after the trailer, say) carries nothing: it takes its number and no more.
    p.registro = [](const QString& linha) -> std::optional<QChar> {
        // A nullopt here gives the line no segment, so it gets no key, look-up or status.
        if (Trim(linha).isEmpty()) return std::nullopt;
        const QString k = Posicao(linha, 120);
        // Example: "D" at 120 gives D, "T" gives T, and a digit or a blank there gives X.
        return (k == u"D" || k == u"T") ? k[0] : QChar(u'X');
    };
    // Segment D's field positions. The reference starts at 121, after the kind letter at 120, so
    // numeroDe sees only the number.
    PosicoesSegmento d;
    d.segmento = u'D';
    d.referencia = {121, 135};
    d.cgc = {3, 17};
    d.fornecedor = {18, 47};
    d.banco = {96, 98};
    d.agencia = {99, 103};
    d.digitoAgencia = {104, 104};
    d.conta = {105, 117};
    d.digitoConta = {118, 119};
    d.forma = FormaCampoTotal::Conta;
    d.formaData = FormaData::AAAAMMDD;
    d.vencimento = {166, 173};
    d.efetiva = {266, 273};
    d.valorDocumento = {195, 202};
    d.centavosDocumento = {203, 204};
    d.valorPagamento = {205, 217};
    d.centavosPagamento = {218, 219};
    d.tipoDocumento = {250, 251};
    d.formaPagamento = {264, 265};
    d.numeroTitulo = {416, 450};
    // T reads every field where D does, so a transfer's reference at 121-135 also drops its "T".
    PosicoesSegmento t = d;
    t.segmento = u'T';
    PosicoesSegmento x = d;
    x.segmento = u'X';
    x.referencia = {120, 135};  // no prefix: the reference starts at 120
    p.posicoes = {d, t, x};

    // A T line always gives a transfer key. D and X lines give an item key unless the payment form
    // at 264-265 is "30". In that case the raw reference becomes a text key, which is looked up
    // through sqlTexto by tracking code.
    p.chave = [](const RegistroRetorno& r, const EstadoRetorno&) -> std::optional<ChaveRetorno> {
        if (r.segmento == u'T') return numeroDe(r.referencia, ChaveRetorno::Tipo::Transferencia);
        // Example: a D line with "01" at 264-265 and reference "000000000001234" gives an item
        // key; a reference with a blank or letter gives nullopt.
        if (Trim(Posicoes(*r.linha, 264, 265)) != u"30") return numeroDe(r.referencia, ChaveRetorno::Tipo::Item);
        ChaveRetorno c;
        c.tipo = ChaveRetorno::Tipo::Texto;
        c.texto = r.referencia;
        return c;
    };
    // The payment number is the reference as read, leading zeros included.
    p.numeroPagamento = [](const QString& referencia) { return referencia; };
    p.sqlItem = kSqlItem;
    p.sqlItemFaixa = kSqlItemFaixa;
    p.sqlTransferencia = kSqlTransferencia;
    p.sqlTransferenciaFaixa = kSqlTransferenciaFaixa;
    p.sqlTexto = kSqlRastreamento;
    p.colunaTituloItem.clear();
    p.colunaTituloTransferencia.clear();
    p.tipo = [](const RegistroRetorno& r, const ChaveRetorno&, const std::optional<double>&) {
        return r.segmento == u'X' ? QStringLiteral("X") : QString(r.segmento);
    };

    // An effective date of all zeros returns the default status, with neither OK nor REJEITADO
    // set.
    p.situacao = [](const RegistroRetorno& r, EstadoRetorno& e) {
        SituacaoRetorno s;
        if (r.efetiva == u"00000000") return s;
        const bool hf = r.temOcorrencia(QStringLiteral("HF"));
        bool ok;
        // In a scheduling file a record is OK on BD or HA, unless HF is present; a record with
        // neither is rejected and flags the reading. In every other case BW or HF makes it OK.
        // Example: tipo 0 with BW gives OK, and tipo 1 with HF goes to the else branch and gives
        // OK.
        if (e.form->tipo_retorno == 1 && !hf) {
            ok = r.temOcorrencia(QStringLiteral("BD")) || r.temOcorrencia(QStringLiteral("HA"));
            if (!ok) e.rejeicao = true;
        } else {
            ok = r.temOcorrencia(QStringLiteral("BW")) || hf;
        }
        if (ok) {
            s.situacao = QStringLiteral("OK");
            s.dataPagamento = DataRetorno(r.efetiva, FormaData::AAAAMMDD);  // must convert
        } else {
            s.situacao = QStringLiteral("REJEITADO");
        }
        return s;
    };
    // Processing is on for any file that is not a scheduling file, and for a scheduling file only
    // once a record was rejected.
    p.botaoProcessa = [](const EstadoRetorno& e) { return e.form->tipo_retorno != 1 || e.rejeicao; };
    return p;
}

void ProcessarRetornoBradesco(TF_Processar_Retorno*& F_Processar_Retorno)
{
    LeRetorno(*F_Processar_Retorno, PerfilRetornoBradesco());
}

}  // namespace kelto
