// The cheque's texts without a printer or a database: the amount in words over the two lines in
// both layouts, the payee fill, the month names and the text copies with their pages.
#include "printing/TextoCheque.h"
#include "shared/U_Extenso.h"

#include "platform/core/Excecoes.h"

#include <gtest/gtest.h>

using namespace kelto;
using namespace kelto::cheque;
using namespace Qt::StringLiterals;

namespace {

// Builds n stars, the fill the cheque texts put after the amount in words and the payee.
QString E(int n) { return QString(n, u'*'); }

struct CasoExtenso {
    double valor;
    bool comValor;
    QString linha1, linha2;
};

TEST(ExtensoEmDuasLinhas, BothLayoutsOfTheAmountsOfTheWordsTable)
{
    // Only a to z are raised to upper case, so accented letters such as the ã of MILHãO stay lower
    // case in every expected line.
    const QString milhao = QStringLiteral("UM MILHãO, DUZENTOS E TRINTA E QUATRO MIL, QUINHENTOS E SESSENTA E SETE REAIS E "
                                          "OITENTA E NOVE CENTAVOS");
    const CasoExtenso casos[] = {
        {1.00, false, u"(UM REAL"_s + E(46) + u")"_s, u"("_s + E(54) + u")"_s},
        {1.00, true, u"(1,00)(UM REAL"_s + E(39) + u")"_s, u"("_s + E(57) + u")"_s},
        {1150.00, false, u"(UM MIL, CENTO E CINQUENTA REAIS"_s + E(22) + u")"_s, u"("_s + E(54) + u")"_s},
        {1150.00, true, u"(1.150,00)(UM MIL, CENTO E CINQUENTA REAIS"_s + E(11) + u")"_s, u"("_s + E(57) + u")"_s},
        {2500000.00, false, u"(DOIS MILHõES E QUINHENTOS MIL REAIS"_s + E(18) + u")"_s, u"("_s + E(54) + u")"_s},
        {2500000.00, true, u"(2.500.000,00)(DOIS MILHõES E QUINHENTOS MIL REAIS"_s + E(3) + u")"_s, u"("_s + E(57) + u")"_s},
        // Words that go on to line 2 are split anywhere, even inside a word.
        {1234567.89, false, u"("_s + milhao.left(55), milhao.mid(55) + E(5) + u")"_s},
        {1234567.89, true, u"(1.234.567,89)("_s + milhao.left(40), milhao.mid(40) + u")"_s},
    };
    TExtenso extenso;
    for (const CasoExtenso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.valor, 0, 'f', 2).arg(c.comValor).toStdString());
        // The words come from TExtenso and then pass through MaiusculasAZ, the same path the
        // expected strings assume.
        const QString W = MaiusculasAZ(extenso.GetExtenso(c.valor));
        const LinhasExtenso l = ExtensoEmDuasLinhas(W, ValorFormatado(c.valor), c.comValor);
        EXPECT_EQ(l.linha1, c.linha1);
        EXPECT_EQ(l.linha2, c.linha2);
    }
}

TEST(ExtensoEmDuasLinhas, FortyCharactersAndTheLineEnds)
{
    const QString quarenta(40, u'A');
    LinhasExtenso l = ExtensoEmDuasLinhas(quarenta, {}, false);
    EXPECT_EQ(l.linha1, u"("_s + quarenta + E(13) + u")"_s);
    EXPECT_EQ(l.linha2, u"("_s + E(54) + u")"_s);
    // 54 characters fill line 1 without a star; line 2 is all stars, without a prefix.
    l = ExtensoEmDuasLinhas(QString(54, u'B'), {}, false);
    EXPECT_EQ(l.linha1, u"("_s + QString(54, u'B'));
    EXPECT_EQ(l.linha2, E(54) + u")"_s);
    // Longer than both lines: cut at position 110, no ")".
    l = ExtensoEmDuasLinhas(QString(120, u'C'), {}, false);
    EXPECT_EQ(l.linha1, u"("_s + QString(55, u'C'));
    EXPECT_EQ(l.linha2, QString(55, u'C'));
}

// The payee is padded with stars to 55 characters (40 + 15) and longer names are left as they are;
// month numbers outside 1 to 12 give an empty name; the date text is the place, a comma, a
// two-digit day, four spaces and the month.
TEST(TextoCheque, PayeeFillMonthsAndPlace)
{
    EXPECT_EQ(NominalComEstrelas(QString(40, u'X')), QString(40, u'X') + E(15));
    EXPECT_EQ(NominalComEstrelas(QString(60, u'X')), QString(60, u'X'));
    EXPECT_EQ(Nome_Mes(3), u"Março"_s);
    EXPECT_EQ(Nome_Mes(0), QString());
    EXPECT_EQ(Nome_Mes(13), QString());
    EXPECT_EQ(Nome_Mes_Recibo(3), u"MARÇO"_s);
    EXPECT_EQ(Nome_Mes_Recibo(12), u"DEZEMBRO"_s);
    EXPECT_EQ(TextoData(u"CHAPECÓ"_s, QDate(2025, 3, 5)), u"CHAPECÓ, 05    Março"_s);
    EXPECT_EQ(MaiusculasAZ(u"três reais"_s), u"TRêS REAIS"_s);
}

// A copy with the given number of titles, numbered from 1 with amount 10.5 times that number; the
// number is padded to 10 and the description to 40, so every title line has the same columns.
CopiaCheque Copia(int titulos)
{
    CopiaCheque c;
    c.nomeBanco = u"BANCO DO BRASIL S.A."_s;
    c.agencia = u"3042"_s;
    c.data = QDate(2025, 3, 5);
    c.documento = u"101"_s;
    c.nominal = u"AGROPECUÁRIA VALE VERDE LTDA"_s;
    c.valor = 25600;
    c.extenso = u"VINTE E CINCO MIL E SEISCENTOS REAIS"_s;
    for (int i = 1; i <= titulos; ++i)
        c.titulos << TituloCopia{u"NF"_s, QStringLiteral("%1").arg(i).leftJustified(10, u' '),
                                 u"FORNECEDOR"_s.leftJustified(40, u' '), 10.5 * i};
    return c;
}

struct CasoCopia {
    int titulos;
    QList<int> alturas;  // lines of each page of the copy
};

// 14 titles fit a page: 1 and 14 titles take one 34-line page, 15 take two, and 29 take three, the
// middle page being 35 lines long; every page is numbered from the copy number given, here 7/1,
// 7/2 and so on.
TEST(LinhasCopias, PagesOfOneFourteenFifteenAndTwentyNineTitles)
{
    const CasoCopia casos[] = {{1, {34}}, {14, {34}}, {15, {34, 34}}, {29, {34, 35, 34}}};
    for (const CasoCopia& c : casos) {
        SCOPED_TRACE(c.titulos);
        const QStringList l = LinhasCopias({Copia(c.titulos)}, 7);
        int total = 0;
        for (int a : c.alturas) total += a;
        ASSERT_EQ(l.size(), total);
        int inicio = 0, titulo = 0;
        for (int p = 0; p < c.alturas.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const QString numero = QStringLiteral("Copia: 7/%1").arg(p + 1);
            if (p == 0)
                EXPECT_EQ(l[inicio], QString(46, u' ') + numero);
            else
                EXPECT_EQ(l[inicio], u"       CONTINUACAO DA COPIA ANTERIOR         "_s + numero);
            // Continuation pages have one header line more, so their titles start one line lower.
            const int primeiroTitulo = inicio + (p == 0 ? 12 : 13);
            // Each page takes at most 14 of the titles still left, e.g. 29 gives 14, 14 and 1.
            const int naPagina = std::min(14, c.titulos - titulo);
            for (int t = 0; t < naPagina; ++t)
                EXPECT_TRUE(l[primeiroTitulo + t].contains(QStringLiteral("NF %1 ").arg(titulo + t + 1)))
                    << l[primeiroTitulo + t].toStdString();
            titulo += naPagina;
            const bool continua = p + 1 < c.alturas.size();
            for (int i = primeiroTitulo + naPagina; i < inicio + c.alturas[p]; ++i) {
                // When another page follows, the fourth line after the last title says so; every
                // other line after the titles is empty.
                if (continua && i == primeiroTitulo + naPagina + 4)
                    EXPECT_EQ(l[i], u"       CONTINUA NA PROXIMA COPIA"_s);
                else
                    EXPECT_EQ(l[i], QString()) << i;
            }
            inicio += c.alturas[p];
        }
    }
}

// Two copies numbered 10 and 11, from the number given, each in a 34-line block of at most 14
// titles, so 68 lines.
TEST(LinhasCopias, TheBlockOfOneCopyColumnByColumn)
{
    const QStringList l = LinhasCopias({Copia(3), Copia(1)}, 10);
    ASSERT_EQ(l.size(), 68);
    EXPECT_EQ(l[0], QString(46, u' ') + u"Copia: 10/1"_s);
    EXPECT_EQ(l[1], QString(12, u' ') + u"BANCO DO BRASIL S.A."_s);
    EXPECT_EQ(l[2], QString(12, u' ') + u"3042"_s + QString(44, u' ') + u"05/03/2025"_s);
    EXPECT_EQ(l[5], QString(8, u' ') + u"       101"_s + QString(30, u' ') + u"25.600,00"_s);
    EXPECT_EQ(l[7], QString(7, u' ') + u"VINTE E CINCO MIL E SEISCENTOS REAIS"_s);
    EXPECT_EQ(l[8], QString(7, u' '));
    EXPECT_EQ(l[10], QString(29, u' ') + u"AGROPECUÁRIA VALE VERDE LTDA"_s);
    EXPECT_EQ(l[11], QString(5, u' ') + QString(69, u'='));
    // kind in 5, number in 8 (the padded number is longer: written whole), description, amount in 12.
    EXPECT_EQ(l[12], u"      NF 1          FORNECEDOR"_s + QString(30, u' ') + u"        10,50"_s);
    for (int i = 15; i < 34; ++i) EXPECT_EQ(l[i], QString()) << i;  // 3 titles: 19 empty lines
    EXPECT_EQ(l[34], QString(46, u' ') + u"Copia: 11/1"_s);
}

// Each character becomes one byte and each line ends in CR LF; a character with no Windows-1252
// byte raises EConvertError naming it, as itself when visible or as its U+ code otherwise.
TEST(CodificaCp1252, OneBytePerCharacterAndCrLf)
{
    struct Caso {
        const char* nome;
        QStringList linhas;
        QByteArray bytes;        // empty: refused
        QString caractere = {};  // refused: how the message names it
    };
    const Caso casos[] = {
        {"Latin-1 e o euro", {u"AÇÃO €"_s, QString()}, QByteArray("A\xC7\xC3O \x80\r\n\r\n")},
        // the printer's own codes travel in a printed text
        {"ESC SI de impressora", {u"\x1b\x0f"_s}, QByteArray("\x1b\x0f\r\n")},
        // as a return or an INI file read it: written back as the byte it came from
        {"byte sem sinal no Windows-1252", {QString(QChar(0x81))}, QByteArray("\x81\r\n")},
        {"fora do Windows-1252, visível", {u"\u4E2D"_s}, {}, u"\u4E2D"_s},
        {"fora do Windows-1252, invisível", {u"A\u200BB"_s}, {}, u"U+200B"_s},
        {"controle C1 cujo byte é um sinal", {QString(QChar(0x85))}, {}, u"U+0085"_s},
        // beyond the BMP: its whole code, not the first half of the pair it is written in
        {"emoji num nome", {u"JOÃO "_s + QString::fromUcs4(U"\U0001F600")}, {}, u"U+1F600"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray escrito;
        QString recusa;
        try {
            escrito = CodificaCp1252(c.linhas);
        } catch (const EConvertError& e) {
            recusa = e.Message();
        }
        // A refused case expects empty bytes, since escrito keeps its default when the call
        // throws.
        EXPECT_EQ(escrito, c.bytes);
        EXPECT_EQ(recusa, c.caractere.isEmpty()
                              ? QString()
                              : u"O caractere \"%1\" não pode ser gravado na cópia do cheque."_s.arg(c.caractere));
    }
}

}  // namespace
