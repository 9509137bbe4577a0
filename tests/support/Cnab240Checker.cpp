/*
 * Checks a CNAB 240 payment file and returns every problem found as a text. Verifica splits the
 * file on LF, reports CR/LF faults, and feeds each line as Latin-1 text to one Verificador. The
 * Verificador keeps state across lines: the bank code from the first record, the previous record
 * type and segment, the counts, sequence and amount sum of the current batch, and the file-wide
 * counts. Each record's type must follow the allowed order, and each trailer is compared with what
 * the records before it accumulated. fim must run after the last line. The HSBC flag moves some
 * fields, and the bank codes 341, 033 and 356 switch other positions.
 */
#include "tests/support/Cnab240Checker.h"

#include "shared/CheckDocumento.h"

#include <QDate>
#include <QList>

namespace kelto::teste {

namespace {

// Every record must be exactly this many bytes.
constexpr int kLargura = 240;

// Only ASCII '0' to '9' are accepted, and an empty string is rejected, so a field cut short by a
// short record fails.
bool SoDigitos(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Modulo 11 over the 43 positions other than the check digit, weights 2..9 from the right.
int DigitoGeral(const QString& codigo)
{
    int soma = 0, peso = 2;
    // The index runs from 43 down to 0 and skips index 4, the check digit. The caller must pass at
    // least 44 characters, which codigoBarras checks first.
    for (int i = 43; i >= 0; --i) {
        if (i == 4) continue;
        soma += (codigo[i].unicode() - u'0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // A remainder of 0, 1 or 10 gives digit 1; otherwise the digit is 11 minus the remainder, so a
    // remainder of 3 gives 8.
    return (resto == 0 || resto == 1 || resto == 10) ? 1 : 11 - resto;
}

class Verificador {
public:
    // With hsbc set, the HSBC amount positions and segment rules apply: B and D repeat a row's
    // sequence number, D is allowed, and B has no due date.
    explicit Verificador(bool hsbc = false) : hsbc_(hsbc) {}
    // Filled by falha with line-prefixed texts and directly by Verifica and fim.
    QStringList problemas;

    void linha(int n, const QString& r)
    {
        n_ = n;
        r_ = r;
        if (r.size() != kLargura) {
            falha(QStringLiteral("%1 bytes em vez de %2").arg(r.size()).arg(kLargura));
            // A record of at least 14 characters is still checked after the width fault, because
            // only index 7 (type) and index 13 (segment) must exist.
            if (r.size() < 14) return;  // too short to tell its kind
        }
        // The first record fixes the bank code, and each later record must repeat it.
        if (banco_.isEmpty()) banco_ = campo(1, 3);
        if (!SoDigitos(campo(1, 3)))
            falha(QStringLiteral("código do banco não numérico"));
        else if (campo(1, 3) != banco_)
            falha(QStringLiteral("código do banco %1 diferente de %2").arg(campo(1, 3), banco_));
        // Position 8 holds the record type that drives the order check and the dispatch below.
        const QChar tipo = r[7];
        if (!ordemAceita(tipo))
            falha(QStringLiteral("registro tipo %1 fora de ordem depois do tipo %2").arg(tipo).arg(anterior_));
        // The type is stored even when it is out of order, so the next record is checked against
        // what actually came before it.
        anterior_ = tipo;
        // Every record that reaches this point is counted, the file trailer included, for
        // comparison with the file trailer's record count.
        ++linhas_;
        switch (tipo.unicode()) {
        case u'0': headerArquivo(); break;
        case u'1': headerLote(); break;
        case u'3': detalhe(); break;
        case u'5': trailerLote(); break;
        case u'9': trailerArquivo(); break;
        // An unknown type is only counted; ordemAceita has already reported it, and after it every
        // type is out of order.
        default: break;
        }
    }

    void fim()
    {
        // Catches both a file with no trailer and a file that ends in a shorter record that was
        // never checked.
        if (anterior_ != u'9') problemas << QStringLiteral("arquivo sem trailer de arquivo no fim");
    }

private:
    bool hsbc_ = false;
    int n_ = 0;
    QString r_;
    QString banco_;
    // A blank means that no record has been seen yet, so only a file header is accepted.
    QChar anterior_ = u' ';
    int linhas_ = 0;
    int lotes_ = 0;
    int loteAtual_ = 0;
    int registrosLote_ = 0;
    // The sequence number that the next detail of the batch must carry.
    int sequencia_ = 0;
    qint64 somaLote_ = 0;
    QChar segmentoAnterior_ = u' ';
    // Set when the previous J was a payment, so that a J-52 right after it is read as that J's
    // complement and not as a new payment.
    bool anteriorJPagamento_ = false;
    bool pixLote_ = false;       // launch form 45 or 47 (PIX by key or QR code)
    bool loteTributos_ = false;  // Itau: the batch had N, its trailer's total is 9(14)
    bool itau_ = false;          // Itau's own layout: bank 341 with its file version at 015-017

    // The banks whose records move the fields this check reads.
    bool itau() const { return itau_; }
    bool santander() const { return banco_ == QLatin1String("033"); }

    QString campo(int de, int ate) const { return r_.mid(de - 1, ate - de + 1); }
    void falha(const QString& m) { problemas << QStringLiteral("linha %1: %2").arg(n_).arg(m); }

    // Accepted order: a file header, then batches made of a header, details and a trailer, then
    // one file trailer. A file header may be followed directly by the file trailer.
    bool ordemAceita(QChar tipo) const
    {
        switch (anterior_.unicode()) {
        case u' ': return tipo == u'0';
        case u'0': return tipo == u'1' || tipo == u'9';
        case u'1':
        case u'3': return tipo == u'3' || tipo == u'5';
        case u'5': return tipo == u'1' || tipo == u'9';
        default: return false;  // nothing after the file trailer
        }
    }

    // Returns -1 for a non-numeric field after reporting it. Callers compare only when the value
    // is >= 0, or clamp it to 0 before adding it to a sum.
    qint64 numero(int de, int ate, const char* nome)
    {
        const QString v = campo(de, ate);
        if (!SoDigitos(v)) {
            falha(QStringLiteral("%1 (%2-%3) não numérico: \"%4\"").arg(QLatin1String(nome)).arg(de).arg(ate).arg(v));
            return -1;
        }
        return v.toLongLong();
    }

    // Reads an eight-digit DDMMYYYY date at de to de+7. An optional date may be all zeros.
    void data(int de, const char* nome, bool obrigatoria)
    {
        const QString v = campo(de, de + 7);
        if (!obrigatoria && v == QLatin1String("00000000")) return;
        if (!SoDigitos(v) || !QDate::fromString(v, QStringLiteral("ddMMyyyy")).isValid())
            falha(QStringLiteral("%1 (%2-%3) não é uma data: \"%4\"").arg(QLatin1String(nome)).arg(de).arg(de + 7).arg(v));
    }

    void headerArquivo()
    {
        if (campo(4, 7) != QLatin1String("0000")) falha(QStringLiteral("header de arquivo sem lote 0000"));
        // Itau's own layout is recognized only under bank 341 when positions 15-17 are numeric.
        itau_ = banco_ == QLatin1String("341") && SoDigitos(campo(15, 17));
        data(144, "data de geração", true);
    }

    // Resets all per-batch state. registrosLote_ starts at 1 so that the batch header counts
    // toward the batch trailer's record total.
    void headerLote()
    {
        ++lotes_;
        loteAtual_ = lotes_;
        if (numero(4, 7, "lote") != loteAtual_) falha(QStringLiteral("lote %1 em vez de %2").arg(campo(4, 7)).arg(loteAtual_));
        registrosLote_ = 1;
        sequencia_ = 0;
        somaLote_ = 0;
        segmentoAnterior_ = u' ';
        anteriorJPagamento_ = false;
        // Launch forms 45 and 47 at 12-13 mark a PIX batch, which changes the B and J rules.
        pixLote_ = campo(12, 13) == QLatin1String("45") || campo(12, 13) == QLatin1String("47");
        loteTributos_ = false;
    }

    void detalhe()
    {
        ++registrosLote_;
        if (numero(4, 7, "lote") != loteAtual_)
            falha(QStringLiteral("detalhe no lote %1 dentro do lote %2").arg(campo(4, 7)).arg(loteAtual_));
        // Position 14 holds the segment letter.
        const QChar seg = r_[13];
        // HSBC: a row starts at A or J; its B and D repeat its number.
        if (!hsbc_ || seg == u'A' || seg == u'J') ++sequencia_;
        if (numero(9, 13, "sequencial") != sequencia_)
            falha(QStringLiteral("sequencial %1 em vez de %2").arg(campo(9, 13)).arg(sequencia_));
        bool jPagamento = false;
        switch (seg.unicode()) {
        case u'A':
            // Clamping keeps the -1 sentinel of a non-numeric amount out of the sum, and the fault
            // has already been reported. The HSBC amount is narrower, starting at 122.
            somaLote_ +=
                std::max<qint64>(0, hsbc_ ? numero(122, 134, "valor do pagamento") : numero(120, 134, "valor do pagamento"));
            data(94, "data do pagamento", true);
            break;
        case u'B':
            // Itau also writes B after a boleto's J-52 and after N; Santander after N.
            if (itau() && (segmentoAnterior_ == u'J' || segmentoAnterior_ == u'N')) {
                if (segmentoAnterior_ == u'J') inscricaoB();  // a tax's B has no inscription
                break;
            }
            if (santander() && segmentoAnterior_ == u'N') break;
            if (segmentoAnterior_ != u'A') falha(QStringLiteral("segmento B sem segmento A antes"));
            inscricaoB();
            // A PIX B (Itau: e-mail or key) holds no date there, nor does HSBC's B.
            if (!pixLote_ && !itau() && !hsbc_) data(128, "vencimento", false);
            break;
        case u'I':
            if (!santander()) falha(QStringLiteral("segmento I de outro banco que não o Santander"));
            somaLote_ += std::max<qint64>(0, numero(113, 127, "valor do pagamento"));
            data(128, "data do pagamento", true);
            break;
        case u'D':
            if (!hsbc_)
                falha(QStringLiteral("segmento \"D\" desconhecido"));
            else if (segmentoAnterior_ != u'B')
                falha(QStringLiteral("segmento D sem segmento B antes"));
            break;
        case u'J':
            // A J-52 directly after a payment J adds nothing to the sum. It leaves jPagamento
            // false, so a second J-52 in a row is taken as a payment.
            if (campo(18, 19) == QLatin1String("52") && anteriorJPagamento_) break;  // J-52 of the J above
            jPagamento = true;
            // Itau's PIX by QR code: a J without bar code completing the A above, not a payment.
            if (itau() && segmentoAnterior_ == u'B' && campo(18, 61) == QString(44, u'0')) break;
            if (!itau() && pixLote_ && segmentoAnterior_ == u'B') {
                // The PIX complement of the credit above: no bar code, and its amount is the A's.
                if (campo(18, 61) != QString(44, u'0')) falha(QStringLiteral("segmento J de PIX com código de barras"));
                data(145, "data do pagamento", true);
                break;
            }
            codigoBarras();
            // Banco Real pays a boleto by its nominal amount, and its batch trailer sums that one.
            somaLote_ += std::max<qint64>(0, banco_ == QLatin1String("356") ? numero(100, 114, "valor nominal")
                                             : hsbc_                        ? numero(102, 114, "valor do pagamento")
                                                                            : numero(153, 167, "valor do pagamento"));
            // The due date may be zeros, but the payment date must be valid.
            data(92, "vencimento", false);
            data(145, "data do pagamento", true);
            break;
        case u'O':
            if (itau()) {  // by typeable line: amount and dates further on
                somaLote_ += std::max<qint64>(0, numero(122, 136, "valor do pagamento"));
                data(96, "vencimento", false);
                data(137, "data do pagamento", true);
                break;
            }
            somaLote_ += std::max<qint64>(0, numero(108, 122, "valor do pagamento"));
            data(92, "vencimento", false);
            data(100, "data do pagamento", false);
            break;
        case u'N':
            if (itau()) {
                nItau();
                break;
            }
            somaLote_ += std::max<qint64>(0, numero(96, 110, "valor do pagamento"));
            data(88, "data do pagamento", true);
            // When 133-134 holds "16", a due date at 205 is also checked, and it may be zeros.
            if (campo(133, 134) == QLatin1String("16")) data(205, "vencimento", false);
            break;
        case u'W':
            // A W is accepted only right after an O and carries nothing summed.
            if (segmentoAnterior_ != u'O') falha(QStringLiteral("segmento W sem segmento O antes"));
            break;
        default: falha(QStringLiteral("segmento \"%1\" desconhecido").arg(seg));
        }
        // Updated after every segment, faulty ones included, since the B, D, J and W rules look
        // one segment back.
        segmentoAnterior_ = seg;
        anteriorJPagamento_ = jPagamento;
    }

    // Itau's N: the amount paid and the payment date by the tax identifier at 018-019.
    void nItau()
    {
        // Marks the batch so that its trailer reads the narrower total at 24-37.
        loteTributos_ = true;
        struct Forma {
            const char* id;
            int de, ate, data;
        };
        // Each entry holds the tax identifier, the amount range and the start of the payment date.
        static const Forma formas[] = {{"01", 86, 99, 100},   {"02", 106, 119, 128}, {"03", 106, 119, 128},
                                       {"05", 125, 138, 147}, {"07", 95, 108, 117},  {"08", 95, 108, 117}};
        for (const Forma& f : formas) {
            if (campo(18, 19) != QLatin1String(f.id)) continue;
            somaLote_ += std::max<qint64>(0, numero(f.de, f.ate, "valor do pagamento"));
            data(f.data, "data do pagamento", true);
            return;
        }
        // An identifier not in the table adds nothing to the sum.
        falha(QStringLiteral("segmento N com identificador de tributo \"%1\"").arg(campo(18, 19)));
    }

    void codigoBarras()
    {
        const QString codigo = campo(18, 61);
        // The size test catches a bar code cut short at the end of a short record.
        if (!SoDigitos(codigo) || codigo.size() != 44) {
            falha(QStringLiteral("código de barras não tem 44 dígitos: \"%1\"").arg(codigo));
            return;
        }
        // The fifth character of the bar code is its check digit.
        const int dv = codigo[4].unicode() - u'0';
        if (dv != DigitoGeral(codigo))
            falha(QStringLiteral("dígito do código de barras %1 em vez de %2").arg(dv).arg(DigitoGeral(codigo)));
    }

    void inscricaoB()
    {
        // Type 1 is a CPF written in the 14-digit field behind three leading zeros; type 2 is a
        // full 14-digit CNPJ.
        const QString tipo = campo(18, 18), numeroInscricao = campo(19, 32);
        if (tipo == QLatin1String("1")) {
            if (!numeroInscricao.startsWith(QLatin1String("000")) || !CPFValido(numeroInscricao.mid(3)))
                falha(QStringLiteral("CPF inválido no segmento B: %1").arg(numeroInscricao));
        } else if (tipo == QLatin1String("2")) {
            if (!CNPJValido(numeroInscricao)) falha(QStringLiteral("CNPJ inválido no segmento B: %1").arg(numeroInscricao));
        } else {
            falha(QStringLiteral("tipo de inscrição \"%1\" no segmento B").arg(tipo));
        }
    }

    void trailerLote()
    {
        // The trailer counts itself, so a batch made of a header, an A, a B and a trailer totals
        // 4.
        ++registrosLote_;
        if (numero(4, 7, "lote") != loteAtual_)
            falha(QStringLiteral("trailer do lote %1 dentro do lote %2").arg(campo(4, 7)).arg(loteAtual_));
        const qint64 registros = numero(18, 23, "registros do lote");
        if (registros >= 0 && registros != registrosLote_)
            falha(QStringLiteral("trailer de lote conta %1 registros, o lote tem %2").arg(registros).arg(registrosLote_));
        if (hsbc_ && campo(24, 26) != QLatin1String("   ")) falha(QStringLiteral("24-26 do trailer de lote não está em branco"));
        // The width of the total differs: an Itau tax batch uses 24-37, HSBC uses 27-41 behind the
        // blank 24-26, and every other case uses 24-41.
        const qint64 soma = itau() && loteTributos_ ? numero(24, 37, "valor total do lote")
                            : hsbc_                 ? numero(27, 41, "valor total do lote")
                                                    : numero(24, 41, "valor total do lote");
        if (soma >= 0 && soma != somaLote_)
            falha(QStringLiteral("trailer de lote soma %1, os detalhes somam %2").arg(soma).arg(somaLote_));
    }

    void trailerArquivo()
    {
        if (campo(4, 7) != QLatin1String("9999")) falha(QStringLiteral("trailer de arquivo sem lote 9999"));
        const qint64 lotes = numero(18, 23, "quantidade de lotes");
        if (lotes >= 0 && lotes != lotes_)
            falha(QStringLiteral("trailer de arquivo conta %1 lotes, o arquivo tem %2").arg(lotes).arg(lotes_));
        // linhas_ already includes this trailer, because it was counted before dispatch.
        const qint64 registros = numero(24, 29, "quantidade de registros");
        if (registros >= 0 && registros != linhas_)
            falha(QStringLiteral("trailer de arquivo conta %1 registros, o arquivo tem %2").arg(registros).arg(linhas_));
    }
};

}  // namespace

namespace {

QStringList Verifica(const QByteArray& arquivo, bool hsbc)
{
    Verificador v(hsbc);
    if (arquivo.isEmpty()) return {QStringLiteral("arquivo vazio")};
    if (!arquivo.endsWith("\r\n")) v.problemas << QStringLiteral("o arquivo não termina com CR LF");
    const QList<QByteArray> linhas = arquivo.split('\n');
    // When the file ends in LF, the split leaves an empty last piece, which is skipped. Otherwise
    // the final unterminated piece is checked as a record too.
    const int total = arquivo.endsWith('\n') ? int(linhas.size()) - 1 : int(linhas.size());
    for (int i = 0; i < total; ++i) {
        QByteArray l = linhas[i];
        // Only pieces followed by LF must end in CR. The unterminated last piece was reported
        // above.
        const bool temLf = i < int(linhas.size()) - 1;
        if (temLf && !l.endsWith('\r')) v.problemas << QStringLiteral("linha %1: LF sem CR").arg(i + 1);
        if (l.endsWith('\r')) l.chop(1);
        if (l.contains('\r')) v.problemas << QStringLiteral("linha %1: CR no meio da linha").arg(i + 1);
        v.linha(i + 1, QString::fromLatin1(l));  // one byte, one position
    }
    v.fim();
    return v.problemas;
}

}  // namespace

// Standard positions and segment rules.
QStringList VerificaCnab240(const QByteArray& arquivo) { return Verifica(arquivo, false); }
// HSBC's positions and segment rules.
QStringList VerificaCnab240HSBC(const QByteArray& arquivo) { return Verifica(arquivo, true); }

}  // namespace kelto::teste
