/*
 * Checks a Citibank remittance file against its fixed layout and returns every problem as a text,
 * rather than stopping at the first. VerificaCitiBank splits the file on LF and strips each line's
 * CR. It expects every line but the last to be a 600-character PAY record and the last to be a
 * 100-character TRL record. Two range tables drive the digit and blank checks on each PAY record.
 * The trailer is compared with the number of PAY records counted on the way and with the caller's
 * total.
 */
#include "tests/support/CitiBankChecker.h"

#include "tests/support/DocumentosChecker.h"

#include <QDate>
#include <QString>
#include <algorithm>

namespace kelto::teste {

namespace {

// Positions are 1-based and inclusive, as in the layout: Trecho(l, 4, 6) takes the bytes at
// indexes 3 to 5. Latin-1 decoding keeps one character per byte, and a range past the end of the
// line yields a shorter string.
QString Trecho(const QByteArray& l, int de, int ate) { return QString::fromLatin1(l.mid(de - 1, ate - de + 1)); }

bool Digitos(const QString& s)
{
    // An empty string does not count as numeric, so a field cut short by a short line fails here.
    return !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isDigit(); });
}
bool Brancos(const QString& s) { return s.trimmed().isEmpty(); }
// An empty string is not taken as all zeros, for the same reason as in Digitos.
bool Zeros(const QString& s) { return !s.isEmpty() && s.count(QLatin1Char('0')) == s.size(); }

// An inclusive 1-based range of a record, with the label used in messages.
struct Faixa {
    int de, ate;
    const char* nome;
};

// The 9(n) fields of the PAY record.
const Faixa kNumPay[] = {{4, 6, "constante"},
                         {7, 16, "conta"},
                         {17, 22, "data"},
                         {23, 25, "compensação"},
                         {26, 40, "item"},
                         {41, 48, "sequência"},
                         {49, 62, "CPF/CNPJ"},
                         {76, 96, "valor"},
                         {157, 166, "tipo de documento"},
                         {294, 319, "CEP, banco e agência"},
                         {324, 338, "conta"},
                         {340, 341, "constante"},
                         {389, 448, "conta Citibank e filial"},
                         {449, 498, "linha digitável"}};
// The blank runs of the PAY record.
const Faixa kBrancosPay[] = {{66, 75, "66-75"}, {97, 156, "97-156"},   {320, 323, "320-323"},
                             {339, 339, "339"}, {342, 388, "342-388"}, {499, 600, "499-600"}};

}  // namespace

QStringList VerificaCitiBank(const QByteArray& arquivo, qint64 totalPagamento)
{
    QStringList p;
    // An empty file returns this single problem, because no line checks could follow.
    if (arquivo.isEmpty()) return {QStringLiteral("arquivo vazio")};
    if (!arquivo.endsWith("\r\n")) p << QStringLiteral("o arquivo não termina em CR LF");
    QList<QByteArray> linhas = arquivo.split('\n');
    // A file ending in LF leaves an empty piece after the split. Dropping it keeps that piece from
    // being read as the trailer. A piece that is not followed by LF is kept, and its missing CR is
    // reported.
    if (linhas.last().isEmpty()) linhas.removeLast();
    int pagamentos = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        QByteArray l = linhas[i];
        const QString onde = QStringLiteral("linha %1: ").arg(i + 1);
        if (!l.endsWith('\r'))
            p << onde + QStringLiteral("sem CR antes do LF");
        else
            l.chop(1);
        // Only the last line may be the trailer. A wrong type or length skips all further checks
        // of that line, since the field positions would be meaningless.
        const bool ultima = i == linhas.size() - 1;
        const QString tipo = Trecho(l, 1, 3);
        if (tipo != QLatin1String(ultima ? "TRL" : "PAY")) {
            p << onde + QStringLiteral("registro %1").arg(tipo);
            continue;
        }
        if (l.size() != (ultima ? 100 : 600)) {
            p << onde + QStringLiteral("%1 caracteres").arg(l.size());
            continue;
        }
        if (ultima) {
            if (!Digitos(Trecho(l, 4, 63))) p << onde + QStringLiteral("trailer não numérico");
            // toLongLong gives 0 for non-numeric text, so garbage is flagged by the digit check
            // above rather than here. The count is compared with the PAY records before the
            // trailer.
            if (Trecho(l, 4, 18).toLongLong() != pagamentos)
                p << onde + QStringLiteral("quantidade %1 de %2 pagamentos").arg(Trecho(l, 4, 18)).arg(pagamentos);
            // The second count must repeat the first character for character, leading zeros
            // included.
            if (Trecho(l, 49, 63) != Trecho(l, 4, 18)) p << onde + QStringLiteral("segunda quantidade %1").arg(Trecho(l, 49, 63));
            if (Trecho(l, 19, 33).toLongLong() != totalPagamento)
                p << onde + QStringLiteral("total %1, pagamento %2").arg(Trecho(l, 19, 33)).arg(totalPagamento);
            if (!Zeros(Trecho(l, 34, 48))) p << onde + QStringLiteral("34-48 não zerado");
            if (!Brancos(Trecho(l, 64, 100))) p << onde + QStringLiteral("trailer com texto em 64-100");
            continue;
        }
        ++pagamentos;
        // Line i (0-based) must carry i + 2, so the first PAY record holds 00000002 and the third
        // line (i = 2) holds 00000004.
        if (Trecho(l, 41, 48) != QStringLiteral("%1").arg(i + 2, 8, 10, QLatin1Char('0')))
            p << onde + QStringLiteral("sequência %1").arg(Trecho(l, 41, 48));
        for (const Faixa& f : kNumPay)
            if (!Digitos(Trecho(l, f.de, f.ate)))
                p << onde + QStringLiteral("%1 (%2-%3) não numérico").arg(QString::fromUtf8(f.nome)).arg(f.de).arg(f.ate);
        for (const Faixa& f : kBrancosPay)
            if (!Brancos(Trecho(l, f.de, f.ate))) p << onde + QStringLiteral("texto em %1").arg(QString::fromLatin1(f.nome));
        if (Trecho(l, 4, 6) != u"076" || Trecho(l, 63, 65) != u"BRL" || Trecho(l, 165, 166) != u"01"
            || Trecho(l, 340, 341) != u"01")
            p << onde + QStringLiteral("constante errada");
        // The field holds a two-digit year, so "20" is prefixed before parsing with a four-digit
        // year.
        if (!QDate::fromString(QStringLiteral("20") + Trecho(l, 17, 22), QStringLiteral("yyyyMMdd")).isValid())
            p << onde + QStringLiteral("data de pagamento inválida");
        if (!CpfOuCnpj14Valido(Trecho(l, 49, 62))) p << onde + QStringLiteral("CPF/CNPJ %1 inválido").arg(Trecho(l, 49, 62));
        if (Brancos(Trecho(l, 167, 246))) p << onde + QStringLiteral("sem nome do favorecido");
        // An account at Citibank itself goes in 434-443 with "01"; any other in 313-338 with "00".
        const QString citi = Trecho(l, 444, 445);
        // The indicator at 444-445 decides which of the two account areas must be left as zeros.
        // Any other value is reported by itself.
        if (citi == u"01") {
            if (!Zeros(Trecho(l, 313, 319)) || !Zeros(Trecho(l, 324, 338)))
                p << onde + QStringLiteral("conta Citibank com banco de outro");
        } else if (citi == u"00") {
            if (!Zeros(Trecho(l, 434, 443))) p << onde + QStringLiteral("conta Citibank sem o indicador 01");
        } else {
            p << onde + QStringLiteral("indicador de conta %1").arg(citi);
        }
    }
    // Also reports a file whose last kept line does not start with TRL, whatever problems were
    // already found on that line.
    if (linhas.isEmpty() || !linhas.last().startsWith("TRL")) p << QStringLiteral("sem trailer");
    return p;
}

}  // namespace kelto::teste
