// Records packed in one block, and records appended in bulk: every value must come back as the
// field setters and Post would have stored it, whatever the path.
#include "platform/data/PackedRow.h"
#include "platform/data/Query.h"

#include "platform/core/Excecoes.h"
#include "tests/platform/data/BaseDeTeste.h"

#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace kelto;
using kelto::teste::BaseDeTeste;

TEST(PackedRow, EveryStoredFormComesBackAsItself)
{
    const QString longo(70000, u'x');  // past 16-bit offsets
    const QVector<QVariant> valores = {
        QVariant(),
        QVariant(1.25),
        QVariant(qint64(1) << 60),
        QVariant(std::numeric_limits<qint64>::min()),
        QVariant(QStringLiteral("São Paulo")),
        QVariant(QStringLiteral("€ 10 – ok")),
        QVariant(QString()),
        QVariant(QByteArray("\0\1\2", 3)),
        QVariant(QByteArray()),
        QVariant(longo),
        QVariant(-0.0),
    };
    const PackedRow r(valores);
    ASSERT_EQ(r.size(), valores.size());
    for (int i = 0; i < valores.size(); ++i) {
        SCOPED_TRACE(i);
        const QVariant v = r.value(i);
        EXPECT_EQ(v.isNull(), valores[i].isNull());
        EXPECT_EQ(v.typeId(), valores[i].typeId());
        EXPECT_EQ(v, valores[i]);
    }
    EXPECT_EQ(r.kind(4), PackedRow::Kind::Latin1);  // one byte a character when it can
    EXPECT_EQ(r.kind(5), PackedRow::Kind::Utf16);
    EXPECT_EQ(r.length(9), 70000);
    EXPECT_EQ(r.unpack(), valores);
    EXPECT_FALSE(r.value(-1).isValid());
    EXPECT_FALSE(r.value(valores.size()).isValid());
    EXPECT_TRUE(PackedRow().isEmpty());
    EXPECT_EQ(PackedRow().size(), 0);

    // Copying a value without decoding it gives the same value.
    PackedRow::Builder b;
    for (int i = valores.size() - 1; i >= 0; --i) b.copy(r, i);
    const PackedRow invertido = b.take();
    for (int i = 0; i < valores.size(); ++i) EXPECT_EQ(invertido.value(valores.size() - 1 - i), valores[i]) << i;
}

TEST(PackedRow, NarrowingSaysWhetherEveryCharacterIsLatin1)
{
    // Every length around the 8-character steps, with the one wide character at each place.
    for (int n = 0; n <= 33; ++n) {
        QString t(n, QChar(0xE7));
        for (int i = 0; i < n; ++i) t[i] = QChar(i % 2 ? 0xFF : 'a' + i % 26);
        QByteArray fora(n, '?');
        ASSERT_TRUE(narrowToLatin1(t, fora.data())) << n;
        EXPECT_EQ(fora, t.toLatin1()) << n;
        for (int w = 0; w < n; ++w) {
            QString largo = t;
            largo[w] = QChar(w % 2 ? 0x20AC : 0x100);
            EXPECT_FALSE(narrowToLatin1(largo, fora.data())) << n << " " << w;
        }
    }
}

TEST(PackedRow, ARowSetInAnyOrderStoresWhatTheBuilderStores)
{
    using K = PackedRow::Kind;
    const QString longo(300, u'z'), largo = QStringLiteral("custa 10 €"), imenso(70000, u'y');
    const QByteArray bytes("\0\1\2", 3);
    struct Caso {
        const char* nome;
        QVariant valor;
        K tipo;
    };
    const Caso casos[] = {
        {"null", QVariant(), K::Null},
        {"whole double", QVariant(7.0), K::Double},
        {"double with a fraction", QVariant(1.5), K::Double},
        {"negative zero", QVariant(-0.0), K::Double},
        {"double past 32 bits", QVariant(1e12), K::Double},
        {"small integer", QVariant(qint64(-5)), K::Int64},
        {"large integer", QVariant(qint64(1) << 40), K::Int64},
        {"a text that fits Latin-1", QVariant(QStringLiteral("São")), K::Latin1},
        {"a text past Latin-1", QVariant(largo), K::Utf16},
        {"a long text", QVariant(longo), K::Latin1},
        {"an empty text", QVariant(QString()), K::Latin1},
        {"bytes", QVariant(bytes), K::Bytes},
        {"a text past 16-bit offsets", QVariant(imenso), K::Latin1},
    };
    const auto poe = [](PackedRow::Staging& s, int c, const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Double: return s.real(c, v.toDouble());
        case QMetaType::LongLong: return s.integer(c, v.toLongLong());
        case QMetaType::QByteArray: return s.bytes(c, v.toByteArray());
        case QMetaType::QString: return s.text(c, v.toString());
        default: return s.null(c);
        }
    };
    // Each value alone, against the builder's row of it, block for block.
    PackedRow::Builder b;
    PackedRow::Staging um(1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        poe(um, 0, c.valor);
        const PackedRow r = um.take();
        b.variant(c.valor);
        const PackedRow doConstrutor = b.take();
        EXPECT_EQ(r.kind(0), c.tipo);
        EXPECT_EQ(r.kind(0), doConstrutor.kind(0));
        EXPECT_EQ(r.value(0), doConstrutor.value(0));
        EXPECT_EQ(r.value(0).typeId(), doConstrutor.value(0).typeId());
        EXPECT_EQ(r.length(0), doConstrutor.length(0));
    }
    // Rows of 13, then 78 columns (wide offsets, more than 64 columns), set from the last column
    // to the first, from the first to the last, and in order but each set twice; one column in
    // seven left unset and one in five set to a value, then null. Twice each, the second row
    // reusing what the first left.
    enum class Ordem { DoFim, DoInicio, DuasVezes };
    for (const Ordem ordem : {Ordem::DoFim, Ordem::DoInicio, Ordem::DuasVezes}) {
        for (const int colunas : {int(std::size(casos)), int(std::size(casos)) * 6}) {
            SCOPED_TRACE(::testing::Message() << int(ordem) << " " << colunas);
            const auto esperado = [&](int c) {
                return c % 7 == 3 || c % 5 == 4 ? QVariant() : casos[c % std::size(casos)].valor;
            };
            PackedRow::Staging s(colunas);
            ASSERT_EQ(s.count(), colunas);
            const auto uma = [&](int c) {
                if (c % 7 == 3) return;
                if (ordem != Ordem::DoInicio) s.text(c, u"antes");
                poe(s, c, casos[c % std::size(casos)].valor);
                if (c % 5 == 4) s.null(c);
            };
            for (int vez = 0; vez < 2; ++vez) {
                if (ordem == Ordem::DoFim)
                    for (int c = colunas - 1; c >= 0; --c) uma(c);
                else
                    for (int c = 0; c < colunas; ++c) uma(c);
                const PackedRow r = s.take();
                ASSERT_EQ(r.size(), colunas);
                for (int c = 0; c < colunas; ++c) {
                    SCOPED_TRACE(casos[c % std::size(casos)].nome);
                    EXPECT_EQ(r.value(c), esperado(c)) << c;
                    EXPECT_EQ(r.kind(c), esperado(c).isValid() ? casos[c % std::size(casos)].tipo : K::Null) << c;
                }
            }
        }
    }
    // In order, the row reads as the builder's, a text past Latin-1 among its values.
    PackedRow::Staging s(4);
    s.real(1, 2.5);
    s.text(2, largo);
    s.integer(3, 7);
    const PackedRow r = s.take();
    b.null();
    b.real(2.5);
    b.text(largo);
    b.integer(7);
    const PackedRow doConstrutor = b.take();
    EXPECT_EQ(r.unpack(), doConstrutor.unpack());
    EXPECT_EQ(PackedRow(r).unpack(), doConstrutor.unpack());
}

// A row kept against a base holds only what differs, and reads as the whole row in every way,
// whatever the number of columns (the bits of the differing ones cross words) and sizes.
TEST(PackedRow, ARowKeptAgainstABaseReadsAsTheWholeRow)
{
    const QString longo(70000, u'y');  // own values past 16-bit offsets
    auto valor = [&](int c, int variante) -> QVariant {
        switch (c % 6) {
        case 0: return c % 12 == 0 ? QVariant() : QVariant(1.5 * c);
        case 1: return QVariant(qint64(c) << (c % 40));
        case 2: return QStringLiteral("texto %1").arg(c);
        case 3: return variante == 3 && c == 3 ? QVariant(longo) : QVariant(QStringLiteral("ação"));
        case 4: return QVariant(QByteArray(c % 5, char(c)));
        default: return QVariant(QStringLiteral("€ %1").arg(c));
        }
    };
    struct Caso {
        const char* nome;
        int colunas;
        std::vector<int> diferentes;  // columns whose value differs from the base's
        int variante;
    };
    const Caso casos[] = {
        {"the same row", 10, {}, 0},        {"one value", 10, {7}, 0},
        {"first and last", 70, {0, 69}, 0}, {"around the words of bits", 200, {0, 1, 62, 63, 64, 65, 127, 128, 190, 199}, 0},
        {"a long text", 9, {3}, 3},         {"most values", 12, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11}, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QVector<QVariant> base, linha;
        for (int c = 0; c < caso.colunas; ++c) base << valor(c, 0);
        linha = base;
        for (int c : caso.diferentes) linha[c] = caso.variante == 3 ? valor(c, 3) : QVariant(QStringLiteral("outro %1").arg(c));
        const PackedRow::Base comum{PackedRow(base)};
        PackedRow::Builder b;
        for (const QVariant& v : linha) b.variant(v);
        bool pequena = true;
        const PackedRow r = b.take(comum, pequena);
        const PackedRow copia = r;
        const PackedRow inteira(linha);
        PackedRow::Valores valores;  // its room kept from one row to the next, as a reader keeps it
        for (const PackedRow* x : {&r, &copia, &inteira}) {
            ASSERT_EQ(x->size(), linha.size());
            EXPECT_EQ(x->unpack(), linha);
            valores.le(*x);
            for (int c = 0; c < linha.size(); ++c) {
                const PackedRow so(QVector<QVariant>{linha[c]});  // the value packed alone
                EXPECT_EQ(x->kind(c), so.kind(0)) << c;
                EXPECT_EQ(x->length(c), so.length(0)) << c;
                QByteArrayView t, tSo;
                EXPECT_EQ(x->latin1Text(c, t), so.latin1Text(0, tSo)) << c;
                EXPECT_EQ(t, tSo) << c;
                // the values found in one pass are the row's own
                EXPECT_EQ(valores[c].kind, so.kind(0)) << c;
                if (valores[c].kind == PackedRow::Kind::Latin1) {
                    EXPECT_EQ(valores[c].latin1(), tSo) << c;
                }
            }
            EXPECT_EQ(valores[int(linha.size())].kind, PackedRow::Kind::Null);
        }
        // A base made from it holds its values itself.
        const PackedRow::Base seguinte{copia};
        PackedRow::Builder b2;
        for (const QVariant& v : linha) b2.variant(v);
        bool pequena2 = false;
        EXPECT_EQ(b2.take(seguinte, pequena2).unpack(), linha);
        EXPECT_TRUE(pequena2);
    }
    // Against a base of another width the row is kept whole.
    PackedRow::Builder b;
    b.integer(1);
    bool pequena = true;
    const PackedRow r = b.take(PackedRow::Base(PackedRow(QVector<QVariant>{1, 2})), pequena);
    EXPECT_FALSE(pequena);
    EXPECT_EQ(r.unpack(), (QVector<QVariant>{qint64(1)}));
}

// One reader of many rows, as an item loop keeps it: rows against one base and another, whole
// rows and rows of another width in between, each read as itself, whatever the last one held.
TEST(PackedRow, ValuesFoundOnceReadEachRowOfASequenceAsItself)
{
    constexpr int kColunas = 130;  // the bits of the differing columns cross two words
    auto valor = [](int c, int variante) -> QVariant {
        switch ((c + variante) % 7) {
        case 0: return QVariant();
        case 1: return QVariant(1.5 * c + variante);
        case 2: return QVariant(qint64(c + variante) << (c % 40));
        case 3: return QStringLiteral("texto %1 %2").arg(c).arg(variante);
        case 4: return QVariant(QStringLiteral("ação %1").arg(variante));
        case 5: return QVariant(QByteArray(c % 5, char(c)));
        default: return QVariant(QStringLiteral("€ %1").arg(c));
        }
    };
    auto linha = [&](int base, const std::vector<int>& diferentes, int variante) {
        QVector<QVariant> v;
        for (int c = 0; c < kColunas; ++c) v << valor(c, base);
        for (int c : diferentes) v[c] = valor(c, variante);
        return v;
    };
    const PackedRow::Base a{PackedRow(linha(0, {}, 0))}, b{PackedRow(linha(1, {}, 0))};
    struct Caso {
        const char* nome;
        const PackedRow::Base* base;  // null: the row whole
        std::vector<int> diferentes;
        int variante;
        int colunas = kColunas;
    };
    const Caso casos[] = {
        {"against a", &a, {1, 5}, 2},
        {"against a, other columns", &a, {5, 70, 129}, 3},
        {"a itself", &a, {}, 0},
        {"against b", &b, {0, 63, 64, 127, 128}, 4},
        {"against a again", &a, {1}, 5},
        {"whole", nullptr, {2, 3}, 6},
        {"against a after a whole row", &a, {1, 2}, 2},
        {"another width", nullptr, {}, 0, 10},
        {"against a after another width", &a, {64}, 3},
        {"no columns", nullptr, {}, 0, 0},
        {"against a after no columns", &a, {0, 129}, 4},
    };
    PackedRow::Valores valores;
    std::vector<PackedRow> vivas;  // the rows stay, as a data set keeps them
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QVector<QVariant> v = linha(caso.base == &b ? 1 : 0, caso.diferentes, caso.variante);
        v.resize(caso.colunas);
        PackedRow::Builder builder;
        for (const QVariant& x : v) builder.variant(x);
        bool pequena = false;
        vivas.push_back(caso.base ? builder.take(*caso.base, pequena) : builder.take());
        const PackedRow& r = vivas.back();
        ASSERT_EQ(r.unpack(), v);
        valores.le(r);
        for (int c = 0; c < caso.colunas; ++c) {
            SCOPED_TRACE(c);
            const PackedRow::Valores::Valor& lido = valores[c];
            EXPECT_EQ(lido.kind, r.kind(c));
            double real = 0;
            qint64 inteiro = 0;
            r.number(c, real, inteiro);
            QByteArrayView t;
            r.latin1Text(c, t);
            using K = PackedRow::Kind;
            EXPECT_EQ(lido.kind == K::Double ? lido.real() : 0.0, real);
            EXPECT_EQ(lido.kind == K::Int64 ? lido.integer() : 0, inteiro);
            EXPECT_EQ(lido.kind == K::Latin1 ? lido.latin1() : QByteArrayView(), t);
            const bool comTamanho = lido.kind == K::Latin1 || lido.kind == K::Utf16 || lido.kind == K::Bytes;
            EXPECT_EQ(comTamanho ? qsizetype(lido.tamanho) : 0, r.length(c));
        }
        EXPECT_EQ(valores[caso.colunas].kind, PackedRow::Kind::Null);
        EXPECT_EQ(valores[-1].kind, PackedRow::Kind::Null);
    }
}

// The builder's direct stores keep each value as variant() keeps it, and a row against a base
// keeps every value that differs from the base's in a single byte.
TEST(PackedRow, DirectStoresKeepWhatVariantKeeps)
{
    struct Caso {
        const char* nome;
        std::function<void(PackedRow::Builder&)> direto;
        QVariant valor;
    };
    const double menosZero = -0.0;
    const std::vector<Caso> casos = {
        {"null", [](auto& b) { b.null(); }, QVariant()},
        {"real 1.5", [](auto& b) { b.real(1.5); }, QVariant(1.5)},
        {"real -0", [&](auto& b) { b.real(menosZero); }, QVariant(menosZero)},
        {"real 2^31", [](auto& b) { b.real(2147483648.0); }, QVariant(2147483648.0)},
        {"whole real 2^31 - 1", [](auto& b) { b.wholeReal(2147483647); }, QVariant(2147483647.0)},
        {"whole real -2^31", [](auto& b) { b.wholeReal(-2147483647 - 1); }, QVariant(-2147483648.0)},
        {"whole real 2^31", [](auto& b) { b.wholeReal(2147483648LL); }, QVariant(2147483648.0)},
        {"whole real -2^31 - 1", [](auto& b) { b.wholeReal(-2147483649LL); }, QVariant(-2147483649.0)},
        {"whole real 2^53", [](auto& b) { b.wholeReal(qint64(1) << 53); }, QVariant(9007199254740992.0)},
        {"integer -2^31 - 1", [](auto& b) { b.integer(-2147483649LL); }, QVariant(qint64(-2147483649LL))},
        {"integer 2^31 - 1", [](auto& b) { b.integer(2147483647); }, QVariant(qint64(2147483647))},
        {"empty latin1", [](auto& b) { b.latin1(QByteArrayView("", 0)); }, QVariant(QString(u""_qs))},
        {"latin1 of 255", [](auto& b) { b.latin1(QByteArray(255, 'x')); }, QVariant(QString(255, u'x'))},
        {"latin1 of 256", [](auto& b) { b.latin1(QByteArray(256, 'x')); }, QVariant(QString(256, u'x'))},
        {"latin1 past ASCII", [](auto& b) { b.latin1("\xe7\xe3o"); }, QVariant(QStringLiteral("\u00e7\u00e3o"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PackedRow::Builder b, v;
        c.direto(b);
        b.integer(7);  // the value after it is found where it should be
        v.variant(c.valor);
        v.integer(7);
        const PackedRow r = b.take(), esperado = v.take();
        ASSERT_EQ(r.size(), 2);
        EXPECT_EQ(r.kind(0), esperado.kind(0));
        EXPECT_EQ(r.length(0), esperado.length(0));
        EXPECT_EQ(r.value(0), esperado.value(0));
        EXPECT_EQ(std::signbit(r.value(0).toDouble()), std::signbit(esperado.value(0).toDouble()));
        EXPECT_EQ(r.value(1), QVariant(qint64(7)));
    }
    // ascii() stores only bytes that are all ASCII: one past it anywhere in texts of 0 to 80.
    for (int n = 0; n <= 80; ++n) {
        for (int p = -1; p < n; ++p) {
            QByteArray t(n, 'a');
            if (p >= 0) t[p] = char(0xC3);
            PackedRow::Builder b;
            EXPECT_EQ(b.ascii(t), p < 0) << n << " " << p;
            EXPECT_EQ(b.count(), p < 0 ? 1 : 0) << n << " " << p;
            if (p < 0) {
                EXPECT_EQ(b.take().value(0), QVariant(QString::fromLatin1(t)));
            }
        }
    }
}

TEST(PackedRow, AgainstABaseEveryByteThatDiffersIsKept)
{
    // Texts of every length up to 24 (a value of up to 26 bytes), and a null, a small and a large number.
    QVector<QVariant> base;
    for (int n = 0; n <= 24; ++n) base << QVariant(QString::fromLatin1(QByteArray(n, 'a')));
    base << QVariant() << QVariant(qint64(5)) << QVariant(1.25);
    const PackedRow::Base comum{PackedRow(base)};
    auto constroi = [](const QVector<QVariant>& linha, const PackedRow::Base& contra) {
        PackedRow::Builder b;
        for (const QVariant& v : linha) b.variant(v);
        bool pequena = false;
        return b.take(contra, pequena);
    };
    EXPECT_EQ(constroi(base, comum).unpack(), base);
    for (int c = 0; c < base.size(); ++c) {
        const QString t = base[c].toString();
        QVector<QVariant> variantes;
        for (int p = 0; p < t.size(); ++p) {
            QString outro = t;
            outro[p] = u'b';
            variantes << QVariant(outro);
        }
        variantes << QVariant() << QVariant(qint64(6)) << QVariant(1.5) << QVariant(t + u'a');
        for (const QVariant& v : variantes) {
            QVector<QVariant> linha = base;
            if (v == linha[c] && v.typeId() == linha[c].typeId()) continue;
            linha[c] = v;
            EXPECT_EQ(constroi(linha, comum).unpack(), linha) << c << " " << v.toString().toStdString();
        }
    }
}

TEST(PackedRow, Utf8TextIsStoredAsItsDecodedText)
{
    // A byte past ASCII first, in the middle and last of an eight-byte step, and in the tail.
    const QByteArray casos[] = {"",
                                "abc",
                                QByteArray(300, 'a'),
                                "S\xC3\xA3o",
                                "\xE2\x82\xAC 10",
                                "ruim \xC3(",
                                "\xC3\xA3"
                                "bcdefgh",
                                "abcdefg\xC3\xA3"
                                "xyz",
                                "abcdefghijklmnop\xC3\xA9",
                                "abcdefghij\xC3\xA9"};
    for (const QByteArray& c : casos) {
        SCOPED_TRACE(c.toStdString());
        PackedRow::Builder b;
        b.utf8(c);
        b.text(QString::fromUtf8(c));
        const PackedRow r = b.take();
        EXPECT_EQ(r.kind(0), r.kind(1));
        EXPECT_EQ(r.value(0), r.value(1));
        EXPECT_EQ(r.length(0), r.length(1));
    }
}

namespace {

class Acrescimos : public BaseDeTeste {
protected:
    Query q;
    void SetUp() override
    {
        BaseDeTeste::SetUp();
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.Add(QStringLiteral("select seq, nome, valor, data, qtd from item order by seq"));
    }
    Field& f(const char* nome) { return q.FieldByName(QString::fromLatin1(nome)); }
    // Every visible record's values as the fields read them.
    QStringList registros()
    {
        QStringList r;
        for (int i = 0; i < q.RecordCount(); ++i) {
            QStringList c;
            for (const char* n : {"SEQ", "NOME", "VALOR", "DATA", "QTD"})
                c.append(f(n).IsNullAt(i)
                             ? QStringLiteral("~")
                             : f(n).AsVariantAt(i).toString() + u':' + QString::number(f(n).AsVariantAt(i).typeId()));
            r.append(c.join(u'|'));
        }
        return r;
    }
};

}  // namespace

TEST_F(Acrescimos, GiveTheRecordsThatAppendAndPostGive)
{
    struct Valor {
        double seq;
        QString nome;
        double valor;
        TDateTime data;
        qint64 qtd;
    };
    const Valor valores[] = {
        {10, QStringLiteral("curto"), 1.5, 45000.75, 7},
        {11, QStringLiteral("um texto longo demais"), 0, 0, 0},  // cut to the column's width
        {12, QString(), -2.25, 45001, -1},                       // an empty text is NULL
        {13, QStringLiteral("ação"), 1e15, 1, std::numeric_limits<qint64>::max()},
    };
    q.setCachedUpdates(true);
    q.Open();
    for (const Valor& v : valores) {
        q.Append();
        f("SEQ").setAsFloat(v.seq);
        f("NOME").setAsString(v.nome);
        f("VALOR").setAsFloat(v.valor);
        f("DATA").setAsDateTime(v.data);
        f("QTD").setAsInteger(v.qtd);
        q.Post();
    }
    const QStringList esperado = registros();

    q.Close();
    q.Open();
    int avisos = 0;
    const int id = q.Subscribe([&avisos](DataSet&, DataEvent e) { avisos += e == DataEvent::DataChanged; });
    int posts = 0;
    q.AfterPost = [&posts](DataSet&) { ++posts; };
    {
        DataSet::Appender novos(q);
        for (const Valor& v : valores) {
            novos.setFloat(f("SEQ"), v.seq);
            novos.setText(f("NOME"), v.nome);
            novos.setFloat(f("VALOR"), v.valor);
            novos.setDateTime(f("DATA"), v.data);
            novos.setInteger(f("QTD"), v.qtd);
            novos.post();
        }
        EXPECT_EQ(avisos, 0);  // nothing per record
    }
    q.Unsubscribe(id);
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(registros(), esperado);
    EXPECT_EQ(q.RecNo(), q.RecordCount());  // on the last one, as after Post
    EXPECT_EQ(f("NOME").AsStringAt(4), u"um texto l");
    EXPECT_TRUE(f("NOME").IsNullAt(5));
    q.Last();
    EXPECT_EQ(q.RecordUpdateStatus(), UpdateStatus::Inserted);
    // Fields left unset are null; the next record starts empty.
    {
        DataSet::Appender novos(q);
        novos.setText(f("NOME"), u"só nome");
        novos.post();
        novos.post();
    }
    EXPECT_EQ(q.RecordCount(), 9);
    EXPECT_EQ(f("NOME").AsStringAt(7), u"só nome");
    EXPECT_TRUE(f("SEQ").IsNullAt(7));
    EXPECT_TRUE(f("NOME").IsNullAt(8));
}

TEST_F(Acrescimos, LongTextsOfARowKeepTheirValuesAsTheirBuffersGrow)
{
    conn->execScript(
        QStringLiteral("CREATE TABLE longo (a VARCHAR2(4000), b VARCHAR2(4000), c VARCHAR2(4000), d VARCHAR2(4000));"));
    Query l;
    l.setDatabaseName(QStringLiteral("Data_Base"));
    l.SQL.Add(QStringLiteral("select a, b, c, d from longo"));
    l.setCachedUpdates(true);
    l.Open();
    const auto campo = [&l](const char* n) -> Field& { return l.FieldByName(QString::fromLatin1(n)); };
    // Latin-1 and wide texts set out of order, each past what the buffers held before it.
    const QString linhas[2][4] = {
        {QString(900, QChar(0xE7)), QString(900, u'b'), QString(700, QChar(0x20AC)), QString(3000, u'd') + QChar(0x2013)},
        {QStringLiteral("x"), QString(3500, u'y'), QString(2500, QChar(0x20AC)), QString()},
    };
    {
        DataSet::Appender novos(l);
        for (const auto& t : linhas) {
            novos.setText(campo("A"), t[0]);
            novos.setText(campo("C"), t[2]);
            novos.setText(campo("B"), t[1]);
            novos.setText(campo("D"), t[3]);
            novos.post();
        }
    }
    ASSERT_EQ(l.RecordCount(), 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(testing::Message() << r << " " << c);
            const Field& f = campo(std::array{"A", "B", "C", "D"}[static_cast<std::size_t>(c)]);
            EXPECT_EQ(f.IsNullAt(r), linhas[r][c].isEmpty());
            EXPECT_EQ(f.AsStringAt(r), linhas[r][c]);
        }
}

TEST_F(Acrescimos, AssigningATextGivesWhatAsStringGivesAndLeavesCopiesAlone)
{
    conn->execScript(QStringLiteral("INSERT INTO item VALUES (4, 'ação', 1, 1, 1), (5, 'x', 2, 2, 2);"));
    q.Open();
    QString into = QStringLiteral("um texto mais longo que todos");
    for (q.First(); !q.Eof(); q.Next()) {
        SCOPED_TRACE(q.RecNo());
        const QString guardado = into;  // shares the buffer: must keep its characters
        const QString antes = guardado;
        f("NOME").AssignString(into);
        EXPECT_EQ(into, f("NOME").AsString());
        EXPECT_EQ(into.isEmpty(), f("NOME").IsNull());
        EXPECT_EQ(guardado, antes);
        QString numero;
        f("VALOR").AssignString(numero);  // not a text column: as AsString
        EXPECT_EQ(numero, f("VALOR").AsString());
    }
    q.First();
    q.Edit();
    f("NOME").setAsString(QStringLiteral("editado"));
    f("NOME").AssignString(into);  // the edit buffer, not the record
    EXPECT_EQ(into, u"editado");
    q.Cancel();
}

// Texts of every length around the 16-character steps of the widening, Latin-1 accents included.
TEST_F(Acrescimos, AssigningALongTextGivesWhatAsStringGives)
{
    for (const int n : {15, 16, 17, 31, 32, 33, 70}) {
        SCOPED_TRACE(n);
        QString texto;
        for (int i = 0; i < n; ++i) texto += QChar(i % 7 == 3 ? 0xE7 : 'a' + i % 26);
        q.Close();
        q.SQL.Clear();
        q.SQL.Add(QStringLiteral("SELECT '%1' t FROM dual").arg(texto));
        q.Open();
        QString into = QStringLiteral("curto");
        q.FieldByName(QStringLiteral("T")).AssignString(into);
        EXPECT_EQ(into, texto);
        EXPECT_EQ(into, q.FieldByName(QStringLiteral("T")).AsString());
    }
}

TEST_F(Acrescimos, WithoutCachedUpdatesEachRecordIsWrittenToItsTable)
{
    Query t;
    t.setDatabaseName(QStringLiteral("Data_Base"));
    t.SQL.Add(QStringLiteral("select rowid, seq, nome from item"));
    t.Open();
    ASSERT_TRUE(t.UpdatesPending() == false);
    {
        DataSet::Appender novos(t);
        novos.setFloat(t.FieldByName(QStringLiteral("SEQ")), 20);
        novos.setText(t.FieldByName(QStringLiteral("NOME")), u"vinte");
        novos.post();
    }
    EXPECT_EQ(linhas(QStringLiteral("select seq, nome from item where seq = 20")), QStringList{"20|vinte"});
    // The record knows its ROWID, so it can be deleted again.
    t.Last();
    t.Delete();
    EXPECT_TRUE(linhas(QStringLiteral("select seq from item where seq = 20")).isEmpty());
}

TEST_F(Acrescimos, RefuseWhatAppendRefuses)
{
    // A read-only data set (no table, no cached updates) and a field of another data set.
    Query dual;
    dual.setDatabaseName(QStringLiteral("Data_Base"));
    dual.SQL.Add(QStringLiteral("select i.seq a from item i join item j on i.seq = j.seq"));
    dual.Open();
    EXPECT_THROW(DataSet::Appender{dual}, EDatabaseError);
    q.setCachedUpdates(true);
    q.Open();
    DataSet::Appender novos(q);
    EXPECT_THROW(novos.setText(dual.FieldByName(QStringLiteral("A")), u"x"), EDatabaseError);
    // A text that is not a number in a number column fails as the field's setter fails.
    EXPECT_THROW(novos.setText(f("VALOR"), u"abc"), EConvertError);
    // A column checked once is taken by its own appender only, and not once it finished.
    const DataSet::Appender::Column nome = novos.column(f("NOME"));
    EXPECT_THROW(novos.setText(DataSet::Appender::Column(), u"x"), EDatabaseError);
    {
        Query outra;
        outra.setDatabaseName(QStringLiteral("Data_Base"));
        outra.SQL.Add(QStringLiteral("select seq, nome from item"));
        outra.setCachedUpdates(true);
        outra.Open();
        DataSet::Appender deOutra(outra);
        EXPECT_THROW(deOutra.setText(nome, u"x"), EDatabaseError);
        EXPECT_THROW(deOutra.setFloat(nome, 1), EDatabaseError);
    }
    novos.setText(nome, u"certo");
    novos.finish();
    EXPECT_THROW(novos.post(), EDatabaseError);
    EXPECT_THROW(novos.setText(nome, u"tarde"), EDatabaseError);
    EXPECT_THROW(novos.column(f("NOME")), EDatabaseError);
}

TEST_F(Acrescimos, FilteredOutRecordsStayOutOfView)
{
    q.setCachedUpdates(true);
    q.setFilter(QStringLiteral("qtd > 1"));
    q.setFiltered(true);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    {
        DataSet::Appender novos(q);
        for (int qtd : {5, 0, 9}) {
            novos.setInteger(f("QTD"), qtd);
            novos.post();
        }
    }
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(f("QTD").AsStringAt(2), u"9");
    q.setFiltered(false);
    EXPECT_EQ(q.RecordCount(), 6);
}
