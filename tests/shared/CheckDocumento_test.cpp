/*
 * Checks the CPF and CNPJ check-digit validators against tables of numbers, each with the expected
 * verdict. Each case is fed to the class through setNumero and also to the free function, so the
 * two must agree on every input. The CPF class must also return the number exactly as given,
 * punctuation and blanks included.
 */
#include "shared/CheckDocumento.h"

#include <gtest/gtest.h>

using namespace kelto;
using namespace Qt::StringLiterals;

namespace {
struct Caso {
    QString numero;
    bool valido;
};
}  // namespace

TEST(TCheckCPF, PublicCheckDigitRule)
{
    // Valid CPF cases follow the mod-11 rule. For 529.982.247-25, the first nine digits weighted
    // 10 down to 2 sum to 295; 295 mod 11 is 9, and 11 minus 9 gives 2. With that 2 appended and
    // weights 11 down to 2, the sum is 347, remainder 6, giving 5.
    const Caso casos[] = {
        {u"529.982.247-25"_s, true},
        {u"52998224725"_s, true},
        {u"111.444.777-35"_s, true},
        {u"123.456.789-09"_s, true},
        {u"000.000.001-91"_s, true},
        {u" 529 982 247 25 "_s, true},
        {u"529.982.247-24"_s, false},  // second digit wrong
        {u"529.982.247-15"_s, false},  // first digit wrong
        {u"111.444.777-53"_s, false},  // digits swapped
        {u"5299822472"_s, false},      // ten digits
        {u"529982247250"_s, false},    // twelve digits
        {u"529.982.247-2X"_s, false},
        {u"529,982,247-25"_s, false},  // commas are not its punctuation
        {u""_s, false},
        {u"000.000.000-00"_s, false},  // pass the arithmetic, never issued
        {u"111.111.111-11"_s, false},
        {u"99999999999"_s, false},
        {u"11.222.333/0001-81"_s, false},  // a CNPJ
    };
    // One object serves every case, so each setNumero must replace the earlier verdict rather than
    // build on it.
    TCheckCPF cpf;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero.toStdString());
        cpf.setNumero(c.numero);
        EXPECT_EQ(cpf.Numero(), c.numero);
        EXPECT_EQ(cpf.Valido(), c.valido);
        EXPECT_EQ(CPFValido(c.numero), c.valido);
    }
}

TEST(TCheckCGC, PublicCheckDigitRule)
{
    const Caso casos[] = {
        {u"11.222.333/0001-81"_s, true},
        {u"11222333000181"_s, true},
        {u"11.444.777/0001-61"_s, true},
        {u"00.000.000/0001-91"_s, true},
        {u"60.701.190/0001-04"_s, true},
        {u"33.000.167/0001-01"_s, true},
        {u"11.222.333/0001-18"_s, false},  // digits swapped
        {u"11.222.333/0001-82"_s, false},
        {u"11.222.333/0001-91"_s, false},
        {u"1122233300018"_s, false},       // thirteen digits
        {u"011222333000181"_s, false},     // fifteen digits
        {u"12.ABC.345/01DE-35"_s, false},  // letters are not accepted
        {u""_s, false},
        {u"00.000.000/0000-00"_s, false},
        {u"11.111.111/1111-11"_s, false},
        {u"529.982.247-25"_s, false},  // a CPF
    };
    TCheckCGC cgc;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero.toStdString());
        cgc.setNumero(c.numero);
        EXPECT_EQ(cgc.Valido(), c.valido);
        EXPECT_EQ(CNPJValido(c.numero), c.valido);
    }
}
