#include "returns/U_ProcessarRetornoItau.h"

#include "returns/ArquivoRetorno.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

namespace {

const QStringList kSqlItem = {
    QStringLiteral(
        "Select /*PRG# 7327*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
    QStringLiteral(" where sequencial_item_pagamento = :sequencial "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

const QStringList kSqlItemFaixa = {
    QStringLiteral(
        "Select /*PRG# 7327*/ sequencial_item_pagamento chave_lote, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
    QStringLiteral(" where sequencial_item_pagamento between :de and :ate "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

const QStringList kSqlTransferencia = {
    QStringLiteral("Select /*PRG# 7327*/ rownum, id_item_pagamento_transf from kelto_fin.item_pagamento_transferencia "),
    QStringLiteral(" where id_item_pagamento_transf = :sequencial "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

const QStringList kSqlTransferenciaFaixa = {
    QStringLiteral(
        "Select /*PRG# 7327*/ id_item_pagamento_transf chave_lote, id_item_pagamento_transf from kelto_fin.item_pagamento_transferencia "),
    QStringLiteral(" where id_item_pagamento_transf between :de and :ate "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

constexpr int kItau = 341;

}  // namespace

PerfilRetorno PerfilRetornoItau()
{
    PerfilRetorno p;
    p.posicaoCodigoRemessa = 143;
    p.tipoRetornoAntes = 1;
    p.segmentos = QStringLiteral("AJON");
    p.j52 = RegraJ52::LeComoJ;
    // A PIX credit by QR code comes as A, B, a J without bar code and its J-52: one item, one row.
    p.pixCompletaA = true;

    PosicoesSegmento a;
    a.segmento = u'A';
    a.referencia = {74, 93};
    a.fornecedor = {44, 73};
    a.banco = {21, 23};
    // The account's check digit: one character at 043 after a blank at 042, or two at 042-043.
    a.agencia = {24, 28};
    a.digitoAgencia = {29, 29};
    a.conta = {30, 41};
    a.digitoConta = {42, 43};
    a.valorDocumento = {120, 134};
    a.valorPagamento = {163, 177};
    a.vencimento = {94, 101};
    a.efetiva = {155, 162};
    a.forma = FormaCampoTotal::Conta;

    PosicoesSegmento j;
    j.segmento = u'J';
    j.referencia = {183, 202};
    j.fornecedor = {62, 91};
    j.banco = {18, 20};
    j.valorDocumento = {100, 114};
    j.valorPagamento = {153, 167};
    j.vencimento = {92, 99};
    j.efetiva = {145, 152};
    j.forma = FormaCampoTotal::Nome;

    PosicoesSegmento o;
    o.segmento = u'O';
    o.referencia = {175, 194};
    o.fornecedor = {66, 95};
    o.banco = {18, 20};
    o.agencia = {38, 41};
    o.conta = {42, 48};
    o.valorDocumento = o.valorPagamento = {122, 136};
    o.vencimento = {96, 103};
    o.efetiva = {137, 144};
    o.forma = FormaCampoTotal::Conta;
    o.bancoDaConta = kItau;

    PosicoesSegmento n;
    n.segmento = u'N';
    n.referencia = {196, 215};
    n.fornecedor = {166, 195};
    n.banco = {1, 3};
    n.valorDocumento = {44, 58};
    n.valorPagamento = {86, 100};
    n.vencimento = {100, 107};
    n.efetiva = {100, 107};
    n.forma = FormaCampoTotal::Conta;

    // Segment N is laid out by the tax it pays (018-019); its amounts and dates move with it, and
    // an IPVA's RENAVAM and state where a GPS has its amount would stop the reading. A GPS keeps
    // one date at 100, after amounts of 14 digits. Other identifiers keep the positions above.
    const auto nPor = [&n](bool (*quando)(const QString&), Faixa documento, Faixa pagamento, Faixa vencimento, Faixa efetiva) {
        PosicoesSegmento r = n;
        r.quando = quando;
        r.valorDocumento = documento;
        r.valorPagamento = pagamento;
        r.vencimento = vencimento;
        r.efetiva = efetiva;
        return r;
    };
    const PosicoesSegmento gps =
        nPor([](const QString& l) { return Posicoes(l, 18, 19) == u"01"; }, {44, 57}, {86, 99}, {100, 107}, {100, 107});
    const PosicoesSegmento darf = nPor(
        [](const QString& l) {
            const QString t = Posicoes(l, 18, 19);
            return t == u"02" || t == u"03";
        },
        {64, 77}, {106, 119}, {120, 127}, {128, 135});
    const PosicoesSegmento gare =
        nPor([](const QString& l) { return Posicoes(l, 18, 19) == u"05"; }, {83, 96}, {125, 138}, {139, 146}, {147, 154});
    const PosicoesSegmento veiculo = nPor(
        [](const QString& l) {
            const QString t = Posicoes(l, 18, 19);
            return t == u"07" || t == u"08";
        },
        {67, 80}, {95, 108}, {109, 116}, {117, 124});

    p.posicoes = {a, j, o, gps, darf, gare, veiculo, n};

    // The caption that stays is that of the last selected record; the kind at the end is the
    // file's (any "00" makes it a payment confirmation).
    p.antesDaConsulta = [](const RegistroRetorno& r, EstadoRetorno& e) {
        if (r.temOcorrencia(QStringLiteral("00"))) {
            e.form->tipo_retorno = 0;
            e.form->setLabel8Caption(Traduz("Confirmação de Pagamentos"));
            e.confirmacaoPagamento = true;
        } else {
            e.form->tipo_retorno = 1;
            e.form->setLabel8Caption(Traduz("Confirmação de Agendamento"));
        }
    };
    p.chave = [](const RegistroRetorno& r, const EstadoRetorno&) { return ChaveNumerica(r.referencia); };
    p.numeroPagamento = [](const QString& referencia) { return referencia; };
    p.sqlItem = kSqlItem;
    p.sqlItemFaixa = kSqlItemFaixa;
    p.sqlTransferencia = kSqlTransferencia;
    p.sqlTransferenciaFaixa = kSqlTransferenciaFaixa;

    p.situacao = [](const RegistroRetorno& r, EstadoRetorno& e) {
        SituacaoRetorno s;
        if (r.efetiva == u"00000000") return s;
        const bool agendamento = e.form->tipo_retorno == 1;
        if ((agendamento && r.temOcorrencia(QStringLiteral("BD")))
            || (e.form->tipo_retorno == 0 && r.temOcorrencia(QStringLiteral("00")))) {
            s.situacao = QStringLiteral("OK");
            s.dataPagamento = DataRetorno(r.efetiva);  // a blank date is a conversion error here
        } else {
            s.situacao = QStringLiteral("REJEITADO");
            if (agendamento) e.rejeicao = true;
        }
        return s;
    };
    p.aoTerminar = [](EstadoRetorno& e) {
        e.form->tipo_retorno = e.confirmacaoPagamento ? 0 : 1;
        // A file without any selected record is no payment confirmation: the caption says so
        // instead of keeping the text of an earlier reading.
        if (e.contador == 0) e.form->setLabel8Caption(Traduz("Confirmação de Agendamento"));
    };
    p.botaoProcessa = [](const EstadoRetorno& e) { return e.confirmacaoPagamento || e.rejeicao; };
    return p;
}

void ProcessarRetornoItau(TF_Processar_Retorno*& F_Processar_Retorno) { LeRetorno(*F_Processar_Retorno, PerfilRetornoItau()); }

}  // namespace kelto
