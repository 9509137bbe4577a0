/*
 * Lays out a remittance of 400-position records as tables of the record engine: a header, a detail
 * record in three forms chosen by the modality's group, and a trailer. The three detail forms
 * share one base and differ only in positions 143-394. Each group fills that span with its own
 * fields plus those from Comuns. Every table is built on first use and then returned by reference.
 * EscreveSafra hands the header, one detail per item and the trailer to `grava` in that order,
 * numbering them from 1. Along the way it fills the counters and sums the boleto items' surcharges
 * and discounts, which only the trailer reads. ValidaItemSafra checks one row on its own.
 */
#include "remittance/LayoutSafra.h"
#include "platform/core/Traducao.h"

#include "remittance/LayoutPagFor.h"
#include "shared/U_RotinasTexto.h"

namespace kelto {

namespace {

using F = FonteSafra;
using C = Campo<F>;
using enum Passo;

// Dereferences the item, so only detail-record fields may call it; the header and trailer leave
// `item` null.
const ItemArquivo& A(const F& f) { return *f.item; }
const ParametroRemessa& P(const F& f) { return f.contexto->parametro; }

QString N(qint64 v) { return QString::number(v); }
QString Ddmmaa(const QDate& d) { return d.toString(QStringLiteral("ddMMyy")); }

// The modality text found within a list text, as the bank's groups are told apart.
bool Ocorre(const QString& modalidade, const char* lista)
{
    // A plain substring test: "TED" is found in "CC, DOC, TED" and so is any fragment such as "C".
    // An empty modality never matches, so it falls to the boleto group.
    return !modalidade.isEmpty() && QString::fromLatin1(lista).contains(modalidade);
}

// The beneficiary: the favored party when the item has one, else the supplier.
bool Favorecido(const ItemArquivo& a) { return !a.RAZAO_SOCIAL_FAVORECIDO.isEmpty(); }
QString NomeBeneficiario(const ItemArquivo& a) { return Favorecido(a) ? a.RAZAO_SOCIAL_FAVORECIDO : a.RAZAO_SOCIAL_FORNECEDOR; }
QString PessoaBeneficiario(const ItemArquivo& a) { return Favorecido(a) ? a.TIPO_PESSOA_FAVORECIDO : a.TIPO_PESSOA; }
// The CPF or CNPJ as it is registered: the fifteen-character form of the query would lose its
// last check digit in fourteen positions.
QString DocumentoBeneficiario(const ItemArquivo& a) { return Favorecido(a) ? a.CNPJ_FAVORECIDO : a.CGC_FORNECEDOR; }

// Short builders for blank, zero and fixed-text fields of the Safra source; the fixed text is read
// as Latin-1.
C Bl(int de, int ate) { return Brancos<F>(de, ate); }
C Ze(int de, int ate) { return Zeros<F>(de, ate); }
C Fx(int de, int ate, Pic pic, const char* texto) { return Fixo<F>(de, ate, pic, QString::fromLatin1(texto)); }

C Agencia(int de, int ate)
{
    // The company's agency from the remittance parameter, cut with Primeiros; the header, the base
    // detail and two of the groups place it.
    return {de, ate, Pic::Num, [](const F& f) { return P(f).CODIGO_AGENCIA; }, {}, {Primeiros}};
}
C Sequencia(int de, int ate)
{
    return {de, ate, Pic::Num, [](const F& f) { return N(f.sequencia); }, {}, {}};
}

// Positions 264-293 and 361-383, the same in every group.
std::vector<C> Comuns()
{
    // Each group appends these four fields to its own, so the name, payment date, gross value and
    // "R$" are never declared twice.
    return {
        {264, 293, Pic::Alfa, [](const F& f) { return NomeBeneficiario(A(f)); }, {}, {Primeiros, Maiusculas, SemAcentos}},
        {361, 366, Pic::Num, [](const F& f) { return Ddmmaa(A(f).DATA_PAGAMENTO_SEM_FORMATO); }, {}, {}},
        {367, 379, Pic::Num, [](const F& f) { return N(A(f).VALOR_BRUTO); }, {}, {Primeiros}},
        Fx(380, 383, Pic::Alfa, "R$"),
    };
}

// Takes `a` by value and appends `b` after it, so the group's own fields come first and the
// caller's vectors stay unchanged.
std::vector<C> Junta(std::vector<C> a, const std::vector<C>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TabelaSafra MontaHeader()
{
    // The header's sequence field always reads 1, because EscreveSafra renders it before any item
    // advances the sequence.
    return {
        QStringLiteral("header"),
        400,
        {
            Fx(1, 1, Pic::Num, "0"),
            Fx(2, 2, Pic::Num, "1"),
            Fx(3, 9, Pic::Alfa, "REMESSA"),
            Fx(10, 11, Pic::Num, "11"),
            Fx(12, 26, Pic::Alfa, "PAGTOS FORNECED"),
            {27, 34, Pic::Num, [](const F& f) { return P(f).IDENTIFICACAO_EMPRESA; }, {}, {Primeiros}},
            Fx(35, 35, Pic::Alfa, "S"),
            Bl(36, 37),
            Agencia(38, 44),
            Bl(45, 46),
            {47, 76, Pic::Alfa, [](const F& f) { return P(f).RAZAO_SOCIAL_EMPRESA; }, {}, {Primeiros, Maiusculas, SemAcentos}},
            {77, 79, Pic::Num, [](const F& f) { return P(f).CODIGO_BANCO; }, {}, {Primeiros}},
            {80, 94, Pic::Alfa, [](const F& f) { return P(f).BANCO; }, {}, {Primeiros, Maiusculas, SemAcentos}},
            {95, 100, Pic::Num, [](const F& f) { return Ddmmaa(f.contexto->geracao.date()); }, {}, {}},
            Bl(101, 101),
            Bl(102, 103),
            Bl(104, 387),
            Fx(388, 388, Pic::Alfa, "S"),
            {389, 394, Pic::Num, [](const F& f) { return f.contexto->pagamento.NUMERO_PAGAMENTO; }, {}, {Primeiros}},
            Sequencia(395, 400),
        }};
}

// The detail record with positions 143-394 left to the group.
TabelaSafra MontaDetalheBase()
{
    // Positions 143-394 stay blank here; each group's table replaces that span with fields that
    // together cover it without gap or overlap.
    return {
        QStringLiteral("detalhe"),
        400,
        {
            Fx(1, 1, Pic::Num, "1"),
            {2, 3, Pic::Num, [](const F& f) { return P(f).TIPO_INSCRICAO_EMPRESA; }, {}, {}},
            // The company's CNPJ as it is registered, punctuation and all: its digits.
            {4, 17, Pic::Num, [](const F& f) { return P(f).CNPJ_EMPRESA; }, {}, {Digitos, Primeiros}},
            {18, 25, Pic::Num, [](const F& f) { return P(f).IDENTIFICACAO_EMPRESA; }, {}, {Primeiros}},
            Bl(26, 28),
            Agencia(29, 35),
            Bl(36, 37),
            {38, 62, Pic::Alfa, [](const F& f) { return A(f).TIPO + RetZero(N(A(f).SEQUENCIAL_ITEM_PAGAMENTO), 24); }, {}, {}},
            {63, 76, Pic::Num, [](const F& f) { return DocumentoBeneficiario(A(f)); }, {}, {Digitos, Primeiros}},
            {77, 79, Pic::Alfa, [](const F& f) { return A(f).TIPO_DOCUMENTO; }, {}, {Maiusculas, SemAcentos}},
            {80, 89, Pic::Alfa, [](const F& f) { return NumeroTituloLimpo(A(f).NUMERO_TITULO); }, {}, {}},
            Fx(90, 90, Pic::Num, "1"),
            Bl(91, 106),
            {107,
             107,
             Pic::Alfa,
             [](const F& f) {
                 // Only the credit group writes the person type, "1" for "F" and "2" for anything
                 // else; cheques and boletos get empty text here.
                 if (GrupoDaModalidade(A(f).MODALIDADE_PAGAMENTO) != GrupoSafra::Credito) return QString();
                 return PessoaBeneficiario(A(f)) == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2");
             },
             {},
             {}},
            Fx(108, 108, Pic::Alfa, "C"),
            {109, 110, Pic::Num, [](const F& f) { return A(f).INDICATIVO_FORMA_PAGAMENTO; }, {}, {}},
            {111, 120, Pic::Num, [](const F& f) { return N(A(f).SEQUENCIAL_TITULO_PAGAR); }, {}, {}},
            {121, 126, Pic::Num, [](const F& f) { return Ddmmaa(A(f).DATA_VENCIMENTO_SEM_FORMATO); }, {}, {}},
            {127,
             139,
             Pic::Num,
             [](const F& f) {
                 // Credits and cheques pay the gross value as it stands. The boleto group takes
                 // surcharges off and adds discounts back: gross 10000, surcharge 200, discount 50
                 // gives 9850.
                 if (Ocorre(A(f).MODALIDADE_PAGAMENTO, "CC, DOC, TED, CHQ")) return N(A(f).VALOR_BRUTO);
                 return N(A(f).VALOR_BRUTO - f.valores.totalAcrescimo + f.valores.totalDesconto);
             },
             {},
             {Primeiros}},
            {140, 142, Pic::Alfa, [](const F& f) { return A(f).MODALIDADE_PAGAMENTO; }, {}, {Primeiros}},
            Bl(143, 394),
            Sequencia(395, 400),
        }};
}

// The supplier's bank, agency, "000", account, ISPB and agency digit, with the company's agency
// again at 186-192.
TabelaSafra MontaDetalheCredito()
{
    return ComDiferencas(
        MontaDetalheBase(), QStringLiteral("detalhe crédito em conta"),
        Junta(
            {
                {143, 145, Pic::Num, [](const F& f) { return A(f).CODIGO_BANCO_FORNECEDOR; }, {}, {}},
                {146, 152, Pic::Num, [](const F& f) { return A(f).CODIGO_AGENCIA_FORNECEDOR; }, {}, {Primeiros}},
                Fx(153, 155, Pic::Num, "000"),
                {156, 165, Pic::Num, [](const F& f) { return A(f).CONTA_CORRENTE; }, {}, {Primeiros}},
                Bl(166, 185),
                Agencia(186, 192),
                Bl(193, 208),
                {209, 216, Pic::Num, [](const F& f) { return A(f).CODIGO_ISPB; }, {}, {Primeiros}},
                Bl(217, 247),
                Ze(248, 263),
                Bl(294, 347),
                Ze(348, 360),
                Bl(384, 391),
                {392, 392, Pic::Alfa, [](const F& f) { return A(f).DIGITO_AGENCIA_FORNECEDOR; }, {}, {Primeiros}},
                Bl(393, 394),
            },
            Comuns()));
}

// No bank data of the supplier: the span is only zeros and blanks around the common fields.
TabelaSafra MontaDetalheCheque()
{
    return ComDiferencas(MontaDetalheBase(), QStringLiteral("detalhe cheque"),
                         Junta(
                             {
                                 Ze(143, 165),
                                 Bl(166, 185),
                                 Ze(186, 192),
                                 Bl(193, 247),
                                 Ze(248, 263),
                                 Bl(294, 347),
                                 Ze(348, 360),
                                 Bl(384, 394),
                             },
                             Comuns()));
}

// The boleto data: bank code twice, the NOSSO_NUMERO from its sixteenth character on, the barcode,
// and the item's own discount at 251-263 and surcharge at 348-360.
TabelaSafra MontaDetalheBoleto()
{
    return ComDiferencas(MontaDetalheBase(), QStringLiteral("detalhe boleto"),
                         Junta(
                             {
                                 {143, 145, Pic::Num, [](const F& f) { return A(f).CODIGO_BANCO_FORNECEDOR; }, {}, {Primeiros}},
                                 Ze(146, 152),
                                 Ze(153, 155),
                                 Ze(156, 165),
                                 Bl(166, 185),
                                 Agencia(186, 192),
                                 {193, 208, Pic::Num, [](const F& f) { return A(f).NOSSO_NUMERO.mid(15); }, {}, {}},
                                 Bl(209, 247),
                                 {248, 250, Pic::Num, [](const F& f) { return A(f).CODIGO_BANCO_FORNECEDOR; }, {}, {}},
                                 {251, 263, Pic::Num, [](const F& f) { return N(f.valores.totalDesconto); }, {}, {Primeiros}},
                                 Bl(294, 303),
                                 {304, 347, Pic::Num, [](const F& f) { return A(f).CODIGO_BARRA_BOLETO; }, {}, {Primeiros}},
                                 {348, 360, Pic::Num, [](const F& f) { return N(f.valores.totalAcrescimo); }, {}, {Primeiros}},
                                 Bl(384, 394),
                             },
                             Comuns()));
}

// The total paid appears twice, at 125-139 and 365-379. With three items the trailer carries
// sequence 5: header 1, details 2-4.
TabelaSafra MontaTrailer()
{
    // The sums sit the other way round from the boleto record: surcharges first.
    return {QStringLiteral("trailer"),
            400,
            {
                Fx(1, 1, Pic::Num, "9"),
                Bl(2, 124),
                {125, 139, Pic::Num, [](const F& f) { return N(f.totalPago); }, {}, {}},
                Bl(140, 248),
                {249, 263, Pic::Num, [](const F& f) { return N(f.somaAcrescimos); }, {}, {}},
                Bl(264, 345),
                {346, 360, Pic::Num, [](const F& f) { return N(f.somaDescontos); }, {}, {}},
                Bl(361, 364),
                {365, 379, Pic::Num, [](const F& f) { return N(f.totalPago); }, {}, {}},
                Bl(380, 394),
                Sequencia(395, 400),
            }};
}

}  // namespace

GrupoSafra GrupoDaModalidade(const QString& modalidade)
{
    // Credit is tested before cheque, so a modality matching both lists counts as credit; "DOC"
    // gives Credito, "CHQ" Cheque, and "BOL" or an empty text Boleto.
    if (Ocorre(modalidade, "CC, DOC, TED")) return GrupoSafra::Credito;
    if (Ocorre(modalidade, "CHQ")) return GrupoSafra::Cheque;
    return GrupoSafra::Boleto;
}

const RegraAcrescimosDescontos& RegraSafra()
{
    // Built on the first call and kept for every later item of every file.
    static const RegraAcrescimosDescontos r{{QStringLiteral("COB"), QStringLiteral("CAB")}};
    return r;
}

const TabelaSafra& HeaderSafra()
{
    static const auto t = MontaHeader();
    return t;
}
const TabelaSafra& TrailerSafra()
{
    static const auto t = MontaTrailer();
    return t;
}
const TabelaSafra& DetalheSafra(GrupoSafra grupo)
{
    // All three forms are built on the first call, whichever group is asked for. A value outside
    // the three named groups gets the boleto form.
    static const auto credito = MontaDetalheCredito();
    static const auto cheque = MontaDetalheCheque();
    static const auto boleto = MontaDetalheBoleto();
    switch (grupo) {
    case GrupoSafra::Credito: return credito;
    case GrupoSafra::Cheque: return cheque;
    case GrupoSafra::Boleto: break;
    }
    return boleto;
}

std::vector<const TabelaSafra*> TabelasSafra()
{
    return {&HeaderSafra(), &DetalheSafra(GrupoSafra::Credito), &DetalheSafra(GrupoSafra::Cheque),
            &DetalheSafra(GrupoSafra::Boleto), &TrailerSafra()};
}

std::vector<ProblemaRemessa> ValidaItemSafra(const ItemArquivo& a)
{
    // Transfers between the company's own accounts are not checked.
    if (a.TIPO != QLatin1String("D")) return {};
    // A modality of only spaces counts as missing. The single problem names the title sequential
    // and the supplier code.
    if (!a.MODALIDADE_PAGAMENTO.trimmed().isEmpty()) return {};
    return {{a.SEQUENCIAL_TITULO_PAGAR, a.CODIGO_FORNECEDOR, Traduz("Modalidade de pagamento inválida ou não preenchida!")}};
}

void EscreveSafra(const ContextoRemessa& contexto, const std::vector<ItemArquivo>& itens, ContadoresRemessa& arq,
                  const std::function<void(const QString&)>& grava)
{
    // Passes a pointer to the first item, or null for an empty list, so `total_pagamento` can be
    // taken from it.
    EscreveSafra(contexto, itens.empty() ? nullptr : &itens.front(), PercorreTodos(itens), arq, grava);
}

void EscreveSafra(const ContextoRemessa& contexto, const ItemArquivo* primeiro, const PercorreItens& itens,
                  ContadoresRemessa& arq, const std::function<void(const QString&)>& grava)
{
    F f;
    f.contexto = &contexto;
    f.sequencia = 1;
    // The header goes out before the counters are reset. If `grava` fails on it, the counters keep
    // whatever the caller had.
    grava(Renderiza(HeaderSafra(), f));

    arq = {};
    // Set once from the first item, not summed over the items.
    arq.total_pagamento = primeiro ? primeiro->VALOR_TOTAL : 0;
    qint64 somaAcrescimos = 0, somaDescontos = 0;  // of the boleto records
    const QDate hoje = contexto.geracao.date();
    itens([&](const ItemArquivo& item) {
        ++f.sequencia;
        f.item = &item;
        // Each item's surcharges and discounts come from the payment's date against the generation
        // date, under the Safra rule.
        f.valores = CalculaAcrescimosDescontos(item, contexto.pagamento.DATA_PAGAMENTO, hoje, RegraSafra());
        // `valor_pagar` grows before the record is handed on, and `qtde_titulos` only after
        // `grava` returns.
        arq.valor_pagar += item.VALOR_BRUTO;
        const GrupoSafra grupo = GrupoDaModalidade(item.MODALIDADE_PAGAMENTO);
        // Only boleto items feed the trailer's sums, matching the only detail form that writes
        // them.
        if (grupo == GrupoSafra::Boleto) {
            somaDescontos += f.valores.totalDesconto;
            somaAcrescimos += f.valores.totalAcrescimo;
        }
        grava(Renderiza(DetalheSafra(grupo), f));
        ++arq.qtde_titulos;
    });

    // The trailer reads no item, so the pointer to the last one is cleared rather than left in
    // place.
    f.item = nullptr;
    ++f.sequencia;
    // The trailer's total is the sum of VALOR_BRUTO over all detail records, not the
    // boleto-adjusted value written at 127-139.
    f.totalPago = arq.valor_pagar;
    f.somaAcrescimos = somaAcrescimos;
    f.somaDescontos = somaDescontos;
    grava(Renderiza(TrailerSafra(), f));
}

}  // namespace kelto
