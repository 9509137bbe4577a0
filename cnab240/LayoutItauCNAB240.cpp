/*
 * Builds Itaú's CNAB 240 record tables and the launch-form map that picks which segments a payment
 * row writes. Each table starts from the generic CNAB 240 table and has per-position differences
 * applied through ComDiferencas. Tables wrapped by Itau also get the bank code 341 at 001-003, and
 * the derived tables start from an Itaú table that already has it. Each public accessor builds its
 * table once in a function-local static, so the pointers that FormaItau, TabelasItauCNAB240 and
 * LeiauteItauCNAB240 hand out stay valid for the program's life. ValoresItauCNAB240 fills the V, S
 * and D amounts and "your number" that the field readers then write into the records.
 */
#include "cnab240/LayoutItauCNAB240.h"

#include "cnab240/CamposCNAB240.h"
#include "platform/core/Excecoes.h"
#include "remittance/AcrescimosDescontos.h"
#include "shared/U_RotinasTexto.h"

namespace kelto {

namespace {

using namespace campos240;

// Every choice by launch form below goes through this: MODALIDADE_PAGAMENTO is parsed by
// FormaLancamento and compared with form numbers such as 45 or 47.
int Forma(const F& f) { return FormaLancamento(L(f).MODALIDADE_PAGAMENTO); }
// Forms 45 and 47 count as PIX for the ISPB at 105-112 and the "04" at 113-114 of segment A. Only
// form 45 gets "009" at 018-020 and the key fields in segment B.
bool Pix(const F& f) { return Forma(f) == 45 || Forma(f) == 47; }

// The amount a boleto, bill or tax is paid with.
QString Liquido(const F& f) { return N(f.valores.V - f.valores.S + f.valores.D); }

// Every Itaú record carries the bank code 341 at 001-003, whatever the account says.
TabelaCNAB240 Itau(const TabelaCNAB240& base, const char* nome, std::vector<C> diferencas)
{
    // The bank code entry goes to the front, ahead of the caller's differences. The tables built
    // by ComDiferencas straight from an Itaú table skip this wrapper and keep the 341 their base
    // already has.
    diferencas.insert(diferencas.begin(), Fx(1, 3, Pic::Num, "341"));
    // The names passed in are plain ASCII ("Itau", without the accent), so the Latin-1 conversion
    // keeps them as written.
    return ComDiferencas(base, QString::fromLatin1(nome), std::move(diferencas));
}

// The company's account in both headers: no agency digit, the account digit at 072.
std::vector<C> ContaEmpresa()
{
    // Both headers share these entries, so a change here moves both. Only 072 is read from the
    // account: the first character of DIGITO_CONTA, with Maiusculas, so a digit "x7" gives "X".
    return {
        Bl(33, 52),
        Bl(58, 58),
        Bl(71, 71),
        {72, 72, Pic::Num, [](const F& f) { return P(f).DIGITO_CONTA.left(1); }, {}, {Maiusculas}},
    };
}

// A fold expression appends each extra entry in argument order after the entries of a. The header
// builders therefore list ContaEmpresa's entries first and their own after them.
template <class... R>
std::vector<C> Mais(std::vector<C> a, R... resto)
{
    (a.push_back(resto), ...);
    return a;
}

// ---- file and batch headers ----
TabelaCNAB240 MontaHeaderArquivo()
{
    // The file header adds "080" at 015-017, the bank name at 103-132 and "00000" at 167-171 to
    // the account entries.
    return Itau(HeaderArquivoCNAB240(), "header de arquivo Itau",
                Mais(ContaEmpresa(), Fx(15, 17, Pic::Num, "080"), Fx(103, 132, Pic::Alfa, "BANCO ITAU SA"), Ze(158, 166),
                     Fx(167, 171, Pic::Num, "00000"), Bl(172, 240)));
}

TabelaCNAB240 MontaHeaderLote()
{
    // The batch header takes the same account entries, plus "00000" at 173-177.
    return Itau(HeaderLoteCNAB240(), "header de lote Itau", Mais(ContaEmpresa(), Fx(173, 177, Pic::Num, "00000"), Bl(223, 230)));
}

// ---- segment A ----
TabelaCNAB240 MontaSegmentoA()
{
    // Positions 021-043 hold 23 characters, which is exactly the length of the string
    // ContaFavorecidoItauCNAB240 builds. At 018-020, every form other than 45 returns an empty
    // string. The CNPJ at 204-217 is filtered with Digitos and Primeiros.
    return Itau(SegmentoA_CNAB240(), "segmento A Itau",
                {
                    {18, 20, Pic::Num, [](const F& f) { return Forma(f) == 45 ? QStringLiteral("009") : QString(); }, {}, {}},
                    {21, 43, Pic::Sub, [](const F& f) { return ContaFavorecidoItauCNAB240(A(f), Forma(f)); }, {}, {}},
                    {94, 101, Pic::Num, [](const F& f) { return Data(A(f).DATA_PAGAMENTO_SEM_FORMATO); }, {}, {}},
                    Fx(102, 104, Pic::Num, "009"),
                    {105, 112, Pic::Num, [](const F& f) { return Pix(f) ? A(f).CODIGO_ISPB : QString(); }, {}, {}},
                    {113, 114, Pic::Num, [](const F& f) { return Pix(f) ? QStringLiteral("04") : QString(); }, {}, {}},
                    Ze(115, 119),
                    Ze(198, 203),
                    {204, 217, Pic::Num, [](const F& f) { return A(f).CNPJ_FAVORECIDO; }, {}, {Digitos, Primeiros}},
                    Bl(218, 229),
                });
}

// ---- segment B: the credit's and boleto's (e-mail or PIX key) and the tax's ----
QString CepFornecedor(const F& f) { return FormataNumero8(A(f).CEP_FORNECEDOR); }

// Segment B writes TIPO_CHAVE at 015-017 only for form 45, the supplier's CEP through
// FormataNumero8 at 118-125, and one 100-position text at 128-227.
TabelaCNAB240 MontaSegmentoB()
{
    return Itau(SegmentoB_CNAB240(), "segmento B Itau",
                {
                    {15, 17, Pic::Alfa, [](const F& f) { return Forma(f) == 45 ? A(f).TIPO_CHAVE : QString(); }, {}, {}},
                    {118, 125, Pic::Num, &CepFornecedor, {}, {Primeiros}},
                    {128,
                     227,
                     Pic::Sub,
                     [](const F& f) {
                         // The width 100 passed to PreencheCampo matches the field 128-227. The
                         // PIX key only gets Maiusculas, while the e-mail below also gets
                         // SemAcentos and Primeiros.
                         if (Forma(f) == 45) return PreencheCampo(A(f).CHAVE_PIX, Pic::Alfa, 100, {Maiusculas});
                         return PreencheCampo(A(f).EMAIL_FORNECEDOR, Pic::Alfa, 100, {SemAcentos, Primeiros, Maiusculas});
                     },
                     {},
                     {}},
                    Bl(228, 240),
                });
}

// Starting from Itaú's segment B keeps the 341 and the CEP at 118-125 while re-filling 015-032 and
// 128-240. The first call therefore also builds the plain segment B.
TabelaCNAB240 MontaSegmentoBTributo()
{
    return ComDiferencas(SegmentoB_ItauCNAB240(), QStringLiteral("segmento B Itau tributo"), {Bl(15, 32), Bl(128, 240)});
}

// Built on the tax segment B, so the chain is B, then tax B, then GARE B. Only 128-166 change: the
// phone, the row's S charges and VALOR_HONORARIO; 167-240 stay as the tax B left them.
TabelaCNAB240 MontaSegmentoBGare()
{
    return ComDiferencas(SegmentoB_TributoItauCNAB240(), QStringLiteral("segmento B Itau GARE"),
                         {
                             {128, 138, Pic::Alfa, [](const F& f) { return A(f).FONE_FORNECEDOR; }, {}, {Digitos, Primeiros}},
                             {139, 152, Pic::Num, [](const F& f) { return N(f.valores.S); }, {}, {}},
                             {153, 166, Pic::Num, [](const F& f) { return N(A(f).VALOR_HONORARIO); }, {}, {}},
                         });
}

// ---- segments J and J-52 ----
TabelaCNAB240 MontaSegmentoJ()
{
    // The barcode pieces go in order: bank at 018-020, "9" at 021, check digit, due factor at
    // 023-026, document amount at 027-036, free field at 037-061. At 130-144 mora and fine are
    // added before N, so 120 and 200 give N(320).
    return Itau(
        SegmentoJ_CNAB240(), "segmento J Itau",
        {
            {18, 20, Pic::Num, [](const F& f) { return A(f).CODIGO_BANCO_FORNECEDOR; }, {}, {}},
            Fx(21, 21, Pic::Num, "9"),
            {22, 22, Pic::Num, [](const F& f) { return A(f).DIGITO_CODIGO_BARRA; }, {}, {Primeiros}},
            {23, 26, Pic::Num, [](const F& f) { return A(f).FATOR_VENCIMENTO; }, {}, {}},
            {27, 36, Pic::Num, [](const F& f) { return N(A(f).VALOR_DOCUMENTO); }, {}, {}},
            {37, 61, Pic::Alfa, [](const F& f) { return A(f).CAMPO_LIVRE; }, {}, {SemAcentos, Maiusculas}},
            {92, 99, Pic::Num, [](const F& f) { return Data(A(f).DATA_VENCIMENTO_SEM_FORMATO); }, {}, {}},
            {130, 144, Pic::Num, [](const F& f) { return N(A(f).VALOR_MORA + A(f).MULTA); }, {}, {}},
            // The amount paid, not the gross one, as the bank reads it back here too.
            {153, 167, Pic::Num, &Liquido, {}, {}},
            {183, 202, Pic::Alfa, [](const F& f) { return f.valores.seuNumero; }, {}, {Primeiros, Maiusculas, SemAcentos}},
            Bl(203, 230),
        });
}

// Built from Itaú's segment J, and used only by form 47. Positions 018-061 take Ze(18, 61), and
// both 100-114 and 153-167 take the gross V, so S and D never reach a PIX J row.
TabelaCNAB240 MontaSegmentoJPix()
{
    return ComDiferencas(SegmentoJ_ItauCNAB240(), QStringLiteral("segmento J Itau PIX"),
                         {
                             Ze(18, 61),
                             {100, 114, Pic::Num, [](const F& f) { return N(f.valores.V); }, {}, {}},
                             {153, 167, Pic::Num, [](const F& f) { return N(f.valores.V); }, {}, {}},
                         });
}

// The J-52 record differs from the generic one only by the bank code and "000" at 015-017.
TabelaCNAB240 MontaSegmentoJ52() { return Itau(SegmentoJ52_CNAB240(), "segmento J-52 Itau", {Fx(15, 17, Pic::Num, "000")}); }

// The QR code text gets 77 positions (132-208) and the key 32 (209-240), with no filters, so
// longer values are left to the table's fill.
TabelaCNAB240 MontaSegmentoJ52Pix()
{
    return ComDiferencas(SegmentoJ52_ItauCNAB240(), QStringLiteral("segmento J-52 Itau PIX"),
                         {
                             {132, 208, Pic::Alfa, [](const F& f) { return A(f).PIX_QRCODE; }, {}, {}},
                             {209, 240, Pic::Alfa, [](const F& f) { return A(f).CHAVE_PIX; }, {}, {}},
                         });
}

// ---- segment O: bills by their typeable line ----
TabelaCNAB240 MontaSegmentoO()
{
    // Liquido is written twice, at 107-121 and 122-136. The payment date comes from G(f), not from
    // the item. At 175-194, "your number" goes in without the Maiusculas and SemAcentos that
    // segment J applies.
    return Itau(SegmentoO_CNAB240(), "segmento O Itau",
                {
                    {18, 65, Pic::Alfa, [](const F& f) { return A(f).LINHA_DIGITAVEL_BOLETO; }, {}, {Primeiros}},
                    {66, 95, Pic::Alfa, [](const F& f) { return A(f).NOME_CONTRIBUINTE; }, {}, {Primeiros}},
                    {96, 103, Pic::Num, [](const F& f) { return Data(A(f).DATA_VENCIMENTO_SEM_FORMATO); }, {}, {}},
                    Fx(104, 106, Pic::Alfa, "REA"),
                    {107, 121, Pic::Num, &Liquido, {}, {}},
                    {122, 136, Pic::Num, &Liquido, {}, {}},
                    {137, 144, Pic::Num, [](const F& f) { return Data(G(f).DATA_PAGAMENTO); }, {}, {}},
                    Ze(145, 159),
                    Bl(160, 174),
                    {175, 194, Pic::Alfa, [](const F& f) { return f.valores.seuNumero; }, {}, {}},
                    Bl(195, 215),
                    Bl(216, 230),
                });
}

// ---- segment N: 018-195 by tax, then "your number" ----
C Contribuinte(int de)
{
    // Always 14 positions from de. For example, Contribuinte(25) covers 025-038, which is why the
    // DARF variants start Exercicio at 039.
    return {de, de + 13, Pic::Num, [](const F& f) { return A(f).ID_CONTRIBUINTE; }, {}, {Digitos, Primeiros}};
}
// Together with Receita at 020-023 and Contribuinte(25), this makes 020-038 contiguous in the
// DARF, GARE and vehicle variants.
C TipoContribuinte()
{
    return {24, 24, Pic::Num, [](const F& f) { return A(f).TIPO_CONTRIBUINTE; }, {}, {Primeiros}};
}
C Receita()
{
    return {20, 23, Pic::Alfa, [](const F& f) { return A(f).CODIGO_RECEITA_TRIBUTO; }, {}, {Primeiros}};
}
// Every range passed here spans 14 positions, e.g. 044-057.
C Valor(int de, int ate, C::Leitor leitor) { return {de, ate, Pic::Num, leitor, {}, {}}; }
// Bruto, Acrescimos and Descontos read the row's computed V, S and D. Multa and Mora read the
// item's own fields, so they ignore what CalculaAcrescimosDescontos produced.
QString Bruto(const F& f) { return N(f.valores.V); }
QString Acrescimos(const F& f) { return N(f.valores.S); }
QString Descontos(const F& f) { return N(f.valores.D); }
QString Multa(const F& f) { return N(A(f).MULTA); }
QString Mora(const F& f) { return N(A(f).VALOR_MORA); }
// Eight positions from de. For example, DataVencimento(120) covers 120-127, so DataPagamento(128)
// follows directly.
C DataVencimento(int de)
{
    return {de, de + 7, Pic::Num, [](const F& f) { return Data(A(f).DATA_VENCIMENTO_SEM_FORMATO); }, {}, {}};
}
// Reads the payment date from G(f), like segment O, while the due date comes from the item.
C DataPagamento(int de)
{
    return {de, de + 7, Pic::Num, [](const F& f) { return Data(G(f).DATA_PAGAMENTO); }, {}, {}};
}
// Callers pass 6 positions for GPS and GARE, 8 for DARF and 4 for the vehicle taxes.
C Exercicio(int de, int ate)
{
    return {de, ate, Pic::Num, [](const F& f) { return A(f).EXERCICIO; }, {}, {Primeiros}};
}

// The item's amount over the gross revenue x 10000, the nearest whole number, a half to the even
// one. A zero revenue is refused in validation; here it is a conversion error, never a division.
QString PercentualSimples(const F& f)
{
    // A qint64 keeps the multiplication by 10000 below far from overflow for amounts in the same
    // unit as the revenue.
    const qint64 receita = A(f).VALOR_RECEITA_BRUTA_ACUMULADA;
    if (receita <= 0)
        throw EConvertError(QStringLiteral("Receita bruta acumulada zerada no item %1").arg(A(f).SEQUENCIAL_ITEM_PAGAMENTO));
    // The numerator is Liquido's amount, V - S + D. For example, V 1300, S 50 and D 0 over a
    // revenue of 100000 give 12500000 / 100000 = 125, remainder 0, so "125".
    const qint64 num = (f.valores.V - f.valores.S + f.valores.D) * 10000;
    qint64 q = num / receita;
    const qint64 r = num % receita;
    // Rounding examples: num 15 over receita 10 gives q 1 and r 5; 2r equals receita and q is odd,
    // so q becomes 2. Num 25 gives q 2 and r 5, which stays 2. Num 16 gives r 6, so 2r > 10 and q
    // becomes 2.
    if (2 * r > receita || (2 * r == receita && q % 2 != 0)) ++q;
    return N(q);
}

// Each variant's own entries cover up to 165. The shared tail is appended here, after them, and
// every variant starts from SegmentoN_CNAB240(16), whatever its form.
TabelaCNAB240 SegmentoN(const char* nome, std::vector<C> formulario)
{
    formulario.push_back(
        {166, 195, Pic::Alfa, [](const F& f) { return A(f).NOME_CONTRIBUINTE; }, {}, {Primeiros, Maiusculas, SemAcentos}});
    formulario.push_back({196, 215, Pic::Alfa, [](const F& f) { return f.valores.seuNumero; }, {}, {}});
    formulario.push_back(Bl(216, 230));
    return Itau(SegmentoN_CNAB240(16), nome, std::move(formulario));
}

// GPS, code "01". S is written at 058-071, and Liquido sits right before the payment date.
TabelaCNAB240 MontaSegmentoN17()
{
    return SegmentoN("segmento N Itau GPS",
                     {
                         Fx(18, 19, Pic::Num, "01"),
                         {20, 23, Pic::Num, [](const F& f) { return N(A(f).CODIGO_PARAMETRO_PAG_INSS); }, {}, {Primeiros}},
                         Exercicio(24, 29),
                         Contribuinte(30),
                         Valor(44, 57, &Bruto),
                         Valor(58, 71, &Acrescimos),
                         Ze(72, 85),
                         // The amount paid is 14 digits: the payment date starts right after it, at 100.
                         Valor(86, 99, &Liquido),
                         DataPagamento(100),
                         Bl(108, 115),
                         Bl(116, 165),
                     });
}

// DARF, code "02". The reference number takes 047-063, the charges 092-105 and the amount paid
// 106-119.
TabelaCNAB240 MontaSegmentoN16()
{
    return SegmentoN("segmento N Itau DARF",
                     {
                         Fx(18, 19, Pic::Num, "02"),
                         Receita(),
                         TipoContribuinte(),
                         Contribuinte(25),
                         Exercicio(39, 46),
                         {47, 63, Pic::Num, [](const F& f) { return A(f).NUMERO_REFERENCIA_TRIBUTO; }, {}, {Primeiros}},
                         Valor(64, 77, &Bruto),
                         Ze(78, 91),
                         Valor(92, 105, &Acrescimos),
                         Valor(106, 119, &Liquido),
                         DataVencimento(120),
                         DataPagamento(128),
                         Bl(136, 165),
                     });
}

// DARF Simples, code "03". The accumulated revenue at 047-055 and PercentualSimples at 056-059
// replace the reference number. Fine and mora come from the item, not from S.
TabelaCNAB240 MontaSegmentoN18()
{
    return SegmentoN("segmento N Itau DARF Simples",
                     {
                         Fx(18, 19, Pic::Num, "03"),
                         Receita(),
                         TipoContribuinte(),
                         Contribuinte(25),
                         Exercicio(39, 46),
                         {47, 55, Pic::Num, [](const F& f) { return N(A(f).VALOR_RECEITA_BRUTA_ACUMULADA); }, {}, {}},
                         {56, 59, Pic::Num, &PercentualSimples, {}, {}},
                         Bl(60, 63),
                         Valor(64, 77, &Bruto),
                         Valor(78, 91, &Multa),
                         Valor(92, 105, &Mora),
                         Valor(106, 119, &Liquido),
                         DataVencimento(120),
                         DataPagamento(128),
                         Bl(136, 165),
                     });
}

// GARE, code "05". Mora comes before fine here (097-110, then 111-124), the reverse of the DARF
// Simples order.
TabelaCNAB240 MontaSegmentoN22()
{
    return SegmentoN("segmento N Itau GARE",
                     {
                         Fx(18, 19, Pic::Num, "05"),
                         Receita(),
                         TipoContribuinte(),
                         Contribuinte(25),
                         {39, 50, Pic::Num, [](const F& f) { return A(f).INSCRICAO_ESTADUAL_TRIBUTO; }, {}, {Digitos, Primeiros}},
                         {51, 63, Pic::Num, [](const F& f) { return A(f).CODIGO_DIVIDA_ATIVA; }, {}, {Digitos, Primeiros}},
                         Exercicio(64, 69),
                         {70, 82, Pic::Num, [](const F& f) { return A(f).NUMERO_PARCELA_NOTIFICACAO; }, {}, {Digitos, Primeiros}},
                         Valor(83, 96, &Bruto),
                         Valor(97, 110, &Mora),
                         Valor(111, 124, &Multa),
                         Valor(125, 138, &Liquido),
                         DataVencimento(139),
                         DataPagamento(147),
                         Bl(155, 165),
                     });
}

// Shared by IPVA ("07") and DPVAT ("08"). Liquido is written at both 067-080 and 095-108, with D
// in between at 081-094. 020-023 get Bl instead of a revenue code.
TabelaCNAB240 MontaSegmentoNVeiculo(const char* nome, const char* identificador)
{
    return SegmentoN(nome, {
                               Fx(18, 19, Pic::Num, identificador),
                               Bl(20, 23),
                               TipoContribuinte(),
                               Contribuinte(25),
                               Exercicio(39, 42),
                               {43, 51, Pic::Num, [](const F& f) { return A(f).RENAVAM; }, {}, {Digitos, Primeiros}},
                               {52, 53, Pic::Alfa, [](const F& f) { return A(f).UNIDADE_FEDERATIVA; }, {}, {Primeiros}},
                               {54, 58, Pic::Num, [](const F& f) { return A(f).CODIGO_MUNICIPIO; }, {}, {Digitos, Primeiros}},
                               {59, 65, Pic::Num, [](const F& f) { return A(f).PLACA; }, {}, {Digitos, Primeiros}},
                               {66, 66, Pic::Alfa, [](const F& f) { return A(f).NUMERO_PARCELA_NOTIFICACAO; }, {}, {Primeiros}},
                               Valor(67, 80, &Liquido),
                               Valor(81, 94, &Descontos),
                               Valor(95, 108, &Liquido),
                               DataVencimento(109),
                               DataPagamento(117),
                               Bl(125, 165),
                           });
}

// Which variant of segment N each launch form writes.
const SegmentosNCNAB240& SegmentosN()
{
    // Built once. It keys six tax forms (16, 17, 18, 22, 25, 27) to their segment N variant, and
    // FormaItau checks this map before its switch.
    static const SegmentosNCNAB240 v{
        {{16}, MontaSegmentoN16()},
        {{17}, MontaSegmentoN17()},
        {{18}, MontaSegmentoN18()},
        {{22}, MontaSegmentoN22()},
        {{25}, MontaSegmentoNVeiculo("segmento N Itau IPVA", "07")},
        {{27}, MontaSegmentoNVeiculo("segmento N Itau DPVAT", "08")},
    };
    return v;
}

// ---- trailers ----
TabelaCNAB240 MontaTrailerLote() { return Itau(TrailerLoteCNAB240(), "trailer de lote Itau", {Bl(60, 65)}); }

// Used for the segment O forms 13, 19 and 28. The batch total takes 15 positions, 042-056.
TabelaCNAB240 MontaTrailerLoteContas()
{
    return Itau(TrailerLoteCNAB240(), "trailer de lote Itau contas",
                {
                    {42, 56, Pic::Num, [](const F& f) { return N(f.totalLote); }, {}, {}},
                    Bl(57, 230),
                });
}

// The batch total is written twice, at 024-037 and 066-079, with the charges at 052-065.
TabelaCNAB240 MontaTrailerLoteTributos()
{
    return Itau(TrailerLoteCNAB240(), "trailer de lote Itau tributos",
                {
                    {24, 37, Pic::Num, [](const F& f) { return N(f.totalLote); }, {}, {}},
                    {38,
                     51,
                     Pic::Num,
                     [](const F& f) {
                         const int forma = Forma(f);
                         // Form 25 (IPVA) writes the batch's reductions and form 17 (GPS) the
                         // total again. Every other tax form gets an empty string here.
                         return forma == 25 ? N(f.descontosLote) : forma == 17 ? N(f.totalLote) : QString();
                     },
                     {},
                     {}},
                    {52, 65, Pic::Num, [](const F& f) { return N(f.acrescimosLote); }, {}, {}},
                    {66, 79, Pic::Num, [](const F& f) { return N(f.totalLote); }, {}, {}},
                    Bl(80, 230),
                });
}

// Only 030-240 differ from the generic file trailer, besides the bank code.
TabelaCNAB240 MontaTrailerArquivo() { return Itau(TrailerArquivoCNAB240(), "trailer de arquivo Itau", {Bl(30, 240)}); }

// ---- the segment map ----
std::optional<FormaCNAB240> FormaItau(int forma, const ParametroRemessa&)
{
    // Every form this map accepts is written with version "040".
    const QString versao = QStringLiteral("040");
    // Tax forms are resolved first. Their row is segment N followed by a segment B: the GARE B for
    // form 22, the tax B for the rest. They also carry the tax trailer and the same true flag that
    // forms 30, 31 and 13 set.
    if (const TabelaCNAB240* n = SegmentoNDaForma(SegmentosN(), forma))
        return FormaCNAB240{versao,
                            {{n}, {forma == 22 ? &SegmentoB_GareItauCNAB240() : &SegmentoB_TributoItauCNAB240()}},
                            &TrailerLoteTributosItauCNAB240(),
                            true};
    switch (forma) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 10:
    case 41:
    case 43:
    case 45:
    // Credit forms write A then B and name no trailer of their own.
    case 60: return FormaCNAB240{versao, {{&SegmentoA_ItauCNAB240()}, {&SegmentoB_ItauCNAB240()}}};
    case 47:
        // Form 47 writes A and B, then the PIX variants of J and J-52.
        return FormaCNAB240{versao,
                            {{&SegmentoA_ItauCNAB240()},
                             {&SegmentoB_ItauCNAB240()},
                             {&SegmentoJ_PixItauCNAB240()},
                             {&SegmentoJ52_PixItauCNAB240()}}};
    case 30:
    case 31:
        // Boletos write J, J-52 and B, with an explicit nullptr trailer.
        return FormaCNAB240{
            versao, {{&SegmentoJ_ItauCNAB240()}, {&SegmentoJ52_ItauCNAB240()}, {&SegmentoB_ItauCNAB240()}}, nullptr, true};
    case 13:
    case 19:
    case 28: return FormaCNAB240{versao, {{&SegmentoO_ItauCNAB240()}}, &TrailerLoteContasItauCNAB240(), true};
    // Any other form has no Itaú layout.
    default: return std::nullopt;
    }
}

}  // namespace

QString ContaFavorecidoItauCNAB240(const ItemArquivo& a, int forma)
{
    // Form 45 fills all 23 positions with spaces, so no account data goes out for it.
    if (forma == 45) return QString(23, u' ');
    const QString banco = PreencheCampo(a.CODIGO_BANCO_FORNECEDOR, Pic::Num, 3, {});
    const QString digito = a.DIGITO_CONTA_CORRENTE.trimmed();
    // The supplier's bank code goes through the same FormaLancamento parse as the launch form to
    // test for 341.
    if (FormaLancamento(a.CODIGO_BANCO_FORNECEDOR) == 341) {
        // With the widths as given, Itaú's layout adds up to 23: 3 + 1 + 4 + 1 + 7 so far, then 7
        // more. For example, agency 1234 and account 56789 digit 0 give "34101234 000000056789 0".
        QString r = banco + u'0' + PreencheCampo(a.CODIGO_AGENCIA_FORNECEDOR, Pic::Num, 4, {Primeiros}) + u' '
                    + QStringLiteral("0000000");
        // Forms 2 and 10 replace the account and digit with "00000 0".
        if (forma == 2 || forma == 10) return r + QStringLiteral("00000 0");
        return r + PreencheCampo(a.CONTA_CORRENTE, Pic::Num, 5, {}) + u' ' + PreencheCampo(digito, Pic::Alfa, 1, {Primeiros});
    }
    // Other banks use 3 + 5 + 1 + 12 = 21 positions before the digit, and both branches below add
    // the last 2.
    QString r = banco + PreencheCampo(a.CODIGO_AGENCIA_FORNECEDOR, Pic::Num, 5, {Primeiros}) + u' '
                + PreencheCampo(a.CONTA_CORRENTE, Pic::Num, 12, {Primeiros});
    // A digit of zero or one character is written as a space plus one position. Two or more
    // characters fill both positions, so "X" gives " X", and both "12" and "123" give "12".
    if (digito.size() < 2) return r + u' ' + PreencheCampo(digito, Pic::Alfa, 1, {Primeiros});
    return r + digito.left(2);
}

ValoresItem ValoresItauCNAB240(const ItemArquivo& item, const QDate& dataPagamento, const QDate& hoje)
{
    // Only diarioSoAntesDoVencimento is changed from a default RegraAcrescimosDescontos before the
    // item's charges and reductions are computed.
    RegraAcrescimosDescontos regra;
    regra.diarioSoAntesDoVencimento = true;
    const AcrescimosDescontos ad = CalculaAcrescimosDescontos(item, dataPagamento, hoje, regra);
    ValoresItem v;
    v.V = item.VALOR_BRUTO;
    v.S = ad.totalAcrescimo;
    v.D = ad.totalDesconto;
    // The bank's return reader takes a title's reference as a plain number; a transfer's starts with T.
    v.seuNumero =
        (item.TIPO == QLatin1String("T") ? QStringLiteral("T") : QString()) + QString::number(item.SEQUENCIAL_ITEM_PAGAMENTO);
    return v;
}

// Each accessor builds its table on the first call and keeps it in a function-local static. C++
// runs that initialization once even if first calls overlap, and the returned reference lasts
// until program end.
const TabelaCNAB240& HeaderArquivoItauCNAB240()
{
    static const auto t = MontaHeaderArquivo();
    return t;
}
const TabelaCNAB240& HeaderLoteItauCNAB240()
{
    static const auto t = MontaHeaderLote();
    return t;
}
const TabelaCNAB240& SegmentoA_ItauCNAB240()
{
    static const auto t = MontaSegmentoA();
    return t;
}
const TabelaCNAB240& SegmentoB_ItauCNAB240()
{
    static const auto t = MontaSegmentoB();
    return t;
}
// The first call also builds the plain segment B, since the tax B starts from it.
const TabelaCNAB240& SegmentoB_TributoItauCNAB240()
{
    static const auto t = MontaSegmentoBTributo();
    return t;
}
// The first call builds the tax B first, and through it the plain B.
const TabelaCNAB240& SegmentoB_GareItauCNAB240()
{
    static const auto t = MontaSegmentoBGare();
    return t;
}
const TabelaCNAB240& SegmentoJ_ItauCNAB240()
{
    static const auto t = MontaSegmentoJ();
    return t;
}
// The first call builds the plain Itaú segment J first.
const TabelaCNAB240& SegmentoJ_PixItauCNAB240()
{
    static const auto t = MontaSegmentoJPix();
    return t;
}
const TabelaCNAB240& SegmentoJ52_ItauCNAB240()
{
    static const auto t = MontaSegmentoJ52();
    return t;
}
// The first call builds the plain Itaú J-52 first.
const TabelaCNAB240& SegmentoJ52_PixItauCNAB240()
{
    static const auto t = MontaSegmentoJ52Pix();
    return t;
}
const TabelaCNAB240& SegmentoO_ItauCNAB240()
{
    static const auto t = MontaSegmentoO();
    return t;
}
const TabelaCNAB240& TrailerLoteItauCNAB240()
{
    static const auto t = MontaTrailerLote();
    return t;
}
const TabelaCNAB240& TrailerLoteContasItauCNAB240()
{
    static const auto t = MontaTrailerLoteContas();
    return t;
}
const TabelaCNAB240& TrailerLoteTributosItauCNAB240()
{
    static const auto t = MontaTrailerLoteTributos();
    return t;
}
const TabelaCNAB240& TrailerArquivoItauCNAB240()
{
    static const auto t = MontaTrailerArquivo();
    return t;
}

std::vector<const TabelaCNAB240*> TabelasItauCNAB240()
{
    // Lists the fixed tables in order, and ComSegmentosN receives SegmentosN() so the segment N
    // variants can join them.
    return ComSegmentosN({&HeaderArquivoItauCNAB240(), &HeaderLoteItauCNAB240(), &SegmentoA_ItauCNAB240(),
                          &SegmentoB_ItauCNAB240(), &SegmentoB_TributoItauCNAB240(), &SegmentoB_GareItauCNAB240(),
                          &SegmentoJ_ItauCNAB240(), &SegmentoJ_PixItauCNAB240(), &SegmentoJ52_ItauCNAB240(),
                          &SegmentoJ52_PixItauCNAB240(), &SegmentoO_ItauCNAB240(), &TrailerLoteItauCNAB240(),
                          &TrailerLoteContasItauCNAB240(), &TrailerLoteTributosItauCNAB240(), &TrailerArquivoItauCNAB240()},
                         SegmentosN());
}

const LeiauteCNAB240& LeiauteItauCNAB240()
{
    // The batch trailer here is the plain one, which differs only at 060-065. The tax and segment
    // O forms name their own trailer through FormaItau.
    static const LeiauteCNAB240 l{&HeaderArquivoItauCNAB240(),
                                  &HeaderLoteItauCNAB240(),
                                  &TrailerLoteItauCNAB240(),
                                  &TrailerArquivoItauCNAB240(),
                                  &FormaItau,
                                  &ValoresItauCNAB240};
    return l;
}

}  // namespace kelto
