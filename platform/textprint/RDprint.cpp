#include "platform/textprint/RDprint.h"

#include "platform/core/Excecoes.h"

namespace kelto {

namespace {

// Accented letters to their plain letter, as the printer's own transliteration does.
QString Translitera(const QString& s)
{
    QString r = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(r.size());
    for (QChar c : r)
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out;
}

}  // namespace

QStringList PaginaTexto::grade(int linhas, int colunas) const
{
    QStringList g;
    for (int i = 0; i < linhas; ++i) g << QString(colunas, QLatin1Char(' '));
    for (const TextoPagina& t : textos) {
        if (t.linha < 1 || t.linha > linhas) continue;
        QString& l = g[t.linha - 1];
        const int inicio = t.coluna - 1;
        if (l.size() < inicio + t.texto.size()) l = l.leftJustified(inicio + int(t.texto.size()), QLatin1Char(' '));
        l.replace(inicio, t.texto.size(), t.texto);
    }
    return g;
}

TRDprint::TRDprint() = default;
TRDprint::~TRDprint() = default;

void TRDprint::Abrir()
{
    paginas_.clear();
    paginas_.append(PaginaTexto{});
    aberto_ = true;
    pdf_.clear();
}

void TRDprint::Imp(int Linha, int Coluna, const QString& Texto, TCor Cor) { ImpF(Linha, Coluna, Texto, TFonte(), Cor); }

void TRDprint::ImpF(int Linha, int Coluna, const QString& Texto, TFonte Fonte, TCor)
{
    if (!aberto_) throw Exception(QStringLiteral("A impressão não foi aberta (Abrir)."));
    if (Linha < 1 || Coluna < 1)
        throw Exception(QStringLiteral("Posição de impressão inválida: linha %1, coluna %2.").arg(Linha).arg(Coluna));
    paginas_.last().textos.append(TextoPagina{Linha, Coluna, Acentuacao ? Texto : Translitera(Texto), Fonte});
}

void TRDprint::Novapagina()
{
    if (!aberto_) throw Exception(QStringLiteral("A impressão não foi aberta (Abrir)."));
    paginas_.append(PaginaTexto{});
}

}  // namespace kelto
