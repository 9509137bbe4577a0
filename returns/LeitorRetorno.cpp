#include "returns/LeitorRetorno.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/ui/Dialogs.h"
#include "returns/ArquivoRetorno.h"

#include "platform/data/Database.h"
#include "platform/data/Param.h"
#include "platform/data/StatementLog.h"
#include "platform/data/Strings.h"
#include "platform/sqlite/Connection.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelto {

namespace {

// Positions de..ate of a line, cut at its end; {0, 0} reads as the empty text. A view: no copy.
inline QStringView vista(const QString& linha, const Faixa& f) {
    if (f.de < 1 || f.de > linha.size() || f.ate < f.de) return {};
    return QStringView(linha).mid(f.de - 1, f.ate - f.de + 1);
}

// Leading and trailing characters up to and including the blank removed, as Trim.
QStringView apara(QStringView s) {
    qsizetype i = 0, j = s.size();
    while (i < j && s[i].unicode() <= 0x20) ++i;
#if defined(__SSE2__)
    // A fixed-width field is often blank to its end: eight characters at a time from there.
    const auto* p = reinterpret_cast<const char16_t*>(s.data());
    const __m128i limite = _mm_set1_epi16(0x20);
    while (j - i >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + j - 8));
        // a character up to the blank leaves nothing when the blank is taken from it
        const int brancos = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(v, limite), _mm_setzero_si128()));
        if (brancos != 0xFFFF) break;
        j -= 8;
    }
#endif
    while (j > i && s[j - 1].unicode() <= 0x20) --j;
    return s.sliced(i, j - i);
}

QStringView le(const QString& linha, const Faixa& f) { return apara(vista(linha, f)); }

// A text over the line's characters, for the routines that take one; valid while the line is.
QString sobre(QStringView v) { return v.isEmpty() ? QString() : QString::fromRawData(v.data(), v.size()); }

bool soDigitos(QStringView t) {
    return std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A text equal to a literal, compared here: most are a code of two characters.
template <std::size_t N>
bool igual(const QString& t, const char16_t (&literal)[N]) {
    if (t.size() != qsizetype(N - 1)) return false;
    const auto* c = reinterpret_cast<const char16_t*>(t.constData());
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (c[i] != literal[i]) return false;
    return true;
}

QChar caractere(const QString& linha, int n) { return n >= 1 && n <= linha.size() ? linha[n - 1] : QChar(); }

double numeroDe(QStringView texto) {
    if (texto.isEmpty() || texto.size() > 18) return StrToFloat(texto.toString());
    qint64 v = 0;
    for (QChar c : texto) {
        if (c < u'0' || c > u'9') return StrToFloat(texto.toString());
        v = v * 10 + (c.unicode() - u'0');
    }
    return static_cast<double>(v);
}

// Up to 18 digits, the usual case, read as they are checked; false for anything else. Four
// characters at a time: each of 16 bits, the first in the low bits of the word read.
inline bool digitosCurtos(QStringView campo, double& valor) {
    const qsizetype n = campo.size();
    if (n == 0 || n > 18) return false;
    const auto* c = reinterpret_cast<const char16_t*>(campo.utf16());
    constexpr quint64 kUns = 0x0001000100010001ull;
    quint64 v = 0;  // unsigned: a non-digit may wrap it before the check says so
    quint64 ruins = 0;  // a bit set by any character that is not a digit
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 w;
        std::memcpy(&w, c + i, sizeof w);
        ruins |= w & (0xFF00 * kUns);                                   // past Latin-1
        ruins |= (w + 0x46 * kUns) & (0x0180 * kUns);                   // above '9'
        ruins |= ~((w | 0x8000 * kUns) - 0x30 * kUns) & (0x8000 * kUns);  // below '0'
        quint64 d = w - 0x30 * kUns;  // the four digits, when they are
        d = (d * 10 + (d >> 16)) & 0x0000FFFF0000FFFFull;                // pairs
        v = v * 10000 + (d & 0xFFFF) * 100 + (d >> 32);
    }
    for (; i < n; ++i) {
        const unsigned d = unsigned(c[i]) - unsigned(u'0');
        ruins |= d > 9;
        v = v * 10 + d;
    }
    valor = static_cast<double>(v);
    return ruins == 0;
}

double digitos(QStringView campo) {
    if (double v = 0; digitosCurtos(campo, v)) return v;
    // In the platform's words for a non-number, so that it reads as every other conversion error.
    if (campo.isEmpty() || !soDigitos(campo))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(campo));
    return numeroDe(campo);
}

}  // namespace

double NumeroRetorno(const QString& texto) { return numeroDe(texto); }

int DigitosInteiro(double v, char16_t* d) {
    if (!(std::fabs(v) < 1e15)) return -1;
    const auto i = static_cast<qint64>(v);  // exact below 10^15: a whole number comes back as itself
    if (static_cast<double>(i) != v) return -1;
    auto u = static_cast<quint64>(i < 0 ? -i : i);
    // The digits counted first, then written in place from the last, two a step.
    static constexpr char kPares[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    int digitos = 1;
    for (quint64 p = 10; digitos < 15 && u >= p; p *= 10) ++digitos;
    const int n = digitos + (i < 0 ? 1 : 0);
    if (i < 0) d[0] = u'-';
    char16_t* o = d + n;
    while (u >= 10) {
        const auto par = static_cast<unsigned>(u % 100) * 2;
        u /= 100;
        *--o = static_cast<char16_t>(kPares[par + 1]);
        *--o = static_cast<char16_t>(kPares[par]);
    }
    if (o != d + n - digitos) *--o = static_cast<char16_t>(u'0' + u);  // a first digit left alone, or the 0 of zero
    return n;
}

namespace {

// A text put together piece by piece in one reused buffer, without a call into the text class
// per piece: CAMPO_TOTAL and NUMERO_TITULO of every row.
class Montagem {
public:
    void limpa() { n_ = 0; }
    void poe(char16_t c) {
        cabe(1);
        d_[static_cast<std::size_t>(n_++)] = c;
    }
    void poe(QStringView v) {
        cabe(v.size());
        if (!v.isEmpty()) std::memcpy(d_.data() + n_, v.data(), static_cast<std::size_t>(v.size()) * sizeof(char16_t));
        n_ += v.size();
    }
    void digitos(QStringView v) {  // the digits of v alone, as SomenteNumeros gives them
        cabe(v.size());
        for (const QChar c : v)
            if (c >= u'0' && c <= u'9') d_[static_cast<std::size_t>(n_++)] = c.unicode();
    }
    void numero(double v) {  // the text FloatToStr gives v
        cabe(20);
        const int n = DigitosInteiro(v, d_.data() + n_);
        if (n >= 0) n_ += n;
        else poe(FloatToStr(v));
    }
    QStringView vista() const { return QStringView(d_.data(), n_); }

private:
    void cabe(qsizetype k) {
        if (n_ + k > static_cast<qsizetype>(d_.size())) d_.resize(std::max<std::size_t>(2 * d_.size(), static_cast<std::size_t>(n_ + k + 256)));
    }
    std::u16string d_ = std::u16string(256, u' ');
    qsizetype n_ = 0;
};

}  // namespace

double DigitosRetorno(const QString& campo) { return digitos(campo); }

QString MensagemRegistroIncompleto(int linha, int tamanho, int necessario) {
    return Traduz("Registro incompleto na linha %1 do arquivo de retorno: tem %2 caracteres e são necessários %3.")
        .arg(linha).arg(tamanho).arg(necessario);
}

namespace {

// A field as a layout that trims its fields gives it: trimmed first when `aparado`.
inline QStringView campoDe(QStringView campo, bool aparado) { return aparado ? apara(campo) : campo; }

// A number column of Q_Retorno from a field as the file holds it: blanks only are null, anything
// else must be all digits (after the trimming of a layout that trims its fields).
std::optional<double> numero(QStringView campo, bool aparado) {
    double v = 0;
    if (!digitosCurtos(campo, v)) {
        const QStringView t = apara(campo);
        if (t.isEmpty()) return std::nullopt;
        v = digitos(aparado ? t : campo);
    }
    return v;
}

// An amount in cents, or in reais and centavos when `centavos` is set. With `zeroSeInvalido`
// a blank or unreadable amount (and one the segment does not carry) is 0.
std::optional<double> valor(const QString& linha, const Faixa& f, const Faixa& centavos, bool zeroSeInvalido,
                            bool aparado) {
    if (zeroSeInvalido) {
        const QStringView t = le(linha, f);
        if (t.isEmpty() || !soDigitos(t)) return 0.0;
        return numeroDe(t) / 100.0;
    }
    if (f.de == 0) return std::nullopt;
    const auto parte = [&linha, aparado](const Faixa& x) {
        const QStringView v = vista(linha, x);
        double d = 0;
        return digitosCurtos(v, d) ? d : digitos(campoDe(v, aparado));
    };
    if (centavos.de == 0) return parte(f) / 100.0;
    // The centavos all digits, as the layout writes them, trimmed or not ("5 " would read as 50
    // centavos through the decimal text, "5" as 5 here): "00001234" and "56" are 1234,56,
    // computed from the cents so that it is the value the decimal text gives.
    return (parte(f) * 100.0 + digitos(vista(linha, centavos))) / 100.0;
}

// The length a selected record needs: the last position of its reference, its amounts, its dates
// and its first occurrence code, which a record cut short would read as other values. The texts
// after them (a name, a title reference) and the later codes may be missing, and read as blanks.
int tamanhoNecessario(const PosicoesSegmento& s, const Faixa& primeiraOcorrencia) {
    int n = primeiraOcorrencia.ate;
    for (const Faixa* f : {&s.referencia, &s.referenciaTransferencia, &s.valorDocumento, &s.valorPagamento,
                           &s.centavosDocumento, &s.centavosPagamento, &s.vencimento, &s.efetiva})
        n = std::max(n, f->ate);
    return n;
}

// tamanhoNecessario of the last kind of record met: a file is mostly of one or two kinds.
class Necessario {
public:
    int operator()(const PosicoesSegmento& s, const Faixa& primeiraOcorrencia) {
        if (&s != posicoes_ || &primeiraOcorrencia != ocorrencia_) {
            posicoes_ = &s;
            ocorrencia_ = &primeiraOcorrencia;
            n_ = tamanhoNecessario(s, primeiraOcorrencia);
        }
        return n_;
    }

private:
    const PosicoesSegmento* posicoes_ = nullptr;
    const Faixa* ocorrencia_ = nullptr;
    int n_ = 0;
};

std::optional<TDateTime> vencimento(QStringView v, FormaData forma, DatasRetorno& datas) {
    if (DataZerada(v)) return std::nullopt;
    const QString texto = sobre(v);
    try {
        return forma == FormaData::DDMMAAAA ? datas.ddmmaaaa(texto) : DataRetorno(texto, forma);
    } catch (const EConvertError&) {
        return std::nullopt;  // an unreadable due date is left empty; the reading goes on
    }
}

// The columns of Q_Retorno, found once per reading.
struct CamposRetorno {
    Field *ID, *SITUACAO, *FORNECEDOR, *BANCO, *AGENCIA, *DIGITO_AGENCIA, *CONTA_CORRENTE,
        *DIGITO_CONTA_CORRENTE, *CAMPO_TOTAL, *NUMERO_PAGAMENTO, *VALOR_DOCUMENTO, *VALOR_PAGAMENTO,
        *TIPO_DOCUMENTO, *FORMA_PAGAMENTO, *DATA_VENCIMENTO, *DATA_PAGAMENTO, *IR[5], *NUMERO_TITULO,
        *TIPO, *CODIGO_BANCO, *ID_TITULO_PAGAR_MODALIDADE, *AGENDAMENTO, *CGC, *PROCESSAR;

    explicit CamposRetorno(Query& q) {
        auto f = [&q](const char* nome) { return &q.FieldByName(QString::fromLatin1(nome)); };
        ID = f("ID"); SITUACAO = f("SITUACAO"); FORNECEDOR = f("FORNECEDOR"); BANCO = f("BANCO");
        AGENCIA = f("AGENCIA"); DIGITO_AGENCIA = f("DIGITO_AGENCIA"); CONTA_CORRENTE = f("CONTA_CORRENTE");
        DIGITO_CONTA_CORRENTE = f("DIGITO_CONTA_CORRENTE"); CAMPO_TOTAL = f("CAMPO_TOTAL");
        NUMERO_PAGAMENTO = f("NUMERO_PAGAMENTO"); VALOR_DOCUMENTO = f("VALOR_DOCUMENTO");
        VALOR_PAGAMENTO = f("VALOR_PAGAMENTO"); TIPO_DOCUMENTO = f("TIPO_DOCUMENTO");
        FORMA_PAGAMENTO = f("FORMA_PAGAMENTO"); DATA_VENCIMENTO = f("DATA_VENCIMENTO");
        DATA_PAGAMENTO = f("DATA_PAGAMENTO");
        IR[0] = f("IR1"); IR[1] = f("IR2"); IR[2] = f("IR3"); IR[3] = f("IR4"); IR[4] = f("IR5");
        NUMERO_TITULO = f("NUMERO_TITULO"); TIPO = f("TIPO"); CODIGO_BANCO = f("CODIGO_BANCO");
        ID_TITULO_PAGAR_MODALIDADE = f("ID_TITULO_PAGAR_MODALIDADE"); AGENDAMENTO = f("AGENDAMENTO");
        CGC = f("CGC"); PROCESSAR = f("PROCESSAR");
    }
};

// The same columns as the appender takes them, each checked once for the whole reading.
struct ColunasRetorno {
    using Coluna = DataSet::Appender::Column;
    Coluna ID, SITUACAO, FORNECEDOR, BANCO, AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE, DIGITO_CONTA_CORRENTE,
        CAMPO_TOTAL, NUMERO_PAGAMENTO, VALOR_DOCUMENTO, VALOR_PAGAMENTO, TIPO_DOCUMENTO, FORMA_PAGAMENTO,
        DATA_VENCIMENTO, DATA_PAGAMENTO, IR[5], NUMERO_TITULO, TIPO, CODIGO_BANCO, ID_TITULO_PAGAR_MODALIDADE,
        AGENDAMENTO, CGC, PROCESSAR;

    ColunasRetorno(const DataSet::Appender& n, const CamposRetorno& c)
        : ID(n.column(*c.ID)), SITUACAO(n.column(*c.SITUACAO)), FORNECEDOR(n.column(*c.FORNECEDOR)),
          BANCO(n.column(*c.BANCO)), AGENCIA(n.column(*c.AGENCIA)), DIGITO_AGENCIA(n.column(*c.DIGITO_AGENCIA)),
          CONTA_CORRENTE(n.column(*c.CONTA_CORRENTE)), DIGITO_CONTA_CORRENTE(n.column(*c.DIGITO_CONTA_CORRENTE)),
          CAMPO_TOTAL(n.column(*c.CAMPO_TOTAL)), NUMERO_PAGAMENTO(n.column(*c.NUMERO_PAGAMENTO)),
          VALOR_DOCUMENTO(n.column(*c.VALOR_DOCUMENTO)), VALOR_PAGAMENTO(n.column(*c.VALOR_PAGAMENTO)),
          TIPO_DOCUMENTO(n.column(*c.TIPO_DOCUMENTO)), FORMA_PAGAMENTO(n.column(*c.FORMA_PAGAMENTO)),
          DATA_VENCIMENTO(n.column(*c.DATA_VENCIMENTO)), DATA_PAGAMENTO(n.column(*c.DATA_PAGAMENTO)),
          IR{n.column(*c.IR[0]), n.column(*c.IR[1]), n.column(*c.IR[2]), n.column(*c.IR[3]), n.column(*c.IR[4])},
          NUMERO_TITULO(n.column(*c.NUMERO_TITULO)), TIPO(n.column(*c.TIPO)), CODIGO_BANCO(n.column(*c.CODIGO_BANCO)),
          ID_TITULO_PAGAR_MODALIDADE(n.column(*c.ID_TITULO_PAGAR_MODALIDADE)), AGENDAMENTO(n.column(*c.AGENDAMENTO)),
          CGC(n.column(*c.CGC)), PROCESSAR(n.column(*c.PROCESSAR)) {}
};

// What the look-up found.
struct Encontrado {
    double titulo = 0;                  // sequencial_titulo_pagar, or the transfer item's number
    std::optional<double> modalidade;   // none for a transfer item
};

// A look-up statement and what it reads: its parameter, and the columns of the title and of the
// modality (empty: not selected).
struct DefinicaoConsulta {
    QStringList sql;
    QString parametro = QStringLiteral("sequencial");
    QString colunaTitulo;
    QString colunaModalidade;
};

// One look-up query per kind, opened again for every record: the statement is the same text
// each time, so the engine prepares it once.
class Consulta {
public:
    explicit Consulta(DefinicaoConsulta d) : d_(std::move(d)) {}

    std::optional<Encontrado> procura(const ChaveRetorno& chave) {
        try {
            if (!q_) {
                q_ = std::make_unique<Query>();
                q_->setDatabaseName(QStringLiteral("Data_Base"));
                q_->SQL.Assign(d_.sql);
            }
            q_->Close();
            Param& p = q_->ParamByName(d_.parametro);
            if (chave.tipo == ChaveRetorno::Tipo::Texto) p.setAsString(chave.texto);
            else p.setAsFloat(chave.numero);
            q_->Open();
            std::optional<Encontrado> r;
            if (!q_->IsEmpty()) {
                Encontrado e;
                if (!d_.colunaTitulo.isEmpty()) e.titulo = q_->FieldByName(d_.colunaTitulo).AsFloat();
                if (!d_.colunaModalidade.isEmpty()) e.modalidade = q_->FieldByName(d_.colunaModalidade).AsFloat();
                r = e;
            }
            q_->Close();
            return r;
        } catch (const std::exception&) {
            // Any failure of the look-up counts as not found: no row, no message.
            if (q_) {
                try { q_->Close(); } catch (const std::exception&) { q_.reset(); }
            }
            return std::nullopt;
        }
    }

private:
    DefinicaoConsulta d_;
    std::unique_ptr<Query> q_;
};

const PosicoesSegmento* posicoesDe(const PerfilRetorno& p, QChar seg, const QString& linha, bool comCuringa) {
    const PosicoesSegmento* curinga = nullptr;
    for (const PosicoesSegmento& s : p.posicoes) {
        if (s.segmento == seg && (!s.quando || s.quando(linha))) return &s;
        if (comCuringa && s.segmento == u'*') curinga = &s;
    }
    return curinga;
}

// NUMERO_PAGAMENTO of a tracking code: the payment item of the modality found, through the
// host's query; "0" when it has none. Its failures are the host's and pass on.
QString itemDaModalidade(TF_Processar_Retorno& form, double modalidade) {
    Query& l = form.Q_LocalizaPagamento();
    l.Close();
    l.ParamByName(QStringLiteral("id_titulo_pagar_modalidade")).setAsFloat(modalidade);
    l.Open();
    const QString r = l.IsEmpty() ? QStringLiteral("0")
                                  : l.FieldByName(QStringLiteral("sequencial_item_pagamento")).AsString();
    l.Close();
    return r;
}

// Which record a line is, as the loop selects it: the positions that read it (nullptr for a line
// that is no record the reader reads, or a kind without positions), with the counter and the
// last batch header's values moved as the frame moves them.
class Selecao {
public:
    Selecao(const PerfilRetorno& p, EstadoRetorno& e) : p_(p), e_(e) {}

    const PosicoesSegmento* le(const QString& linha, QChar& seg) {
        if (p_.registro) {
            const std::optional<QChar> tipo = p_.registro(linha);
            if (!tipo) return nullptr;
            seg = *tipo;
            const PosicoesSegmento* pos = posicoesDe(p_, seg, linha, true);
            if (!p_.contaTodasAsLinhas) ++e_.contador;
            return pos;  // a kind without positions takes its number, nothing else
        }
        const QChar tipo = caractere(linha, 8);
        if (tipo == u'1') {
            documentoBruto = vista(linha, {10, 11}).toString();
            formaBruta = vista(linha, {12, 13}).toString();
            const QString servico = apara(documentoBruto).toString();
            e_.formaLancamento = apara(formaBruta).toString();
            e_.documentoLote = servico;
            e_.tipoLote = servico == u"50" ? QStringLiteral("T") : QStringLiteral("D");
        }
        if (tipo != u'3') return nullptr;
        const QChar s = caractere(linha, 14);
        const bool depoisDoPix = complementoPix_;
        complementoPix_ = false;
        if (s.unicode() <= 0x20 || !std::any_of(p_.segmentos.cbegin(), p_.segmentos.cend(), [s](QChar x) { return x == s; }))
            return nullptr;  // a few letters: looked through here, on every line
        const bool j52 = s == u'J' && apara(vista(linha, {18, 19})) == u"52";
        if (p_.pixCompletaA && s == u'J') {
            if (j52 && depoisDoPix) return nullptr;
            if (!j52 && semCodigoDeBarras(linha)) {
                complementoPix_ = true;
                return nullptr;
            }
        }
        if (j52) {
            if (p_.j52 == RegraJ52::PulaSempre) return nullptr;
            if (p_.j52 == RegraJ52::PulaComPosicao015Vazia && caractere(linha, 15).unicode() <= 0x20) return nullptr;
        }
        seg = s;
        const PosicoesSegmento* pos = posicoesDe(p_, seg, linha, false);
        if (pos && !p_.contaTodasAsLinhas) ++e_.contador;
        return pos;
    }

    // The number fields of the last batch header as the file holds them.
    QString formaBruta, documentoBruto;

private:
    // A segment J whose bar code (018-061) is all zeros: a PIX credit's, not a boleto's.
    static bool semCodigoDeBarras(const QString& linha) {
        const QStringView barras = vista(linha, {18, 61});
        return barras.size() == 44 && std::all_of(barras.cbegin(), barras.cend(), [](QChar c) { return c == u'0'; });
    }

    const PerfilRetorno& p_;
    EstadoRetorno& e_;
    bool complementoPix_ = false;  // the last record was a PIX credit's segment J, passed over
};

// The next record the loop reads: its positions and segment, the line being the current one of
// `linhas`; nullptr where the loop stops (the N - 2 limit or the end of the file). The counters move
// as the frame moves them.
const PosicoesSegmento* proximoRegistro(LinhasRetorno& linhas, const PerfilRetorno& perfil, EstadoRetorno& e,
                                        Selecao& selecao, QChar& seg, bool semLimite = false) {
    for (;;) {
        if ((!perfil.ateOFimDoArquivo && !semLimite && e.contador >= e.linhas - 2) || !linhas.Proxima()) return nullptr;
        if (perfil.trailer && linhas.Numero() + 1 == e.linhas && perfil.trailer(linhas.Linha())) return nullptr;
        if (perfil.contaTodasAsLinhas) ++e.contador;
        if (const PosicoesSegmento* pos = selecao.le(linhas.Linha(), seg)) return pos;
    }
}

// A selected record with its reference read (at the transfer position in a batch of transfers).
RegistroRetorno registroDe(const QString& linha, const PosicoesSegmento* pos, QChar seg, const EstadoRetorno& e) {
    RegistroRetorno reg;
    reg.linha = &linha;
    reg.posicoes = pos;
    reg.segmento = seg;
    reg.loteTransferencia = pos->referenciaTransferencia.de != 0 && e.tipoLote == u"T";
    reg.referencia = sobre(le(linha, reg.loteTransferencia ? pos->referenciaTransferencia : pos->referencia));
    return reg;
}

constexpr double kMaiorChaveExata = 9007199254740992.0;  // 2^53: every whole number below is a double

// In range first, so that the whole part converts; then whole, without a call to floor.
bool chaveInteira(double n) {
    return n >= 0 && n <= kMaiorChaveExata && static_cast<double>(static_cast<qint64>(n)) == n;
}

// The numbers of the items and transfer items the file's records will look up: the loop's own
// selection and keys walked ahead over a copy of its state. Nothing here decides a row: a number
// missed is looked up by itself later, and one that no record asks for is never used.
// `contando`: the walk goes on to the end of the file, past the loop's limit (which needs the
// count), and gives the count of the lines as ContaLinhasRetorno would, raising its EInOutError;
// otherwise it gives -1.
int ChavesDoArquivo(LinhasRetorno& linhas, int inicio, const PerfilRetorno& perfil, const EstadoRetorno& estado,
                    std::vector<double>& itens, std::vector<double>& transferencias, bool contando = false) {
    EstadoRetorno e = estado;
    Selecao selecao(perfil, e);
    QChar seg;
    Necessario necessario;
    // A failure here (the file, a reader's rule) only ends the look-ahead: the loop meets it again
    // at its own line, with the rows before it in place.
    try {
        linhas.Inicio(inicio);
        while (const PosicoesSegmento* pos = proximoRegistro(linhas, perfil, e, selecao, seg, contando)) {
            const QString& linha = linhas.Linha();
            const std::array<Faixa, 5>& faixasIR = pos->ocorrencias ? *pos->ocorrencias : perfil.ocorrencias;
            if (linha.size() < necessario(*pos, faixasIR[0])) break;  // the reading stops there
            const RegistroRetorno reg = registroDe(linha, pos, seg, e);
            try {
                const std::optional<ChaveRetorno> c = perfil.chave(reg, e);
                if (!c || !chaveInteira(c->numero)) continue;
                if (c->tipo == ChaveRetorno::Tipo::Item) itens.push_back(c->numero);
                else if (c->tipo == ChaveRetorno::Tipo::Transferencia) transferencias.push_back(c->numero);
            } catch (const std::exception&) {
                // no key: the loop finds none either
            }
        }
    } catch (const EInOutError&) {
        if (contando) throw;  // as the count raises it
    } catch (const std::exception&) {
        // nothing more to look ahead
    }
    if (!contando) return -1;
    while (linhas.Proxima()) {
        // the lines after a stop, counted
    }
    return linhas.Numero() + 1;
}

// The look-up of the file's items at once: the record's own statement with its key between two
// bound numbers, run once per run of close numbers, so that a file of 100,000 records costs a few
// statements instead of 100,000. What it did not fetch (a statement of another form, a failure,
// a key that two rows share) is looked up one by one, as before.
class ConsultaEmLote {
public:
    explicit ConsultaEmLote(const DefinicaoConsulta& d) : d_(d), sql_(ConsultaPorFaixa(d.sql)) {}

    void carrega(std::vector<double> chaves) {
        if (sql_.isEmpty() || chaves.empty()) return;
        if (!std::is_sorted(chaves.begin(), chaves.end())) std::sort(chaves.begin(), chaves.end());  // a file in order, as usual, is left as it is
        chaves.erase(std::unique(chaves.begin(), chaves.end()), chaves.end());
        try {
            Database* db = Database::Find(QStringLiteral("Data_Base"));
            if (!db) return;
            if (!db->Connected()) db->Open();
            const ParsedSql parsed = ParseSqlParams(sql_);
            auto st = db->connection().prepare(parsed.engineText);
            const auto coluna = [&st](const QString& nome) {
                for (int i = 0; i < st->columnCount(); ++i)
                    if (st->columnName(i).compare(nome, Qt::CaseInsensitive) == 0) return i;
                return -1;
            };
            const int cChave = coluna(QStringLiteral("chave_lote"));
            const int cTitulo = d_.colunaTitulo.isEmpty() ? -2 : coluna(d_.colunaTitulo);
            const int cModalidade = d_.colunaModalidade.isEmpty() ? -2 : coluna(d_.colunaModalidade);
            if (cChave < 0 || cTitulo == -1 || cModalidade == -1) return;
            // A number as the field of the one-by-one query reads it (AsFloat).
            const auto comoNumero = [&st](int c) {
                const sql::Statement::Raw r = st->rawColumn(c);
                if (r.kind == sql::Statement::Raw::Kind::Integer) return static_cast<double>(r.integer);
                if (r.kind == sql::Statement::Raw::Kind::Real) return r.real;
                const QVariant v = st->column(c);
                return v.typeId() == QMetaType::QString ? StrToFloat(v.toString()) : v.toDouble();
            };
            std::vector<FaixaLida> lidas;
            for (std::size_t i = 0; i < chaves.size();) {
                // A run grows while it stays dense: at most 4 rows read per key asked, plus a margin.
                std::size_t j = i + 1;
                while (j < chaves.size() && chaves[j] - chaves[i] + 1 <= 4.0 * double(j - i + 1) + 1024) ++j;
                FaixaLida f;
                f.de = static_cast<qint64>(chaves[i]);
                f.ate = static_cast<qint64>(chaves[j - 1]);
                f.linhas.resize(static_cast<std::size_t>(f.ate - f.de + 1));
                StatementLog::Record(sql_);
                for (int p = 0; p < parsed.names.size(); ++p)
                    st->bind(p + 1, parsed.names[p].compare(u"de", Qt::CaseInsensitive) == 0 ? f.de : f.ate);
                while (st->step()) {
                    const double k = comoNumero(cChave);
                    if (!chaveInteira(k) || k < double(f.de) || k > double(f.ate)) continue;
                    Linha& l = f.linhas[static_cast<std::size_t>(static_cast<qint64>(k) - f.de)];
                    if (l.estado != Estado::Ausente) {
                        l.estado = Estado::Repetida;
                        continue;
                    }
                    l.estado = Estado::Achada;
                    if (cTitulo >= 0) l.titulo = comoNumero(cTitulo);
                    if (cModalidade >= 0) l.modalidade = comoNumero(cModalidade);
                }
                st->reset();
                lidas.push_back(std::move(f));
                i = j;
            }
            faixas_ = std::move(lidas);
        } catch (const std::exception&) {
            faixas_.clear();  // every record is then looked up by itself
        }
    }

    // Not set: not fetched here, to be looked up by itself. Set: found, or certainly not there.
    std::optional<std::optional<Encontrado>> procura(double chave) const {
        if (faixas_.empty() || !chaveInteira(chave)) return std::nullopt;
        const auto k = static_cast<qint64>(chave);
        const auto f = std::upper_bound(faixas_.cbegin(), faixas_.cend(), k,
                                        [](qint64 v, const FaixaLida& x) { return v < x.de; });
        if (f == faixas_.cbegin()) return std::nullopt;
        const FaixaLida& faixa = *std::prev(f);
        if (k > faixa.ate) return std::nullopt;
        const Linha& l = faixa.linhas[static_cast<std::size_t>(k - faixa.de)];
        if (l.estado == Estado::Repetida) return std::nullopt;
        if (l.estado == Estado::Ausente) return std::optional<Encontrado>();
        Encontrado e;
        e.titulo = l.titulo;
        if (!d_.colunaModalidade.isEmpty()) e.modalidade = l.modalidade;
        return std::optional<Encontrado>(e);
    }

private:
    enum class Estado : quint8 { Ausente, Achada, Repetida };
    struct Linha {
        double titulo = 0, modalidade = 0;
        Estado estado = Estado::Ausente;
    };
    struct FaixaLida {
        qint64 de = 0, ate = 0;
        std::vector<Linha> linhas;
    };
    DefinicaoConsulta d_;
    QString sql_;
    std::vector<FaixaLida> faixas_;
};

}  // namespace

QString ConsultaPorFaixa(const QStringList& sql) {
    Strings linhas;
    linhas.Assign(sql);
    const QString texto = linhas.Text();  // as the look-up query holds it
    // select [/*tag*/] <columns> from ... where <key> = :sequencial <conditions without parameters>
    static const QRegularExpression forma(
        QStringLiteral("^(\\s*select\\s+(?:/\\*[^*]*\\*/\\s*)?)(?!distinct\\b|\\*)(.*?\\bwhere\\s+)"
                       "([A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)?)\\s*=\\s*:sequencial\\b([^:]*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression outras(QStringLiteral("\\b(union|group\\s+by|order\\s+by|connect\\s+by)\\b|:"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch() || m.captured(2).contains(outras) || m.captured(4).contains(outras)) return {};
    const QString chave = m.captured(3);
    // ROWNUM numbers the rows of one look-up; over the whole file it would only cost a call a row.
    static const QRegularExpression rownum(QStringLiteral("^rownum\\s*,\\s*"), QRegularExpression::CaseInsensitiveOption);
    QString colunas = m.captured(2);
    colunas.remove(rownum);
    return m.captured(1) + chave + QStringLiteral(" chave_lote, ") + colunas + chave
           + QStringLiteral(" between :de and :ate") + m.captured(4);
}

QString Trim(const QString& s) {
    const QStringView t = apara(s);
    return t.size() == s.size() ? s : t.toString();
}

bool RegistroRetorno::temOcorrencia(const QString& codigo) const {
    for (const QString& c : ir)
        if (c == codigo) return true;
    return false;
}

std::optional<TDateTime> DiaCivil(int ano, int mes, int dia) {
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (ano < 1 || ano > 9999 || mes < 1 || mes > 12 || dia < 1) return std::nullopt;
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    if (dia > kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0)) return std::nullopt;
    // Days of the proleptic Gregorian calendar counted in 400-year eras from 1 March of year 0.
    const int a = ano - (mes <= 2 ? 1 : 0);
    const int era = a / 400;
    const int anoDaEra = a - era * 400;
    const int diaDoAno = (153 * (mes > 2 ? mes - 3 : mes + 9) + 2) / 5 + dia - 1;
    const int diaDaEra = anoDaEra * 365 + anoDaEra / 4 - anoDaEra / 100 + diaDoAno;
    const qint64 desde1970 = qint64(era) * 146097 + diaDaEra - 719468;
    return static_cast<TDateTime>(desde1970 + 25569);  // 30/12/1899 is day 0
}

TDateTime DataRetorno(const QString& ddmmaaaa) {
    // Eight digits of a day that exists; anything else (a blank inside, a day or month out of
    // range) is no date, so that it never reads as another day.
    const QStringView v = apara(ddmmaaaa);
    if (v.size() == 8) {
        const auto* c = reinterpret_cast<const char16_t*>(v.data());
        unsigned d[8];
        bool todos = true;
        for (int i = 0; i < 8; ++i) {
            d[i] = unsigned(c[i]) - unsigned(u'0');
            todos &= d[i] <= 9;
        }
        if (todos) {
            const int dia = int(d[0] * 10 + d[1]), mes = int(d[2] * 10 + d[3]);
            const int ano = int(d[4] * 1000 + d[5] * 100 + d[6] * 10 + d[7]);
            if (const std::optional<TDateTime> r = DiaCivil(ano, mes, dia)) return *r;
        }
    }
    const QString t = v.toString();
    throw EConvertError(MensagemDataInvalida(Trim(t.mid(0, 2)) + u'/' + Trim(t.mid(2, 2)) + u'/' + Trim(t.mid(4, 4))));
}

// In the platform's words for a text that is no date, as every other conversion error reads.
QString MensagemDataInvalida(const QString& texto) { return QStringLiteral("'%1' is not a valid date").arg(texto); }

TDateTime DatasRetorno::ddmmaaaa(const QString& texto) {
    if (texto.size() != 8) return DataRetorno(texto);
    if (lida_ && std::memcmp(ultima_, texto.constData(), sizeof ultima_) == 0) return dia_;
    const TDateTime dia = DataRetorno(texto);  // not a date: nothing kept
    std::memcpy(ultima_, texto.constData(), sizeof ultima_);
    dia_ = dia;
    lida_ = true;
    return dia;
}

bool DataZerada(QStringView texto) {
    return !texto.isEmpty() && std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c == u'0'; });
}

TDateTime DataRetorno(const QString& texto, FormaData forma) {
    if (forma == FormaData::DDMMAAAA) return DataRetorno(texto);
    const QString t = Trim(texto);
    const bool quatro = forma == FormaData::AAAAMMDD;
    const int tamanho = quatro ? 8 : 6;
    // Day, month and year as the field places them.
    QString dia, mes, ano;
    if (forma == FormaData::AAAAMMDD) ano = t.mid(0, 4), mes = t.mid(4, 2), dia = t.mid(6, 2);
    else if (forma == FormaData::AAMMDD) ano = t.mid(0, 2), mes = t.mid(2, 2), dia = t.mid(4, 2);
    else dia = t.mid(0, 2), mes = t.mid(2, 2), ano = t.mid(4, 2);
    if (forma == FormaData::DDMMAA20) ano = QStringLiteral("20") + ano;
    // Only digits, all of them, of a day that exists: a blank inside would shift the parts.
    if (t.size() == tamanho && soDigitos(t)) {
        int a = ano.toInt();
        if (ano.size() == 2) {
            // Within 50 years before and 49 after the current year.
            const int atual = FromTDateTime(Date()).date().year();
            a += (atual - 50) / 100 * 100;
            if (a < atual - 50) a += 100;
            if (a > atual + 49) a -= 100;
        }
        if (const std::optional<TDateTime> d = DiaCivil(a, mes.toInt(), dia.toInt())) return *d;
    }
    throw EConvertError(MensagemDataInvalida(Trim(dia) + u'/' + Trim(mes) + u'/' + Trim(ano)));
}

std::optional<ChaveRetorno> ChaveNumerica(const QString& referencia) {
    ChaveRetorno c;
    QString digitos = referencia;
    if (digitos.startsWith(u'T')) {
        c.tipo = ChaveRetorno::Tipo::Transferencia;
        digitos.remove(0, 1);
    }
    if (digitos.isEmpty() || !soDigitos(digitos)) return std::nullopt;
    c.numero = NumeroRetorno(digitos);
    return c;
}

SituacaoRetorno SituacaoCNAB240(const RegistroRetorno& r, EstadoRetorno& e) {
    SituacaoRetorno s;
    if (r.efetiva.isEmpty() || igual(r.efetiva, u"00000000")) return s;
    const QString& ir1 = r.ir[0];
    if (igual(ir1, u"00") || igual(ir1, u"BD")) {
        s.situacao = QStringLiteral("OK");
        s.agendamento = igual(ir1, u"BD") ? 1 : 0;
        s.dataPagamento = e.pagamentos.ddmmaaaa(r.efetiva);
    } else {
        s.situacao = QStringLiteral("REJEITADO");
        s.agendamento = 0;
    }
    return s;
}

void LeRetorno(TF_Processar_Retorno& form, const PerfilRetorno& perfil) {
    if (perfil.tipoRetornoAntes) form.tipo_retorno = *perfil.tipoRetornoAntes;

    // 1. Empty the result; the deleted placeholder stays in the cached updates.
    Query& q = form.Q_Retorno();
    q.Close();
    q.Open();
    if (!q.IsEmpty()) q.Delete();
    CamposRetorno campos(q);

    // 2. and 3. Count, then repaint.
    const QString caminho = form.Edit2Text();
    EstadoRetorno estado;
    estado.form = &form;
    LinhasRetorno linhas(caminho);
    const int inicio = perfil.primeiraLinhaEhHeader && !linhas.isEmpty() ? 1 : 0;  // the first line the loop reads
    // The items and transfer items the file names. Without a header rule the walk ahead starts
    // from the state it would have after the header, so it counts the lines too: one pass over
    // the file less.
    std::vector<double> numerosItens, numerosTransferencias;
    const bool antecipado = !perfil.aoLerHeader;
    estado.linhas = antecipado ? ChavesDoArquivo(linhas, inicio, perfil, estado, numerosItens, numerosTransferencias, true)
                               : ContaLinhasRetorno(caminho);
    form.Refresh();

    // 4. The header.
    if (perfil.posicaoCodigoRemessa > 0 && !linhas.isEmpty()
        && Posicao(linhas.first(), perfil.posicaoCodigoRemessa) == perfil.codigoRemessa) {
        ui::MessageDlg(MensagemArquivoRemessa(), ui::MsgKind::Warning, ui::mbOKOnly);
        Abort();
    }
    if (perfil.primeiraLinhaEhHeader && perfil.aoLerHeader) perfil.aoLerHeader(linhas.first(), estado);  // empty for an empty file

    // 5. Kind of file.
    if (perfil.tipoRetorno) form.tipo_retorno = *perfil.tipoRetorno;
    if (perfil.legenda) form.setLabel8Caption(*perfil.legenda);

    const QString modalidade = QStringLiteral("id_titulo_pagar_modalidade");
    const DefinicaoConsulta defItens{perfil.sqlItem, QStringLiteral("sequencial"), perfil.colunaTituloItem, modalidade};
    const DefinicaoConsulta defTransferencias{perfil.sqlTransferencia, QStringLiteral("sequencial"),
                                              perfil.colunaTituloTransferencia, {}};
    Consulta itens(defItens);
    Consulta transferencias(defTransferencias);
    Consulta textos({perfil.sqlTexto, QStringLiteral("codigo_rastreamento"), {}, modalidade});

    // The items and transfer items the file names, fetched at once.
    ConsultaEmLote itensDoArquivo(defItens), transferenciasDoArquivo(defTransferencias);
    if (!antecipado) ChavesDoArquivo(linhas, inicio, perfil, estado, numerosItens, numerosTransferencias);
    linhas.Inicio(inicio);
    itensDoArquivo.carrega(std::move(numerosItens));
    transferenciasDoArquivo.carrega(std::move(numerosTransferencias));
    const auto procura = [](ConsultaEmLote& lote, Consulta& umPorUm, const ChaveRetorno& c) {
        if (const auto r = lote.procura(c.numero)) return *r;
        return umPorUm.procura(c);
    };

    // 6. The loop.
    Selecao selecao(perfil, estado);
    std::optional<DataSet::Appender> novos;  // begun with the first row, as Append would check then
    std::optional<ColunasRetorno> colunas;
    Montagem total, titulo, digitosReferencia;
    QChar seg;
    Necessario tamanho;
    while (const PosicoesSegmento* pos = proximoRegistro(linhas, perfil, estado, selecao, seg)) {
        const QString& linha = linhas.Linha();
        const int id = estado.contador;
        const std::array<Faixa, 5>& faixasIR = pos->ocorrencias ? *pos->ocorrencias : perfil.ocorrencias;

        // A record cut short would read blanks where its values stand (blank codes: a paid item
        // "REJEITADO"; part of a reference: another item), so it is never read, found or not.
        const int necessario = tamanho(*pos, faixasIR[0]);
        if (linha.size() < necessario)
            throw EConvertError(MensagemRegistroIncompleto(linhas.Numero() + 1, static_cast<int>(linha.size()), necessario));

        RegistroRetorno reg = registroDe(linha, pos, seg, estado);
        if (perfil.leOcorrencias) perfil.leOcorrencias(linha, reg.ir);
        else for (int k = 0; k < 5; ++k) reg.ir[k] = sobre(le(linha, faixasIR[k]));
        reg.efetiva = sobre(le(linha, pos->efetiva));
        if (perfil.antesDaConsulta) perfil.antesDaConsulta(reg, estado);

        // 7. Look-up: any failure, from the reference to the columns, is "not found".
        std::optional<ChaveRetorno> chave;
        try {
            chave = perfil.chave(reg, estado);
        } catch (const std::exception&) {
            chave.reset();
        }
        if (!chave) continue;
        const bool transferencia = chave->tipo == ChaveRetorno::Tipo::Transferencia;
        const bool texto = chave->tipo == ChaveRetorno::Tipo::Texto;
        const std::optional<Encontrado> achado = transferencia ? procura(transferenciasDoArquivo, transferencias, *chave)
                                                 : texto       ? textos.procura(*chave)
                                                               : procura(itensDoArquivo, itens, *chave);
        if (!transferencia) estado.modalidade = achado && achado->modalidade ? *achado->modalidade : 0;
        if (!achado) continue;

        // 8. Every value that must convert is converted before the row exists, so a failure
        // leaves no half-filled row behind.
        const bool aparado = perfil.camposAparados;
        const std::optional<double> banco =
            pos->bancoFixo ? std::optional<double>(pos->bancoFixo) : numero(vista(linha, pos->banco), aparado);
        const bool comConta = pos->bancoDaConta == 0 || (banco && *banco == pos->bancoDaConta);
        const FormaCampoTotal forma = comConta ? pos->forma : FormaCampoTotal::Nome;
        const QStringView agencia = comConta ? le(linha, pos->agencia) : QStringView();
        const QStringView digitoAgencia = comConta ? le(linha, pos->digitoAgencia) : QStringView();
        std::optional<double> conta;
        if (comConta) conta = numero(vista(linha, pos->conta), aparado);
        const QStringView digitoConta = comConta ? le(linha, pos->digitoConta) : QStringView();
        const std::optional<double> valorDocumento =
            valor(linha, pos->valorDocumento, pos->centavosDocumento, perfil.valorInvalidoZero, aparado);
        // Most layouts give one amount for both: read once.
        const std::optional<double> valorPagamento =
            pos->valorPagamento == pos->valorDocumento && pos->centavosPagamento == pos->centavosDocumento
                ? valorDocumento
                : valor(linha, pos->valorPagamento, pos->centavosPagamento, perfil.valorInvalidoZero, aparado);
        const std::optional<TDateTime> dataVencimento = vencimento(le(linha, pos->vencimento), pos->formaData, estado.vencimentos);
        const std::optional<double> formaPagamento =
            pos->formaPagamento.de ? numero(vista(linha, pos->formaPagamento), aparado)
            : perfil.formaPagamentoFixa ? perfil.formaPagamentoFixa : numero(selecao.formaBruta, aparado);
        const std::optional<double> tipoDocumento =
            pos->tipoDocumento.de ? numero(vista(linha, pos->tipoDocumento), aparado)
            : perfil.tipoDocumentoDoLote ? numero(selecao.documentoBruto, aparado) : std::optional<double>(0);
        double codigoBanco = perfil.codigoBancoFixo.value_or(0);
        if (!perfil.codigoBancoFixo && perfil.codigoBanco.de) codigoBanco = digitos(vista(linha, perfil.codigoBanco));
        const bool comCodigoBanco = perfil.codigoBancoFixo || perfil.codigoBanco.de;
        const SituacaoRetorno situacao = perfil.situacao(reg, estado);
        const std::optional<double> modalidadeLinha = transferencia ? perfil.modalidadeTransferencia : achado->modalidade;
        QString numeroPagamentoTexto;
        QStringView numeroPagamento;
        if (transferencia && perfil.numeroTransferencia) {
            numeroPagamentoTexto = perfil.numeroTransferencia(*chave);
            numeroPagamento = numeroPagamentoTexto;
        } else if (!texto && !perfil.numeroPagamento) {
            digitosReferencia.limpa();
            digitosReferencia.digitos(reg.referencia);
            numeroPagamento = digitosReferencia.vista();
        } else {
            numeroPagamentoTexto =
                texto ? itemDaModalidade(form, modalidadeLinha.value_or(0)) : perfil.numeroPagamento(reg.referencia);
            numeroPagamento = numeroPagamentoTexto;
        }
        const QString tipo = perfil.tipo ? perfil.tipo(reg, *chave, modalidadeLinha)
                             : transferencia ? QStringLiteral("T") : QStringLiteral("D");

        // CAMPO_TOTAL from the values as the row holds them: numbers without leading zeros,
        // texts cut to their widths, separators kept around empty parts.
        const auto numeroComo = [&total](const std::optional<double>& v) {
            if (v) total.numero(*v);
        };
        const auto textoComo = [&total](Field* f, QStringView v) {
            total.poe(f->Size() > 0 && v.size() > f->Size() ? v.first(f->Size()) : v);
        };
        const QStringView fornecedor = le(linha, pos->fornecedor);
        bool comTotal = true;
        total.limpa();
        numeroComo(banco);
        total.poe(u'/');
        switch (forma) {
        case FormaCampoTotal::Conta:
            textoComo(campos.AGENCIA, agencia);
            total.poe(u'-');
            textoComo(campos.DIGITO_AGENCIA, digitoAgencia);
            total.poe(u'/');
            numeroComo(conta);
            total.poe(u'-');
            textoComo(campos.DIGITO_CONTA_CORRENTE, digitoConta);
            break;
        case FormaCampoTotal::Nome:
            textoComo(campos.FORNECEDOR, fornecedor);
            break;
        case FormaCampoTotal::AgenciaConta:
            textoComo(campos.AGENCIA, agencia);
            total.poe(u'/');
            numeroComo(conta);
            break;
        case FormaCampoTotal::Tributo: {
            const QStringView codigo = le(linha, pos->tributo);
            const auto t = std::find_if(pos->tributos.cbegin(), pos->tributos.cend(),
                                        [&codigo](const auto& par) { return par.first == codigo; });
            if (t == pos->tributos.cend()) {
                comTotal = false;
            } else {
                total.poe(t->second);
                total.poe(u'/');
                textoComo(campos.FORNECEDOR, fornecedor);
            }
            break;
        }
        case FormaCampoTotal::Nenhuma:
            comTotal = false;
            break;
        }
        if (!pos->numeroTitulo.de) {
            titulo.limpa();
            titulo.numero(achado->titulo);
        }

        // The columns in the order Q_Retorno holds them, which the appender stores at once.
        if (!novos) {
            novos.emplace(q, estado.linhas);
            colunas.emplace(*novos, campos);
        }
        DataSet::Appender& n = *novos;
        const ColunasRetorno& c = *colunas;
        const auto poe = [&n](const DataSet::Appender::Column& coluna, const std::optional<double>& v) {
            if (v) n.setFloat(coluna, *v);
        };
        n.setInteger(c.ID, id);
        if (situacao.situacao) n.setText(c.SITUACAO, *situacao.situacao);
        if (pos->cgc.de) n.setText(c.CGC, le(linha, pos->cgc));
        n.setText(c.FORNECEDOR, fornecedor);
        poe(c.BANCO, banco);
        n.setText(c.AGENCIA, agencia);
        n.setText(c.DIGITO_AGENCIA, digitoAgencia);
        poe(c.CONTA_CORRENTE, conta);
        n.setText(c.DIGITO_CONTA_CORRENTE, digitoConta);
        if (comTotal) n.setText(c.CAMPO_TOTAL, total.vista());
        n.setText(c.NUMERO_PAGAMENTO, numeroPagamento);
        poe(c.VALOR_DOCUMENTO, valorDocumento);
        poe(c.VALOR_PAGAMENTO, valorPagamento);
        poe(c.TIPO_DOCUMENTO, tipoDocumento);
        poe(c.FORMA_PAGAMENTO, formaPagamento);
        if (dataVencimento) n.setDateTime(c.DATA_VENCIMENTO, *dataVencimento);
        if (situacao.dataPagamento) n.setDateTime(c.DATA_PAGAMENTO, *situacao.dataPagamento);
        for (int k = 0; k < 5; ++k) n.setText(c.IR[k], reg.ir[k]);
        n.setText(c.NUMERO_TITULO, pos->numeroTitulo.de ? le(linha, pos->numeroTitulo) : titulo.vista());
        n.setText(c.TIPO, tipo);
        if (comCodigoBanco) n.setFloat(c.CODIGO_BANCO, codigoBanco);
        poe(c.ID_TITULO_PAGAR_MODALIDADE, modalidadeLinha);
        if (situacao.processar) n.setInteger(c.PROCESSAR, *situacao.processar);
        if (situacao.agendamento) n.setInteger(c.AGENDAMENTO, *situacao.agendamento);
        n.post();
    }

    // 9. First row, the kind of file, button.
    if (novos) novos->finish();
    q.First();
    if (perfil.aoTerminar) perfil.aoTerminar(estado);
    form.setB_processaEnabled(perfil.botaoProcessa(estado));
}

}  // namespace kelto
