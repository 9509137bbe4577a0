/*
 * Builds Bradesco's CNAB 240 record tables by layering differences over the generic tables or over
 * another Bradesco table. It also maps each launch form to its batch kind and its detail tables.
 * Each table is built once, on first use, in a function-local static, so the pointers that the map
 * and the layout hand out stay valid for the program's life. FormaBradesco looks a form up among
 * the segment N variants first and then in its switch. LeiauteBradescoCNAB240 ties the headers,
 * trailers and that map together.
 */
#include "cnab240/LayoutBradescoCNAB240.h"

#include "cnab240/CamposCNAB240.h"

namespace kelto {

namespace {

using namespace campos240;

// Every Bradesco record carries the bank code 237 at 001-003, whatever the account says.
TabelaCNAB240 Bradesco(const TabelaCNAB240& base, std::vector<C> diferencas)
{
    // Placed first among the differences, so no caller has to list it.
    diferencas.insert(diferencas.begin(), Fx(1, 3, Pic::Num, "237"));
    // A base named X becomes "X Bradesco".
    return ComDiferencas(base, base.nome + QStringLiteral(" Bradesco"), std::move(diferencas));
}

QString TipoConta(const F& f)
{
    // Account kinds "02" and "12" give "PP". Any other value, an empty one included, gives "CC".
    const QString& t = A(f).TIPO_CONTA_TITULO_PAGAR;
    return t == QLatin1String("02") || t == QLatin1String("12") ? QStringLiteral("PP") : QStringLiteral("CC");
}

// ---- file and batch headers ----
TabelaCNAB240 MontaHeaderArquivo()
{
    // Fixes the bank name and two numeric fields over the generic file header.
    return Bradesco(HeaderArquivoCNAB240(), {
                                                Fx(103, 132, Pic::Alfa, "BANCO BRADESCO"),
                                                Fx(164, 166, Pic::Num, "089"),
                                                Fx(167, 171, Pic::Num, "01600"),
                                            });
}

TabelaCNAB240 MontaHeaderLote()
{
    return Bradesco(HeaderLoteCNAB240(),
                    {
                        // the agreement as text: its first 9 characters, then blanks
                        {33, 52, Pic::Alfa, [](const F& f) { return P(f).CODIGO_CONVENIO_PAGAMENTO.left(9); }, {}, {}},
                        Fx(223, 224, Pic::Num, "01"),
                    });
}

// ---- segment A: clearing-house code by form and bank; purposes and account kind by form ----
TabelaCNAB240 MontaSegmentoA()
{
    // The clearing-house code at 018-020 is computed per item from the supplier's bank and the
    // form, and 218-229 are blanked.
    return Bradesco(SegmentoA_CNAB240(), {
                                             {18,
                                              20,
                                              Pic::Num,
                                              [](const F& f) {
                                                  // Both text fields go through FormaLancamento to
                                                  // become the ints that CompensacaoBradescoCNAB240
                                                  // compares.
                                                  return CompensacaoBradescoCNAB240(FormaLancamento(A(f).CODIGO_BANCO_FORNECEDOR),
                                                                                    FormaLancamento(A(f).MODALIDADE_PAGAMENTO));
                                              },
                                              {},
                                              {}},
                                             Bl(218, 229),
                                         });
}

TabelaCNAB240 MontaSegmentoADoc()
{
    // DOC builds on Bradesco's segment A, so it already has the bank code and computed clearing
    // code. It only writes the purpose and account kind into 218-226, inside the range that
    // segment A blanks.
    return ComDiferencas(SegmentoA_BradescoCNAB240(), QStringLiteral("segmento A Bradesco DOC"),
                         {
                             {218, 219, Pic::Num, [](const F& f) { return A(f).FINALIDADE_DOC; }, {}, {}},
                             {225, 226, Pic::Alfa, &TipoConta, {}, {}},
                         });
}

TabelaCNAB240 MontaSegmentoATed()
{
    // TED is the same as DOC except that the purpose takes five positions, at 220-224.
    return ComDiferencas(SegmentoA_BradescoCNAB240(), QStringLiteral("segmento A Bradesco TED"),
                         {
                             {220, 224, Pic::Num, [](const F& f) { return A(f).FINALIDADE_DOC; }, {}, {}},
                             {225, 226, Pic::Alfa, &TipoConta, {}, {}},
                         });
}

TabelaCNAB240 MontaSegmentoAPix()
{
    // PIX also builds on Bradesco's segment A, blanking the bank, agency and account positions and
    // writing the PIX information at 178-217.
    return ComDiferencas(SegmentoA_BradescoCNAB240(), QStringLiteral("segmento A Bradesco PIX"),
                         {
                             Bl(21, 43),  // no bank, agency or account: the PIX data identifies the beneficiary
                             {178, 217, Pic::Alfa, [](const F& f) { return A(f).INFORMACAO_PIX; }, {}, {}},
                         });
}

// ---- segment B ----
TabelaCNAB240 MontaSegmentoB() { return Bradesco(SegmentoB_CNAB240(), {Bl(227, 240)}); }

TabelaCNAB240 MontaSegmentoBPixChave()
{
    // The key type, the PIX information and the key are read from the item as typed.
    return ComDiferencas(SegmentoB_BradescoCNAB240(), QStringLiteral("segmento B Bradesco PIX"),
                         {
                             {15, 17, Pic::Alfa, [](const F& f) { return A(f).TIPO_CHAVE; }, {}, {}},
                             {63, 127, Pic::Alfa, [](const F& f) { return A(f).INFORMACAO_PIX; }, {}, {}},
                             {128, 226, Pic::Alfa, [](const F& f) { return A(f).CHAVE_PIX; }, {}, {}},
                         });
}

TabelaCNAB240 MontaSegmentoBPixQrCode()
{
    // Layered over the PIX-key segment B, so it keeps the key-type, information and key fields and
    // only adds the QR code at 33-62.
    return ComDiferencas(SegmentoB_PixChaveBradescoCNAB240(), QStringLiteral("segmento B Bradesco PIX QR Code"),
                         {
                             {33, 62, Pic::Alfa, [](const F& f) { return A(f).PIX_QRCODE; }, {}, {}},
                         });
}

// ---- segments J and J-52: the boleto's, and the PIX complement of a credit ----
TabelaCNAB240 MontaSegmentoJ() { return Bradesco(SegmentoJ_CNAB240(), {}); }

TabelaCNAB240 MontaSegmentoJPix()
{
    // Zeros at 018-061 over Bradesco's segment J.
    return ComDiferencas(SegmentoJ_BradescoCNAB240(), QStringLiteral("segmento J Bradesco PIX"), {Ze(18, 61)});
}

TabelaCNAB240 MontaSegmentoJ52() { return Bradesco(SegmentoJ52_CNAB240(), {}); }

TabelaCNAB240 MontaSegmentoJ52PixChave()
{
    // The PIX J-52 writes 01 at 016-017 and blanks 132-240. The QR-code variant below fills that
    // range.
    return ComDiferencas(SegmentoJ52_BradescoCNAB240(), QStringLiteral("segmento J-52 Bradesco PIX"),
                         {
                             Fx(16, 17, Pic::Num, "01"),
                             Bl(132, 240),
                         });
}

TabelaCNAB240 MontaSegmentoJ52PixQrCode()
{
    // Splits the blanked 132-240 between the QR code (132-210) and the key (211-240).
    return ComDiferencas(SegmentoJ52_PixChaveBradescoCNAB240(), QStringLiteral("segmento J-52 Bradesco PIX QR Code"),
                         {
                             {132, 210, Pic::Alfa, [](const F& f) { return A(f).PIX_QRCODE; }, {}, {}},
                             {211, 240, Pic::Alfa, [](const F& f) { return A(f).CHAVE_PIX; }, {}, {}},
                         });
}

// ---- segments O and W ----
TabelaCNAB240 MontaSegmentoO() { return Bradesco(SegmentoO_CNAB240(), {}); }

TabelaCNAB240 MontaSegmentoW()
{
    // ID_CONTRIBUINTE goes through SoAlfanumericos, so punctuation in it never reaches 187-200.
    // Position 228 and 229-230 are blanked as two fields.
    return Bradesco(SegmentoW_CNAB240(),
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

// ---- segment N: the generic DARF, GPS and simplified DARF, and two state tax forms ----
TabelaCNAB240 MontaSegmentoN(int forma) { return Bradesco(SegmentoN_CNAB240(forma), {}); }

// 001-132 of segment N with 133-230 open for the forms that write no tribute identifier there.
TabelaCNAB240 InicioSegmentoN() { return Bradesco(SegmentoN_CNAB240(16), {Bl(133, 230)}); }

TabelaCNAB240 MontaSegmentoN21()
{
    // The base is form 16's segment N with 133-230 blanked, so 001-132 come from that form
    // whatever the state form is.
    return ComDiferencas(InicioSegmentoN(), QStringLiteral("segmento N Bradesco 21"), CamposSegmentoN21());
}

TabelaCNAB240 MontaSegmentoN22a24()
{
    return ComDiferencas(InicioSegmentoN(), QStringLiteral("segmento N Bradesco 22 a 24"), CamposSegmentoN22a24());
}

// Which variant of segment N each launch form writes.
const SegmentosNCNAB240& SegmentosN()
{
    // A key lists every form that shares a table, so forms 22, 23 and 24 write the same segment N.
    static const SegmentosNCNAB240 v{
        {{16}, MontaSegmentoN(16)},
        {{17}, MontaSegmentoN(17)},
        {{18}, MontaSegmentoN(18)},
        {{21}, MontaSegmentoN21()},
        {{22, 23, 24}, MontaSegmentoN22a24()},
    };
    return v;
}

// ---- trailers ----
TabelaCNAB240 MontaTrailerLote() { return Bradesco(TrailerLoteCNAB240(), {}); }
TabelaCNAB240 MontaTrailerArquivo() { return Bradesco(TrailerArquivoCNAB240(), {}); }

// ---- the segment map ----
std::optional<FormaCNAB240> FormaBradesco(int forma, const ParametroRemessa&)
{
    const QString credito = QStringLiteral("045"), boleto = QStringLiteral("040"), tributo = QStringLiteral("012");
    // Segment N forms are checked before the switch, each as a tributo batch with one detail.
    if (const TabelaCNAB240* n = SegmentoNDaForma(SegmentosN(), forma)) return FormaCNAB240{tributo, {{n}}};
    switch (forma) {
    case 1:
    // Forms 1 and 2 write the same plain segments A and B.
    case 2: return FormaCNAB240{credito, {{&SegmentoA_BradescoCNAB240()}, {&SegmentoB_BradescoCNAB240()}}};
    case 3: return FormaCNAB240{credito, {{&SegmentoA_DocBradescoCNAB240()}, {&SegmentoB_BradescoCNAB240()}}};
    case 41:
    case 43:
    // Forms 41, 43 and 44 share the TED segment A.
    case 44: return FormaCNAB240{credito, {{&SegmentoA_TedBradescoCNAB240()}, {&SegmentoB_BradescoCNAB240()}}};
    case 45:
        // No condition is given to these four details, so each item of a form-45 batch writes A,
        // B, J and J-52.
        return FormaCNAB240{credito,
                            {{&SegmentoA_PixBradescoCNAB240()},
                             {&SegmentoB_PixChaveBradescoCNAB240()},
                             {&SegmentoJ_PixBradescoCNAB240()},
                             {&SegmentoJ52_PixChaveBradescoCNAB240()}}};
    // Form 47 differs from 45 only in the QR-code variants of B and J-52.
    case 47:
        return FormaCNAB240{credito,
                            {{&SegmentoA_PixBradescoCNAB240()},
                             {&SegmentoB_PixQrCodeBradescoCNAB240()},
                             {&SegmentoJ_PixBradescoCNAB240()},
                             {&SegmentoJ52_PixQrCodeBradescoCNAB240()}}};
    case 30:
    case 31: return FormaCNAB240{boleto, {{&SegmentoJ_BradescoCNAB240()}, {&SegmentoJ52_BradescoCNAB240()}}};
    // Segment O is written for every item. Segment W is written only where PagamentoFGTS accepts
    // the item.
    case 11: return FormaCNAB240{tributo, {{&SegmentoO_BradescoCNAB240()}, {&SegmentoW_BradescoCNAB240(), &PagamentoFGTS}}};
    // Any other form has no map entry, and the writer raises EConvertError for its batch.
    default: return std::nullopt;
    }
}

}  // namespace

QString CompensacaoBradescoCNAB240(int bancoFavorecido, int forma)
{
    // The order decides. The PIX forms give 009 whatever the bank. A beneficiary at bank 237 then
    // gives 000. Form 3 at bank 341 gives 700, but at 237 gives 000. Form 45 at 237 still gives
    // 009.
    if (forma == 45 || forma == 47) return QStringLiteral("009");
    if (bancoFavorecido == 237) return QStringLiteral("000");
    if (forma == 3) return QStringLiteral("700");
    if (forma == 41 || forma == 43 || forma == 44) return QStringLiteral("018");
    return QStringLiteral("000");
}

QString SoAlfanumericos(const QString& texto)
{
    QString r;
    // Keeps ASCII digits and letters only, so "12.345.678/0001-90" becomes "12345678000190".
    // Accented letters are dropped too.
    for (QChar c : texto)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) r += c;
    return r;
}

const TabelaCNAB240& HeaderArquivoBradescoCNAB240()
{
    // The table is built on the first call only. The language guarantees a single initialization
    // even when the first calls run concurrently.
    static const auto t = MontaHeaderArquivo();
    return t;
}
const TabelaCNAB240& HeaderLoteBradescoCNAB240()
{
    static const auto t = MontaHeaderLote();
    return t;
}
const TabelaCNAB240& SegmentoA_BradescoCNAB240()
{
    static const auto t = MontaSegmentoA();
    return t;
}
const TabelaCNAB240& SegmentoA_DocBradescoCNAB240()
{
    static const auto t = MontaSegmentoADoc();
    return t;
}
const TabelaCNAB240& SegmentoA_TedBradescoCNAB240()
{
    static const auto t = MontaSegmentoATed();
    return t;
}
const TabelaCNAB240& SegmentoA_PixBradescoCNAB240()
{
    static const auto t = MontaSegmentoAPix();
    return t;
}
const TabelaCNAB240& SegmentoB_BradescoCNAB240()
{
    static const auto t = MontaSegmentoB();
    return t;
}
const TabelaCNAB240& SegmentoB_PixChaveBradescoCNAB240()
{
    static const auto t = MontaSegmentoBPixChave();
    return t;
}
const TabelaCNAB240& SegmentoB_PixQrCodeBradescoCNAB240()
{
    static const auto t = MontaSegmentoBPixQrCode();
    return t;
}
const TabelaCNAB240& SegmentoJ_BradescoCNAB240()
{
    static const auto t = MontaSegmentoJ();
    return t;
}
const TabelaCNAB240& SegmentoJ_PixBradescoCNAB240()
{
    static const auto t = MontaSegmentoJPix();
    return t;
}
const TabelaCNAB240& SegmentoJ52_BradescoCNAB240()
{
    static const auto t = MontaSegmentoJ52();
    return t;
}
const TabelaCNAB240& SegmentoJ52_PixChaveBradescoCNAB240()
{
    static const auto t = MontaSegmentoJ52PixChave();
    return t;
}
const TabelaCNAB240& SegmentoJ52_PixQrCodeBradescoCNAB240()
{
    static const auto t = MontaSegmentoJ52PixQrCode();
    return t;
}
const TabelaCNAB240& SegmentoO_BradescoCNAB240()
{
    static const auto t = MontaSegmentoO();
    return t;
}
const TabelaCNAB240& SegmentoW_BradescoCNAB240()
{
    static const auto t = MontaSegmentoW();
    return t;
}
const TabelaCNAB240& TrailerLoteBradescoCNAB240()
{
    static const auto t = MontaTrailerLote();
    return t;
}
const TabelaCNAB240& TrailerArquivoBradescoCNAB240()
{
    static const auto t = MontaTrailerArquivo();
    return t;
}

std::vector<const TabelaCNAB240*> TabelasBradescoCNAB240()
{
    // The fixed tables, with the segment N variants from SegmentosN added by ComSegmentosN.
    return ComSegmentosN({&HeaderArquivoBradescoCNAB240(), &HeaderLoteBradescoCNAB240(), &SegmentoA_BradescoCNAB240(),
                          &SegmentoA_DocBradescoCNAB240(), &SegmentoA_TedBradescoCNAB240(), &SegmentoA_PixBradescoCNAB240(),
                          &SegmentoB_BradescoCNAB240(), &SegmentoB_PixChaveBradescoCNAB240(),
                          &SegmentoB_PixQrCodeBradescoCNAB240(), &SegmentoJ_BradescoCNAB240(), &SegmentoJ_PixBradescoCNAB240(),
                          &SegmentoJ52_BradescoCNAB240(), &SegmentoJ52_PixChaveBradescoCNAB240(),
                          &SegmentoJ52_PixQrCodeBradescoCNAB240(), &SegmentoO_BradescoCNAB240(), &SegmentoW_BradescoCNAB240(),
                          &TrailerLoteBradescoCNAB240(), &TrailerArquivoBradescoCNAB240()},
                         SegmentosN());
}

const LeiauteCNAB240& LeiauteBradescoCNAB240()
{
    // Only the four fixed records and the form map are given here.
    static const LeiauteCNAB240 l{&HeaderArquivoBradescoCNAB240(), &HeaderLoteBradescoCNAB240(), &TrailerLoteBradescoCNAB240(),
                                  &TrailerArquivoBradescoCNAB240(), &FormaBradesco};
    return l;
}

}  // namespace kelto
