#include "returns/LeitorRetorno.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/ui/Dialogs.h"
#include "returns/ArquivoRetorno.h"

#include <algorithm>
#include <memory>

namespace kelto {

namespace {

QString bruto(const QString& linha, const Faixa& f) {
    return f.de == 0 ? QString() : Posicoes(linha, f.de, f.ate);
}

QString le(const QString& linha, const Faixa& f) {
    return Trim(bruto(linha, f));
}

bool soDigitos(const QString& t) {
    return std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

// A run of digits is read here directly, which gives what StrToFloat gives for it; anything
// else goes to StrToFloat, so its value or its EConvertError stay the platform's.
double NumeroRetorno(const QString& texto) {
    if (texto.isEmpty() || texto.size() > 18) return StrToFloat(texto);
    qint64 v = 0;
    for (QChar c : texto) {
        if (c < u'0' || c > u'9') return StrToFloat(texto);
        v = v * 10 + (c.unicode() - u'0');
    }
    return static_cast<double>(v);
}

double DigitosRetorno(const QString& campo) {
    // In the platform's words for a non-number, so that it reads as every other conversion error.
    if (campo.isEmpty() || !soDigitos(campo))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(campo));
    return NumeroRetorno(campo);
}

QString MensagemRegistroIncompleto(int linha, int tamanho, int necessario) {
    return Traduz("Registro incompleto na linha %1 do arquivo de retorno: tem %2 caracteres e são necessários %3.")
        .arg(linha).arg(tamanho).arg(necessario);
}

namespace {

// A number column of Q_Retorno from a field as the file holds it: blanks only are null, anything
// else must be all digits.
std::optional<double> numero(const QString& campo) {
    if (Trim(campo).isEmpty()) return std::nullopt;
    return DigitosRetorno(campo);
}

std::optional<double> valor(const QString& linha, const Faixa& f) {
    if (f.de == 0) return std::nullopt;
    return DigitosRetorno(bruto(linha, f)) / 100.0;
}

// The length a selected record needs: the last position its segment reads, the first occurrence
// code included; the later codes may be missing, and read as blanks.
int tamanhoNecessario(const PosicoesSegmento& s, const Faixa& primeiraOcorrencia) {
    int n = primeiraOcorrencia.ate;
    for (const Faixa* f : {&s.referencia, &s.fornecedor, &s.banco, &s.agencia, &s.digitoAgencia, &s.conta,
                           &s.digitoConta, &s.valorDocumento, &s.valorPagamento, &s.vencimento, &s.efetiva,
                           &s.referenciaTransferencia})
        n = std::max(n, f->ate);
    return n;
}

std::optional<TDateTime> vencimento(const QString& texto) {
    if (texto == u"00000000") return std::nullopt;
    try {
        return DataRetorno(texto);
    } catch (const EConvertError&) {
        return std::nullopt;  // an unreadable due date is left empty; the reading goes on
    }
}

// The columns of Q_Retorno, found once per reading.
struct CamposRetorno {
    Field *ID, *SITUACAO, *FORNECEDOR, *BANCO, *AGENCIA, *DIGITO_AGENCIA, *CONTA_CORRENTE,
        *DIGITO_CONTA_CORRENTE, *CAMPO_TOTAL, *NUMERO_PAGAMENTO, *VALOR_DOCUMENTO, *VALOR_PAGAMENTO,
        *TIPO_DOCUMENTO, *FORMA_PAGAMENTO, *DATA_VENCIMENTO, *DATA_PAGAMENTO, *IR[5], *NUMERO_TITULO,
        *TIPO, *CODIGO_BANCO, *ID_TITULO_PAGAR_MODALIDADE, *AGENDAMENTO;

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
    }
};

void poe(Field* f, const std::optional<double>& v) {
    if (v) f->setAsFloat(*v);
}

// What the look-up found.
struct Encontrado {
    double titulo = 0;                  // sequencial_titulo_pagar, or the transfer item's number
    std::optional<double> modalidade;   // none for a transfer item
};

// One look-up query per kind, opened again for every record: the statement is the same text
// each time, so the engine prepares it once.
class Consulta {
public:
    explicit Consulta(const QStringList& sql) : sql_(sql) {}

    std::optional<Encontrado> procura(double chave, bool transferencia) {
        try {
            if (!q_) {
                q_ = std::make_unique<Query>();
                q_->setDatabaseName(QStringLiteral("Data_Base"));
                q_->SQL.Assign(sql_);
            }
            q_->Close();
            q_->ParamByName(QStringLiteral("sequencial")).setAsFloat(chave);
            q_->Open();
            std::optional<Encontrado> r;
            if (!q_->IsEmpty()) {
                Encontrado e;
                if (transferencia) {
                    e.titulo = q_->FieldByName(QStringLiteral("id_item_pagamento_transf")).AsFloat();
                } else {
                    e.titulo = q_->FieldByName(QStringLiteral("sequencial_titulo_pagar")).AsFloat();
                    e.modalidade = q_->FieldByName(QStringLiteral("id_titulo_pagar_modalidade")).AsFloat();
                }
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
    QStringList sql_;
    std::unique_ptr<Query> q_;
};

const PosicoesSegmento* posicoesDe(const PerfilRetorno& p, QChar seg) {
    for (const PosicoesSegmento& s : p.posicoes)
        if (s.segmento == seg) return &s;
    return nullptr;
}

}  // namespace

QString Trim(const QString& s) {
    qsizetype i = 0, j = s.size();
    while (i < j && s[i].unicode() <= 0x20) ++i;
    while (j > i && s[j - 1].unicode() <= 0x20) --j;
    return (i == 0 && j == s.size()) ? s : s.mid(i, j - i);
}

bool RegistroRetorno::temOcorrencia(const QString& codigo) const {
    for (const QString& c : ir)
        if (c == codigo) return true;
    return false;
}

TDateTime DataRetorno(const QString& ddmmaaaa) {
    const QString t = Trim(ddmmaaaa);
    // Eight digits of a real date, the usual case, need no text round trip; anything else (and a
    // date that does not exist) goes through StrToDate, which says what is wrong.
    if (t.size() == 8 && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        const auto n = [&t](int de, int tam) { int v = 0; for (int i = de; i < de + tam; ++i) v = v * 10 + (t[i].unicode() - u'0'); return v; };
        const QDate d(n(4, 4), n(2, 2), n(0, 2));
        if (d.isValid()) return ToTDateTime(d);
    }
    const QString texto = Trim(t.mid(0, 2)) + u'/' + Trim(t.mid(2, 2)) + u'/' + Trim(t.mid(4, 4));
    return StrToDate(texto);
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

SituacaoRetorno SituacaoCNAB240(const RegistroRetorno& r, EstadoRetorno&) {
    SituacaoRetorno s;
    if (r.efetiva.isEmpty() || r.efetiva == u"00000000") return s;
    const QString& ir1 = r.ir[0];
    if (ir1 == u"00" || ir1 == u"BD") {
        s.situacao = QStringLiteral("OK");
        s.agendamento = ir1 == u"BD" ? 1 : 0;
        s.dataPagamento = DataRetorno(r.efetiva);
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
    estado.linhas = ContaLinhasRetorno(caminho);
    form.Refresh();

    // 4. The file again, and its header.
    const QStringList linhas = LeLinhasRetorno(caminho);
    int proxima = 0;
    if (perfil.posicaoCodigoRemessa > 0 && !linhas.isEmpty()
        && Posicao(linhas.first(), perfil.posicaoCodigoRemessa) == u"1") {
        ui::MessageDlg(MensagemArquivoRemessa(), ui::MsgKind::Warning, ui::mbOKOnly);
        Abort();
    }
    if (perfil.primeiraLinhaEhHeader) {
        const QString header = linhas.isEmpty() ? QString() : linhas.first();
        proxima = linhas.isEmpty() ? 0 : 1;
        if (perfil.aoLerHeader) perfil.aoLerHeader(header, estado);
    }

    // 5. Kind of file.
    if (perfil.tipoRetorno) form.tipo_retorno = *perfil.tipoRetorno;
    if (perfil.legenda) form.setLabel8Caption(*perfil.legenda);

    Consulta itens(perfil.sqlItem);
    Consulta transferencias(perfil.sqlTransferencia);

    // 6. The loop. The number fields of the last batch header as the file holds them.
    QString formaBruta, documentoBruto;
    for (; proxima < linhas.size(); ++proxima) {
        if (!perfil.ateOFimDoArquivo && estado.contador >= estado.linhas - 2) break;
        const QString& linha = linhas[proxima];
        if (perfil.contaTodasAsLinhas) ++estado.contador;

        if (Trim(Posicao(linha, 8)) == u"1") {
            documentoBruto = Posicoes(linha, 10, 11);
            formaBruta = Posicoes(linha, 12, 13);
            const QString servico = Trim(documentoBruto);
            estado.formaLancamento = Trim(formaBruta);
            estado.documentoLote = servico;
            estado.tipoLote = servico == u"50" ? QStringLiteral("T") : QStringLiteral("D");
        }
        if (Posicao(linha, 8) != u"3") continue;
        const QString seg = Trim(Posicao(linha, 14));
        if (seg.size() != 1 || !perfil.segmentos.contains(seg[0])) continue;
        if (seg == u"J" && Trim(Posicoes(linha, 18, 19)) == u"52") {
            if (perfil.j52 == RegraJ52::PulaSempre) continue;
            if (perfil.j52 == RegraJ52::PulaComPosicao015Vazia && Trim(Posicao(linha, 15)).isEmpty()) continue;
        }
        const PosicoesSegmento* pos = posicoesDe(perfil, seg[0]);
        if (!pos) continue;
        if (!perfil.contaTodasAsLinhas) ++estado.contador;
        const int id = estado.contador;

        // A record cut short would read blanks where its values stand (blank codes: a paid item
        // "REJEITADO"; part of a reference: another item), so it is never read, found or not.
        const int necessario = tamanhoNecessario(*pos, perfil.ocorrencias[0]);
        if (linha.size() < necessario)
            throw EConvertError(MensagemRegistroIncompleto(proxima + 1, static_cast<int>(linha.size()), necessario));

        RegistroRetorno reg;
        reg.linha = &linha;
        reg.posicoes = pos;
        reg.segmento = seg[0];
        reg.loteTransferencia = pos->referenciaTransferencia.de != 0 && estado.tipoLote == u"T";
        reg.referencia = le(linha, reg.loteTransferencia ? pos->referenciaTransferencia : pos->referencia);
        for (int k = 0; k < 5; ++k) reg.ir[k] = le(linha, perfil.ocorrencias[k]);
        reg.efetiva = le(linha, pos->efetiva);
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
        const std::optional<Encontrado> achado =
            transferencia ? transferencias.procura(chave->numero, true) : itens.procura(chave->numero, false);
        if (!achado) continue;

        // 8. Every value that must convert is converted before the row exists, so a failure
        // leaves no half-filled row behind.
        const std::optional<double> banco = numero(bruto(linha, pos->banco));
        const bool comConta = pos->bancoDaConta == 0 || (banco && *banco == pos->bancoDaConta);
        const FormaCampoTotal forma = comConta ? pos->forma : FormaCampoTotal::Nome;
        const QString agencia = comConta ? le(linha, pos->agencia) : QString();
        const QString digitoAgencia = comConta ? le(linha, pos->digitoAgencia) : QString();
        const std::optional<double> conta = comConta ? numero(bruto(linha, pos->conta)) : std::nullopt;
        const QString digitoConta = comConta ? le(linha, pos->digitoConta) : QString();
        const std::optional<double> valorDocumento = valor(linha, pos->valorDocumento);
        const std::optional<double> valorPagamento = valor(linha, pos->valorPagamento);
        const std::optional<TDateTime> dataVencimento = vencimento(le(linha, pos->vencimento));
        const std::optional<double> formaPagamento = numero(formaBruta);
        const std::optional<double> tipoDocumento =
            perfil.tipoDocumentoDoLote ? numero(documentoBruto) : std::optional<double>(0);
        const double codigoBanco = DigitosRetorno(Posicoes(linha, 1, 3));
        const SituacaoRetorno situacao = perfil.situacao(reg, estado);

        q.Append();
        try {
            campos.ID->setAsInteger(id);
            if (situacao.situacao) campos.SITUACAO->setAsString(*situacao.situacao);
            campos.FORNECEDOR->setAsString(le(linha, pos->fornecedor));
            poe(campos.BANCO, banco);
            campos.AGENCIA->setAsString(agencia);
            campos.DIGITO_AGENCIA->setAsString(digitoAgencia);
            poe(campos.CONTA_CORRENTE, conta);
            campos.DIGITO_CONTA_CORRENTE->setAsString(digitoConta);
            campos.NUMERO_PAGAMENTO->setAsString(perfil.numeroPagamento(reg.referencia));
            poe(campos.VALOR_DOCUMENTO, valorDocumento);
            poe(campos.VALOR_PAGAMENTO, valorPagamento);
            poe(campos.TIPO_DOCUMENTO, tipoDocumento);
            poe(campos.FORMA_PAGAMENTO, formaPagamento);
            if (dataVencimento) campos.DATA_VENCIMENTO->setAsDateTime(*dataVencimento);
            if (situacao.dataPagamento) campos.DATA_PAGAMENTO->setAsDateTime(*situacao.dataPagamento);
            if (situacao.agendamento) campos.AGENDAMENTO->setAsInteger(*situacao.agendamento);
            for (int k = 0; k < 5; ++k) campos.IR[k]->setAsString(reg.ir[k]);
            campos.NUMERO_TITULO->setAsString(FloatToStr(achado->titulo));
            campos.TIPO->setAsString(transferencia ? QStringLiteral("T") : QStringLiteral("D"));
            campos.CODIGO_BANCO->setAsFloat(codigoBanco);
            if (achado->modalidade) campos.ID_TITULO_PAGAR_MODALIDADE->setAsFloat(*achado->modalidade);

            // CAMPO_TOTAL from the values as the row holds them: numbers without leading zeros,
            // texts cut to their widths, separators kept around empty parts.
            QString total = campos.BANCO->AsString() + u'/';
            if (forma == FormaCampoTotal::Conta) {
                total += campos.AGENCIA->AsString() + u'-' + campos.DIGITO_AGENCIA->AsString() + u'/'
                         + campos.CONTA_CORRENTE->AsString() + u'-' + campos.DIGITO_CONTA_CORRENTE->AsString();
            } else {
                total += campos.FORNECEDOR->AsString();
            }
            campos.CAMPO_TOTAL->setAsString(total);
            q.Post();
        } catch (...) {
            q.Cancel();
            throw;
        }
    }

    // 9. First row, the kind of file, button.
    q.First();
    if (perfil.aoTerminar) perfil.aoTerminar(estado);
    form.setB_processaEnabled(perfil.botaoProcessa(estado));
}

}  // namespace kelto
