#pragma once
// The fixed-width record engine. A record type is a table of fields (1-based inclusive
// positions, picture, source, ordered text steps); a bank's record is a base table plus the rows
// that differ. Rendering fills each field with zeros on the left (9) or blanks on the right (X)
// and never cuts a value unless the field lists the "first n" step: a longer value lengthens the
// line, and the file verifier then refuses the file by its line length.
// It knows nothing of files, encodings or line ends; the writer adds CR LF and Windows-1252.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelto {

// 9(n): zeros on the left; X(n): blanks on the right; Sub: a sub-record the reader already rendered
// at its own width (or nothing, where a layout writes nothing), taken as it is.
enum class Pic { Num, Alfa, Sub };

// Text steps, applied in the order a field lists them.
enum class Passo : unsigned char {
    Primeiros,   // "first n": at most the field's width (the only step that cuts)
    Maiusculas,  // a-z to A-Z and nothing else
    SemAcentos,  // RemoveAcentos: one plain character per accented one, keeping the case
    Digitos,     // only the characters 0-9
    Apara,       // spaces removed at both ends
};

// A whole number as a field's source: written in decimal digits (a "-" in front when negative)
// straight into the record, as QString::number writes it, with no text of its own.
struct NumeroCampo {
    qint64 valor = 0;
    operator QString() const { return QString::number(valor); }
};

// The record being rendered, in `texto`, whose room is kept from one record to the next. Fields
// are appended after what `texto` holds; it gets its final size when the record is closed.
// Over a model line (MoldeRegistro) a field is written where the model has it: the model already
// holds the fixed fields and the fill of the others, so a value that fits only takes its place.
// The first value that does not fit ends the model: from it on, fields are appended.
class LinhaRegistro {
public:
    // From position `inicio` of `texto` on (its size: after what it holds).
    explicit LinhaRegistro(QString& texto) : LinhaRegistro(texto, texto.size()) {}
    LinhaRegistro(QString& texto, qsizetype inicio) : texto_(texto), n_(inicio) {}
    ~LinhaRegistro() { Fecha(); }
    LinhaRegistro(const LinhaRegistro&) = delete;
    LinhaRegistro& operator=(const LinhaRegistro&) = delete;

    // Applies the steps and fills to the width. A number that starts with "-" keeps its sign in
    // front of the zeros, as the bank's amount pattern writes it; the longer line is refused by
    // the verifier.
    [[gnu::always_inline]] void Acrescenta(QStringView valor, Pic pic, int largura, const std::vector<Passo>& passos)
    {
        // Most fields are a value without steps that fits: filled here, the others below.
        const qsizetype m = valor.size();
        if (!passos.empty() || m > largura || pic == Pic::Sub || (pic == Pic::Num && m > 0 && valor[0] == u'-')) {
            AcrescentaComPassos(valor, pic, largura, passos);
            return;
        }
        QChar* d = Reserva(largura);
        if (pic == Pic::Alfa) {
            std::copy(valor.begin(), valor.end(), d);
            if (!molde_) Preenche(d + m, largura - m, u' ');
        } else {
            if (!molde_) Preenche(d, largura - m, u'0');
            std::copy(valor.begin(), valor.end(), d + (largura - m));
        }
        n_ += largura;
    }
    void Acrescenta(NumeroCampo numero, Pic pic, int largura, const std::vector<Passo>& passos);
    // `texto` with exactly the characters appended so far.
    void Fecha();

    qsizetype Tamanho() const { return n_; }
    // The model line in place of what the record holds; the fields are then written where
    // Posiciona puts them, until one ends the model.
    void IniciaMolde(QStringView modelo);
    bool NoMolde() const { return molde_; }
    void Posiciona(qsizetype posicao) { n_ = posicao; }

private:
    void AcrescentaComPassos(QStringView valor, Pic pic, int largura, const std::vector<Passo>& passos);
    // n copies of c from d on, four at a time: the runs of blanks and zeros are most of a record.
    // A run that is not a multiple of four ends with a block laid over the one before it.
    static void Preenche(QChar* d, qsizetype n, char16_t c)
    {
        if (n < 4) {
            for (; n > 0; --n) *d++ = QChar(c);
            return;
        }
        const quint64 quatro = 0x0001000100010001ull * c;
        for (qsizetype i = 0; i + 4 < n; i += 4) std::memcpy(static_cast<void*>(d + i), &quatro, sizeof quatro);
        std::memcpy(static_cast<void*>(d + n - 4), &quatro, sizeof quatro);
    }
    // Room for k more characters at the end (from p on).
    QChar* Reserva(qsizetype k) { return ReservaEm(n_, k); }
    QChar* ReservaEm(qsizetype p, qsizetype k) { return p + k <= fim_ ? d_ + p : Amplia(p, k); }
    QChar* Amplia(qsizetype p, qsizetype k);

    QString& texto_;
    qsizetype n_;         // characters written
    QChar* d_ = nullptr;  // texto_'s characters while it is open (longer than n_)
    qsizetype fim_ = -1;  // texto_'s size while it is open; -1 before the first field
    bool molde_ = false;  // from n_ to fimMolde_ texto_ holds the model line
    qsizetype fimMolde_ = 0;
};

// The field alone, or appended to linha.
QString PreencheCampo(QStringView valor, Pic pic, int largura, const std::vector<Passo>& passos);
void AcrescentaCampo(QString& linha, QStringView valor, Pic pic, int largura, const std::vector<Passo>& passos);

// A field's source: a function of the record's source that gives a text, a view of one (into the
// source, which outlives the field), or a NumeroCampo. A lambda without captures is called where
// the field is written, so a text it only looks at is not copied and a number gets no text of its
// own; a function pointer gives its text.
template <class Fonte>
class LeitorCampo {
public:
    using Texto = QString (*)(const Fonte&);

    LeitorCampo() = default;
    LeitorCampo(std::nullptr_t) {}
    LeitorCampo(Texto texto) : texto_(texto) {}
    template <class L>
    requires(std::is_empty_v<L>&& std::is_default_constructible_v<L>&& std::is_invocable_v<const L&, const Fonte&>) LeitorCampo(L)
        : escreve_(&Escreve<L>)
    {}

    explicit operator bool() const { return texto_ || escreve_; }

    void Acrescenta(LinhaRegistro& linha, const Fonte& f, Pic pic, int largura, const std::vector<Passo>& passos) const
    {
        if (escreve_) {
            escreve_(linha, f, pic, largura, passos);
        } else {
            const QString v = texto_(f);
            linha.Acrescenta(QStringView(v), pic, largura, passos);
        }
    }

private:
    template <class>
    friend class MoldeRegistro;
    using Escritor = void (*)(LinhaRegistro&, const Fonte&, Pic, int, const std::vector<Passo>&);

    template <class L>
    static void Escreve(LinhaRegistro& linha, const Fonte& f, Pic pic, int largura, const std::vector<Passo>& passos)
    {
        using R = std::remove_cvref_t<std::invoke_result_t<const L&, const Fonte&>>;
        const L leitor{};
        auto&& valor = leitor(f);  // a text it returns lives until the field is written
        if constexpr (std::is_same_v<R, NumeroCampo>) {
            linha.Acrescenta(valor, pic, largura, passos);
        } else {
            const QStringView v = valor;
            linha.Acrescenta(v, pic, largura, passos);
        }
    }

    Texto texto_ = nullptr;
    Escritor escreve_ = nullptr;
};

template <class Fonte>
struct Campo {
    using Leitor = LeitorCampo<Fonte>;
    int de = 0;
    int ate = 0;
    Pic pic = Pic::Alfa;
    Leitor leitor = nullptr;    // null: the fixed text below
    QString fixo;               // empty with no reader: all zeros (9) or all blanks (X)
    std::vector<Passo> passos;  // in order

    int largura() const { return ate - de + 1; }
    bool corta() const
    {
        for (Passo p : passos)
            if (p == Passo::Primeiros) return true;
        return false;
    }
    bool vazio() const { return !leitor && fixo.isEmpty(); }
    QString valor(const Fonte& f) const
    {
        QString r;
        {
            LinhaRegistro l(r);
            acrescenta(l, f);
        }
        return r;
    }
    void acrescenta(LinhaRegistro& linha, const Fonte& f) const
    {
        if (leitor)
            leitor.Acrescenta(linha, f, pic, largura(), passos);
        else
            linha.Acrescenta(QStringView(fixo), pic, largura(), passos);
    }
};

template <class Fonte>
struct Tabela {
    QString nome;
    int largura = 0;
    std::vector<Campo<Fonte>> campos;
};

// Short forms for the rows of a table.
template <class Fonte>
Campo<Fonte> Brancos(int de, int ate)
{
    return {de, ate, Pic::Alfa, nullptr, {}, {}};
}
template <class Fonte>
Campo<Fonte> Zeros(int de, int ate)
{
    return {de, ate, Pic::Num, nullptr, {}, {}};
}
template <class Fonte>
Campo<Fonte> Fixo(int de, int ate, Pic pic, const QString& texto)
{
    return {de, ate, pic, nullptr, texto, {}};
}

// The record into `linha`, replacing what it held; a writer that renders record after record
// into the same text allocates nothing once the text has the room of one.
template <class Fonte>
void RenderizaEm(QString& linha, const Tabela<Fonte>& t, const Fonte& f)
{
    // A text someone else still holds (a list of the lines) is left to them.
    if (!linha.isDetached()) linha = QString();
    LinhaRegistro l(linha, 0);
    for (const auto& c : t.campos) c.acrescenta(l, f);
}

// A table prepared for rendering record after record: its fixed fields and the fill of the
// others rendered once into a model line, over which each record writes only its values. A
// record renders as RenderizaEm renders it, character for character: a value that does not fit
// its field (longer, a sign in front of the zeros, a sub-record) is written as RenderizaEm writes
// it and the rest of the record appended after it. The table must outlive the model.
template <class Fonte>
class MoldeRegistro {
public:
    explicit MoldeRegistro(const Tabela<Fonte>& t) : tabela_(&t)
    {
        LinhaRegistro l(modelo_, 0);
        for (std::size_t i = 0; i < t.campos.size(); ++i) {
            const Campo<Fonte>& c = t.campos[i];
            if (c.leitor) {
                // a sub-record never fits: its blanks only hold the place
                variaveis_.push_back({c.leitor.escreve_, c.leitor.texto_, &c.passos, c.largura(), c.pic, l.Tamanho(), i});
                l.Acrescenta(QStringView(), c.pic == Pic::Num ? Pic::Num : Pic::Alfa, std::max(c.largura(), 0), {});
            } else {
                l.Acrescenta(QStringView(c.fixo), c.pic, c.largura(), c.passos);
            }
        }
    }

    // The record into `linha`, replacing what it held (as RenderizaEm).
    void RenderizaEm(QString& linha, const Fonte& f) const
    {
        if (!linha.isDetached()) linha = QString();
        const std::vector<Campo<Fonte>>& campos = tabela_->campos;
        LinhaRegistro l(linha, 0);
        l.IniciaMolde(modelo_);
        for (const Variavel& v : variaveis_) {
            l.Posiciona(v.inicio);
            if (v.escreve) {
                v.escreve(l, f, v.pic, v.largura, *v.passos);
            } else {
                const QString t = v.texto(f);
                l.Acrescenta(QStringView(t), v.pic, v.largura, *v.passos);
            }
            if (!l.NoMolde()) {
                for (std::size_t j = v.indice + 1; j < campos.size(); ++j) campos[j].acrescenta(l, f);
                return;
            }
        }
        l.Posiciona(modelo_.size());
    }

private:
    // A field with a source, its reader called straight from here.
    struct Variavel {
        typename LeitorCampo<Fonte>::Escritor escreve;
        typename LeitorCampo<Fonte>::Texto texto;
        const std::vector<Passo>* passos;
        int largura;
        Pic pic;
        qsizetype inicio;    // in the model line
        std::size_t indice;  // in the table
    };
    const Tabela<Fonte>* tabela_;
    QString modelo_;
    std::vector<Variavel> variaveis_;
};

template <class Fonte>
QString Renderiza(const Tabela<Fonte>& t, const Fonte& f)
{
    QString linha;
    RenderizaEm(linha, t, f);
    return linha;
}
// The table's gaps, overlaps and fixed texts that do not fit their fields, one text each;
// empty when the fields tile positions 1 to the record width exactly.
template <class Fonte>
QStringList ProblemasDeCobertura(const Tabela<Fonte>& t)
{
    QStringList problemas;
    int proxima = 1;
    for (const auto& c : t.campos) {
        const QString onde = QStringLiteral("%1 %2-%3").arg(t.nome).arg(c.de).arg(c.ate);
        if (c.ate < c.de) problemas << onde + QStringLiteral(": fim antes do início");
        if (c.de > proxima) problemas << onde + QStringLiteral(": lacuna desde %1").arg(proxima);
        if (c.de < proxima) problemas << onde + QStringLiteral(": sobrepõe até %1").arg(proxima - 1);
        if (!c.leitor && c.fixo.size() > c.largura()) problemas << onde + QStringLiteral(": texto fixo mais longo que o campo");
        proxima = c.ate + 1;
    }
    if (proxima - 1 != t.largura)
        problemas << QStringLiteral("%1: termina em %2, registro de %3").arg(t.nome).arg(proxima - 1).arg(t.largura);
    return problemas;
}

// The base table with the positions that differ. Every row of `diferencas` replaces the base
// fields it covers; a base field that it covers only in part must be a run of blanks or zeros,
// which is narrowed (or split). Cutting a field that has a source is a table error.
template <class Fonte>
Tabela<Fonte> ComDiferencas(const Tabela<Fonte>& base, QString nome, std::vector<Campo<Fonte>> diferencas)
{
    std::vector<Campo<Fonte>> campos;
    for (const auto& c : base.campos) {
        std::vector<std::pair<int, int>> restos{{c.de, c.ate}};
        for (const auto& d : diferencas) {
            std::vector<std::pair<int, int>> novos;
            for (auto [de, ate] : restos) {
                if (d.ate < de || d.de > ate) {
                    novos.push_back({de, ate});
                    continue;
                }
                if (de < d.de) novos.push_back({de, d.de - 1});
                if (ate > d.ate) novos.push_back({d.ate + 1, ate});
            }
            restos = std::move(novos);
        }
        const bool inteiro = restos.size() == 1 && restos[0] == std::pair{c.de, c.ate};
        if (!inteiro && !restos.empty() && !c.vazio())
            throw std::invalid_argument("ComDiferencas: a difference cuts a field with a source");
        for (auto [de, ate] : restos) {
            Campo<Fonte> parte = c;
            parte.de = de;
            parte.ate = ate;
            campos.push_back(std::move(parte));
        }
    }
    for (auto& d : diferencas) campos.push_back(std::move(d));
    std::stable_sort(campos.begin(), campos.end(), [](const auto& a, const auto& b) { return a.de < b.de; });
    return {std::move(nome), base.largura, std::move(campos)};
}

}  // namespace kelto
