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

// An amount in cents, or in reais and centavos when `centavos` is set. With `zeroSeInvalido`
// a blank or unreadable amount (and one the segment does not carry) is 0.
std::optional<double> valor(const QString& linha, const Faixa& f, const Faixa& centavos, bool zeroSeInvalido) {
    if (zeroSeInvalido) {
        const QString t = le(linha, f);
        if (t.isEmpty() || !soDigitos(t)) return 0.0;
        return NumeroRetorno(t) / 100.0;
    }
    if (f.de == 0) return std::nullopt;
    if (centavos.de == 0) return DigitosRetorno(bruto(linha, f)) / 100.0;
    // Each part all digits, as the layout writes it ("5 " in the centavos would read as 50
    // centavos through the decimal text): "00001234" and "56" are 1234,56, computed from the
    // cents so that it is the value the decimal text gives.
    return (DigitosRetorno(bruto(linha, f)) * 100.0 + DigitosRetorno(bruto(linha, centavos))) / 100.0;
}

// The length a selected record needs: the last position its segment reads, the first occurrence
// code included; the later codes may be missing, and read as blanks.
int tamanhoNecessario(const PosicoesSegmento& s, const Faixa& primeiraOcorrencia) {
    int n = primeiraOcorrencia.ate;
    for (const Faixa* f : {&s.referencia, &s.fornecedor, &s.banco, &s.agencia, &s.digitoAgencia, &s.conta,
                           &s.digitoConta, &s.valorDocumento, &s.valorPagamento, &s.vencimento, &s.efetiva,
                           &s.referenciaTransferencia, &s.centavosDocumento, &s.centavosPagamento, &s.cgc,
                           &s.numeroTitulo, &s.tipoDocumento, &s.formaPagamento, &s.tributo})
        n = std::max(n, f->ate);
    return n;
}

std::optional<TDateTime> vencimento(const QString& texto, FormaData forma) {
    if (DataZerada(texto)) return std::nullopt;
    try {
        return DataRetorno(texto, forma);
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

void poe(Field* f, const std::optional<double>& v) {
    if (v) f->setAsFloat(*v);
}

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

bool DataZerada(const QString& texto) {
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
    if (t.size() == tamanho && soDigitos(t)) {
        int a = ano.toInt();
        if (ano.size() == 2) {
            // Within 50 years before and 49 after the current year.
            const int atual = FromTDateTime(Date()).date().year();
            a += (atual - 50) / 100 * 100;
            if (a < atual - 50) a += 100;
            if (a > atual + 49) a -= 100;
        }
        const QDate d(a, mes.toInt(), dia.toInt());
        if (d.isValid()) return ToTDateTime(d);
    }
    return StrToDate(Trim(dia) + u'/' + Trim(mes) + u'/' + Trim(ano));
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
        && Posicao(linhas.first(), perfil.posicaoCodigoRemessa) == perfil.codigoRemessa) {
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

    const QString modalidade = QStringLiteral("id_titulo_pagar_modalidade");
    Consulta itens({perfil.sqlItem, QStringLiteral("sequencial"), perfil.colunaTituloItem, modalidade});
    Consulta transferencias({perfil.sqlTransferencia, QStringLiteral("sequencial"), perfil.colunaTituloTransferencia, {}});
    Consulta textos({perfil.sqlTexto, QStringLiteral("codigo_rastreamento"), {}, modalidade});

    // 6. The loop. The number fields of the last batch header as the file holds them.
    QString formaBruta, documentoBruto;
    for (; proxima < linhas.size(); ++proxima) {
        if (!perfil.ateOFimDoArquivo && estado.contador >= estado.linhas - 2) break;
        const QString& linha = linhas[proxima];
        if (perfil.contaTodasAsLinhas) ++estado.contador;

        QChar seg;
        const PosicoesSegmento* pos = nullptr;
        if (perfil.registro) {
            const std::optional<QChar> tipo = perfil.registro(linha);
            if (!tipo) continue;
            seg = *tipo;
            pos = posicoesDe(perfil, seg, linha, true);
            if (!perfil.contaTodasAsLinhas) ++estado.contador;
            if (!pos) continue;  // a kind without positions: it takes its number, nothing else
        } else {
            if (Trim(Posicao(linha, 8)) == u"1") {
                documentoBruto = Posicoes(linha, 10, 11);
                formaBruta = Posicoes(linha, 12, 13);
                const QString servico = Trim(documentoBruto);
                estado.formaLancamento = Trim(formaBruta);
                estado.documentoLote = servico;
                estado.tipoLote = servico == u"50" ? QStringLiteral("T") : QStringLiteral("D");
            }
            if (Posicao(linha, 8) != u"3") continue;
            const QString s = Trim(Posicao(linha, 14));
            if (s.size() != 1 || !perfil.segmentos.contains(s[0])) continue;
            if (s == u"J" && Trim(Posicoes(linha, 18, 19)) == u"52") {
                if (perfil.j52 == RegraJ52::PulaSempre) continue;
                if (perfil.j52 == RegraJ52::PulaComPosicao015Vazia && Trim(Posicao(linha, 15)).isEmpty()) continue;
            }
            seg = s[0];
            pos = posicoesDe(perfil, seg, linha, false);
            if (!pos) continue;
            if (!perfil.contaTodasAsLinhas) ++estado.contador;
        }
        const int id = estado.contador;
        const std::array<Faixa, 5>& faixasIR = pos->ocorrencias ? *pos->ocorrencias : perfil.ocorrencias;

        // A record cut short would read blanks where its values stand (blank codes: a paid item
        // "REJEITADO"; part of a reference: another item), so it is never read, found or not.
        const int necessario = tamanhoNecessario(*pos, faixasIR[0]);
        if (linha.size() < necessario)
            throw EConvertError(MensagemRegistroIncompleto(proxima + 1, static_cast<int>(linha.size()), necessario));

        RegistroRetorno reg;
        reg.linha = &linha;
        reg.posicoes = pos;
        reg.segmento = seg;
        reg.loteTransferencia = pos->referenciaTransferencia.de != 0 && estado.tipoLote == u"T";
        reg.referencia = le(linha, reg.loteTransferencia ? pos->referenciaTransferencia : pos->referencia);
        if (perfil.leOcorrencias) perfil.leOcorrencias(linha, reg.ir);
        else for (int k = 0; k < 5; ++k) reg.ir[k] = le(linha, faixasIR[k]);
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
        const bool texto = chave->tipo == ChaveRetorno::Tipo::Texto;
        const std::optional<Encontrado> achado =
            transferencia ? transferencias.procura(*chave) : texto ? textos.procura(*chave) : itens.procura(*chave);
        if (!transferencia) estado.modalidade = achado && achado->modalidade ? *achado->modalidade : 0;
        if (!achado) continue;

        // 8. Every value that must convert is converted before the row exists, so a failure
        // leaves no half-filled row behind.
        const std::optional<double> banco =
            pos->bancoFixo ? std::optional<double>(pos->bancoFixo) : numero(bruto(linha, pos->banco));
        const bool comConta = pos->bancoDaConta == 0 || (banco && *banco == pos->bancoDaConta);
        const FormaCampoTotal forma = comConta ? pos->forma : FormaCampoTotal::Nome;
        const QString agencia = comConta ? le(linha, pos->agencia) : QString();
        const QString digitoAgencia = comConta ? le(linha, pos->digitoAgencia) : QString();
        const std::optional<double> conta = comConta ? numero(bruto(linha, pos->conta)) : std::nullopt;
        const QString digitoConta = comConta ? le(linha, pos->digitoConta) : QString();
        const std::optional<double> valorDocumento =
            valor(linha, pos->valorDocumento, pos->centavosDocumento, perfil.valorInvalidoZero);
        const std::optional<double> valorPagamento =
            valor(linha, pos->valorPagamento, pos->centavosPagamento, perfil.valorInvalidoZero);
        const std::optional<TDateTime> dataVencimento = vencimento(le(linha, pos->vencimento), pos->formaData);
        const std::optional<double> formaPagamento =
            pos->formaPagamento.de ? numero(bruto(linha, pos->formaPagamento))
            : perfil.formaPagamentoFixa ? perfil.formaPagamentoFixa : numero(formaBruta);
        const std::optional<double> tipoDocumento =
            pos->tipoDocumento.de ? numero(bruto(linha, pos->tipoDocumento))
            : perfil.tipoDocumentoDoLote ? numero(documentoBruto) : std::optional<double>(0);
        double codigoBanco = perfil.codigoBancoFixo.value_or(0);
        if (!perfil.codigoBancoFixo && perfil.codigoBanco.de) codigoBanco = DigitosRetorno(bruto(linha, perfil.codigoBanco));
        const bool comCodigoBanco = perfil.codigoBancoFixo || perfil.codigoBanco.de;
        const SituacaoRetorno situacao = perfil.situacao(reg, estado);
        const std::optional<double> modalidadeLinha = transferencia ? perfil.modalidadeTransferencia : achado->modalidade;
        const QString numeroPagamento =
            texto ? itemDaModalidade(form, modalidadeLinha.value_or(0)) : perfil.numeroPagamento(reg.referencia);
        const QString tipo = perfil.tipo ? perfil.tipo(reg, *chave, modalidadeLinha)
                             : transferencia ? QStringLiteral("T") : QStringLiteral("D");

        q.Append();
        try {
            campos.ID->setAsInteger(id);
            if (situacao.situacao) campos.SITUACAO->setAsString(*situacao.situacao);
            if (pos->cgc.de) campos.CGC->setAsString(le(linha, pos->cgc));
            campos.FORNECEDOR->setAsString(le(linha, pos->fornecedor));
            poe(campos.BANCO, banco);
            campos.AGENCIA->setAsString(agencia);
            campos.DIGITO_AGENCIA->setAsString(digitoAgencia);
            poe(campos.CONTA_CORRENTE, conta);
            campos.DIGITO_CONTA_CORRENTE->setAsString(digitoConta);
            campos.NUMERO_PAGAMENTO->setAsString(numeroPagamento);
            poe(campos.VALOR_DOCUMENTO, valorDocumento);
            poe(campos.VALOR_PAGAMENTO, valorPagamento);
            poe(campos.TIPO_DOCUMENTO, tipoDocumento);
            poe(campos.FORMA_PAGAMENTO, formaPagamento);
            if (dataVencimento) campos.DATA_VENCIMENTO->setAsDateTime(*dataVencimento);
            if (situacao.dataPagamento) campos.DATA_PAGAMENTO->setAsDateTime(*situacao.dataPagamento);
            if (situacao.agendamento) campos.AGENDAMENTO->setAsInteger(*situacao.agendamento);
            if (situacao.processar) campos.PROCESSAR->setAsInteger(*situacao.processar);
            for (int k = 0; k < 5; ++k) campos.IR[k]->setAsString(reg.ir[k]);
            campos.NUMERO_TITULO->setAsString(pos->numeroTitulo.de ? le(linha, pos->numeroTitulo)
                                                                   : FloatToStr(achado->titulo));
            campos.TIPO->setAsString(tipo);
            if (comCodigoBanco) campos.CODIGO_BANCO->setAsFloat(codigoBanco);
            poe(campos.ID_TITULO_PAGAR_MODALIDADE, modalidadeLinha);

            // CAMPO_TOTAL from the values as the row holds them: numbers without leading zeros,
            // texts cut to their widths, separators kept around empty parts.
            std::optional<QString> total = campos.BANCO->AsString() + u'/';
            switch (forma) {
            case FormaCampoTotal::Conta:
                *total += campos.AGENCIA->AsString() + u'-' + campos.DIGITO_AGENCIA->AsString() + u'/'
                          + campos.CONTA_CORRENTE->AsString() + u'-' + campos.DIGITO_CONTA_CORRENTE->AsString();
                break;
            case FormaCampoTotal::Nome:
                *total += campos.FORNECEDOR->AsString();
                break;
            case FormaCampoTotal::AgenciaConta:
                *total += campos.AGENCIA->AsString() + u'/' + campos.CONTA_CORRENTE->AsString();
                break;
            case FormaCampoTotal::Tributo: {
                const QString codigo = le(linha, pos->tributo);
                const auto t = std::find_if(pos->tributos.cbegin(), pos->tributos.cend(),
                                            [&codigo](const auto& par) { return par.first == codigo; });
                if (t == pos->tributos.cend()) total.reset();
                else *total += t->second + u'/' + campos.FORNECEDOR->AsString();
                break;
            }
            case FormaCampoTotal::Nenhuma:
                total.reset();
                break;
            }
            if (total) campos.CAMPO_TOTAL->setAsString(*total);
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
