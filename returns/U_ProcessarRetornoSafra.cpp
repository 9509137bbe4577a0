#include "returns/U_ProcessarRetornoSafra.h"

#include "platform/core/Formatos.h"
#include "returns/ArquivoRetorno.h"

#include <algorithm>

namespace kelto {

namespace {

const QStringList kSqlItem = {
    QStringLiteral("Select /*PRG# 7327*/ rownum, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
    QStringLiteral(" where sequencial_item_pagamento = :sequencial "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

const QStringList kSqlItemFaixa = {
    QStringLiteral(
        "Select /*PRG# 7327*/ sequencial_item_pagamento chave_lote, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
    QStringLiteral(" where sequencial_item_pagamento between :de and :ate "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

const QStringList kSqlTransferencia = {
    QStringLiteral("Select /*PRG# 7327*/ rownum from kelto_fin.item_pagamento_transferencia "),
    QStringLiteral(" where id_item_pagamento_transf = :sequencial "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

const QStringList kSqlTransferenciaFaixa = {
    QStringLiteral("Select /*PRG# 7327*/ id_item_pagamento_transf chave_lote from kelto_fin.item_pagamento_transferencia "),
    QStringLiteral(" where id_item_pagamento_transf between :de and :ate "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

// The codes after which the record carries further occurrence codes of its own.
const QString kCodigosComOcorrencias = QStringLiteral("11,12,13,14,15,16,19,20,21");

bool soDigitos(const QString& t)
{
    return !t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The item's number at 039-062; 0 when it is not a number.
double referenciaDe(const QString& referencia) { return soDigitos(referencia) ? NumeroRetorno(referencia) : 0; }

}  // namespace

PerfilRetorno PerfilRetornoSafra()
{
    PerfilRetorno p;
    p.leiaute = QStringLiteral("Safra 400");
    p.posicaoCodigoRemessa = 2;
    p.codigoRemessa = QStringLiteral("1");
    p.primeiraLinhaEhHeader = true;
    p.contaTodasAsLinhas = true;
    p.tamanhoRegistro = 400;
    p.camposAparados = true;
    // Read to the end: a file that lost its trailer still gives its last payment.
    p.ateOFimDoArquivo = true;
    p.trailer = [](const QString& linha) { return linha.startsWith(u'9'); };
    p.codigoBanco = {0, 0};
    p.formaPagamentoFixa = 0;
    p.modalidadeTransferencia = 0;
    p.valorInvalidoZero = true;
    p.ocorrencias = {{{109, 110}, {166, 168}, {169, 273}, {0, 0}, {0, 0}}};

    // A blank line (after the trailer, say) carries nothing: it takes its number and no more.
    p.registro = [](const QString& linha) -> std::optional<QChar> {
        if (Trim(linha).isEmpty()) return std::nullopt;
        const QString k = Posicao(linha, 108);
        return k.isEmpty() ? QChar(u'*') : k[0];
    };
    PosicoesSegmento comum;
    comum.referencia = {39, 62};
    comum.cgc = {63, 76};
    comum.numeroTitulo = {80, 89};
    comum.fornecedor = {296, 325};
    comum.vencimento = {147, 152};
    comum.formaData = FormaData::DDMMAA20;

    PosicoesSegmento c = comum;
    c.segmento = u'C';
    c.banco = {127, 129};
    c.agencia = {346, 352};
    c.conta = {353, 362};
    c.forma = FormaCampoTotal::AgenciaConta;
    c.valorDocumento = c.valorPagamento = {153, 165};

    PosicoesSegmento l = comum;
    l.segmento = u'L';
    l.banco = {247, 249};
    l.agencia = {250, 256};
    l.conta = {260, 269};
    l.forma = FormaCampoTotal::AgenciaConta;
    l.valorDocumento = {153, 165};
    l.valorPagamento = {218, 230};
    l.efetiva = {385, 390};

    PosicoesSegmento k = comum;
    k.segmento = u'K';
    k.forma = FormaCampoTotal::Nome;  // no bank: "/" and the name
    k.valorDocumento = k.valorPagamento = {358, 370};
    k.efetiva = {371, 376};

    PosicoesSegmento outro = comum;  // "A" and any other kind: nothing of its own
    outro.segmento = u'*';
    outro.forma = FormaCampoTotal::Nenhuma;
    p.posicoes = {c, l, k, outro};

    // Every code "00" unless the record's code is one that carries further codes.
    p.leOcorrencias = [](const QString& linha, std::array<QString, 5>& ir) {
        ir.fill(QStringLiteral("00"));
        const QString codigo = Posicoes(linha, 109, 110);
        if (codigo.isEmpty() || !kCodigosComOcorrencias.contains(codigo)) return;
        ir[0] = codigo;
        ir[1] = Trim(Posicoes(linha, 166, 168));
        const QString s = Trim(Posicoes(linha, 169, 273));
        if (!s.isEmpty()) ir[2] = Trim(s.mid(0, 3));
        if (s.size() >= 6) ir[3] = Trim(s.mid(3, 3));
        if (s.size() >= 9) ir[4] = Trim(s.mid(6, 3));
    };

    p.chave = [](const RegistroRetorno& r, const EstadoRetorno&) -> std::optional<ChaveRetorno> {
        const QString& linha = *r.linha;
        ChaveRetorno c;
        if (Trim(Posicao(linha, 38)) == u"T") {
            const QString t = Trim(Posicoes(linha, 121, 135));
            if (!soDigitos(t)) return std::nullopt;
            c.tipo = ChaveRetorno::Tipo::Transferencia;
            c.numero = NumeroRetorno(t);
            return c;
        }
        const QString kind = Posicao(linha, 108);
        c.numero = referenciaDe(r.referencia);
        if (c.numero <= 0 || kind == u"A" || (kind == u"K" && Posicoes(linha, 109, 110) == u"11")) return std::nullopt;
        return c;
    };
    p.numeroPagamento = [](const QString& referencia) { return FloatToStr(referenciaDe(referencia)); };
    // A transfer is found by its number at 121-135, which the host then confirms.
    p.numeroTransferencia = [](const ChaveRetorno& chave) { return FloatToStr(chave.numero); };
    p.sqlItem = kSqlItem;
    p.sqlItemFaixa = kSqlItemFaixa;
    p.sqlTransferencia = kSqlTransferencia;
    p.sqlTransferenciaFaixa = kSqlTransferenciaFaixa;
    p.colunaTituloItem.clear();
    p.colunaTituloTransferencia.clear();
    // A transfer found among the transfer items is one ("T"), so that its return confirms it; a
    // payment item is of the kind its marker gives once its modality is known, else "X".
    p.tipo = [](const RegistroRetorno& r, const ChaveRetorno& chave, const std::optional<double>& modalidade) {
        if (chave.tipo == ChaveRetorno::Tipo::Transferencia) return QStringLiteral("T");
        return modalidade.value_or(0) > 0 ? Trim(Posicao(*r.linha, 38)) : QStringLiteral("X");
    };

    // Only the kinds without an effective date ("C" and the others) stand for "000000": a blank
    // date of a kind that has one ("L", "K") is judged like any other date.
    p.situacao = [](const RegistroRetorno& r, EstadoRetorno&) {
        SituacaoRetorno s;
        if (r.posicoes->efetiva.de == 0 || DataZerada(r.efetiva)) return s;
        // Paid only when no code is other than "00": a record with a rejection code is rejected
        // even where its further codes are blank (and so read "00").
        const bool pago = std::all_of(r.ir.cbegin(), r.ir.cend(), [](const QString& c) { return c == u"00"; });
        if (pago) {
            s.situacao = QStringLiteral("OK");
            s.dataPagamento = DataRetorno(r.efetiva, FormaData::DDMMAA20);  // must convert
        } else {
            s.situacao = QStringLiteral("REJEITADO");
        }
        return s;
    };
    // The reader does not decide the kind of file, so the button does not depend on what an
    // earlier reading left in tipo_retorno.
    p.botaoProcessa = [](const EstadoRetorno&) { return true; };
    return p;
}

void ProcessarRetornoSafra(TF_Processar_Retorno*& F_Processar_Retorno) { LeRetorno(*F_Processar_Retorno, PerfilRetornoSafra()); }

}  // namespace kelto
