#pragma once
// Which lines of a return the loop reads as records: the selection by kind or segment and batch,
// the length a record needs, and the walk ahead that gathers the numbers the file names. Inline
// where the loop meets every line.
#include "returns/ArquivoRetorno.h"
#include "returns/CamposLinha.h"
#include "returns/LeitorRetorno.h"

#include <vector>

namespace kelto::leitura {

// The length a selected record needs: the last position of its reference, its amounts, its dates
// and its first occurrence code, which a record cut short would read as other values. The texts
// after them (a name, a title reference) and the later codes may be missing, and read as blanks.
int tamanhoNecessario(const PosicoesSegmento& s, const Faixa& primeiraOcorrencia);

// tamanhoNecessario of the last kind of record met: a file is mostly of one or two kinds.
class Necessario {
public:
    int operator()(const PosicoesSegmento& s, const Faixa& primeiraOcorrencia)
    {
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

inline const PosicoesSegmento* posicoesDe(const PerfilRetorno& p, QChar seg, const QString& linha, bool comCuringa)
{
    const PosicoesSegmento* curinga = nullptr;
    for (const PosicoesSegmento& s : p.posicoes) {
        if (s.segmento == seg && (!s.quando || s.quando(linha))) return &s;
        if (comCuringa && s.segmento == u'*') curinga = &s;
    }
    return curinga;
}

// Which record a line is, as the loop selects it: the positions that read it (nullptr for a line
// that is no record the reader reads, or a kind without positions), with the counter and the
// last batch header's values moved as the frame moves them.
class Selecao {
public:
    Selecao(const PerfilRetorno& p, EstadoRetorno& e) : p_(p), e_(e) {}

    const PosicoesSegmento* le(const QString& linha, QChar& seg)
    {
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
    static bool semCodigoDeBarras(const QString& linha)
    {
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
inline const PosicoesSegmento* proximoRegistro(LinhasRetorno& linhas, const PerfilRetorno& perfil, EstadoRetorno& e,
                                               Selecao& selecao, QChar& seg, bool semLimite = false)
{
    for (;;) {
        if ((!perfil.ateOFimDoArquivo && !semLimite && e.contador >= e.linhas - 2) || !linhas.Proxima()) return nullptr;
        if (perfil.trailer && linhas.Numero() + 1 == e.linhas && perfil.trailer(linhas.Linha())) return nullptr;
        if (perfil.contaTodasAsLinhas) ++e.contador;
        if (const PosicoesSegmento* pos = selecao.le(linhas.Linha(), seg)) return pos;
    }
}

// A selected record with its reference read (at the transfer position in a batch of transfers).
inline RegistroRetorno registroDe(const QString& linha, const PosicoesSegmento* pos, QChar seg, const EstadoRetorno& e)
{
    RegistroRetorno reg;
    reg.linha = &linha;
    reg.posicoes = pos;
    reg.segmento = seg;
    reg.loteTransferencia = pos->referenciaTransferencia.de != 0 && e.tipoLote == u"T";
    reg.referencia = sobre(le(linha, reg.loteTransferencia ? pos->referenciaTransferencia : pos->referencia));
    return reg;
}

// The numbers of the items and transfer items the file's records will look up: the loop's own
// selection and keys walked ahead over a copy of its state. Nothing here decides a row: a number
// missed is looked up by itself later, and one that no record asks for is never used.
// `contando`: the walk goes on to the end of the file, past the loop's limit (which needs the
// count), and gives the count of the lines as ContaLinhasRetorno would, raising its EInOutError;
// otherwise it gives -1.
int ChavesDoArquivo(LinhasRetorno& linhas, int inicio, const PerfilRetorno& perfil, const EstadoRetorno& estado,
                    std::vector<double>& itens, std::vector<double>& transferencias, bool contando = false);

}  // namespace kelto::leitura
