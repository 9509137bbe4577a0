/*
 * Checks a file of 320-character records line by line against fixed positions, collecting every
 * problem as a text instead of stopping at the first. VerificaUnibanco splits the bytes into
 * lines, reports line-ending faults and feeds each line in order to a single Verificador. The
 * Verificador dispatches on the record type and keeps state across lines: the paying account taken
 * from the header, the number of detail records, and the running sum of their net amounts, all
 * three compared by the trailer. Numbers are held in 128-bit unsigned integers, so 13-digit
 * amounts, their sum and the control-field product stay exact. ControleExatoUnibanco recomputes
 * the control field of the type "2" records on its own.
 */
#include "tests/support/UnibancoChecker.h"

#include <QDate>
#include <QList>

namespace kelto::teste {

namespace {

using u128 = unsigned __int128;

// Empty counts as not numeric, so a zero-width field fails.
bool SoDigitos(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// v is left untouched on failure; the fields the checker reads have at most 18 digits, well within
// 128 bits.
bool Numero(const QString& s, u128& v)
{
    if (!SoDigitos(s)) return false;
    v = 0;
    for (QChar c : s) v = v * 10 + u128(c.unicode() - u'0');
    return true;
}

// Decimal text of a 128-bit value, built from the lowest digit up; e.g. 1205 prepends 5, 0, 2, 1
// in turn.
QString Texto(u128 v)
{
    if (v == 0) return QStringLiteral("0");
    QString s;
    while (v > 0) {
        s.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

class Verificador {
public:
    QStringList problemas;

    // n is the 1-based line number and ultima tells whether this is the file's last line. A line
    // that is too long is reported and still checked on its first 320 characters; a short one is
    // only reported, since its positions are not all there.
    void linha(int n, const QString& r, bool ultima)
    {
        n_ = n;
        r_ = r;
        if (r.size() != 320) {
            falha(QStringLiteral("%1 caracteres em vez de 320").arg(r.size()));
            if (r.size() < 320) return;
        }
        const QChar tipo = r[0];
        if (n == 1 && tipo != u'0') falha(QStringLiteral("a primeira linha não é o header"));
        if (n > 1 && tipo == u'0') falha(QStringLiteral("header fora da primeira linha"));
        if (ultima && tipo != u'9') falha(QStringLiteral("a última linha não é o trailer"));
        if (!ultima && tipo == u'9') falha(QStringLiteral("trailer antes do fim"));
        if (campo(315, 320) != QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')))
            falha(QStringLiteral("sequência %1 em vez de %2").arg(campo(315, 320)).arg(n));
        switch (tipo.unicode()) {
        case u'0': header(); break;
        case u'1': detalhe1(); break;
        case u'2': detalhe2(); break;
        case u'9': trailer(); break;
        default: falha(QStringLiteral("registro tipo \"%1\" desconhecido").arg(tipo));
        }
    }

private:
    int n_ = 0;
    QString r_;
    QString pagador_;
    int detalhes_ = 0;
    // Sum of the detail amounts that were numeric; a non-numeric amount is reported and left out,
    // so the trailer check then also differs.
    u128 soma_ = 0;

    QString campo(int de, int ate) const { return r_.mid(de - 1, ate - de + 1); }
    void falha(const QString& m) { problemas << QStringLiteral("linha %1: %2").arg(n_).arg(m); }
    void fixo(int de, int ate, const char* texto)
    {
        if (campo(de, ate) != QLatin1String(texto))
            falha(QStringLiteral("%1-%2 \"%3\" em vez de \"%4\"").arg(de).arg(ate).arg(campo(de, ate), QLatin1String(texto)));
    }
    bool numerico(int de, int ate, const char* nome, u128& v)
    {
        if (Numero(campo(de, ate), v)) return true;
        falha(QStringLiteral("%1 (%2-%3) não numérico: \"%4\"").arg(QLatin1String(nome)).arg(de).arg(ate).arg(campo(de, ate)));
        return false;
    }
    void data(int de, const char* nome)
    {
        if (!QDate::fromString(campo(de, de + 5), QStringLiteral("ddMMyy")).isValid())
            falha(QStringLiteral("%1 (%2-%3) não é uma data: \"%4\"")
                      .arg(QLatin1String(nome))
                      .arg(de)
                      .arg(de + 5)
                      .arg(campo(de, de + 5)));
    }
    // The 11 characters at de must equal the header's 26-36; when no header came first, pagador_
    // is empty and every detail fails this check.
    void pagador(int de)
    {
        if (campo(de, de + 10) != pagador_)
            falha(QStringLiteral("conta pagadora %1 diferente da do header %2").arg(campo(de, de + 10), pagador_));
    }

    void header()
    {
        fixo(1, 25, "01REMESSA08CONTAS A PAGAR");
        u128 v;
        numerico(26, 36, "conta pagadora", v);
        // Kept even when it is not numeric, so that the details are compared with what the header
        // really holds.
        pagador_ = campo(26, 36);
        fixo(67, 84, "409UNIBANCO       ");
        data(85, "data de geração");
        if (campo(91, 314).trimmed().size() != 0) falha(QStringLiteral("91-314 não está em branco"));
    }

    void detalhe1()
    {
        ++detalhes_;
        pagador(2);
        pagador(13);
        pagador(24);
        fixo(35, 36, "01");
        fixo(69, 72, "1401");
        data(84, "data do pagamento");
        u128 v;
        if (numerico(142, 154, "valor líquido", v)) soma_ += v;
    }

    void detalhe2()
    {
        ++detalhes_;
        pagador(2);
        fixo(51, 52, "40");
        fixo(235, 236, "14");
        fixo(259, 260, "01");
        data(83, "data de geração");
        data(89, "data do pagamento");
        u128 valor = 0, operacao = 0, gravado = 0;
        const bool temValor = numerico(55, 67, "valor líquido", valor);
        if (temValor) soma_ += valor;
        // The control field: positions 033-050 (blanks as zeros) plus the amount, times 053.
        QString operando = campo(33, 50);
        operando.replace(u' ', u'0');
        // Checked after the blanks became zeros, so only characters other than blanks and digits
        // fail.
        if (!SoDigitos(operando)) {
            falha(QStringLiteral("33-50 não numérico: \"%1\"").arg(campo(33, 50)));
            return;
        }
        // A field that is not a number has already been reported by numerico; with the
        // short-circuit, the fields after the first failing one are not read at all, and no
        // derived control-field problem is added.
        if (!temValor || !numerico(53, 53, "tipo de operação", operacao) || !numerico(263, 280, "campo de controle", gravado))
            return;
        // Compared as text, so the leading zeros count: the field must be exactly the 18
        // characters built by ControleExatoUnibanco.
        const QString esperado = ControleExatoUnibanco(operando, campo(55, 67), campo(53, 53));
        if (campo(263, 280) != esperado)
            falha(QStringLiteral("campo de controle %1 em vez de %2").arg(campo(263, 280), esperado));
    }

    void trailer()
    {
        u128 qtde = 0, total = 0, seq = 0;
        if (numerico(2, 7, "quantidade", qtde) && qtde != u128(detalhes_))
            falha(QStringLiteral("trailer conta %1 pagamentos, o arquivo tem %2").arg(Texto(qtde)).arg(detalhes_));
        if (numerico(8, 20, "valor total", total) && total != soma_)
            falha(QStringLiteral("trailer soma %1, os detalhes somam %2").arg(Texto(total), Texto(soma_)));
        // 21-26 must repeat the record's own sequence at 315-320, which linha has already compared
        // with the line number.
        if (numerico(21, 26, "sequência", seq) && campo(21, 26) != campo(315, 320))
            falha(QStringLiteral("21-26 %1 diferente de 315-320 %2").arg(campo(21, 26), campo(315, 320)));
        if (campo(27, 314).trimmed().size() != 0) falha(QStringLiteral("27-314 não está em branco"));
    }
};

}  // namespace

QString ControleExatoUnibanco(const QString& operando, const QString& valor, const QString& operacao)
{
    QString o = operando;
    o.replace(u' ', u'0');
    u128 a = 0, b = 0, c = 0;
    if (!Numero(o, a) || !Numero(valor, b) || !Numero(operacao, c)) return {};
    // E.g. operand 000000000000000012, amount 100 and operation 3 give (12 + 100) x 3 = 336,
    // written 000000000000000336; a product of 19 digits or more keeps only its first 18.
    const u128 produto = (a + b) * c;
    QString t = Texto(produto);
    if (t.size() > 18) return t.left(18);
    return t.rightJustified(18, u'0');
}

QStringList VerificaUnibanco(const QByteArray& arquivo)
{
    if (arquivo.isEmpty()) return {QStringLiteral("arquivo vazio")};
    Verificador v;
    if (!arquivo.endsWith("\r\n")) v.problemas << QStringLiteral("o arquivo não termina com CR LF");
    // Split on LF only, so a lone CR stays inside its line and is reported below; the empty piece
    // after a final LF is removed.
    QList<QByteArray> linhas = arquivo.split('\n');
    if (arquivo.endsWith('\n')) linhas.removeLast();
    for (int i = 0; i < linhas.size(); ++i) {
        QByteArray l = linhas[i];
        // The last piece, when no LF follows it, is not reported here, since the missing final CR
        // LF has been reported above.
        if (l.endsWith('\r'))
            l.chop(1);
        else if (i < linhas.size() - 1 || arquivo.endsWith('\n'))
            v.problemas << QStringLiteral("linha %1: LF sem CR").arg(i + 1);
        if (l.contains('\r')) v.problemas << QStringLiteral("linha %1: CR no meio da linha").arg(i + 1);
        v.linha(i + 1, QString::fromLatin1(l), i == linhas.size() - 1);
    }
    // Fewer than two lines cannot hold a header and a trailer; a single line is still checked as
    // both first and last.
    if (linhas.size() < 2) v.problemas << QStringLiteral("arquivo sem header e trailer");
    return v.problemas;
}

}  // namespace kelto::teste
