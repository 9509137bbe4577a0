// The verifier from tables of files: every message, its order, and the passes that still run
// after a failure.
#include "platform/core/Excecoes.h"
#include "remittance/ProcedimentoGeracao.h"
#include "remittance/VerificaArquivo.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace kelto {
namespace {

// A record: the text at position 1, blanks to the width; `em` puts more text at 1-based places.
QByteArray Reg(const QByteArray& inicio, int largura, std::initializer_list<std::pair<int, QByteArray>> em = {})
{
    // Longer text is kept whole, not cut to the width; a replacement past the end grows the
    // record.
    QByteArray l = inicio.leftJustified(largura, ' ');
    for (const auto& [pos, txt] : em) l.replace(pos - 1, txt.size(), txt);
    return l;
}
// Bank code at 1-3, "0000" at 4-7 and the record type at 8, padded with blanks to 240.
QByteArray Cnab(const char* banco, char tipo) { return Reg(QByteArray(banco) + "0000" + tipo, 240); }
QByteArray Arquivo(const QList<QByteArray>& linhas)
{
    QByteArray b;
    // Every line ends with CR LF, the last one included.
    for (const QByteArray& l : linhas) b += l + "\r\n";
    return b;
}

namespace M = MensagemVerificacao;

// The bytes of a file handed on at most `passo` at a time, as a disk may hand them; from
// `falhaEm` bytes on, a read fails.
class Gotas : public QIODevice {
public:
    Gotas(QByteArray bytes, qint64 passo, qint64 falhaEm = -1) : bytes_(std::move(bytes)), passo_(passo), falhaEm_(falhaEm)
    {
        // Unbuffered, so each read reaches readData and the reader sees exactly the step sizes
        // chosen.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char* d, qint64 max) override
    {
        // Once `falhaEm_` bytes have been handed on, every later read fails; -1 turns failing off.
        if (falhaEm_ >= 0 && lido_ >= falhaEm_) return -1;
        // The smallest of the request, the step and what is left; with nothing left it returns 0.
        const qint64 n = std::min({max, passo_, qint64(bytes_.size()) - lido_});
        std::memcpy(d, bytes_.constData() + lido_, std::size_t(n));
        lido_ += n;
        return n;
    }
    // The device only reads: any write is refused.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 passo_, falhaEm_, lido_ = 0;
};

// One verifier call: bank number, layout name, the file's lines, the counters, and the messages
// expected in order.
struct Caso {
    const char* nome;
    int banco;
    const char* leiaute;
    QList<QByteArray> linhas;
    ContadoresRemessa c;
    QStringList esperado;
};

TEST(VerificaArquivo, EveryRowOfTheTablesAndItsMessages)
{
    // Records that differ only in the type at position 8.
    const QByteArray h0 = Cnab("341", '0'), h1 = Cnab("341", '1'), d = Cnab("341", '3'), t5 = Cnab("341", '5'),
                     t9 = Cnab("341", '9');
    // A 239-byte detail record, one short of the width.
    QByteArray curta = d;
    curta.chop(1);
    // These cases show that the third value is compared with the count of items in the file, that
    // the fourth and fifth must match (a cent apart gives ValorTotal), and that a sixth value of
    // true keeps only the first message.
    const ContadoresRemessa ok341{5, 4, 1, 1000, 1000};
    const QList<Caso> casos = {
        {"341 sound file", 341, "CNAB 240", {h0, h1, d, t5, t9}, ok341, {}},
        {"341 fifth line of 239: L, then the other checks still run",
         341,
         "CNAB 240",
         {h0, h1, d, t5, curta},
         ok341,
         {M::Linha(5), M::Trailler(5)}},
        {"341 bad file header ends the verification", 341, "CNAB 240", {h1, h1, d, t5, t9}, ok341, {M::HeaderArquivo()}},
        {"341 bad batch header", 341, "CNAB 240", {h0, h0, d, t5, t9}, ok341, {M::HeaderLote()}},
        {"341 trailer, count and total: several messages",
         341,
         "CNAB 240",
         {h0, h1, d, t5, t5},
         {5, 4, 2, 1000, 1100},
         {M::Trailler(5), M::QuantidadeTitulos(), M::ValorTotal()}},
        {"the same file cut short by a failure already told: its first message only",
         341,
         "CNAB 240",
         {h0, h1, d, t5, t5},
         {5, 4, 2, 1000, 1100, true},
         {M::Trailler(5)}},
        {"bank 1 reads 1-3 as a number and says T1 and C2",
         1,
         "CNAB 240",
         {Cnab("001", '0'), Cnab("001", '1'), Cnab("001", '5')},
         {3, 3, 1, 0, 0},
         {M::FaltaTrailler(), M::QuantidadeLancamentos()}},
        {"399 says T1",
         399,
         "CNAB 240",
         {Cnab("399", '0'), Cnab("399", '1'), Cnab("399", '3')},
         {3, 2, 1, 0, 0},
         {M::FaltaTrailler()}},
        {"237 CNAB 500 sequence one short gives T3",
         237,
         "CNAB 500",
         {Reg("0", 500, {{495, "000001"}}), Reg("1", 500), Reg("9", 500, {{495, "000002"}})},
         {0, 0, 1, 0, 0},
         {M::FaltandoLinhas()}},
        {"237 CNAB 500 without trailer: T1 and the count",
         237,
         "CNAB 500",
         {Reg("0", 500, {{495, "000001"}}), Reg("1", 500)},
         {0, 0, 1, 0, 0},
         {M::FaltaTrailler(), M::QuantidadeTitulos()}},
        {"237 CNAB 500 cut short: T1 alone",
         237,
         "CNAB 500",
         {Reg("0", 500, {{495, "000001"}}), Reg("1", 500)},
         {0, 0, 1, 0, 0, true},
         {M::FaltaTrailler()}},
        {"409 bad header says H3", 409, "CNAB 320", {Reg("1", 320), Reg("9", 320)}, {}, {M::HeaderArquivoLinha1()}},
        {"409 counts lines plus header-trailer",
         409,
         "CNAB 320",
         {Reg("0", 320, {{315, "000001"}}), Reg("1", 320), Reg("9", 320, {{315, "000003"}})},
         {1, 2, 3, 0, 0},
         {}},
        {"409 missing lines",
         409,
         "CNAB 320",
         {Reg("0", 320, {{315, "000001"}}), Reg("9", 320, {{315, "000003"}})},
         {1, 1, 2, 0, 0},
         {M::FaltandoLinhas()}},
        {"745 two payments pass", 745, "CNAB 600", {Reg("PAY", 600), Reg("PAY", 600), Reg("TRL000000000000002", 100)}, {}, {}},
        {"745 other records are not measured",
         745,
         "CNAB 600",
         {Reg("XYZ", 12), Reg("PAY", 600), Reg("TRL000000000000002", 100)},
         {},
         {}},
        {"745 trailer missing: T2 with the last line", 745, "CNAB 600", {Reg("PAY", 600), Reg("PAY", 600)}, {}, {M::Trailler(2)}},
        {"33 is checked for length and total only", 33, "CNAB 240", {Reg("X", 240), Reg("Y", 240)}, {9, 9, 9, 100, 100}, {}},
        {"unlisted bank known by its layout name", 104, "CNAB 400", {Reg("0", 400), Reg("9", 399)}, {}, {M::Linha(2)}},
        {"a layout matching no row fails line 1", 104, "XPTO", {Reg("0", 10)}, {}, {M::Linha(1)}},
        {"the same large amount passes", 756, "CNAB 240", {Reg("0", 240)}, {0, 0, 0, 12345678901234, 12345678901234}, {}},
        {"a cent apart fails", 756, "CNAB 240", {Reg("0", 240)}, {0, 0, 0, 1001, 1000}, {M::ValorTotal()}},
        {"a cent apart on a large amount fails",
         756,
         "CNAB 240",
         {Reg("0", 240)},
         {0, 0, 0, 12345678901235, 12345678901234},
         {M::ValorTotal()}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QStringList ditos;
        const bool ok = VerificaRemessa(Arquivo(caso.linhas), caso.banco, QString::fromLatin1(caso.leiaute), caso.c,
                                        [&](const QString& m) { ditos << m; });
        EXPECT_EQ(ditos, caso.esperado);
        // The result is true exactly when nothing was said.
        EXPECT_EQ(ok, caso.esperado.isEmpty());
    }
}

// CR LF, LF and a lone CR each end a line, an empty line between two breaks is a line, and a last
// line without its break still counts: the line told and the trailer found depend on it. The file
// read from a device a few bytes at a time says the same, wherever a read ends (between CR and LF
// included).
TEST(VerificaArquivo, EveryKindOfLineBreakEndsALine)
{
    const QByteArray h0 = Cnab("341", '0'), h1 = Cnab("341", '1'), d = Cnab("341", '3'), t9 = Cnab("341", '9');
    // Four lines and one item with no amount; the break cases differ only in how the same records
    // are split.
    const ContadoresRemessa c{4, 3, 1, 0, 0};
    struct CasoQuebra {
        const char* nome;
        QByteArray arquivo;
        QStringList esperado;
        int linhas;  // as LinhasArquivo splits the file
    } casos[] = {
        {"CR LF throughout", h0 + "\r\n" + h1 + "\r\n" + d + "\r\n" + t9 + "\r\n", {}, 4},
        {"LF and a lone CR", h0 + "\n" + h1 + "\r" + d + "\n" + t9 + "\n", {}, 4},
        {"the last line without its break", h0 + "\r\n" + h1 + "\r\n" + d + "\r\n" + t9, {}, 4},
        {"LF CR is two breaks: an empty third line", h0 + "\r\n" + h1 + "\n\r" + d + "\r\n" + t9 + "\r\n", {M::Linha(3)}, 5},
        {"a blank line before the trailer", h0 + "\r\n" + h1 + "\r\n" + d + "\r\n\r\n" + t9, {M::Linha(4)}, 5},
        {"the trailer is the last line, not the last break",
         h0 + "\r\n" + h1 + "\r\n" + t9 + "\r\n" + d + "\r\n",
         {M::Trailler(4)},
         4},
    };
    for (const CasoQuebra& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QStringList ditos;
        VerificaRemessa(caso.arquivo, 341, QStringLiteral("CNAB 240"), c, [&](const QString& m) { ditos << m; });
        EXPECT_EQ(ditos, caso.esperado);
        EXPECT_EQ(LinhasArquivo(caso.arquivo).size(), caso.linhas);
        // Step sizes around one 240-byte record and its CR LF: 239 to 243 end reads just before,
        // on, between and after the break bytes, and 1 << 20 hands on the whole file at once.
        for (qint64 passo : {1, 2, 3, 239, 240, 241, 242, 243, 1 << 20}) {
            SCOPED_TRACE(passo);
            Gotas dispositivo(caso.arquivo, passo);
            QStringList peloDispositivo;
            const bool ok =
                VerificaRemessa(dispositivo, 341, QStringLiteral("CNAB 240"), c, [&](const QString& m) { peloDispositivo << m; });
            EXPECT_EQ(peloDispositivo, caso.esperado);
            EXPECT_EQ(ok, caso.esperado.isEmpty());
        }
    }
}

// A read that fails in the middle of the file is an input-output error, never a file judged on
// what was read before it.
TEST(VerificaArquivo, AFailingReadIsAnInputOutputError)
{
    const QByteArray arquivo = Arquivo({Cnab("341", '0'), Cnab("341", '1'), Cnab("341", '3'), Cnab("341", '9')});
    // Each record with its CR LF is 242 bytes, so reads of 100 fail from byte 500, inside the
    // third record.
    Gotas dispositivo(arquivo, 100, 500);
    EXPECT_THROW(VerificaRemessa(dispositivo, 341, QStringLiteral("CNAB 240"), {4, 3, 1, 0, 0}, [](const QString&) {}),
                 EInOutError);
}

TEST(VerificaArquivo, MessagesCarryTheirCarriageReturn)
{
    // A lone CR splits each message onto its second line.
    EXPECT_EQ(M::Linha(5), QStringLiteral("Arquivo com erro na linha 5 (Tamanho inválido).\rTente gerá-lo novamente!"));
    EXPECT_EQ(M::ValorTotal(),
              QStringLiteral("O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!"));
    EXPECT_EQ(M::QuantidadeLancamentos(), QStringLiteral("A quantidade de títulos/lançamentos que deveriam ser enviados ao "
                                                         "banco,\rnão confere com a quantidade gerada!"));
}

TEST(VerificaArquivo, ANumberFieldHoldingTextRaisesTheConversionError)
{
    // Positions 495-500 of a CNAB 500 record hold its sequence number; letters there throw instead
    // of becoming a message.
    const QByteArray arquivo = Arquivo({Reg("0", 500, {{495, "ABCDEF"}})});
    EXPECT_THROW(VerificaRemessa(arquivo, 237, QStringLiteral("CNAB 500"), {}, [](const QString&) {}), EConvertError);
}

TEST(ArquivoRemessa, NamesEncodingAndDirectory)
{
    // "PG", day, month and the number with at least two digits; the year is not in the name (5
    // March with 3 gives PG050303).
    EXPECT_EQ(NomeArquivoRemessa(QDate(2025, 3, 5), 3), QStringLiteral("PG050303"));
    EXPECT_EQ(NomeArquivoRemessa(QDate(2025, 12, 31), 0), QStringLiteral("PG311200"));
    EXPECT_EQ(NomeArquivoRemessa(QDate(2025, 3, 5), 104), QStringLiteral("PG0503104"));  // keeps every digit
    // The separator is added only when the path lacks it.
    EXPECT_EQ(DiretorioComSeparador(QStringLiteral("/dados/remessa")), QStringLiteral("/dados/remessa/"));
    EXPECT_EQ(DiretorioComSeparador(QStringLiteral("/dados/remessa/")), QStringLiteral("/dados/remessa/"));
    // One byte per character, € included, with CR LF after every line, the last one too.
    EXPECT_EQ(CodificaRemessa({QStringLiteral("AÇÃO€"), QStringLiteral("B")}), QByteArray("A\xC7\xC3O\x80\r\nB\r\n"));
    // A character with no single-byte form throws rather than being replaced.
    EXPECT_THROW(CodificaLinha(QStringLiteral("\u4E2D")), EConvertError);
}

}  // namespace
}  // namespace kelto
