/*
 * Checks a PagFor 500 file. It splits the file at LF, checks each record's CR, length and
 * sequence, and decides the record's type by position: the first line is the header, the last the
 * trailer, every other line a detail. Each detail adds its amount to soma, and the trailer's total
 * is compared with soma. Every problem is added to the list as text with its line number, and
 * checking goes on after a failure.
 */
#include "tests/support/PagForChecker.h"

#include <QDate>
#include <QString>
#include <algorithm>

namespace kelto::teste {

namespace {

// The layout counts positions from 1, inclusive: Trecho(l, 495, 500) is l.mid(494, 6). Lines that
// are not 500 long are skipped before any field is read.
QString Trecho(const QByteArray& l, int de, int ate) { return QString::fromLatin1(l.mid(de - 1, ate - de + 1)); }

bool Digitos(const QString& s)
{
    // An empty text fails, so a field is never taken as numeric by being empty.
    return !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isDigit(); });
}

// Modulo 11 check digits of the public CPF and CNPJ rules.
int Digito(const QString& base, const QList<int>& pesos)
{
    int soma = 0;
    for (int i = 0; i < base.size(); ++i) soma += base[i].digitValue() * pesos[i];
    const int r = soma % 11;
    // A remainder of 0 or 1 gives 0; otherwise 11 - r (r 4 gives 7).
    return r < 2 ? 0 : 11 - r;
}

bool CpfValido(const QString& cpf)
{
    // A single repeated digit is refused even though its check digits would match.
    if (cpf.size() != 11 || !Digitos(cpf) || cpf.count(cpf[0]) == 11) return false;
    const int d1 = Digito(cpf.left(9), {10, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = Digito(cpf.left(9) + QString::number(d1), {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return cpf.right(2) == QString::number(d1) + QString::number(d2);
}

bool CnpjValido(const QString& cnpj)
{
    if (cnpj.size() != 14 || !Digitos(cnpj) || cnpj.count(cnpj[0]) == 14) return false;
    const int d1 = Digito(cnpj.left(12), {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = Digito(cnpj.left(12) + QString::number(d1), {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return cnpj.right(2) == QString::number(d1) + QString::number(d2);
}

bool DataValida(const QString& aaaammdd)
{
    // Length and digits are checked first; QDate then refuses dates that do not exist, such as
    // 20230229.
    return Digitos(aaaammdd) && aaaammdd.size() == 8 && QDate::fromString(aaaammdd, QStringLiteral("yyyyMMdd")).isValid();
}

// One layout field: its first and last position, and the name used in the message.
struct Faixa {
    int de, ate;
    const char* nome;
};

// The numeric fields of the layout: 9(n) in the header, detail and trailer tables.
const Faixa kNumHeader[] = {{1, 1, "tipo"},         {2, 9, "código da empresa"},     {10, 10, "tipo de inscrição"},
                            {11, 25, "CNPJ"},       {66, 73, "constante e remessa"}, {74, 92, "data e hora"},
                            {106, 106, "constante"}};
// The 182-249 range also covers the amount at 205-219 that the trailer sums, so that amount is
// checked for digits too.
const Faixa kNumDetalhe[] = {{1, 2, "tipo e inscrição"},
                             {88, 98, "CEP e banco"},
                             {136, 150, "carteira e nosso número"},
                             {166, 181, "vencimento e emissão"},
                             {182, 249, "datas e valores"},
                             {250, 261, "documento e nota"},
                             {99, 103, "agência"},
                             {105, 117, "conta"},
                             {264, 273, "modalidade e data"},
                             {277, 278, "constante"},
                             {289, 291, "movimento"},
                             {414, 415, "constante"},
                             {473, 477, "lançamento"},
                             {479, 486, "conta"}};

// Checked only for the DOC and TED modalities, 03, 07 and 08.
const Faixa kNumDoc[] = {{375, 380, "constante do DOC"}, {381, 382, "finalidade do DOC"}, {383, 384, "tipo de conta"}};

}  // namespace

QStringList VerificaPagFor(const QByteArray& arquivo)
{
    QStringList p;
    // An empty file gets this single problem and nothing else.
    if (arquivo.isEmpty()) return {QStringLiteral("arquivo vazio")};
    if (!arquivo.endsWith("\r\n")) p << QStringLiteral("o arquivo não termina em CR LF");
    QList<QByteArray> linhas = arquivo.split('\n');
    // A file ending in LF leaves an empty last piece, which is removed. A last line with no LF is
    // kept and checked like any other.
    if (linhas.last().isEmpty()) linhas.removeLast();
    qint64 soma = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        QByteArray l = linhas[i];
        const QString onde = QStringLiteral("linha %1: ").arg(i + 1);
        // The CR is removed so the length counts only the record's characters.
        if (!l.endsWith('\r'))
            p << onde + QStringLiteral("sem CR antes do LF");
        else
            l.chop(1);
        // At the wrong length no position can be trusted, so the line's other checks are skipped.
        // It still counts toward the trailer's record count.
        if (l.size() != 500) {
            p << onde + QStringLiteral("%1 caracteres").arg(l.size());
            continue;
        }
        const bool primeira = i == 0, ultima = i == linhas.size() - 1;
        // In a one-line file the first test wins, so that line is checked as a header, and the
        // missing trailer is reported after the loop.
        const char tipo = primeira ? '0' : ultima ? '9' : '1';
        if (l[0] != tipo) p << onde + QStringLiteral("tipo de registro %1, esperado %2").arg(QChar(l[0])).arg(QChar(tipo));
        if (Trecho(l, 495, 500) != QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')))
            p << onde + QStringLiteral("sequência %1").arg(Trecho(l, 495, 500));
        // Reports each range that is not all digits, with its name and positions.
        auto numericos = [&](const auto& faixas) {
            for (const Faixa& f : faixas)
                if (!Digitos(Trecho(l, f.de, f.ate)))
                    p << onde + QStringLiteral("%1 (%2-%3) não numérico").arg(QString::fromUtf8(f.nome)).arg(f.de).arg(f.ate);
        };
        if (primeira) {
            numericos(kNumHeader);
            // Position 68 inside the numeric 66-73 range must be 1 and 106 must be 0, or the
            // header is not a remittance.
            if (Trecho(l, 106, 106) != u"0" || Trecho(l, 68, 68) != u"1") p << onde + QStringLiteral("header não é de remessa");
            // The generation date at 79-86 lies within the numeric date-and-time range 74-92.
            if (!DataValida(Trecho(l, 79, 86))) p << onde + QStringLiteral("data de geração inválida");
            // Positions 12-25 hold the 14-digit CNPJ; position 11 of the 15-digit field is left
            // out.
            if (!CnpjValido(Trecho(l, 12, 25))) p << onde + QStringLiteral("CNPJ da empresa inválido");
        } else if (ultima) {
            if (!Digitos(Trecho(l, 2, 24))) p << onde + QStringLiteral("trailer não numérico");
            // The count at 2-7 covers every line split from the file, header and trailer included.
            if (Trecho(l, 2, 7).toInt() != linhas.size())
                p << onde + QStringLiteral("quantidade %1 de %2 registros").arg(Trecho(l, 2, 7)).arg(linhas.size());
            // Details skipped for a wrong length add nothing to soma.
            if (Trecho(l, 8, 24).toLongLong() != soma)
                p << onde + QStringLiteral("total %1, soma dos detalhes %2").arg(Trecho(l, 8, 24)).arg(soma);
            if (!Trecho(l, 25, 494).trimmed().isEmpty()) p << onde + QStringLiteral("trailer com texto em 25-494");
        } else {
            numericos(kNumDetalhe);
            // The amount is added before the other checks, so a detail with other problems still
            // counts toward the total.
            soma += Trecho(l, 205, 219).toLongLong();
            const QString modalidade = Trecho(l, 264, 265);
            // Any modality outside these eight is reported, and the row's other checks still run.
            if (!QStringList{"01", "02", "03", "05", "07", "08", "30", "31"}.contains(modalidade))
                p << onde + QStringLiteral("modalidade %1").arg(modalidade);
            // DOC and TED: "000000", the DOC purpose and the account type, two digits each.
            if (QStringList{"03", "07", "08"}.contains(modalidade)) numericos(kNumDoc);
            if (!DataValida(Trecho(l, 266, 273))) p << onde + QStringLiteral("data de pagamento inválida");
            const QString doc = Trecho(l, 3, 17);
            // Type 1 is a CPF stored in 15 positions: nine digits, "0000", then the two check
            // digits. The CPF is put back together from the first nine and the last two.
            if (Trecho(l, 2, 2) == u"1") {
                // A CPF: nine digits, "0000", the two check digits.
                if (doc.mid(9, 4) != u"0000" || !CpfValido(doc.left(9) + doc.right(2)))
                    p << onde + QStringLiteral("CPF %1 inválido").arg(doc);
            } else if (Trecho(l, 2, 2) == u"2") {
                // Type 2 is a leading zero followed by a 14-digit CNPJ.
                if (!doc.startsWith(u'0') || !CnpjValido(doc.mid(1))) p << onde + QStringLiteral("CNPJ %1 inválido").arg(doc);
            } else {
                p << onde + QStringLiteral("tipo de inscrição %1").arg(Trecho(l, 2, 2));
            }
            // The payment reference at 120-135 must hold some text.
            if (Trecho(l, 120, 135).trimmed().isEmpty()) p << onde + QStringLiteral("sem referência do pagamento");
        }
    }
    // Fewer than two lines means there is no line left to be a trailer.
    if (linhas.size() < 2) p << QStringLiteral("sem trailer");
    return p;
}

}  // namespace kelto::teste
