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

std::optional<TDateTime> vencimento(QStringView v, FormaData forma, DatasRetorno& datas) {
    if (DataZerada(v)) return std::nullopt;
    const QString texto = sobre(v);
    try {
        return forma == FormaData::DDMMAAAA ? datas.ddmmaaaa(texto) : DataRetorno(texto, forma);
    } catch (const EConvertError&) {
        return std::nullopt;  // an unreadable due date is left empty; the reading goes on
    }
}

}  // namespace

bool RegistroRetorno::temOcorrencia(const QString& codigo) const {
    for (const QString& c : ir)
        if (c == codigo) return true;
    return false;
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
    const DefinicaoConsulta defItens{perfil.sqlItem, QStringLiteral("sequencial"), perfil.colunaTituloItem, modalidade,
                                     perfil.sqlItemFaixa};
    const DefinicaoConsulta defTransferencias{perfil.sqlTransferencia, QStringLiteral("sequencial"),
                                              perfil.colunaTituloTransferencia, {}, perfil.sqlTransferenciaFaixa};
    Consulta itens(defItens);
    Consulta transferencias(defTransferencias);
    Consulta textos({perfil.sqlTexto, QStringLiteral("codigo_rastreamento"), {}, modalidade, {}});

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
        // A number column takes its field trimmed in every layout (an account "      405879");
        // amounts only where the layout trims its fields.
        constexpr bool numeroAparado = true;
        const std::optional<double> banco =
            pos->bancoFixo ? std::optional<double>(pos->bancoFixo) : numero(vista(linha, pos->banco), numeroAparado);
        const bool comConta = pos->bancoDaConta == 0 || (banco && *banco == pos->bancoDaConta);
        const FormaCampoTotal forma = comConta ? pos->forma : FormaCampoTotal::Nome;
        const QStringView agencia = comConta ? le(linha, pos->agencia) : QStringView();
        const QStringView digitoAgencia = comConta ? le(linha, pos->digitoAgencia) : QStringView();
        std::optional<double> conta;
        if (comConta) conta = numero(vista(linha, pos->conta), numeroAparado);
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
            pos->formaPagamento.de ? numero(vista(linha, pos->formaPagamento), numeroAparado)
            : perfil.formaPagamentoFixa ? perfil.formaPagamentoFixa : numero(selecao.formaBruta, numeroAparado);
        const std::optional<double> tipoDocumento =
            pos->tipoDocumento.de ? numero(vista(linha, pos->tipoDocumento), numeroAparado)
            : perfil.tipoDocumentoDoLote ? numero(selecao.documentoBruto, numeroAparado) : std::optional<double>(0);
        double codigoBanco = perfil.codigoBancoFixo.value_or(0);
        if (!perfil.codigoBancoFixo && perfil.codigoBanco.de) codigoBanco = digitos(vista(linha, perfil.codigoBanco));
        const bool comCodigoBanco = perfil.codigoBancoFixo || perfil.codigoBanco.de;
        SituacaoRetorno situacao;
        try {
            situacao = perfil.situacao(reg, estado);
        } catch (const EConvertError&) {
            // The only value the status converts is the effective date: say which line and field.
            throw EConvertError(MensagemDataInvalidaNaLinha(linhas.Numero() + 1, pos->efetiva, le(linha, pos->efetiva).toString()));
        }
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
    // A file of lines none of which is a record of this layout (a text file, another bank's or
    // layout's return) is no return of it: said, not shown as an empty reading.
    if (!linhas.isEmpty() && estado.contador == 0) throw EConvertError(MensagemSemRegistroDoLeiaute(perfil.leiaute));
    q.First();
    if (perfil.aoTerminar) perfil.aoTerminar(estado);
    form.setB_processaEnabled(perfil.botaoProcessa(estado));
}

}  // namespace kelto
