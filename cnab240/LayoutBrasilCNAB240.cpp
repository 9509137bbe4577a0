/*
 * Builds Banco do Brasil's CNAB 240 tables by taking each generic table and handing ComDiferencas
 * a list of replacement entries by position, with Brasil() putting "001" at 001-003 of every
 * record but J-52. Each public accessor builds its table once in a function-local static and
 * returns a reference. Some tables are built from other Brasil tables: the payment-order A from
 * the Brasil A, and N 21 and N 22 to 24 from InicioSegmentoN. FormaBrasil turns a launch form into
 * batch version "020" and its segment tables, trying the segment N map first, and
 * LeiauteBrasilCNAB240 bundles that mapping with the headers and trailers.
 */
#include "cnab240/LayoutBrasilCNAB240.h"

#include "cnab240/CamposCNAB240.h"
#include "cnab240/CodigoBarras.h"
#include "shared/U_RotinasTexto.h"

namespace kelto {

namespace {

using namespace campos240;

// Every record but J-52 carries 001 at 001-003, whatever the account says.
TabelaCNAB240 Brasil(const TabelaCNAB240& base, std::vector<C> diferencas)
{
    // The list is taken by value, so the bank code can go in at its front before the whole list is
    // moved into ComDiferencas together with the base table and a name ending in " Brasil".
    diferencas.insert(diferencas.begin(), Fx(1, 3, Pic::Num, "001"));
    return ComDiferencas(base, base.nome + QStringLiteral(" Brasil"), std::move(diferencas));
}

QString SoAlfanumericos(const QString& texto)
{
    QString r;
    // The test is ASCII only, so accented letters, punctuation and spaces are all dropped:
    // "12.345.678/0001-90" gives "12345678000190".
    for (QChar c : texto)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) r += c;
    return r;
}

// The agreement: its first 9 characters as 9(9), then the bank's product "0126".
C Convenio()
{
    // left(9) cuts a longer agreement before RetZero fills it to width 9, so when RetZero gives 9
    // characters, 13 of the 20 positions 033-052 are written. The generic header instead writes
    // the whole agreement there.
    return {33,        52,
            Pic::Alfa, [](const F& f) { return RetZero(P(f).CODIGO_CONVENIO_PAGAMENTO.left(9), 9) + QStringLiteral("0126"); },
            {},        {}};
}

TabelaCNAB240 MontaHeaderArquivo()
{
    // Beyond the name, version 030 and density 00000, the entry for 172-191 also replaces the
    // generic "PIX" marker at 172-174. This header therefore never carries that marker.
    return Brasil(HeaderArquivoCNAB240(), {
                                              Convenio(),
                                              Fx(103, 132, Pic::Alfa, "BANCO DO BRASIL"),
                                              Fx(164, 166, Pic::Num, "030"),
                                              Fx(167, 171, Pic::Num, "00000"),
                                              Bl(172, 191),
                                              Bl(192, 211),
                                              Bl(212, 222),
                                              Bl(223, 225),
                                              Fx(226, 228, Pic::Num, "000"),
                                              Bl(229, 230),
                                              Bl(231, 240),
                                          });
}

// 033-052 replaces the generic 033-041 agreement and the 042-052 entry. 223-240 also covers the
// generic 223-224 form of payment, so this batch header never writes "01" there.
TabelaCNAB240 MontaHeaderLote() { return Brasil(HeaderLoteCNAB240(), {Convenio(), Bl(223, 240)}); }

TabelaCNAB240 MontaSegmentoA()
{
    // The 178-229 entry covers the generic 218-226 fields (service type, DOC purpose, PP/CC
    // account type) and 227-229. Only the generic "0" at 230 and the 231-240 entry survive after
    // it.
    return Brasil(SegmentoA_CNAB240(),
                  {
                      {18, 20, Pic::Num, [](const F& f) { return CompensacaoBrasilCNAB240(A(f)); }, {}, {}},
                      // a DOC names no agency digit
                      {29,
                       29,
                       Pic::Alfa,
                       [](const F& f) {
                           // FormaLancamento gives -1 for a modality that is not a number, so only
                           // a batch whose form reads exactly 3 loses the agency digit.
                           return FormaLancamento(L(f).MODALIDADE_PAGAMENTO) == 3 ? QString() : A(f).DIGITO_AGENCIA_FORNECEDOR;
                       },
                       {},
                       {Primeiros}},
                      Bl(178, 229),
                  });
}

TabelaCNAB240 MontaSegmentoAOrdem()
{
    // This table is built on the Brasil A rather than the generic one, so it keeps 001, the
    // clearing code and the 029 rule. It then replaces 021-043: bank, agency, agency digit,
    // account and both account digits.
    return ComDiferencas(SegmentoA_BrasilCNAB240(), QStringLiteral("segmento A Brasil ordem de pagamento"), {Bl(21, 43)});
}

// 211-225 and 226-240 cover the generic "0" at 226 and "000000" at 227-232.
TabelaCNAB240 MontaSegmentoB() { return Brasil(SegmentoB_CNAB240(), {Bl(211, 225), Bl(226, 240)}); }

// The bank builds a missing bar code from the current due date.
QString CodigoBarras(const F& f)
{
    // The copy is a local ItemArquivo, so swapping the due date affects only this bar code and
    // leaves the row's data unchanged.
    ItemArquivo item = A(f);
    item.DATA_VENCIMENTO_ORIGINAL = item.DATA_VENCIMENTO_SEM_FORMATO;
    return CodigoBarrasSegmentoJ(item);
}

TabelaCNAB240 MontaSegmentoJ()
{
    // 092-099 writes the current due date in place of DATA_VENCIMENTO_ORIGINAL, so it matches the
    // date fed into the bar code. 203-222 writes NOSSO_NUMERO over the generic 203-222 entry.
    return Brasil(SegmentoJ_CNAB240(),
                  {
                      {18, 61, Pic::Num, &CodigoBarras, {}, {}},
                      {92, 99, Pic::Num, [](const F& f) { return Data(A(f).DATA_VENCIMENTO_SEM_FORMATO); }, {}, {}},
                      {203, 222, Pic::Alfa, [](const F& f) { return A(f).NOSSO_NUMERO; }, {}, {Primeiros}},
                  });
}

// The only record whose 001-003 carry the account's bank code.
TabelaCNAB240 MontaSegmentoJ52() { return ComDiferencas(SegmentoJ52_CNAB240(), QStringLiteral("segmento J-52 Brasil"), {}); }

TabelaCNAB240 MontaSegmentoO()
{
    // 092-099 takes DATA_VENCIMENTO_SEM_FORMATO instead of DATA_VENCIMENTO_BOLETO. 100-107 takes
    // DATA_PAGAMENTO, the date segments A and N also write, instead of DATA_PAGAMENTO_BOLETO.
    return Brasil(SegmentoO_CNAB240(),
                  {
                      {92, 99, Pic::Num, [](const F& f) { return Data(A(f).DATA_VENCIMENTO_SEM_FORMATO); }, {}, {}},
                      {100, 107, Pic::Num, [](const F& f) { return Data(G(f).DATA_PAGAMENTO); }, {}, {}},
                  });
}

TabelaCNAB240 MontaSegmentoW()
{
    // The generic W puts the seal at 179-189. Here 179-230 are laid out again, with the seal moved
    // to 217-227. The contributor identifier keeps only its letters and digits, so
    // "12.345.678/0001-90" is written as 14 digits.
    return Brasil(SegmentoW_CNAB240(),
                  {
                      {179, 184, Pic::Alfa, [](const F& f) { return A(f).CODIGO_RECEITA_TRIBUTO; }, {}, {Primeiros}},
                      {185, 186, Pic::Alfa, [](const F& f) { return A(f).TIPO_CONTRIBUINTE; }, {}, {Primeiros}},
                      {187, 200, Pic::Alfa, [](const F& f) { return SoAlfanumericos(A(f).ID_CONTRIBUINTE); }, {}, {Primeiros}},
                      {201, 216, Pic::Alfa, [](const F& f) { return A(f).ID_FGTS; }, {}, {Primeiros}},
                      {217, 225, Pic::Num, [](const F& f) { return A(f).NUMERO_LACRE_CONECT_SOCIAL; }, {}, {Primeiros}},
                      {226, 227, Pic::Num, [](const F& f) { return A(f).DIGITO_LACRE_CONECT_SOCIAL; }, {}, {Primeiros}},
                      Bl(228, 228),
                      Bl(229, 230),
                  });
}

// The revenue code of segment N is a number here.
C Receita()
{
    // The generic N writes the same revenue code at 111-116 as Pic::Alfa.
    return {111, 116, Pic::Num, [](const F& f) { return A(f).CODIGO_RECEITA_TRIBUTO; }, {}, {Primeiros}};
}

TabelaCNAB240 MontaSegmentoN(int forma)
{
    std::vector<C> d{Receita()};
    // Only the DARF form 16 turns the reference number at 143-159 into Pic::Num; forms 17 and 18
    // keep the generic entries.
    if (forma == 16)
        d.push_back({143, 159, Pic::Num, [](const F& f) { return A(f).NUMERO_REFERENCIA_TRIBUTO; }, {}, {Primeiros}});
    // SegmentoN_CNAB240 throws for forms without a generic variant, so only 16, 17 and 18 may be
    // passed here.
    return Brasil(SegmentoN_CNAB240(forma), std::move(d));
}

// 001-132 of segment N with 133-230 open for the forms that write no tribute identifier there.
TabelaCNAB240 InicioSegmentoN() { return Brasil(SegmentoN_CNAB240(16), {Receita(), Bl(133, 230)}); }

TabelaCNAB240 MontaSegmentoN21()
{
    // InicioSegmentoN starts from the generic form-16 table, so it keeps 001-132. It then replaces
    // 133-230, which include the modality at 133-134, before CamposSegmentoN21 lays out its own
    // 133-230.
    return ComDiferencas(InicioSegmentoN(), QStringLiteral("segmento N Brasil 21"), CamposSegmentoN21());
}

TabelaCNAB240 MontaSegmentoN22a24()
{
    return ComDiferencas(InicioSegmentoN(), QStringLiteral("segmento N Brasil 22 a 24"), CamposSegmentoN22a24());
}

// Which variant of segment N each launch form writes.
const SegmentosNCNAB240& SegmentosN()
{
    // Built once on first use. Forms 22, 23 and 24 share a single table, and SegmentoNDaForma
    // returns the first entry that lists the form.
    static const SegmentosNCNAB240 v{
        {{16}, MontaSegmentoN(16)},
        {{17}, MontaSegmentoN(17)},
        {{18}, MontaSegmentoN(18)},
        {{21}, MontaSegmentoN21()},
        {{22, 23, 24}, MontaSegmentoN22a24()},
    };
    return v;
}

TabelaCNAB240 MontaTrailerLote()
{
    return Brasil(TrailerLoteCNAB240(), {
                                            {60,
                                             65,
                                             Pic::Alfa,
                                             [](const F& f) {
                                                 // Only the bar-code batches 30 and 31 get "000000".
                                                 // Every other form gets an empty value, whereas the
                                                 // generic trailer fixes "000000" for all forms.
                                                 const int forma = FormaLancamento(L(f).MODALIDADE_PAGAMENTO);
                                                 return forma == 30 || forma == 31 ? QStringLiteral("000000") : QString();
                                             },
                                             {},
                                             {}},
                                        });
}

TabelaCNAB240 MontaTrailerArquivo() { return Brasil(TrailerArquivoCNAB240(), {}); }

std::optional<FormaCNAB240> FormaBrasil(int forma, const ParametroRemessa&)
{
    // Every batch here gets "020", whatever VersaoLoteCNAB240 would choose, and the
    // ParametroRemessa is not read.
    const QString versao = QStringLiteral("020");
    // Forms 21 to 24, which the generic map sends out with no segment, reach a segment N table
    // here because this lookup runs before the switch.
    if (const TabelaCNAB240* n = SegmentoNDaForma(SegmentosN(), forma)) return FormaCNAB240{versao, {{n}}};
    switch (forma) {
    case 1:
    case 2:
    case 3:
    case 4:
    // Form 04 has no family in FamiliaDaForma, so only this map gives it a batch.
    case 5: return FormaCNAB240{versao, {{&SegmentoA_BrasilCNAB240()}, {&SegmentoB_BrasilCNAB240()}}};
    case 10: return FormaCNAB240{versao, {{&SegmentoA_OrdemBrasilCNAB240()}, {&SegmentoB_BrasilCNAB240()}}};
    case 30:
    case 31: return FormaCNAB240{versao, {{&SegmentoJ_BrasilCNAB240()}, {&SegmentoJ52_BrasilCNAB240()}}};
    // W is written only for rows where PagamentoFGTS holds, that is PAGAMENTO_FGTS == 1.
    case 11: return FormaCNAB240{versao, {{&SegmentoO_BrasilCNAB240()}, {&SegmentoW_BrasilCNAB240(), &PagamentoFGTS}}};
    default: return std::nullopt;
    }
}

}  // namespace

QString CompensacaoBrasilCNAB240(const ItemArquivo& item)
{
    // FormaLancamento parses the beneficiary's bank as a number, so "001", "1" and " 01 " all
    // count as Banco do Brasil.
    if (FormaLancamento(item.CODIGO_BANCO_FORNECEDOR) == 1) return QStringLiteral("000");
    const int forma = FormaLancamento(item.MODALIDADE_PAGAMENTO);
    if (forma == 2 || forma == 4 || forma == 5) return QStringLiteral("000");
    // Example: document 4999.99 and gross 5000.00 give "018", since both values must be below the
    // limit for "700".
    if (item.CODIGO_COMPENSACAO.trimmed() == QLatin1String("018")) {
        constexpr qint64 kLimiteDoc = 500000;  // 5000.00: from here on the bank sends a TED
        return item.VALOR_DOCUMENTO < kLimiteDoc && item.VALOR_BRUTO < kLimiteDoc ? QStringLiteral("700") : QStringLiteral("018");
    }
    // Other codes are cut to three characters, upper-cased, filled by RetZero to width 3 and
    // stripped of accents, in that order.
    return RemoveAcentos(RetZero(UpperCase(item.CODIGO_COMPENSACAO.left(3)), 3));
}

const TabelaCNAB240& HeaderArquivoBrasilCNAB240()
{
    // Each accessor builds its table once, on the first call, under the language's one-time
    // initialization of function-local statics. Later calls return the same object.
    static const auto t = MontaHeaderArquivo();
    return t;
}
const TabelaCNAB240& HeaderLoteBrasilCNAB240()
{
    static const auto t = MontaHeaderLote();
    return t;
}
const TabelaCNAB240& SegmentoA_BrasilCNAB240()
{
    static const auto t = MontaSegmentoA();
    return t;
}
const TabelaCNAB240& SegmentoA_OrdemBrasilCNAB240()
{
    static const auto t = MontaSegmentoAOrdem();
    return t;
}
const TabelaCNAB240& SegmentoB_BrasilCNAB240()
{
    static const auto t = MontaSegmentoB();
    return t;
}
const TabelaCNAB240& SegmentoJ_BrasilCNAB240()
{
    static const auto t = MontaSegmentoJ();
    return t;
}
const TabelaCNAB240& SegmentoJ52_BrasilCNAB240()
{
    static const auto t = MontaSegmentoJ52();
    return t;
}
const TabelaCNAB240& SegmentoO_BrasilCNAB240()
{
    static const auto t = MontaSegmentoO();
    return t;
}
const TabelaCNAB240& SegmentoW_BrasilCNAB240()
{
    static const auto t = MontaSegmentoW();
    return t;
}
const TabelaCNAB240& TrailerLoteBrasilCNAB240()
{
    static const auto t = MontaTrailerLote();
    return t;
}
const TabelaCNAB240& TrailerArquivoBrasilCNAB240()
{
    static const auto t = MontaTrailerArquivo();
    return t;
}

std::vector<const TabelaCNAB240*> TabelasBrasilCNAB240()
{
    // Eleven fixed tables, followed by the segment N variants in the order SegmentosN lists them.
    return ComSegmentosN({&HeaderArquivoBrasilCNAB240(), &HeaderLoteBrasilCNAB240(), &SegmentoA_BrasilCNAB240(),
                          &SegmentoA_OrdemBrasilCNAB240(), &SegmentoB_BrasilCNAB240(), &SegmentoJ_BrasilCNAB240(),
                          &SegmentoJ52_BrasilCNAB240(), &SegmentoO_BrasilCNAB240(), &SegmentoW_BrasilCNAB240(),
                          &TrailerLoteBrasilCNAB240(), &TrailerArquivoBrasilCNAB240()},
                         SegmentosN());
}

const LeiauteCNAB240& LeiauteBrasilCNAB240()
{
    // The layout holds only pointers to the static tables and to FormaBrasil, so it stays valid
    // for the whole run.
    static const LeiauteCNAB240 l{&HeaderArquivoBrasilCNAB240(), &HeaderLoteBrasilCNAB240(), &TrailerLoteBrasilCNAB240(),
                                  &TrailerArquivoBrasilCNAB240(), &FormaBrasil};
    return l;
}

}  // namespace kelto
