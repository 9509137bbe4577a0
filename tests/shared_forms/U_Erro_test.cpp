// The error dialog: the friendly text, the clipboard copy of both texts, and the accounting
// inconsistency path with its list, its printed report and the clean-up that always runs.
#include "BancoTeste.h"
#include "platform/core/Excecoes.h"
#include "platform/data/StatementLog.h"
#include "platform/report/Report.h"
#include "platform/ui/CxGrid.h"
#include "shared/U_Erro.h"
#include "shared/U_ProcessarContabilizacaoInconsistencia.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

using namespace kelto;
using kelto::teste::BancoTeste;
using kelto::teste::Roteiro;

namespace {

// Members are built in declaration order: the database first, then the script, then the seam that
// takes the script by reference, and the dialog last, so the dialog is destroyed first.
class Erro : public ::testing::Test {
protected:
    BancoTeste banco;
    Roteiro roteiro;
    ui::ScopedDialogs seam{roteiro};
    TF_Erro erro;

    // The log is emptied per test so that each Entries() check sees only this test's statements.
    void SetUp() override { StatementLog::Clear(); }
    // Counts the rows still in the table, which the clean-up must leave at zero.
    int inconsistencias()
    {
        return banco.valor(QStringLiteral("select count(*) from KELTO_FIS.INCONSISTENCIA_CONTABILIZACAO")).toInt();
    }
    // Two rows for the inconsistency list: the first is one day later and has a 300-character
    // description, so the tests can check the order by date and the cut at 250 characters.
    void duasInconsistencias()
    {
        const double dia = 46000;  // a TDateTime day
        banco.origem = {
            {qint64(1), dia + 1, QStringLiteral("NF 77"), QStringLiteral("NFE"), QStringLiteral("77"), QString(300, u'x')},
            {qint64(1), dia, QStringLiteral("TIT 5"), QStringLiteral("TIT"), QStringLiteral("5"),
             QStringLiteral("Conta contábil inexistente")},
        };
    }
};

TEST_F(Erro, ShowsTheFriendlyTextAndKeepsTheRawOne)
{
    // The script runs when the next modal form opens; it checks the form, then presses
    // SpeedButton1, which the transcript must record as "OK".
    roteiro.modal([&](ui::Form& f) {
        EXPECT_EQ(&f, &erro);
        EXPECT_EQ(erro.Memo1->toPlainText(), QStringLiteral("Amigável: UNIQUE constraint failed: X.Y"));
        erro.SpeedButton1->click();
    });
    // Translate asks the database for the friendly text (the logged mensagem_erro select) and
    // shows it in the memo, while mensagemTecnica keeps the raw text.
    erro.Translate(nullptr, EDatabaseError(QStringLiteral("UNIQUE constraint failed: X.Y")));
    ASSERT_EQ(roteiro.transcript().size(), 1);
    EXPECT_EQ(roteiro.transcript()[0].answer, QStringLiteral("OK"));
    EXPECT_EQ(erro.mensagemTecnica(), QStringLiteral("UNIQUE constraint failed: X.Y"));
    EXPECT_EQ(erro.Caption(), QStringLiteral("Mensagem"));
    EXPECT_EQ(erro.size(), QSize(479, 208));
    // A title bar with its caption: the clerk sees what the window is and can move it aside.
    EXPECT_FALSE(erro.windowFlags() & Qt::FramelessWindowHint);
    // The mask keeps only the window type bits, so the type must be exactly a dialog.
    EXPECT_EQ(erro.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    // The logged statement is matched whole, its trailing CR LF included.
    EXPECT_TRUE(

        StatementLog::Entries().contains(QStringLiteral("select kelto.pkg_erro.mensagem_erro(:1) mensagem from dual\r\n")));
}

TEST_F(Erro, CopyPutsBothTextsOnTheClipboardInFiveEntries)
{
    const struct {
        const char* caso;
        const char* tecnica;
        bool memoVazio;
    } casos[] = {
        {"both texts", "ORA-00001", false},
        {"empty memo", "ORA-00001", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        roteiro.modal([&](ui::Form&) {
            // The memo is cleared after the dialog opens, so the copy must read the memo at the
            // moment of copying, which leaves the second line empty.
            if (c.memoVazio) erro.Memo1->clear();
            erro.Copiarinformaestcnicas1->trigger();
            erro.Fechar1->trigger();
        });
        erro.Translate(nullptr, Exception(QString::fromLatin1(c.tecnica)));
        // Splitting on newlines must give five lines: the shown header, the shown text, a blank
        // line, the technical header and the raw text.
        const QStringList linhas = QGuiApplication::clipboard()->text().split(u'\n');
        ASSERT_EQ(linhas.size(), 5) << QGuiApplication::clipboard()->text().toStdString();
        EXPECT_EQ(linhas[0], QStringLiteral("****** Mensagem Exibida ******"));
        EXPECT_EQ(linhas[1], c.memoVazio ? QString() : QStringLiteral("Amigável: ORA-00001"));
        EXPECT_EQ(linhas[2], QString());
        EXPECT_EQ(linhas[3], QStringLiteral("****** Mensagem Técnica ******"));
        EXPECT_EQ(linhas[4], QStringLiteral("ORA-00001"));
    }
}

TEST_F(Erro, AFailureAskingForTheFriendlyTextPropagatesWithoutTheDialog)
{
    // With the friendly-text query failing, the database error must escape Translate before any
    // dialog opens, so the transcript stays empty.
    banco.falhaMensagem = true;
    EXPECT_THROW(erro.Translate(nullptr, Exception(QStringLiteral("qualquer"))), EDatabaseError);
    EXPECT_TRUE(roteiro.transcript().isEmpty());
}

TEST_F(Erro, TheMarkerInLowerCaseIsAnOrdinaryError)
{
    roteiro.modal(ui::mrOk);
    // Only the upper-case marker starts the accounting path; here nothing is recorded as an
    // inconsistency and the ordinary dialog is shown.
    erro.Translate(nullptr, Exception(QStringLiteral("falha ctb_online no lançamento")));
    EXPECT_EQ(banco.gravaChamadas, 0);
    ASSERT_EQ(roteiro.transcript().size(), 1);
    EXPECT_EQ(roteiro.transcript()[0].text, QStringLiteral("F_Erro"));
}

TEST_F(Erro, InconsistenciesAreListedAndThenCleanedUp)
{
    duasInconsistencias();
    roteiro.modal([&](ui::Form& f) {
        // The global points at the open list while it is shown and must be null again afterwards.
        auto* lista = F_ProcessarContabilizacaoInconsistencia;
        ASSERT_EQ(&f, lista);
        EXPECT_EQ(f.Caption(), QStringLiteral("Inconsistências Contábeis"));
        EXPECT_EQ(lista->cxGrid1->model()->rowCount(), 2);
        // TIT 5 comes first because its day, 46000, is earlier than NF 77's 46001.
        EXPECT_EQ(lista->cxGrid1->cellText(0, 2), QStringLiteral("TIT 5")) << "ordered by date";
        EXPECT_EQ(lista->cxGrid1->cellText(1, 5), QString(250, u'x')) << "the first 250 characters";
        EXPECT_EQ(lista->cxGrid1->footerText(0), QStringLiteral("Total:2"));
        // Only the letters a to z are upper-cased.
        EXPECT_EQ(lista->sEmpresaContabil, QStringLiteral("FRIGORíFICO DEMO LTDA"));
        EXPECT_TRUE(lista->sPeriodoContabil.contains(QStringLiteral(" a ")));
        lista->B_Sair->click();
    });
    // The upper-case marker anywhere in the message starts the path: record once, show the list,
    // clean up once, and leave the table empty.
    erro.Translate(nullptr, Exception(QStringLiteral("ORA-20001: CTB_ONLINE lançamento recusado")));
    EXPECT_EQ(banco.gravaChamadas, 1);
    EXPECT_EQ(banco.zeraChamadas, 1);
    EXPECT_EQ(inconsistencias(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_TRUE(StatementLog::Entries().contains(
        QStringLiteral("BEGIN  KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;\r\n")));
    EXPECT_TRUE(
        StatementLog::Entries().contains(QStringLiteral("BEGIN  KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                                                        "  DELETE KELTO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;\r\n")));
}

TEST_F(Erro, WithoutInconsistenciesTheListIsNotShownButTheCleanUpRuns)
{
    // With no rows, no list opens, yet both the recording and the clean-up still run once each.
    erro.Translate(nullptr, Exception(QStringLiteral("CTB_ONLINE")));
    EXPECT_TRUE(roteiro.transcript().isEmpty());
    EXPECT_EQ(banco.gravaChamadas, 1);
    EXPECT_EQ(banco.zeraChamadas, 1);
}

TEST_F(Erro, AFailureOnTheWayStillRunsTheCleanUp)
{
    duasInconsistencias();
    // A throw from inside the script stands for a failure while the list is shown; the error
    // leaves Translate, yet the clean-up has run and the global is reset.
    roteiro.modal([&](ui::Form&) { throw EInOutError(QStringLiteral("falhou ao mostrar")); });
    EXPECT_THROW(erro.Translate(nullptr, Exception(QStringLiteral("CTB_ONLINE"))), EInOutError);
    EXPECT_EQ(banco.zeraChamadas, 1);
    EXPECT_EQ(inconsistencias(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(Erro, TheListPrintsEveryRowWithCompanyAndPeriod)
{
    duasInconsistencias();
    int paginas = 0;
    QStringList textos;
    // The reference dynamic_cast throws std::bad_cast if the printable is not a report.
    roteiro.onPrint = [&](ui::Printable& p) {
        paginas = p.pageCount();
        auto& r = dynamic_cast<report::Report&>(p);
        textos = r.pages().at(0).texts();
    };
    roteiro.modal([&](ui::Form&) {
        F_ProcessarContabilizacaoInconsistencia->B_Imprime->click();
        F_ProcessarContabilizacaoInconsistencia->B_Sair->click();
    });
    erro.Translate(nullptr, Exception(QStringLiteral("CTB_ONLINE")));
    EXPECT_EQ(paginas, 1);
    // "FRIGOR" is matched instead of the full name because only a to z are upper-cased.
    for (const char* t : {"Relação Inconsistências Contabilização", "Empresa:", "FRIGOR", "Período:", "TIT 5",
                          "Conta contábil inexistente", "Kelto - Sistemas Corporativos - RB", "Pag.:"}) {
        const QString s = QString::fromUtf8(t);
        // Each fragment only has to appear inside some text of the first page.
        EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [&](const QString& x) { return x.contains(s); }))
            << t << " in " << textos.join(u'|').toStdString();
    }
}

}  // namespace
