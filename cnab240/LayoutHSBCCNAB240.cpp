/*
 * Builds HSBC's CNAB 240 layout as tables of the record engine: file header, batch header,
 * segments A, B, D and J, batch trailer and file trailer. Each table is built once, on its first
 * use, and kept in a function-local static. FormaHSBC is the segment map: forms 30 and 31 write
 * one segment J per row, and every other form writes A and B, plus D for form 34.
 * ValoresHSBCCNAB240 computes a row's values. LeiauteHSBCCNAB240 joins all of this into the layout
 * the generator reads.
 */
#include "cnab240/LayoutHSBCCNAB240.h"

#include "cnab240/CamposCNAB240.h"
#include "remittance/AcrescimosDescontos.h"
#include "shared/U_RotinasTexto.h"

namespace kelto {

namespace {

using namespace campos240;

// An invalid date gives an empty string rather than a malformed one. A valid date gives day, month
// and four-digit year with no separators.
QString Ddmmaaaa(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString(); }
// The last 14 digits of the 15-digit number.
QString Inscricao(const QString& s) { return FormataNumero15(s).mid(1); }

// An exact comparison with no trimming. It decides the batch header's 010-011 and the fifteen
// zeros at 043-057 of the batch trailer.
bool Boleto(const QString& modalidade) { return modalidade == QLatin1String("30") || modalidade == QLatin1String("31"); }
// The condition of segment D in FormaHSBC: only form 34 writes it after A and B.
bool FormaD(const ItemArquivo& a) { return a.MODALIDADE_PAGAMENTO == QLatin1String("34"); }

// Shorthands for a numeric or an alphanumeric field at positions de..ate, read by a lambda, with
// optional text steps applied in the order given.
C Num(int de, int ate, C::Leitor l, std::vector<Passo> p = {}) { return {de, ate, Pic::Num, l, {}, std::move(p)}; }
C Alf(int de, int ate, C::Leitor l, std::vector<Passo> p = {}) { return {de, ate, Pic::Alfa, l, {}, std::move(p)}; }

// 001-013 of a detail record: bank, batch, type 3 and the row's number.
std::vector<C> InicioDetalhe()
{
    // Bank 399 and record type 3 are fixed. Because the layout sets sequenciaPorLinha, 009-013
    // carries the same row number in A, B and D of one row.
    return {Fx(1, 3, Pic::Num, "399"), Num(4, 7, [](const F& f) { return N(L(f).NUMERO_LOTE); }), Fx(8, 8, Pic::Num, "3"),
            Num(9, 13, [](const F& f) { return N(f.sequencia); })};
}

// 018-102 of both headers: the company and its account.
std::vector<C> Empresa(bool digitoCortado)
{
    // Shared by both headers. Only the batch header passes true, which adds the Primeiros step
    // before Maiusculas on the account digit at 071. Position 018 is fixed at 2 because 019-032
    // always holds the company's CNPJ.
    return {
        Fx(18, 18, Pic::Num, "2"),
        Num(19, 32, [](const F& f) { return Inscricao(P(f).CNPJ_EMPRESA); }),
        Num(33, 38, [](const F& f) { return P(f).IDENTIFICACAO_EMPRESA; }),
        Bl(39, 52),
        Num(53, 57, [](const F& f) { return P(f).CODIGO_AGENCIA; }),
        Bl(58, 58),
        Num(59, 70, [](const F& f) { return P(f).NUMERO_CONTA_HSBC; }),
        Alf(
            71, 71, [](const F& f) { return P(f).DIGITO_CONTA_HSBC; },
            digitoCortado ? std::vector<Passo>{Primeiros, Maiusculas} : std::vector<Passo>{Maiusculas}),
        Bl(72, 72),
        Alf(73, 102, [](const F& f) { return P(f).RAZAO_SOCIAL_EMPRESA; }, {Primeiros, Maiusculas, SemAcentos}),
    };
}

// Concatenates the parts in the order given, so each part must start where the previous one ends
// for the table to cover 1-240.
std::vector<C> Junta(std::vector<std::vector<C>> partes)
{
    std::vector<C> r;
    for (auto& p : partes) r.insert(r.end(), p.begin(), p.end());
    return r;
}

// The amount of segments A and D and what an A/B/D row adds to its batch total: V minus S. For
// example, V 10000 and S 500 give 9500.
qint64 ValorA(const ValoresItem& v) { return v.V - v.S; }
// The amount of segment J and a boleto row's share of the batch total. With V 10000, S 500 and D
// 200 it gives 9700, while ValorA would give 9500.
qint64 ValorJ(const ValoresItem& v) { return v.V - v.S + v.D; }

TabelaCNAB240 MontaHeaderArquivo()
{
    // Batch 0000 and type 0 mark the file header. 144-157 take the date and time of the context's
    // generation, and 158-163 take the payment number.
    return {QStringLiteral("header de arquivo HSBC"), 240,
            Junta({
                {Fx(1, 3, Pic::Num, "399"), Fx(4, 7, Pic::Num, "0000"), Fx(8, 8, Pic::Num, "0"), Bl(9, 17)},
                Empresa(false),
                {Alf(103, 132, [](const F& f) { return P(f).BANCO; }, {Primeiros, Maiusculas, SemAcentos}), Bl(133, 142),
                 Fx(143, 143, Pic::Num, "1"), Num(144, 151, [](const F& f) { return Ddmmaaaa(f.contexto->geracao.date()); }),
                 Num(152, 157, [](const F& f) { return f.contexto->geracao.time().toString(QStringLiteral("HHmmss")); }),
                 Num(158, 163, [](const F& f) { return G(f).NUMERO_PAGAMENTO; }), Fx(164, 166, Pic::Num, "020"),
                 Fx(167, 171, Pic::Num, "01600"), Fx(172, 174, Pic::Alfa, "CPG"), Fx(175, 177, Pic::Alfa, "Y2K"), Bl(178, 240)},
            })};
}

TabelaCNAB240 MontaHeaderLote()
{
    // At 010-011 a boleto batch always writes 01, and any other form writes FINALIDADE_DOC.
    // 012-013 write the form itself, trimmed, and 014-016 are fixed at 020.
    return {
        QStringLiteral("header de lote HSBC"), 240,
        Junta({
            {Fx(1, 3, Pic::Num, "399"), Num(4, 7, [](const F& f) { return N(L(f).NUMERO_LOTE); }), Fx(8, 8, Pic::Num, "1"),
             Fx(9, 9, Pic::Alfa, "C"),
             Num(10, 11,
                 [](const F& f) { return Boleto(L(f).MODALIDADE_PAGAMENTO) ? QStringLiteral("01") : L(f).FINALIDADE_DOC; }),
             Num(12, 13, [](const F& f) { return L(f).MODALIDADE_PAGAMENTO.trimmed(); }), Fx(14, 16, Pic::Num, "020"),
             Bl(17, 17)},
            Empresa(true),
            {Bl(103, 142), Alf(143, 172, [](const F& f) { return P(f).ENDERECO; }, {Primeiros, Maiusculas, SemAcentos}),
             Bl(173, 192), Alf(193, 212, [](const F& f) { return P(f).CIDADE; }, {Primeiros, Maiusculas, SemAcentos}),
             Num(213, 217, [](const F& f) { return P(f).CEP; }), Num(218, 220, [](const F& f) { return P(f).COMPLEMENTO_CEP; }),
             Alf(221, 222, [](const F& f) { return P(f).UF; }, {Primeiros, Maiusculas, SemAcentos}), Fx(223, 223, Pic::Alfa, "N"),
             Bl(224, 240)},
        })};
}

TabelaCNAB240 MontaSegmentoA()
{
    // 122-134 write ValorA, so additions are taken off V. 074-089 carry the item's sequence number
    // with the Apara step.
    return {QStringLiteral("segmento A HSBC"), 240,
            Junta({
                InicioDetalhe(),
                {Fx(14, 14, Pic::Alfa, "A"),
                 Fx(15, 15, Pic::Num, "0"),
                 Fx(16, 17, Pic::Num, "00"),
                 Alf(18, 20, [](const F& f) { return A(f).CODIGO_COMPENSACAO; }, {Primeiros, Maiusculas, SemAcentos}),
                 Num(21, 23, [](const F& f) { return A(f).CODIGO_BANCO_FORNECEDOR; }),
                 Num(24, 28,
                     [](const F& f) {
                         // Forms 05, 07 and 34 write no agency, so the field is all zeros.
                         const QString& m = A(f).MODALIDADE_PAGAMENTO;
                         if (m == QLatin1String("05") || m == QLatin1String("07") || m == QLatin1String("34"))
                             return QStringLiteral("00000");
                         return A(f).CODIGO_AGENCIA_FORNECEDOR;
                     }),
                 Bl(29, 29),
                 Num(30, 41,
                     [](const F& f) {
                         // Forms 02 and 34 zero the account, and form 07 fills it with ones. Every
                         // other form writes the HSBC account.
                         const QString& m = A(f).MODALIDADE_PAGAMENTO;
                         if (m == QLatin1String("02") || m == QLatin1String("34")) return QStringLiteral("000000000000");
                         if (m == QLatin1String("07")) return QStringLiteral("111111111111");
                         return A(f).CONTA_CORRENTE_HSBC;
                     }),
                 Alf(42, 42,
                     [](const F& f) {
                         // Must follow the same forms as the account above: 0 for 02 and 34, 1 for
                         // 07. Otherwise it keeps only the first character of the trimmed digit,
                         // so an empty digit gives an empty string.
                         const QString& m = A(f).MODALIDADE_PAGAMENTO;
                         if (m == QLatin1String("02") || m == QLatin1String("34")) return QStringLiteral("0");
                         if (m == QLatin1String("07")) return QStringLiteral("1");
                         return A(f).DIGITO_CONTA_CORRENTE_HSBC.trimmed().left(1);
                     }),
                 Bl(43, 43),
                 Alf(44, 73, [](const F& f) { return A(f).RAZAO_SOCIAL_FAVORECIDO; }, {Primeiros, Maiusculas, SemAcentos}),
                 Alf(74, 89, [](const F& f) { return N(A(f).SEQUENCIAL_ITEM_PAGAMENTO); }, {Apara}),
                 Bl(90, 93),
                 Num(94, 101, [](const F& f) { return Ddmmaaaa(A(f).DATA_VENCIMENTO_SEM_FORMATO); }),
                 Fx(102, 104, Pic::Alfa, "R$"),
                 Bl(105, 121),
                 Num(122, 134, [](const F& f) { return N(ValorA(f.valores)); }),
                 Fx(135, 135, Pic::Alfa, "N"),
                 Bl(136, 229),
                 Fx(230, 230, Pic::Num, "0"),
                 Bl(231, 240)},
            })};
}

TabelaCNAB240 MontaSegmentoB()
{
    // 123-125 take three characters from index 6 of the CEP, skipping the first five and one more.
    // A shorter CEP gives fewer characters or none.
    return {QStringLiteral("segmento B HSBC"), 240,
            Junta({
                InicioDetalhe(),
                {Fx(14, 14, Pic::Alfa, "B"), Bl(15, 17),
                 Num(18, 18,
                     [](const F& f) {
                         // Only "F" gives 1. Any other value, empty included, gives 2.
                         return A(f).TIPO_PESSOA_FAVORECIDO == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2");
                     }),
                 Num(19, 32, [](const F& f) { return Inscricao(A(f).CNPJ_FAVORECIDO); }),
                 Alf(33, 62, [](const F& f) { return A(f).ENDERECO_FORNECEDOR; }, {SemAcentos, Primeiros, Maiusculas}),
                 Bl(63, 82), Alf(83, 97, [](const F& f) { return A(f).BAIRRO_FORNECEDOR; }, {SemAcentos, Primeiros, Maiusculas}),
                 Alf(98, 117, [](const F& f) { return A(f).CIDADE_FORNECEDOR; }, {SemAcentos, Primeiros, Maiusculas}),
                 Alf(118, 122, [](const F& f) { return A(f).CEP_FORNECEDOR; }, {Primeiros, Maiusculas}),
                 Alf(123, 125, [](const F& f) { return A(f).CEP_FORNECEDOR.mid(6, 3); }, {Maiusculas}),
                 Alf(126, 127, [](const F& f) { return A(f).UF_FORNECEDOR; }, {Maiusculas}), Bl(128, 240)},
            })};
}

TabelaCNAB240 MontaSegmentoD()
{
    // Written only for form 34. 058-063 drop the first two characters of DATA_VENCIMENTO and keep
    // the next six. 064-078 write ValorA, and 094-108 write S alone.
    return {QStringLiteral("segmento D HSBC"), 240,
            Junta({
                InicioDetalhe(),
                {Fx(14, 14, Pic::Alfa, "D"), Bl(15, 39), Num(40, 53, [](const F& f) { return Inscricao(A(f).CNPJ_FAVORECIDO); }),
                 Num(54, 57, [](const F& f) { return N(A(f).CODIGO_PARAMETRO_PAG_INSS); }),
                 Num(58, 63, [](const F& f) { return A(f).DATA_VENCIMENTO.mid(2, 6); }),
                 Num(64, 78, [](const F& f) { return N(ValorA(f.valores)); }), Ze(79, 93),
                 Num(94, 108, [](const F& f) { return N(f.valores.S); }), Bl(109, 240)},
            })};
}

TabelaCNAB240 MontaSegmentoJ()
{
    // 092-099 copy DATA_VENCIMENTO unformatted, while 145-152 format the payment date. 117-129
    // write D only when it is positive, and 132-144 write S only when there is no D. So D 200 with
    // S 500 fills just 117-129, and D 0 with S 500 fills just 132-144.
    return {QStringLiteral("segmento J HSBC"), 240,
            Junta({
                InicioDetalhe(),
                {Fx(14, 14, Pic::Alfa, "J"), Fx(15, 15, Pic::Num, "0"), Fx(16, 17, Pic::Num, "00"),
                 // 018-061: the boleto's bar code built from its parts
                 Num(18, 20, [](const F& f) { return A(f).CODIGO_BANCO_FORNECEDOR; }), Fx(21, 21, Pic::Num, "9"),
                 Num(22, 22, [](const F& f) { return A(f).DIGITO_CODIGO_BARRA; }, {Primeiros}),
                 Num(23, 26, [](const F& f) { return A(f).FATOR_VENCIMENTO; }),
                 Num(27, 36, [](const F& f) { return N(A(f).VALOR_DOCUMENTO); }),
                 Alf(37, 61, [](const F& f) { return A(f).CAMPO_LIVRE; }, {SemAcentos, Maiusculas}),
                 Alf(62, 91, [](const F& f) { return A(f).RAZAO_SOCIAL_FAVORECIDO; }, {Primeiros, Maiusculas, SemAcentos}),
                 Num(92, 99, [](const F& f) { return A(f).DATA_VENCIMENTO; }), Bl(100, 101),
                 Num(102, 114, [](const F& f) { return N(ValorJ(f.valores)); }), Bl(115, 116),
                 Num(117, 129, [](const F& f) { return f.valores.D > 0 ? N(f.valores.D) : QString(); }), Bl(130, 131),
                 Num(132, 144, [](const F& f) { return !(f.valores.D > 0) && f.valores.S > 0 ? N(f.valores.S) : QString(); }),
                 Num(145, 152, [](const F& f) { return Ddmmaaaa(G(f).DATA_PAGAMENTO); }), Bl(153, 154),
                 Num(155, 167, [](const F& f) { return N(A(f).VALOR_DOCUMENTO); }), Bl(168, 169), Ze(170, 182),
                 Alf(183, 202, [](const F& f) { return N(A(f).SEQUENCIAL_ITEM_PAGAMENTO); }, {Primeiros, Maiusculas, SemAcentos}),
                 Bl(203, 224), Fx(225, 225, Pic::Alfa, "N"), Bl(226, 240)},
            })};
}

TabelaCNAB240 MontaTrailerLote()
{
    // 018-023 take the batch's record count and 027-041 its total. The total sums the form's
    // valorLote per row: ValorA, or ValorJ for boletos.
    return {
        QStringLiteral("trailer de lote HSBC"),
        240,
        {
            Fx(1, 3, Pic::Num, "399"),
            Num(4, 7, [](const F& f) { return N(L(f).NUMERO_LOTE); }),
            Fx(8, 8, Pic::Num, "5"),
            Bl(9, 17),
            Num(18, 23, [](const F& f) { return N(f.registrosLote); }),
            Bl(24, 26),
            Num(27, 41, [](const F& f) { return N(f.totalLote); }),
            Bl(42, 42),
            // a boleto batch carries fifteen zeros here
            Alf(43, 57, [](const F& f) { return Boleto(L(f).MODALIDADE_PAGAMENTO) ? QString(15, QLatin1Char('0')) : QString(); }),
            Bl(58, 240),
        }};
}

TabelaCNAB240 MontaTrailerArquivo()
{
    // Batch 9999 and type 9 mark the file trailer. 018-023 hold the number of batches and 024-029
    // the number of lines.
    return {QStringLiteral("trailer de arquivo HSBC"),
            240,
            {
                Fx(1, 3, Pic::Num, "399"),
                Fx(4, 7, Pic::Num, "9999"),
                Fx(8, 8, Pic::Num, "9"),
                Bl(9, 17),
                Num(18, 23, [](const F& f) { return N(f.qtdeLotes); }),
                Num(24, 29, [](const F& f) { return N(f.qtdeLinhas); }),
                Bl(30, 240),
            }};
}

// Never returns nullopt, so every form gets a batch at version 020 and the parameter is unused.
// Any form other than 30 and 31 takes the A/B/D path, D only when FormaD holds. No form sets
// totalLiquido.
std::optional<FormaCNAB240> FormaHSBC(int forma, const ParametroRemessa&)
{
    const QString versao = QStringLiteral("020");
    if (forma == 30 || forma == 31) return FormaCNAB240{versao, {{&SegmentoJ_HSBCCNAB240()}}, nullptr, false, &ValorJ};
    return FormaCNAB240{versao,
                        {{&SegmentoA_HSBCCNAB240()}, {&SegmentoB_HSBCCNAB240()}, {&SegmentoD_HSBCCNAB240(), &FormaD}},
                        nullptr,
                        false,
                        &ValorA};
}

}  // namespace

ValoresItem ValoresHSBCCNAB240(const ItemArquivo& item, const QDate& dataPagamento, const QDate& hoje)
{
    // The default rule, built once and shared by every call.
    static const RegraAcrescimosDescontos regra{};
    // V is the gross value. S and D are the total additions and deductions for the payment date
    // against today.
    const AcrescimosDescontos a = CalculaAcrescimosDescontos(item, dataPagamento, hoje, regra);
    ValoresItem v;
    v.V = item.VALOR_BRUTO;
    v.S = a.totalAcrescimo;
    v.D = a.totalDesconto;
    // seuNumero comes from the item's sequence number, as at 074-089 of segment A.
    v.seuNumero = N(item.SEQUENCIAL_ITEM_PAGAMENTO);
    return v;
}

// Each table is built on the first call, and every later call returns the same object. The layout
// and the segment map keep pointers to these objects.
const TabelaCNAB240& HeaderArquivoHSBCCNAB240()
{
    static const auto t = MontaHeaderArquivo();
    return t;
}
const TabelaCNAB240& HeaderLoteHSBCCNAB240()
{
    static const auto t = MontaHeaderLote();
    return t;
}
const TabelaCNAB240& SegmentoA_HSBCCNAB240()
{
    static const auto t = MontaSegmentoA();
    return t;
}
const TabelaCNAB240& SegmentoB_HSBCCNAB240()
{
    static const auto t = MontaSegmentoB();
    return t;
}
const TabelaCNAB240& SegmentoD_HSBCCNAB240()
{
    static const auto t = MontaSegmentoD();
    return t;
}
const TabelaCNAB240& SegmentoJ_HSBCCNAB240()
{
    static const auto t = MontaSegmentoJ();
    return t;
}
const TabelaCNAB240& TrailerLoteHSBCCNAB240()
{
    static const auto t = MontaTrailerLote();
    return t;
}
const TabelaCNAB240& TrailerArquivoHSBCCNAB240()
{
    static const auto t = MontaTrailerArquivo();
    return t;
}

// All eight tables in file order, for the tiling test and the generator's checks.
std::vector<const TabelaCNAB240*> TabelasHSBCCNAB240()
{
    return {&HeaderArquivoHSBCCNAB240(), &HeaderLoteHSBCCNAB240(), &SegmentoA_HSBCCNAB240(),  &SegmentoB_HSBCCNAB240(),
            &SegmentoD_HSBCCNAB240(),    &SegmentoJ_HSBCCNAB240(), &TrailerLoteHSBCCNAB240(), &TrailerArquivoHSBCCNAB240()};
}

const LeiauteCNAB240& LeiauteHSBCCNAB240()
{
    // somaLote is left null, since each form's valorLote says what a row adds. The two true flags
    // set sequenciaPorLinha and headerSemLotes, so the file header is written even when there are
    // no batches.
    static const LeiauteCNAB240 l{&HeaderArquivoHSBCCNAB240(),
                                  &HeaderLoteHSBCCNAB240(),
                                  &TrailerLoteHSBCCNAB240(),
                                  &TrailerArquivoHSBCCNAB240(),
                                  &FormaHSBC,
                                  &ValoresHSBCCNAB240,
                                  nullptr,
                                  true,
                                  true};
    return l;
}

}  // namespace kelto
