/*
 * Sets up sends of electronic payments for generator tests and reads back what they leave behind.
 * Payments, titles and transfers are inserted straight into the host database. A scripted password
 * dialog drives the real send form. The generated file, the payment's status and the remittance
 * log are then read back. SetUp leaves only the payments that a test inserts as approved ('A').
 * Because the dialog and the message appear during the send button's click, their scripts must be
 * queued before envia runs.
 */
#include "BaseGerador.h"

#include "cnab240/GeradoresCNAB240.h"
#include "frame/U_Library.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"

#include <QDir>
#include <QFile>

namespace kelto::teste {

namespace {
// Builds the column list or the value list of an INSERT. QMap yields keys() and values() in the
// same sorted key order, so the two lists line up column by column.
QString Lista(const QMap<QString, QString>& m, bool chaves)
{
    return (chaves ? m.keys() : m.values()).join(QStringLiteral(", "));
}
}  // namespace

void BaseGerador::SetUp()
{
    BaseEnvio::SetUp();
    // Keep the generator linked: the dispatch finds it among the program's exports.
    ASSERT_FALSE(frame::entradasNaoDisponiveis().contains(QStringLiteral("ex_gera_pagamento_eletronico_cnab240")));
    (void)&GeraPagamentoEletronicoCNAB240;
    // Only the test's own payments are approved.
    exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'P' WHERE SITUACAO = 'A'"));
}

void BaseGerador::TearDown()
{
    // Releases a form left behind when envia stopped at a failed assertion before its own reset,
    // then runs the base fixture's teardown.
    form_.reset();
    BaseEnvio::TearDown();
}

void BaseGerador::inserePagamento(int seq, int conta, int pix)
{
    // Inserts the payment as approved ('A') with no file name. Its number is seq modulo 1000, so
    // seq 1203 gives 203. It is dated the day before kDataPagamento.
    exec(QStringLiteral(
             "INSERT INTO KELTO_FIN__PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, "
             "NUMERO_PAGAMENTO, DATA, USUARIO, DATA_PAGAMENTO, SITUACAO, TIPO, NOME_ARQUIVO, REMESSA_PIX) VALUES "
             "(%1, 1, %2, %3, %4.4375, 'FINANCEIRO', %5, 'A', 'E', NULL, %6)")
             .arg(seq)
             .arg(conta)
             .arg(seq % 1000)
             .arg(kDataPagamento - 1)
             .arg(kDataPagamento)
             .arg(pix));
}

void BaseGerador::insereTitulo(int pagamento, const TituloFixo& t)
{
    // Reads the bank code from the parameters of the payment's account, so the modality row names
    // the same bank as the sending account.
    const int banco =
        valor(QStringLiteral(
                  "select P.CODIGO_BANCO from KELTO_FIN__PAGAMENTO_ELETRONICO G, KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO P "
                  "where P.SEQUENCIAL_CONTA_CORRENTE = G.SEQUENCIAL_CONTA_CORRENTE and G.SEQUENCIAL_PAGAMENTO = %1")
                  .arg(pagamento))
            .toInt();
    // The defaults are already SQL literals: text values carry their own quotes and numbers carry
    // none. Entries in t.titulo replace these defaults or add columns.
    QMap<QString, QString> tit{
        {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QString::number(t.item)},
        {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("1")},
        {QStringLiteral("CODIGO_FORNECEDOR"), QString::number(t.fornecedor)},
        {QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("'NF'")},
        {QStringLiteral("NUMERO_TITULO"), QStringLiteral("'%1/1'").arg(t.item)},
        {QStringLiteral("DATA_EMISSAO"), QString::number(kDataPagamento - 10)},
        {QStringLiteral("DATA_VENCIMENTO"), QString::number(kDataPagamento)},
        {QStringLiteral("DATA_VENCIMENTO_ORIGINAL"), QString::number(kDataPagamento)},
        {QStringLiteral("TIPO_DESCONTO"), QStringLiteral("'V'")},
        {QStringLiteral("VALOR"), QString::number(t.valor, 'f', 2)},
        {QStringLiteral("ORIGEM"), QStringLiteral("'N'")},
    };
    for (auto it = t.titulo.begin(); it != t.titulo.end(); ++it) tit[it.key()] = it.value();
    exec(QStringLiteral("INSERT INTO KELTO_FIN__TITULO_PAGAR (%1) VALUES (%2)").arg(Lista(tit, true), Lista(tit, false)));

    QMap<QString, QString> mod{
        {QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), QString::number(t.item)},
        {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QString::number(t.item)},
        {QStringLiteral("CODIGO_BANCO_MODALIDADE"), QString::number(banco)},
        {QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("'%1'").arg(t.modalidadePagamento)},
        {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("20")},
        {QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("'01'")},
        {QStringLiteral("TIPO_CONTA"), QStringLiteral("'CC'")},
        {QStringLiteral("CODIGO_INDICE"), QStringLiteral("9")},
        {QStringLiteral("VALOR_DOCUMENTO"), QStringLiteral("0")},
        {QStringLiteral("VALOR"), QString::number(t.valor, 'f', 2)},
        {QStringLiteral("PAGAMENTO_FGTS"), QStringLiteral("0")},
    };
    for (auto it = t.modalidade.begin(); it != t.modalidade.end(); ++it) mod[it.key()] = it.value();
    exec(QStringLiteral("INSERT INTO KELTO_FIN__TITULO_PAGAR_MODALIDADE (%1) VALUES (%2)")
             .arg(Lista(mod, true), Lista(mod, false)));

    // The item, the title and the modality share the id t.item.
    exec(QStringLiteral("INSERT INTO KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO, "
                        "SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) VALUES (%1, %2, %1, %1, NULL)")
             .arg(t.item)
             .arg(pagamento));
}

void BaseGerador::insereTransferencia(int pagamento, int id, int contaDestino, const QString& modalidade, double v,
                                      const QString& finalidade)
{
    // An empty finalidade becomes SQL NULL; any other value is quoted. The value is written with
    // two decimals, so 12.5 becomes 12.50.
    exec(
        QStringLiteral("INSERT INTO KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO, "
                       "SEQUENCIAL_CONTA_DESTINO, DOCUMENTO, COMPLEMENTO, VALOR, MODALIDADE_PAGAMENTO, TIPO_DOC, FINALIDADE_DOC, "
                       "TIPO_CONTA, RETORNO) VALUES (%1, %2, %3, 'TRF0001', 'CAIXA', %4, '%5', 'TRANSFERENCIA ENTRE CONTAS', "
                       "%6, 'CC', NULL)")
            .arg(id)
            .arg(pagamento)
            .arg(contaDestino)
            .arg(QString::number(v, 'f', 2), modalidade,
                 finalidade.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + finalidade + QLatin1Char('\'')));
}

void BaseGerador::digitaSenha()
{
    // Queued as the handler for the next modal dialog, which the send button's click opens.
    roteiro.modal([](ui::Form& f) {
        auto& s = static_cast<TF_Enviar_Pagamento_Banco_Senha&>(f);
        s.Edit1->setText(kSenhaDemo);
        s.B_OK->click();
        // The Cancel click ends the modal, so the test does not hang.
        if (s.isVisible()) s.B_Cancela->click();  // a refused send leaves the dialog open
    });
}

void BaseGerador::envia(int pagamento)
{
    form_ = std::make_unique<TF_Enviar_Pagamento_Banco>();
    // Points the form's global at the fixture's instance for the duration of the send.
    F_Enviar_Pagamento_Banco = form_.get();
    form_->TavrikRadioGroup1->setItemIndex(0);
    form_->show();  // FormShow loads the list
    // Moves the list to the requested payment; if the loaded list lacks it, the send is abandoned.
    ASSERT_TRUE(form_->Q_Pagamento.Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), pagamento));
    form_->b_enviar->click();
    form_.reset();
}

QByteArray BaseGerador::geraArquivo(int pagamento, int conta)
{
    // Both the password script and the expected message must be queued before the click that
    // triggers them.
    digitaSenha();
    roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Arquivo ") + caminho(conta) + QStringLiteral(" gerado !"));
    envia(pagamento);
    // Zero pending means every scripted dialog and message was consumed.
    EXPECT_EQ(roteiro.pending(), 0);
    QFile f(caminho(conta));
    // Returns an empty array when no file was written at the expected path.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Working names too: a send that is not recorded leaves nothing at all.
QStringList BaseGerador::arquivos(int conta) { return QDir(dirRemessa(conta)).entryList(QDir::Files | QDir::Hidden); }

QString BaseGerador::situacao(int pagamento)
{
    return valor(QStringLiteral("select SITUACAO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                     .arg(pagamento))
        .toString();
}

QStringList BaseGerador::log()
{
    QStringList r;
    // SQLite's rowid follows insertion order here, so the log lines come back in the order they
    // were written.
    auto st = con_->prepare(QStringLiteral("select OBSERVACAO from KELTO_FIN__LOG_REMESSA_PAGFOR order by rowid"));
    while (st->step()) r << st->column(0).toString();
    return r;
}

}  // namespace kelto::teste
