#pragma once
// The fixed-width record engine. A record type is a table of fields (1-based inclusive
// positions, picture, source, ordered text steps); a bank's record is a base table plus the rows
// that differ. Rendering fills each field with zeros on the left (9) or blanks on the right (X)
// and never cuts a value unless the field lists the "first n" step: a longer value lengthens the
// line, and the file verifier then refuses the file by its line length.
// It knows nothing of files, encodings or line ends; the writer adds CR LF and Windows-1252.
#include <QString>
#include <QStringList>

#include <algorithm>
#include <stdexcept>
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

// Applies the steps and fills to the width. A number that starts with "-" keeps its sign in front
// of the zeros, as the bank's amount pattern writes it; the longer line is refused by the verifier.
QString PreencheCampo(const QString& valor, Pic pic, int largura, const std::vector<Passo>& passos);
// The same field appended to linha.
void AcrescentaCampo(QString& linha, const QString& valor, Pic pic, int largura, const std::vector<Passo>& passos);

template <class Fonte>
struct Campo {
    using Leitor = QString (*)(const Fonte&);
    int de = 0;
    int ate = 0;
    Pic pic = Pic::Alfa;
    Leitor leitor = nullptr;      // null: the fixed text below
    QString fixo;                 // empty with no reader: all zeros (9) or all blanks (X)
    std::vector<Passo> passos;    // in order

    int largura() const { return ate - de + 1; }
    bool corta() const {
        for (Passo p : passos)
            if (p == Passo::Primeiros) return true;
        return false;
    }
    bool vazio() const { return leitor == nullptr && fixo.isEmpty(); }
    QString valor(const Fonte& f) const {
        return PreencheCampo(leitor ? leitor(f) : fixo, pic, largura(), passos);
    }
    void acrescenta(QString& linha, const Fonte& f) const {
        AcrescentaCampo(linha, leitor ? leitor(f) : fixo, pic, largura(), passos);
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
Campo<Fonte> Brancos(int de, int ate) { return {de, ate, Pic::Alfa, nullptr, {}, {}}; }
template <class Fonte>
Campo<Fonte> Zeros(int de, int ate) { return {de, ate, Pic::Num, nullptr, {}, {}}; }
template <class Fonte>
Campo<Fonte> Fixo(int de, int ate, Pic pic, const QString& texto) { return {de, ate, pic, nullptr, texto, {}}; }

template <class Fonte>
QString Renderiza(const Tabela<Fonte>& t, const Fonte& f) {
    QString linha;
    linha.reserve(t.largura);
    for (const auto& c : t.campos) c.acrescenta(linha, f);
    return linha;
}

// The table's gaps, overlaps and fixed texts that do not fit their fields, one text each;
// empty when the fields tile positions 1 to the record width exactly.
template <class Fonte>
QStringList ProblemasDeCobertura(const Tabela<Fonte>& t) {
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
Tabela<Fonte> ComDiferencas(const Tabela<Fonte>& base, QString nome, std::vector<Campo<Fonte>> diferencas) {
    std::vector<Campo<Fonte>> campos;
    for (const auto& c : base.campos) {
        std::vector<std::pair<int, int>> restos{{c.de, c.ate}};
        for (const auto& d : diferencas) {
            std::vector<std::pair<int, int>> novos;
            for (auto [de, ate] : restos) {
                if (d.ate < de || d.de > ate) { novos.push_back({de, ate}); continue; }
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
