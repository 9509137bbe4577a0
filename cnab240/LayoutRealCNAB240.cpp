/*
 * Builds Banco Real's CNAB 240 record tables by layering Real's positions onto Banco do Brasil's
 * tables, and onto the generic N and batch trailer. Each goes through Real(), which puts the bank
 * code 356 ahead of the difference list before ComDiferencas. Each table is built once, on the
 * first call of its public accessor, and kept in a function-local static, so the pointers that
 * LeiauteRealCNAB240 and TabelasRealCNAB240 hand out stay valid. FormaReal maps a launch form to
 * its batch version and segments, trying the N variants of SegmentosN before its switch. Amount
 * fields write ValorEscritoReal, V - S + D, with S and D set by ValoresRealCNAB240.
 */
#include "cnab240/LayoutRealCNAB240.h"

#include "cnab240/CamposCNAB240.h"
#include "cnab240/LayoutBrasilCNAB240.h"
#include "platform/core/Excecoes.h"
#include "remittance/AcrescimosDescontos.h"
#include "shared/U_RotinasTexto.h"

namespace kelto {

namespace {

using namespace campos240;

// The written amount, V - S + D of the row's values, shared by the amount fields of A, J, O and
// every N variant.
QString Escrito(const F& f) { return N(ValorEscritoReal(f.valores)); }

// Every record carries 356 at 001-003.
TabelaCNAB240 Real(const TabelaCNAB240& base, const QString& nome, std::vector<C> diferencas)
{
    // Inserted at the front, so 001-003 is set in every table built here and the caller's
    // differences follow it in their own order.
    diferencas.insert(diferencas.begin(), Fx(1, 3, Pic::Num, "356"));
    return ComDiferencas(base, nome, std::move(diferencas));
}

// The agreement: agency 9(4), account 9(7) and "PG".
C Convenio()
{
    // Twenty alphanumeric positions, 033-052. The agency is cut to 4 and the account to 7, each
    // brought to width by RetZero, then "PG" follows: 13 characters in all within the field.
    return {33,
            52,
            Pic::Alfa,
            [](const F& f) {
                return RetZero(P(f).CODIGO_AGENCIA.left(4), 4) + RetZero(P(f).NUMERO_CONTA.left(7), 7) + QStringLiteral("PG");
            },
            {},
            {}};
}

// The written amount over the revenue, x 10000, the nearest whole number, a half to the even
// one. A zero revenue is refused in validation; here it is a conversion error.
QString Percentual(const F& f)
{
    const qint64 receita = A(f).VALOR_RECEITA_BRUTA_ACUMULADA;
    // Checked before dividing, so a zero or negative revenue raises EConvertError naming the
    // item's sequence instead of dividing by zero.
    if (receita <= 0)
        throw EConvertError(QStringLiteral("Receita bruta acumulada zerada no item %1").arg(A(f).SEQUENCIAL_ITEM_PAGAMENTO));
    const qint64 num = ValorEscritoReal(f.valores) * 10000;
    qint64 q = num / receita;
    const qint64 r = num % receita;
    // Rounds by the remainder. Written 15 over revenue 20000 gives num 150000, q 7, r 10000; 2r
    // equals the revenue and q is odd, so q becomes 8. Written 5 gives q 2, r 10000, and stays 2,
    // the even one.
    if (2 * r > receita || (2 * r == receita && q % 2 != 0)) ++q;
    return N(q);
}

// On Banco do Brasil's file header: the agreement, the bank's name at 103-132, version "040" at
// 164-166 and blanks from 212 to the end.
TabelaCNAB240 MontaHeaderArquivo()
{
    return Real(HeaderArquivoBrasilCNAB240(), QStringLiteral("header de arquivo Real"),
                {
                    Convenio(),
                    Fx(103, 132, Pic::Alfa, "ABN AMRO REAL S.A."),
                    Fx(164, 166, Pic::Num, "040"),
                    Bl(212, 240),
                });
}

// Only the agreement changes; the batch version comes with the form's FormaCNAB240 from FormaReal.
TabelaCNAB240 MontaHeaderLote() { return Real(HeaderLoteBrasilCNAB240(), QStringLiteral("header de lote Real"), {Convenio()}); }

// Writes the item's compensation code and agency digit, the due date rather than the payment date
// at 094-101, and the written amount at 120-134.
TabelaCNAB240 MontaSegmentoA()
{
    return Real(SegmentoA_BrasilCNAB240(), QStringLiteral("segmento A Real"),
                {
                    {18, 20, Pic::Num, [](const F& f) { return A(f).CODIGO_COMPENSACAO; }, {}, {Primeiros}},
                    {29, 29, Pic::Alfa, [](const F& f) { return A(f).DIGITO_AGENCIA_FORNECEDOR; }, {}, {Primeiros}},
                    {94, 101, Pic::Num, [](const F& f) { return Data(A(f).DATA_VENCIMENTO_SEM_FORMATO); }, {}, {}},
                    {120, 134, Pic::Num, &Escrito, {}, {}},
                });
}

// Zeros over 128-150, the item's fine at 196-210, and a fixed "0" at 226 between blanks.
TabelaCNAB240 MontaSegmentoB()
{
    return Real(SegmentoB_BrasilCNAB240(), QStringLiteral("segmento B Real"),
                {
                    Ze(128, 135),
                    Ze(136, 150),
                    {196, 210, Pic::Num, [](const F& f) { return N(A(f).MULTA); }, {}, {}},
                    Bl(211, 225),
                    Fx(226, 226, Pic::Num, "0"),
                    Bl(227, 240),
                });
}

// The written amount at 100-114 and the document's own value at 153-167. No J-52 is built for this
// bank, so forms 30 and 31 write J alone.
TabelaCNAB240 MontaSegmentoJ()
{
    return Real(SegmentoJ_BrasilCNAB240(), QStringLiteral("segmento J Real"),
                {
                    {100, 114, Pic::Num, &Escrito, {}, {}},
                    {153, 167, Pic::Num, [](const F& f) { return N(A(f).VALOR_DOCUMENTO); }, {}, {}},
                    Bl(223, 224),
                });
}

// Only the amount at 108-122 changes, to the written amount.
TabelaCNAB240 MontaSegmentoO()
{
    return Real(SegmentoO_BrasilCNAB240(), QStringLiteral("segmento O Real"), {{108, 122, Pic::Num, &Escrito, {}, {}}});
}

// Keeps Banco do Brasil's W; only the bank code differs.
TabelaCNAB240 MontaSegmentoW() { return Real(SegmentoW_BrasilCNAB240(), QStringLiteral("segmento W Real"), {}); }

// 001-134 of segment N: the generic ones, with the written amount.
std::vector<C> InicioN(std::vector<C> d)
{
    // The written amount at 096-110 goes in front of the form's own fields, so each N variant
    // lists only the positions after it.
    d.insert(d.begin(), {96, 110, Pic::Num, &Escrito, {}, {}});
    return d;
}

// DARF: the reference at 143-159, the written amount again at 160-174, and the item's late
// interest at 190-204.
TabelaCNAB240 MontaSegmentoN16()
{
    return Real(SegmentoN_CNAB240(16), QStringLiteral("segmento N Real DARF"),
                InicioN({
                    {143, 159, Pic::Num, [](const F& f) { return A(f).NUMERO_REFERENCIA_TRIBUTO; }, {}, {Primeiros}},
                    {160, 174, Pic::Num, &Escrito, {}, {}},
                    {190, 204, Pic::Num, [](const F& f) { return N(A(f).VALOR_MORA); }, {}, {}},
                }));
}

// GPS: the written amount at 141-155 and the additions S at 156-170.
TabelaCNAB240 MontaSegmentoN17()
{
    return Real(SegmentoN_CNAB240(17), QStringLiteral("segmento N Real GPS"),
                InicioN({
                    {141, 155, Pic::Num, &Escrito, {}, {}},
                    {156, 170, Pic::Num, [](const F& f) { return N(f.valores.S); }, {}, {}},
                }));
}

// DARF Simples: the seven-digit percentage from Percentual at 158-164, then the written amount and
// the late interest.
TabelaCNAB240 MontaSegmentoN18()
{
    return Real(SegmentoN_CNAB240(18), QStringLiteral("segmento N Real DARF Simples"),
                InicioN({
                    {158, 164, Pic::Num, &Percentual, {}, {}},
                    {165, 179, Pic::Num, &Escrito, {}, {}},
                    {195, 209, Pic::Num, [](const F& f) { return N(A(f).VALOR_MORA); }, {}, {}},
                }));
}

// Built on the DARF's N rather than a table of its own. It writes the due date, state
// registration, active debt code, year and parcel, then the amount, late interest and fine, with
// 230 blank.
TabelaCNAB240 MontaSegmentoN22a24()
{
    return Real(SegmentoN_CNAB240(16), QStringLiteral("segmento N Real 22 a 24"),
                InicioN({
                    {135, 142, Pic::Num, [](const F& f) { return Data(A(f).DATA_VENCIMENTO_SEM_FORMATO); }, {}, {}},
                    {143, 154, Pic::Num, [](const F& f) { return A(f).INSCRICAO_ESTADUAL_TRIBUTO; }, {}, {Digitos, Primeiros}},
                    {155, 167, Pic::Num, [](const F& f) { return A(f).CODIGO_DIVIDA_ATIVA; }, {}, {Digitos, Primeiros}},
                    {168, 173, Pic::Num, [](const F& f) { return A(f).EXERCICIO; }, {}, {Primeiros}},
                    {174, 186, Pic::Num, [](const F& f) { return A(f).NUMERO_PARCELA_NOTIFICACAO; }, {}, {Digitos, Primeiros}},
                    {187, 201, Pic::Num, &Escrito, {}, {}},
                    {202, 215, Pic::Num, [](const F& f) { return N(A(f).VALOR_MORA); }, {}, {}},
                    {216, 229, Pic::Num, [](const F& f) { return N(A(f).MULTA); }, {}, {}},
                    Bl(230, 230),
                }));
}

// IPVA (25), licensing (26) and DPVAT (27).
TabelaCNAB240 MontaSegmentoN25a27()
{
    // Also built on the DARF's N. 163 is "1" only for form 26 and an empty value for 25 and 27;
    // 164-230 is blank.
    return Real(
        SegmentoN_CNAB240(16), QStringLiteral("segmento N Real 25 a 27"),
        InicioN({
            {135, 138, Pic::Num, [](const F& f) { return A(f).EXERCICIO; }, {}, {Primeiros}},
            {139, 147, Pic::Num, [](const F& f) { return A(f).RENAVAM; }, {}, {Digitos, Primeiros}},
            {148, 149, Pic::Alfa, [](const F& f) { return A(f).UNIDADE_FEDERATIVA; }, {}, {Primeiros}},
            {150, 154, Pic::Num, [](const F& f) { return A(f).CODIGO_MUNICIPIO; }, {}, {Digitos, Primeiros}},
            {155, 161, Pic::Num, [](const F& f) { return A(f).PLACA; }, {}, {Digitos, Primeiros}},
            {162, 162, Pic::Alfa, [](const F& f) { return A(f).NUMERO_PARCELA_NOTIFICACAO; }, {}, {Primeiros}},
            {163,
             163,
             Pic::Alfa,
             [](const F& f) { return FormaLancamento(L(f).MODALIDADE_PAGAMENTO) == 26 ? QStringLiteral("1") : QString(); },
             {},
             {}},
            Bl(164, 230),
        }));
}

// Which variant of segment N each launch form writes.
const SegmentosNCNAB240& SegmentosN()
{
    // Built once, on the first call. Forms 16, 17 and 18 each have a variant, 22 to 24 share one
    // and 25 to 27 share another; 19 to 21 have none.
    static const SegmentosNCNAB240 v{
        {{16}, MontaSegmentoN16()},
        {{17}, MontaSegmentoN17()},
        {{18}, MontaSegmentoN18()},
        {{22, 23, 24}, MontaSegmentoN22a24()},
        {{25, 26, 27}, MontaSegmentoN25a27()},
    };
    return v;
}

// The batch trailer is built on the generic table and the file trailer on Banco do Brasil's; both
// change only the bank code.
TabelaCNAB240 MontaTrailerLote() { return Real(TrailerLoteCNAB240(), QStringLiteral("trailer de lote Real"), {}); }
TabelaCNAB240 MontaTrailerArquivo() { return Real(TrailerArquivoBrasilCNAB240(), QStringLiteral("trailer de arquivo Real"), {}); }

std::optional<FormaCNAB240> FormaReal(int forma, const ParametroRemessa&)
{
    // Without this check, 19 would fall through the switch to A and B; a negative form is refused
    // too.
    if (forma < 0 || forma == 19) return std::nullopt;  // 19: no tax layout for it
    const QString versao = VersaoLoteRealCNAB240(forma);
    // N variants are tried first, so 16-18 and 22-27 never reach the switch; each of them writes
    // its N alone, with no B.
    if (const TabelaCNAB240* n = SegmentoNDaForma(SegmentosN(), forma)) return FormaCNAB240{versao, {{n}}};
    switch (forma) {
    case 30:
    case 31: return FormaCNAB240{versao, {{&SegmentoJ_RealCNAB240()}}};
    // Form 11 writes O, then W paired with PagamentoFGTS.
    case 11: return FormaCNAB240{versao, {{&SegmentoO_RealCNAB240()}, {&SegmentoW_RealCNAB240(), &PagamentoFGTS}}};
    // Every other form writes A and B, including 20, which still takes version "010" from
    // VersaoLoteRealCNAB240.
    default: return FormaCNAB240{versao, {{&SegmentoA_RealCNAB240()}, {&SegmentoB_RealCNAB240()}}};
    }
}

}  // namespace

ValoresItem ValoresRealCNAB240(const ItemArquivo& item, const QDate& dataPagamento, const QDate& hoje)
{
    // Keeps the V that CalculaValores gives and replaces S and D with the totals of
    // CalculaAcrescimosDescontos for the same dates.
    ValoresItem v = CalculaValores(item, dataPagamento, hoje);
    const AcrescimosDescontos ad = CalculaAcrescimosDescontos(item, dataPagamento, hoje, {});
    v.S = ad.totalAcrescimo;
    v.D = ad.totalDesconto;
    return v;
}

// Example: V 10000, S 500 and D 200 write 9700.
qint64 ValorEscritoReal(const ValoresItem& valores) { return valores.V - valores.S + valores.D; }

QString VersaoLoteRealCNAB240(int forma)
{
    // Example: 11, 16, 20 and 27 give "010"; 21, 28 and 30 give "030".
    const bool tributo = forma == 11 || (forma >= 16 && forma <= 20) || (forma >= 22 && forma <= 27);
    return tributo ? QStringLiteral("010") : QStringLiteral("030");
}

const TabelaCNAB240& HeaderArquivoRealCNAB240()
{
    // Built on the first call, then the same object is returned every time, so the pointers kept
    // in the layout and in the table list stay valid.
    static const auto t = MontaHeaderArquivo();
    return t;
}
const TabelaCNAB240& HeaderLoteRealCNAB240()
{
    static const auto t = MontaHeaderLote();
    return t;
}
const TabelaCNAB240& SegmentoA_RealCNAB240()
{
    static const auto t = MontaSegmentoA();
    return t;
}
const TabelaCNAB240& SegmentoB_RealCNAB240()
{
    static const auto t = MontaSegmentoB();
    return t;
}
const TabelaCNAB240& SegmentoJ_RealCNAB240()
{
    static const auto t = MontaSegmentoJ();
    return t;
}
const TabelaCNAB240& SegmentoO_RealCNAB240()
{
    static const auto t = MontaSegmentoO();
    return t;
}
const TabelaCNAB240& SegmentoW_RealCNAB240()
{
    static const auto t = MontaSegmentoW();
    return t;
}
const TabelaCNAB240& TrailerLoteRealCNAB240()
{
    static const auto t = MontaTrailerLote();
    return t;
}
const TabelaCNAB240& TrailerArquivoRealCNAB240()
{
    static const auto t = MontaTrailerArquivo();
    return t;
}

std::vector<const TabelaCNAB240*> TabelasRealCNAB240()
{
    // The fixed tables, followed by the N variants that ComSegmentosN takes from SegmentosN.
    return ComSegmentosN({&HeaderArquivoRealCNAB240(), &HeaderLoteRealCNAB240(), &SegmentoA_RealCNAB240(),
                          &SegmentoB_RealCNAB240(), &SegmentoJ_RealCNAB240(), &SegmentoO_RealCNAB240(), &SegmentoW_RealCNAB240(),
                          &TrailerLoteRealCNAB240(), &TrailerArquivoRealCNAB240()},
                         SegmentosN());
}

const LeiauteCNAB240& LeiauteRealCNAB240()
{
    // Holds the header and trailer tables, the form map, and both the row values and the written
    // amount functions; being static, it outlives every caller's reference.
    static const LeiauteCNAB240 l{&HeaderArquivoRealCNAB240(),
                                  &HeaderLoteRealCNAB240(),
                                  &TrailerLoteRealCNAB240(),
                                  &TrailerArquivoRealCNAB240(),
                                  &FormaReal,
                                  &ValoresRealCNAB240,
                                  &ValorEscritoReal};
    return l;
}

}  // namespace kelto
