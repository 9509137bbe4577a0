#include "platform/core/Windows1252.h"

#include <gtest/gtest.h>

#include <string>

using namespace kelto;

namespace {

using R = ConteudoWindows1252;

QByteArray Codifica(const QString& texto, R regra, qsizetype* recusado = nullptr)
{
    QByteArray b(texto.size(), '\0');
    const qsizetype r = CodificaWindows1252(texto, b.data(), regra);
    if (recusado) *recusado = r;
    return r < 0 ? b : QByteArray();
}

// Every byte read gives one character and writes back as itself, the five without a sign too.
TEST(Windows1252, EveryByteReadIsWrittenBackAsItself)
{
    QByteArray todos(256, '\0');
    for (int b = 0; b < 256; ++b) todos[b] = char(b);
    const QString lido = DecodificaWindows1252(todos);
    ASSERT_EQ(lido.size(), 256);
    EXPECT_EQ(Codifica(lido, R::Texto), todos);
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(ByteWindows1252(lido.at(b).unicode(), R::Texto), b);
    }
}

TEST(Windows1252, TheSignsOf0x80To0x9FAndTheFiveBytesWithout)
{
    struct Caso {
        unsigned char byte;
        char16_t caractere;
    };
    const Caso casos[] = {
        {0x80, u'€'},
        {0x82, u'‚'},
        {0x83, u'ƒ'},
        {0x84, u'„'},
        {0x85, u'…'},
        {0x86, u'†'},
        {0x87, u'‡'},
        {0x88, u'ˆ'},
        {0x89, u'‰'},
        {0x8A, u'Š'},
        {0x8B, u'‹'},
        {0x8C, u'Œ'},
        {0x8E, u'Ž'},
        {0x91, u'‘'},
        {0x92, u'’'},
        {0x93, u'“'},
        {0x94, u'”'},
        {0x95, u'•'},
        {0x96, u'–'},
        {0x97, u'—'},
        {0x98, u'˜'},
        {0x99, u'™'},
        {0x9A, u'š'},
        {0x9B, u'›'},
        {0x9C, u'œ'},
        {0x9E, u'ž'},
        {0x9F, u'Ÿ'},
        // without a sign: the code point of the same number, a C1 control
        {0x81, 0x0081},
        {0x8D, 0x008D},
        {0x8F, 0x008F},
        {0x90, 0x0090},
        {0x9D, 0x009D},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.byte));
        const QByteArray byte(1, char(c.byte));
        EXPECT_EQ(DecodificaWindows1252(byte), QString(QChar(c.caractere)));
        EXPECT_EQ(Codifica(QString(QChar(c.caractere)), R::Texto), byte);
        // a bank file takes the signs, never a control character
        const bool sinal = c.caractere >= 0xA0;
        EXPECT_EQ(Codifica(QString(QChar(c.caractere)), R::ArquivoBanco), sinal ? byte : QByteArray());
    }
}

TEST(Windows1252, WhatEachRuleWritesAndWhereItStops)
{
    struct Caso {
        const char* nome;
        QString texto;
        qsizetype recusadoTexto;  // -1: written
        qsizetype recusadoBanco;
    };
    const Caso casos[] = {
        {"ASCII visível e Latin-1", QStringLiteral(" ~AÇÃO ÿ\u00A0\u00AD"), -1, -1},
        {"vazio", QString(), -1, -1},
        {"NUL", QStringLiteral("AB") + QChar(0), -1, 2},
        {"tabulação", QStringLiteral("A\tB"), -1, 1},
        {"LF e CR", QStringLiteral("A\r\nB"), -1, 1},
        {"ESC SI de impressora", QStringLiteral("\x1B\x0F"), -1, 0},
        {"0x1F", QStringLiteral("\x1F"), -1, 0},
        {"DEL", QStringLiteral("A\x7F"), -1, 1},
        {"controle C1 cujo byte é um sinal", QStringLiteral("A") + QChar(0x85), 1, 1},
        {"controle C1 de um byte sem sinal", QStringLiteral("A") + QChar(0x81), -1, 1},
        {"fora do código, visível", QStringLiteral("CASA \u4E2D"), 5, 5},
        {"fora do código, Latin Extended", QStringLiteral("Ł"), 0, 0},
        {"espaço de largura zero", QStringLiteral("A\u200BB"), 1, 1},
        {"metade de um par substituto", QStringLiteral("A\U0001F600"), 1, 1},
        // blocks of 8 and 16 are looked at together: the first refusal is found in any of them
        {"registro ASCII longo", QString(240, u'Z'), -1, -1},
        {"acento num bloco", QString(9, u'A') + QStringLiteral("É") + QString(20, u'A'), -1, -1},
        {"tabulação no segundo bloco", QString(17, u'A') + QStringLiteral("\t") + QString(6, u'A'), -1, 17},
        {"acima de U+8000 num bloco", QString(3, u'A') + QStringLiteral("\uFF21") + QString(12, u'A'), 3, 3},
        {"sinal acima de U+00FF num bloco", QString(5, u'A') + QStringLiteral("Ÿ") + QString(12, u'A'), -1, -1},
        {"fora do código na cauda", QString(24, u'A') + QStringLiteral("\u4E2D"), 24, 24},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        qsizetype r = 0;
        const QByteArray texto = Codifica(c.texto, R::Texto, &r);
        EXPECT_EQ(r, c.recusadoTexto);
        if (r < 0) {
            EXPECT_EQ(DecodificaWindows1252(texto), c.texto);
        }
        const QByteArray banco = Codifica(c.texto, R::ArquivoBanco, &r);
        EXPECT_EQ(r, c.recusadoBanco);
        if (r < 0) {
            EXPECT_EQ(banco, texto);
        }
    }
}

TEST(Windows1252, ACharacterIsNamedAsTheClerkCanReadIt)
{
    EXPECT_EQ(NomeCaractere(QChar(u'中')), QStringLiteral("中"));
    EXPECT_EQ(NomeCaractere(QChar(u'\t')), QStringLiteral("U+0009"));
    EXPECT_EQ(NomeCaractere(QChar(0x81)), QStringLiteral("U+0081"));
    EXPECT_EQ(NomeCaractere(QChar(0x200B)), QStringLiteral("U+200B"));
    // In its text: a character beyond the BMP by its whole code, a half alone by its own.
    const QString emoji = QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b");
    EXPECT_EQ(NomeCaractere(emoji, 1), QStringLiteral("U+1F600"));
    EXPECT_EQ(NomeCaractere(emoji, 0), QStringLiteral("a"));
    EXPECT_EQ(NomeCaractere(emoji.left(2), 1), QStringLiteral("U+D83D"));
}

TEST(Windows1252, WideningSaysWhetherAByteIsAC1Control)
{
    // Every length around the 16- and 32-byte steps, then one byte of 0x80-0x9F at each place;
    // bytes just outside that range (0x7F, 0xA0, 0xFF) are not one.
    for (int n = 0; n <= 80; ++n) {
        QByteArray t(n, '\0');
        for (int i = 0; i < n; ++i) t[i] = "a\x7F\xA0\xFF"[i % 4];
        std::u16string fora(static_cast<std::size_t>(n), u'?');
        EXPECT_FALSE(widenLatin1(t, fora.data())) << n;
        EXPECT_EQ(QStringView(fora.data(), n), QString::fromLatin1(t)) << n;
        for (int w = 0; w < n; ++w) {
            QByteArray c1 = t;
            c1[w] = char(w % 2 ? 0x9F : 0x80);
            EXPECT_TRUE(widenLatin1(c1, fora.data())) << n << " " << w;
            EXPECT_EQ(QStringView(fora.data(), n), QString::fromLatin1(c1)) << n << " " << w;
            // read through the code page, the byte is its sign and the rest stays as it was
            const QString lido = DecodificaWindows1252(c1);
            EXPECT_EQ(lido.at(w), QChar(w % 2 ? u'Ÿ' : u'€')) << n << " " << w;
            EXPECT_EQ(QStringView(lido).left(w), QString::fromLatin1(t.left(w))) << n << " " << w;
        }
    }
}

}  // namespace
