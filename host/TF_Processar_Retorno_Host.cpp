#include "host/TF_Processar_Retorno_Host.h"

#include "platform/core/Excecoes.h"
#include "platform/ui/EventGuard.h"
#include "tests/support/SimuladorBanco.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>

namespace kelto::host {

namespace {
const QStringList kColunas = {"ID", "SITUACAO", "CAMPO_TOTAL", "NUMERO_PAGAMENTO", "VALOR_PAGAMENTO",
                              "DATA_VENCIMENTO", "DATA_PAGAMENTO", "IR1", "NUMERO_TITULO", "TIPO"};
}

TF_Processar_Retorno_Host::TF_Processar_Retorno_Host(Database& db, ResolveRetorno resolve, QWidget* parent)
    : ui::Form(parent), db_(db), resolve_(std::move(resolve)) {
    setObjectName(QStringLiteral("F_Processar_Retorno"));
    setCaption(QStringLiteral("Processar Retorno"));
    edtBanco = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Label8 = new QLabel(QStringLiteral("Confirmação de Agendamento"), this);
    b_arquivo = new ui::SpeedButton(QStringLiteral("..."), this);
    b_executar = new ui::SpeedButton(QStringLiteral("&Executar"), this);
    b_processa = new ui::SpeedButton(QStringLiteral("&Processa Retorno"), this);
    b_processa->setEnabled(false);
    grade = new QTableWidget(this);
    grade->setColumnCount(static_cast<int>(kColunas.size()) + 1);
    grade->setHorizontalHeaderLabels(kColunas + QStringList{QStringLiteral("OCORRENCIAS")});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Banco"), this), 0, 0);
    l->addWidget(edtBanco, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Arquivo"), this), 1, 0);
    l->addWidget(Edit2, 1, 1);
    l->addWidget(b_arquivo, 1, 2);
    l->addWidget(b_executar, 1, 3);
    l->addWidget(Label8, 2, 0, 1, 2);
    l->addWidget(b_processa, 2, 3);
    l->addWidget(grade, 3, 0, 1, 4);

    b_arquivo->OnClick = [this] { b_arquivoClick(); };
    b_executar->OnClick = [this] { b_executarClick(); };
    b_processa->OnClick = [this] { b_processaClick(); };

    ConfiguraQ_Retorno(Q_Retorno_, Upd_Retorno_);
    Q_LocalizaPagamento_.setDatabaseName(QStringLiteral("Data_Base"));
    Q_LocalizaPagamento_.SQL.Add(QStringLiteral(
        "select sequencial_item_pagamento from KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO"
        " where id_titulo_pagar_modalidade = :id_titulo_pagar_modalidade"));
    Q_Banco_.setDatabaseName(QStringLiteral("Data_Base"));
    Q_Banco_.SQL.Add(QStringLiteral("select /*PRG# 3756*/ trim(RETORNO_PAGAMENTO_ELETRONICO) RETORNO_PAGAMENTO_ELETRONICO"
                                    " from KELTO_FIN.BANCO where CODIGO_BANCO = :banco"));
    Q_Ocorrencias_.setDatabaseName(QStringLiteral("Data_Base"));
    Q_Ocorrencias_.SQL.Add(QStringLiteral("select /*PRG# 3756*/ DESCRICAO from KELTO_FIN.OCORRENCIA_RETORNO"
                                          " where CODIGO_BANCO = :banco and CODIGO = :codigo"));
}

QString TF_Processar_Retorno_Host::Edit2Text() const { return Edit2->text(); }
void TF_Processar_Retorno_Host::setLabel8Caption(const QString& caption) { Label8->setText(caption); }
void TF_Processar_Retorno_Host::setB_processaEnabled(bool enabled) { b_processa->setEnabled(enabled); }
void TF_Processar_Retorno_Host::Refresh() { repaint(); }

void TF_Processar_Retorno_Host::b_arquivoClick() {
    ui::OpenFileOptions o;
    o.title = QStringLiteral("Arquivo de retorno");
    o.filter = QStringLiteral("ret|*.ret|txt|*.txt|dat|*.dat");
    o.fileName = Edit2->text();
    o.mustExist = true;
    if (const auto escolhido = ui::dialogs().openFile(o)) Edit2->setText(*escolhido);
}

void TF_Processar_Retorno_Host::b_executarClick() {
    bool ok = false;
    const int banco = edtBanco->text().trimmed().toInt(&ok);
    if (!ok) {
        ui::MessageDlg(QStringLiteral("Informe o banco."), ui::MsgKind::Warning);
        Abort();
    }
    Q_Banco_.Close();
    Q_Banco_.ParamByName(QStringLiteral("banco")).setAsInteger(banco);
    Q_Banco_.Open();
    const QString nome = Q_Banco_.IsEmpty() ? QString() : Q_Banco_.FieldByName(QStringLiteral("RETORNO_PAGAMENTO_ELETRONICO")).AsString();
    Q_Banco_.Close();
    const TProcessarRetorno leitor = nome.isEmpty() || !resolve_ ? nullptr : resolve_(nome);
    if (!leitor) {
        ui::MessageDlg(QStringLiteral("Não há leitor de retorno para o banco %1.").arg(banco), ui::MsgKind::Error);
        Abort();
    }
    TF_Processar_Retorno* self = this;
    try {
        leitor(self);
    } catch (...) {
        mostraLinhas();  // the rows read before a failure stay visible
        throw;
    }
    mostraLinhas();
}

void TF_Processar_Retorno_Host::b_processaClick() {
    try {
        ultimoResumo = AplicaRetorno(db_, Q_Retorno_);
    } catch (const Exception& e) {
        ui::MessageDlg(QStringLiteral("O retorno não foi processado; nada foi gravado.\r%1").arg(e.Message()),
                       ui::MsgKind::Error);
        Abort();
    }
    b_processa->setEnabled(false);
    ui::MessageDlg(QStringLiteral("Retorno processado: %1 confirmado(s), %2 agendado(s), %3 rejeitado(s).")
                       .arg(ultimoResumo.confirmados).arg(ultimoResumo.agendados).arg(ultimoResumo.rejeitados),
                   ui::MsgKind::Information);
}

QString TF_Processar_Retorno_Host::ocorrencias(int banco, const QStringList& codigos) {
    QStringList textos;
    for (const QString& c : codigos) {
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

void TF_Processar_Retorno_Host::mostraLinhas() {
    grade->setRowCount(0);
    if (!Q_Retorno_.Active()) return;
    const Bookmark b = Q_Retorno_.GetBookmark();
    Q_Retorno_.First();
    while (!Q_Retorno_.Eof()) {
        const int r = grade->rowCount();
        grade->insertRow(r);
        for (int c = 0; c < kColunas.size(); ++c)
            grade->setItem(r, c, new QTableWidgetItem(Q_Retorno_.FieldByName(kColunas[c]).AsString()));
        QStringList codigos;
        for (const char* ir : {"IR1", "IR2", "IR3", "IR4", "IR5"})
            codigos << Q_Retorno_.FieldByName(QString::fromLatin1(ir)).AsString();
        grade->setItem(r, kColunas.size(),
                       new QTableWidgetItem(ocorrencias(Q_Retorno_.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger(), codigos)));
        Q_Retorno_.Next();
    }
    if (Q_Retorno_.BookmarkValid(b)) Q_Retorno_.GotoBookmark(b);
    // Titles and values readable at a glance; a long occurrence text stays within reach.
    grade->resizeColumnsToContents();
    for (int c = 0; c < grade->columnCount(); ++c)
        grade->setColumnWidth(c, std::min(grade->columnWidth(c), 320));
}

QString DemoRetorno(Database& db, int codigoBanco, const QString& arquivoRemessa, ResolveRetorno resolve) {
    // The bank answers in the layout of the reader the bank table names, so a bank's own
    // generator and reader meet here without the demo knowing them.
    Query banco;
    banco.setDatabaseName(QStringLiteral("Data_Base"));
    banco.SQL.Add(QStringLiteral("select trim(RETORNO_PAGAMENTO_ELETRONICO) RETORNO_PAGAMENTO_ELETRONICO"
                                 " from KELTO_FIN.BANCO where CODIGO_BANCO = :banco"));
    banco.ParamByName(QStringLiteral("banco")).setAsInteger(codigoBanco);
    banco.Open();
    const QString leitor = banco.IsEmpty() ? QString() : banco.FieldByName(QStringLiteral("RETORNO_PAGAMENTO_ELETRONICO")).AsString();
    banco.Close();
    const QStringList remessa = simulacao::LeArquivoBanco(arquivoRemessa);
    const std::optional<QStringList> simulado = simulacao::SimulaRetorno(
        leitor, remessa, QDate::currentDate(), [](int ordem, const QString&) {
            simulacao::RespostaBanco r;
            if (ordem == 3) r.desfecho = simulacao::Desfecho::Agendado, r.data = QDate::currentDate().addDays(3);
            if (ordem == 4) r.desfecho = simulacao::Desfecho::Rejeitado;
            return r;
        });
    if (!simulado)
        return QStringLiteral("%1: sem simulação de retorno para o leitor \"%2\" do banco %3")
            .arg(arquivoRemessa, leitor).arg(codigoBanco);
    const QStringList& retorno = *simulado;
    const QFileInfo info(arquivoRemessa);
    const QString caminho = info.path() + u'/' + info.completeBaseName() + QStringLiteral(".RET");
    simulacao::GravaArquivoBanco(caminho, retorno);

    TF_Processar_Retorno_Host form(db, std::move(resolve));
    form.edtBanco->setText(QString::number(codigoBanco));
    form.Edit2->setText(caminho);
    form.b_executarClick();
    const int linhas = form.Q_Retorno().RecordCount();
    ResumoAplicacao r;
    if (form.b_processa->isEnabled()) r = AplicaRetorno(db, form.Q_Retorno());
    return QStringLiteral("%1: %2 linhas lidas, %3 confirmadas, %4 agendadas, %5 rejeitadas")
        .arg(caminho).arg(linhas).arg(r.confirmados).arg(r.agendados).arg(r.rejeitados);
}

}  // namespace kelto::host
