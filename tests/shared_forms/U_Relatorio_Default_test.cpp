// The default report page: its header and footer, and the company logo loaded once per report.
#include "BancoTeste.h"
#include "platform/data/StatementLog.h"
#include "shared/U_Relatorio_Default.h"

#include <QBuffer>
#include <QImage>

using namespace kelto;
using kelto::teste::BancoTeste;

namespace {

// A minimal report: a title, one data row whose detail band prints NOME, and a fixed clock, so the
// emission text is known in advance.
struct RelatorioTeste : TF_Relatorio_Default {
    // Column names first, then the rows: one column, NOME, and one row holding "linha".
    report::MemoryRows linhas{{QStringLiteral("NOME")}, {{QStringLiteral("linha")}}};
    RelatorioTeste()
    {
        QRLabel1().text = QStringLiteral("Cheques Emitidos");
        DataSet = &linhas;
        band(report::BandType::Detail).addField(QStringLiteral("QRDBText1"), QStringLiteral("NOME"), QRectF(0, 0, 50, 5));
        Clock = [] { return QDateTime(QDate(2026, 3, 9), QTime(14, 5)); };
    }
};

// Each logged statement naming LOGOTIPO, in any case, counts as one read of the logo.
int leiturasDoLogo()
{
    int n = 0;
    for (const QString& s : StatementLog::Entries())
        if (s.contains(QStringLiteral("LOGOTIPO"), Qt::CaseInsensitive)) ++n;
    return n;
}

// An 8x4 red PNG is enough for a valid, non-null logo.
QByteArray png()
{
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

class Relatorio : public ::testing::Test {
protected:
    BancoTeste banco;
    void SetUp() override { StatementLog::Clear(); }
    void poeLogo()
    {
        // With no where clause, every company row gets the logo.
        auto st = banco.conexao().prepare(QStringLiteral("update KELTO_FIS.EMPRESA set LOGOTIPO = ?1"));
        st->bind(1, png());
        st->step();
    }
};

TEST_F(Relatorio, PrintedTwiceLoadsTheLogoOnce)
{
    poeLogo();
    RelatorioTeste r;
    // A second Prepare must reuse the logo loaded by the first; QRImage1Tag 1 marks it as loaded.
    r.Prepare();
    r.Prepare();
    EXPECT_EQ(leiturasDoLogo(), 1);
    EXPECT_EQ(r.QRImage1Tag, 1);
    EXPECT_FALSE(r.QRImage1().image.isNull());
    const report::PageItem* logo = r.pages().at(0).find(QStringLiteral("QRImage1"));
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->image.isNull());
}

TEST_F(Relatorio, HeaderAndFooterCarryTitleEmissionAndPage)
{
    RelatorioTeste r;
    const report::Page& p = r.pages().at(0);
    const QStringList textos = p.texts();
    for (const char* t : {"Cheques Emitidos", "KELTO - Sistemas Corporativos", "Emissão:", "Página:", "1", "linha"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << " in " << textos.join(u'|').toStdString();
    ASSERT_NE(p.find(QStringLiteral("QRSysData1")), nullptr);
    // The date is checked in day/month/year order against the fixed clock.
    EXPECT_TRUE(p.find(QStringLiteral("QRSysData1"))->text.startsWith(QStringLiteral("09/03/2026")));
    EXPECT_EQ(r.pageLayout().pageSize().id(), QPageSize::A4);
}

TEST_F(Relatorio, WithoutALogoOrWithTheImageDisabledThereIsNoImage)
{
    // A company without a logo still costs one read, while a disabled image must not be read at
    // all; both cases end with a null image.
    const struct {
        const char* caso;
        bool logo;
        bool imagemLigada;
        int leituras;
    } casos[] = {
        {"company without logo", false, true, 1},
        {"image disabled by the descendant", true, false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        StatementLog::Clear();
        if (c.logo) poeLogo();
        RelatorioTeste r;
        r.QRImage1().enabled = c.imagemLigada;
        r.Prepare();
        EXPECT_TRUE(r.QRImage1().image.isNull());
        EXPECT_EQ(leiturasDoLogo(), c.leituras);
    }
}

TEST_F(Relatorio, AFailureWhileFetchingTheLogoIsSilent)
{
    // Dropping the table makes the logo query fail; Prepare must swallow the failure and still
    // produce the single page.
    banco.exec(QStringLiteral("drop table KELTO_FIS.EMPRESA"));
    RelatorioTeste r;
    EXPECT_NO_THROW(r.Prepare());
    EXPECT_TRUE(r.QRImage1().image.isNull());
    EXPECT_EQ(r.pageCount(), 1);
}

}  // namespace
