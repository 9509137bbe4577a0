/*
 * Checks a Safra remittance file of 400-character records ended by CR LF. Record types and
 * sequence follow from position, as in the other checkers. Every detail adds its paid amount to
 * pago. Details are then sorted by the modality text at 140-142 into credit, cheque and bill
 * groups, each with its own field rules. Bills alone add to the discount and surcharge sums. The
 * trailer's three totals are compared with these sums, and every problem is added as text while
 * checking goes on.
 */
#include "tests/support/SafraChecker.h"

#include "tests/support/DocumentosChecker.h"

#include <QDate>
#include <QString>
#include <algorithm>

namespace kelto::teste {

namespace {

// Positions count from 1, inclusive: Trecho(l, 395, 400) is l.mid(394, 6).
QString Trecho(const QByteArray& l, int de, int ate) { return QString::fromLatin1(l.mid(de - 1, ate - de + 1)); }

bool Digitos(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isDigit(); });
}
// An empty text or one of spaces only counts as blank.
bool Brancos(const QString& s) { return s.trimmed().isEmpty(); }
// Every character must be '0'; an empty text fails.
bool Zeros(const QString& s) { return !s.isEmpty() && s.count(QLatin1Char('0')) == s.size(); }
bool DataValida(const QString& ddmmaa)
{
    // A six-digit ddmmaa date gets the century 20 inserted before validation: "290224" becomes
    // "29022024", which is valid, while "290223" is not.
    return Digitos(ddmmaa) && ddmmaa.size() == 6
           && QDate::fromString(ddmmaa.left(4) + QStringLiteral("20") + ddmmaa.right(2), QStringLiteral("ddMMyyyy")).isValid();
}

// Only the positions; the messages built from it name the range by number.
struct Faixa {
    int de, ate;
};

// The 9(n) fields of a detail record common to every group.
const Faixa kNumDetalhe[] = {{1, 25}, {29, 35}, {39, 76}, {90, 90}, {109, 139}, {361, 379}};
const Faixa kNumHeader[] = {{1, 2}, {10, 11}, {27, 34}, {38, 44}, {77, 79}, {95, 100}, {389, 400}};

// The groups by the modality at 140-142: its text within "CC, DOC, TED", then within "CHQ".
enum class Grupo { Credito, Cheque, Boleto };
// The trimmed text is looked up as a substring, so "TED", "DOC" and "CC" are credit, and so is any
// shorter piece of that text. Credit is tried first. A blank modality, or one found in neither
// text, is a bill.
Grupo GrupoDe(const QString& modalidade)
{
    const QString m = modalidade.trimmed();
    if (!m.isEmpty() && QStringLiteral("CC, DOC, TED").contains(m)) return Grupo::Credito;
    if (!m.isEmpty() && QStringLiteral("CHQ").contains(m)) return Grupo::Cheque;
    return Grupo::Boleto;
}

}  // namespace

QStringList VerificaSafra(const QByteArray& arquivo)
{
    QStringList p;
    // An empty file gets this single problem and nothing else.
    if (arquivo.isEmpty()) return {QStringLiteral("arquivo vazio")};
    if (!arquivo.endsWith("\r\n")) p << QStringLiteral("o arquivo não termina em CR LF");
    QList<QByteArray> linhas = arquivo.split('\n');
    // Drops the empty piece left after a final LF; a last line without LF stays and is checked.
    if (linhas.last().isEmpty()) linhas.removeLast();
    qint64 pago = 0, acrescimos = 0, descontos = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        QByteArray l = linhas[i];
        const QString onde = QStringLiteral("linha %1: ").arg(i + 1);
        if (!l.endsWith('\r'))
            p << onde + QStringLiteral("sem CR antes do LF");
        else
            l.chop(1);
        // At the wrong length no position can be trusted, so the line's other checks are skipped;
        // it still takes its place in the sequence.
        if (l.size() != 400) {
            p << onde + QStringLiteral("%1 caracteres").arg(l.size());
            continue;
        }
        const bool primeira = i == 0, ultima = i == linhas.size() - 1;
        // In a one-line file that line is checked as a header, and the missing trailer is reported
        // after the loop.
        const char tipo = primeira ? '0' : ultima ? '9' : '1';
        if (l[0] != tipo) p << onde + QStringLiteral("tipo de registro %1, esperado %2").arg(QChar(l[0])).arg(QChar(tipo));
        if (Trecho(l, 395, 400) != QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')))
            p << onde + QStringLiteral("sequência %1").arg(Trecho(l, 395, 400));
        auto numericos = [&](const auto& faixas) {
            for (const Faixa& f : faixas)
                if (!Digitos(Trecho(l, f.de, f.ate))) p << onde + QStringLiteral("%1-%2 não numérico").arg(f.de).arg(f.ate);
        };
        if (primeira) {
            numericos(kNumHeader);
            // The first 26 characters must match this text exactly, and positions 35 and 388 must
            // both be "S".
            if (Trecho(l, 1, 26) != u"01REMESSA11PAGTOS FORNECED" || Trecho(l, 35, 35) != u"S" || Trecho(l, 388, 388) != u"S")
                p << onde + QStringLiteral("header não é de remessa de pagamentos");
            // The generation date at 95-100 is ddmmaa and is also covered by the header's numeric
            // ranges.
            if (!DataValida(Trecho(l, 95, 100))) p << onde + QStringLiteral("data de geração inválida");
            if (!Brancos(Trecho(l, 101, 387))) p << onde + QStringLiteral("header com texto em 101-387");
        } else if (ultima) {
            if (!Digitos(Trecho(l, 125, 139)) || !Digitos(Trecho(l, 249, 263)) || !Digitos(Trecho(l, 346, 360))
                || !Digitos(Trecho(l, 365, 379)))
                p << onde + QStringLiteral("trailer não numérico");
            // pago holds the 367-379 amount of every detail, whatever its group.
            if (Trecho(l, 125, 139).toLongLong() != pago)
                p << onde + QStringLiteral("total %1, soma dos detalhes %2").arg(Trecho(l, 125, 139)).arg(pago);
            // The second total must match the first character for character, leading zeros
            // included.
            if (Trecho(l, 365, 379) != Trecho(l, 125, 139))
                p << onde + QStringLiteral("segundo total %1").arg(Trecho(l, 365, 379));
            // Only bills add to acrescimos and descontos, so a file without bills needs zeros
            // here.
            if (Trecho(l, 249, 263).toLongLong() != acrescimos)
                p << onde + QStringLiteral("acréscimos %1, soma dos boletos %2").arg(Trecho(l, 249, 263)).arg(acrescimos);
            if (Trecho(l, 346, 360).toLongLong() != descontos)
                p << onde + QStringLiteral("descontos %1, soma dos boletos %2").arg(Trecho(l, 346, 360)).arg(descontos);
            // Every trailer area outside the four totals must be blank, apart from the sequence at
            // 395-400.
            for (const Faixa& f : {Faixa{2, 124}, Faixa{140, 248}, Faixa{264, 345}, Faixa{361, 364}, Faixa{380, 394}})
                if (!Brancos(Trecho(l, f.de, f.ate)))
                    p << onde + QStringLiteral("trailer com texto em %1-%2").arg(f.de).arg(f.ate);
        } else {
            numericos(kNumDetalhe);
            const QString inscricao = Trecho(l, 2, 3);
            // Type 02 needs a valid CNPJ at 4-17. Type 01 is accepted without a document check,
            // and any other type is reported.
            if (inscricao == u"02" ? !CnpjValido(Trecho(l, 4, 17)) : inscricao != u"01")
                p << onde + QStringLiteral("empresa %1 %2 inválida").arg(inscricao, Trecho(l, 4, 17));
            // Position 38 must be D or T; the message shows the whole reference at 38-62.
            if (Trecho(l, 38, 38) != u"D" && Trecho(l, 38, 38) != u"T")
                p << onde + QStringLiteral("referência %1").arg(Trecho(l, 38, 62));
            // The beneficiary's 14 digits may hold a CNPJ, or a CPF behind three zeros.
            if (!CpfOuCnpj14Valido(Trecho(l, 63, 76))) p << onde + QStringLiteral("CPF/CNPJ %1 inválido").arg(Trecho(l, 63, 76));
            if (Trecho(l, 108, 108) != u"C") p << onde + QStringLiteral("108 não é C");
            if (!DataValida(Trecho(l, 121, 126))) p << onde + QStringLiteral("vencimento inválido");
            if (!DataValida(Trecho(l, 361, 366))) p << onde + QStringLiteral("data de pagamento inválida");
            // The currency is "R$" followed by two spaces.
            if (Trecho(l, 380, 383) != u"R$  ") p << onde + QStringLiteral("moeda %1").arg(Trecho(l, 380, 383));
            if (Brancos(Trecho(l, 264, 293))) p << onde + QStringLiteral("sem nome do favorecido");
            // The paid amount at 367-379. It is covered by the numeric range 361-379, so a
            // non-numeric amount is reported there before it reaches the sums.
            const qint64 bruto = Trecho(l, 367, 379).toLongLong();
            pago += bruto;
            switch (GrupoDe(Trecho(l, 140, 142))) {
            case Grupo::Credito:
                // A credit names the person type, 1 or 2.
                if (Trecho(l, 107, 107) != u"1" && Trecho(l, 107, 107) != u"2")
                    p << onde + QStringLiteral("tipo de pessoa %1").arg(Trecho(l, 107, 107));
                if (!Digitos(Trecho(l, 143, 165)) || !Digitos(Trecho(l, 186, 192)) || !Digitos(Trecho(l, 209, 216)))
                    p << onde + QStringLiteral("banco, agência, conta ou ISPB não numérico");
                // A credit carries no discount or surcharge, so both fields must be all zeros.
                if (!Zeros(Trecho(l, 248, 263)) || !Zeros(Trecho(l, 348, 360)))
                    p << onde + QStringLiteral("crédito com desconto ou acréscimo");
                // For credits and cheques the document value equals the amount paid.
                if (Trecho(l, 127, 139).toLongLong() != bruto)
                    p << onde + QStringLiteral("valor %1 diferente do pago").arg(Trecho(l, 127, 139));
                break;
            case Grupo::Cheque:
                // A cheque leaves the person type blank and zero-fills the bank, branch and amount
                // fields.
                if (!Brancos(Trecho(l, 107, 107))) p << onde + QStringLiteral("cheque com tipo de pessoa");
                if (!Zeros(Trecho(l, 143, 165)) || !Zeros(Trecho(l, 186, 192)) || !Zeros(Trecho(l, 248, 263))
                    || !Zeros(Trecho(l, 348, 360)))
                    p << onde + QStringLiteral("cheque com banco, agência ou valores");
                // Everything outside a cheque's own fields must be blank.
                if (!Brancos(Trecho(l, 166, 185)) || !Brancos(Trecho(l, 193, 247)) || !Brancos(Trecho(l, 294, 347))
                    || !Brancos(Trecho(l, 384, 394)))
                    p << onde + QStringLiteral("cheque com texto fora dos campos");
                if (Trecho(l, 127, 139).toLongLong() != bruto)
                    p << onde + QStringLiteral("valor %1 diferente do pago").arg(Trecho(l, 127, 139));
                break;
            case Grupo::Boleto: {
                if (!Brancos(Trecho(l, 107, 107))) p << onde + QStringLiteral("boleto com tipo de pessoa");
                // For a bill, 143-145 must be digits and 146-165 zeros, and the bar-code and
                // amount areas must be numeric.
                if (!Digitos(Trecho(l, 143, 145)) || !Zeros(Trecho(l, 146, 165)) || !Digitos(Trecho(l, 186, 208))
                    || !Digitos(Trecho(l, 248, 263)) || !Digitos(Trecho(l, 304, 360)))
                    p << onde + QStringLiteral("boleto com campo não numérico");
                // The discount is read at 251-263 and the surcharge at 348-360; both also go into
                // the trailer's sums.
                const qint64 desconto = Trecho(l, 251, 263).toLongLong(), acrescimo = Trecho(l, 348, 360).toLongLong();
                descontos += desconto;
                acrescimos += acrescimo;
                // The document value must equal the amount paid minus the surcharge plus the
                // discount. For example, 10000 paid with a surcharge of 500 and a discount of 200
                // needs 9700.
                if (Trecho(l, 127, 139).toLongLong() != bruto - acrescimo + desconto)
                    p << onde
                             + QStringLiteral("valor do documento %1 não é o pago menos acréscimos mais descontos")
                                   .arg(Trecho(l, 127, 139));
                break;
            }
            }
        }
    }
    // Fewer than two lines means there is no line left to be a trailer.
    if (linhas.size() < 2) p << QStringLiteral("sem trailer");
    return p;
}

}  // namespace kelto::teste
