// The host's return form, offscreen: the reader is found by the bank's entry-point name, the rows
// are shown with their occurrence descriptions and applied; the demo routine end to end.
#include "tests/returns/FormRetornoTeste.h"

#include "cnab240/EscritorCNAB240.h"
#include "database/Rotinas.h"
#include "host/TF_Processar_Retorno_Host.h"
#include "platform/core/Excecoes.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "returns/U_ProcessarRetornoHSBC.h"
#include "returns/U_ProcessarRetornoItau.h"
#include "returns/U_ProcessarRetornoREAL.h"
#include "returns/U_ProcessarRetornoSafra.h"
#include "returns/U_ProcessarRetornoSantander.h"
#include "simulator/SimuladorBanco.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QProcess>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <optional>

#include <sys/stat.h>

namespace kelto::teste {
namespace {

TProcessarRetorno Resolve(const QString& nome)
{
    if (nome == u"ex_processar_retorno_itau") return &ProcessarRetornoItau;
    if (nome == u"ex_processar_retorno_santander") return &ProcessarRetornoSantander;
    if (nome == u"ex_processar_retorno_hsbc") return &ProcessarRetornoHSBC;
    if (nome == u"ex_processar_retorno_real") return &ProcessarRetornoReal;
    if (nome == u"ex_processar_retorno_safra") return &ProcessarRetornoSafra;
    return nome == u"ex_processar_retorno_cnab240" ? &ProcessarRetornoCNAB240 : nullptr;
}

class FormHost : public BaseRetorno {
protected:
    void SetUp() override
    {
        exec(QStringLiteral("INSERT INTO KELTO_FIN__BANCO (CODIGO_BANCO, NOME, RETORNO_PAGAMENTO_ELETRONICO) VALUES"
                            " (41, 'BANRISUL', 'ex_processar_retorno_cnab240 '), (422, 'SAFRA', NULL);"
                            "INSERT INTO KELTO_FIN__OCORRENCIA_RETORNO VALUES (41, 'AE', 'Data de pagamento alterada');"));
        for (qint64 t : {501, 502, 503, 504})
            exec(QStringLiteral("INSERT INTO KELTO_FIN__TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
                                " CODIGO_ESPECIE, NUMERO_TITULO, VALOR) VALUES (%1, 1, 'DUP', 'NF%1', 10)")
                     .arg(t));
        for (qint64 i : {1, 2, 3, 4}) item(i, 500 + i, 900 + i);
    }

    // A remittance of four credit items written by the CNAB 240 structure writer.
    QString remessa()
    {
        ContextoRemessa ctx;
        ctx.pagamento.CODIGO_BANCO = ctx.parametro.CODIGO_BANCO = QStringLiteral("041");
        ctx.pagamento.DATA_PAGAMENTO = QDate(2024, 3, 14);
        ctx.parametro.TIPO_INSCRICAO_EMPRESA = QStringLiteral("02");
        ctx.parametro.VERSAO_LEIAUTE_ARQUIVO_PAGFOR = QStringLiteral("040");
        ctx.parametro.DENSIDADE_GRAVACAO_PAGFOR = QStringLiteral("01600");
        ctx.geracao = QDateTime(QDate(2024, 3, 13), QTime(9, 0));
        std::vector<LoteComItens> lotes(1);
        lotes[0].lote = {QStringLiteral("20"), QStringLiteral("01"), 1, 1};
        for (qint64 i : {1, 2, 3, 4}) {
            ItemArquivo it;
            it.TIPO = QStringLiteral("D");
            it.SEQUENCIAL_ITEM_PAGAMENTO = i;
            it.VALOR_BRUTO = 1000 * i;
            it.MODALIDADE_PAGAMENTO = QStringLiteral("01");
            it.FINALIDADE_DOC = QStringLiteral("20");
            it.CODIGO_BANCO_FORNECEDOR = QStringLiteral("237");
            lotes[0].itens.push_back(it);
        }
        const QString caminho = pasta.filePath(QStringLiteral("PG140301.REM"));
        simulacao::GravaArquivoBanco(caminho, EscreveCNAB240(ctx, lotes, 0).linhas);
        return caminho;
    }
};

TEST_F(FormHost, ReadsThroughTheBanksEntryPointShowsAndApplies)
{
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    const QStringList linhas =
        simulacao::SimulaRetornoCNAB240(simulacao::LeArquivoBanco(remessa()), QDate(2024, 3, 14), [](int ordem, const QString&) {
            simulacao::RespostaBanco r;
            if (ordem == 2) r.desfecho = simulacao::Desfecho::Rejeitado;
            return r;
        });
    const QString caminho = pasta.filePath(QStringLiteral("PG140301.RET"));
    simulacao::GravaArquivoBanco(caminho, linhas);

    dialogos.chooseFile(caminho);
    f.b_arquivoClick();
    EXPECT_EQ(f.Edit2->text(), caminho);
    ASSERT_EQ(dialogos.transcript().size(), 1);
    EXPECT_EQ(dialogos.transcript()[0].file.filter, u"ret|*.ret|txt|*.txt|dat|*.dat");

    ASSERT_TRUE(f.setBanco(41));
    f.b_executarClick();
    EXPECT_EQ(f.grade->rowCount(), 4);
    EXPECT_EQ(f.grade->item(1, 1)->text(), u"Rejeitado");
    EXPECT_EQ(f.grade->item(1, f.grade->columnCount() - 1)->text(), u"AE - Data de pagamento alterada");
    EXPECT_EQ(f.Label8->text(), u"Confirmação de Pagamentos");
    EXPECT_TRUE(f.b_processa->isEnabled());

    dialogos.expectMessage(ui::MsgKind::Information,
                           QStringLiteral("Retorno processado: 3 confirmado(s), 0 agendado(s), 1 rejeitado(s)."));
    f.b_processaClick();
    EXPECT_FALSE(f.b_processa->isEnabled());
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE RETORNO = 'O'"), u"3");
}

// The form as the clerk meets it: its size, the banks that have a reader, column titles in words
// (the field names as tool tips), amounts and dates as he reads them, the totals, the dialog in
// the bank's return folder, the button only while there are rows to apply, Esc to close.
TEST_F(FormHost, TheFormSpeaksTheClerksWordsAndAppliesOnlyWhatItShows)
{
    const QString pastaRetorno = pasta.filePath(QStringLiteral("retornos"));
    QDir().mkpath(pastaRetorno);
    exec(QStringLiteral("INSERT INTO KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
                        " CODIGO_HISTORICO_BANCARIO, CODIGO_ESPECIE_MOVIMENTO, CODIGO_TIPO_BAIXA, DIRETORIO_ARQUIVO_RETORNO)"
                        " VALUES (7, 41, 1, 'PAG', 1, '%1/')")
             .arg(pastaRetorno));
    host::TF_Processar_Retorno_Host f(*banco, &Resolve, nullptr, host::Idioma::Portugues);
    EXPECT_GE(f.width(), 900);
    EXPECT_GE(f.height(), 500);
    EXPECT_EQ(f.windowTitle(), u"Processar retorno do banco");
    ASSERT_EQ(f.cbBanco->count(), 1);  // Safra (422) names no reader
    EXPECT_EQ(f.cbBanco->itemText(0), u"041 - BANRISUL");
    EXPECT_EQ(f.banco(), 0);
    const QStringList titulos = {u"Nº"_qs,         u"Situação"_qs,      u"Favorecido"_qs, u"Item"_qs, u"Valor pago"_qs,
                                 u"Vencimento"_qs, u"Data do banco"_qs, u"Título"_qs,     u"Tipo"_qs, u"Ocorrências do banco"_qs};
    const QStringList campos = {u"ID"_qs,
                                u"SITUACAO"_qs,
                                u"CAMPO_TOTAL"_qs,
                                u"NUMERO_PAGAMENTO"_qs,
                                u"VALOR_PAGAMENTO"_qs,
                                u"DATA_VENCIMENTO"_qs,
                                u"DATA_PAGAMENTO"_qs,
                                u"NUMERO_TITULO"_qs,
                                u"TIPO"_qs,
                                u"IR1 - IR5"_qs};
    ASSERT_EQ(f.grade->columnCount(), titulos.size());
    for (int c = 0; c < titulos.size(); ++c) {
        EXPECT_EQ(f.grade->horizontalHeaderItem(c)->text(), titulos[c]);
        EXPECT_EQ(f.grade->horizontalHeaderItem(c)->toolTip(), campos[c]);
    }
    EXPECT_FALSE(f.b_processa->isEnabled());

    const QStringList linhas =
        simulacao::SimulaRetornoCNAB240(simulacao::LeArquivoBanco(remessa()), QDate(2024, 3, 14), [](int ordem, const QString&) {
            simulacao::RespostaBanco r;
            if (ordem == 2) r.desfecho = simulacao::Desfecho::Rejeitado;
            return r;
        });
    const QString caminho = pastaRetorno + QStringLiteral("/PG140301.RET");
    simulacao::GravaArquivoBanco(caminho, linhas);
    ASSERT_TRUE(f.setBanco(41));
    dialogos.chooseFile(caminho);
    f.b_arquivoClick();
    EXPECT_EQ(dialogos.transcript().last().file.initialDir, pastaRetorno + u'/');
    f.b_executarClick();
    ASSERT_EQ(f.grade->rowCount(), 4);
    EXPECT_EQ(f.grade->item(0, 1)->text(), u"Pago");
    EXPECT_EQ(f.grade->item(0, 4)->text(), u"10,00");
    EXPECT_EQ(f.grade->item(3, 4)->text(), u"40,00");
    EXPECT_EQ(host::FormataValor(1567.8), u"1.567,80");
    EXPECT_EQ(host::FormataValor(2890), u"2.890,00");
    EXPECT_EQ(host::FormataValor(0.5), u"0,50");
    EXPECT_EQ(f.grade->item(0, 6)->text(), u"14/03/2024");
    EXPECT_EQ(f.grade->item(0, 8)->text(), u"Título");
    EXPECT_EQ(f.lblTotais->text(), u"Pagos: 3 (R$ 80,00)    Agendados: 0 (R$ 0,00)    Rejeitados: 1 (R$ 20,00)    Sem efeito: 0");
    EXPECT_TRUE(f.b_processa->isEnabled());

    // A refused file leaves nothing of the reading before to apply.
    const QString vazio = pasta.filePath(QStringLiteral("vazio.ret"));
    QFile(vazio).open(QIODevice::WriteOnly);
    f.Edit2->setText(vazio);
    dialogos.expectMessage(ui::MsgKind::Warning, QStringLiteral("O arquivo de retorno %1 está vazio: não há nada a ler. "
                                                                "Peça ao banco o arquivo de novo.")
                                                     .arg(vazio));
    EXPECT_THROW(f.b_executarClick(), EAbort);
    EXPECT_FALSE(f.b_processa->isEnabled());
    f.b_processaClick();  // a click that can no longer happen applies nothing
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM KELTO_FIN__RETORNO_PAGAMENTO_BANCO"), u"0");
    const QString semArquivo = pasta.filePath(QStringLiteral("nao-existe.ret"));
    f.Edit2->setText(semArquivo);
    dialogos.expectMessage(ui::MsgKind::Warning,
                           QStringLiteral("O arquivo de retorno %1 não existe. Verifique o nome e a pasta.").arg(semArquivo));
    EXPECT_THROW(f.b_executarClick(), EAbort);

    // Read again and applied twice: the message counts what was done; the second time nothing is.
    f.Edit2->setText(caminho);
    f.b_executarClick();
    dialogos.expectMessage(ui::MsgKind::Information,
                           QStringLiteral("Retorno processado: 3 confirmado(s), 0 agendado(s), 1 rejeitado(s)."));
    f.b_processaClick();
    EXPECT_FALSE(f.b_processa->isEnabled());
    f.b_executarClick();  // the confirmed items give no row any more: the rejection stays, shown as applied
    ASSERT_EQ(f.grade->rowCount(), 1);
    EXPECT_EQ(f.grade->item(0, 1)->text(), u"Já aplicado");
    EXPECT_EQ(f.lblTotais->text(), u"Pagos: 0 (R$ 0,00)    Agendados: 0 (R$ 0,00)    Rejeitados: 0 (R$ 0,00)    Sem efeito: 0"
                                   u"    Já aplicados antes: 1");
    EXPECT_FALSE(f.b_processa->isEnabled());
    f.b_processaClick();
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM KELTO_FIN__RETORNO_PAGAMENTO_BANCO"), u"4");
    EXPECT_EQ(dialogos.pending(), 0);

    f.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&f, &esc);
    EXPECT_FALSE(f.isVisible());
}

// A folder or a FIFO typed as the return file is told for what it is, not as a file that does not
// exist; the FIFO is never opened (nothing would answer it).
TEST_F(FormHost, AFolderOrAFifoTypedAsTheFileIsToldWhatItIs)
{
    host::TF_Processar_Retorno_Host f(*banco, &Resolve, nullptr, host::Idioma::Portugues);
    ASSERT_TRUE(f.setBanco(41));
    const QString fila = pasta.filePath(QStringLiteral("fila.ret"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    const struct {
        QString caminho, texto;
    } casos[] = {
        {pasta.path(),
         QStringLiteral("O caminho de retorno %1 é uma pasta, não um arquivo. Escolha o arquivo que o banco enviou.")},
        {fila, QStringLiteral("O caminho de retorno %1 não é um arquivo comum (é uma fila ou um dispositivo): não pode ser lido. "
                              "Escolha o arquivo que o banco enviou.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        f.Edit2->setText(c.caminho);
        dialogos.expectMessage(ui::MsgKind::Warning, c.texto.arg(c.caminho));
        EXPECT_THROW(f.b_executarClick(), EAbort);
        EXPECT_FALSE(f.b_processa->isEnabled());
    }
    EXPECT_EQ(dialogos.pending(), 0);
}

// The same form in English and Spanish.
TEST_F(FormHost, TheFormInEnglishAndSpanish)
{
    const struct {
        host::Idioma idioma;
        const char *titulo, *valor, *processa, *semBanco;
    } casos[] = {
        {host::Idioma::Ingles, "Process a bank return file", "Amount paid", "&Apply the return",
         "Choose the bank of the return file."},
        {host::Idioma::Espanhol, "Procesar retorno del banco", "Valor pagado", "&Procesa Retorno",
         "Elija el banco del archivo de retorno."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        host::TF_Processar_Retorno_Host f(*banco, &Resolve, nullptr, c.idioma);
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(f.grade->horizontalHeaderItem(4)->text(), QString::fromUtf8(c.valor));
        EXPECT_EQ(f.b_processa->text(), QString::fromUtf8(c.processa));
        dialogos.expectMessage(ui::MsgKind::Warning, QString::fromUtf8(c.semBanco));
        EXPECT_THROW(f.b_executarClick(), EAbort);
    }
    EXPECT_EQ(dialogos.pending(), 0);
}

// A tracked PagFor title is found by its modality: only an item still awaiting confirmation, the
// latest sent first, though the modality has an older confirmed item.
TEST_F(FormHost, TheModalitysItemIsTheOneAwaitingConfirmation)
{
    item(20, 501, 950, "O");
    item(21, 502, 950);
    item(22, 503, 950, "O");
    item(23, 504, 951);
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    Query& q = f.Q_LocalizaPagamento();
    q.ParamByName(QStringLiteral("id_titulo_pagar_modalidade")).setAsFloat(950);
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("sequencial_item_pagamento")).AsString(), u"21");
    EXPECT_EQ(q.RecordCount(), 1);
    q.Close();
    item(24, 501, 950);
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("sequencial_item_pagamento")).AsString(), u"24");
    q.Close();
}

TEST_F(FormHost, DamagedReturnFileShowsTheErrorAndTheRowsReadBefore)
{
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    QStringList linhas = simulacao::SimulaRetornoCNAB240(simulacao::LeArquivoBanco(remessa()), QDate(2024, 3, 14),
                                                         [](int, const QString&) { return simulacao::RespostaBanco(); });
    // The third segment A loses its occurrence codes, as a file cut short in transit would.
    int linha = 0;
    for (int i = 0, a = 0; i < linhas.size() && !linha; ++i)
        if (linhas[i].mid(7, 1) == u"3" && linhas[i].mid(13, 1) == u"A" && ++a == 3) linha = i + 1;
    ASSERT_GT(linha, 0);
    linhas[linha - 1].truncate(230);
    const QString caminho = pasta.filePath(QStringLiteral("PG140301.RET"));
    simulacao::GravaArquivoBanco(caminho, linhas);

    ASSERT_TRUE(f.setBanco(41));
    f.Edit2->setText(caminho);
    const QString registro = QStringLiteral("Registro incompleto na linha %1 do arquivo de retorno: tem 230 caracteres"
                                            " e são necessários 232.")
                                 .arg(linha);
    const QString mensagem = QStringLiteral("O arquivo %1 não pôde ser lido como retorno do banco 041 - BANRISUL: %2 Nada desta"
                                            " leitura será aplicado.")
                                 .arg(caminho, registro);
    dialogos.expectMessage(ui::MsgKind::Error, mensagem);
    f.b_executar->click();  // as the clerk clicks: through the event guard to the error dialog
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(f.grade->rowCount(), 2);
    EXPECT_EQ(f.grade->item(1, 3)->text(), u"2");
    EXPECT_FALSE(f.b_processa->isEnabled());
    // The error dialog of the module shows the friendly text of the database's error package,
    // which keeps this message as it stands.
    EXPECT_EQ(db::MensagemErro(mensagem), mensagem);
}

// The return the simulated bank gives for remessa(), every item paid on 14/03/2024, written as
// `nome`; `muda` changes its lines first.
QString RetornoDe(const QString& pasta, const QString& remessa, const QString& nome,
                  const std::function<void(QStringList&)>& muda = {})
{
    QStringList linhas = simulacao::SimulaRetornoCNAB240(simulacao::LeArquivoBanco(remessa), QDate(2024, 3, 14),
                                                         [](int, const QString&) { return simulacao::RespostaBanco(); });
    if (muda) muda(linhas);
    const QString caminho = pasta + u'/' + nome;
    simulacao::GravaArquivoBanco(caminho, linhas);
    return caminho;
}

// A refused file leaves nothing of the reading before on screen under its name: no row, no
// total, nothing to apply; and so does a refusal for want of a bank.
TEST_F(FormHost, ARefusedFileClearsTheRowsAndTotalsOfTheReadingBefore)
{
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    const QString caminho = RetornoDe(pasta.path(), remessa(), QStringLiteral("PG140301.RET"));
    ASSERT_TRUE(f.setBanco(41));
    const QString zerados =
        QStringLiteral("Pagos: 0 (R$ 0,00)    Agendados: 0 (R$ 0,00)    Rejeitados: 0 (R$ 0,00)    Sem efeito: 0");
    const QString vazio = pasta.filePath(QStringLiteral("vazio.ret"));
    QFile(vazio).open(QIODevice::WriteOnly);
    const QString texto = pasta.filePath(QStringLiteral("notas.txt"));
    {
        QFile t(texto);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("Pagamentos de marco\r\nconferir com o extrato\r\n");
    }
    struct Caso {
        QString arquivo;
        ui::MsgKind tipo;
        QString mensagem;
    };
    const Caso casos[] = {
        {vazio, ui::MsgKind::Warning,
         QStringLiteral("O arquivo de retorno %1 está vazio: não há nada a ler. Peça ao banco o arquivo de novo.").arg(vazio)},
        {texto, ui::MsgKind::Error,
         QStringLiteral("O arquivo %1 não pôde ser lido como retorno do banco 041 - BANRISUL: Nenhuma linha do arquivo é um "
                        "registro de pagamento do leiaute CNAB 240: o arquivo é de outro leiaute ou não é um retorno de banco. "
                        "Nada desta leitura será aplicado.")
             .arg(texto)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        f.Edit2->setText(caminho);
        f.b_executarClick();
        ASSERT_EQ(f.grade->rowCount(), 4);
        ASSERT_TRUE(f.b_processa->isEnabled());
        f.Edit2->setText(c.arquivo);
        dialogos.expectMessage(c.tipo, c.mensagem);
        EXPECT_THROW(f.b_executarClick(), EAbort);
        EXPECT_EQ(f.grade->rowCount(), 0);
        EXPECT_EQ(f.lblTotais->text(), zerados);
        EXPECT_FALSE(f.b_processa->isEnabled());
    }
    EXPECT_EQ(dialogos.pending(), 0);
}

// A reading needs the file's bank: a reader's own menu item whose reader no bank in use names
// leaves the form without one, and the reading is refused in words, with nothing to apply.
TEST_F(FormHost, AReadingWithoutABankIsRefusedInWords)
{
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    ASSERT_TRUE(f.setBanco(41));  // chosen for an earlier reading
    EXPECT_FALSE(f.setBancoDoLeitor(QStringLiteral("ex_processar_retorno_bradescocnab240")));
    EXPECT_EQ(f.banco(), 0);
    const QString caminho = RetornoDe(pasta.path(), remessa(), QStringLiteral("PG140301.RET"));
    f.Edit2->setText(caminho);
    dialogos.expectMessage(
        ui::MsgKind::Warning,
        QStringLiteral("O arquivo %1 não foi lido: nenhum banco em uso tem este leitor de retorno, e a leitura "
                       "precisa do banco do arquivo. Escolha o banco em \"Processar retorno\" e leia o "
                       "arquivo por lá.")
            .arg(caminho));
    EXPECT_THROW(f.preparaLeitura(), EAbort);
    EXPECT_FALSE(f.b_processa->isEnabled());
    EXPECT_EQ(dialogos.pending(), 0);
}

// A return for a payment never sent settles nothing: its rows show "Não enviado", are counted
// apart, and the message after applying says how many were set aside.
TEST_F(FormHost, RowsOfAPaymentNotSentAreShownAndSetAside)
{
    pagamento(2, 'A');
    exec(QStringLiteral("UPDATE KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO SET SEQUENCIAL_PAGAMENTO = 2"
                        " WHERE SEQUENCIAL_ITEM_PAGAMENTO IN (3, 4)"));
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    ASSERT_TRUE(f.setBanco(41));
    f.Edit2->setText(RetornoDe(pasta.path(), remessa(), QStringLiteral("PG140301.RET")));
    f.b_executarClick();
    ASSERT_EQ(f.grade->rowCount(), 4);
    EXPECT_EQ(f.grade->item(0, 1)->text(), u"Pago");
    EXPECT_EQ(f.grade->item(2, 1)->text(), u"Não enviado");
    EXPECT_EQ(f.grade->item(3, 1)->text(), u"Não enviado");
    EXPECT_EQ(f.lblTotais->text(), u"Pagos: 2 (R$ 30,00)    Agendados: 0 (R$ 0,00)    Rejeitados: 0 (R$ 0,00)    Sem efeito: 0"
                                   u"    Não enviados: 2");
    dialogos.expectMessage(ui::MsgKind::Information,
                           QStringLiteral("Retorno processado: 2 confirmado(s), 0 agendado(s), 0 rejeitado(s). 2 linha(s) de "
                                          "pagamento(s) não enviado(s) ao banco deixada(s) de lado: nada foi aplicado a elas."));
    f.b_processaClick();
    EXPECT_EQ(juntas("SELECT SEQUENCIAL_ITEM_PAGAMENTO || ':' || COALESCE(RETORNO, '-') FROM"
                     " (SELECT * FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO ORDER BY 1)"),
              u"1:O 2:O 3:- 4:-");
    EXPECT_EQ(juntas("SELECT SEQUENCIAL_TITULO_PAGAR FROM (SELECT * FROM KELTO_FIN__TITULO_PAGAR"
                     " WHERE DATA_BAIXA IS NOT NULL ORDER BY 1)"),
              u"501 502");
    EXPECT_EQ(juntas("SELECT ITEM FROM KELTO_FIN__RETORNO_PAGAMENTO_BANCO"), u"1 2");
    EXPECT_EQ(dialogos.pending(), 0);
}

// The reading's database as a file of its own, so that another program can hold it; the form
// waits `esperaMs` for a lock.
class FormHostArquivo : public FormHost {
protected:
    void SetUp() override
    {
        FormHost::SetUp();
        arquivoBanco = pasta.filePath(QStringLiteral("compartilhado.db"));
        exec(QStringLiteral("VACUUM INTO '%1'").arg(arquivoBanco));
        sql::ConnectionOptions o;
        o.path = arquivoBanco;
        o.busyTimeoutMs = esperaMs;
        noArquivo = sql::Connection::open(o);
        db::RegistrarRotinas(*noArquivo);
        noArquivo->execScript(QStringLiteral("PRAGMA foreign_keys=OFF"));
        banco->setHandle(noArquivo.get());
    }
    void TearDown() override { banco->setHandle(conexao.get()); }
    QString valor(const char* sql)
    {
        auto st = noArquivo->prepare(QString::fromUtf8(sql));
        return st->step() ? st->column(0).toString() : QString();
    }
    void nadaGravado()
    {
        EXPECT_EQ(valor("SELECT COUNT(*) FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE RETORNO IS NOT NULL"), u"0");
        EXPECT_EQ(valor("SELECT COUNT(*) FROM KELTO_FIN__TITULO_PAGAR WHERE DATA_BAIXA IS NOT NULL"), u"0");
        EXPECT_EQ(valor("SELECT COUNT(*) FROM KELTO_FIN__RETORNO_PAGAMENTO_BANCO"), u"0");
    }
    static constexpr int esperaMs = 400;
    QString arquivoBanco;
    std::shared_ptr<sql::Connection> noArquivo;
};

// Another program holds the database while the clerk applies a return: the form waits for it,
// a bounded time, under the wait cursor, then says in his language that another program holds the
// database and that nothing was recorded; the button stays on, and once the other program lets go
// the same rows are applied.
TEST_F(FormHostArquivo, ADatabaseHeldByAnotherProgramIsWaitedForThenToldInWords)
{
    QProcess outro;
    outro.start(QStringLiteral(SEGURA_BANCO), {arquivoBanco});
    ASSERT_TRUE(outro.waitForReadyRead(10000)) << outro.readAllStandardError().toStdString();
    ASSERT_EQ(outro.readLine(), QByteArray("segurando\n"));

    const struct {
        host::Idioma idioma;
        const char16_t* mensagem;
    } casos[] = {
        {host::Idioma::Portugues,
         u"O retorno não foi processado: outro programa está usando o banco de dados e não o liberou a tempo. Nada foi "
         u"gravado. Espere o outro programa terminar (ou feche-o) e processe o retorno de novo."},
        {host::Idioma::Espanhol,
         u"El retorno no fue procesado: otro programa está usando la base de datos y no la liberó a tiempo. No se grabó "
         u"nada. Espere a que el otro programa termine (o ciérrelo) y procese el retorno de nuevo."},
        {host::Idioma::Ingles,
         u"The return was not applied: another program is using the database and did not release it in time. Nothing was "
         u"saved. Wait for the other program to finish (or close it) and apply the return again."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.idioma));
        host::TF_Processar_Retorno_Host f(*banco, &Resolve, nullptr, c.idioma);
        ASSERT_TRUE(f.setBanco(41));
        f.Edit2->setText(RetornoDe(pasta.path(), remessa(), QStringLiteral("PG140301.RET")));
        f.b_executarClick();
        ASSERT_TRUE(f.b_processa->isEnabled());

        // What the clerk sees once the wait has begun.
        std::optional<Qt::CursorShape> cursor;
        QObject vigia;
        QTimer::singleShot(0, &vigia, [&cursor] {
            if (const QCursor* atual = QApplication::overrideCursor()) cursor = atual->shape();
        });
        dialogos.expectMessage(ui::MsgKind::Error, QString::fromUtf16(c.mensagem));
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_THROW(f.b_processaClick(), EAbort);
        const qint64 esperou = relogio.elapsed();
        EXPECT_GE(esperou, esperaMs - 50);
        EXPECT_LT(esperou, esperaMs + 4000);
        EXPECT_EQ(cursor, std::optional<Qt::CursorShape>(Qt::WaitCursor));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(dialogos.pending(), 0);
        EXPECT_TRUE(f.b_processa->isEnabled());
        nadaGravado();
    }

    outro.closeWriteChannel();
    ASSERT_TRUE(outro.waitForFinished(10000));
    EXPECT_EQ(outro.exitCode(), 0);
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    ASSERT_TRUE(f.setBanco(41));
    f.Edit2->setText(RetornoDe(pasta.path(), remessa(), QStringLiteral("PG140301.RET")));
    f.b_executarClick();
    dialogos.expectMessage(ui::MsgKind::Information,
                           QStringLiteral("Retorno processado: 4 confirmado(s), 0 agendado(s), 0 rejeitado(s)."));
    f.b_processaClick();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE RETORNO = 'O'"), u"4");
    EXPECT_EQ(dialogos.pending(), 0);
}

// A database that cannot take the write is told in the clerk's words, not the engine's, with
// nothing recorded.
TEST_F(FormHostArquivo, ADatabaseThatCannotBeWrittenIsToldInWords)
{
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    ASSERT_TRUE(f.setBanco(41));
    f.Edit2->setText(RetornoDe(pasta.path(), remessa(), QStringLiteral("PG140301.RET")));
    f.b_executarClick();
    noArquivo->execScript(QStringLiteral("PRAGMA query_only = 1"));
    dialogos.expectMessage(
        ui::MsgKind::Error,
        QStringLiteral("O retorno não foi processado: o banco de dados não permite gravação. Nada foi gravado."));
    EXPECT_THROW(f.b_processaClick(), EAbort);
    noArquivo->execScript(QStringLiteral("PRAGMA query_only = 0"));
    EXPECT_EQ(dialogos.pending(), 0);
    nadaGravado();
}

// A return applied before and read again, in another window: its scheduled and rejected rows
// show as applied, count in no total to apply, and leave nothing to process.
TEST_F(FormHost, ARereadReturnShowsItsRowsAsAppliedBefore)
{
    const QStringList linhas =
        simulacao::SimulaRetornoCNAB240(simulacao::LeArquivoBanco(remessa()), QDate(2024, 3, 14), [](int ordem, const QString&) {
            simulacao::RespostaBanco r;
            if (ordem == 2) r.desfecho = simulacao::Desfecho::Rejeitado;
            if (ordem == 3) r.desfecho = simulacao::Desfecho::Agendado, r.data = QDate(2024, 3, 18);
            return r;
        });
    const QString caminho = pasta.filePath(QStringLiteral("PG140301.RET"));
    simulacao::GravaArquivoBanco(caminho, linhas);
    {
        host::TF_Processar_Retorno_Host f(*banco, &Resolve);
        ASSERT_TRUE(f.setBanco(41));
        f.Edit2->setText(caminho);
        f.b_executarClick();
        dialogos.expectMessage(ui::MsgKind::Information,
                               QStringLiteral("Retorno processado: 2 confirmado(s), 1 agendado(s), 1 rejeitado(s)."));
        f.b_processaClick();
    }
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    ASSERT_TRUE(f.setBanco(41));
    f.Edit2->setText(caminho);
    f.b_executarClick();
    ASSERT_EQ(f.grade->rowCount(), 2);
    EXPECT_EQ(f.grade->item(0, 1)->text(), u"Já aplicado");
    EXPECT_EQ(f.grade->item(1, 1)->text(), u"Já aplicado");
    EXPECT_EQ(f.lblTotais->text(), u"Pagos: 0 (R$ 0,00)    Agendados: 0 (R$ 0,00)    Rejeitados: 0 (R$ 0,00)    Sem efeito: 0"
                                   u"    Já aplicados antes: 2");
    EXPECT_FALSE(f.b_processa->isEnabled());
    // A later answer of the bank for the scheduled item is new: it is to apply.
    exec(QStringLiteral("DELETE FROM KELTO_FIN__RETORNO_PAGAMENTO_BANCO WHERE SITUACAO = 'A'"));
    f.b_executarClick();
    EXPECT_EQ(f.grade->item(1, 1)->text(), u"Agendado");
    EXPECT_TRUE(f.b_processa->isEnabled());
    EXPECT_EQ(dialogos.pending(), 0);
}

// A bad effective date is told with its line and field, with the file and the bank.
TEST_F(FormHost, ABadDateIsToldWithItsLineAndField)
{
    int linha = 0;
    const QString caminho = RetornoDe(pasta.path(), remessa(), QStringLiteral("PG140301.RET"), [&linha](QStringList& ls) {
        for (int i = 0; i < ls.size() && !linha; ++i)
            if (ls[i].mid(7, 1) == u"3" && ls[i].mid(13, 1) == u"A") {
                ls[i].replace(154, 8, QStringLiteral("31022024"));
                linha = i + 1;
            }
    });
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    ASSERT_TRUE(f.setBanco(41));
    f.Edit2->setText(caminho);
    dialogos.expectMessage(ui::MsgKind::Error,
                           QStringLiteral("O arquivo %1 não pôde ser lido como retorno do banco 041 - BANRISUL: Data inválida na "
                                          "linha %2 do arquivo de retorno: o campo da data de pagamento (posições 155 a 162) "
                                          "traz \"31022024\". Nada desta leitura será aplicado.")
                               .arg(caminho)
                               .arg(linha));
    f.b_executar->click();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_FALSE(f.b_processa->isEnabled());
}

// Safra's reader names no bank of the file: the host shows the codes with the descriptions of
// the bank the file was read for, and records that bank with the row.
TEST_F(FormHost, SafraRowsTakeTheBankTheFileWasReadFor)
{
    exec(QStringLiteral(
        "UPDATE KELTO_FIN__BANCO SET RETORNO_PAGAMENTO_ELETRONICO = 'ex_processar_retorno_safra' WHERE CODIGO_BANCO = 422;"
        "INSERT INTO KELTO_FIN__OCORRENCIA_RETORNO VALUES (422, '13', 'Agência/conta do favorecido inválida');"
        "INSERT INTO KELTO_FIN__OCORRENCIA_RETORNO VALUES (422, '00', 'Pagamento efetuado');"));
    const auto linha = [](std::initializer_list<std::pair<int, QString>> campos) {
        QString l(400, u' ');
        for (const auto& [de, texto] : campos) l.replace(de - 1, texto.size(), texto);
        return l;
    };
    const auto detalhe = [&linha](int item, const char* codigo) {
        return linha({{1, "1"},
                      {38, "D"},
                      {39, QStringLiteral("%1").arg(item, 24, 10, QChar(u'0'))},
                      {63, "12345678000195"},
                      {80, "NF12345"},
                      {108, "L"},
                      {109, QLatin1String(codigo)},
                      {147, "100324"},
                      {153, "0000000012345"},
                      {218, "0000000012345"},
                      {247, "237"},
                      {250, "1234"},
                      {260, "12345"},
                      {296, "FORNECEDOR SAFRA"},
                      {385, "150324"}});
    };
    const QString caminho = pasta.filePath(QStringLiteral("SAFRA.RET"));
    simulacao::GravaArquivoBanco(
        caminho, {linha({{1, "0"}, {2, "2"}, {3, "RETORNO"}}), detalhe(1, "00"), detalhe(2, "13"), linha({{1, "9"}})});
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    ASSERT_TRUE(f.setBanco(422));
    f.Edit2->setText(caminho);
    f.b_executarClick();
    ASSERT_EQ(f.grade->rowCount(), 2);
    const int ocorrencias = f.grade->columnCount() - 1;
    EXPECT_TRUE(f.grade->item(0, ocorrencias)->text().startsWith(u"00 - Pagamento efetuado"));
    EXPECT_TRUE(f.grade->item(1, ocorrencias)->text().startsWith(u"13 - Agência/conta do favorecido inválida"))
        << f.grade->item(1, ocorrencias)->text().toStdString();
    dialogos.expectMessage(ui::MsgKind::Information,
                           QStringLiteral("Retorno processado: 1 confirmado(s), 0 agendado(s), 1 rejeitado(s)."));
    f.b_processaClick();
    EXPECT_EQ(juntas("SELECT ITEM || ':' || SITUACAO || ':' || CODIGO_BANCO FROM"
                     " (SELECT * FROM KELTO_FIN__RETORNO_PAGAMENTO_BANCO ORDER BY ITEM)"),
              u"1:O:422 2:R:422");
}

// The whole form by keyboard alone: the bank by its mnemonic and the arrow keys, the file field by
// its mnemonic, Tab to the "..." button and the space bar to open the file dialog, the reading and
// the application by their mnemonics, Esc to close.
TEST_F(FormHost, TheFormIsWalkedByKeyboardAlone)
{
    const QString caminho = RetornoDe(pasta.path(), remessa(), QStringLiteral("PG140301.RET"));
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const auto tecla = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, k, m);
        QTest::qWait(200);  // a button's mnemonic clicks it as an animated click, after a moment
    };
    tecla(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.cbBanco);
    tecla(Qt::Key_Down);
    EXPECT_EQ(f.banco(), 41);
    tecla(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit2);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.b_arquivo);
    dialogos.chooseFile(caminho);
    tecla(Qt::Key_Space);
    EXPECT_EQ(f.Edit2->text(), caminho);
    tecla(Qt::Key_L, Qt::AltModifier);
    ASSERT_EQ(f.grade->rowCount(), 4);
    dialogos.expectMessage(ui::MsgKind::Information,
                           QStringLiteral("Retorno processado: 4 confirmado(s), 0 agendado(s), 0 rejeitado(s)."));
    tecla(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE RETORNO = 'O'"), u"4");
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(dialogos.pending(), 0);
}

// The grid's last column (the bank's occurrences) reaches its right edge before and after a
// reading, whatever the window's width.
TEST_F(FormHost, TheLastColumnStretchesToTheGridsEdgeAfterAReading)
{
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    f.show();
    QHeaderView* h = f.grade->horizontalHeader();
    const int ultima = f.grade->columnCount() - 1;
    const auto alcancaABorda = [&] {
        QCoreApplication::processEvents();
        return h->sectionViewportPosition(ultima) + h->sectionSize(ultima) == h->viewport()->width();
    };
    EXPECT_TRUE(alcancaABorda());
    ASSERT_TRUE(f.setBanco(41));
    f.Edit2->setText(RetornoDe(pasta.path(), remessa(), QStringLiteral("PG140301.RET")));
    f.b_executarClick();
    ASSERT_EQ(f.grade->rowCount(), 4);
    EXPECT_TRUE(alcancaABorda());
    f.resize(1400, 600);
    EXPECT_TRUE(alcancaABorda());
}

TEST_F(FormHost, OnlyBanksWithAReaderAreOfferedAndOneMustBeChosen)
{
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    EXPECT_FALSE(f.setBanco(422));
    EXPECT_EQ(f.banco(), 0);
    dialogos.expectMessage(ui::MsgKind::Warning, QStringLiteral("Escolha o banco do arquivo de retorno."));
    EXPECT_THROW(f.b_executarClick(), EAbort);
}

TEST_F(FormHost, DemoAnswersReadsAndAppliesTheRemittance)
{
    const QString linha = host::DemoRetorno(*banco, 41, remessa(), &Resolve);
    EXPECT_EQ(linha, pasta.filePath(QStringLiteral("PG140301.RET"))
                         + QStringLiteral(": 4 linhas lidas, 2 confirmadas, 1 agendadas, 1 rejeitadas"));
    EXPECT_EQ(juntas("SELECT SEQUENCIAL_ITEM_PAGAMENTO FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO"
                     " WHERE RETORNO = 'O'"),
              u"1 2");
}

// A return of each of the four banks, written at its positions (segment A: reference 074-093,
// due 094-101, amount 120-134, effective 155-162, codes 231-240), read through the bank's entry
// point and applied. The four readers leave AGENDAMENTO empty: a "BD" row must stay open.
TEST_F(FormHost, ReturnOfEachBankIsReadAndApplied)
{
    exec(QStringLiteral("INSERT INTO KELTO_FIN__BANCO (CODIGO_BANCO, NOME, RETORNO_PAGAMENTO_ELETRONICO) VALUES"
                        " (341, 'ITAU', 'ex_processar_retorno_itau'), (33, 'SANTANDER', 'ex_processar_retorno_santander'),"
                        " (399, 'HSBC', 'ex_processar_retorno_hsbc'), (356, 'REAL', 'ex_processar_retorno_real')"));
    const auto a = [](const QString& banco, int item, const QString& ir) {
        return Registro({{1, banco},
                         {4, "0001"},
                         {8, "3"},
                         {14, "A"},
                         {21, "237"},
                         {24, "01234"},
                         {30, "000000098765"},
                         {74, QString::number(item)},
                         {94, "10032024"},
                         {120, "000000000010000"},
                         {155, "14032024"},
                         {163, "000000000010000"},
                         {231, ir}});
    };
    struct Caso {
        const char* banco;
        QString ir1, ir2;
        const char* hsbc;
        int confirmados, agendados, rejeitados;
    };
    const Caso casos[] = {
        {"341", "00", "AE", "0", 1, 0, 1}, {"033", "00", "BD", "0", 1, 0, 1},  // Santander rejects what is not paid
        {"399", "00", "AE", "0", 1, 0, 1}, {"356", "00", "BD", "0", 1, 1, 0},  // Real: "BD" is OK but only scheduled
        {"341", "BD", "BD", "0", 0, 2, 0},                                     // an Itau scheduling file confirms nothing
    };
    int proximo = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.ir1.toStdString() + "/" + c.ir2.toStdString());
        const int i1 = proximo++, i2 = proximo++;
        item(i1, 501, 900 + i1);
        item(i2, 502, 900 + i2);
        const QString b = QLatin1String(c.banco);
        const QString caminho = pasta.filePath(QStringLiteral("R%1.RET").arg(i1));
        simulacao::GravaArquivoBanco(caminho, {Registro({{1, b}, {8, "0"}, {143, "2"}, {181, QLatin1String(c.hsbc)}}),
                                               Registro({{1, b}, {8, "1"}, {10, "20"}, {12, "01"}}), a(b, i1, c.ir1),
                                               a(b, i2, c.ir2), Registro({{1, b}, {8, "5"}}), Registro({{1, b}, {8, "9"}})});
        host::TF_Processar_Retorno_Host f(*banco, &Resolve);
        ASSERT_TRUE(f.setBanco(b.toInt()));
        f.Edit2->setText(caminho);
        f.b_executarClick();
        ASSERT_EQ(f.grade->rowCount(), 2);
        if (c.confirmados == 0 && c.rejeitados == 0) {
            // Nothing to process in a scheduling file: the button stays off; applied anyway, the
            // rows are recorded as scheduled and settle no title.
            EXPECT_FALSE(f.b_processa->isEnabled());
            const host::ResumoAplicacao r = host::AplicaRetorno(*banco, f.Q_Retorno());
            EXPECT_EQ(r.agendados, c.agendados);
            EXPECT_EQ(r.confirmados, 0);
        } else {
            ASSERT_TRUE(f.b_processa->isEnabled());
            dialogos.expectMessage(ui::MsgKind::Information,
                                   QStringLiteral("Retorno processado: %1 confirmado(s), %2 agendado(s), %3 rejeitado(s).")
                                       .arg(c.confirmados)
                                       .arg(c.agendados)
                                       .arg(c.rejeitados));
            f.b_processaClick();
        }
        EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO"
                                        " WHERE RETORNO = 'O' AND SEQUENCIAL_ITEM_PAGAMENTO IN (%1, %2)")
                             .arg(i1)
                             .arg(i2)),
                  QString::number(c.confirmados));
        EXPECT_EQ(juntas(QStringLiteral("SELECT SITUACAO FROM KELTO_FIN__RETORNO_PAGAMENTO_BANCO"
                                        " WHERE ITEM IN (%1, %2)")
                             .arg(i1)
                             .arg(i2),
                         QString())
                      .size(),
                  2);
    }
}

}  // namespace
}  // namespace kelto::teste

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
