/*
 * Builds the translated messages a reading raises when a return file has incomplete records, a bad
 * payment date or no payment record for its layout. It also computes the length a selected record
 * needs and walks a file ahead of the loop, gathering item and transfer numbers. The walk uses the
 * loop's own selection (Selecao, proximoRegistro, registroDe) on a copy of its state, so it moves
 * nothing the loop later reads.
 */
#include "returns/SelecaoRegistros.h"

#include "returns/ConsultaItens.h"

namespace kelto {

QString MensagemRegistroIncompleto(int linha, int tamanho, int necessario)
{
    return Traduz("Registro incompleto na linha %1 do arquivo de retorno: tem %2 caracteres e são necessários %3.")
        .arg(linha)
        .arg(tamanho)
        .arg(necessario);
}

QString MensagemDataInvalidaNaLinha(int linha, const Faixa& campo, const QString& texto)
{
    return Traduz("Data inválida na linha %1 do arquivo de retorno: o campo da data de pagamento (posições %2 a %3) traz \"%4\".")
        .arg(linha)
        .arg(campo.de)
        .arg(campo.ate)
        .arg(texto);
}

QString MensagemSemRegistroDoLeiaute(const QString& leiaute)
{
    return Traduz("Nenhuma linha do arquivo é um registro de pagamento do leiaute %1: o arquivo é de outro leiaute ou não é um "
                  "retorno de banco.")
        .arg(leiaute);
}

QString MensagemSemPagamentoDoLeiaute(const QString& leiaute, const QString& banco)
{
    // An empty bank name picks the wording that names only the layout.
    if (banco.isEmpty())
        return Traduz("O arquivo é um retorno do leiaute %1, mas não tem nenhum registro de pagamento que este leiaute leia: "
                      "não há nada a processar.")
            .arg(leiaute);
    return Traduz("O arquivo é um retorno do leiaute %1 do banco %2, mas não tem nenhum registro de pagamento que este leiaute "
                  "leia: não há nada a processar.")
        .arg(leiaute, banco);
}

namespace leitura {

int tamanhoNecessario(const PosicoesSegmento& s, const Faixa& primeiraOcorrencia)
{
    // The needed length is the largest end position among the checked ranges: an occurrence ending
    // at 232 with dates ending at 162 needs 232.
    int n = primeiraOcorrencia.ate;
    for (const Faixa* f : {&s.referencia, &s.referenciaTransferencia, &s.valorDocumento, &s.valorPagamento, &s.centavosDocumento,
                           &s.centavosPagamento, &s.vencimento, &s.efetiva})
        n = std::max(n, f->ate);
    return n;
}

int ChavesDoArquivo(LinhasRetorno& linhas, int inicio, const PerfilRetorno& perfil, const EstadoRetorno& estado,
                    std::vector<double>& itens, std::vector<double>& transferencias, bool contando)
{
    // The copy keeps the look-ahead's counter and batch values out of the caller's state, so the
    // loop later starts from `estado` unchanged.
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
            // A kind with its own occurrence positions uses them; otherwise the profile's shared
            // five apply.
            const std::array<Faixa, 5>& faixasIR = pos->ocorrencias ? *pos->ocorrencias : perfil.ocorrencias;
            // Necessario compares addresses, so a run of same-kind lines computes the length once.
            if (linha.size() < necessario(*pos, faixasIR[0])) break;  // the reading stops there
            const RegistroRetorno reg = registroDe(linha, pos, seg, e);
            try {
                const std::optional<ChaveRetorno> c = perfil.chave(reg, e);
                if (!c || !chaveInteira(c->numero)) continue;
                if (c->tipo == ChaveRetorno::Tipo::Item)
                    itens.push_back(c->numero);
                else if (c->tipo == ChaveRetorno::Tipo::Transferencia)
                    transferencias.push_back(c->numero);
            } catch (const std::exception&) {
                // no key: the loop finds none either
            }
        }
    } catch (const EInOutError&) {
        // Only the counting walk passes a read error on; otherwise it just ends the look-ahead.
        if (contando) throw;  // as the count raises it
    } catch (const std::exception&) {
        // nothing more to look ahead
    }
    if (!contando) return -1;
    while (linhas.Proxima()) {
        // the lines after a stop, counted
    }
    // As the trailer check in proximoRegistro shows, the last line's Numero is one less than the
    // count: a 10-line file ends at 9 and gives 10.
    return linhas.Numero() + 1;
}

}  // namespace leitura

}  // namespace kelto
