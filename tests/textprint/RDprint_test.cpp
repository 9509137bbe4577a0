// The dot-matrix text printer: the job's pages, the ESC/P bytes read back by an independent
// reader, the printer dialog, the queue and the PDF.
#include "platform/textprint/RDprint.h"

#include "LeitorEscP.h"
#include "platform/core/Excecoes.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/LpFalso.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using namespace kelto;

// Lets gtest show a QString in failure messages as quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A missing or unreadable file gives a marker text, so comparing it with expected bytes fails
// visibly, even against an empty job.
QByteArray LeArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nao existe>");
}

// Puts an environment variable back as it was.
class Ambiente {
public:
    // With valor nullopt the variable is unset; the destructor restores the earlier state, set or
    // not and its value. Only the pointer nome is kept, so it must outlive the object, as the
    // literals used here do.
    Ambiente(const char* nome, std::optional<QByteArray> valor) : nome_(nome), antes_(qEnvironmentVariableIsSet(nome))
    {
        if (antes_) valorAntes_ = qgetenv(nome);
        if (valor)
            qputenv(nome, *valor);
        else
            qunsetenv(nome);
    }
    ~Ambiente()
    {
        if (antes_)
            qputenv(nome_, valorAntes_);
        else
            qunsetenv(nome_);
    }

private:
    const char* nome_;
    bool antes_;
    QByteArray valorAntes_;
};

// Every test sees no queue in the environment and a settings file of its own, which it may fill.
class RDprintTest : public ::testing::Test {
protected:
    // Members are built in declaration order: ini needs dir, and the Ambiente members need ini and
    // dir, so this order must stay; destruction runs the other way, restoring the environment
    // before dir is deleted.
    QTemporaryDir dir;
    QString ini = dir.filePath(QStringLiteral("kelto.ini"));
    // No queue in the environment, so any queue a test does not give comes from the settings file,
    // which no test starts with.
    Ambiente semFila{"KELTO_IMPRESSORA_MATRICIAL", std::nullopt};
    Ambiente configuracao{"KELTO_SETTINGS_FILE", ini.toUtf8()};
    // The runtime directory points into the temporary directory; the CUPS test expects the job's
    // copy under its kelto-impressao folder.
    Ambiente runtime{"XDG_RUNTIME_DIR", dir.path().toUtf8()};
    ui::ScriptedDialogs dialogos;
    ui::ScopedDialogs seam{dialogos};

    RDprintTest()
    {
        // Any dialog the test did not script becomes a failure of that test.
        dialogos.onUnexpected = [](const QString& why) { ADD_FAILURE() << why.toStdString(); };
    }
    QString Arquivo(const QString& nome) const { return dir.filePath(nome); }
};

// The texts the reader should find on one page: what the job printed, with its attributes as
// pitch and flags, in the order of line and column.
QList<leitor::Texto> Esperado(const PaginaTexto& p, TTamanhoFonte padrao)
{
    // Pitch of a text with no pitch flag, indexed by the value of the default size.
    const int cpiPadrao[] = {10, 12, 15, 17, 20};
    QList<leitor::Texto> r;
    for (const TextoPagina& t : p.textos) {
        // An empty text prints no byte, so the reader can find nothing for it.
        if (t.texto.isEmpty()) continue;
        // The normal flag discards every other flag, so such a text is expected at the default
        // pitch with no attributes.
        const TFonte f = t.fonte.testFlag(TEstiloFonte::normal) ? TFonte() : t.fonte;
        leitor::Atributos a;
        // When several pitch flags are set, the first in the order 20, 17, 15, 12 wins.
        a.cpi = f.testFlag(TEstiloFonte::comp20)   ? 20
                : f.testFlag(TEstiloFonte::comp17) ? 17
                : f.testFlag(TEstiloFonte::comp15) ? 15
                : f.testFlag(TEstiloFonte::comp12) ? 12
                                                   : cpiPadrao[int(padrao)];
        a.expandido = f.testFlag(TEstiloFonte::expandido);
        a.negrito = f.testFlag(TEstiloFonte::negrito);
        a.italico = f.testFlag(TEstiloFonte::italico);
        a.sublinhado = f.testFlag(TEstiloFonte::sublinhado);
        r << leitor::Texto{t.linha, t.coluna, t.texto, a};
    }
    // The reader gives texts in the order printed, so sorting here requires the bytes to print
    // them by line and column, even when the job printed column 40 before column 1; stable keeps
    // texts at the same place in their own order.
    std::stable_sort(r.begin(), r.end(), [](const leitor::Texto& x, const leitor::Texto& y) {
        return x.linha != y.linha ? x.linha < y.linha : x.coluna < y.coluna;
    });
    return r;
}

// Grid pitch of each default size, with 17 cpi as 120/7 like the reader's own advance, so columns
// computed from inches come out whole.
double GradeCpi(TTamanhoFonte p)
{
    switch (p) {
    case TTamanhoFonte::S10cpi: return 10;
    case TTamanhoFonte::S12cpi: return 12;
    case TTamanhoFonte::S15cpi: return 15;
    case TTamanhoFonte::S17cpi: return 120.0 / 7;
    case TTamanhoFonte::S20cpi: return 20;
    }
    return 10;
}

// Counts page objects: "/Type /Page" followed by any character but 's', so the /Pages node is not
// counted. Latin-1 turns every byte into one character, so binary streams do not stop the search;
// -1 when the file is not a PDF, the missing-file marker included.
int PaginasPdf(const QString& caminho)
{
    const QByteArray pdf = LeArquivo(caminho);
    if (!pdf.startsWith("%PDF")) return -1;
    int n = 0;
    auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")).globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

// True only when every pixel is pure white, so any grey of an antialiased edge counts as printed.
bool EmBranco(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

}  // namespace

// --- the page model ---

TEST(RDprintPagina, TextsLandOnTheGridAndALaterTextOverwrites)
{
    TRDprint rd;
    rd.TamanhoQteLinhas = 4;
    rd.TamanhoQteColunas = 10;
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("ABCDE"));
    // A later text overwrites an earlier one character by character: x replaces C at column 3 and
    // the rest of ABCDE stays.
    rd.Imp(1, 3, QStringLiteral("x"));
    rd.ImpF(3, 8, QStringLiteral("LONGO"), TEstiloFonte::comp17);  // past the last column: kept whole
    rd.Imp(4, 10, QStringLiteral("Z"));
    ASSERT_EQ(rd.Paginas().size(), 1);
    EXPECT_EQ(rd.Paginas()[0].grade(4, 10), (QStringList{QStringLiteral("ABxDE     "), QStringLiteral("          "),
                                                         QStringLiteral("       LONGO"), QStringLiteral("         Z")}));
    // The page keeps the texts themselves too, in the order printed, each with the font it was
    // given.
    EXPECT_EQ(rd.Paginas()[0].textos[2], (TextoPagina{3, 8, QStringLiteral("LONGO"), TEstiloFonte::comp17}));
}

TEST(RDprintPagina, NovapaginaStartsAPageAndAbrirDiscardsTheOpenJob)
{
    TRDprint rd;
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("velho"));
    // A second Abrir throws away the open job and leaves one empty page.
    rd.Abrir();
    EXPECT_TRUE(rd.Aberto());
    ASSERT_EQ(rd.Paginas().size(), 1);
    EXPECT_TRUE(rd.Paginas()[0].textos.isEmpty());

    rd.Imp(2, 3, QStringLiteral("um"));
    // Two page breaks in a row leave an empty page between them, so the job has three pages.
    rd.Novapagina();
    rd.Novapagina();
    rd.ImpF(5, 1, QStringLiteral("tres"), TEstiloFonte::negrito | TEstiloFonte::sublinhado);
    ASSERT_EQ(rd.Paginas().size(), 3);
    EXPECT_EQ(rd.Paginas()[0].textos, (QList<TextoPagina>{{2, 3, QStringLiteral("um"), {}}}));
    EXPECT_TRUE(rd.Paginas()[1].textos.isEmpty());
    EXPECT_EQ(rd.Paginas()[2].textos,
              (QList<TextoPagina>{{5, 1, QStringLiteral("tres"), TEstiloFonte::negrito | TEstiloFonte::sublinhado}}));
}

TEST(RDprintPagina, BadPositionsAndAClosedJobAreRefused)
{
    TRDprint rd;
    // Before Abrir every call is refused.
    EXPECT_THROW(rd.Imp(1, 1, QStringLiteral("x")), Exception);
    EXPECT_THROW(rd.Novapagina(), Exception);
    EXPECT_THROW(rd.Fechar(), Exception);
    rd.TamanhoQteLinhas = 24;
    rd.Abrir();
    struct Caso {
        int linha, coluna;
        const char* porque;
    } casos[] = {{0, 1, "line 0"}, {1, 0, "column 0"}, {-3, 5, "negative line"}, {25, 1, "past the last line"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        EXPECT_THROW(rd.Imp(c.linha, c.coluna, QStringLiteral("x")), Exception);
    }
    rd.Imp(24, 200, QStringLiteral("x"));  // the last line; columns run on
    EXPECT_EQ(rd.Paginas()[0].textos.size(), 1);
}

TEST(RDprintPagina, AccentsAreTransliteratedWhenTheComponentIsSoAndUnprintableCharactersRefused)
{
    struct Caso {
        const char* nome;
        bool acentuacao;
        QString entrada;
        std::optional<QString> guardado;  // none: refused
    } casos[] = {
        {"accented letters", false, QStringLiteral("Ação à vista: João, Éder, ÚLTIMO ônibus, Ü"),
         QStringLiteral("Acao a vista: Joao, Eder, ULTIMO onibus, U")},
        {"ordinal and degree signs", false, QStringLiteral("Nº 5, 1ª via, 20°"), QStringLiteral("No 5, 1a via, 20o")},
        {"dashes, quotes and a hard blank", false, QStringLiteral("a\u2013b \u201Cc\u201D d\u2019e\u00A0f"),
         QStringLiteral("a-b \"c\" d'e f")},
        {"decomposed input", false, QStringLiteral("Jo\u0061\u0303o"), QStringLiteral("Joao")},
        {"kept with accents", true, QStringLiteral("Ação Nº 5"), QStringLiteral("Ação Nº 5")},
        {"decomposed input composed for the printer", true, QStringLiteral("Jo\u0061\u0303o"), QStringLiteral("João")},
        {"a letter with no plain form", false, QStringLiteral("Straße"), std::nullopt},
        {"a sign outside PC-850", true, QStringLiteral("R$ 5 (€ 1)"), std::nullopt},
        {"a line feed would move the paper", false, QStringLiteral("a\nb"), std::nullopt},
        {"an escape would be a printer command", true, QStringLiteral("a\x1b@"), std::nullopt},
        {"a tab", false, QStringLiteral("a\tb"), std::nullopt},
        {"a character outside the BMP", true, QStringLiteral("ok \U0001F600"), std::nullopt},
    };
    // A fresh component for each case, so a refused text leaves no state for the next one.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TRDprint rd;
        rd.Acentuacao = c.acentuacao;
        rd.Abrir();
        // A refused text throws EConvertError and stores nothing, not even the characters before
        // the bad one.
        if (!c.guardado) {
            EXPECT_THROW(rd.Imp(1, 1, c.entrada), EConvertError);
            EXPECT_TRUE(rd.Paginas()[0].textos.isEmpty());
            continue;
        }
        rd.Imp(1, 1, c.entrada);
        EXPECT_EQ(rd.Paginas()[0].textos[0].texto, *c.guardado);
    }

    // The refusal names the character, its code point and the whole text.
    TRDprint rd;
    rd.Abrir();
    try {
        rd.Imp(1, 1, QStringLiteral("Straße"));
        ADD_FAILURE() << "not refused";
    } catch (const EConvertError& e) {
        EXPECT_EQ(
            e.Message(),
            QStringLiteral("O caractere \"ß\" (U+00DF) do texto \"Straße\" não pode ser impresso na impressora matricial."));
    }
}

// --- the ESC/P bytes, read back ---

TEST(RDprintEscP, TheBytesReadBackAsTheJobsPages)
{
    using F = TEstiloFonte;
    // One ImpF call; pagina is 1-based and the loop below breaks pages until it reaches it.
    struct Imp {
        int pagina, linha, coluna;
        QString texto;
        TFonte fonte;
    };
    struct Caso {
        const char* nome;
        int linhas;
        TLinhasPorPolegada lpp;
        TTamanhoFonte padrao;
        bool acentuacao;
        QList<Imp> textos;
        // Pages the job must end with, trailing empty pages included, which the loop adds with
        // Novapagina.
        int paginas;
    } casos[] = {
        {"plain texts at 6 lpi and 10 cpi",
         66,
         TLinhasPorPolegada::Seis,
         TTamanhoFonte::S10cpi,
         false,
         {{1, 1, 1, QStringLiteral("(1.234,56)"), {}},
          {1, 3, 12, QStringLiteral("PAGUE POR ESTE CHEQUE"), {}},
          {1, 3, 50, QStringLiteral("***"), {}},
          {1, 66, 80, QStringLiteral("Z"), {}}},
         1},
        {"a cheque sheet at 8 lpi, two cheques side by side",
         24,
         TLinhasPorPolegada::Oito,
         TTamanhoFonte::S10cpi,
         false,
         {{1, 2, 60, QStringLiteral("(100,00)"), {}},
          {1, 2, 140, QStringLiteral("(200,00)"), {}},
          {1, 9, 5, QStringLiteral("Sao Paulo, 05    Marco"), {}},
          {2, 2, 60, QStringLiteral("(300,00)"), {}}},
         2},
        {"a boleto at 12 cpi: bold 12 cpi, 17 and 20 cpi texts",
         32,
         TLinhasPorPolegada::Oito,
         TTamanhoFonte::S12cpi,
         false,
         {{1, 3, 62, QStringLiteral("10/05/2024"), F::negrito | F::comp12},
          {1, 7, 1, QStringLiteral("02/05/2024"), {}},
          {1, 7, 44, QStringLiteral("02/05/2024"), F::comp17},
          {1, 9, 62, QStringLiteral("1.234,56"), {}},
          {1, 21, 3, QStringLiteral("CLIENTE LTDA - 12.345.678/0001-90"), F::comp20},
          {2, 3, 62, QStringLiteral("11/05/2024"), F::negrito | F::comp12},
          {3, 3, 62, QStringLiteral("12/05/2024"), F::negrito | F::comp12}},
         3},
        {"expanded, italic and underlined texts on one line, out of column order",
         36,
         TLinhasPorPolegada::Seis,
         TTamanhoFonte::S10cpi,
         false,
         {{1, 4, 40, QStringLiteral("sublinhado"), F::sublinhado},
          {1, 4, 1, QStringLiteral("LARGO"), F::expandido},
          {1, 4, 20, QStringLiteral("inclinado"), F::italico | F::comp15},
          {1, 5, 1, QStringLiteral("TUDO"), F::expandido | F::negrito | F::italico | F::sublinhado | F::comp17}},
         1},
        {"normal clears the other attributes",
         66,
         TLinhasPorPolegada::Seis,
         TTamanhoFonte::S10cpi,
         false,
         {{1, 1, 1, QStringLiteral("normal"), F::normal | F::negrito | F::comp17}},
         1},
        {"a condensed default pitch, a wider text starts on its grid column",
         40,
         TLinhasPorPolegada::Seis,
         TTamanhoFonte::S17cpi,
         false,
         {{1, 1, 1, QStringLiteral("a"), {}},
          {1, 1, 2, QStringLiteral("b"), {}},
          {1, 2, 7, QStringLiteral("DOZE"), F::comp12},
          {1, 2, 31, QStringLiteral("impar"), {}},
          {1, 3, 30, QStringLiteral("dez"), F::expandido}},
         1},
        {"15 cpi default with a 20 cpi text",
         20,
         TLinhasPorPolegada::Oito,
         TTamanhoFonte::S15cpi,
         false,
         {{1, 1, 5, QStringLiteral("quinze"), {}}, {1, 1, 33, QStringLiteral("vinte"), F::comp20}},
         1},
        {"20 cpi default",
         20,
         TLinhasPorPolegada::Seis,
         TTamanhoFonte::S20cpi,
         false,
         {{1, 20, 99, QStringLiteral("ultima linha"), {}}},
         1},
        {"accents in PC-850",
         36,
         TLinhasPorPolegada::Seis,
         TTamanhoFonte::S10cpi,
         true,
         {{1, 1, 1, QStringLiteral("AÇÃO ação São Paulo"), {}},
          {1, 2, 3, QStringLiteral("Nº 1ª VIA É Ó Ú Í Â Ê Ô À õ Õ ü"), F::negrito}},
         1},
        {"a blank page in the middle and texts of blanks",
         10,
         TLinhasPorPolegada::Seis,
         TTamanhoFonte::S10cpi,
         false,
         {{1, 1, 1, QStringLiteral("um"), {}}, {3, 10, 4, QStringLiteral("   "), {}}, {3, 10, 8, QStringLiteral("tres"), {}}},
         3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TRDprint rd;
        rd.TamanhoQteLinhas = c.linhas;
        // Wide enough for every text of the cases, the farthest starting at column 140.
        rd.TamanhoQteColunas = 160;
        rd.TamanhoQteLPP = c.lpp;
        rd.FonteTamanhoPadrao = c.padrao;
        rd.Acentuacao = c.acentuacao;
        rd.Abrir();
        int pagina = 1;
        for (const Imp& i : c.textos) {
            // Breaks pages up to the text's page; a case jumping from page 1 to page 3 leaves page
            // 2 empty.
            while (pagina < i.pagina) {
                rd.Novapagina();
                ++pagina;
            }
            rd.ImpF(i.linha, i.coluna, i.texto, i.fonte);
        }
        while (pagina < c.paginas) {
            rd.Novapagina();
            ++pagina;
        }
        // Read on the grid of the default pitch, the grid that ImpF columns are counted in.
        const leitor::Trabalho lido = leitor::Le(rd.BytesEscP(), GradeCpi(c.padrao));
        // Every job must be fully understood, start with a reset, set spacing and form length from
        // the component, report table 850 only when accents are kept, and end with a form feed,
        // leaving nothing after it.
        EXPECT_EQ(lido.erro, QString());
        EXPECT_TRUE(lido.comecaComReset);
        EXPECT_EQ(lido.linhasPorPolegada, c.lpp == TLinhasPorPolegada::Oito ? 8 : 6);
        EXPECT_EQ(lido.comprimentoFormulario, c.linhas);
        EXPECT_EQ(lido.tabelaCaracteres, c.acentuacao ? 850 : 0);
        EXPECT_FALSE(lido.sobraDepoisDoUltimoFF);
        ASSERT_EQ(lido.paginas.size(), c.paginas);
        ASSERT_EQ(rd.Paginas().size(), c.paginas);
        for (int p = 0; p < c.paginas; ++p) {
            SCOPED_TRACE(p + 1);
            // Page by page, the reader's texts must equal the expected ones exactly: line, column,
            // text and attributes.
            EXPECT_EQ(lido.paginas[p], Esperado(rd.Paginas()[p], c.padrao));
        }
    }
}

TEST(RDprintEscP, PageSettingsAreTakenWhenTheBytesAreMadeAndALineOffThePageIsRefused)
{
    // The cheque form sets the page again after Abrir and Setup.
    TRDprint rd;
    // The size is set after Abrir, yet the bytes must use 12 lines at 8 lpi, so the settings are
    // read when BytesEscP runs.
    rd.Abrir();
    rd.TamanhoQteLinhas = 12;
    rd.TamanhoQteLPP = TLinhasPorPolegada::Oito;
    rd.Imp(12, 1, QStringLiteral("fim"));
    const leitor::Trabalho lido = leitor::Le(rd.BytesEscP(), 10);
    EXPECT_EQ(lido.linhasPorPolegada, 8);
    EXPECT_EQ(lido.comprimentoFormulario, 12);
    ASSERT_EQ(lido.paginas.size(), 1);
    EXPECT_EQ(lido.paginas[0], (QList<leitor::Texto>{{12, 1, QStringLiteral("fim"), {}}}));

    rd.TamanhoQteLinhas = 11;  // shrunk after the text was printed
    EXPECT_THROW(rd.BytesEscP(), Exception);

    TRDprint nunca;
    // A component never opened has no bytes at all, not even a reset.
    EXPECT_TRUE(nunca.BytesEscP().isEmpty());
}

// --- the printer dialog ---

TEST_F(RDprintTest, SetupAnswersTheDialogAndACancelledDialogStillPrintsToTheQueue)
{
    const QString saida = Arquivo(QStringLiteral("matricial.prn"));
    // Both answers of the dialog: Setup returns the answer, and either way Fechar sends the job to
    // the component's queue.
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "confirmed" : "cancelled");
        // Clears the previous round's script, its log and the output file, so each round's file
        // holds only its own job.
        dialogos.clear();
        QFile::remove(saida);
        TRDprint rd;
        rd.Fila = QStringLiteral("file:") + saida;
        rd.Abrir();
        dialogos.confirmPrinter(ok);
        EXPECT_EQ(rd.Setup(), ok);
        EXPECT_EQ(dialogos.lines(),
                  QStringList{ok ? QStringLiteral("printer dialog -> OK") : QStringLiteral("printer dialog -> cancel")});
        rd.Imp(1, 1, QStringLiteral("cheque"));
        rd.Fechar();
        EXPECT_FALSE(rd.Aberto());
        // The queue file gets exactly the job's bytes, nothing added.
        EXPECT_EQ(LeArquivo(saida), rd.BytesEscP());
    }
}

namespace {

// The clerk picks "print to file" in the printer dialog.
class DialogoArquivo : public ui::ScriptedDialogs {
public:
    QString arquivo;
    // The scripted answer decides; only on OK does it turn the printer into a PDF writer on
    // arquivo.
    bool printerSetup(QPrinter& printer, const ui::PrintDialogOptions& options) override
    {
        const bool ok = ScriptedDialogs::printerSetup(printer, options);
        if (ok) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(arquivo);
        }
        return ok;
    }
};

}  // namespace

TEST_F(RDprintTest, AFileChosenInTheDialogGetsThePdfAndTheQueueNothing)
{
    DialogoArquivo d;
    d.onUnexpected = [](const QString& why) { ADD_FAILURE() << why.toStdString(); };
    // Installs d in place of the fixture's dialogs until the test ends.
    ui::ScopedDialogs s(d);
    d.arquivo = Arquivo(QStringLiteral("boletos.pdf"));
    const QString fila = Arquivo(QStringLiteral("fila.prn"));

    TRDprint rd;
    rd.Fila = QStringLiteral("file:") + fila;
    rd.TamanhoQteLinhas = 24;
    rd.Abrir();
    rd.Imp(2, 68, QStringLiteral("10/05/2024"));
    rd.Novapagina();
    rd.Imp(2, 68, QStringLiteral("11/05/2024"));
    d.confirmPrinter(true);
    EXPECT_TRUE(rd.Setup());
    rd.Fechar();
    // The PDF gets the job's two pages, and the queue file is never created.
    EXPECT_EQ(PaginasPdf(d.arquivo), 2);
    EXPECT_FALSE(QFile::exists(fila));

    // The choice holds for that job only.
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("depois"));
    rd.Fechar();
    // The queue file did not exist before, so it now holds only the second job's bytes.
    EXPECT_EQ(LeArquivo(fila), rd.BytesEscP());
}

// --- the queue ---

TEST_F(RDprintTest, FecharWritesExactlyTheBytesToTheQueueOfTheSettings)
{
    struct Caso {
        const char* nome;
        std::optional<QByteArray> ambiente;
        QString chave;  // in the settings file
        QString fila;   // TRDprint::Fila
        // The file, in the temporary directory, that must receive the job.
        QString esperado;
    } casos[] = {
        {"the component's own queue", "file:" + Arquivo("amb.prn").toUtf8(), Arquivo("ini.prn"), Arquivo("propria.prn"),
         "propria.prn"},
        {"the environment before the settings file", "file:" + Arquivo("amb.prn").toUtf8(), Arquivo("ini.prn"), {}, "amb.prn"},
        {"the settings file", std::nullopt, Arquivo("ini.prn"), {}, "ini.prn"},
        {"a path with a comma in the settings file", std::nullopt, Arquivo("a,b.prn"), {}, "a,b.prn"},
    };
    // Counts the cases, to give each one its own settings file name.
    int caso = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes every possible output, so the listing below shows only this case's file.
        for (const char* n : {"amb.prn", "ini.prn", "propria.prn", "a,b.prn"}) QFile::remove(Arquivo(QLatin1String(n)));
        Ambiente amb("KELTO_IMPRESSORA_MATRICIAL", c.ambiente);
        // A settings file of its own for each case: Qt keeps a file it has read by its size and
        // time, and two of the same size written within a tick would read as the first.
        const QString iniDoCaso = Arquivo(QStringLiteral("kelto%1.ini").arg(++caso));
        Ambiente configuracaoDoCaso("KELTO_SETTINGS_FILE", iniDoCaso.toUtf8());
        {
            // As a person writes it: a comma unquoted.
            QFile f(iniDoCaso);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Qt's INI reader takes an unquoted comma as a separator of a list of values, so the
            // case passes only when the whole value is read back as one path.
            f.write("[impressao]\nimpressora_matricial=file:" + c.chave.toUtf8() + "\n");
        }
        TRDprint rd;
        // With no fila the component's own queue stays unset, so the environment or the settings
        // file decides.
        if (!c.fila.isEmpty()) rd.Fila = QStringLiteral("file:") + c.fila;
        rd.TamanhoQteLPP = TLinhasPorPolegada::Oito;
        rd.Abrir();
        rd.ImpF(3, 10, QStringLiteral("DUPLICATA"), TEstiloFonte::expandido);
        rd.Novapagina();
        rd.Imp(1, 1, QStringLiteral("verso"));
        rd.Fechar();
        const QByteArray escrito = LeArquivo(Arquivo(c.esperado));
        EXPECT_EQ(escrito, rd.BytesEscP());
        // The bytes written read back as the job's two pages.
        EXPECT_EQ(leitor::Le(escrito, 10).paginas.size(), 2);
        // Only the expected file exists among the .prn files: no other source received the job as
        // well.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.prn")}), QStringList{c.esperado});
    }
}

TEST_F(RDprintTest, WithNoQueueFecharSaysWhichSettingToFillAndKeepsTheJob)
{
    TRDprint rd;
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("cheque"));
    try {
        rd.Fechar();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        // The message names both places to set a queue and the settings file in use, the one the
        // fixture pointed at ini.
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Nenhuma impressora matricial configurada. Informe a fila de impressão (uma fila do CUPS, ou "
                                 "\"file:\" seguido do caminho de um arquivo) na variável de ambiente KELTO_IMPRESSORA_MATRICIAL "
                                 "ou na chave \"impressao/impressora_matricial\" do arquivo de configuração %1.")
                      .arg(ini));
    }
    // A failed Fechar leaves the job open, so after a queue is given, Fechar again prints the same
    // job.
    EXPECT_TRUE(rd.Aberto());
    rd.Fila = QStringLiteral("file:") + Arquivo(QStringLiteral("depois.prn"));
    rd.Fechar();
    EXPECT_EQ(LeArquivo(Arquivo(QStringLiteral("depois.prn"))), rd.BytesEscP());
}

TEST_F(RDprintTest, AJobWithNothingPrintedSendsNothingAndNeedsNoQueue)
{
    TRDprint rd;
    rd.Abrir();
    EXPECT_NO_THROW(rd.Fechar());
    EXPECT_FALSE(rd.Aberto());
    // No file at all appears in the temporary directory, not even a settings file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{});
}

// A file takes the jobs one after another, as a printer's port prints them: none is lost.
TEST_F(RDprintTest, EnviaFilaImpressaoToAFileAddsEachJobAfterTheOthersAndReportsAFailure)
{
    const QString caminho = Arquivo(QStringLiteral("Cheque.prn"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file already has 1000 bytes; each job is appended after them, which are never
        // replaced.
        f.write(QByteArray(1000, 'x'));
    }
    const QByteArray bytes("CHEQUE 1\r\n\x0c", 11);
    EnviaFilaImpressao(bytes, QStringLiteral("file:") + caminho);
    EXPECT_EQ(LeArquivo(caminho), QByteArray(1000, 'x') + bytes);
    const QByteArray segundo("CHEQUE 2\r\n\x0c", 11);
    EnviaFilaImpressao(segundo, QStringLiteral("file:") + caminho);
    EXPECT_EQ(LeArquivo(caminho), QByteArray(1000, 'x') + bytes + segundo);
    // A new file is made for the first job.
    EnviaFilaImpressao(bytes, QStringLiteral("file:") + Arquivo(QStringLiteral("novo.prn")));
    EXPECT_EQ(LeArquivo(Arquivo(QStringLiteral("novo.prn"))), bytes);
    // A link in the file's place is not followed: its target is left as it was.
    const QString alvo = Arquivo(QStringLiteral("alvo.txt"));
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alheio");
    }
    ASSERT_TRUE(QFile::link(alvo, Arquivo(QStringLiteral("link.prn"))));
    EXPECT_THROW(EnviaFilaImpressao(bytes, QStringLiteral("file:") + Arquivo(QStringLiteral("link.prn"))), EInOutError);
    EXPECT_EQ(LeArquivo(alvo), QByteArray("alheio"));

    // The settings' queue when none is given.
    Ambiente amb("KELTO_IMPRESSORA_MATRICIAL", "file:" + Arquivo(QStringLiteral("padrao.prn")).toUtf8());
    EXPECT_EQ(FilaImpressaoPadrao(), QStringLiteral("file:") + Arquivo(QStringLiteral("padrao.prn")));
    // With no queue argument, the default queue reported by FilaImpressaoPadrao is used.
    EnviaFilaImpressao(bytes);
    EXPECT_EQ(LeArquivo(Arquivo(QStringLiteral("padrao.prn"))), bytes);

    // A path in a folder that does not exist, or "file:" with no path, is an error.
    EXPECT_THROW(EnviaFilaImpressao(bytes, QStringLiteral("file:") + Arquivo(QStringLiteral("nao/existe/x.prn"))), EInOutError);
    EXPECT_THROW(EnviaFilaImpressao(bytes, QStringLiteral("file:")), EInOutError);
}

TEST_F(RDprintTest, ACupsQueueGetsAPrivateCopyThroughLpWithAnArgumentList)
{
    QString programa;
    QStringList argumentos;
    QByteArray lidoPeloLp;
    QFileDevice::Permissions permissoes;
    int resposta = 0;
    // Stands in for starting lp: records the program and arguments, reads the job's copy while it
    // still exists along with its permissions, and returns resposta as lp's status. Restaura puts
    // the previous launcher back even when an assertion ends the test early.
    const LancadorProcesso anterior = DefineLancadorImpressao([&](const QString& p, const QStringList& a, QByteArray&) {
        programa = p;
        argumentos = a;
        lidoPeloLp = LeArquivo(a.constLast());
        permissoes = QFile::permissions(a.constLast());
        return resposta;
    });
    struct Restaura {
        LancadorProcesso l;
        ~Restaura() { DefineLancadorImpressao(l); }
    } restaura{anterior};

    QByteArray bytes("\x1b@TITULO\r\x0c", 10);
    EnviaFilaImpressao(bytes, QStringLiteral("EPSON_LX300"));
    EXPECT_EQ(programa, QStringLiteral("lp"));
    // lp gets -d, the queue, -o raw and, last, the copy's path.
    ASSERT_EQ(argumentos.size(), 5);
    EXPECT_EQ(argumentos.mid(0, 4),
              (QStringList{QStringLiteral("-d"), QStringLiteral("EPSON_LX300"), QStringLiteral("-o"), QStringLiteral("raw")}));
    // The copy sits under the runtime directory the fixture set.
    EXPECT_TRUE(argumentos[4].startsWith(dir.path() + QStringLiteral("/kelto-impressao/")));
    EXPECT_EQ(lidoPeloLp, bytes);
    // The copy is readable and writable by its owner only: no group or other bit is set.
    EXPECT_EQ(permissoes & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // lp has handed the copy to the spooler when it ends: nothing is left behind.
    EXPECT_FALSE(QFile::exists(argumentos[4]));

    // lp that cannot be started: an error, and no copy left behind.
    resposta = -1;
    EXPECT_THROW(EnviaFilaImpressao(bytes, QStringLiteral("EPSON_LX300")), EInOutError);
    EXPECT_FALSE(QFile::exists(argumentos[4]));

    // A queue name that lp could not take whole is refused before anything starts.
    for (const QString& ruim : {QStringLiteral("fila com espaco"), QStringLiteral("a/b"), QStringLiteral("-x")}) {
        SCOPED_TRACE(ruim.toStdString());
        programa.clear();
        resposta = 0;
        EXPECT_THROW(EnviaFilaImpressao(bytes, ruim), EInOutError);
        // programa stays empty: lp was never started for such a name.
        EXPECT_TRUE(programa.isEmpty());
    }
}

TEST_F(RDprintTest, LpIsWaitedForAndItsRefusalIsAnErrorInItsOwnWords)
{
    teste::LpFalso lp;
    // Three password variables are set for the test; the environments lp and lpstat received must
    // show none of them.
    Ambiente role("KELTO_ROLE_PASSWORD", QByteArray("segredo-role"));
    Ambiente demo("KELTO_DEMO_PASSWORD", QByteArray("segredo-demo"));
    Ambiente modulo("KELTO_PASSWORD", QByteArray("segredo-modulo"));
    const QByteArray bytes("\x1b@CHEQUE\r\x0c", 10);

    // lp exits with 1 and a message; the error must carry lp's own text and the queue name.
    lp.Responde(1, "lp: The printer or class does not exist.\n");
    try {
        EnviaFilaImpressao(bytes, QStringLiteral("sumida"));
        ADD_FAILURE() << "a job lp refused was taken as printed";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("The printer or class does not exist."))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("sumida"))) << e.Message().toStdString();
    }
    // lp was still called with -d, the queue and -o raw before the file.
    EXPECT_TRUE(lp.Le(QStringLiteral("lp.args")).startsWith("-d sumida -o raw "));
    // The job's copy is gone either way.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("kelto-impressao"))).entryList(QDir::Files), QStringList{});

    // lp and lpstat never see the secrets; the rest of the environment reaches them.
    lp.Responde(0, "request id is epson-12 (1 file(s))\n");
    EnviaFilaImpressao(bytes, QStringLiteral("epson"));
    // A queue that is not paused gives the clerk no message.
    EXPECT_TRUE(dialogos.messages().isEmpty());
    for (const QString& env :
         {QString::fromUtf8(lp.Le(QStringLiteral("lp.env"))), QString::fromUtf8(lp.Le(QStringLiteral("lpstat.env")))}) {
        EXPECT_TRUE(env.contains(QStringLiteral("KELTO_SETTINGS_FILE="))) << env.toStdString();
        EXPECT_FALSE(env.contains(QStringLiteral("segredo"))) << env.toStdString();
        EXPECT_FALSE(env.contains(QStringLiteral("PASSWORD"))) << env.toStdString();
    }
    // The secrets are still there for the rest of the process.
    EXPECT_EQ(qEnvironmentVariable("KELTO_ROLE_PASSWORD"), QStringLiteral("segredo-role"));

    // A paused queue takes the job; the clerk is told it waits there.
    lp.Estado("printer epson disabled since Wed 16 Dec 2026 09:00:00 -\n\tPaused\n");
    dialogos.expectMessage(ui::MsgKind::Warning,
                           QStringLiteral("O trabalho foi entregue à fila de impressão epson, mas a fila está pausada: "
                                          "o trabalho espera na fila epson até que ela seja retomada."));
    EnviaFilaImpressao(bytes, QStringLiteral("epson"));
    // The scripted warning was shown and used up.
    EXPECT_EQ(dialogos.pending(), 0);
    lp.Estado("printer epson is idle.  enabled since Wed 16 Dec 2026 09:00:00\n");
    EnviaFilaImpressao(bytes, QStringLiteral("epson"));
    // Once the queue is enabled again, no second message appears.
    EXPECT_EQ(dialogos.messages().size(), 1);

    // An lp that does not answer within its time limit is stopped, and told so.
    lp.NaoResponde();
    // DefineEsperaLp returns the previous limit in seconds, put back at the end.
    const int espera = DefineEsperaLp(1);
    try {
        EnviaFilaImpressao(bytes, QStringLiteral("epson"));
        ADD_FAILURE() << "a job lp never confirmed was taken as printed";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A fila de impressão epson não confirmou o trabalho: o lp não respondeu em 1 s e "
                                              "foi interrompido. Veja na fila se o trabalho chegou antes de imprimir de novo."));
    }
    DefineEsperaLp(espera);
}

// --- the printable document ---

TEST_F(RDprintTest, ThePrintableHasTheJobsPagesForThePreviewAndThePdf)
{
    TRDprint rd;
    rd.Titulo = QStringLiteral("Boletos");
    rd.TamanhoQteLinhas = 24;
    rd.TamanhoQteColunas = 82;
    rd.FonteTamanhoPadrao = TTamanhoFonte::S12cpi;
    rd.Abrir();
    rd.ImpF(2, 67, QStringLiteral("10/05/2024"), TEstiloFonte::negrito | TEstiloFonte::comp12);
    rd.Novapagina();
    rd.Novapagina();
    rd.ImpF(5, 1, QStringLiteral("CLIENTE"), TEstiloFonte::comp20 | TEstiloFonte::sublinhado);

    DocumentoRDprint doc(rd);
    EXPECT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.title(), QStringLiteral("Boletos"));
    // 82 columns at 12 cpi and 24 lines at 6 lpi, with a quarter inch around.
    const QSizeF pol = doc.pageLayout().fullRect(QPageLayout::Inch).size();
    // 82 columns at 12 cpi are about 6.83 inches, plus a quarter inch on each side, 7.33.
    EXPECT_NEAR(pol.width(), 82.0 / 12 + 0.5, 0.01);
    // 24 lines at 6 lpi are 4 inches, 4.5 with margins; no spacing is set, so the test relies on
    // six lines per inch being the default.
    EXPECT_NEAR(pol.height(), 24.0 / 6 + 0.5, 0.01);

    dialogos.preview(doc);
    EXPECT_EQ(dialogos.lines(), QStringList{QStringLiteral("preview Boletos (3 pages)")});

    const QString pdf = Arquivo(QStringLiteral("boletos.pdf"));
    ui::writePdf(doc, pdf);
    EXPECT_EQ(PaginasPdf(pdf), 3);

    EXPECT_FALSE(EmBranco(doc.imagemPagina(1, 72)));
    // Page 2 comes from two Novapagina calls with nothing printed, so its picture is all white.
    EXPECT_TRUE(EmBranco(doc.imagemPagina(2, 72)));
    EXPECT_FALSE(EmBranco(doc.imagemPagina(3, 72)));
    // The text is drawn where its line and column are: nothing in the upper half of page 3.
    const QImage p3 = doc.imagemPagina(3, 72);
    EXPECT_TRUE(EmBranco(p3.copy(0, 0, p3.width(), qRound(72 * (0.25 + 4.0 / 6)))));
}

TEST(RDprintImagem, APictureOfACheque)
{
    using F = TEstiloFonte;
    TRDprint rd;
    rd.TamanhoQteLinhas = 24;
    rd.TamanhoQteColunas = 80;
    rd.TamanhoQteLPP = TLinhasPorPolegada::Oito;
    rd.Acentuacao = true;
    rd.Abrir();
    rd.Imp(2, 60, QStringLiteral("(1.234,56)"));
    rd.Imp(5, 8, QStringLiteral("(MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQÜENTA E SEIS CENTAVOS)****"));
    rd.Imp(8, 5, QStringLiteral("Fornecedor Ação Ltda*************************"));
    rd.ImpF(11, 34, QStringLiteral("São Paulo, 05    Março"), F::italico);
    rd.ImpF(11, 68, QStringLiteral("2024"), F::negrito | F::sublinhado);
    rd.ImpF(14, 5, QStringLiteral("LARGO"), F::expandido);
    rd.ImpF(14, 20, QStringLiteral("doze cpi"), F::comp12);
    rd.ImpF(14, 35, QStringLiteral("quinze cpi"), F::comp15);
    rd.ImpF(14, 50, QStringLiteral("dezessete cpi"), F::comp17);
    rd.ImpF(14, 65, QStringLiteral("vinte cpi"), F::comp20);
    DocumentoRDprint doc(rd);
    // Writes the picture to the snapshot folder for a person to look at; only a failed save fails
    // the test.
    QDir().mkpath(QStringLiteral(KELTO_SNAPSHOT_DIR));
    EXPECT_TRUE(doc.imagemPagina(1, 96).save(QStringLiteral(KELTO_SNAPSHOT_DIR "/textprint_cheque.png")));
}

namespace {

// Answers for lpstat as the seam gives them, put back at the end.
class ConsultaFalsa {
public:
    ConsultaFalsa(int codigo, QByteArray saida)
    {
        // Replaces the lpstat call while the object lives: records program and arguments, hands
        // back saida as the output and codigo as the status; the cases use -1 for an lpstat that
        // cannot run.
        anterior_ = DefineConsultaImpressao([this, codigo, saida](const QString& p, const QStringList& a, QByteArray& s) {
            programa = p;
            argumentos = a;
            s = saida;
            return codigo;
        });
    }
    // Puts the previous lpstat call back.
    ~ConsultaFalsa() { DefineConsultaImpressao(anterior_); }
    QString programa;
    QStringList argumentos;

private:
    ConsultaProcesso anterior_;
};

}  // namespace

TEST_F(RDprintTest, TheQueueIsCheckedBeforeAnythingIsNumbered)
{
    const struct {
        const char* caso;
        QString fila;
        int codigo;
        QByteArray saida;
        const char* erro;  // nullptr: accepted
    } casos[] = {
        {"a CUPS queue that accepts jobs", QStringLiteral("epson_lx"), 0,
         "epson_lx accepting requests since Wed 16 Dec 2026 09:00:00\n", nullptr},
        {"a CUPS queue that refuses jobs", QStringLiteral("epson_lx"), 0,
         "epson_lx not accepting requests since Wed 16 Dec 2026 - Paper jam\n",
         "A fila de impressão epson_lx está recusando trabalhos: nada foi impresso. Peça a quem cuida das impressoras que "
         "volte a aceitar trabalhos nela. Motivo dado na fila: Paper jam"},
        {"a CUPS queue that refuses jobs, its reason below", QStringLiteral("epson_lx"), 0,
         "epson_lx not accepting requests since Wed 16 Dec 2026 09:00:00 -\n\tRejecting Jobs\n",
         "A fila de impressão epson_lx está recusando trabalhos: nada foi impresso. Peça a quem cuida das impressoras que "
         "volte a aceitar trabalhos nela. Motivo dado na fila: Rejecting Jobs"},
        {"a CUPS queue that does not exist", QStringLiteral("sumida"), 1,
         "lpstat: Invalid destination name in list \"sumida\".\n",
         "A fila de impressão sumida não existe neste computador: nada foi impresso. Verifique o nome da fila na "
         "configuração da impressora matricial."},
        {"another queue's answer", QStringLiteral("epson"), 0, "epson_lx accepting requests since today\n",
         "A fila de impressão epson não existe"},
        {"lpstat cannot run", QStringLiteral("epson_lx"), -1, {}, "o comando lpstat não pôde ser executado"},
        {"a name lp would read as an option", QStringLiteral("-x"), 0, {}, "Nome de fila de impressão inválido"},
        {"none set", QString(), 0, {}, "Nenhuma impressora matricial configurada"},
        {"a file in a folder that does not exist",
         QStringLiteral("file:") + QStringLiteral("/nao/existe/x.prn"),
         0,
         {},
         "não aceita trabalhos: o arquivo não pode ser gravado"},
        {"a file in a folder that exists", QStringLiteral("file:") + Arquivo(QStringLiteral("x.prn")), 0, {}, nullptr},
    };
    // Each case installs its own lpstat answer, removed at the end of the iteration.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ConsultaFalsa lpstat(c.codigo, c.saida);
        try {
            VerificaFilaImpressao(c.fila);
            EXPECT_EQ(c.erro, nullptr) << "accepted";
        } catch (const EInOutError& e) {
            // An unexpected refusal stops the whole test, showing its message.
            ASSERT_NE(c.erro, nullptr) << e.Message().toStdString();
            // The cases give only the part that must appear in the message.
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.erro))) << e.Message().toStdString();
            // lpstat's answer is told in the clerk's words, on one line.
            EXPECT_FALSE(e.Message().contains(u'\n')) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains(QStringLiteral("accepting requests"))) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains(QStringLiteral("Invalid destination"))) << e.Message().toStdString();
        }
        // For a CUPS queue name, lpstat must have been run as lpstat -a and the queue; the other
        // kinds are not checked here.
        if (!c.fila.startsWith(QLatin1String("file:")) && !c.fila.isEmpty() && !c.fila.startsWith(u'-')) {
            EXPECT_EQ(lpstat.programa, QStringLiteral("lpstat"));
            EXPECT_EQ(lpstat.argumentos, (QStringList{QStringLiteral("-a"), c.fila}));
        }
    }
    // The component checks its own queue, or the PDF chosen in the dialog.
    TRDprint rd;
    rd.Fila = QStringLiteral("file:") + Arquivo(QStringLiteral("ok.prn"));
    // VerificaDestino checks the component's own queue; once it is cleared, with no queue in the
    // environment or the settings, it is refused.
    EXPECT_NO_THROW(rd.VerificaDestino());
    rd.Fila.clear();
    EXPECT_THROW(rd.VerificaDestino(), EInOutError);
}

TEST_F(RDprintTest, ADiscardedJobSendsNothing)
{
    TRDprint rd;
    rd.Fila = QStringLiteral("file:") + Arquivo(QStringLiteral("descartado.prn"));
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("NADA"));
    // Descarta closes the job without sending it: no queue file is made, and a later Fechar is
    // refused as for a closed job.
    rd.Descarta();
    EXPECT_FALSE(rd.Aberto());
    EXPECT_FALSE(QFile::exists(Arquivo(QStringLiteral("descartado.prn"))));
    EXPECT_THROW(rd.Fechar(), Exception);
    // The job's pages are checked as Fechar would make them.
    rd.Abrir();
    // Zero columns, set after Abrir, is taken into account when the pages are checked, not when
    // Imp stores the text.
    rd.TamanhoQteColunas = 0;
    rd.Imp(1, 1, QStringLiteral("X"));
    EXPECT_THROW(rd.VerificaPaginas(), Exception);
}
