/*
 * Defines the generic CNAB 240 tables. Each table is a name, the record length 240 and a list of
 * entries by position, each giving its first and last column, Pic::Num or Pic::Alfa, and usually a
 * lambda that reads the value from the row being written. Builders join common runs, such as the
 * detail start 001-014 and the company account 018-102, with Junta. Public accessors cache each
 * table in a function-local static. FormaLancamento parses a launch form, FamiliaDaForma groups
 * it, VersaoLoteCNAB240 picks the batch version, and FormaGenerica turns these into the segments
 * of a batch that LeiauteGenericoCNAB240 exposes alongside the headers and trailers.
 */
#include "cnab240/LayoutCNAB240.h"

#include "cnab240/CamposCNAB240.h"
#include "cnab240/CodigoBarras.h"
#include "platform/core/Excecoes.h"
#include "shared/U_RotinasTexto.h"

#include <algorithm>

namespace kelto {

namespace {

using namespace campos240;

// DDMMYYYY; a null date gives an empty value, which a 9(8) field writes as zeros.
QString TipoInscricao(const QString& tipoPessoa)
{
    // Only an exact "F" gives "1"; "f", " F", an empty value or any other text gives "2".
    return tipoPessoa == QLatin1String("F") ? QStringLiteral("1") : QStringLiteral("2");
}

// Batch header 223-224: "01" for the credits to an account (and their forms without segment).
QString FormaPagamentoServico(int forma)
{
    // Forms 1, 3, 5, 41 and 43 come through the credit family, and 2, 44, 45 and 47 are added by
    // hand. Any other form, 30 for instance, gives an empty value.
    const bool credito =
        FamiliaDaForma(forma) == FamiliaCNAB240::Credito || forma == 2 || forma == 44 || forma == 45 || forma == 47;
    return credito ? QStringLiteral("01") : QString();
}

// Characters de to de + n - 1 (from 0, within the first eight) of FormataNumero8(cep), its digits
// without the leading zeros filled with zeros to eight, read from the CEP itself.
TextoCurto TrechoCep(const QString& cep, int de, int n)
{
    // Example: "01310-100" skips the leading '0' and the '-', leaving the seven digits 1310100
    // with s = 7. With de = 0 and n = 5, k = 0 falls before 8 - s = 1 and gives '0', then digits 0
    // to 3 follow, giving "01310". With de = 5 and n = 3 the result is "100". An empty CEP gives
    // only zeros.
    TextoCurto r;
    // Room for eight digits: the check at s == 8 runs before a ninth would be stored.
    char16_t digitos[8];
    int s = 0;
    for (QChar c : cep) {
        if (c < u'0' || c > u'9' || (s == 0 && c == u'0')) continue;
        if (s == 8) {  // longer than eight: as it is
            r.outra = FormataNumero8(cep).mid(de, n);
            return r;
        }
        digitos[s++] = c.unicode();
    }
    // The first 8 - s positions are the left fill of zeros; later positions index the stored
    // digits.
    for (int k = de; k < de + n; ++k) r.c[r.tamanho++] = k < 8 - s ? u'0' : digitos[k - (8 - s)];
    return r;
}

// Positions 001-007 and the record type: bank code 9(3) (not cut), batch 9(4) (4-7 given by caller).
C Banco()
{
    return {1, 3, Pic::Num, [](const F& f) { return P(f).CODIGO_BANCO; }, {}, {}};
}
C Lote()
{
    return {4, 7, Pic::Num, [](const F& f) { return N(L(f).NUMERO_LOTE); }, {}, {}};
}

// 001-014 of every detail record: bank, batch, "3", record sequence, segment.
std::vector<C> InicioDetalhe(const char* segmento)
{
    // The sequence comes from f.sequencia and the segment letter is fixed per table.
    return {Banco(),
            Lote(),
            Fx(8, 8, Pic::Num, "3"),
            {9, 13, Pic::Num, [](const F& f) { return N(f.sequencia); }, {}, {}},
            Fx(14, 14, Pic::Alfa, segmento)};
}

std::vector<C> Junta(std::vector<C> a, const std::vector<C>& b)
{
    // a is taken by value and returned with b appended, so callers write c = Junta(c, ...).
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The company's account as the file and batch headers write it (018-102).
std::vector<C> EmpresaConta()
{
    // TIPO_INSCRICAO_EMPRESA is trimmed and read with QString::toInt, which gives 0 for text that
    // is not a number.
    return {
        {18, 18, Pic::Num, [](const F& f) { return N(P(f).TIPO_INSCRICAO_EMPRESA.trimmed().toInt()); }, {}, {}},
        {19, 32, Pic::Num, [](const F& f) { return P(f).CNPJ_EMPRESA; }, {}, {Digitos, Primeiros}},
    };
}
std::vector<C> AgenciaContaNome()
{
    // 071 and 072 split DIGITO_CONTA into its first and second character, so a one-character digit
    // leaves 072 empty.
    return {
        {53, 57, Pic::Num, [](const F& f) { return P(f).CODIGO_AGENCIA; }, {}, {Primeiros}},
        {58, 58, Pic::Alfa, [](const F& f) { return P(f).DIGITO_AGENCIA; }, {}, {Primeiros}},
        {59, 70, Pic::Num, [](const F& f) { return P(f).NUMERO_CONTA; }, {}, {Primeiros}},
        {71, 71, Pic::Alfa, [](const F& f) { return P(f).DIGITO_CONTA.mid(0, 1); }, {}, {Maiusculas}},
        {72, 72, Pic::Alfa, [](const F& f) { return P(f).DIGITO_CONTA.mid(1, 1); }, {}, {Maiusculas}},
        {73, 102, Pic::Alfa, [](const F& f) { return P(f).RAZAO_SOCIAL_EMPRESA; }, {}, {Primeiros, Maiusculas, SemAcentos}},
    };
}

TabelaCNAB240 MontaHeaderArquivo()
{
    // The file header carries batch "0000" and record type "0".
    std::vector<C> c{Banco(), Fx(4, 7, Pic::Num, "0000"), Fx(8, 8, Pic::Num, "0"), Bl(9, 17)};
    c = Junta(c, EmpresaConta());
    // The file header writes the whole agreement with no options, whereas the batch header keeps
    // only its first part at 033-041.
    c.push_back({33, 52, Pic::Alfa, [](const F& f) { return P(f).CODIGO_CONVENIO_PAGAMENTO; }, {}, {}});
    c = Junta(c, AgenciaContaNome());
    // Generation date and time both come from f.contexto->geracao. Version and density come from
    // the parameters, and "PIX" goes into 172-174 only when REMESSA_PIX is 1.
    c = Junta(
        c,
        {
            {103, 132, Pic::Alfa, [](const F& f) { return P(f).BANCO; }, {}, {Primeiros, Maiusculas, SemAcentos}},
            Bl(133, 142),
            Fx(143, 143, Pic::Num, "1"),
            {144, 151, Pic::Num, [](const F& f) { return Data(f.contexto->geracao.date()); }, {}, {}},
            {152,
             157,
             Pic::Num,
             [](const F& f) { return f.contexto->geracao.time().toString(QStringLiteral("HHmmss")); },
             {},
             {}},
            {158, 163, Pic::Num, [](const F& f) { return G(f).NUMERO_PAGAMENTO; }, {}, {}},
            {164, 166, Pic::Num, [](const F& f) { return P(f).VERSAO_LEIAUTE_ARQUIVO_PAGFOR; }, {}, {}},
            {167, 171, Pic::Num, [](const F& f) { return P(f).DENSIDADE_GRAVACAO_PAGFOR; }, {}, {}},
            {172, 174, Pic::Alfa, [](const F& f) { return G(f).REMESSA_PIX == 1 ? QStringLiteral("PIX") : QString(); }, {}, {}},
            Bl(175, 191),
            Bl(192, 211),
            Bl(212, 240),
        });
    return {QStringLiteral("header de arquivo"), 240, c};
}

TabelaCNAB240 MontaHeaderLote()
{
    // Batch record type "1" and operation "C". The modality is trimmed before being written as
    // 9(2), and the version comes from f.versaoLote.
    std::vector<C> c{Banco(),
                     Lote(),
                     Fx(8, 8, Pic::Num, "1"),
                     Fx(9, 9, Pic::Alfa, "C"),
                     {10, 11, Pic::Num, [](const F& f) { return L(f).FINALIDADE_DOC; }, {}, {}},
                     {12, 13, Pic::Num, [](const F& f) { return L(f).MODALIDADE_PAGAMENTO.trimmed(); }, {}, {}},
                     {14, 16, Pic::Num, [](const F& f) { return f.versaoLote; }, {}, {}},
                     Bl(17, 17)};
    c = Junta(c, EmpresaConta());
    // Only 9 positions here, 033-041, with 042-052 written separately.
    c.push_back({33, 41, Pic::Num, [](const F& f) { return P(f).CODIGO_CONVENIO_PAGAMENTO; }, {}, {Primeiros}});
    c.push_back(Bl(42, 52));
    c = Junta(c, AgenciaContaNome());
    // The CEP and its complement go into 213-217 and 218-220 as given. 223-224 comes from
    // FormaPagamentoServico, which depends on the batch's form.
    c = Junta(c, {
                     Bl(103, 142),
                     {143, 172, Pic::Alfa, [](const F& f) { return P(f).ENDERECO; }, {}, {Primeiros, Maiusculas, SemAcentos}},
                     Bl(173, 177),
                     Bl(178, 192),
                     {193, 212, Pic::Alfa, [](const F& f) { return P(f).CIDADE; }, {}, {Primeiros, Maiusculas, SemAcentos}},
                     {213, 217, Pic::Num, [](const F& f) { return P(f).CEP; }, {}, {}},
                     {218, 220, Pic::Num, [](const F& f) { return P(f).COMPLEMENTO_CEP; }, {}, {}},
                     {221, 222, Pic::Alfa, [](const F& f) { return P(f).UF; }, {}, {Primeiros, Maiusculas, SemAcentos}},
                     {223,
                      224,
                      Pic::Alfa,
                      [](const F& f) { return FormaPagamentoServico(FormaLancamento(L(f).MODALIDADE_PAGAMENTO)); },
                      {},
                      {}},
                     Bl(225, 240),
                 });
    return {QStringLiteral("header de lote"), 240, c};
}

TabelaCNAB240 MontaSegmentoA()
{
    // 120-134 and the B's 136-150 write the same f.valores.V. The account digit is trimmed before
    // being split into 042 and 043, unlike the company digit in the headers.
    auto c = Junta(
        InicioDetalhe("A"),
        {
            Fx(15, 15, Pic::Num, "0"),
            Fx(16, 17, Pic::Num, "00"),
            {18, 20, Pic::Num, [](const F& f) { return A(f).CODIGO_COMPENSACAO; }, {}, {}},
            {21, 23, Pic::Num, [](const F& f) { return A(f).CODIGO_BANCO_FORNECEDOR; }, {}, {}},
            {24, 28, Pic::Num, [](const F& f) { return A(f).CODIGO_AGENCIA_FORNECEDOR; }, {}, {}},
            {29, 29, Pic::Alfa, [](const F& f) { return A(f).DIGITO_AGENCIA_FORNECEDOR; }, {}, {Primeiros}},
            {30, 41, Pic::Num, [](const F& f) { return A(f).CONTA_CORRENTE; }, {}, {}},
            {42, 42, Pic::Alfa, [](const F& f) { return QStringView(A(f).DIGITO_CONTA_CORRENTE).trimmed().mid(0, 1); }, {}, {}},
            {43, 43, Pic::Alfa, [](const F& f) { return QStringView(A(f).DIGITO_CONTA_CORRENTE).trimmed().mid(1, 1); }, {}, {}},
            {44, 73, Pic::Alfa, [](const F& f) { return A(f).RAZAO_SOCIAL_FAVORECIDO; }, {}, {Primeiros, Maiusculas, SemAcentos}},
            {74, 93, Pic::Alfa, [](const F& f) { return f.valores.seuNumero; }, {}, {}},
            {94, 101, Pic::Num, [](const F& f) { return Data(G(f).DATA_PAGAMENTO); }, {}, {}},
            Fx(102, 104, Pic::Alfa, "BRL"),
            Ze(105, 119),
            {120, 134, Pic::Num, [](const F& f) { return N(f.valores.V); }, {}, {}},
            Bl(135, 154),
            Fx(155, 162, Pic::Num, "00000000"),
            Ze(163, 177),
            Bl(178, 217),
            {218, 219, Pic::Num, [](const F& f) { return A(f).COMP_TIPO_SERVICO; }, {}, {}},
            {220, 224, Pic::Num, [](const F& f) { return A(f).FINALIDADE_DOC; }, {}, {}},
            {225,
             226,
             Pic::Alfa,
             [](const F& f) {
                 // The form is read from the batch modality, so every A in a batch gets the same
                 // rule.
                 const int forma = FormaLancamento(L(f).MODALIDADE_PAGAMENTO);
                 // Only the TED forms 41 and 43 write an account type; every other form leaves
                 // 225-226 empty.
                 if (forma != 41 && forma != 43) return QString();
                 const QString& t = A(f).TIPO_CONTA_TITULO_PAGAR;
                 // The comparison is exact with no trim: "02" and "12" give "PP", and anything
                 // else, including empty, gives "CC".
                 return t == QLatin1String("02") || t == QLatin1String("12") ? QStringLiteral("PP") : QStringLiteral("CC");
             },
             {},
             {}},
            Bl(227, 229),
            Fx(230, 230, Pic::Num, "0"),
            Bl(231, 240),
        });
    return {QStringLiteral("segmento A"), 240, c};
}

TabelaCNAB240 MontaSegmentoB()
{
    // The CEP is split between 118-122 (Pic::Num, five characters) and 123-125 (Pic::Alfa, three),
    // both read from TrechoCep of the same value.
    auto c = Junta(
        InicioDetalhe("B"),
        {
            Bl(15, 17),
            {18, 18, Pic::Num, [](const F& f) { return TipoInscricao(A(f).TIPO_PESSOA_FAVORECIDO); }, {}, {}},
            {19, 32, Pic::Num, [](const F& f) { return A(f).CNPJ_FAVORECIDO; }, {}, {Digitos, Primeiros}},
            {33, 62, Pic::Alfa, [](const F& f) { return A(f).ENDERECO_FORNECEDOR; }, {}, {SemAcentos, Primeiros, Maiusculas}},
            Bl(63, 67),
            Bl(68, 82),
            {83, 97, Pic::Alfa, [](const F& f) { return A(f).BAIRRO_FORNECEDOR; }, {}, {SemAcentos, Primeiros, Maiusculas}},
            {98, 117, Pic::Alfa, [](const F& f) { return A(f).CIDADE_FORNECEDOR; }, {}, {SemAcentos, Primeiros, Maiusculas}},
            {118, 122, Pic::Num, [](const F& f) { return TrechoCep(A(f).CEP_FORNECEDOR, 0, 5); }, {}, {}},
            {123, 125, Pic::Alfa, [](const F& f) { return TrechoCep(A(f).CEP_FORNECEDOR, 5, 3); }, {}, {}},
            {126, 127, Pic::Alfa, [](const F& f) { return A(f).UF_FORNECEDOR; }, {}, {Maiusculas}},
            {128, 135, Pic::Num, [](const F& f) { return Data(A(f).DATA_VENCIMENTO_SEM_FORMATO); }, {}, {}},
            {136, 150, Pic::Num, [](const F& f) { return N(f.valores.V); }, {}, {}},
            {151, 165, Pic::Num, [](const F& f) { return N(A(f).ABATIMENTO); }, {}, {}},
            {166, 180, Pic::Num, [](const F& f) { return N(f.valores.D); }, {}, {}},
            {181, 195, Pic::Num, [](const F& f) { return N(A(f).VALOR_MORA); }, {}, {}},
            Ze(196, 210),
            Bl(211, 225),
            Fx(226, 226, Pic::Num, "0"),
            Fx(227, 232, Pic::Num, "000000"),
            Bl(233, 240),
        });
    return {QStringLiteral("segmento B"), 240, c};
}

TabelaCNAB240 MontaSegmentoJ()
{
    // 100-114 is the value at 153-167, minus 130-144, plus 115-129. With V = 10000, S = 500 and D
    // = 200 the result is 9700.
    auto c = Junta(
        InicioDetalhe("J"),
        {
            Fx(15, 15, Pic::Num, "0"),
            Fx(16, 17, Pic::Num, "00"),
            {18, 61, Pic::Num, [](const F& f) { return CodigoBarrasSegmentoJ(A(f)); }, {}, {}},
            {62, 91, Pic::Alfa, [](const F& f) { return A(f).RAZAO_SOCIAL_FAVORECIDO; }, {}, {Primeiros, Maiusculas, SemAcentos}},
            {92, 99, Pic::Num, [](const F& f) { return Data(A(f).DATA_VENCIMENTO_ORIGINAL); }, {}, {}},
            {100, 114, Pic::Num, [](const F& f) { return N(f.valores.V - f.valores.S + f.valores.D); }, {}, {}},
            {115, 129, Pic::Num, [](const F& f) { return N(f.valores.D); }, {}, {}},
            {130, 144, Pic::Num, [](const F& f) { return N(f.valores.S); }, {}, {}},
            {145, 152, Pic::Num, [](const F& f) { return Data(G(f).DATA_PAGAMENTO); }, {}, {}},
            {153, 167, Pic::Num, [](const F& f) { return N(f.valores.V); }, {}, {}},
            Ze(168, 182),
            {183, 202, Pic::Alfa, [](const F& f) { return f.valores.seuNumero; }, {}, {}},
            Bl(203, 222),
            {223, 224, Pic::Num, [](const F& f) { return A(f).CODIGO_INDICE; }, {}, {}},
            Bl(225, 230),
            Bl(231, 240),
        });
    return {QStringLiteral("segmento J"), 240, c};
}

TabelaCNAB240 MontaSegmentoJ52()
{
    // 015 and "52" at 018-019 mark the J-52 continuation. It holds three inscription-type,
    // document and name triplets, for payer, beneficiary and drawer, each typed through
    // TipoInscricao.
    auto c = Junta(
        InicioDetalhe("J"),
        {
            Bl(15, 15),
            Fx(16, 17, Pic::Num, "00"),
            Fx(18, 19, Pic::Num, "52"),
            {20, 20, Pic::Num, [](const F& f) { return TipoInscricao(A(f).TIPO_PESSOA_PAGADOR); }, {}, {}},
            {21, 35, Pic::Num, [](const F& f) { return A(f).CNPJ_CPF_PAGADOR; }, {}, {Digitos, Primeiros}},
            {36, 75, Pic::Alfa, [](const F& f) { return A(f).RAZAO_SOCIAL_PAGADOR; }, {}, {SemAcentos, Primeiros, Maiusculas}},
            {76, 76, Pic::Num, [](const F& f) { return TipoInscricao(A(f).TIPO_PESSOA_FAVORECIDO); }, {}, {}},
            {77, 91, Pic::Num, [](const F& f) { return A(f).CNPJ_FAVORECIDO; }, {}, {Digitos, Primeiros}},
            {92,
             131,
             Pic::Alfa,
             [](const F& f) { return A(f).RAZAO_SOCIAL_FAVORECIDO; },
             {},
             {SemAcentos, Primeiros, Maiusculas}},
            {132, 132, Pic::Num, [](const F& f) { return TipoInscricao(A(f).TIPO_PESSOA_SACADOR); }, {}, {}},
            {133, 147, Pic::Num, [](const F& f) { return A(f).CNPJ_CPF_SACADOR; }, {}, {Digitos, Primeiros}},
            {148, 187, Pic::Alfa, [](const F& f) { return A(f).RAZAO_SOCIAL_SACADOR; }, {}, {SemAcentos, Primeiros, Maiusculas}},
            Bl(188, 240),
        });
    return {QStringLiteral("segmento J-52"), 240, c};
}

TabelaCNAB240 MontaSegmentoO()
{
    // Unlike J, the bar code at 018-061 is written as Pic::Alfa from CODIGO_BARRA_BOLETO and is
    // never computed.
    auto c = Junta(
        InicioDetalhe("O"),
        {
            Fx(15, 15, Pic::Num, "0"),
            Fx(16, 17, Pic::Num, "00"),
            {18, 61, Pic::Alfa, [](const F& f) { return A(f).CODIGO_BARRA_BOLETO; }, {}, {Primeiros, SemAcentos, Maiusculas}},
            {62, 91, Pic::Alfa, [](const F& f) { return A(f).RAZAO_SOCIAL_FAVORECIDO; }, {}, {Primeiros, Maiusculas, SemAcentos}},
            {92, 99, Pic::Num, [](const F& f) { return Data(A(f).DATA_VENCIMENTO_BOLETO); }, {}, {}},
            {100, 107, Pic::Num, [](const F& f) { return Data(A(f).DATA_PAGAMENTO_BOLETO); }, {}, {}},
            {108, 122, Pic::Num, [](const F& f) { return N(f.valores.V); }, {}, {}},
            {123, 142, Pic::Alfa, [](const F& f) { return f.valores.seuNumero; }, {}, {}},
            {143, 162, Pic::Alfa, [](const F& f) { return A(f).NOSSO_NUMERO; }, {}, {Primeiros}},
            Bl(163, 230),
            Bl(231, 240),
        });
    return {QStringLiteral("segmento O"), 240, c};
}

TabelaCNAB240 MontaSegmentoW()
{
    // 001-003 come from G(f).CODIGO_BANCO with Primeiros instead of from Banco(), so W does not
    // use InicioDetalhe.
    std::vector<C> c{
        {1, 3, Pic::Num, [](const F& f) { return G(f).CODIGO_BANCO; }, {}, {Primeiros}},
        Lote(),
        Fx(8, 8, Pic::Num, "3"),
        {9, 13, Pic::Num, [](const F& f) { return N(f.sequencia); }, {}, {}},
        Fx(14, 14, Pic::Alfa, "W"),
        Fx(15, 15, Pic::Num, "1"),
        Fx(16, 16, Pic::Num, "1"),
        Bl(17, 96),
        Bl(97, 176),
        Fx(177, 178, Pic::Num, "01"),
        {179, 187, Pic::Num, [](const F& f) { return A(f).NUMERO_LACRE_CONECT_SOCIAL; }, {}, {Primeiros}},
        {188, 189, Pic::Num, [](const F& f) { return A(f).DIGITO_LACRE_CONECT_SOCIAL; }, {}, {Primeiros}},
        Bl(190, 230),
        Bl(231, 240),
    };
    return {QStringLiteral("segmento W"), 240, c};
}

std::vector<C> InicioSegmentoN()
{
    // 001-134 shared by the forms 16 to 18. 133-134 repeats the batch modality, and the identifier
    // at 119-132 keeps only its digits.
    return Junta(
        InicioDetalhe("N"),
        {
            Fx(15, 15, Pic::Num, "0"),
            Fx(16, 17, Pic::Num, "00"),
            {18, 37, Pic::Alfa, [](const F& f) { return f.valores.seuNumero; }, {}, {}},
            Bl(38, 57),
            {58, 87, Pic::Alfa, [](const F& f) { return A(f).NOME_CONTRIBUINTE; }, {}, {Primeiros, Maiusculas, SemAcentos}},
            {88, 95, Pic::Num, [](const F& f) { return Data(G(f).DATA_PAGAMENTO); }, {}, {}},
            {96, 110, Pic::Num, [](const F& f) { return N(f.valores.V); }, {}, {}},
            {111, 116, Pic::Alfa, [](const F& f) { return A(f).CODIGO_RECEITA_TRIBUTO; }, {}, {Primeiros}},
            {117, 118, Pic::Num, [](const F& f) { return A(f).TIPO_CONTRIBUINTE; }, {}, {Primeiros}},
            {119, 132, Pic::Num, [](const F& f) { return A(f).ID_CONTRIBUINTE; }, {}, {Digitos, Primeiros}},
            {133, 134, Pic::Alfa, [](const F& f) { return L(f).MODALIDADE_PAGAMENTO; }, {}, {Primeiros}},
        });
}

// The sum of VALOR_MORA and VALOR_OUTRAS_ENTIDADES, for example 150 + 50 gives 200.
QString JurosEncargos(const F& f) { return N(A(f).VALOR_MORA + A(f).VALOR_OUTRAS_ENTIDADES); }

// V / receita x 10000, the nearest whole number, a half to the even one. A zero revenue is
// refused in validation; here it is a conversion error, never a division by zero.
QString Percentual(const F& f)
{
    // Negative revenue is also refused, not only zero.
    const qint64 receita = A(f).VALOR_RECEITA_BRUTA_ACUMULADA;
    if (receita <= 0)
        throw EConvertError(QStringLiteral("Receita bruta acumulada zerada no item %1").arg(A(f).SEQUENCIAL_ITEM_PAGAMENTO));
    const qint64 num = f.valores.V * 10000;
    qint64 q = num / receita;
    const qint64 r = num % receita;
    // Example: V = 1234 and revenue 100000 give num 12340000, q 123 and r 40000. Since 2r = 80000
    // < 100000, the result is 123. With V = 3 and revenue 20000, r = 10000 is exactly half and q =
    // 1 is odd, so the result is 2.
    if (2 * r > receita || (2 * r == receita && q % 2 != 0)) ++q;
    return N(q);
}

TabelaCNAB240 MontaSegmentoN16()
{
    // DARF: the reference number at 143-159 is Pic::Alfa, and 205-212 holds the due date.
    auto c = Junta(InicioSegmentoN(),
                   {
                       {135, 142, Pic::Num, [](const F& f) { return A(f).EXERCICIO; }, {}, {Primeiros}},
                       {143, 159, Pic::Alfa, [](const F& f) { return A(f).NUMERO_REFERENCIA_TRIBUTO; }, {}, {Primeiros}},
                       {160, 174, Pic::Num, [](const F& f) { return N(f.valores.V); }, {}, {}},
                       {175, 189, Pic::Num, [](const F& f) { return N(A(f).MULTA); }, {}, {}},
                       {190, 204, Pic::Num, &JurosEncargos, {}, {}},
                       {205, 212, Pic::Num, [](const F& f) { return Data(A(f).DATA_VENCIMENTO_SEM_FORMATO); }, {}, {}},
                       Bl(213, 230),
                       Bl(231, 240),
                   });
    return {QStringLiteral("segmento N DARF"), 240, c};
}

TabelaCNAB240 MontaSegmentoN17()
{
    // GPS: the period takes only six positions (135-140), and 156-170 holds VALOR_OUTRAS_ENTIDADES
    // alone.
    auto c = Junta(InicioSegmentoN(), {
                                          {135, 140, Pic::Num, [](const F& f) { return A(f).EXERCICIO; }, {}, {Primeiros}},
                                          {141, 155, Pic::Num, [](const F& f) { return N(f.valores.V); }, {}, {}},
                                          {156, 170, Pic::Num, [](const F& f) { return N(A(f).VALOR_OUTRAS_ENTIDADES); }, {}, {}},
                                          Ze(171, 185),
                                          Bl(186, 230),
                                          Bl(231, 240),
                                      });
    return {QStringLiteral("segmento N GPS"), 240, c};
}

TabelaCNAB240 MontaSegmentoN18()
{
    // DARF Simples: 143-157 holds the gross revenue and 158-164 the value Percentual derives from
    // it.
    auto c = Junta(InicioSegmentoN(),
                   {
                       {135, 142, Pic::Num, [](const F& f) { return A(f).EXERCICIO; }, {}, {Primeiros}},
                       {143, 157, Pic::Num, [](const F& f) { return N(A(f).VALOR_RECEITA_BRUTA_ACUMULADA); }, {}, {}},
                       {158, 164, Pic::Num, &Percentual, {}, {}},
                       {165, 179, Pic::Num, [](const F& f) { return N(f.valores.V); }, {}, {}},
                       {180, 194, Pic::Num, [](const F& f) { return N(A(f).MULTA); }, {}, {}},
                       {195, 209, Pic::Num, &JurosEncargos, {}, {}},
                       Bl(210, 230),
                       Bl(231, 240),
                   });
    return {QStringLiteral("segmento N DARF Simples"), 240, c};
}

// The variants of segment N and the forms that write them.
const SegmentosNCNAB240& SegmentosN()
{
    // Only forms 16, 17 and 18 have a generic variant, so SegmentoN_CNAB240 throws for 21 to 24.
    static const SegmentosNCNAB240 v{{{16}, MontaSegmentoN16()}, {{17}, MontaSegmentoN17()}, {{18}, MontaSegmentoN18()}};
    return v;
}

TabelaCNAB240 MontaTrailerLote()
{
    // f.registrosLote and f.totalLote are read from the batch being closed, and 060-065 is
    // "000000" for every form.
    std::vector<C> c{
        Banco(),
        Lote(),
        Fx(8, 8, Pic::Num, "5"),
        Bl(9, 17),
        {18, 23, Pic::Num, [](const F& f) { return N(f.registrosLote); }, {}, {}},
        {24, 41, Pic::Num, [](const F& f) { return N(f.totalLote); }, {}, {}},
        Ze(42, 59),
        Fx(60, 65, Pic::Num, "000000"),
        Bl(66, 230),
        Bl(231, 240),
    };
    return {QStringLiteral("trailer de lote"), 240, c};
}

TabelaCNAB240 MontaTrailerArquivo()
{
    // Batch "9999" and record type "9". The counts come from f.qtdeLotes and f.qtdeLinhas.
    std::vector<C> c{
        Banco(),
        Fx(4, 7, Pic::Num, "9999"),
        Fx(8, 8, Pic::Num, "9"),
        Bl(9, 17),
        {18, 23, Pic::Num, [](const F& f) { return N(f.qtdeLotes); }, {}, {}},
        {24, 29, Pic::Num, [](const F& f) { return N(f.qtdeLinhas); }, {}, {}},
        Fx(30, 35, Pic::Num, "000000"),
        Bl(36, 240),
    };
    return {QStringLiteral("trailer de arquivo"), 240, c};
}

}  // namespace

int FormaLancamento(const QString& modalidade)
{
    // Plain digits, the usual form, read without the locale's parser (every record asks).
    const QStringView t = QStringView(modalidade).trimmed();
    // At most nine digits keeps the loop within int: 999999999 is below 2147483647. Example: " 041
    // " gives 41.
    if (!t.isEmpty() && t.size() <= 9 && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        int forma = 0;
        for (QChar c : t) forma = forma * 10 + (c.unicode() - u'0');
        return forma;
    }
    bool ok = false;
    // Longer or signed text falls back to toInt: "0000000041" gives 41, while "-3", an empty value
    // and text that is not a number give -1.
    const int forma = modalidade.trimmed().toInt(&ok);
    return ok && forma >= 0 ? forma : -1;
}

FamiliaCNAB240 FamiliaDaForma(int forma)
{
    // Forms 04 and 10 have no family here, so the generic layout has no batch for them.
    switch (forma) {
    case 1:
    case 3:
    case 5:
    case 41:
    case 43: return FamiliaCNAB240::Credito;
    case 30:
    case 31: return FamiliaCNAB240::Boleto;
    case 11: return FamiliaCNAB240::ComBarras;
    case 16:
    case 17:
    case 18: return FamiliaCNAB240::SemBarras;
    case 2:
    case 21:
    case 22:
    case 23:
    case 24:
    case 44:
    case 45:
    case 47: return FamiliaCNAB240::SemSegmento;
    default: return FamiliaCNAB240::Desconhecida;
    }
}

QString VersaoLoteCNAB240(int forma, const ParametroRemessa& parametro)
{
    switch (FamiliaDaForma(forma)) {
    case FamiliaCNAB240::Credito:
        // Only when the parameter's bank code reads as 41 does the parameter's version apply;
        // every other bank gets "045".
        return FormaLancamento(parametro.CODIGO_BANCO) == 41 ? parametro.VERSAO_LEIAUTE_ARQUIVO_PAGFOR : QStringLiteral("045");
    case FamiliaCNAB240::Boleto: return QStringLiteral("040");
    case FamiliaCNAB240::ComBarras:
    case FamiliaCNAB240::SemBarras: return QStringLiteral("012");
    case FamiliaCNAB240::SemSegmento:
        // Within this family, forma >= 44 means 44, 45 and 47; forms 21 to 24 get "012".
        if (forma == 2 || forma >= 44)
            return FormaLancamento(parametro.CODIGO_BANCO) == 41 ? parametro.VERSAO_LEIAUTE_ARQUIVO_PAGFOR
                                                                 : QStringLiteral("045");
        return QStringLiteral("012");
    case FamiliaCNAB240::Desconhecida: break;
    }
    // An unknown form gives an empty version.
    return {};
}

const TabelaCNAB240& HeaderArquivoCNAB240()
{
    static const auto t = MontaHeaderArquivo();
    return t;
}
const TabelaCNAB240& HeaderLoteCNAB240()
{
    static const auto t = MontaHeaderLote();
    return t;
}
const TabelaCNAB240& SegmentoA_CNAB240()
{
    static const auto t = MontaSegmentoA();
    return t;
}
const TabelaCNAB240& SegmentoB_CNAB240()
{
    static const auto t = MontaSegmentoB();
    return t;
}
const TabelaCNAB240& SegmentoJ_CNAB240()
{
    static const auto t = MontaSegmentoJ();
    return t;
}
const TabelaCNAB240& SegmentoJ52_CNAB240()
{
    static const auto t = MontaSegmentoJ52();
    return t;
}
const TabelaCNAB240& SegmentoO_CNAB240()
{
    static const auto t = MontaSegmentoO();
    return t;
}
const TabelaCNAB240& SegmentoW_CNAB240()
{
    static const auto t = MontaSegmentoW();
    return t;
}
const TabelaCNAB240& TrailerLoteCNAB240()
{
    static const auto t = MontaTrailerLote();
    return t;
}
const TabelaCNAB240& TrailerArquivoCNAB240()
{
    static const auto t = MontaTrailerArquivo();
    return t;
}

const TabelaCNAB240* SegmentoNDaForma(const SegmentosNCNAB240& variantes, int forma)
{
    // The returned pointer points into variantes, so it stays valid only as long as that
    // container. Callers pass the static SegmentosN maps.
    for (const SegmentoNCNAB240& v : variantes)
        if (std::find(v.formas.begin(), v.formas.end(), forma) != v.formas.end()) return &v.tabela;
    return nullptr;
}

std::vector<const TabelaCNAB240*> ComSegmentosN(std::vector<const TabelaCNAB240*> tabelas, const SegmentosNCNAB240& variantes)
{
    // The variants are appended after the given tables, in map order.
    for (const SegmentoNCNAB240& v : variantes) tabelas.push_back(&v.tabela);
    return tabelas;
}

const TabelaCNAB240& SegmentoN_CNAB240(int forma)
{
    if (const TabelaCNAB240* t = SegmentoNDaForma(SegmentosN(), forma)) return *t;
    // The message carries the form number, so the error names the form that was asked for.
    throw EConvertError(QStringLiteral("Forma de lançamento %1 sem segmento N").arg(forma));
}

// Any value other than 1 means no FGTS, and then no W is written.
bool PagamentoFGTS(const ItemArquivo& item) { return item.PAGAMENTO_FGTS == 1; }

namespace {

std::optional<FormaCNAB240> FormaGenerica(int forma, const ParametroRemessa& parametro)
{
    // The version is computed even for SemSegmento, which returns a batch with a version and no
    // detail tables.
    const QString versao = VersaoLoteCNAB240(forma, parametro);
    switch (FamiliaDaForma(forma)) {
    case FamiliaCNAB240::Credito: return FormaCNAB240{versao, {{&SegmentoA_CNAB240()}, {&SegmentoB_CNAB240()}}};
    case FamiliaCNAB240::Boleto: return FormaCNAB240{versao, {{&SegmentoJ_CNAB240()}, {&SegmentoJ52_CNAB240()}}};
    case FamiliaCNAB240::ComBarras: return FormaCNAB240{versao, {{&SegmentoO_CNAB240()}, {&SegmentoW_CNAB240(), &PagamentoFGTS}}};
    // SemBarras holds only forms 16 to 18, all of which are in SegmentosN, so this lookup does not
    // throw.
    case FamiliaCNAB240::SemBarras: return FormaCNAB240{versao, {{&SegmentoN_CNAB240(forma)}}};
    case FamiliaCNAB240::SemSegmento: return FormaCNAB240{versao, {}};
    case FamiliaCNAB240::Desconhecida: break;
    }
    // std::nullopt means the form has no batch in the generic layout.
    return std::nullopt;
}

}  // namespace

const LeiauteCNAB240& LeiauteGenericoCNAB240()
{
    static const LeiauteCNAB240 l{&HeaderArquivoCNAB240(), &HeaderLoteCNAB240(), &TrailerLoteCNAB240(), &TrailerArquivoCNAB240(),
                                  &FormaGenerica};
    return l;
}

std::vector<const TabelaCNAB240*> TabelasCNAB240()
{
    // Ten fixed tables, followed by the three segment N variants.
    return ComSegmentosN({&HeaderArquivoCNAB240(), &HeaderLoteCNAB240(), &SegmentoA_CNAB240(), &SegmentoB_CNAB240(),
                          &SegmentoJ_CNAB240(), &SegmentoJ52_CNAB240(), &SegmentoO_CNAB240(), &SegmentoW_CNAB240(),
                          &TrailerLoteCNAB240(), &TrailerArquivoCNAB240()},
                         SegmentosN());
}

std::vector<campos240::C> campos240::CamposSegmentoN21()
{
    // The state-tax fields for form 21, covering 133-230 after InicioSegmentoN in the Brasil
    // layout. The inscription and title number keep only their digits.
    return {
        {133, 140, Pic::Num, [](const F& f) { return A(f).INSCRICAO_ESTADUAL_TRIBUTO; }, {}, {Digitos, Primeiros}},
        {141, 156, Pic::Num, [](const F& f) { return A(f).NUMERO_TITULO; }, {}, {Digitos, Primeiros}},
        {157, 171, Pic::Num, [](const F& f) { return N(f.valores.V); }, {}, {}},
        Ze(172, 186),
        {187, 201, Pic::Num, [](const F& f) { return N(A(f).VALOR_MORA); }, {}, {}},
        {202, 216, Pic::Num, [](const F& f) { return N(A(f).MULTA); }, {}, {}},
        {217, 224, Pic::Num, [](const F& f) { return Data(A(f).DATA_VENCIMENTO_SEM_FORMATO); }, {}, {}},
        {225, 230, Pic::Num, [](const F& f) { return A(f).EXERCICIO; }, {}, {Primeiros}},
    };
}

std::vector<campos240::C> campos240::CamposSegmentoN22a24()
{
    // 133-134 writes the modality again as Pic::Num. 202-215 holds VALOR_MORA +
    // VALOR_OUTRAS_ENTIDADES in 14 positions, and 230 completes the 133-230 range.
    return {
        {133, 134, Pic::Num, [](const F& f) { return L(f).MODALIDADE_PAGAMENTO; }, {}, {Primeiros}},
        {135, 142, Pic::Num, [](const F& f) { return Data(A(f).DATA_VENCIMENTO_SEM_FORMATO); }, {}, {}},
        {143, 154, Pic::Num, [](const F& f) { return A(f).INSCRICAO_ESTADUAL_TRIBUTO; }, {}, {Digitos, Primeiros}},
        {155, 167, Pic::Num, [](const F& f) { return A(f).CODIGO_DIVIDA_ATIVA; }, {}, {Digitos, Primeiros}},
        {168, 173, Pic::Num, [](const F& f) { return A(f).EXERCICIO; }, {}, {Primeiros}},
        {174, 186, Pic::Num, [](const F& f) { return A(f).NUMERO_PARCELA_NOTIFICACAO; }, {}, {Digitos, Primeiros}},
        {187, 201, Pic::Num, [](const F& f) { return N(f.valores.V); }, {}, {}},
        {202, 215, Pic::Num, [](const F& f) { return N(A(f).VALOR_MORA + A(f).VALOR_OUTRAS_ENTIDADES); }, {}, {}},
        {216, 229, Pic::Num, [](const F& f) { return N(A(f).MULTA); }, {}, {}},
        Bl(230, 230),
    };
}

}  // namespace kelto
