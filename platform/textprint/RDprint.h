#pragma once
// The dot-matrix text printer the documents are printed on: a job of pages, each a grid of
// lines and columns (both counted from 1) holding texts with attributes. Closing the job sends
// it as ESC/P bytes to the raw printer queue (a CUPS queue, or a file), or, when the clerk asked
// for it in the printer dialog, draws it into a PDF in a monospaced font at the page's pitch and
// line spacing. Nothing goes to a printer before Fechar; VerificaFilaImpressao only asks the
// queue whether it takes jobs.
//
// Host and module share this class (the boleto printers receive the host's component), so it
// lives in the platform library.
#include "platform/ui/Dialogs.h"

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QImage;
class QPainter;

namespace kelto {

// The attributes of ImpF. normal clears the others; comp12..comp20 are condensed pitches
// (characters per inch); expandido doubles the width.
enum class TEstiloFonte : unsigned {
    negrito = 1u << 0,
    italico = 1u << 1,
    sublinhado = 1u << 2,
    expandido = 1u << 3,
    normal = 1u << 4,
    comp12 = 1u << 5,
    comp17 = 1u << 6,
    comp20 = 1u << 7,
    comp15 = 1u << 8,
};
Q_DECLARE_FLAGS(TFonte, TEstiloFonte)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFonte)

enum class TLinhasPorPolegada { Seis, Oito };  // TamanhoQteLPP
// FonteTamanhoPadrao; 17 and 20 cpi are the condensed 10 and 12 cpi. S10cpp..S20cpp are the
// same values under the names the documents' layouts use.
enum class TTamanhoFonte {
    S10cpi,
    S12cpi,
    S15cpi,
    S17cpi,
    S20cpi,
    S10cpp = S10cpi,
    S12cpp = S12cpi,
    S15cpp = S15cpi,
    S17cpp = S17cpi,
    S20cpp = S20cpi,
};

// The documents pass the platform's no-colour value; the printer has one colour.
enum class TCor { clNenhuma };

// One text placed on a page, as the job holds it.
struct TextoPagina {
    int linha = 1;
    int coluna = 1;
    QString texto;  // after transliteration, when it is on
    TFonte fonte;   // empty: the default pitch, no attribute
    bool operator==(const TextoPagina&) const = default;
};

struct PaginaTexto {
    QList<TextoPagina> textos;  // in the order they were printed
    // The page as lines of characters (TamanhoQteLinhas x TamanhoQteColunas, blanks where
    // nothing was printed; a text past the last column is kept whole on its line).
    QStringList grade(int linhas, int colunas) const;
};

class TRDprint {
public:
    TRDprint();
    ~TRDprint();
    TRDprint(const TRDprint&) = delete;
    TRDprint& operator=(const TRDprint&) = delete;

    // Page properties, set per document before Abrir (and again after Setup, as the documents do).
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    TLinhasPorPolegada TamanhoQteLPP = TLinhasPorPolegada::Seis;
    TTamanhoFonte FonteTamanhoPadrao = TTamanhoFonte::S10cpi;
    // false: accented letters are transliterated and the printer gets plain ASCII; true: they are
    // printed in IBM PC-850, which the job selects on the printer. Either way a character the
    // printer cannot print (a control character, a sign outside the set) is refused by Imp.
    bool Acentuacao = false;
    QString Titulo;  // job name

    // Where Fechar sends the job: a CUPS queue name, or "file:" + a path (the bytes are added at
    // its end, job after job). Empty takes the setting (KELTO_IMPRESSORA_MATRICIAL, else the INI key
    // "impressao/impressora_matricial" of the settings file).
    QString Fila;

    void Abrir();  // starts a job on page 1; a job still open is discarded first
    // Line 1..TamanhoQteLinhas (past the last line a text would land on the next form), column
    // from 1 on the default pitch's grid; Exception otherwise, EConvertError for a character the
    // printer cannot print.
    void Imp(int Linha, int Coluna, const QString& Texto, TCor Cor = TCor::clNenhuma);
    void ImpF(int Linha, int Coluna, const QString& Texto, TFonte Fonte, TCor Cor = TCor::clNenhuma);
    void Novapagina();
    // The printer dialog, through the dialog seam; true when the clerk confirms. Choosing a PDF
    // file there makes the next Fechar write the PDF instead of sending the bytes; a printer
    // chosen there does not change the raw queue, which is Fila or the setting. Cancelling
    // changes nothing by itself: the job still goes to the queue on Fechar, unless the document
    // discards it (Descarta).
    bool Setup();
    // Ends the job and sends it (or writes the PDF chosen in Setup); EInOutError when it cannot
    // be handed over, and the job then stays open. A job in which nothing was printed sends
    // nothing: no blank sheet.
    void Fechar();
    // Ends the job without sending anything (the clerk cancelled it).
    void Descarta();
    // Where Fechar will send the job can take it: the PDF chosen in Setup, or the queue (see
    // VerificaFilaImpressao). The documents ask before they number or mark anything.
    void VerificaDestino() const;
    // The job's bytes are made as Fechar makes them, so a page or position the printer cannot
    // take is refused here, before anything is numbered for it.
    void VerificaPaginas() const;
    // The PDF file chosen in Setup for this job; empty when it goes to the queue.
    const QString& Pdf() const { return pdf_; }

    // The job as it stands (also after Fechar, until the next Abrir), for previews and tests.
    const QList<PaginaTexto>& Paginas() const { return paginas_; }
    bool Aberto() const { return aberto_; }
    // The ESC/P bytes of the job (what Fechar sends to a raw queue).
    QByteArray BytesEscP() const;

private:
    QList<PaginaTexto> paginas_;
    bool aberto_ = false;
    QString pdf_;  // chosen in Setup
};

// The job as a printable document (preview, PDF, a page printer): every text in a monospaced font
// at its own pitch, at its line and column of the page's grid. It keeps a copy of the job as it
// was when made.
class DocumentoRDprint : public ui::Printable {
public:
    explicit DocumentoRDprint(const TRDprint& job);
    QString title() const override;
    QPageLayout pageLayout() const override;
    int pageCount() override;
    void render(QPagedPaintDevice& device, int fromPage = 0, int toPage = 0) override;
    QImage imagemPagina(int pagina, int dpi = 96) const;  // page 1..pageCount(), on white

private:
    void pintaPagina(const PaginaTexto& pagina, QPainter& p, double dpiX, double dpiY) const;

    QList<PaginaTexto> paginas_;
    QString titulo_;
    int linhas_;
    int colunas_;
    TLinhasPorPolegada lpp_;
    TTamanhoFonte padrao_;
};

// Hands bytes to a raw printer queue: for a CUPS queue the bytes are copied first and
// "lp -d QUEUE -o raw" is run with an argument list (never a shell line) and waited for (it only
// queues the job); for "file:" + path they are added at the end of the file (a device or a pipe
// is written in place), each job whole or not at all. An empty fila takes the
// setting. EInOutError when they cannot be handed over: lp could not start or ended with an
// error, whose own words the message holds. A CUPS queue that is paused (lpstat -p: disabled)
// still takes the job, and the clerk is told that it waits there.
void EnviaFilaImpressao(const QByteArray& bytes, const QString& fila = {});

// The queue named in the settings (see TRDprint::Fila).
QString FilaImpressaoPadrao();

// Refuses, before anything is numbered, a queue that cannot take a job: none set, a name lp
// would not take, a CUPS queue that does not exist or does not accept jobs ("lpstat -a"), a
// "file:" whose folder does not exist. EInOutError saying which queue and what is wrong. An
// empty fila takes the setting.
void VerificaFilaImpressao(const QString& fila = {});

// Runs a program to its end: its exit code and what it wrote, -1 when it could not be run. The
// default runs it with QProcess; tests put their own in to answer for lpstat.
using ConsultaProcesso = std::function<int(const QString& programa, const QStringList& argumentos, QByteArray& saida)>;
// Installs consulta (empty: the default) and answers the one it replaces.
ConsultaProcesso DefineConsultaImpressao(ConsultaProcesso consulta);

// Runs the print command to its end: its exit code and what it wrote; -1 when it could not be
// started, -2 when it was stopped, kLpSemResposta when it did not end within its time limit (it
// is stopped then). The default runs it with QProcess; tests put their own in to see the argument
// list. lp and lpstat run without the system's secrets in their environment.
using LancadorProcesso = ConsultaProcesso;
constexpr int kLpSemResposta = -3;
LancadorProcesso DefineLancadorImpressao(LancadorProcesso lancador);
// The time limit of lp, in seconds (two minutes unless changed); answers the one it replaces.
int DefineEsperaLp(int segundos);

}  // namespace kelto
