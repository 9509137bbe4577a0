/*
 * Describes the Unibanco return file as a PerfilRetorno for the shared reader LeRetorno. registro
 * sorts each line into a kind, and the kind picks its PosicoesSegmento. chave turns the reference
 * into the number looked up by the item queries. situacao sets the PROCESSAR flag from the bank's
 * status and the situation from the occurrence codes and the effective date. Lines of any type
 * other than 1 or 2 are not read.
 */
#include "returns/U_ProcessarRetornoUnibanco.h"

#include "returns/ArquivoRetorno.h"

#include <algorithm>

namespace kelto {

namespace {

// Only item queries are set; this profile sets no transfer queries.
const QStringList kSqlItem = {
    QStringLiteral(
        "Select /*PRG #7973*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
    QStringLiteral(" where sequencial_item_pagamento = :sequencial "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

const QStringList kSqlItemFaixa = {
    QStringLiteral(
        "Select /*PRG #7973*/ sequencial_item_pagamento chave_lote, sequencial_titulo_pagar, id_titulo_pagar_modalidade from kelto_fin.item_pagamento_eletronico "),
    QStringLiteral(" where sequencial_item_pagamento between :de and :ate "),
    QStringLiteral("   and (retorno <> 'O' or retorno is null) "),
};

// The bank code used for the whole file and for tax records, which have no bank field of their
// own.
constexpr int kUnibanco = 409;

// Kinds of record: type 1; type 2 to an account, by bar code, tax; '?' a type 2 of another
// modality (it takes its number and is not read).
constexpr char16_t kTipo1 = u'1', kConta = u'C', kBarras = u'B', kTributo = u'6', kOutra = u'?';

}  // namespace

PerfilRetorno PerfilRetornoUnibanco()
{
    PerfilRetorno p;
    p.leiaute = QStringLiteral("Unibanco");
    p.primeiraLinhaEhHeader = true;
    p.ateOFimDoArquivo = true;
    p.camposAparados = true;
    p.codigoBancoFixo = kUnibanco;

    p.registro = [](const QString& linha) -> std::optional<QChar> {
        const QString tipo = Posicao(linha, 1);
        if (tipo == u"1") return QChar(kTipo1);
        if (tipo != u"2") return std::nullopt;
        const QString m = Posicao(linha, 65);
        // The size test matters: an empty modality, as on a short line, is contained in any string
        // and would otherwise read as an account payment.
        if (m.size() == 1 && QStringLiteral("0123478").contains(m)) return QChar(kConta);
        if (m == u"9") return QChar(kBarras);
        if (m == u"6") return QChar(kTributo);
        return QChar(kOutra);
    };
    // Occurrence positions shared by account and tax records; bar-code records have their own.
    const std::array<Faixa, 5> ocorrencias = {{{384, 385}, {386, 387}, {388, 389}, {400, 401}, {402, 403}}};

    PosicoesSegmento t1;
    t1.segmento = kTipo1;
    t1.fornecedor = {165, 194};
    t1.agencia = {195, 198};
    t1.conta = {199, 204};
    t1.digitoConta = {205, 205};
    t1.banco = {215, 217};
    t1.referencia = {273, 282};
    t1.efetiva = {378, 383};
    t1.vencimento = {399, 404};
    t1.formaData = FormaData::DDMMAA;
    t1.valorDocumento = {405, 417};
    t1.valorPagamento = {488, 500};
    t1.forma = FormaCampoTotal::Conta;
    // With no positions every code of a type 1 record stays empty, so situacao never rejects one
    // on its codes: its status alone decides.
    t1.ocorrencias = std::array<Faixa, 5>{};  // none: IR1 to IR5 empty

    PosicoesSegmento conta;
    conta.segmento = kConta;
    conta.banco = {44, 47};
    conta.agencia = {48, 51};
    conta.conta = {52, 61};
    conta.valorDocumento = conta.valorPagamento = {66, 78};
    conta.referencia = {79, 93};
    conta.fornecedor = {106, 135};
    conta.vencimento = {253, 258};
    conta.digitoAgencia = {324, 324};
    conta.digitoConta = {325, 325};
    conta.efetiva = {351, 356};
    conta.formaData = FormaData::DDMMAA;
    conta.forma = FormaCampoTotal::Conta;
    conta.ocorrencias = ocorrencias;

    PosicoesSegmento barras;
    barras.segmento = kBarras;
    barras.banco = {44, 47};
    barras.valorDocumento = barras.valorPagamento = {66, 78};
    barras.efetiva = {100, 105};
    barras.fornecedor = {106, 135};
    barras.referencia = {231, 245};
    barras.vencimento = {253, 258};
    barras.formaData = FormaData::DDMMAA;
    barras.forma = FormaCampoTotal::Nome;
    barras.ocorrencias = std::array<Faixa, 5>{{{378, 379}, {380, 381}, {383, 384}, {385, 386}, {387, 388}}};

    PosicoesSegmento tributo;
    tributo.segmento = kTributo;
    tributo.bancoFixo = kUnibanco;
    tributo.agencia = {2, 5};
    tributo.conta = {6, 11};
    tributo.digitoConta = {12, 12};
    tributo.fornecedor = {13, 42};
    tributo.valorDocumento = tributo.valorPagamento = {66, 78};
    // A tax's due and effective dates share one field, read year first, unlike the other kinds.
    tributo.vencimento = tributo.efetiva = {351, 356};
    tributo.formaData = FormaData::AAMMDD;
    tributo.referencia = {357, 367};
    tributo.forma = FormaCampoTotal::Tributo;
    tributo.tributo = {334, 334};
    tributo.tributos = {{QStringLiteral("1"), QStringLiteral("DARF")}, {QStringLiteral("2"), QStringLiteral("GPS")}};
    tributo.ocorrencias = ocorrencias;

    p.posicoes = {t1, conta, barras, tributo};

    p.chave = [](const RegistroRetorno& r, const EstadoRetorno&) -> std::optional<ChaveRetorno> {
        const QString& ref = r.referencia;
        // Only an all-digit reference gives a key; a blank or mixed one gives none.
        if (ref.isEmpty() || !std::all_of(ref.cbegin(), ref.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        ChaveRetorno c;
        c.numero = NumeroRetorno(ref);
        return c;
    };
    // The payment number is the reference text as read, not the number chave converts it to.
    p.numeroPagamento = [](const QString& referencia) { return referencia; };
    p.sqlItem = kSqlItem;
    p.sqlItemFaixa = kSqlItemFaixa;

    p.situacao = [](const RegistroRetorno& r, EstadoRetorno&) {
        SituacaoRetorno s;
        const QString status = Posicoes(*r.linha, 376, 377);
        // Type 1 counts as processed at status 17 or 22, every type 2 kind only at 52; PROCESSAR
        // is set before the date test, so a record with a zeroed date carries it too.
        const bool processado = r.segmento == kTipo1 ? (status == u"17" || status == u"22") : status == u"52";
        s.processar = processado ? 1 : 0;
        if (DataZerada(r.efetiva)) return s;
        // A first occurrence code rejects even a processed item. Status 52 with IR1 blank and a
        // non-zero date gives OK; the same with an IR1 code gives REJEITADO; any other status with
        // IR1 blank leaves the situation blank.
        if (!r.ir[0].isEmpty()) {
            s.situacao = QStringLiteral("REJEITADO");
        } else if (processado) {
            s.situacao = QStringLiteral("OK");
            // Converted in the kind's own form: DDMMAA for type 1, account and bar code, AAMMDD
            // for taxes.
            s.dataPagamento = DataRetorno(r.efetiva, r.posicoes->formaData);  // must convert
        }
        return s;
    };
    p.botaoProcessa = [](const EstadoRetorno&) { return true; };
    return p;
}

void ProcessarRetornoUnibanco(TF_Processar_Retorno*& F_Processar_Retorno)
{
    LeRetorno(*F_Processar_Retorno, PerfilRetornoUnibanco());
}

}  // namespace kelto
