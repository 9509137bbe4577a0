/*
 * Builds Citibank's remittance from fixed-position tables: a 600-position PAY record per item,
 * filled from a FonteCitiBank that the writer refills for each item, and one 100-position TRL
 * record closing the file. Each table is built once and kept in a function-local static. The
 * writer goes over the items once. For each item it sets the item, its amount and its sequence in
 * the source, renders the PAY table and hands the text to `grava` straight away. The trailer is
 * rendered from the totals gathered on the way.
 */
#include "remittance/LayoutCitiBank.h"
#include "platform/core/Traducao.h"

#include "shared/U_RotinasTexto.h"

namespace kelto {

namespace {

using F = FonteCitiBank;
using C = Campo<F>;
using enum Passo;

// Only PAY fields call this, so `item` must be set while they render; the trailer's fields never
// reach it.
const ItemArquivo& A(const F& f) { return *f.item; }

QString N(qint64 v) { return QString::number(v); }

// An account at Citibank itself: the bank's own transfer, compared as text.
bool ContaCiti(const ItemArquivo& a) { return a.CODIGO_BANCO_FORNECEDOR == QLatin1String("745"); }

C Bl(int de, int ate) { return Brancos<F>(de, ate); }
C Ze(int de, int ate) { return Zeros<F>(de, ate); }
C Fx(int de, int ate, Pic pic, const char* texto) { return Fixo<F>(de, ate, pic, QString::fromLatin1(texto)); }

// The layout passes positions as absolute 1-based ranges. For an account at bank 745, the
// other-bank block at 313-338 is written from empty text, and the account goes into 434-443 with
// "01" at 444-445 instead.
TabelaCitiBank MontaPay()
{
    return {
        QStringLiteral("PAY"),
        600,
        {
            Fx(1, 3, Pic::Alfa, "PAY"),
            Fx(4, 6, Pic::Num, "076"),
            {7, 16, Pic::Num, [](const F& f) { return f.contexto->parametro.NUMERO_CONTA; }, {}, {Primeiros}},
            {17,
             22,
             Pic::Num,
             [](const F& f) { return f.contexto->pagamento.DATA_PAGAMENTO.toString(QStringLiteral("yyMMdd")); },
             {},
             {}},
            {23, 25, Pic::Num, [](const F& f) { return A(f).CODIGO_COMPENSACAO; }, {}, {Primeiros}},
            {26, 40, Pic::Num, [](const F& f) { return N(A(f).SEQUENCIAL_ITEM_PAGAMENTO); }, {}, {Apara}},
            {41, 48, Pic::Num, [](const F& f) { return N(f.sequencia); }, {}, {}},
            {49, 62, Pic::Num, [](const F& f) { return A(f).CNPJ_FAVORECIDO; }, {}, {Digitos, Primeiros}},
            Fx(63, 65, Pic::Alfa, "BRL"),
            Bl(66, 75),
            {76, 90, Pic::Num, [](const F& f) { return N(f.valor); }, {}, {}},
            Fx(91, 96, Pic::Num, "000000"),
            Bl(97, 126),
            Bl(127, 156),
            Fx(157, 162, Pic::Num, "000000"),
            {163, 164, Pic::Num, [](const F& f) { return A(f).TIPO_DOCUMENTO; }, {}, {Apara}},
            Fx(165, 166, Pic::Num, "01"),
            {167,
             246,
             Pic::Alfa,
             [](const F& f) { return A(f).RAZAO_SOCIAL_FAVORECIDO; },
             {},
             {Primeiros, Maiusculas, SemAcentos}},
            {247, 276, Pic::Alfa, [](const F& f) { return A(f).ENDERECO_FORNECEDOR; }, {}, {Primeiros, Maiusculas, SemAcentos}},
            {277, 291, Pic::Alfa, [](const F& f) { return A(f).CIDADE_FORNECEDOR; }, {}, {Primeiros, Maiusculas, SemAcentos}},
            {292, 293, Pic::Alfa, [](const F& f) { return A(f).UF_FORNECEDOR; }, {}, {Primeiros, Maiusculas, SemAcentos}},
            {294, 301, Pic::Num, [](const F& f) { return FormataNumero8(A(f).CEP_FORNECEDOR); }, {}, {Primeiros}},
            Ze(302, 312),
            {313,
             315,
             Pic::Num,
             [](const F& f) { return ContaCiti(A(f)) ? QString() : A(f).CODIGO_BANCO_FORNECEDOR; },
             {},
             {Primeiros}},
            {316,
             319,
             Pic::Num,
             [](const F& f) { return ContaCiti(A(f)) ? QString() : A(f).CODIGO_AGENCIA_FORNECEDOR; },
             {},
             {Primeiros}},
            Bl(320, 323),
            {324, 338, Pic::Num, [](const F& f) { return ContaCiti(A(f)) ? QString() : A(f).CONTA_CORRENTE; }, {}, {Primeiros}},
            Bl(339, 339),
            Fx(340, 341, Pic::Num, "01"),
            Bl(342, 371),
            Bl(372, 386),
            Bl(387, 388),
            Ze(389, 398),
            Ze(399, 418),
            Ze(419, 433),
            {434, 443, Pic::Num, [](const F& f) { return ContaCiti(A(f)) ? A(f).CONTA_CORRENTE : QString(); }, {}, {Primeiros}},
            {444,
             445,
             Pic::Num,
             [](const F& f) { return ContaCiti(A(f)) ? QStringLiteral("01") : QStringLiteral("00"); },
             {},
             {}},
            {446, 448, Pic::Num, [](const F& f) { return A(f).CODIGO_FILIAL; }, {}, {Primeiros}},
            {449, 498, Pic::Num, [](const F& f) { return A(f).LINHA_DIGITAVEL_BOLETO; }, {}, {Primeiros}},
            Bl(499, 503),
            Bl(504, 548),
            Bl(549, 600),
        }};
}

// Positions 4-18 and 49-63 both carry the same `qtdePagamentos`. Positions 19-33 carry
// `totalPago`, which is the gross sum, not the sum of the PAY amounts.
TabelaCitiBank MontaTrailer()
{
    return {QStringLiteral("TRL"),
            100,
            {
                Fx(1, 3, Pic::Alfa, "TRL"),
                {4, 18, Pic::Num, [](const F& f) { return N(f.qtdePagamentos); }, {}, {Primeiros}},
                {19, 33, Pic::Num, [](const F& f) { return N(f.totalPago); }, {}, {}},
                Ze(34, 48),
                {49, 63, Pic::Num, [](const F& f) { return N(f.qtdePagamentos); }, {}, {Primeiros}},
                Bl(64, 100),
            }};
}

}  // namespace

const TabelaCitiBank& PayCitiBank()
{
    // Built on the first call only, with the language's guarded static initialisation. The
    // reference stays valid for the rest of the run.
    static const auto t = MontaPay();
    return t;
}
const TabelaCitiBank& TrailerCitiBank()
{
    static const auto t = MontaTrailer();
    return t;
}

const RegraAcrescimosDescontos& RegraCitiBank()
{
    // Value-initialised, so it names no modality at all.
    static const RegraAcrescimosDescontos r{};
    return r;
}

qint64 ValorItemCitiBank(const ItemArquivo& item, const QDate& dataPagamento, const QDate& hoje)
{
    const AcrescimosDescontos v = CalculaAcrescimosDescontos(item, dataPagamento, hoje, RegraCitiBank());
    // Example: VALOR_BRUTO 10000, totalAcrescimo 150 and totalDesconto 200 give 10000 - 150 + 200
    // = 10050 cents.
    return item.VALOR_BRUTO - v.totalAcrescimo + v.totalDesconto;
}

std::vector<ProblemaRemessa> ValidaItemCitiBank(const ItemArquivo& a)
{
    std::vector<ProblemaRemessa> log;
    // Every problem is tagged with the row's title and supplier, so a row with both faults gets
    // two entries, in this order.
    auto registra = [&](const QString& m) { log.push_back({a.SEQUENCIAL_TITULO_PAGAR, a.CODIGO_FORNECEDOR, m}); };
    // An administrative cheque is issued at a branch: without one the bank cannot pay it.
    if (a.TIPO == QLatin1String("D") && a.MODALIDADE_PAGAMENTO == QLatin1String("073") && a.CODIGO_FILIAL.trimmed().isEmpty())
        registra(Traduz("Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!"));
    // Trims before testing, so a modality made only of spaces is reported too.
    if (a.MODALIDADE_PAGAMENTO.trimmed().isEmpty()) registra(Traduz("Modalidade de pagamento inválida ou não preenchida!"));
    return log;
}

void EscreveCitiBank(const ContextoRemessa& contexto, const std::vector<ItemArquivo>& itens, ContadoresRemessa& arq,
                     const std::function<void(const QString&)>& grava)
{
    // `PercorreTodos` keeps a reference to `itens`, which lives through this call.
    EscreveCitiBank(contexto, itens.empty() ? nullptr : &itens.front(), PercorreTodos(itens), arq, grava);
}

void EscreveCitiBank(const ContextoRemessa& contexto, const ItemArquivo* primeiro, const PercorreItens& itens,
                     ContadoresRemessa& arq, const std::function<void(const QString&)>& grava)
{
    F f;
    f.contexto = &contexto;
    f.sequencia = 1;
    // Resets every counter, `cortado` included, before anything is written.
    arq = {};
    arq.total_pagamento = primeiro ? primeiro->VALOR_TOTAL : 0;
    const QDate hoje = contexto.geracao.date();
    // Stays 0 when there are no rows, and then the trailer reports 0 payments.
    int qtdePagamentosUltimo = 0;  // the last row's
    itens([&](const ItemArquivo& item) {
        // Incremented before rendering, so with 3 items the PAY records carry 2, 3 and 4.
        ++f.sequencia;
        ++arq.qtde_linhas;
        f.item = &item;
        f.valor = ValorItemCitiBank(item, contexto.pagamento.DATA_PAGAMENTO, hoje);
        // `qtde_linhas` and `valor_pagar` advance before `grava`, while `qtde_titulos` advances
        // after it. If `grava` throws, `qtde_titulos` counts only the records written, but the
        // other two already include the failed item.
        arq.valor_pagar += item.VALOR_BRUTO;
        qtdePagamentosUltimo = item.QTD_PAGAMENTOS;
        grava(Renderiza(PayCitiBank(), f));
        ++arq.qtde_titulos;
    });

    // Counts the trailer as a title as well. With 3 items this gives qtde_titulos 4, qtde_linhas 3
    // and header_trailler 1.
    ++arq.qtde_titulos;
    ++arq.header_trailler;
    // The trailer's fields never read an item, so none is left pointing at the last row.
    f.item = nullptr;
    f.totalPago = arq.valor_pagar;
    f.qtdePagamentos = qtdePagamentosUltimo;
    grava(Renderiza(TrailerCitiBank(), f));
}

}  // namespace kelto
