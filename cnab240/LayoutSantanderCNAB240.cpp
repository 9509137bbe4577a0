/*
 * Builds Santander's CNAB 240 record tables by layering its positions onto the generic tables
 * through Santander(), which puts the bank code 033 first; J-52 alone keeps the generic table
 * unchanged. Shared builders supply the common field groups: ContaEmpresa for both headers,
 * SeuNumero and Identificacao for the twenty-position fields of I, J, O and N, and InicioN for
 * 018-087 of every N. Each table is built once, on the first call of its accessor, and kept in a
 * static, so the pointers in LeiauteSantanderCNAB240 stay valid. FormaSantander picks the tables
 * and batch version by launch form.
 */
#include "cnab240/LayoutSantanderCNAB240.h"

#include "cnab240/CamposCNAB240.h"
#include "cnab240/LayoutItauCNAB240.h"
#include "platform/core/Excecoes.h"
#include "shared/U_RotinasTexto.h"

namespace kelto {

namespace {

using namespace campos240;

QString Liquido(const F& f) { return N(f.valores.V - f.valores.S + f.valores.D); }

// Every Santander record but J-52 carries the bank code 033 at 001-003, whatever the account says.
TabelaCNAB240 Santander(const TabelaCNAB240& base, const char* nome, std::vector<C> diferencas)
{
    // Inserted first, so the code precedes the caller's differences. MontaSegmentoJ52 does not
    // call this, so J-52 keeps the generic 001-003.
    diferencas.insert(diferencas.begin(), Fx(1, 3, Pic::Num, "033"));
    return ComDiferencas(base, QString::fromLatin1(nome), std::move(diferencas));
}

C Identificacao(int de)
{
    // Twenty numeric positions, de to de+19, holding the account's company identification; for
    // example, Identificacao(156) covers 156-175.
    return {de, de + 19, Pic::Num, [](const F& f) { return P(f).IDENTIFICACAO_EMPRESA; }, {}, {}};
}
C SeuNumero(int de)
{
    // Twenty alphanumeric positions with the row's seuNumero as ValoresSantanderCNAB240 sets it,
    // for example "D42".
    return {de, de + 19, Pic::Alfa, [](const F& f) { return f.valores.seuNumero; }, {}, {Primeiros, Maiusculas, SemAcentos}};
}

// The agreement and the company's account in both headers (033-072).
std::vector<C> ContaEmpresa()
{
    // Shared by both headers: the agreement at 033-052, only the first character of the agency
    // digit at 058 and of the account digit at 071, and 072 blank.
    return {
        {33, 52, Pic::Num, [](const F& f) { return P(f).CODIGO_CONVENIO_SANTANDER; }, {}, {}},
        {58, 58, Pic::Num, [](const F& f) { return P(f).DIGITO_AGENCIA.left(1); }, {}, {Maiusculas}},
        {71, 71, Pic::Num, [](const F& f) { return P(f).DIGITO_CONTA.left(1); }, {}, {Maiusculas}},
        Bl(72, 72),
    };
}

template <class... R>
std::vector<C> Mais(std::vector<C> a, R... resto)
{
    (a.push_back(resto), ...);
    return a;
}

// ---- file and batch headers ----
TabelaCNAB240 MontaHeaderArquivo()
{
    // Version "060" at 164-166, zeros at 167-171 and blanks from 172 to the end.
    return Santander(HeaderArquivoCNAB240(), "header de arquivo Santander",
                     Mais(ContaEmpresa(), Fx(103, 132, Pic::Alfa, "Banco Santander"), Fx(164, 166, Pic::Num, "060"),
                          Fx(167, 171, Pic::Num, "00000"), Bl(172, 240)));
}

TabelaCNAB240 MontaHeaderLote()
{
    // Zeros at 173-177 and blanks at 223-230, on top of the shared agreement and account.
    return Santander(HeaderLoteCNAB240(), "header de lote Santander",
                     Mais(ContaEmpresa(), Fx(173, 177, Pic::Num, "00000"), Bl(223, 230)));
}

// ---- segments A, B and I ----
TabelaCNAB240 MontaSegmentoA()
{
    // The agency at 024-028 and the account at 030-041, with 029 blank. Then the payment date at
    // 094-101, the item's NOSSO_NUMERO at 135-154, V at 163-177 and the note at 178-217.
    return Santander(SegmentoA_CNAB240(), "segmento A Santander",
                     {
                         {24, 28, Pic::Num, [](const F& f) { return A(f).CODIGO_AGENCIA_FORNECEDOR; }, {}, {Primeiros}},
                         Bl(29, 29),
                         {30, 41, Pic::Num, [](const F& f) { return A(f).CONTA_CORRENTE; }, {}, {Primeiros}},
                         {94, 101, Pic::Num, [](const F& f) { return Data(A(f).DATA_PAGAMENTO_SEM_FORMATO); }, {}, {}},
                         {135, 154, Pic::Num, [](const F& f) { return A(f).NOSSO_NUMERO; }, {}, {}},
                         {163, 177, Pic::Num, [](const F& f) { return N(f.valores.V); }, {}, {}},
                         {178, 217, Pic::Alfa, [](const F& f) { return A(f).OBSERVACAO_PAGFOR; }, {}, {Primeiros}},
                         Bl(218, 229),
                     });
}

TabelaCNAB240 MontaSegmentoB()
{
    // The CEP through FormataNumero8 at 118-125, the net amount at 136-150, the item's discount
    // and fine, and the generation time as HHmm at 211-214 (14:05 writes 1405).
    return Santander(
        SegmentoB_CNAB240(), "segmento B Santander",
        {
            {118, 125, Pic::Num, [](const F& f) { return FormataNumero8(A(f).CEP_FORNECEDOR); }, {}, {Primeiros}},
            {136, 150, Pic::Num, &Liquido, {}, {}},
            {166, 180, Pic::Num, [](const F& f) { return N(A(f).DESCONTO); }, {}, {}},
            {196, 210, Pic::Num, [](const F& f) { return N(A(f).MULTA); }, {}, {}},
            {211, 214, Pic::Num, [](const F& f) { return f.contexto->geracao.time().toString(QStringLiteral("HHmm")); }, {}, {}},
            Bl(215, 225),
            Fx(226, 229, Pic::Num, "0183"),
            Fx(230, 230, Pic::Num, "0"),
            Bl(231, 240),
        });
}

// The agreement field of segment I is nine digits: the last nine of the agreement, which end
// with the company's identification.
QString ConvenioSegmentoI(const F& f) { return SomenteNumeros(P(f).CODIGO_CONVENIO_SANTANDER).right(9); }

TabelaCNAB240 MontaSegmentoI()
{
    // Built on segment A with "I" at 014, not on a segment table of its own. It writes the company
    // name at 033-072, a fixed description at 073-112, the net amount, G's payment date, your
    // number at 136-155 and the identification at 156-175. At 176-184 go the agreement's last nine
    // digits: a 20-digit agreement keeps its last 9, while right(9) keeps all of a shorter one.
    return Santander(
        SegmentoA_CNAB240(), "segmento I Santander",
        {
            Fx(14, 14, Pic::Alfa, "I"),
            Bl(18, 32),
            {33, 72, Pic::Alfa, [](const F& f) { return P(f).RAZAO_SOCIAL_EMPRESA; }, {}, {Primeiros, Maiusculas, SemAcentos}},
            Fx(73, 112, Pic::Alfa, "OCT identificada"),
            {113, 127, Pic::Num, &Liquido, {}, {}},
            {128, 135, Pic::Num, [](const F& f) { return Data(G(f).DATA_PAGAMENTO); }, {}, {}},
            SeuNumero(136),
            Identificacao(156),
            {176, 184, Pic::Num, &ConvenioSegmentoI, {}, {}},
            Bl(185, 230),
            Bl(231, 240),
        });
}

// ---- segments J and J-52 ----
TabelaCNAB240 MontaSegmentoJ()
{
    // The bar code at 018-061, the favoured name, the due date at 092-099, zeros over 115-144, the
    // payment date at 145-152 and the net amount at 168-182. Your number follows at 183-202 and
    // the identification at 203-222.
    return Santander(SegmentoJ_CNAB240(), "segmento J Santander",
                     {
                         {18, 61, Pic::Num, [](const F& f) { return A(f).CODIGO_BARRA_BOLETO; }, {}, {Primeiros}},
                         {62, 91, Pic::Alfa, [](const F& f) { return A(f).RAZAO_SOCIAL_FAVORECIDO; }, {}, {Primeiros}},
                         {92, 99, Pic::Num, [](const F& f) { return Data(A(f).DATA_VENCIMENTO_SEM_FORMATO); }, {}, {}},
                         Ze(115, 129),
                         Ze(130, 144),
                         {145, 152, Pic::Num, [](const F& f) { return Data(A(f).DATA_PAGAMENTO_SEM_FORMATO); }, {}, {}},
                         {168, 182, Pic::Num, &Liquido, {}, {}},
                         SeuNumero(183),
                         Identificacao(203),
                         Bl(223, 230),
                     });
}

// J-52 takes the bank code from the account.
TabelaCNAB240 MontaSegmentoJ52() { return ComDiferencas(SegmentoJ52_CNAB240(), QStringLiteral("segmento J-52 Santander"), {}); }

// ---- segment O: bills by their bar code ----
TabelaCNAB240 MontaSegmentoO()
{
    // The bar code and contributor name at 018-091, the due date, G's payment date at 100-107,
    // your number at 123-142 and the identification at 143-162.
    return Santander(SegmentoO_CNAB240(), "segmento O Santander",
                     {
                         {18, 61, Pic::Num, [](const F& f) { return A(f).CODIGO_BARRA_BOLETO; }, {}, {Primeiros}},
                         {62, 91, Pic::Alfa, [](const F& f) { return A(f).NOME_CONTRIBUINTE; }, {}, {Primeiros}},
                         {92, 99, Pic::Num, [](const F& f) { return Data(A(f).DATA_VENCIMENTO_SEM_FORMATO); }, {}, {}},
                         {100, 107, Pic::Num, [](const F& f) { return Data(G(f).DATA_PAGAMENTO); }, {}, {}},
                         SeuNumero(123),
                         Identificacao(143),
                     });
}

// ---- segment N: 001-110 alike, 111-230 by tax ----
std::vector<C> InicioN(std::vector<C> formulario)
{
    // Your number at 018-037, the identification at 038-057 and the contributor name at 058-087
    // come first; the form's fields are appended after them, not in front as in Real's N.
    std::vector<C> c{
        SeuNumero(18),
        Identificacao(38),
        {58, 87, Pic::Alfa, [](const F& f) { return A(f).NOME_CONTRIBUINTE; }, {}, {Primeiros}},
    };
    c.insert(c.end(), formulario.begin(), formulario.end());
    return c;
}

// Fifteen numeric positions, de to de+14; for example, Valor15(190, ...) covers 190-204.
C Valor15(int de, C::Leitor leitor) { return {de, de + 14, Pic::Num, leitor, {}, {}}; }
QString Acrescimos(const F& f) { return N(f.valores.S); }
QString Mora(const F& f) { return N(A(f).VALOR_MORA); }
C DataPagamento(int de)
{
    // Eight positions holding G's payment date; it is 135-142 in the DARF forms.
    return {de, de + 7, Pic::Num, [](const F& f) { return Data(G(f).DATA_PAGAMENTO); }, {}, {}};
}

// The item's amount over the gross revenue x 10000, the nearest whole number, a half to the even
// one. A zero revenue is refused in validation; here it is a conversion error, never a division.
QString PercentualSimples(const F& f)
{
    const qint64 receita = A(f).VALOR_RECEITA_BRUTA_ACUMULADA;
    // Refuses a zero or negative revenue before the division below.
    if (receita <= 0)
        throw EConvertError(QStringLiteral("Receita bruta acumulada zerada no item %1").arg(A(f).SEQUENCIAL_ITEM_PAGAMENTO));
    const qint64 num = (f.valores.V - f.valores.S + f.valores.D) * 10000;
    qint64 q = num / receita;
    const qint64 r = num % receita;
    // Net 25 over 10000 gives num 250000, q 25 and r 0, and stays 25. Net 3 over 20000 gives q 1
    // and r 10000; 2r equals the revenue and q is odd, so q becomes 2.
    if (2 * r > receita || (2 * r == receita && q % 2 != 0)) ++q;
    return N(q);
}

TabelaCNAB240 MontaSegmentoN17()
{
    // GPS: the contributor type at 117-118, the form code "17" at 133-134 and the additions S at
    // 156-170.
    return Santander(SegmentoN_CNAB240(17), "segmento N Santander GPS",
                     InicioN({
                         {117, 118, Pic::Num, [](const F& f) { return A(f).TIPO_CONTRIBUINTE; }, {}, {Digitos, Primeiros}},
                         Fx(133, 134, Pic::Num, "17"),
                         Valor15(156, &Acrescimos),
                     }));
}

TabelaCNAB240 MontaSegmentoN16()
{
    // DARF: code "16", the payment date at 135-142, the reference at 143-159, zeros at 175-189 and
    // S at 190-204.
    return Santander(SegmentoN_CNAB240(16), "segmento N Santander DARF",
                     InicioN({
                         Fx(133, 134, Pic::Num, "16"),
                         DataPagamento(135),
                         {143, 159, Pic::Num, [](const F& f) { return A(f).NUMERO_REFERENCIA_TRIBUTO; }, {}, {Primeiros}},
                         Ze(175, 189),
                         Valor15(190, &Acrescimos),
                     }));
}

TabelaCNAB240 MontaSegmentoN18()
{
    // DARF Simples: code "18", the payment date, the seven-digit percentage at 158-164 and the
    // late interest at 195-209.
    return Santander(SegmentoN_CNAB240(18), "segmento N Santander DARF Simples",
                     InicioN({
                         Fx(133, 134, Pic::Num, "18"),
                         DataPagamento(135),
                         {158, 164, Pic::Num, &PercentualSimples, {}, {}},
                         Valor15(195, &Mora),
                     }));
}

// 001-132 of the DARF with 133-230 open for the forms that write their own.
TabelaCNAB240 InicioNAberto(const char* nome) { return Santander(SegmentoN_CNAB240(16), nome, InicioN({Bl(133, 230)})); }

TabelaCNAB240 MontaSegmentoNGare()
{
    // A second ComDiferencas over the open DARF start. 133-134 writes the stored launch form as
    // text, followed by the due date, registration, debt code, year and parcel, V at 187-201, the
    // late interest and the fine.
    return ComDiferencas(
        InicioNAberto("segmento N Santander GARE"), QStringLiteral("segmento N Santander GARE"),
        {
            {133, 134, Pic::Alfa, [](const F& f) { return L(f).MODALIDADE_PAGAMENTO; }, {}, {}},
            {135, 142, Pic::Num, [](const F& f) { return Data(A(f).DATA_VENCIMENTO_SEM_FORMATO); }, {}, {}},
            {143, 154, Pic::Num, [](const F& f) { return A(f).INSCRICAO_ESTADUAL_TRIBUTO; }, {}, {Digitos, Primeiros}},
            {155, 167, Pic::Num, [](const F& f) { return A(f).CODIGO_DIVIDA_ATIVA; }, {}, {Digitos, Primeiros}},
            {168, 173, Pic::Num, [](const F& f) { return A(f).EXERCICIO; }, {}, {Primeiros}},
            {174, 186, Pic::Num, [](const F& f) { return A(f).NUMERO_PARCELA_NOTIFICACAO; }, {}, {Digitos, Primeiros}},
            Valor15(187, [](const F& f) { return N(f.valores.V); }),
            {202, 215, Pic::Num, &Mora, {}, {}},
            {216, 229, Pic::Num, [](const F& f) { return N(A(f).MULTA); }, {}, {}},
            Bl(230, 230),
        });
}

TabelaCNAB240 MontaSegmentoNVeiculo()
{
    // The same open start, used for 25 to 27; here 133-134 keeps only the digits of the stored
    // form.
    return ComDiferencas(
        InicioNAberto("segmento N Santander veiculo"), QStringLiteral("segmento N Santander veiculo"),
        {
            {133, 134, Pic::Num, [](const F& f) { return L(f).MODALIDADE_PAGAMENTO; }, {}, {Digitos}},
            {135, 138, Pic::Num, [](const F& f) { return A(f).EXERCICIO; }, {}, {Primeiros}},
            {139, 147, Pic::Num, [](const F& f) { return A(f).RENAVAM; }, {}, {Digitos, Primeiros}},
            {148, 149, Pic::Alfa, [](const F& f) { return A(f).UNIDADE_FEDERATIVA; }, {}, {Primeiros}},
            {150, 154, Pic::Num, [](const F& f) { return A(f).CODIGO_MUNICIPIO; }, {}, {Digitos, Primeiros}},
            {155, 161, Pic::Num, [](const F& f) { return A(f).PLACA; }, {}, {Digitos, Primeiros}},
            {162,
             162,
             Pic::Alfa,
             [](const F& f) {
                 // Form 25 writes the first character of the parcel number at 162, while 26 and 27
                 // write "5"; below, 163 is "1" only for 26.
                 return FormaLancamento(L(f).MODALIDADE_PAGAMENTO) == 25 ? A(f).NUMERO_PARCELA_NOTIFICACAO.left(1)
                                                                         : QStringLiteral("5");
             },
             {},
             {}},
            {163,
             163,
             Pic::Alfa,
             [](const F& f) { return FormaLancamento(L(f).MODALIDADE_PAGAMENTO) == 26 ? QStringLiteral("1") : QString(); },
             {},
             {}},
            {164, 175, Pic::Num, [](const F& f) { return A(f).NOVO_RENAVAM; }, {}, {Digitos, Primeiros}},
            Bl(176, 230),
        });
}

// Which variant of segment N each launch form writes.
const SegmentosNCNAB240& SegmentosN()
{
    // 16, 17 and 18 each have their own table; 22 to 24 share the GARE table and 25 to 27 the
    // vehicle table; 19 to 21 have none.
    static const SegmentosNCNAB240 v{
        {{16}, MontaSegmentoN16()},
        {{17}, MontaSegmentoN17()},
        {{18}, MontaSegmentoN18()},
        {{22, 23, 24}, MontaSegmentoNGare()},
        {{25, 26, 27}, MontaSegmentoNVeiculo()},
    };
    return v;
}

// ---- trailers ----
TabelaCNAB240 MontaTrailerLote() { return Santander(TrailerLoteCNAB240(), "trailer de lote Santander", {}); }
// The file trailer blanks 030-240; the batch trailer changes only the bank code.
TabelaCNAB240 MontaTrailerArquivo() { return Santander(TrailerArquivoCNAB240(), "trailer de arquivo Santander", {Bl(30, 240)}); }

// ---- the segment map ----
std::optional<FormaCNAB240> FormaSantander(int forma, const ParametroRemessa&)
{
    // N forms are matched before the switch. Each N batch has version "010" and follows N with
    // this bank's B.
    if (const TabelaCNAB240* n = SegmentoNDaForma(SegmentosN(), forma))
        return FormaCNAB240{QStringLiteral("010"), {{n}, {&SegmentoB_SantanderCNAB240()}}};
    switch (forma) {
    case 1:
    case 3:
    case 5:
    case 10:
    // Forms 01, 03, 05, 10 and 20 write A then B, with version "031".
    case 20: return FormaCNAB240{QStringLiteral("031"), {{&SegmentoA_SantanderCNAB240()}, {&SegmentoB_SantanderCNAB240()}}};
    case 35: return FormaCNAB240{QStringLiteral("030"), {{&SegmentoI_SantanderCNAB240()}}};
    case 30:
    case 31: return FormaCNAB240{QStringLiteral("030"), {{&SegmentoJ_SantanderCNAB240()}, {&SegmentoJ52_SantanderCNAB240()}}};
    case 11: return FormaCNAB240{QStringLiteral("010"), {{&SegmentoO_SantanderCNAB240()}}};
    // Any other form returns no FormaCNAB240.
    default: return std::nullopt;
    }
}

}  // namespace

ValoresItem ValoresSantanderCNAB240(const ItemArquivo& item, const QDate& dataPagamento, const QDate& hoje)
{
    // Keeps Itaú's V, S and D and replaces only seuNumero with TIPO followed by the sequence,
    // trimmed: "D" and 42 give "D42", and a blank TIPO leaves "42".
    ValoresItem v = ValoresItauCNAB240(item, dataPagamento, hoje);
    v.seuNumero = (item.TIPO + QString::number(item.SEQUENCIAL_ITEM_PAGAMENTO)).trimmed();
    return v;
}

const TabelaCNAB240& HeaderArquivoSantanderCNAB240()
{
    // Built on the first call and returned thereafter, so the pointers held by the layout and the
    // table list stay valid.
    static const auto t = MontaHeaderArquivo();
    return t;
}
const TabelaCNAB240& HeaderLoteSantanderCNAB240()
{
    static const auto t = MontaHeaderLote();
    return t;
}
const TabelaCNAB240& SegmentoA_SantanderCNAB240()
{
    static const auto t = MontaSegmentoA();
    return t;
}
const TabelaCNAB240& SegmentoB_SantanderCNAB240()
{
    static const auto t = MontaSegmentoB();
    return t;
}
const TabelaCNAB240& SegmentoI_SantanderCNAB240()
{
    static const auto t = MontaSegmentoI();
    return t;
}
const TabelaCNAB240& SegmentoJ_SantanderCNAB240()
{
    static const auto t = MontaSegmentoJ();
    return t;
}
const TabelaCNAB240& SegmentoJ52_SantanderCNAB240()
{
    static const auto t = MontaSegmentoJ52();
    return t;
}
const TabelaCNAB240& SegmentoO_SantanderCNAB240()
{
    static const auto t = MontaSegmentoO();
    return t;
}
const TabelaCNAB240& TrailerLoteSantanderCNAB240()
{
    static const auto t = MontaTrailerLote();
    return t;
}
const TabelaCNAB240& TrailerArquivoSantanderCNAB240()
{
    static const auto t = MontaTrailerArquivo();
    return t;
}

std::vector<const TabelaCNAB240*> TabelasSantanderCNAB240()
{
    // The fixed tables, followed by the N variants that ComSegmentosN takes from SegmentosN.
    return ComSegmentosN({&HeaderArquivoSantanderCNAB240(), &HeaderLoteSantanderCNAB240(), &SegmentoA_SantanderCNAB240(),
                          &SegmentoB_SantanderCNAB240(), &SegmentoI_SantanderCNAB240(), &SegmentoJ_SantanderCNAB240(),
                          &SegmentoJ52_SantanderCNAB240(), &SegmentoO_SantanderCNAB240(), &TrailerLoteSantanderCNAB240(),
                          &TrailerArquivoSantanderCNAB240()},
                         SegmentosN());
}

const LeiauteCNAB240& LeiauteSantanderCNAB240()
{
    // Six entries, with no written amount function among them; being static, it outlives the
    // references callers keep.
    static const LeiauteCNAB240 l{&HeaderArquivoSantanderCNAB240(),
                                  &HeaderLoteSantanderCNAB240(),
                                  &TrailerLoteSantanderCNAB240(),
                                  &TrailerArquivoSantanderCNAB240(),
                                  &FormaSantander,
                                  &ValoresSantanderCNAB240};
    return l;
}

}  // namespace kelto
