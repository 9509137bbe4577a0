/*
 * Builds a 500-position bank layout whose supplier bank code 237 is treated as the bank's own. It
 * has a header, a detail record in two variants, and a trailer. Inside a detail record, positions
 * 099-119 and 374-413 are themselves small tables, picked per item by modality and rendered into
 * `Pic::Sub` fields with the same FontePagFor. The writer renders the header and then one detail
 * per item, refilling the source's item, surcharges and discounts and sequence each time. The
 * trailer comes last, from the counts. The per-row checks below follow the modalities the tables
 * use.
 */
#include "remittance/LayoutPagFor.h"
#include "platform/core/Traducao.h"

#include "shared/U_RotinasTexto.h"

#include <algorithm>

namespace kelto {

namespace {

using F = FontePagFor;
using C = Campo<F>;
using enum Passo;

// Callable only while an item is set, which is true of the detail fields and their sub-tables,
// never of the header or trailer.
const ItemArquivo& A(const F& f) { return *f.item; }
const ParametroRemessa& P(const F& f) { return f.contexto->parametro; }
const PagamentoRemessa& G(const F& f) { return f.contexto->pagamento; }

QString N(qint64 v) { return QString::number(v); }
// Every modality decision in this file trims first, so " 31" acts as "31".
QString Modalidade(const ItemArquivo& a) { return a.MODALIDADE_PAGAMENTO.trimmed(); }
// Exact, case-sensitive comparison against each entry. An empty list always gives false.
bool Em(const QString& m, std::initializer_list<const char*> lista)
{
    for (const char* x : lista)
        if (m == QLatin1String(x)) return true;
    return false;
}
bool Titulo(const ItemArquivo& a) { return a.TIPO == QLatin1String("D"); }
// True for empty text and for text made only of whitespace.
bool Vazio(const QString& s) { return s.trimmed().isEmpty(); }

// The supplier's bank read as a number.
bool BancoBradesco(const ItemArquivo& a)
{
    // The code is trimmed and read as an integer, so "237" and " 0237" both match. Empty or
    // non-numeric text fails the conversion and gives false.
    bool ok = false;
    const int banco = a.CODIGO_BANCO_FORNECEDOR.trimmed().toInt(&ok);
    return ok && banco == 237;
}

// Empty text stays empty rather than failing.
QString Primeiro(const QString& s) { return s.left(1); }

C Bl(int de, int ate) { return Brancos<F>(de, ate); }
C Ze(int de, int ate) { return Zeros<F>(de, ate); }
C Fx(int de, int ate, Pic pic, const char* texto) { return Fixo<F>(de, ate, pic, QString::fromLatin1(texto)); }

// The beneficiary of a detail record, 002-095.
struct Beneficiario {
    QString tipoPessoa, cnpj, cpf, nome, endereco, cep;
    // Marks data taken from the favoured party, which has no address or postal code of its own.
    bool favorecido = false;
};

Beneficiario DoFornecedor(const ItemArquivo& a)
{
    return {a.TIPO_PESSOA, a.CGC_FORNECEDOR, a.CPF_FORNECEDOR, a.RAZAO_SOCIAL_FORNECEDOR, a.ENDERECO_FORNECEDOR, a.CEP_FORNECEDOR,
            false};
}

Beneficiario DoItem(const ItemArquivo& a)
{
    // Any non-empty name switches to the favoured party, even one made only of spaces, since this
    // test does not trim.
    if (a.RAZAO_SOCIAL_FAVORECIDO.isEmpty()) return DoFornecedor(a);
    return {a.TIPO_PESSOA_FAVORECIDO, a.CNPJ_FAVORECIDO, a.CPF_FAVORECIDO, a.RAZAO_SOCIAL_FAVORECIDO, {}, {}, true};
}

// The source is a template argument, so the captureless field lambdas can call it without storing
// a pointer. One function body serves both detail variants.
template <Beneficiario (*B)(const ItemArquivo&)>
std::vector<C> BeneficiarioCampos()
{
    return {
        {2,
         2,
         Pic::Num,
         [](const F& f) { return B(A(f)).tipoPessoa == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2"); },
         {},
         {}},
        // A CPF is written as the query gives it (15 characters); a CNPJ as 15 digits.
        {3,
         17,
         Pic::Sub,
         [](const F& f) {
             const Beneficiario b = B(A(f));
             return b.tipoPessoa == QLatin1String("F") ? b.cpf : RetZero(FormataNumero15(b.cnpj), 15);
         },
         {},
         {}},
        {18, 47, Pic::Alfa, [](const F& f) { return B(A(f)).nome; }, {}, {Primeiros, Maiusculas, SemAcentos}},
        {48,
         87,
         Pic::Alfa,
         [](const F& f) {
             const Beneficiario b = B(A(f));
             // A favoured party writes empty text here, not the supplier's address.
             return b.favorecido ? QString() : b.endereco;
         },
         {},
         {SemAcentos, Primeiros, Maiusculas}},
        {88,
         95,
         Pic::Num,
         [](const F& f) {
             const Beneficiario b = B(A(f));
             return b.favorecido ? QString() : FormataNumero8(b.cep);
         },
         {},
         {}},
    };
}

std::vector<C> Junta(std::vector<C> a, const std::vector<C>& b)
{
    // Appends in order, so the fields end up in the sequence they were listed.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Positions 099-119.
TabelaPagFor MontaAgenciaConta()
{
    // Positions are relative to the 21-position slice 099-119. The account digit is cut or padded
    // to exactly two characters: "5" becomes "5 ", "" becomes two blanks and "123" becomes "12".
    return {QStringLiteral("agência e conta"),
            21,
            {
                {1, 5, Pic::Num, [](const F& f) { return A(f).CODIGO_AGENCIA_FORNECEDOR; }, {}, {}},
                {6, 6, Pic::Alfa, [](const F& f) { return A(f).DIGITO_AGENCIA_FORNECEDOR; }, {}, {}},
                {7, 19, Pic::Num, [](const F& f) { return A(f).CONTA_CORRENTE; }, {}, {}},
                {20,
                 21,
                 Pic::Alfa,
                 [](const F& f) { return (A(f).DIGITO_CONTA_CORRENTE.trimmed() + QStringLiteral("  ")).left(2); },
                 {},
                 {}},
            }};
}
TabelaPagFor MontaAgenciaSemConta()
{
    // Only the agency is given. The account part is zeros and its digit is blanks.
    return {QStringLiteral("agência sem conta"),
            21,
            {
                {1, 5, Pic::Num, [](const F& f) { return A(f).CODIGO_AGENCIA_FORNECEDOR; }, {}, {}},
                {6, 6, Pic::Num, [](const F& f) { return A(f).DIGITO_AGENCIA_FORNECEDOR; }, {}, {}},
                Ze(7, 19),
                Bl(20, 21),
            }};
}
// Used for every modality that needs no agency, including any the code does not know.
TabelaPagFor MontaSemAgencia() { return {QStringLiteral("sem agência"), 21, {Ze(1, 5), Bl(6, 6), Ze(7, 19), Bl(20, 21)}}; }

// Positions 374-413.
TabelaPagFor MontaComplementoBrancos() { return {QStringLiteral("complemento em branco"), 40, {Bl(1, 40)}}; }
TabelaPagFor MontaComplementoInstrucao()
{
    return {QStringLiteral("complemento instrução"),
            40,
            {
                {1, 40, Pic::Alfa, [](const F& f) { return A(f).INSTRUCAO; }, {}, {SemAcentos, Primeiros, Maiusculas}},
            }};
}
TabelaPagFor MontaComplementoDoc()
{
    // Position 1 takes only the first character of CAMPO_LIVRE; positions 8-11 take the DOC
    // purpose and the account type.
    return {QStringLiteral("complemento DOC/TED"),
            40,
            {
                {1, 1, Pic::Alfa, [](const F& f) { return Primeiro(A(f).CAMPO_LIVRE); }, {}, {SemAcentos, Maiusculas}},
                Fx(2, 7, Pic::Num, "000000"),
                {8, 9, Pic::Num, [](const F& f) { return A(f).FINALIDADE_DOC; }, {}, {}},
                {10, 11, Pic::Num, [](const F& f) { return A(f).TIPO_CONTA_TITULO_PAGAR; }, {}, {}},
                Bl(12, 40),
            }};
}
TabelaPagFor MontaComplementoBoleto()
{
    // Unlike the tracked-title complement, CAMPO_LIVRE here keeps its accents.
    return {QStringLiteral("complemento boleto"),
            40,
            {
                {1, 25, Pic::Alfa, [](const F& f) { return A(f).CAMPO_LIVRE; }, {}, {Primeiros, Maiusculas}},
                {26, 26, Pic::Alfa, [](const F& f) { return Primeiro(A(f).DIGITO_CODIGO_BARRA); }, {}, {}},
                {27, 27, Pic::Alfa, [](const F& f) { return Primeiro(A(f).CODIGO_INDICE); }, {}, {}},
                Bl(28, 40),
            }};
}
TabelaPagFor MontaComplementoRastreado()
{
    return {QStringLiteral("complemento título rastreado"),
            40,
            {
                {1, 25, Pic::Alfa, [](const F& f) { return A(f).CAMPO_LIVRE; }, {}, {SemAcentos, Primeiros, Maiusculas}},
                {26, 26, Pic::Alfa, [](const F& f) { return Primeiro(A(f).DIGITO_CODIGO_BARRA); }, {}, {}},
                {27, 27, Pic::Alfa, [](const F& f) { return Primeiro(A(f).MOEDA); }, {}, {}},
                {28, 29, Pic::Alfa, [](const F& f) { return A(f).RECONHECIMENTO_DIVIDA; }, {}, {}},
                {30, 33, Pic::Alfa, [](const F& f) { return A(f).CODIGO_MOTIVO_ALEGACAO; }, {}, {}},
                Bl(34, 40),
            }};
}

const TabelaPagFor& ComplementoBrancos()
{
    // Static storage matters here: `ComplementoPagFor` hands out addresses of these tables, which
    // must outlive each call.
    static const auto t = MontaComplementoBrancos();
    return t;
}
const TabelaPagFor& ComplementoInstrucao()
{
    static const auto t = MontaComplementoInstrucao();
    return t;
}
const TabelaPagFor& ComplementoDoc()
{
    static const auto t = MontaComplementoDoc();
    return t;
}
const TabelaPagFor& ComplementoBoleto()
{
    static const auto t = MontaComplementoBoleto();
    return t;
}
const TabelaPagFor& ComplementoRastreado()
{
    static const auto t = MontaComplementoRastreado();
    return t;
}
const TabelaPagFor& AgenciaConta()
{
    static const auto t = MontaAgenciaConta();
    return t;
}
const TabelaPagFor& AgenciaSemConta()
{
    static const auto t = MontaAgenciaSemConta();
    return t;
}
const TabelaPagFor& SemAgencia()
{
    static const auto t = MontaSemAgencia();
    return t;
}

// The header always carries sequence 1 at 495-500. Its date and time come from the one generation
// moment in the context.
TabelaPagFor MontaHeader()
{
    return {
        QStringLiteral("header"),
        500,
        {
            Fx(1, 1, Pic::Num, "0"),
            {2, 9, Pic::Num, [](const F& f) { return P(f).IDENTIFICACAO_EMPRESA; }, {}, {}},
            Fx(10, 10, Pic::Num, "2"),
            {11, 25, Pic::Num, [](const F& f) { return FormataNumero15(P(f).CNPJ_EMPRESA); }, {}, {}},
            {26, 65, Pic::Alfa, [](const F& f) { return P(f).RAZAO_SOCIAL_EMPRESA; }, {}, {Primeiros, Maiusculas, SemAcentos}},
            Fx(66, 67, Pic::Num, "20"),
            Fx(68, 68, Pic::Num, "1"),
            {69, 73, Pic::Num, [](const F& f) { return G(f).NUMERO_PAGAMENTO; }, {}, {}},
            Fx(74, 78, Pic::Num, "00000"),
            {79,
             86,
             Pic::Num,
             [](const F& f) { return f.contexto->geracao.date().toString(QStringLiteral("yyyyMMdd")); },
             {},
             {}},
            {87, 92, Pic::Num, [](const F& f) { return f.contexto->geracao.time().toString(QStringLiteral("HHmmss")); }, {}, {}},
            Bl(93, 97),
            Bl(98, 100),
            Bl(101, 105),
            Fx(106, 106, Pic::Num, "0"),
            Bl(107, 180),
            Bl(181, 260),
            Bl(261, 494),
            {495, 500, Pic::Num, [](const F& f) { return N(f.sequencia); }, {}, {}},
        }};
}

TabelaPagFor MontaDetalhe()
{
    // Position 1, then the beneficiary fields 002-095 from `DoItem`, then everything from 096 on,
    // so the positions run in ascending order.
    std::vector<C> c{Fx(1, 1, Pic::Num, "1")};
    c = Junta(c, BeneficiarioCampos<&DoItem>());
    c = Junta(c,
              {
                  {96,
                   98,
                   Pic::Sub,
                   [](const F& f) {
                       // Bank code at 096-098: "237" for 01, 02 and 05, and the supplier's bank
                       // zero-filled to three for 03, 07, 08, 30 and 31. Any other modality gets
                       // empty text.
                       const QString m = Modalidade(A(f));
                       if (Em(m, {"01", "02", "05"})) return QStringLiteral("237");
                       if (Em(m, {"03", "07", "08", "30", "31"})) return RetZero(A(f).CODIGO_BANCO_FORNECEDOR, 3);
                       return QString();
                   },
                   {},
                   {}},
                  {99, 119, Pic::Sub, [](const F& f) { return Renderiza(AgenciaContaPagFor(A(f)), f); }, {}, {}},
                  {120,
                   135,
                   Pic::Alfa,
                   [](const F& f) {
                       // Modality 30 writes its tracking code. Every other modality writes the
                       // type and item number, e.g. "D" and 4512 give "D4512".
                       return Modalidade(A(f)) == QLatin1String("30") ? A(f).CODIGO_RASTREAMENTO.trimmed()
                                                                      : (A(f).TIPO + N(A(f).SEQUENCIAL_ITEM_PAGAMENTO)).trimmed();
                   },
                   {},
                   {}},
                  {136,
                   138,
                   Pic::Num,
                   [](const F& f) {
                       // Portfolio and our-number are written only for a modality-31 slip whose
                       // supplier bank reads as 237.
                       return Modalidade(A(f)) == QLatin1String("31") && BancoBradesco(A(f)) ? A(f).CARTEIRA : QString();
                   },
                   {},
                   {}},
                  {139,
                   150,
                   Pic::Num,
                   [](const F& f) {
                       return Modalidade(A(f)) == QLatin1String("31") && BancoBradesco(A(f)) ? A(f).NOSSO_NUMERO : QString();
                   },
                   {},
                   {}},
                  Bl(151, 165),
                  {166, 173, Pic::Num, [](const F& f) { return A(f).DATA_VENCIMENTO; }, {}, {}},
                  {174, 181, Pic::Num, [](const F& f) { return A(f).DATA_EMISSAO; }, {}, {}},
                  {182,
                   189,
                   Pic::Num,
                   [](const F& f) {
                       // When a discount applies but no discount date was queried, the due date
                       // stands in for it.
                       if (A(f).DATA_DESCONTO.isEmpty() && f.valores.totalDesconto > 0) return A(f).DATA_VENCIMENTO;
                       return A(f).DATA_DESCONTO;
                   },
                   {},
                   {}},
                  Fx(190, 190, Pic::Num, "0"),
                  {191,
                   194,
                   Pic::Num,
                   [](const F& f) { return Modalidade(A(f)) == QLatin1String("31") ? A(f).FATOR_VENCIMENTO : QString(); },
                   {},
                   {}},
                  {195,
                   204,
                   Pic::Num,
                   [](const F& f) {
                       // Transfers leave the document value empty.
                       if (!Titulo(A(f))) return QString();
                       // A modality-31 slip carries its document value as read; every other title
                       // is written net of the computed values.
                       if (Modalidade(A(f)) == QLatin1String("31")) return N(A(f).VALOR_DOCUMENTO);
                       // Example: VALOR_BRUTO 10000 with no surcharge and a 300 discount gives
                       // 10300.
                       return N(A(f).VALOR_BRUTO - f.valores.totalAcrescimo + f.valores.totalDesconto);
                   },
                   {},
                   {}},
                  {205, 219, Pic::Num, [](const F& f) { return N(A(f).VALOR_BRUTO); }, {}, {}},
                  {220,
                   234,
                   Pic::Num,
                   [](const F& f) { return f.valores.totalDesconto > 0 ? N(f.valores.totalDesconto) : QString(); },
                   {},
                   {}},
                  {235,
                   249,
                   Pic::Num,
                   [](const F& f) {
                       // When there is both a discount and a surcharge, only the discount is
                       // written and 235-249 stays empty.
                       return f.valores.totalAcrescimo > 0 && !(f.valores.totalDesconto > 0) ? N(f.valores.totalAcrescimo)
                                                                                             : QString();
                   },
                   {},
                   {}},
                  {250,
                   251,
                   Pic::Num,
                   [](const F& f) {
                       // Transfers are document kind "01"; titles outside modality 01 are always
                       // "04".
                       if (!Titulo(A(f))) return QStringLiteral("01");
                       return Modalidade(A(f)) == QLatin1String("01") ? A(f).TIPO_DOCUMENTO : QStringLiteral("04");
                   },
                   {},
                   {}},
                  {252,
                   261,
                   Pic::Num,
                   [](const F& f) {
                       // The cleaned title number is written only for modality-01 titles of
                       // document kind 01 or 03. These are the rows `ValidaItemPagFor` checks for
                       // digits only.
                       const bool nota =
                           Titulo(A(f)) && Modalidade(A(f)) == QLatin1String("01") && Em(A(f).TIPO_DOCUMENTO, {"01", "03"});
                       return nota ? NumeroTituloLimpo(A(f).NUMERO_TITULO) : QString();
                   },
                   {},
                   {SemAcentos}},
                  Bl(262, 263),
                  {264, 265, Pic::Num, [](const F& f) { return Modalidade(A(f)); }, {}, {}},
                  {266, 273, Pic::Num, [](const F& f) { return G(f).DATA_PAGAMENTO_ARQUIVO; }, {}, {}},
                  Bl(274, 276),
                  Fx(277, 278, Pic::Num, "01"),
                  Bl(279, 288),
                  {289,
                   289,
                   Pic::Num,
                   [](const F& f) { return Modalidade(A(f)) == QLatin1String("30") ? QStringLiteral("5") : QStringLiteral("0"); },
                   {},
                   {}},
                  Fx(290, 291, Pic::Num, "00"),
                  {292, 295, Pic::Alfa, [](const F& f) { return A(f).HORA_CONSULTA_SALDO; }, {}, {}},
                  Bl(296, 310),
                  Bl(311, 325),
                  Bl(326, 331),
                  Bl(332, 371),
                  Bl(372, 372),
                  Bl(373, 373),
                  {374,
                   413,
                   Pic::Sub,
                   [](const F& f) {
                       // A modality with no complement table gets empty text in 374-413.
                       const TabelaPagFor* t = ComplementoPagFor(A(f));
                       return t ? Renderiza(*t, f) : QString();
                   },
                   {},
                   {}},
                  Fx(414, 415, Pic::Num, "00"),
                  {416, 450, Pic::Alfa, [](const F& f) { return A(f).NUMERO_TITULO; }, {}, {SemAcentos, Apara}},
                  Bl(451, 472),
                  {473,
                   477,
                   Pic::Num,
                   [](const F& f) { return A(f).ORIGEM == QLatin1String("L") ? QStringLiteral("00298") : QString(); },
                   {},
                   {}},
                  Bl(478, 478),
                  {479,
                   479,
                   Pic::Num,
                   [](const F& f) {
                       // The account type at 479 is written only for modalities 01 and 05.
                       return Em(Modalidade(A(f)), {"01", "05"}) ? A(f).TIPO_CONTA : QString();
                   },
                   {},
                   {}},
                  {480, 486, Pic::Num, [](const F& f) { return P(f).CONTA_COMPLEMENTAR; }, {}, {}},
                  Bl(487, 494),
                  {495, 500, Pic::Num, [](const F& f) { return N(f.sequencia); }, {}, {}},
              });
    return {QStringLiteral("detalhe"), 500, c};
}

// The second variant: the beneficiary is always the supplier.
TabelaPagFor MontaDetalheV2()
{
    // Starts from the first variant's table and swaps in the supplier-sourced fields for positions
    // 002-095. Calling `DetalhePagFor` here does not recurse, because the first variant is built
    // before this one is ever asked for.
    return ComDiferencas(DetalhePagFor(VariantePagFor::Favorecido), QStringLiteral("detalhe V2"),
                         BeneficiarioCampos<&DoFornecedor>());
}

TabelaPagFor MontaTrailer()
{
    // `qtdeRegistros` at 2-7 counts every record in the file, header and trailer included.
    return {QStringLiteral("trailer"),
            500,
            {
                Fx(1, 1, Pic::Num, "9"),
                {2, 7, Pic::Num, [](const F& f) { return N(f.qtdeRegistros); }, {}, {}},
                {8, 24, Pic::Num, [](const F& f) { return N(f.totalPago); }, {}, {}},
                Bl(25, 494),
                {495, 500, Pic::Num, [](const F& f) { return N(f.sequencia); }, {}, {}},
            }};
}

}  // namespace

bool ModalidadePagFor(const QString& modalidade)
{
    return Em(modalidade.trimmed(), {"01", "02", "03", "05", "07", "08", "30", "31"});
}

// Keeps the first 10 characters, then removes only the first '-' and the first '/'. Example:
// "12-3/4-5" becomes "123/4-5" and then "1234-5", which the digits-only check later rejects.
QString NumeroTituloLimpo(const QString& numeroTitulo)
{
    QString s = numeroTitulo.left(10);
    for (QChar c : {QChar(u'-'), QChar(u'/')}) {
        const qsizetype i = s.indexOf(c);
        if (i >= 0) s.remove(i, 1);
    }
    return s;
}

const RegraAcrescimosDescontos& RegraPagFor()
{
    // Unlike Citibank's empty rule, this one names modality "31".
    static const RegraAcrescimosDescontos r{{QStringLiteral("31")}};
    return r;
}

const TabelaPagFor& AgenciaContaPagFor(const ItemArquivo& item)
{
    const QString m = Modalidade(item);
    // A full agency and account is written for 01, 03, 05, 07 and 08, and for 31 only when the
    // supplier bank reads as 237. Other modality-31 slips fall through to `SemAgencia`.
    if (Em(m, {"01", "03", "05", "07", "08"}) || (m == QLatin1String("31") && BancoBradesco(item))) return AgenciaConta();
    if (m == QLatin1String("02")) return AgenciaSemConta();
    return SemAgencia();
}

const TabelaPagFor* ComplementoPagFor(const ItemArquivo& item)
{
    const QString m = Modalidade(item);
    if (Em(m, {"01", "05"})) return &ComplementoBrancos();
    if (m == QLatin1String("02")) return &ComplementoInstrucao();
    if (Em(m, {"03", "07", "08"})) return &ComplementoDoc();
    if (m == QLatin1String("31")) return &ComplementoBoleto();
    // A tracked title at the bank itself gets blanks; one at any other bank gets the tracking
    // complement.
    if (m == QLatin1String("30")) return BancoBradesco(item) ? &ComplementoBrancos() : &ComplementoRastreado();
    // Null for any other modality, which the detail field turns into empty text.
    return nullptr;
}

const TabelaPagFor& HeaderPagFor()
{
    static const auto t = MontaHeader();
    return t;
}
const TabelaPagFor& TrailerPagFor()
{
    static const auto t = MontaTrailer();
    return t;
}
const TabelaPagFor& DetalhePagFor(VariantePagFor variante)
{
    // Built on any call, so it already exists before the second variant is first built from it.
    static const auto v1 = MontaDetalhe();
    if (variante == VariantePagFor::Favorecido) return v1;
    // Built only the first time the supplier variant is asked for.
    static const auto v2 = MontaDetalheV2();
    return v2;
}

std::vector<const TabelaPagFor*> TabelasPagFor()
{
    // All twelve tables this file builds, in one list: header, both details, trailer, three agency
    // slices and five complements.
    return {&HeaderPagFor(),
            &DetalhePagFor(VariantePagFor::Favorecido),
            &DetalhePagFor(VariantePagFor::Fornecedor),
            &TrailerPagFor(),
            &AgenciaConta(),
            &AgenciaSemConta(),
            &SemAgencia(),
            &ComplementoBrancos(),
            &ComplementoInstrucao(),
            &ComplementoDoc(),
            &ComplementoBoleto(),
            &ComplementoRastreado()};
}

std::vector<ProblemaRemessa> ValidaItemPagFor(const ItemArquivo& a)
{
    std::vector<ProblemaRemessa> log;
    auto registra = [&](const QString& m) { log.push_back({a.SEQUENCIAL_TITULO_PAGAR, a.CODIGO_FORNECEDOR, m}); };
    const QString m = Modalidade(a);
    const bool boletoBradesco = m == QLatin1String("31") && BancoBradesco(a);
    const QString contaCompleta = Traduz("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    // True when any one of agency, agency digit, account or account digit is blank.
    const bool semConta = Vazio(a.CODIGO_AGENCIA_FORNECEDOR) || Vazio(a.DIGITO_AGENCIA_FORNECEDOR) || Vazio(a.CONTA_CORRENTE)
                          || Vazio(a.DIGITO_CONTA_CORRENTE);

    if (m.isEmpty()) registra(Traduz("Modalidade de pagamento inválida ou não preenchida!"));
    if (Em(m, {"03", "07", "08", "31"}) && Vazio(a.CODIGO_BANCO_FORNECEDOR))
        registra(Traduz("Código banco fornecedor incorreto!"));
    // At most one of this check and the 01/05 check below can fire for a row, since their
    // modalities do not overlap. The full-account message is therefore never logged twice.
    if (boletoBradesco && semConta) registra(contaCompleta);
    if (m == QLatin1String("02") && (Vazio(a.CODIGO_AGENCIA_FORNECEDOR) || Vazio(a.DIGITO_AGENCIA_FORNECEDOR)))
        registra(Traduz("Verifique a Agencia e dígito da Agência!"));
    if (Em(m, {"01", "05"}) && semConta) registra(contaCompleta);
    // Here the agency digit is not required.
    if (Em(m, {"03", "07", "08"})
        && (Vazio(a.CODIGO_AGENCIA_FORNECEDOR) || Vazio(a.CONTA_CORRENTE) || Vazio(a.DIGITO_CONTA_CORRENTE)))
        registra(Traduz("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"));
    if (boletoBradesco && Vazio(a.CARTEIRA))
        registra(Traduz("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    if (boletoBradesco && Vazio(a.NOSSO_NUMERO))
        registra(Traduz("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    // The cleaned number goes into a numeric field of the record: only digits are a number there
    // ("12,5" or "1E3" would convert, but they are not a title number the bank can read).
    if (Titulo(a) && m == QLatin1String("01") && Em(a.TIPO_DOCUMENTO, {"01", "03"})) {
        const QString numero = NumeroTituloLimpo(a.NUMERO_TITULO);
        // Empty text fails too, so a blank title number is reported.
        const bool digitos =
            !numero.isEmpty() && std::all_of(numero.cbegin(), numero.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digitos)
            registra(
                Traduz("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"));
    }
    if (m == QLatin1String("31")) {
        // The bank is compared here as untrimmed text, not by `BancoBradesco`. The key that must
        // reach five characters after trimming is the our-number for "237" and the free field
        // otherwise.
        const QString chave = (a.CODIGO_BANCO_FORNECEDOR == QLatin1String("237") ? a.NOSSO_NUMERO : a.CAMPO_LIVRE).trimmed();
        if (chave.size() < 5 || Vazio(a.DIGITO_CODIGO_BARRA) || Vazio(a.CODIGO_INDICE))
            registra(Traduz("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"));
        if (Vazio(a.FATOR_VENCIMENTO))
            registra(Traduz("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    }
    return log;
}

void EscrevePagFor(const ContextoRemessa& contexto, const std::vector<ItemArquivo>& itens, VariantePagFor variante,
                   ContadoresRemessa& arq, const std::function<void(const QString&)>& grava)
{
    // `PercorreTodos` keeps a reference to `itens`, which lives through this call.
    EscrevePagFor(contexto, itens.empty() ? nullptr : &itens.front(), PercorreTodos(itens), variante, arq, grava);
}

void EscrevePagFor(const ContextoRemessa& contexto, const ItemArquivo* primeiro, const PercorreItens& itens,
                   VariantePagFor variante, ContadoresRemessa& arq, const std::function<void(const QString&)>& grava)
{
    FontePagFor f;
    f.contexto = &contexto;
    f.sequencia = 1;
    // The header is written before any counter changes, so if it fails the counters are left as
    // they were. `qtde_linhas`, `header_trailler` and `cortado` are never touched here.
    grava(Renderiza(HeaderPagFor(), f));

    arq.valor_pagar = 0;
    arq.qtde_titulos = 0;
    arq.total_pagamento = primeiro ? primeiro->VALOR_TOTAL : 0;
    const TabelaPagFor& detalhe = DetalhePagFor(variante);
    const QDate hoje = contexto.geracao.date();
    itens([&](const ItemArquivo& item) {
        ++f.sequencia;
        f.item = &item;
        // Recomputed for every item, from the payment date and the generation date, before its
        // record is rendered.
        f.valores = CalculaAcrescimosDescontos(item, contexto.pagamento.DATA_PAGAMENTO, hoje, RegraPagFor());
        grava(Renderiza(detalhe, f));
        // Both counters advance only after `grava` returns, so after a failure they count the
        // detail records actually written.
        arq.valor_pagar += item.VALOR_BRUTO;
        ++arq.qtde_titulos;
    });

    f.item = nullptr;
    ++f.sequencia;
    // Example: 3 items give details with sequences 2 to 4, then a trailer with sequence 5 and 5
    // records.
    f.qtdeRegistros = arq.qtde_titulos + 2;
    f.totalPago = arq.valor_pagar;
    grava(Renderiza(TrailerPagFor(), f));
}

}  // namespace kelto
