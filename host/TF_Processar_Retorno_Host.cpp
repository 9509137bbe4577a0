/*
 * Builds the return-processing form. The clerk picks a bank whose table row names a reader that
 * resolve_ knows, then a file, and b_executar looks up that bank's reader and calls it with the
 * form, which fills Q_Retorno_. mostraLinhas classifies each row of Q_Retorno_ through
 * LinhasRetorno, fills the grid and the totals, and enables b_processa only when the reader
 * allowed it and atualizaBotao finds rows to apply. b_processa passes Q_Retorno_ and the bank the
 * file was read for to AplicaRetorno and reports the summary. Each refusal shows a message and
 * calls Abort, which ends the click; DemoRetorno catches this as EAbort.
 */
#include "host/TF_Processar_Retorno_Host.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/ScriptedDialogs.h"
#include "simulator/SimuladorBanco.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>

namespace kelto::host {

namespace {

// Each value is a column index; the textos array built in mostraLinhas must list its cells in this
// same order.
enum class Coluna { Id, Situacao, Favorecido, Item, Valor, Vencimento, Pagamento, Titulo, Tipo, Ocorrencias };

// Each column: the key of its title and the Q_Retorno field it shows (its tool tip).
struct DefColuna {
    Coluna coluna;
    const char* titulo;
    const char* campo;
};
// Headers are placed by coluna, so this array's order does not matter, but its size sets the
// grid's column count.
constexpr DefColuna kColunas[] = {
    {Coluna::Id, "retorno.col_id", "ID"},
    {Coluna::Situacao, "retorno.col_situacao", "SITUACAO"},
    {Coluna::Favorecido, "retorno.col_favorecido", "CAMPO_TOTAL"},
    {Coluna::Item, "retorno.col_item", "NUMERO_PAGAMENTO"},
    {Coluna::Valor, "retorno.col_valor", "VALOR_PAGAMENTO"},
    {Coluna::Vencimento, "retorno.col_vencimento", "DATA_VENCIMENTO"},
    {Coluna::Pagamento, "retorno.col_pagamento", "DATA_PAGAMENTO"},
    {Coluna::Titulo, "retorno.col_titulo", "NUMERO_TITULO"},
    {Coluna::Tipo, "retorno.col_tipo", "TIPO"},
    {Coluna::Ocorrencias, "retorno.col_ocorrencias", "IR1 - IR5"},
};

QString dataDe(const Field& f)
{
    // A null field or a zero date time shows as an empty cell.
    if (f.IsNull() || f.AsDateTime() == 0) return {};
    return FormatDateTime(QStringLiteral("dd/mm/yyyy"), f.AsDateTime(), FormatSettings{});
}

}  // namespace

// Two decimals with thousands grouping; the separators come from a default-constructed
// FormatSettings.
QString FormataValor(double valor) { return FormatFloat(QStringLiteral("#,##0.00"), valor, FormatSettings{}); }

// Q_Retorno_ must be set up before carregaBancos and mostraLinhas, because mostraLinhas reads
// whether it is active.
TF_Processar_Retorno_Host::TF_Processar_Retorno_Host(Database& db, ResolveRetorno resolve, QWidget* parent, Idioma idioma)
    : ui::Form(parent), idioma_(idioma), db_(db), resolve_(std::move(resolve))
{
    setObjectName(QStringLiteral("F_Processar_Retorno"));
    setCaption(texto("retorno.titulo"));
    cbBanco = new QComboBox(this);
    cbBanco->setObjectName(QStringLiteral("cbBanco"));
    cbBanco->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // a bank's whole name
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Label8 = new QLabel(texto("retorno.tipo_inicial"), this);  // the reader names its kind of file
    Label8->setObjectName(QStringLiteral("Label8"));
    lblTotais = new QLabel(this);
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    lblTotais->setTextFormat(Qt::PlainText);
    b_arquivo = new ui::SpeedButton(QStringLiteral("..."), this);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setToolTip(texto("retorno.escolher_arquivo"));
    // Reached by Tab from the file field and pressed with the space bar, as a clerk without a
    // mouse chooses the file.
    b_arquivo->setFocusPolicy(Qt::TabFocus);
    b_executar = new ui::SpeedButton(texto("retorno.ler"), this);
    b_executar->setObjectName(QStringLiteral("b_executar"));
    b_processa = new ui::SpeedButton(texto("retorno.processa"), this);
    b_processa->setObjectName(QStringLiteral("b_processa"));
    // b_processa starts disabled; only setB_processaEnabled from a reader together with
    // atualizaBotao turns it on.
    b_processa->setEnabled(false);
    b_fechar = new ui::SpeedButton(texto("retorno.fechar"), this);
    b_fechar->setObjectName(QStringLiteral("b_fechar"));
    for (ui::SpeedButton* b : {b_executar, b_processa, b_fechar}) b->setToolButtonStyle(Qt::ToolButtonTextOnly);

    grade = new QTableWidget(this);
    grade->setObjectName(QStringLiteral("grade"));
    grade->setColumnCount(int(std::size(kColunas)));
    for (const DefColuna& c : kColunas) {
        auto* titulo = new QTableWidgetItem(texto(c.titulo));
        titulo->setToolTip(QString::fromLatin1(c.campo));
        grade->setHorizontalHeaderItem(int(c.coluna), titulo);
    }
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setStretchLastSection(true);

    auto* lblBanco = new QLabel(texto("retorno.banco"), this);
    lblBanco->setBuddy(cbBanco);
    auto* lblArquivo = new QLabel(texto("retorno.arquivo"), this);
    lblArquivo->setBuddy(Edit2);
    auto* l = new QGridLayout(this);
    l->addWidget(lblBanco, 0, 0);
    l->addWidget(cbBanco, 0, 1, 1, 2, Qt::AlignLeft);
    l->addWidget(lblArquivo, 1, 0);
    l->addWidget(Edit2, 1, 1);
    l->addWidget(b_arquivo, 1, 2);
    l->addWidget(b_executar, 1, 3);
    l->addWidget(Label8, 2, 0, 1, 4);
    l->addWidget(grade, 3, 0, 1, 4);
    l->addWidget(lblTotais, 4, 0, 1, 4);
    auto* botoes = new QHBoxLayout();
    botoes->addStretch();
    botoes->addWidget(b_processa);
    botoes->addWidget(b_fechar);
    l->addLayout(botoes, 5, 0, 1, 4);
    l->setColumnStretch(1, 1);
    l->setRowStretch(3, 1);
    // Tab moves through bank, file, file button and grid; the buttons not named here keep their
    // default place in the order.
    setTabOrder(cbBanco, Edit2);
    setTabOrder(Edit2, b_arquivo);
    setTabOrder(b_arquivo, grade);

    b_arquivo->OnClick = [this] { b_arquivoClick(); };
    b_executar->OnClick = [this] { b_executarClick(); };
    b_processa->OnClick = [this] { b_processaClick(); };
    b_fechar->OnClick = [this] { Close(); };
    OnEscape = [this] { Close(); };

    // Q_Retorno_ and Upd_Retorno_ are configured together; Q_Retorno_ holds the rows a reader
    // fills and AplicaRetorno applies.
    ConfiguraQ_Retorno(Q_Retorno_, Upd_Retorno_);
    // A modality may have an item confirmed by an earlier return beside the one this return
    // answers: only items still awaiting confirmation, the latest sent first.
    Q_LocalizaPagamento_.setDatabaseName(QStringLiteral("Data_Base"));
    Q_LocalizaPagamento_.SQL.Add(
        QStringLiteral("select /*PRG# 3756*/ sequencial_item_pagamento from KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO"
                       " where id_titulo_pagar_modalidade = :id_titulo_pagar_modalidade"
                       " and (RETORNO is null or RETORNO <> 'O')"
                       " order by sequencial_item_pagamento desc"));
    Q_Banco_.setDatabaseName(QStringLiteral("Data_Base"));
    Q_Banco_.SQL.Add(QStringLiteral("select /*PRG# 3756*/ trim(RETORNO_PAGAMENTO_ELETRONICO) RETORNO_PAGAMENTO_ELETRONICO"
                                    " from KELTO_FIN.BANCO where CODIGO_BANCO = :banco"));
    Q_Ocorrencias_.setDatabaseName(QStringLiteral("Data_Base"));
    Q_Ocorrencias_.SQL.Add(QStringLiteral("select /*PRG# 3756*/ DESCRICAO from KELTO_FIN.OCORRENCIA_RETORNO"
                                          " where CODIGO_BANCO = :banco and CODIGO = :codigo"));
    // mostraLinhas here shows an empty grid with zero totals, because Q_Retorno_ is not active
    // yet.
    carregaBancos();
    mostraLinhas();
    resize(1100, 600);
}

void TF_Processar_Retorno_Host::carregaBancos()
{
    cbBanco->clear();
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // Banks with a blank reader name are left out by the query itself.
    q.SQL.Add(QStringLiteral("select /*PRG# 3756*/ CODIGO_BANCO, NOME, trim(RETORNO_PAGAMENTO_ELETRONICO) LEITOR"
                             " from KELTO_FIN.BANCO where trim(RETORNO_PAGAMENTO_ELETRONICO) is not null"
                             " order by CODIGO_BANCO"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString leitor = q.FieldByName(QStringLiteral("LEITOR")).AsString();
        // A bank is also skipped when resolve_ is missing or resolves the name to null, so every
        // listed bank has a callable reader.
        if (!resolve_ || !resolve_(leitor)) continue;  // a name the module has no reader for
        const int codigo = q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
        // The code is padded to three digits (bank 1 shows as "001 - " followed by its name) and
        // stored as the item's data; the reader name goes under UserRole + 1 for setBancoDoLeitor.
        cbBanco->addItem(
            QStringLiteral("%1 - %2").arg(codigo, 3, 10, QLatin1Char('0')).arg(q.FieldByName(QStringLiteral("NOME")).AsString()),
            QVariant::fromValue(codigo));
        cbBanco->setItemData(cbBanco->count() - 1, leitor, Qt::UserRole + 1);
    }
    q.Close();
    // No bank is chosen after loading, so banco() answers 0 until the clerk or a caller picks one.
    cbBanco->setCurrentIndex(-1);
    cbBanco->setPlaceholderText(texto("retorno.escolha_banco"));
}

bool TF_Processar_Retorno_Host::setBanco(int codigo)
{
    // Returns false for a code that carregaBancos did not list, that is, a bank without a
    // resolvable reader.
    const int i = cbBanco->findData(QVariant::fromValue(codigo));
    if (i < 0) return false;
    cbBanco->setCurrentIndex(i);
    return true;
}

// Reads 0 while nothing is chosen; callers treat any value of 0 or less as no bank.
int TF_Processar_Retorno_Host::banco() const { return cbBanco->currentIndex() < 0 ? 0 : cbBanco->currentData().toInt(); }

bool TF_Processar_Retorno_Host::setBancoDoLeitor(const QString& leitor)
{
    // When the chosen bank already reads with this reader, it is kept, so the clerk's choice
    // stands among banks that share a reader.
    if (cbBanco->currentIndex() >= 0 && cbBanco->currentData(Qt::UserRole + 1).toString() == leitor) return true;
    const int i = cbBanco->findData(leitor, Qt::UserRole + 1);
    // No bank in use reads with it: none stays chosen, so that no file is read as another bank's.
    cbBanco->setCurrentIndex(i);
    return i >= 0;
}

QString TF_Processar_Retorno_Host::Edit2Text() const { return Edit2->text(); }
void TF_Processar_Retorno_Host::setLabel8Caption(const QString& caption) { Label8->setText(caption); }
void TF_Processar_Retorno_Host::setB_processaEnabled(bool enabled)
{
    // The reader's permission is remembered so that atualizaBotao can later combine it with the
    // rows left to apply.
    leitorHabilita_ = enabled;
    b_processa->setEnabled(enabled);
}
void TF_Processar_Retorno_Host::Refresh() { repaint(); }

void TF_Processar_Retorno_Host::b_arquivoClick()
{
    ui::OpenFileOptions o;
    o.title = texto("retorno.dialogo_arquivo");
    o.filter = QStringLiteral("ret|*.ret|txt|*.txt|dat|*.dat");
    o.fileName = Edit2->text();
    o.mustExist = true;
    // The bank's return folder: where its accounts' returns are saved.
    if (const int b = banco(); b > 0) {
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.Add(QStringLiteral("select /*PRG# 3756*/ DIRETORIO_ARQUIVO_RETORNO from KELTO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO"
                                 " where CODIGO_BANCO = :banco and DIRETORIO_ARQUIVO_RETORNO is not null"
                                 " order by SEQUENCIAL_CONTA_CORRENTE"));
        q.ParamByName(QStringLiteral("banco")).setAsInteger(b);
        q.Open();
        if (!q.IsEmpty()) o.initialDir = q.Fields(0).AsString();
        q.Close();
    }
    // The file name is cleared only when both a folder was found and the current name lies outside
    // it.
    if (!o.initialDir.isEmpty() && QFileInfo(o.fileName).absolutePath() != QFileInfo(o.initialDir).absoluteFilePath())
        o.fileName.clear();  // a file of another folder would take the dialog there
    // A cancelled dialog leaves the file field as it was.
    if (const auto escolhido = ui::dialogs().openFile(o)) Edit2->setText(*escolhido);
}

QString TF_Processar_Retorno_Host::leitorDoBanco(int banco)
{
    // The reader name is read again from the bank table on each reading, not taken from the
    // combo's stored name.
    Q_Banco_.Close();
    Q_Banco_.ParamByName(QStringLiteral("banco")).setAsInteger(banco);
    Q_Banco_.Open();
    const QString nome =
        Q_Banco_.IsEmpty() ? QString() : Q_Banco_.FieldByName(QStringLiteral("RETORNO_PAGAMENTO_ELETRONICO")).AsString();
    Q_Banco_.Close();
    return nome;
}

void TF_Processar_Retorno_Host::limpaLeitura()
{
    // Clears the permission, the bank read for and the rows, so b_processa cannot apply a previous
    // file's rows.
    leitorHabilita_ = false;
    b_processa->setEnabled(false);
    bancoLido_ = 0;
    if (Q_Retorno_.Active()) Q_Retorno_.Close();
    mostraLinhas();
}

void TF_Processar_Retorno_Host::preparaLeitura()
{
    // Nothing of an earlier reading may be applied, nor stay on screen under this file's name.
    limpaLeitura();
    const QString caminho = Edit2->text().trimmed();
    QString problema;
    const QFileInfo info(caminho);
    // The checks run in order, and only the first one that fails is reported.
    if (banco() <= 0)  // a reader's own item whose reader no bank in use names
        problema = texto("retorno.sem_banco_leitura").arg(caminho);
    else if (caminho.isEmpty())
        problema = texto("retorno.sem_arquivo");
    else if (!info.exists())
        problema = texto("retorno.arquivo_inexistente").arg(caminho);
    else if (info.isDir())
        problema = texto("retorno.arquivo_pasta").arg(caminho);
    else if (!info.isFile())  // a FIFO, a device, a socket
        problema = texto("retorno.arquivo_especial").arg(caminho);
    else if (!info.isReadable())
        problema = texto("retorno.arquivo_ilegivel").arg(caminho);
    else if (info.size() == 0)
        problema = texto("retorno.arquivo_vazio").arg(caminho);
    if (!problema.isEmpty()) {
        ui::MessageDlg(problema, ui::MsgKind::Warning);
        Abort();
    }
    // bancoLido_ is set only once every check has passed; AplicaRetorno and the occurrence lookups
    // use it.
    bancoLido_ = banco();
}

QString TF_Processar_Retorno_Host::arquivoIlegivel() const
{
    return texto("retorno.arquivo_nao_e_retorno").arg(Edit2->text(), cbBanco->currentText());
}

void TF_Processar_Retorno_Host::recusaLeitura(const Exception& e)
{
    // The platform's bare conversion failure ("'' is not a valid integer value") says nothing of
    // the file; a reader's own message (an incomplete record or a bad date at a line, a line too
    // long, a file with no record of the layout) is told with the file and the bank it was read for.
    const bool bruta = e.Message().startsWith(u'\'') && e.Message().contains(QStringLiteral("' is not a valid "));
    ui::MessageDlg(bruta ? arquivoIlegivel()
                         : texto("retorno.leitura_recusada").arg(Edit2->text(), cbBanco->currentText(), e.Message()),
                   ui::MsgKind::Error);
    Abort();
}

void TF_Processar_Retorno_Host::leituraFalhou()
{
    // Shows whatever Q_Retorno_ holds after the failure, and disables applying whatever the reader
    // had allowed.
    mostraLinhas();
    leitorHabilita_ = false;
    b_processa->setEnabled(false);
    try {
        // Re-throws the exception that the catch (...) in b_executarClick is handling; only
        // conversion and input/output errors become a message and Abort, and any other kind leaves
        // this method unchanged.
        throw;
    } catch (const EConvertError& e) {
        recusaLeitura(e);
    } catch (const EInOutError& e) {
        recusaLeitura(e);
    }
}

void TF_Processar_Retorno_Host::b_executarClick()
{
    const int codigo = banco();
    // With no bank chosen, the earlier reading is cleared before the warning, so the grid does not
    // keep another file's rows.
    if (codigo <= 0) {
        limpaLeitura();
        ui::MessageDlg(texto("retorno.informe_banco"), ui::MsgKind::Warning);
        Abort();
    }
    const QString nome = leitorDoBanco(codigo);
    const TProcessarRetorno leitor = nome.isEmpty() || !resolve_ ? nullptr : resolve_(nome);
    if (!leitor) {
        limpaLeitura();
        ui::MessageDlg(texto("retorno.sem_leitor").arg(codigo), ui::MsgKind::Error);
        Abort();
    }
    preparaLeitura();
    // The reader takes a reference to a form pointer, so it needs a named pointer variable rather
    // than this.
    TF_Processar_Retorno* self = this;
    try {
        leitor(self);
    } catch (...) {
        leituraFalhou();
    }
    // Reached only after a successful reading; the grid, the totals and b_processa now reflect
    // what the reader produced.
    mostraLinhas();
}

void TF_Processar_Retorno_Host::b_processaClick()
{
    // Also called directly by DemoRetorno, not only by a click, so a disabled button means nothing
    // is done.
    if (!b_processa->isEnabled()) return;
    QString falha;
    {
        // A database another program holds is waited for, as long as the connection's busy
        // timeout: under the wait cursor, shown (and the window painted) before the wait starts.
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        // The destructor restores the cursor on every way out of the block, including an exception
        // no handler here catches.
        struct Restaura {
            ~Restaura() { QApplication::restoreOverrideCursor(); }
        } restaura;
        // Paints the wait cursor and the window before a possibly long database wait, without
        // running the clerk's clicks or keys.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        try {
            ultimoResumo = AplicaRetorno(db_, Q_Retorno_, bancoLido_);
        } catch (const EDatabaseBusy&) {
            falha = texto("retorno.banco_ocupado");
        } catch (const EDatabaseFull&) {
            falha = texto("retorno.banco_cheio");
        } catch (const EDatabaseIOError&) {
            falha = texto("retorno.banco_erro_disco");
        } catch (const EDatabaseReadOnly&) {
            falha = texto("retorno.banco_sem_gravacao");
        } catch (const EDatabaseCannotOpen&) {
            falha = texto("retorno.banco_sem_gravacao");
        } catch (const Exception& e) {
            falha = texto("retorno.falha_aplicar").arg(e.Message());
        }
    }
    // On failure, leitorHabilita_ and the button stay as they were, so the clerk can try to apply
    // the same reading again.
    if (!falha.isEmpty()) {
        ui::MessageDlg(falha, ui::MsgKind::Error);
        Abort();
    }
    // After a successful application, the button is disabled so the same rows are not applied
    // twice.
    leitorHabilita_ = false;
    b_processa->setEnabled(false);
    QString mensagem =
        texto("retorno.processado").arg(ultimoResumo.confirmados).arg(ultimoResumo.agendados).arg(ultimoResumo.rejeitados);
    if (ultimoResumo.ignorados > 0) mensagem += u' ' + texto("retorno.processado_sem_efeito").arg(ultimoResumo.ignorados);
    if (ultimoResumo.naoEnviados > 0) mensagem += u' ' + texto("retorno.processado_nao_enviados").arg(ultimoResumo.naoEnviados);
    ui::MessageDlg(mensagem, ui::MsgKind::Information);
}

QString TF_Processar_Retorno_Host::ocorrencias(int banco, const QStringList& codigos)
{
    QStringList textos;
    for (const QString& c : codigos) {
        // Empty codes are skipped. For codes "A1", "" and "B2", where only "A1" has a description,
        // the result is "A1 - its description; B2".
        if (c.isEmpty()) continue;
        Q_Ocorrencias_.Close();
        Q_Ocorrencias_.ParamByName(QStringLiteral("banco")).setAsInteger(banco);
        Q_Ocorrencias_.ParamByName(QStringLiteral("codigo")).setAsString(c);
        Q_Ocorrencias_.Open();
        textos << (Q_Ocorrencias_.IsEmpty() ? c : c + QStringLiteral(" - ") + Q_Ocorrencias_.Fields(0).AsString());
        Q_Ocorrencias_.Close();
    }
    return textos.join(QStringLiteral("; "));
}

void TF_Processar_Retorno_Host::atualizaBotao() { b_processa->setEnabled(leitorHabilita_ && totais.aAplicar() > 0); }

void TF_Processar_Retorno_Host::mostraLinhas()
{
    // Grid and totals start from zero on each call, so calling mostraLinhas again never counts a
    // row twice.
    grade->setRowCount(0);
    totais = {};
    if (Q_Retorno_.Active()) {
        // Walking the rows moves the cursor, so the current record is put back afterwards if its
        // bookmark is still valid.
        const Bookmark b = Q_Retorno_.GetBookmark();
        LinhasRetorno linhas(bancoLido_);
        for (Q_Retorno_.First(); !Q_Retorno_.Eof(); Q_Retorno_.Next()) {
            auto f = [this](const char* n) -> Field& { return Q_Retorno_.FieldByName(QString::fromLatin1(n)); };
            const double valor = f("VALOR_PAGAMENTO").AsFloat();
            QString situacao;
            // Each outcome adds to one counter; ignored rows and rows not found both count as
            // having no effect, and only paid, scheduled and rejected rows add to the value
            // totals.
            switch (linhas.linha(Q_Retorno_).desfecho) {
            case DesfechoLinha::Pago: situacao = texto("retorno.pago"), ++totais.pagos, totais.valorPago += valor; break;
            case DesfechoLinha::Agendado:
                situacao = texto("retorno.agendado"), ++totais.agendados, totais.valorAgendado += valor;
                break;
            case DesfechoLinha::Rejeitado:
                situacao = texto("retorno.rejeitado"), ++totais.rejeitados, totais.valorRejeitado += valor;
                break;
            case DesfechoLinha::JaAplicado: situacao = texto("retorno.ja_aplicado"), ++totais.jaAplicados; break;
            case DesfechoLinha::Ignorado: situacao = texto("retorno.sem_efeito"), ++totais.semEfeito; break;
            case DesfechoLinha::NaoEncontrado: situacao = texto("retorno.nao_encontrado"), ++totais.semEfeito; break;
            case DesfechoLinha::NaoEnviado: situacao = texto("retorno.nao_enviado"), ++totais.naoEnviados; break;
            }
            const QString tipo = f("TIPO").AsString();
            QStringList codigos;
            for (const char* ir : {"IR1", "IR2", "IR3", "IR4", "IR5"}) codigos << f(ir).AsString();
            // The cells are built in Coluna order, one per column.
            const QString textos[] = {
                f("ID").AsString(),
                situacao,
                f("CAMPO_TOTAL").AsString(),
                f("NUMERO_PAGAMENTO").AsString(),
                f("VALOR_PAGAMENTO").IsNull() ? QString() : FormataValor(valor),
                dataDe(f("DATA_VENCIMENTO")),
                dataDe(f("DATA_PAGAMENTO")),
                f("NUMERO_TITULO").AsString(),
                tipo == u"D"   ? texto("retorno.tipo_titulo")
                : tipo == u"T" ? texto("retorno.tipo_transferencia")
                               : texto("retorno.tipo_outro"),
                // The bank the file was read for where the reader names none (PagFor, Safra).
                ocorrencias(f("CODIGO_BANCO").IsNull() ? bancoLido_ : f("CODIGO_BANCO").AsInteger(), codigos),
            };
            // Each grid row is appended as its record is read, so grid rows follow Q_Retorno_'s
            // order.
            const int r = grade->rowCount();
            grade->insertRow(r);
            for (int c = 0; c < int(std::size(textos)); ++c) {
                auto* item = new QTableWidgetItem(textos[c]);
                if (c == int(Coluna::Valor) || c == int(Coluna::Id)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grade->setItem(r, c, item);
            }
        }
        if (Q_Retorno_.BookmarkValid(b)) Q_Retorno_.GotoBookmark(b);
    }
    // The already-applied and not-sent counts are appended only when they are above zero.
    lblTotais->setText(texto("retorno.totais")
                           .arg(totais.pagos)
                           .arg(FormataValor(totais.valorPago))
                           .arg(totais.agendados)
                           .arg(FormataValor(totais.valorAgendado))
                           .arg(totais.rejeitados)
                           .arg(FormataValor(totais.valorRejeitado))
                           .arg(totais.semEfeito)
                       + (totais.jaAplicados > 0 ? texto("retorno.totais_ja_aplicados").arg(totais.jaAplicados) : QString())
                       + (totais.naoEnviados > 0 ? texto("retorno.totais_nao_enviados").arg(totais.naoEnviados) : QString()));
    // Titles and values readable at a glance; a long occurrence text stays within reach. The
    // last column is left to stretch to the grid's edge: sized to its contents it would stop.
    for (int c = 0; c + 1 < grade->columnCount(); ++c) {
        grade->resizeColumnToContents(c);
        // Every column except the last is sized to its contents but capped at 320 pixels.
        grade->setColumnWidth(c, std::min(grade->columnWidth(c), 320));
    }
    // Runs after the totals are rebuilt, so the button reflects the rows now shown.
    atualizaBotao();
}

QString DemoRetorno(Database& db, int codigoBanco, const QString& arquivoRemessa, ResolveRetorno resolve)
{
    // The bank answers in the layout of the reader the bank table names, so a bank's own
    // generator and reader meet here without the demo knowing them.
    Query banco;
    banco.setDatabaseName(QStringLiteral("Data_Base"));
    banco.SQL.Add(QStringLiteral("select trim(RETORNO_PAGAMENTO_ELETRONICO) RETORNO_PAGAMENTO_ELETRONICO"
                                 " from KELTO_FIN.BANCO where CODIGO_BANCO = :banco"));
    banco.ParamByName(QStringLiteral("banco")).setAsInteger(codigoBanco);
    banco.Open();
    const QString leitor =
        banco.IsEmpty() ? QString() : banco.FieldByName(QStringLiteral("RETORNO_PAGAMENTO_ELETRONICO")).AsString();
    banco.Close();
    // The simulated bank answer assigns an outcome by item order: the third item is scheduled
    // three days ahead, the fourth is rejected, and the rest keep RespostaBanco's default outcome.
    const QStringList remessa = simulacao::LeArquivoBanco(arquivoRemessa);
    const std::optional<QStringList> simulado =
        simulacao::SimulaRetorno(leitor, remessa, QDate::currentDate(), [](int ordem, const QString&) {
            simulacao::RespostaBanco r;
            if (ordem == 3) r.desfecho = simulacao::Desfecho::Agendado, r.data = QDate::currentDate().addDays(3);
            if (ordem == 4) r.desfecho = simulacao::Desfecho::Rejeitado;
            return r;
        });
    // No simulation is available for this reader; the demo returns a message instead of throwing.
    if (!simulado)
        return QStringLiteral("%1: sem simulação de retorno para o leitor \"%2\" do banco %3")
            .arg(arquivoRemessa, leitor)
            .arg(codigoBanco);
    const QStringList& retorno = *simulado;
    const QFileInfo info(arquivoRemessa);
    // The return file is written next to the remittance with the same complete base name, so
    // "/x/REM01.txt" becomes "/x/REM01.RET".
    const QString caminho = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".RET");
    simulacao::GravaArquivoBanco(caminho, retorno);

    TF_Processar_Retorno_Host form(db, std::move(resolve));
    if (!form.setBanco(codigoBanco))
        throw Exception(QStringLiteral("O banco %1 não está entre os bancos com leitor de retorno.").arg(codigoBanco));
    form.Edit2->setText(caminho);
    // A refusal during the reading leaves this function as an EAbort, which is not caught here.
    form.b_executarClick();
    const int linhas = form.Q_Retorno().RecordCount();
    // b_processa is enabled only when the reader allowed applying and there are rows to apply;
    // otherwise nothing is applied.
    if (form.b_processa->isEnabled()) {
        // The clerk's "&Processa Retorno"; its closing message is answered here.
        ui::ScriptedDialogs ok;
        // The scripted dialogs answer OK to each message, and a caught EAbort is reported with the
        // last message that was shown.
        ok.setAnswerOkMessages(true);
        ui::ScopedDialogs seam(ok);
        try {
            form.b_processaClick();
        } catch (const EAbort&) {
            throw Exception(ok.messages().isEmpty() ? QStringLiteral("O retorno não foi processado.")
                                                    : ok.messages().last().text);
        }
    }
    const ResumoAplicacao& r = form.ultimoResumo;
    // Once applied, every row read is accounted for once by what applying made of it.
    const int contadas = r.confirmados + r.agendados + r.rejeitados + r.ignorados + r.naoEnviados;
    // A count of 0 means nothing was applied; otherwise, for example, 5 rows read must give 5 in
    // confirmed, scheduled, rejected, ignored and not-sent combined.
    if (contadas != 0 && contadas != linhas)
        throw Exception(QStringLiteral("O retorno %1 não fecha: %2 linhas lidas, %3 aplicadas ou deixadas de lado.")
                            .arg(caminho)
                            .arg(linhas)
                            .arg(contadas));
    QString linha = QStringLiteral("%1: %2 linhas lidas, %3 confirmadas, %4 agendadas, %5 rejeitadas")
                        .arg(caminho)
                        .arg(linhas)
                        .arg(r.confirmados)
                        .arg(r.agendados)
                        .arg(r.rejeitados);
    if (r.ignorados > 0) linha += QStringLiteral(", %1 sem efeito").arg(r.ignorados);
    if (r.naoEnviados > 0) linha += QStringLiteral(", %1 de pagamentos não enviados").arg(r.naoEnviados);
    return linha;
}

}  // namespace kelto::host
