#include "returns/LeitorRetorno.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/ui/Dialogs.h"
#include "returns/ArquivoRetorno.h"
#include "returns/CamposLinha.h"
#include "returns/ConsultaItens.h"
#include "returns/MontagemLinha.h"
#include "returns/SelecaoRegistros.h"

#include <algorithm>
#include <optional>

namespace kelto {

using namespace leitura;

namespace {

std::optional<TDateTime> vencimento(QStringView v, FormaData forma, DatasRetorno& datas)
{
    if (DataZerada(v)) return std::nullopt;
    const QString texto = sobre(v);
    try {
        return forma == FormaData::DDMMAAAA ? datas.ddmmaaaa(texto) : DataRetorno(texto, forma);
    } catch (const EConvertError&) {
        return std::nullopt;  // an unreadable due date is left empty; the reading goes on
    }
}

}  // namespace

bool RegistroRetorno::temOcorrencia(const QString& codigo) const
{
    for (const QString& c : ir)
        if (c == codigo) return true;
    return false;
}

std::optional<ChaveRetorno> ChaveNumerica(const QString& referencia)
{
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

SituacaoRetorno SituacaoCNAB240(const RegistroRetorno& r, EstadoRetorno& e)
{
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

namespace {

DefinicaoConsulta definicaoItens(const PerfilRetorno& p)
{
    return {p.sqlItem, QStringLiteral("sequencial"), p.colunaTituloItem, QStringLiteral("id_titulo_pagar_modalidade"),
            p.sqlItemFaixa};
}
DefinicaoConsulta definicaoTransferencias(const PerfilRetorno& p)
{
    return {p.sqlTransferencia, QStringLiteral("sequencial"), p.colunaTituloTransferencia, {}, p.sqlTransferenciaFaixa};
}
DefinicaoConsulta definicaoTextos(const PerfilRetorno& p)
{
    return {p.sqlTexto, QStringLiteral("codigo_rastreamento"), {}, QStringLiteral("id_titulo_pagar_modalidade"), {}};
}

// The values of a found record's row, each converted before the row exists.
struct ValoresLinha {
    std::optional<double> banco, conta, valorDocumento, valorPagamento, formaPagamento, tipoDocumento, modalidade;
    FormaCampoTotal forma = FormaCampoTotal::Nome;
    QStringView agencia, digitoAgencia, digitoConta, fornecedor;
    std::optional<TDateTime> dataVencimento;
    double codigoBanco = 0;
    bool comCodigoBanco = false;
    SituacaoRetorno situacao;
    QString numeroPagamentoTexto;
    QStringView numeroPagamento;  // numeroPagamentoTexto's, or a Montagem's
    QString tipo;
    bool comTotal = true;
};

// One reading of a file with a profile: LeRetorno's numbered steps, each a function, called in
// order, and what they share.
class Leitura {
public:
    Leitura(TF_Processar_Retorno& form, const PerfilRetorno& perfil)
        : form_(form),
          perfil_(perfil),
          itens_(definicaoItens(perfil)),
          transferencias_(definicaoTransferencias(perfil)),
          textos_(definicaoTextos(perfil)),
          itensDoArquivo_(definicaoItens(perfil)),
          transferenciasDoArquivo_(definicaoTransferencias(perfil)),
          selecao_(perfil, estado_)
    {
        estado_.form = &form;
    }

    void executa()
    {
        if (perfil_.tipoRetornoAntes) form_.tipo_retorno = *perfil_.tipoRetornoAntes;
        esvaziaResultado();
        contaLinhas();
        form_.Refresh();
        testaHeader();
        poeTipoDoArquivo();
        buscaItensDoArquivo();
        leRegistros();
        conclui();
    }

private:
    // 1. Empty the result; the deleted placeholder stays in the cached updates.
    void esvaziaResultado()
    {
        q_ = &form_.Q_Retorno();
        q_->Close();
        q_->Open();
        if (!q_->IsEmpty()) q_->Delete();
        campos_.emplace(*q_);
    }

    // 2. and 3. Count, then repaint. Without a header rule the walk ahead that gathers the items
    // and transfer items the file names starts from the state it would have after the header, so
    // it counts the lines too: one pass over the file less.
    void contaLinhas()
    {
        const QString caminho = form_.Edit2Text();
        linhas_.emplace(caminho);
        inicio_ = perfil_.primeiraLinhaEhHeader && !linhas_->isEmpty() ? 1 : 0;  // the first line the loop reads
        antecipado_ = !perfil_.aoLerHeader;
        estado_.linhas = antecipado_
                             ? ChavesDoArquivo(*linhas_, inicio_, perfil_, estado_, numerosItens_, numerosTransferencias_, true)
                             : ContaLinhasRetorno(caminho);
    }

    // 4. The header.
    void testaHeader()
    {
        if (perfil_.posicaoCodigoRemessa > 0 && !linhas_->isEmpty()
            && Posicao(linhas_->first(), perfil_.posicaoCodigoRemessa) == perfil_.codigoRemessa) {
            ui::MessageDlg(MensagemArquivoRemessa(), ui::MsgKind::Warning, ui::mbOKOnly);
            Abort();
        }
        if (perfil_.tamanhoRegistro > 0 && !linhas_->isEmpty() && !temRegistrosDoLeiaute()) recusaSemRegistro();
        if (perfil_.primeiraLinhaEhHeader && perfil_.aoLerHeader)
            perfil_.aoLerHeader(linhas_->first(), estado_);  // empty for an empty file
    }

    // The header, then at least one detail record, of the profile's layout. The header is as
    // long as the record: its sequence number ends it (Safra's header of 400 is none of PagFor's).
    bool temRegistrosDoLeiaute()
    {
        const int tamanho = perfil_.tamanhoRegistro;
        const auto ehDo = [tamanho](const QString& linha, QChar tipo) {
            return linha.startsWith(tipo) && linha.size() <= tamanho;
        };
        if (!(ehDo(linhas_->first(), u'0') && linhas_->first().size() == tamanho)) return false;
        linhas_->Inicio(1);
        while (linhas_->Proxima())
            if (ehDo(linhas_->Linha(), u'1')) return true;
        return false;
    }

    // A file with no record to read: of the layout, by its header and trailer, it is told so,
    // and that it holds no payment this reader reads; otherwise it is of another layout.
    [[noreturn]] void recusaSemRegistro()
    {
        QString banco;
        if (doLeiaute(banco)) throw EConvertError(MensagemSemPagamentoDoLeiaute(perfil_.leiaute, banco));
        throw EConvertError(MensagemSemRegistroDoLeiaute(perfil_.leiaute));
    }

    // The file's first line is the layout's file header and its last (blank lines aside) the
    // file trailer, and nothing between is another layout's: a CNAB 240 file header is "0" at
    // 008 and its trailer "9", with batch headers, details and batch trailers ("1", "3", "5")
    // between; a PagFor or Safra header is "0" at 001 as long as its
    // record (its sequence number ends it), its trailer the reader's, with only blank lines
    // between. Unibanco's records are not told apart so: its file is always of another layout
    // here. `banco` the CNAB 240 header's bank, code and name.
    bool doLeiaute(QString& banco)
    {
        const bool cnab240 = !perfil_.registro;  // the CNAB 240 selection
        if (!cnab240 && (perfil_.tamanhoRegistro == 0 || !perfil_.trailer)) return false;
        const QString primeira = linhas_->first();
        const auto tipo = [](const QString& l) { return l.size() >= 8 ? l.at(7) : QChar(); };  // 008
        if (cnab240 ? tipo(primeira) != u'0' : !(primeira.startsWith(u'0') && primeira.size() == perfil_.tamanhoRegistro))
            return false;
        const auto doMeio = [&](const QString& l) { return cnab240 && (tipo(l) == u'1' || tipo(l) == u'3' || tipo(l) == u'5'); };
        QString ultima;
        bool temUltima = false;
        linhas_->Inicio(1);
        while (linhas_->Proxima()) {
            const QString& l = linhas_->Linha();
            if (Trim(l).isEmpty()) continue;
            if (temUltima && !doMeio(ultima)) return false;  // between header and trailer, no record of the layout
            ultima = l;
            temUltima = true;
        }
        if (!temUltima) return false;
        if (cnab240 ? tipo(ultima) != u'9' : !(perfil_.trailer(ultima) && ultima.size() <= perfil_.tamanhoRegistro)) return false;
        if (cnab240) {
            const QString nome = Trim(primeira.mid(102, 30));
            banco = Trim(primeira.left(3));
            if (!nome.isEmpty()) banco += QLatin1Char(' ') + nome;
        }
        return true;
    }

    // 5. Kind of file.
    void poeTipoDoArquivo()
    {
        if (perfil_.tipoRetorno) form_.tipo_retorno = *perfil_.tipoRetorno;
        if (perfil_.legenda) form_.setLabel8Caption(*perfil_.legenda);
    }

    // The items and transfer items the file names, fetched at once.
    void buscaItensDoArquivo()
    {
        if (!antecipado_) ChavesDoArquivo(*linhas_, inicio_, perfil_, estado_, numerosItens_, numerosTransferencias_);
        linhas_->Inicio(inicio_);
        itensDoArquivo_.carrega(std::move(numerosItens_));
        transferenciasDoArquivo_.carrega(std::move(numerosTransferencias_));
    }

    // 6. The loop: every selected record, looked up, and its row when its item is found.
    void leRegistros()
    {
        QChar seg;
        while (const PosicoesSegmento* pos = proximoRegistro(*linhas_, perfil_, estado_, selecao_, seg)) {
            const QString& linha = linhas_->Linha();
            const int id = estado_.contador;
            const RegistroRetorno reg = leRegistro(linha, pos, seg);
            std::optional<ChaveRetorno> chave;
            const std::optional<Encontrado> achado = procuraItem(reg, chave);
            if (!achado) continue;
            ValoresLinha v;
            converte(reg, *chave, *achado, v);
            montaTotal(*pos, linha, v);
            poeLinha(id, reg, v);
        }
    }

    // A record with its reference, codes and effective date read. A record cut short would read
    // blanks where its values stand (blank codes: a paid item "REJEITADO"; part of a reference:
    // another item), so it is never read, found or not.
    RegistroRetorno leRegistro(const QString& linha, const PosicoesSegmento* pos, QChar seg)
    {
        const std::array<Faixa, 5>& faixasIR = pos->ocorrencias ? *pos->ocorrencias : perfil_.ocorrencias;
        const int necessario = tamanho_(*pos, faixasIR[0]);
        if (linha.size() < necessario)
            throw EConvertError(MensagemRegistroIncompleto(linhas_->Numero() + 1, static_cast<int>(linha.size()), necessario));
        RegistroRetorno reg = registroDe(linha, pos, seg, estado_);
        if (perfil_.leOcorrencias)
            perfil_.leOcorrencias(linha, reg.ir);
        else
            for (int k = 0; k < 5; ++k) reg.ir[k] = sobre(le(linha, faixasIR[k]));
        reg.efetiva = sobre(le(linha, pos->efetiva));
        if (perfil_.antesDaConsulta) perfil_.antesDaConsulta(reg, estado_);
        return reg;
    }

    // 7. Look-up: any failure, from the reference to the columns, is "not found".
    std::optional<Encontrado> procuraItem(const RegistroRetorno& reg, std::optional<ChaveRetorno>& chave)
    {
        try {
            chave = perfil_.chave(reg, estado_);
        } catch (const std::exception&) {
            chave.reset();
        }
        if (!chave) return std::nullopt;
        const auto procura = [](ConsultaEmLote& lote, Consulta& umPorUm, const ChaveRetorno& c) {
            if (const auto r = lote.procura(c.numero)) return *r;
            return umPorUm.procura(c);
        };
        const bool transferencia = chave->tipo == ChaveRetorno::Tipo::Transferencia;
        const std::optional<Encontrado> achado = transferencia ? procura(transferenciasDoArquivo_, transferencias_, *chave)
                                                 : chave->tipo == ChaveRetorno::Tipo::Texto
                                                     ? textos_.procura(*chave)
                                                     : procura(itensDoArquivo_, itens_, *chave);
        if (!transferencia) estado_.modalidade = achado && achado->modalidade ? *achado->modalidade : 0;
        return achado;
    }

    // 8. Every value that must convert is converted before the row exists, so a failure leaves no
    // half-filled row behind.
    void converte(const RegistroRetorno& reg, const ChaveRetorno& chave, const Encontrado& achado, ValoresLinha& v)
    {
        const QString& linha = *reg.linha;
        const PosicoesSegmento* pos = reg.posicoes;
        const bool transferencia = chave.tipo == ChaveRetorno::Tipo::Transferencia;
        const bool texto = chave.tipo == ChaveRetorno::Tipo::Texto;
        const bool aparado = perfil_.camposAparados;
        // A number column takes its field trimmed in every layout (an account "      405879");
        // amounts only where the layout trims its fields.
        constexpr bool numeroAparado = true;
        v.banco = pos->bancoFixo ? std::optional<double>(pos->bancoFixo) : numero(vista(linha, pos->banco), numeroAparado);
        const bool comConta = pos->bancoDaConta == 0 || (v.banco && *v.banco == pos->bancoDaConta);
        v.forma = comConta ? pos->forma : FormaCampoTotal::Nome;
        v.agencia = comConta ? le(linha, pos->agencia) : QStringView();
        v.digitoAgencia = comConta ? le(linha, pos->digitoAgencia) : QStringView();
        if (comConta) v.conta = numero(vista(linha, pos->conta), numeroAparado);
        v.digitoConta = comConta ? le(linha, pos->digitoConta) : QStringView();
        v.valorDocumento = valor(linha, pos->valorDocumento, pos->centavosDocumento, perfil_.valorInvalidoZero, aparado);
        // Most layouts give one amount for both: read once.
        v.valorPagamento = pos->valorPagamento == pos->valorDocumento && pos->centavosPagamento == pos->centavosDocumento
                               ? v.valorDocumento
                               : valor(linha, pos->valorPagamento, pos->centavosPagamento, perfil_.valorInvalidoZero, aparado);
        v.dataVencimento = vencimento(le(linha, pos->vencimento), pos->formaData, estado_.vencimentos);
        v.formaPagamento = pos->formaPagamento.de       ? numero(vista(linha, pos->formaPagamento), numeroAparado)
                           : perfil_.formaPagamentoFixa ? perfil_.formaPagamentoFixa
                                                        : numero(selecao_.formaBruta, numeroAparado);
        v.tipoDocumento = pos->tipoDocumento.de         ? numero(vista(linha, pos->tipoDocumento), numeroAparado)
                          : perfil_.tipoDocumentoDoLote ? numero(selecao_.documentoBruto, numeroAparado)
                                                        : std::optional<double>(0);
        v.codigoBanco = perfil_.codigoBancoFixo.value_or(0);
        if (!perfil_.codigoBancoFixo && perfil_.codigoBanco.de) v.codigoBanco = digitos(vista(linha, perfil_.codigoBanco));
        v.comCodigoBanco = perfil_.codigoBancoFixo || perfil_.codigoBanco.de;
        try {
            v.situacao = perfil_.situacao(reg, estado_);
        } catch (const EConvertError&) {
            // The only value the status converts is the effective date: say which line and field.
            throw EConvertError(
                MensagemDataInvalidaNaLinha(linhas_->Numero() + 1, pos->efetiva, le(linha, pos->efetiva).toString()));
        }
        v.modalidade = transferencia ? perfil_.modalidadeTransferencia : achado.modalidade;
        if (transferencia && perfil_.numeroTransferencia) {
            v.numeroPagamentoTexto = perfil_.numeroTransferencia(chave);
            v.numeroPagamento = v.numeroPagamentoTexto;
        } else if (!texto && !perfil_.numeroPagamento) {
            digitosReferencia_.limpa();
            digitosReferencia_.digitos(reg.referencia);
            v.numeroPagamento = digitosReferencia_.vista();
        } else {
            v.numeroPagamentoTexto =
                texto ? itemDaModalidade(form_, v.modalidade.value_or(0)) : perfil_.numeroPagamento(reg.referencia);
            v.numeroPagamento = v.numeroPagamentoTexto;
        }
        v.tipo = perfil_.tipo    ? perfil_.tipo(reg, chave, v.modalidade)
                 : transferencia ? QStringLiteral("T")
                                 : QStringLiteral("D");
        v.fornecedor = le(linha, pos->fornecedor);
        if (!pos->numeroTitulo.de) {
            titulo_.limpa();
            titulo_.numero(achado.titulo);
        }
    }

    // CAMPO_TOTAL from the values as the row holds them: numbers without leading zeros, texts cut
    // to their widths, separators kept around empty parts.
    void montaTotal(const PosicoesSegmento& pos, const QString& linha, ValoresLinha& v)
    {
        const CamposRetorno& campos = *campos_;
        const auto numeroComo = [this](const std::optional<double>& n) {
            if (n) total_.numero(*n);
        };
        const auto textoComo = [this](Field* f, QStringView t) {
            total_.poe(f->Size() > 0 && t.size() > f->Size() ? t.first(f->Size()) : t);
        };
        total_.limpa();
        numeroComo(v.banco);
        total_.poe(u'/');
        switch (v.forma) {
        case FormaCampoTotal::Conta:
            textoComo(campos.AGENCIA, v.agencia);
            total_.poe(u'-');
            textoComo(campos.DIGITO_AGENCIA, v.digitoAgencia);
            total_.poe(u'/');
            numeroComo(v.conta);
            total_.poe(u'-');
            textoComo(campos.DIGITO_CONTA_CORRENTE, v.digitoConta);
            break;
        case FormaCampoTotal::Nome: textoComo(campos.FORNECEDOR, v.fornecedor); break;
        case FormaCampoTotal::AgenciaConta:
            textoComo(campos.AGENCIA, v.agencia);
            total_.poe(u'/');
            numeroComo(v.conta);
            break;
        case FormaCampoTotal::Tributo: {
            const QStringView codigo = le(linha, pos.tributo);
            const auto t = std::find_if(pos.tributos.cbegin(), pos.tributos.cend(),
                                        [&codigo](const auto& par) { return par.first == codigo; });
            if (t == pos.tributos.cend()) {
                v.comTotal = false;
            } else {
                total_.poe(t->second);
                total_.poe(u'/');
                textoComo(campos.FORNECEDOR, v.fornecedor);
            }
            break;
        }
        case FormaCampoTotal::Nenhuma: v.comTotal = false; break;
        }
    }

    // The row, its columns in the order Q_Retorno holds them, which the appender stores at once;
    // the appender begun with the first row, as Append would check then.
    void poeLinha(int id, const RegistroRetorno& reg, const ValoresLinha& v)
    {
        if (!novos_) {
            novos_.emplace(*q_, estado_.linhas);
            colunas_.emplace(*novos_, *campos_);
        }
        const QString& linha = *reg.linha;
        const PosicoesSegmento* pos = reg.posicoes;
        DataSet::Appender& n = *novos_;
        const ColunasRetorno& c = *colunas_;
        const auto poe = [&n](const DataSet::Appender::Column& coluna, const std::optional<double>& x) {
            if (x) n.setFloat(coluna, *x);
        };
        n.setInteger(c.ID, id);
        if (v.situacao.situacao) n.setText(c.SITUACAO, *v.situacao.situacao);
        if (pos->cgc.de) n.setText(c.CGC, le(linha, pos->cgc));
        n.setText(c.FORNECEDOR, v.fornecedor);
        poe(c.BANCO, v.banco);
        n.setText(c.AGENCIA, v.agencia);
        n.setText(c.DIGITO_AGENCIA, v.digitoAgencia);
        poe(c.CONTA_CORRENTE, v.conta);
        n.setText(c.DIGITO_CONTA_CORRENTE, v.digitoConta);
        if (v.comTotal) n.setText(c.CAMPO_TOTAL, total_.vista());
        n.setText(c.NUMERO_PAGAMENTO, v.numeroPagamento);
        poe(c.VALOR_DOCUMENTO, v.valorDocumento);
        poe(c.VALOR_PAGAMENTO, v.valorPagamento);
        poe(c.TIPO_DOCUMENTO, v.tipoDocumento);
        poe(c.FORMA_PAGAMENTO, v.formaPagamento);
        if (v.dataVencimento) n.setDateTime(c.DATA_VENCIMENTO, *v.dataVencimento);
        if (v.situacao.dataPagamento) n.setDateTime(c.DATA_PAGAMENTO, *v.situacao.dataPagamento);
        for (int k = 0; k < 5; ++k) n.setText(c.IR[k], reg.ir[k]);
        n.setText(c.NUMERO_TITULO, pos->numeroTitulo.de ? le(linha, pos->numeroTitulo) : titulo_.vista());
        n.setText(c.TIPO, v.tipo);
        if (v.comCodigoBanco) n.setFloat(c.CODIGO_BANCO, v.codigoBanco);
        poe(c.ID_TITULO_PAGAR_MODALIDADE, v.modalidade);
        if (v.situacao.processar) n.setInteger(c.PROCESSAR, *v.situacao.processar);
        if (v.situacao.agendamento) n.setInteger(c.AGENDAMENTO, *v.situacao.agendamento);
        n.post();
    }

    // 9. First row, the kind of file, button.
    void conclui()
    {
        if (novos_) novos_->finish();
        // A file of lines none of which is a record of this layout (a text file, another bank's or
        // layout's return) is no return of it: said, not shown as an empty reading.
        if (!linhas_->isEmpty() && estado_.contador == 0) recusaSemRegistro();
        q_->First();
        if (perfil_.aoTerminar) perfil_.aoTerminar(estado_);
        form_.setB_processaEnabled(perfil_.botaoProcessa(estado_));
    }

    TF_Processar_Retorno& form_;
    const PerfilRetorno& perfil_;
    Query* q_ = nullptr;
    std::optional<CamposRetorno> campos_;
    EstadoRetorno estado_;
    std::optional<LinhasRetorno> linhas_;
    int inicio_ = 0;
    bool antecipado_ = false;
    std::vector<double> numerosItens_, numerosTransferencias_;
    Consulta itens_, transferencias_, textos_;
    ConsultaEmLote itensDoArquivo_, transferenciasDoArquivo_;
    Selecao selecao_;
    std::optional<DataSet::Appender> novos_;
    std::optional<ColunasRetorno> colunas_;
    Montagem total_, titulo_, digitosReferencia_;
    Necessario tamanho_;
};

}  // namespace

void LeRetorno(TF_Processar_Retorno& form, const PerfilRetorno& perfil) { Leitura(form, perfil).executa(); }

}  // namespace kelto
