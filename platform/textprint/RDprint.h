#pragma once
// The dot-matrix text printer the documents are printed on: a job of pages, each a grid of
// lines and columns (both counted from 1) holding texts with attributes. Closing the job sends
// it as ESC/P bytes to the raw printer queue (a CUPS queue, or a file), or, when the clerk asked
// for it in the printer dialog, draws it into a PDF in a monospaced font at the page's pitch and
// line spacing. Nothing here talks to a printer before Fechar.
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
enum class TTamanhoFonte { S10cpi, S12cpi, S15cpi, S17cpi, S20cpi };  // FonteTamanhoPadrao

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
    bool Acentuacao = false;  // false: accented letters are transliterated to plain ASCII
    QString Titulo;           // job name

    // Where Fechar sends the job: a CUPS queue name, or "file:" + a path (the bytes are written
    // there). Empty takes the setting (KELTO_IMPRESSORA_MATRICIAL, else the INI key
    // "impressao/impressora_matricial" of the settings file).
    QString Fila;

    void Abrir();  // starts a job on page 1; a job still open is discarded first
    void Imp(int Linha, int Coluna, const QString& Texto, TCor Cor = TCor::clNenhuma);
    void ImpF(int Linha, int Coluna, const QString& Texto, TFonte Fonte, TCor Cor = TCor::clNenhuma);
    void Novapagina();
    // The printer dialog, through the dialog seam; true when the clerk confirms. Choosing a PDF
    // file there makes the next Fechar write the PDF instead of sending the bytes. Cancelling
    // changes nothing: the job still goes to the queue, as the documents number what they print
    // whatever the answer.
    bool Setup();
    // Ends the job and sends it (or writes the PDF chosen in Setup); EInOutError when it cannot
    // be handed over, and the job then stays open. A job in which nothing was printed sends
    // nothing: no blank sheet.
    void Fechar();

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

// Hands bytes to a raw printer queue without waiting for the printer: for a CUPS queue the
// bytes are copied first and "lp -d QUEUE -o raw" is started with an argument list (never a
// shell line); for "file:" + path they are written to the path. An empty fila takes the
// setting. EInOutError when they cannot be handed over.
void EnviaFilaImpressao(const QByteArray& bytes, const QString& fila = {});

// The queue named in the settings (see TRDprint::Fila).
QString FilaImpressaoPadrao();

// Starts a program without waiting for it; false when it cannot be started. The default starts
// it with QProcess::startDetached; tests put their own in to see the argument list.
using LancadorProcesso = std::function<bool(const QString& programa, const QStringList& argumentos)>;
// Installs lancador (empty: the default) and answers the one it replaces.
LancadorProcesso DefineLancadorImpressao(LancadorProcesso lancador);

}  // namespace kelto
