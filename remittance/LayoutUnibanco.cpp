/*
 * Lays out the bank's 320-position remittance as tables of the record engine: a header, one detail
 * table per modality (01-07, 30, 31) assembled from shared field groups, and a trailer.
 * EscreveUnibanco renders the header, then for each item works out surcharges, discounts and the
 * net amount, gets a control value from the caller's ControleUnibanco callback (except for
 * modality 30), renders the modality's table and updates the counters, and ends with the trailer.
 * Each table is built on first use and kept in a function-local static. ValidaItemUnibanco runs
 * the per-modality checks of one row before writing.
 */
#include "remittance/LayoutUnibanco.h"
#include "platform/core/Traducao.h"

#include "shared/U_RotinasTexto.h"

namespace kelto {

namespace {

using F = FonteUnibanco;
using C = Campo<F>;
using enum Passo;

// Accessors for the reader lambdas. A dereferences the item, so only detail fields may call it:
// the header reads only the context, and the trailer checks for a null item first.
const ItemArquivo& A(const F& f) { return *f.item; }
const ParametroRemessa& P(const F& f) { return f.contexto->parametro; }
const PagamentoRemessa& G(const F& f) { return f.contexto->pagamento; }

QString N(qint64 v) { return QString::number(v); }
// An invalid date, a null one included, renders as an empty string, which the field then has to
// fill.
QString Ddmmaa(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QString(); }
// Text made only of whitespace counts as empty.
bool Vazio(const QString& s) { return s.trimmed().isEmpty(); }
// Exact, case-sensitive comparison with each listed text; an empty list gives false.
bool Em(const QString& m, std::initializer_list<const char*> lista)
{
    for (const char* x : lista)
        if (m == QLatin1String(x)) return true;
    return false;
}

// The supplier's bank read as a number; -1 when it is not one.
int Banco(const ItemArquivo& a)
{
    bool ok = false;
    // Surrounding spaces are trimmed first, so " 409 " reads as 409; empty or non-numeric text
    // fails the conversion and gives -1.
    const int b = a.CODIGO_BANCO_FORNECEDOR.trimmed().toInt(&ok);
    return ok ? b : -1;
}

// A two-character account digit: its first character closes the account, the second goes to 314.
bool DigitoDuplo(const ItemArquivo& a) { return a.DIGITO_CONTA_CORRENTE.trimmed().size() >= 2; }

// Ten characters for 041-050. With a single digit, the first ten characters of the account are
// used. With a double digit, the first nine characters are used plus the digit's first character:
// account 123456789 with digit 5X gives 1234567895, and X goes to 314. The same text goes into the
// control operand of modality 01.
QString ContaModalidade01(const ItemArquivo& a)
{
    if (!DigitoDuplo(a)) return RetZero(a.CONTA_CORRENTE.left(10), 10);
    return RetZero(a.CONTA_CORRENTE.left(9), 9) + RetZero(a.DIGITO_CONTA_CORRENTE.left(1), 1);
}

// The eight-character CEP: its first five characters fill 172-176 and 307-311, its last three fill
// 030-032.
QString Cep8(const ItemArquivo& a) { return FormataNumero8(a.CEP_FORNECEDOR); }

// Shorthands for the field kinds: blanks, zeros, fixed text, and numeric or alphanumeric fields
// read from the source and put through the listed steps.
C Bl(int de, int ate) { return Brancos<F>(de, ate); }
C Ze(int de, int ate) { return Zeros<F>(de, ate); }
C Fx(int de, int ate, Pic pic, const char* texto) { return Fixo<F>(de, ate, pic, QString::fromLatin1(texto)); }
C Num(int de, int ate, C::Leitor l, std::vector<Passo> p = {}) { return {de, ate, Pic::Num, l, {}, std::move(p)}; }
C Alf(int de, int ate, C::Leitor l, std::vector<Passo> p = {}) { return {de, ate, Pic::Alfa, l, {}, std::move(p)}; }

// Concatenates the field groups in the order given; every table here passes them in rising
// position order.
std::vector<C> Junta(std::vector<std::vector<C>> partes)
{
    std::vector<C> r;
    for (auto& p : partes) r.insert(r.end(), p.begin(), p.end());
    return r;
}

// 001-012 of a detail record: its type and the paying agency, account and digit.
std::vector<C> Pagador(int de)
{
    // Agency in four positions, account in six and digit in one, starting at `de`. The details use
    // 002-012, the header 026-036, and modality 30 uses both 013-023 and 024-034.
    return {
        Num(de, de + 3, [](const F& f) { return P(f).CODIGO_AGENCIA; }, {Primeiros}),
        Num(de + 4, de + 9, [](const F& f) { return P(f).NUMERO_CONTA; }, {Primeiros}),
        Num(de + 10, de + 10, [](const F& f) { return P(f).DIGITO_CONTA; }, {Primeiros}),
    };
}

// Positions 001-012: the record type (2 for most details, 1 for modality 30), then the paying
// account.
std::vector<C> Inicio(const char* tipo) { return Junta({{Fx(1, 1, Pic::Num, tipo)}, Pagador(2)}); }

// 051-067: "4", "0", the operation digit, the DOC purpose (or a fixed "0") and the net amount.
std::vector<C> Operacao(bool finalidade)
{
    // Only modality 03 passes false and gets a fixed 0 in 054. Positions 055-067 carry the net
    // amount from LiquidoUnibanco in every table that uses this group.
    return {
        Fx(51, 51, Pic::Num, "4"),
        Fx(52, 52, Pic::Num, "0"),
        Num(53, 53, [](const F& f) { return A(f).CODIGO_COMPENSACAO; }, {Primeiros}),
        finalidade ? Num(54, 54, [](const F& f) { return A(f).FINALIDADE_DOC; }, {Primeiros}) : Fx(54, 54, Pic::Num, "0"),
        Num(55, 67, [](const F& f) { return N(f.liquido); }),
    };
}

// The item's sequence number, put through the Apara step or the Primeiros step according to
// `apara`.
C SequenciaItem(int de, int ate, bool apara)
{
    if (apara) return Num(de, ate, [](const F& f) { return N(A(f).SEQUENCIAL_ITEM_PAGAMENTO); }, {Apara});
    return Num(de, ate, [](const F& f) { return N(A(f).SEQUENCIAL_ITEM_PAGAMENTO); }, {Primeiros});
}

// 083-094: today and the payment date.
std::vector<C> Datas()
{
    return {
        Num(83, 88, [](const F& f) { return Ddmmaa(f.contexto->geracao.date()); }),
        Num(89, 94, [](const F& f) { return Ddmmaa(G(f).DATA_PAGAMENTO); }),
    };
}

C Favorecido()
{
    // Modalities 01-04 and 31 put the payee's name at 095-124; the tax modalities 05-07 use
    // Contribuinte below instead.
    return Alf(95, 124, [](const F& f) { return A(f).RAZAO_SOCIAL_FAVORECIDO; }, {Primeiros, Maiusculas, SemAcentos});
}
C Contribuinte()
{
    return Alf(95, 124, [](const F& f) { return A(f).NOME_CONTRIBUINTE; }, {Primeiros, Maiusculas, SemAcentos});
}
C Controle()
{
    // 263-280: the control value that EscreveUnibanco gets from CampoControleUnibanco for each
    // item. It takes no steps because that text is already padded to eighteen characters.
    return {263, 280, Pic::Num, [](const F& f) { return f.controle; }, {}, {}};
}
C Sequencia()
{
    // 315-320 of every detail and of the trailer: the running sequence number. The header writes a
    // fixed 000001 here instead.
    return Num(315, 320, [](const F& f) { return N(f.sequencia); });
}
C Banco4()
{
    return Num(33, 36, [](const F& f) { return A(f).CODIGO_BANCO_FORNECEDOR; }, {Primeiros});
}
C Agencia4()
{
    return Num(37, 40, [](const F& f) { return A(f).CODIGO_AGENCIA_FORNECEDOR; }, {Primeiros});
}
C NumeroTitulo()
{
    return Alf(220, 234, [](const F& f) { return A(f).NUMERO_TITULO; }, {Maiusculas, SemAcentos, Primeiros});
}
C TipoPessoa()
{
    // Only the exact text F gives 01; any other value, an empty one included, gives 02.
    return Num(281, 282, [](const F& f) {
        return A(f).TIPO_PESSOA_FAVORECIDO == QLatin1String("F") ? QStringLiteral("01") : QStringLiteral("02");
    });
}
C Cnpj()
{
    // Used by modalities 01, 02 and 04; the other modalities leave 283-296 blank or fill it with
    // other data.
    return Num(283, 296, [](const F& f) { return A(f).CNPJ_FAVORECIDO; }, {Digitos, Primeiros});
}

// 125-176 of modalities 01 and 04: the supplier's address.
std::vector<C> Endereco()
{
    return {
        Alf(125, 154, [](const F& f) { return A(f).ENDERECO_FORNECEDOR; }, {Primeiros, Maiusculas, SemAcentos}),
        Alf(155, 169, [](const F& f) { return A(f).CIDADE_FORNECEDOR; }, {Primeiros, Maiusculas, SemAcentos}),
        Alf(170, 171, [](const F& f) { return A(f).UF_FORNECEDOR; }, {Primeiros, Maiusculas, SemAcentos}),
        Num(172, 176, [](const F& f) { return Cep8(A(f)).left(5); }),
    };
}

// 125-175 of the tax modalities 05 and 06.
std::vector<C> Tributo()
{
    // The net amount goes at 137-149, and the fine and the interest come from the item as they
    // stand; 176-234 are blank.
    return {
        Alf(125, 128, [](const F& f) { return A(f).CODIGO_RECEITA_TRIBUTO; }, {Primeiros}),
        Num(129, 136, [](const F& f) { return A(f).EXERCICIO; }, {Primeiros}),
        Num(137, 149, [](const F& f) { return N(f.liquido); }),
        Num(150, 162, [](const F& f) { return N(A(f).MULTA); }),
        Num(163, 175, [](const F& f) { return N(A(f).VALOR_MORA); }),
        Bl(176, 234),
    };
}

TabelaUnibanco MontaHeader()
{
    // The company name and the paying account come from the parameter, and the date from the
    // generation time. The sequence is the fixed 000001, which matches the 1 that EscreveUnibanco
    // starts from.
    return {QStringLiteral("header"), 320,
            Junta({
                {Fx(1, 1, Pic::Num, "0"), Fx(2, 2, Pic::Num, "1"), Fx(3, 9, Pic::Alfa, "REMESSA"), Fx(10, 11, Pic::Num, "08"),
                 Fx(12, 25, Pic::Alfa, "CONTAS A PAGAR")},
                Pagador(26),
                {Alf(37, 66, [](const F& f) { return P(f).RAZAO_SOCIAL_EMPRESA; }, {Primeiros, Maiusculas, SemAcentos}),
                 Fx(67, 84, Pic::Alfa, "409UNIBANCO"), Num(85, 90, [](const F& f) { return Ddmmaa(f.contexto->geracao.date()); }),
                 Bl(91, 314), Fx(315, 320, Pic::Num, "000001")},
            })};
}

TabelaUnibanco MontaDetalhe01()
{
    // Modality 01 splits the CEP (last three at 030-032, first five at 307-311) and fills 041-050
    // and 314 by the double-digit rule. At 197-216 it writes AGENCIA followed by the supplier's
    // bank name, uppercased and without accents.
    return {QStringLiteral("detalhe 01"), 320,
            Junta({
                Inicio("2"),
                {Bl(13, 29), Alf(30, 32, [](const F& f) { return Cep8(A(f)).mid(5, 3); }), Banco4(), Agencia4(),
                 Num(41, 50, [](const F& f) { return ContaModalidade01(A(f)); })},
                Operacao(true),
                {SequenciaItem(68, 82, true)},
                Datas(),
                {Favorecido()},
                Endereco(),
                {Bl(177, 196),
                 Alf(197, 216,
                     [](const F& f) { return QStringLiteral("AGENCIA ") + RemoveAcentos(UpperCase(A(f).NOME_BANCO_FORNECEDOR)); },
                     {Primeiros}),
                 Fx(217, 219, Pic::Num, "000"), NumeroTitulo(), Fx(235, 236, Pic::Num, "14"), Bl(237, 247), Ze(248, 258),
                 Fx(259, 260, Pic::Num, "01"), Fx(261, 261, Pic::Num, "0"), Bl(262, 262), Controle(), TipoPessoa(), Cnpj(),
                 Bl(297, 306), Num(307, 311, [](const F& f) { return Cep8(A(f)).left(5); }), Bl(312, 312),
                 Alf(313, 313, [](const F& f) { return A(f).DIGITO_AGENCIA_FORNECEDOR; }, {Maiusculas, SemAcentos, Primeiros}),
                 Alf(314, 314,
                     [](const F& f) {
                         // With a double digit, 314 takes the digit's second character; otherwise
                         // it takes the first, or nothing when the digit is empty.
                         const QString d = RemoveAcentos(UpperCase(A(f).DIGITO_CONTA_CORRENTE));
                         return DigitoDuplo(A(f)) ? d.mid(1, 1) : d.left(1);
                     }),
                 Sequencia()},
            })};
}

// 013-050 of modalities 02 and 03: the supplier's bank, agency and account.
std::vector<C> ContaFavorecido()
{
    // Modalities 02 and 03 write the account as it stands at 041-050, without the double-digit
    // split used by 01.
    return {Bl(13, 32), Banco4(), Agencia4(), Num(41, 50, [](const F& f) { return A(f).CONTA_CORRENTE; }, {Primeiros})};
}

C DigitoConta314()
{
    // The account digit goes whole into the single position 314; with modalities 02 and 03 it is
    // not split.
    return Alf(314, 314, [](const F& f) { return A(f).DIGITO_CONTA_CORRENTE; }, {Maiusculas, SemAcentos, Primeiros});
}

TabelaUnibanco MontaDetalhe02()
{
    // Modality 02 keeps 125-219 blank and puts, at 307-311, a code chosen by the DOC purpose.
    return {QStringLiteral("detalhe 02"), 320,
            Junta({
                Inicio("2"),
                ContaFavorecido(),
                Operacao(true),
                {SequenciaItem(68, 82, true)},
                Datas(),
                {Favorecido(), Bl(125, 219), NumeroTitulo(), Fx(235, 236, Pic::Num, "14"), Bl(237, 247), Ze(248, 258),
                 Fx(259, 260, Pic::Num, "01"), Fx(261, 261, Pic::Num, "0"), Bl(262, 262), Controle(), TipoPessoa(), Cnpj(),
                 Bl(297, 306),
                 Alf(307, 311,
                     [](const F& f) {
                         // FINALIDADE_DOC values 1 to 4 each select a fixed five-digit code; any
                         // other value, an empty one included, leaves 307-311 empty.
                         const QString& d = A(f).FINALIDADE_DOC;
                         if (d == QLatin1String("1")) return QStringLiteral("00610");
                         if (d == QLatin1String("2")) return QStringLiteral("00636");
                         if (d == QLatin1String("3")) return QStringLiteral("00617");
                         if (d == QLatin1String("4")) return QStringLiteral("00606");
                         return QString();
                     }),
                 Bl(312, 313), DigitoConta314(), Sequencia()},
            })};
}

TabelaUnibanco MontaDetalhe03()
{
    // Modality 03 has no DOC purpose (054 is 0) and takes the bank's title number at 220-234. At
    // 237-241 it writes one of two codes depending on whether the supplier's bank reads as 409. At
    // 281-300 it writes the item sequence where other modalities put the person type and tax
    // number.
    return {QStringLiteral("detalhe 03"), 320,
            Junta({
                Inicio("2"),
                ContaFavorecido(),
                Operacao(false),
                {SequenciaItem(68, 82, true)},
                Datas(),
                {Favorecido(), Bl(125, 219),
                 Num(220, 234, [](const F& f) { return A(f).NUMERO_TITULO_BANCO; }, {SemAcentos, Digitos, Primeiros, Maiusculas}),
                 Fx(235, 236, Pic::Num, "14"),
                 Num(237, 241, [](const F& f) { return Banco(A(f)) == 409 ? QStringLiteral("77445") : QStringLiteral("77500"); }),
                 Num(242, 247, [](const F& f) { return Ddmmaa(A(f).DATA_VENCIMENTO_ORIGINAL); }), Ze(248, 258),
                 Fx(259, 260, Pic::Num, "01"), Bl(261, 262), Controle(), SequenciaItem(281, 300, false), Bl(301, 313),
                 DigitoConta314(), Sequencia()},
            })};
}

TabelaUnibanco MontaDetalhe04()
{
    // Modality 04 keeps the CEP split and the address but fills 041-050 with zeros, the same zeros
    // that OperandoControleUnibanco uses for it; 297-314 are blank.
    return {QStringLiteral("detalhe 04"), 320,
            Junta({
                Inicio("2"),
                {Bl(13, 29), Alf(30, 32, [](const F& f) { return Cep8(A(f)).mid(5, 3); }), Banco4(), Agencia4(), Ze(41, 50)},
                Operacao(true),
                {SequenciaItem(68, 82, true)},
                Datas(),
                {Favorecido()},
                Endereco(),
                {Bl(177, 219), NumeroTitulo(), Fx(235, 236, Pic::Num, "14"), Bl(237, 247), Ze(248, 258),
                 Fx(259, 260, Pic::Num, "01"), Bl(261, 262), Controle(), TipoPessoa(), Cnpj(), Bl(297, 314), Sequencia()},
            })};
}

C IdContribuinte()
{
    // 069-082: the taxpayer id put through the Digitos step; each tax modality sets position 068
    // before it.
    return Num(69, 82, [](const F& f) { return A(f).ID_CONTRIBUINTE; }, {Digitos, Primeiros});
}

TabelaUnibanco MontaDetalhe05()
{
    // Modality 05 puts the accumulated revenue at 033-045 and the paid share at 046-050. With zero
    // revenue the share would be empty, and ValidaItemUnibanco reports that case.
    return {
        QStringLiteral("detalhe 05"), 320,
        Junta({
            Inicio("2"),
            {Bl(13, 32), Num(33, 45, [](const F& f) { return N(A(f).VALOR_RECEITA_BRUTA_ACUMULADA); }),
             Num(46, 50, [](const F& f) { return PercentualReceitaUnibanco(f.liquido, A(f).VALOR_RECEITA_BRUTA_ACUMULADA); })},
            Operacao(true),
            {Fx(68, 68, Pic::Num, "2"), IdContribuinte()},
            Datas(),
            {Contribuinte()},
            Tributo(),
            {Fx(235, 236, Pic::Num, "14"), Fx(237, 237, Pic::Num, "1"), Bl(238, 247), SequenciaItem(248, 258, false),
             Fx(259, 260, Pic::Num, "01"), Bl(261, 262), Controle(), Bl(281, 314), Sequencia()},
        })};
}

TabelaUnibanco MontaDetalhe06()
{
    // Modality 06 puts the tax reference number at 033-049 and leaves 050 blank, where the control
    // operand uses a zero.
    return {
        QStringLiteral("detalhe 06"), 320,
        Junta({
            Inicio("2"),
            {Bl(13, 32), Num(33, 49, [](const F& f) { return A(f).NUMERO_REFERENCIA_TRIBUTO; }, {Primeiros}), Bl(50, 50)},
            Operacao(true),
            {Num(68, 68,
                 [](const F& f) {
                     // The taxpayer type is swapped: 1 writes 2, 2 writes 1, and anything else
                     // writes 0.
                     const QString& t = A(f).TIPO_CONTRIBUINTE;
                     return t == QLatin1String("1")   ? QStringLiteral("2")
                            : t == QLatin1String("2") ? QStringLiteral("1")
                                                      : QStringLiteral("0");
                 }),
             IdContribuinte()},
            Datas(),
            {Contribuinte()},
            Tributo(),
            {Fx(235, 236, Pic::Num, "14"), Fx(237, 237, Pic::Num, "1"), Bl(238, 239),
             Num(240, 247,
                 [](const F& f) {
                     // Unlike the ddMMyy dates elsewhere, 240-247 use the eight-digit yyyyMMdd
                     // form; an invalid date leaves the field empty.
                     const QDate& d = A(f).DATA_VENCIMENTO_SEM_FORMATO;
                     return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
                 }),
             SequenciaItem(248, 258, false), Fx(259, 260, Pic::Num, "01"), Bl(261, 262), Controle(), Bl(281, 314), Sequencia()},
        })};
}

TabelaUnibanco MontaDetalhe07()
{
    // Modality 07 writes the gross amount, the discount and the surcharge separately at 135-173,
    // while 055-067 still hold the net amount.
    return {QStringLiteral("detalhe 07"), 320,
            Junta({
                Inicio("2"),
                {Bl(13, 50)},
                Operacao(true),
                {Num(68, 68, [](const F& f) { return A(f).TIPO_DOCUMENTO; }, {Primeiros}), IdContribuinte()},
                Datas(),
                {Contribuinte(), Alf(125, 128, [](const F& f) { return A(f).CODIGO_RECEITA_TRIBUTO; }, {Primeiros}),
                 Num(129, 134, [](const F& f) { return A(f).EXERCICIO; }, {Primeiros}),
                 Num(135, 147, [](const F& f) { return N(A(f).VALOR_BRUTO); }),
                 Num(148, 160, [](const F& f) { return N(f.valores.totalDesconto); }),
                 Num(161, 173, [](const F& f) { return N(f.valores.totalAcrescimo); }), Bl(174, 234),
                 Fx(235, 236, Pic::Num, "14"), Fx(237, 237, Pic::Num, "2"), Bl(238, 247), SequenciaItem(248, 258, false),
                 Fx(259, 260, Pic::Num, "01"), Bl(261, 262), Controle(), Bl(281, 314), Sequencia()},
            })};
}

TabelaUnibanco MontaDetalhe30()
{
    // Modality 30 is record type 1 and repeats the paying account at 013-023 and 024-034. It has
    // no control field, which is why EscreveUnibanco skips the callback for it. The net amount
    // sits at 142-154, among the document value, interest, discount and surcharge.
    return {QStringLiteral("detalhe 30"), 320,
            Junta({
                Inicio("1"),
                Pagador(13),
                Pagador(24),
                {Fx(35, 36, Pic::Num, "01"), Bl(37, 43), SequenciaItem(44, 68, true), Fx(69, 70, Pic::Num, "14"),
                 Fx(71, 72, Pic::Num, "01"), Num(73, 83, [](const F& f) { return A(f).NOSSO_NUMERO; }, {Primeiros}),
                 Num(84, 89, [](const F& f) { return Ddmmaa(G(f).DATA_PAGAMENTO); }),
                 Num(90, 102, [](const F& f) { return N(A(f).VALOR_DOCUMENTO); }, {Primeiros}),
                 Num(103, 115, [](const F& f) { return N(A(f).VALOR_MORA); }), Ze(116, 128),
                 Num(129, 141, [](const F& f) { return N(f.valores.totalDesconto); }),
                 Num(142, 154, [](const F& f) { return N(f.liquido); }),
                 Num(155, 167, [](const F& f) { return N(f.valores.totalAcrescimo); }), Bl(168, 314), Sequencia()},
            })};
}

TabelaUnibanco MontaDetalhe31()
{
    // Modality 31 writes the supplier's bank at 033-036, then the boleto's parts and the
    // supplier's agency and account at 281-300. ValidaItemUnibanco reports the boleto parts when
    // they are empty.
    return {QStringLiteral("detalhe 31"), 320,
            Junta({
                Inicio("2"),
                {Bl(13, 32), Num(33, 36, [](const F& f) { return A(f).CODIGO_BANCO_FORNECEDOR; }), Bl(37, 50)},
                Operacao(true),
                {SequenciaItem(68, 82, true)},
                Datas(),
                {Favorecido(),
                 // 125-168: the boleto's bar code built from its parts
                 Num(125, 127, [](const F& f) { return A(f).CODIGO_BANCO_FORNECEDOR; }), Fx(128, 128, Pic::Num, "9"),
                 Num(129, 129, [](const F& f) { return A(f).DIGITO_CODIGO_BARRA; }, {Primeiros}),
                 Num(130, 133, [](const F& f) { return A(f).FATOR_VENCIMENTO; }),
                 Num(134, 143, [](const F& f) { return N(A(f).VALOR_DOCUMENTO); }),
                 Alf(144, 168, [](const F& f) { return A(f).CAMPO_LIVRE; }, {SemAcentos, Maiusculas}), Bl(169, 196),
                 Alf(197, 216, [](const F& f) { return A(f).NOSSO_NUMERO; }, {Primeiros}), Bl(217, 219),
                 Alf(220, 234, [](const F& f) { return A(f).NUMERO_TITULO; }, {Primeiros, SemAcentos, Maiusculas}),
                 Fx(235, 236, Pic::Num, "14"), Bl(237, 241),
                 Num(242, 247, [](const F& f) { return Ddmmaa(A(f).DATA_VENCIMENTO_SEM_FORMATO); }), Ze(248, 258),
                 Fx(259, 260, Pic::Num, "01"), Bl(261, 262), Controle(),
                 Num(281, 285, [](const F& f) { return A(f).CODIGO_AGENCIA_FORNECEDOR; }, {Primeiros}),
                 Num(286, 300, [](const F& f) { return A(f).CONTA_CORRENTE; }, {Primeiros}), Bl(301, 314), Sequencia()},
            })};
}

TabelaUnibanco MontaTrailer()
{
    // The trailer takes the payment count from the first item (left empty when there is none) and
    // the sum of the net amounts actually rendered. It writes the final sequence number twice, at
    // 021-026 and 315-320.
    return {QStringLiteral("trailer"),
            320,
            {
                Fx(1, 1, Pic::Num, "9"),
                Num(2, 7, [](const F& f) { return f.item ? N(A(f).QTD_PAGAMENTOS) : QString(); }, {Primeiros}),
                Num(8, 20, [](const F& f) { return N(f.valorPagar); }),
                Num(21, 26, [](const F& f) { return N(f.sequencia); }),
                Bl(27, 314),
                Sequencia(),
            }};
}

// Each detail table is built on its first call and kept in a function-local static, so later calls
// return the same object.
const TabelaUnibanco& D01()
{
    static const auto t = MontaDetalhe01();
    return t;
}
const TabelaUnibanco& D02()
{
    static const auto t = MontaDetalhe02();
    return t;
}
const TabelaUnibanco& D03()
{
    static const auto t = MontaDetalhe03();
    return t;
}
const TabelaUnibanco& D04()
{
    static const auto t = MontaDetalhe04();
    return t;
}
const TabelaUnibanco& D05()
{
    static const auto t = MontaDetalhe05();
    return t;
}
const TabelaUnibanco& D06()
{
    static const auto t = MontaDetalhe06();
    return t;
}
const TabelaUnibanco& D07()
{
    static const auto t = MontaDetalhe07();
    return t;
}
const TabelaUnibanco& D30()
{
    static const auto t = MontaDetalhe30();
    return t;
}
const TabelaUnibanco& D31()
{
    static const auto t = MontaDetalhe31();
    return t;
}

}  // namespace

// A modality counts only when DetalheUnibanco finds a table for its exact text.
bool ModalidadeUnibanco(const QString& modalidade) { return DetalheUnibanco(modalidade) != nullptr; }

// A default-constructed rule, passed to CalculaAcrescimosDescontos for every item.
const RegraAcrescimosDescontos& RegraUnibanco()
{
    static const RegraAcrescimosDescontos r{};
    return r;
}

// Net = gross − surcharge + discount, in cents: gross 10000, surcharge 500 and discount 200 give
// 9700.
qint64 LiquidoUnibanco(const ItemArquivo& item, const AcrescimosDescontos& v)
{
    return item.VALOR_BRUTO - v.totalAcrescimo + v.totalDesconto;
}

// Gives the text for 046-050, or an empty text when the revenue is zero. The product by 10000 is
// formed in 128 bits to keep it in range. Example: net 1234 with revenue 100000 gives 12340000 /
// 100000 = 123, remainder 40000, which is under half, so the result is 00123. Net 3 with revenue
// 20000 gives 1, remainder exactly half, and 1 is odd, so the result is 00002. A negative ratio
// gets a leading minus unless it rounds to zero.
QString PercentualReceitaUnibanco(qint64 liquido, qint64 receita)
{
    if (receita == 0) return {};
    // liquido / receita x 10000, rounded to the nearest whole number, halves to even.
    const bool negativo = (liquido < 0) != (receita < 0);
    const __int128 num = __int128(liquido < 0 ? -liquido : liquido) * 10000;
    const __int128 den = receita < 0 ? -receita : receita;
    __int128 q = num / den;
    const __int128 r2 = 2 * (num % den);
    // Compares twice the remainder with the divisor: above it rounds up, equal rounds to the even
    // quotient.
    if (r2 > den || (r2 == den && q % 2 == 1)) ++q;
    const QString digitos = RetZero(QString::number(qint64(q)), 5);
    return negativo && q != 0 ? QLatin1Char('-') + digitos : digitos;
}

// Builds the operand for the control callback from the data that fills 033-050 of the modality's
// record, with zeros where the record has blanks (050 of 06, 037-050 of 31). Modality 30, and any
// text without a table, gives an empty operand; EscreveUnibanco never asks for one with 30.
QString OperandoControleUnibanco(const FonteUnibanco& f)
{
    const ItemArquivo& a = A(f);
    const QString& m = a.MODALIDADE_PAGAMENTO;
    // Bank and agency are each cut to four characters and padded by RetZero, as in 033-040.
    const QString bancoAgencia = RetZero(a.CODIGO_BANCO_FORNECEDOR.left(4), 4) + RetZero(a.CODIGO_AGENCIA_FORNECEDOR.left(4), 4);
    if (m == QLatin1String("01")) return bancoAgencia + ContaModalidade01(a);
    if (Em(m, {"02", "03"})) return bancoAgencia + RetZero(a.CONTA_CORRENTE.left(10), 10);
    if (m == QLatin1String("04")) return bancoAgencia + QStringLiteral("0000000000");
    // The tribute's accumulated revenue and the share of it paid, as 033-050 hold them.
    if (m == QLatin1String("05"))
        return RetZero(N(a.VALOR_RECEITA_BRUTA_ACUMULADA), 13)
               + PercentualReceitaUnibanco(f.liquido, a.VALOR_RECEITA_BRUTA_ACUMULADA);
    if (m == QLatin1String("06")) return RetZero(a.NUMERO_REFERENCIA_TRIBUTO.left(17), 17) + QLatin1Char('0');
    if (m == QLatin1String("07")) return QString(18, QLatin1Char('0'));
    if (m == QLatin1String("31")) return RetZero(a.CODIGO_BANCO_FORNECEDOR, 4) + QString(14, QLatin1Char('0'));
    return {};
}

// Brings the callback's result to the eighteen positions 263-280. A result of 19 characters or
// more keeps its first 18; a shorter one is kept whole, since right(18) returns all of it, and is
// then padded by RetZero.
QString CampoControleUnibanco(const QString& retorno)
{
    const QString r = retorno.size() >= 19 ? retorno.left(18) : retorno.right(18);
    return RetZero(r, 18);
}

const TabelaUnibanco& HeaderUnibanco()
{
    static const auto t = MontaHeader();
    return t;
}
const TabelaUnibanco& TrailerUnibanco()
{
    static const auto t = MontaTrailer();
    return t;
}

const TabelaUnibanco* DetalheUnibanco(const QString& m)
{
    // The exact text: " 01" is not modality 01.
    if (m == QLatin1String("01")) return &D01();
    if (m == QLatin1String("02")) return &D02();
    if (m == QLatin1String("03")) return &D03();
    if (m == QLatin1String("04")) return &D04();
    if (m == QLatin1String("05")) return &D05();
    if (m == QLatin1String("06")) return &D06();
    if (m == QLatin1String("07")) return &D07();
    if (m == QLatin1String("30")) return &D30();
    if (m == QLatin1String("31")) return &D31();
    return nullptr;
}

// Every table in one list: the header, the nine detail tables and the trailer.
std::vector<const TabelaUnibanco*> TabelasUnibanco()
{
    return {&HeaderUnibanco(), &D01(), &D02(), &D03(), &D04(), &D05(), &D06(), &D07(), &D30(), &D31(), &TrailerUnibanco()};
}

// Collects one problem per failed check, each tagged with the title's sequence number and the
// supplier; an empty list means the row passed. The checks by modality apply only to rows of TIPO
// D, while the modality checks at the end apply to every row.
std::vector<ProblemaRemessa> ValidaItemUnibanco(const ItemArquivo& a)
{
    std::vector<ProblemaRemessa> log;
    auto registra = [&](const QString& m) { log.push_back({a.SEQUENCIAL_TITULO_PAGAR, a.CODIGO_FORNECEDOR, m}); };
    const QString& m = a.MODALIDADE_PAGAMENTO;
    const QString banco409 =
        Traduz("Para esta modalidade %1 o banco do favorecido deve ser 409-Unibanco!").arg(a.DESCRICAO_MODALIDADE);
    // A lone dot counts as missing, as do empty and whitespace-only text.
    auto semTexto = [](const QString& s) { return Vazio(s) || s.trimmed() == QLatin1String("."); };

    if (a.TIPO == QLatin1String("D")) {
        if (m == QLatin1String("02")) {
            if (Banco(a) != 409) registra(banco409);
            bool ok = false;
            // The clearing code must read as 5 or 7 after trimming; text that is not a number
            // fails too.
            const int camara = a.CODIGO_COMPENSACAO.trimmed().toInt(&ok);
            if (!ok || (camara != 5 && camara != 7))
                registra(
                    Traduz("Para esta modalidade %1 deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!")
                        .arg(a.DESCRICAO_MODALIDADE));
        }
        if (m == QLatin1String("03")) {
            if (Banco(a) != 409) registra(banco409);
            if (semTexto(a.NUMERO_TITULO_BANCO))
                registra(Traduz("É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!"));
        }
        if (m == QLatin1String("04") && Banco(a) != 409) registra(banco409);
        if (Em(m, {"30", "31"}) && semTexto(a.NOSSO_NUMERO))
            registra(Traduz("É necessário informar o \"Nosso Número\" na modalidade de pagamento!"));
        if (m == QLatin1String("30")) {
            // Only a truly empty free field fails here; whitespace passes, unlike the Vazio checks
            // of modality 31.
            if (a.CAMPO_LIVRE.isEmpty())
                registra(Traduz("É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!"));
            // A free field beginning with 5 is rejected for modality 30.
            if (a.CAMPO_LIVRE.startsWith(QLatin1Char('5')))
                registra(Traduz(
                    "Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é uma cobrança sem registro!"));
        }
        if (m == QLatin1String("31")) {
            // Each empty field among the five adds its own problem, so one row can report several.
            const std::pair<bool, QString> campos[] = {
                {Vazio(a.CODIGO_BANCO_FORNECEDOR), Traduz("Código Banco Favorecido")},
                {Vazio(a.DIGITO_CODIGO_BARRA), Traduz("Dígito do Código de Barra")},
                {Vazio(a.FATOR_VENCIMENTO), Traduz("Fator de Vencimento")},
                {Vazio(a.CAMPO_LIVRE), Traduz("Campo Livre")},
                {a.VALOR_DOCUMENTO == 0, Traduz("Valor Documento")},
            };
            for (const auto& [vazio, nome] : campos)
                if (vazio) registra(Traduz("É necessário informar o \"%1\" na modalidade de pagamento!").arg(nome));
        }
    }
    // An empty modality gets only this problem, not the unknown-modality one below.
    if (Vazio(m)) registra(Traduz("Modalidade de pagamento inválida ou não preenchida!"));
    // A modality without a record would still take a sequence number and count in the totals.
    else if (!ModalidadeUnibanco(m))
        registra(Traduz("Modalidade de pagamento %1 não é gerada no arquivo do Unibanco!").arg(m));
    // The share of the revenue in 046-050 divides by it.
    if (m == QLatin1String("05") && a.VALOR_RECEITA_BRUTA_ACUMULADA == 0)
        registra(Traduz("O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 05!"));
    return log;
}

// Walks the whole vector; its first element, if any, supplies the trailer's payment count.
void EscreveUnibanco(const ContextoRemessa& contexto, const std::vector<ItemArquivo>& itens, const ControleUnibanco& controle,
                     ContadoresRemessa& arq, const std::function<void(const QString&)>& grava)
{
    EscreveUnibanco(contexto, itens.empty() ? nullptr : &itens.front(), PercorreTodos(itens), controle, arq, grava);
}

void EscreveUnibanco(const ContextoRemessa& contexto, const ItemArquivo* primeiro, const PercorreItens& itens,
                     const ControleUnibanco& controle, ContadoresRemessa& arq, const std::function<void(const QString&)>& grava)
{
    // One source is reused for every record, so fields set for one item remain until they are
    // overwritten; that is why controle is cleared for each item.
    FonteUnibanco f;
    f.contexto = &contexto;
    f.sequencia = 1;
    grava(Renderiza(HeaderUnibanco(), f));
    // The counters start with the header counted: one header/trailer and one title. The trailer
    // adds one to each later.
    arq.header_trailler = 1;
    arq.valor_pagar = 0;
    arq.qtde_titulos = 1;
    arq.qtde_linhas = 0;
    arq.total_pagamento = 0;

    const QDate hoje = contexto.geracao.date();
    // For each item, the sequence, the line count and total_pagamento advance even when its
    // modality has no table, so such a row leaves a gap in the sequence but does not reach
    // valor_pagar.
    itens([&](const ItemArquivo& item) {
        ++f.sequencia;
        ++arq.qtde_linhas;
        f.item = &item;
        // Surcharges and discounts are reckoned from the payment date and the generation date
        // under the Unibanco rule, and the net amount is derived from them.
        f.valores = CalculaAcrescimosDescontos(item, contexto.pagamento.DATA_PAGAMENTO, hoje, RegraUnibanco());
        f.liquido = LiquidoUnibanco(item, f.valores);
        arq.total_pagamento += f.liquido;
        if (const TabelaUnibanco* t = DetalheUnibanco(item.MODALIDADE_PAGAMENTO)) {
            // Modality 30 keeps the cleared control. The others pass the callback the operand, the
            // net amount padded to 13 and the clearing code's first character padded to 1.
            f.controle.clear();
            if (item.MODALIDADE_PAGAMENTO != QLatin1String("30"))
                f.controle = CampoControleUnibanco(controle(OperandoControleUnibanco(f), RetZero(N(f.liquido), 13),
                                                            RetZero(item.CODIGO_COMPENSACAO.left(1), 1)));
            grava(Renderiza(*t, f));
            arq.valor_pagar += f.liquido;
        }
        // qtde_titulos counts every item, written or not, on top of the header.
        ++arq.qtde_titulos;
    });

    // Final values with three items: sequence 5, qtde_titulos 5, header_trailler 2, qtde_linhas 3.
    ++f.sequencia;
    ++arq.qtde_titulos;
    ++arq.header_trailler;
    // The trailer reads the first item's payment count, or leaves 002-007 empty when `primeiro` is
    // null, plus the sum of the rendered net amounts.
    f.item = primeiro;
    f.valorPagar = arq.valor_pagar;
    grava(Renderiza(TrailerUnibanco(), f));
}

}  // namespace kelto
