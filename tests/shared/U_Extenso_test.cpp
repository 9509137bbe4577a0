/*
 * Checks TExtenso, which spells a money amount in Portuguese words under a four-line currency
 * list. The same amount must give the same words through the one-shot GetExtenso and through
 * SetValue followed by Text. Changing the currency list rewrites the stored text at once. The
 * object is also a QObject with Value and Text properties and an owning parent, and GetExtensoFmt
 * spells with a currency given per call without touching the stored text.
 */
#include "shared/U_Extenso.h"

#include <QVariant>

#include <gtest/gtest.h>

using namespace kelto;
using namespace Qt::StringLiterals;

TEST(TExtenso, WritesAmountsInWords)
{
    struct Caso {
        double valor;
        QString texto;
    };
    // These cases fix the joining rules. The last nonzero group takes "e" when it is below one
    // hundred or a whole hundred (1100, 1000001, 1000005000); otherwise groups are separated by
    // commas (1150). "de" comes before the unit only when everything below the millions is zero
    // (1000000 and 1200000000, but not 2500000).
    const Caso casos[] = {
        {1.00, u"um real"_s},
        {1.50, u"um real e cinquenta centavos"_s},
        {0.01, u"um centavo"_s},
        {0.11, u"onze centavos"_s},
        {16.00, u"dezesseis reais"_s},
        {100.00, u"cem reais"_s},
        {101.00, u"cento e um reais"_s},
        {1000.00, u"um mil reais"_s},
        {1100.00, u"um mil e cem reais"_s},
        {1150.00, u"um mil, cento e cinquenta reais"_s},
        {1000000.00, u"um milhão de reais"_s},
        {2500000.00, u"dois milhões e quinhentos mil reais"_s},
        {1234567.89, u"um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete "
                     u"reais e oitenta e nove centavos"_s},
        {1200000000.00, u"um bilhão e duzentos milhões de reais"_s},
        {1000005000.00, u"um bilhão e cinco mil reais"_s},
        // The unit name follows the rounded amount, as the words do (not "dois real").
        {1.999, u"dois reais"_s},
        {0.995, u"um real"_s},
        {100000.00, u"cem mil reais"_s},
        {110.00, u"cento e dez reais"_s},
        {0.10, u"dez centavos"_s},
        {1.01, u"um real e um centavo"_s},
        {2.00, u"dois reais"_s},
        {21.00, u"vinte e um reais"_s},
        {1000001.00, u"um milhão e um reais"_s},
        {1100000.00, u"um milhão e cem mil reais"_s},
        {1150000.00, u"um milhão, cento e cinquenta mil reais"_s},
        {2000000000.00, u"dois bilhões de reais"_s},
        {1001000000.00, u"um bilhão e um milhão de reais"_s},
        {1000000100.00, u"um bilhão e cem reais"_s},
        {1002003000.00, u"um bilhão, dois milhões e três mil reais"_s},
        {1150000000.00, u"um bilhão, cento e cinquenta milhões de reais"_s},
        {999999999999.99, u"novecentos e noventa e nove bilhões, novecentos e noventa e nove "
                          u"milhões, novecentos e noventa e nove mil, novecentos e noventa e nove "
                          u"reais e noventa e nove centavos"_s},
        // Empty, never an error: zero, below half a cent, 10^12 and more (also once rounded),
        // and negative amounts, which no caller passes.
        {0.0, u""_s},
        {0.004, u""_s},
        {1e12, u""_s},
        {999999999999.995, u""_s},
        {5e15, u""_s},
        {-1.0, u""_s},
    };
    // One object is reused for all cases, so SetValue must fully replace the previous text,
    // including going back to empty.
    TExtenso e;
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::number(c.valor, 'f', 3).toStdString());
        EXPECT_EQ(e.GetExtenso(c.valor), c.texto);
        e.SetValue(c.valor);
        EXPECT_EQ(e.Text(), c.texto);
    }
}

TEST(TExtenso, StartsAtZeroWithTheDefaultCurrency)
{
    TExtenso e;
    EXPECT_EQ(e.Value(), 0.0);
    EXPECT_EQ(e.Text(), QString());
    // The list order is unit singular, unit plural, fraction singular, fraction plural, as the
    // replacement cases below use it.
    EXPECT_EQ(e.Currency(), (QStringList{u"real"_s, u"reais"_s, u"centavo"_s, u"centavos"_s}));
    e.SetValue(0.0);
    EXPECT_EQ(e.Text(), QString());
}

TEST(TExtenso, CurrencyLinesReplaceOneByOneAndRewriteText)
{
    struct Caso {
        const char* nome;
        QStringList lista;
        QString texto;
        QStringList depois;
    };
    const Caso casos[] = {
        {"two lines keep the fraction",
         {u"dólar"_s, u"dólares"_s},
         u"dois dólares e cinquenta centavos"_s,
         {u"dólar"_s, u"dólares"_s, u"centavo"_s, u"centavos"_s}},
        {"lines past the fourth ignored",
         {u"peso"_s, u"pesos"_s, u"centésimo"_s, u"centésimos"_s, u"extra"_s},
         u"dois pesos e cinquenta centésimos"_s,
         {u"peso"_s, u"pesos"_s, u"centésimo"_s, u"centésimos"_s}},
        {"empty list changes nothing",
         {},
         u"dois reais e cinquenta centavos"_s,
         {u"real"_s, u"reais"_s, u"centavo"_s, u"centavos"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TExtenso e;
        e.SetValue(2.5);
        // SetCurrency is called after SetValue, so the text checked here is the one rewritten by
        // the currency change.
        e.SetCurrency(c.lista);
        EXPECT_EQ(e.Text(), c.texto);
        EXPECT_EQ(e.Currency(), c.depois);
    }
}

TEST(TExtenso, ComponentPropertiesAndOwner)
{
    QObject dono;
    auto* e = new TExtenso(&dono);  // owned and freed by dono
    // Value is written through QObject::setProperty, and the Text property read back already holds
    // the words.
    e->setProperty("Value", 1150.10);
    EXPECT_EQ(e->property("Text").toString(), u"um mil, cento e cinquenta reais e dez centavos"_s);
    e->setProperty("Value", 1150.10);  // the same value again keeps the text
    EXPECT_EQ(e->Text(), u"um mil, cento e cinquenta reais e dez centavos"_s);
    EXPECT_EQ(e->GetExtensoFmt(1.01, u"dólar"_s, u"dólares"_s, u"cent"_s, u"cents"_s), u"um dólar e um cent"_s);
    EXPECT_EQ(e->Text(), u"um mil, cento e cinquenta reais e dez centavos"_s);  // untouched
    EXPECT_EQ(dono.findChild<TExtenso*>(), e);
}
