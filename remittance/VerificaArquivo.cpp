#include "remittance/VerificaArquivo.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "shared/U_Datamodule_Library.h"

#include <QFileDevice>
#include <algorithm>
#include <cstring>
#include <type_traits>

namespace kelto {

namespace MensagemVerificacao {
QString Linha(int n) { return Traduz("Arquivo com erro na linha %1 (Tamanho inválido).\rTente gerá-lo novamente!").arg(n); }
QString HeaderArquivo() { return Traduz("Problemas com o Header do arquivo, tente gerá-lo novamente!"); }
QString HeaderLote() { return Traduz("Problemas com o Header do Lote, tente gerá-lo novamente!"); }
QString HeaderArquivoLinha1() { return Traduz("Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!"); }
QString FaltaTrailler()
{
    return Traduz("Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!");
}
QString Trailler(int n) { return Traduz("Problemas com o registro Trailler(linha %1)! Tente gerá-lo novamente!").arg(n); }
QString FaltandoLinhas() { return Traduz("Faltando linhas no arquivo, tente gerá-lo novamente!"); }
QString QuantidadeTitulos()
{
    return Traduz("A quantidade de títulos que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!");
}
QString QuantidadeLancamentos()
{
    return Traduz("A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,\r"
                  "não confere com a quantidade gerada!");
}
QString ValorTotal() { return Traduz("O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!"); }
}  // namespace MensagemVerificacao

namespace {

// Characters de..ate (1-based, inclusive) of a line, as far as the line reaches.
QString Trecho(const QByteArray& linha, int de, int ate)
{
    if (de > linha.size()) return {};
    return QString::fromLatin1(linha.mid(de - 1, ate - de + 1));
}

// The platform's whole-number conversion: anything but a number raises EConvertError.
int Numero(const QByteArray& linha, int de, int ate) { return StrToInt(Trecho(linha, de, ate)); }

QString Caractere(const QByteArray& linha, int pos) { return Trecho(linha, pos, pos); }

enum class Perfil { Nenhum, Brasil, Bradesco500, Cnab240Banco, Hsbc, Unibanco, Citibank };

struct Regras {
    Perfil perfil = Perfil::Nenhum;
    int codigo = 0;                 // positions 1-3 of the headers (CNAB 240 banks)
    bool traillerSemLinha = false;  // T1 instead of T2
};

Regras RegrasDoBanco(int banco, const QString& leiaute)
{
    if (banco == 1) return {Perfil::Brasil, 1, true};
    if (banco == 237 && leiaute == QLatin1String("CNAB 500")) return {Perfil::Bradesco500, 237, true};
    if (banco == 237 && leiaute == QLatin1String("CNAB 240")) return {Perfil::Cnab240Banco, 237, false};
    if (banco == 341 || banco == 356) return {Perfil::Cnab240Banco, banco, false};
    if (banco == 399) return {Perfil::Hsbc, 399, true};
    if (banco == 409) return {Perfil::Unibanco, 409, false};
    if (banco == 745) return {Perfil::Citibank, 745, false};
    return {};
}

}  // namespace

int TamanhoRegistro(int banco, const QString& leiaute, const QByteArray& linha)
{
    if (banco == 1) return 240;
    if (banco == 237 && leiaute == QLatin1String("CNAB 500")) return 500;
    if (banco == 237 && leiaute == QLatin1String("CNAB 240")) return 240;
    if (banco == 341 || banco == 356 || banco == 399 || banco == 33 || banco == 756) return 240;
    if (banco == 409) return 320;
    if (leiaute == QLatin1String("CNAB 240")) return 240;
    if (banco == 745) {
        if (linha.startsWith("PAY")) return 600;
        if (linha.startsWith("TRL")) return 100;
        return -1;
    }
    if (leiaute == QLatin1String("CNAB 320")) return 320;
    if (leiaute == QLatin1String("CNAB 400")) return 400;
    if (leiaute == QLatin1String("CNAB 500")) return 500;
    if (leiaute == QLatin1String("CNAB 600")) return 600;
    return 0;
}

namespace {

// The file's name for a message: its path when it is a file.
QString NomeDispositivo(const QIODevice& d)
{
    const auto* f = qobject_cast<const QFileDevice*>(&d);
    return f ? f->fileName() : QString();
}

// The lines of a file fed to it in blocks of any size, each handed to f(line, place) in order as
// a view valid only during the call: CR LF, LF or a lone CR end a line, also when a block ends
// between the CR and the LF; a last line without its break is a line. Only a line that spans two
// blocks is copied.
template <typename F>
class DivisorLinhas {
public:
    explicit DivisorLinhas(F& f) : f_(f) {}

    void Bloco(const char* d, qsizetype n)
    {
        qsizetype i = 0;
        if (aposCR_ && n > 0 && d[0] == '\n') i = 1;
        aposCR_ = false;
        qsizetype inicio = i;
        // The next CR and the next LF of the block, each looked for again only once passed: a
        // line is found by the library's search, and a block without one of them is gone over once.
        qsizetype cr = -1, lf = -1;
        auto proximo = [&](qsizetype& onde, char c) {
            if (onde >= i) return;
            const void* p = std::memchr(d + i, c, std::size_t(n - i));
            onde = p ? static_cast<const char*>(p) - d : n;
        };
        for (; i < n; ++i) {
            proximo(cr, '\r');
            proximo(lf, '\n');
            i = std::min(cr, lf);
            if (i >= n) break;
            const char c = d[i];
            Entrega(d + inicio, i - inicio);
            if (c == '\r') {
                if (i + 1 < n) {
                    if (d[i + 1] == '\n') ++i;
                } else {
                    aposCR_ = true;
                }
            }
            inicio = i + 1;
        }
        parcial_.append(d + inicio, n - inicio);
    }
    void Fim()
    {
        if (!parcial_.isEmpty()) Entrega(nullptr, 0);
    }

private:
    void Entrega(const char* d, qsizetype n)
    {
        if (parcial_.isEmpty()) {
            f_(QByteArrayView(d, n), numero_++);
            return;
        }
        parcial_.append(d, n);
        f_(QByteArrayView(parcial_), numero_++);
        parcial_.clear();
    }

    F& f_;
    QByteArray parcial_;
    bool aposCR_ = false;
    int numero_ = 0;
};

// f(line, place) for every line of the file in order, each a view into conteudo: a file of any
// size is gone over without a copy of its lines.
template <typename F>
void ParaCadaLinha(const QByteArray& conteudo, F&& f)
{
    DivisorLinhas<std::remove_reference_t<F>> divisor(f);
    divisor.Bloco(conteudo.constData(), conteudo.size());
    divisor.Fim();
}

// The same over a file read a block at a time: the whole file is never held.
constexpr qint64 kBlocoLeitura = 1 << 16;

template <typename F>
void ParaCadaLinha(QIODevice& arquivo, F&& f)
{
    DivisorLinhas<std::remove_reference_t<F>> divisor(f);
    QByteArray bloco(kBlocoLeitura, Qt::Uninitialized);
    for (;;) {
        const qint64 lidos = arquivo.read(bloco.data(), bloco.size());
        if (lidos < 0) throw EInOutError(Traduz("Não foi possível ler o arquivo %1").arg(NomeDispositivo(arquivo)));
        if (lidos == 0) break;
        divisor.Bloco(bloco.constData(), lidos);
    }
    divisor.Fim();
}

// A copy of the line into b, reusing b's room.
void Guarda(QByteArray& b, QByteArrayView l)
{
    b.resize(l.size());
    if (!l.isEmpty()) std::memcpy(b.data(), l.data(), std::size_t(l.size()));
}

}  // namespace

QList<QByteArray> LinhasArquivo(const QByteArray& conteudo)
{
    QList<QByteArray> linhas;
    ParaCadaLinha(conteudo, [&](QByteArrayView l, int) { linhas << l.toByteArray(); });
    return linhas;
}

namespace {

// What the checks need of the lines, gathered in one pass: their number, the first, second and
// last line, and the first line whose length fails.
struct LinhasVistas {
    int total = 0;
    int linhaErrada = 0;
    QByteArray primeira, segunda, ultima;
};

template <typename Fonte>
LinhasVistas VeLinhas(Fonte& fonte, int banco, const QString& leiaute)
{
    LinhasVistas v;
    ParaCadaLinha(fonte, [&](QByteArrayView l, int i) {
        ++v.total;
        if (i == 0) Guarda(v.primeira, l);
        if (i == 1) Guarda(v.segunda, l);
        Guarda(v.ultima, l);
        if (v.linhaErrada) return;
        const int tamanho = TamanhoRegistro(banco, leiaute, QByteArray::fromRawData(l.data(), l.size()));
        if (tamanho >= 0 && l.size() != tamanho) v.linhaErrada = i + 1;
    });
    return v;
}

bool Verifica(const LinhasVistas& v, int banco, const QString& leiaute, const ContadoresRemessa& c,
              const std::function<void(const QString&)>& aviso)
{
    bool ok = true;
    auto falha = [&](const QString& texto) {
        // A file cut short by a failure already told fails its later checks only for being cut
        // short: its first failed check is the one told.
        if (!ok && c.cortado) return;
        ok = false;
        aviso(texto);
    };
    const int total = v.total;

    // 1. Lengths: the first line that fails is told.
    if (v.linhaErrada) falha(MensagemVerificacao::Linha(v.linhaErrada));

    const Regras r = RegrasDoBanco(banco, leiaute);
    const QByteArray& primeira = v.primeira;
    const QByteArray& segunda = v.segunda;

    // 2. Headers: a failed header ends the verification.
    auto headerCnab240 = [&](const QByteArray& l, char tipo) {
        const bool codigo = banco == 1 ? Numero(l, 1, 3) == r.codigo : Trecho(l, 1, 3) == QString::number(r.codigo);
        return codigo && Caractere(l, 8) == QLatin1Char(tipo);
    };
    switch (r.perfil) {
    case Perfil::Brasil:
    case Perfil::Cnab240Banco:
    case Perfil::Hsbc:
        if (!headerCnab240(primeira, '0')) {
            falha(MensagemVerificacao::HeaderArquivo());
            return false;
        }
        if (!headerCnab240(segunda, '1')) {
            falha(MensagemVerificacao::HeaderLote());
            return false;
        }
        break;
    case Perfil::Bradesco500:
        if (!(Caractere(primeira, 1) == QLatin1String("0") && Numero(primeira, 495, 500) == 1)) {
            falha(MensagemVerificacao::HeaderArquivo());
            return false;
        }
        break;
    case Perfil::Unibanco:
        if (!(Caractere(primeira, 1) == QLatin1String("0") && Numero(primeira, 315, 320) == 1)) {
            falha(MensagemVerificacao::HeaderArquivoLinha1());
            return false;
        }
        break;
    case Perfil::Citibank:
    case Perfil::Nenhum: break;
    }

    // 3. Trailer: the last line of the file.
    const QByteArray& ultima = v.ultima;
    auto trailler = [&] {
        falha(r.traillerSemLinha ? MensagemVerificacao::FaltaTrailler() : MensagemVerificacao::Trailler(total));
    };
    switch (r.perfil) {
    case Perfil::Brasil:
    case Perfil::Cnab240Banco:
    case Perfil::Hsbc:
        if (Caractere(ultima, 8) != QLatin1String("9")) trailler();
        break;
    case Perfil::Bradesco500:
        if (Caractere(ultima, 1) != QLatin1String("9"))
            trailler();
        else if (Numero(ultima, 495, 500) != total)
            falha(MensagemVerificacao::FaltandoLinhas());
        break;
    case Perfil::Unibanco:
        if (Caractere(ultima, 1) != QLatin1String("9"))
            trailler();
        else if (Numero(ultima, 315, 320) != total)
            falha(MensagemVerificacao::FaltandoLinhas());
        break;
    case Perfil::Citibank:
        if (Trecho(ultima, 1, 3) != QLatin1String("TRL"))
            trailler();
        else if (total != Numero(ultima, 4, 18) + 1)
            falha(MensagemVerificacao::FaltandoLinhas());
        break;
    case Perfil::Nenhum: break;
    }

    // 4. Counts.
    switch (r.perfil) {
    case Perfil::Brasil:
        if (c.qtde_linhas - c.header_trailler != c.qtde_titulos) falha(MensagemVerificacao::QuantidadeLancamentos());
        break;
    case Perfil::Cnab240Banco:
    case Perfil::Hsbc:
        if (c.qtde_linhas - c.header_trailler != c.qtde_titulos) falha(MensagemVerificacao::QuantidadeTitulos());
        break;
    case Perfil::Bradesco500:
        if (total - 2 != c.qtde_titulos) falha(MensagemVerificacao::QuantidadeTitulos());
        break;
    case Perfil::Unibanco:
        if (c.qtde_linhas + c.header_trailler != c.qtde_titulos) falha(MensagemVerificacao::QuantidadeTitulos());
        break;
    case Perfil::Citibank:
    case Perfil::Nenhum: break;
    }

    // 5. Total, for every bank, as the two-decimal texts of the amounts in reais.
    const auto reais = [](qint64 centavos) { return FormatFloat(QStringLiteral("0.00"), double(centavos) / 100.0); };
    if (reais(c.valor_pagar) != reais(c.total_pagamento)) falha(MensagemVerificacao::ValorTotal());
    return ok;
}

}  // namespace

bool VerificaRemessa(const QByteArray& conteudo, int banco, const QString& leiaute, const ContadoresRemessa& c,
                     const std::function<void(const QString&)>& aviso)
{
    return Verifica(VeLinhas(conteudo, banco, leiaute), banco, leiaute, c, aviso);
}

bool VerificaRemessa(QIODevice& arquivo, int banco, const QString& leiaute, const ContadoresRemessa& c,
                     const std::function<void(const QString&)>& aviso)
{
    return Verifica(VeLinhas(arquivo, banco, leiaute), banco, leiaute, c, aviso);
}

}  // namespace kelto
