#include "host/JanelaPrincipal.h"

#include "host/ModuloFinanceiro.h"
#include "host/TF_Nota_Faturada_Host.h"
#include "host/TF_Processar_Retorno_Host.h"
#include "host/TitulosBoletoHost.h"
#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Dialogs.h"
#include "platform/data/Database.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Button.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMap>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace kelto::host {

ObjetosHost& objetosHost()
{
    static ObjetosHost o;
    return o;
}

namespace {
template <typename T>
T* exige(T* objeto, const char* oQue, const std::string& entrada, Idioma idioma)
{
    if (!objeto)
        throw kelto::Exception(
            TextoHost("erro.sem_objeto", idioma).arg(TextoHost(oQue, idioma), QString::fromStdString(entrada)));
    return objeto;
}
}  // namespace

void chamaEntrada(ModuloFinanceiro& modulo, const frame::Entrada& entrada, bool modal, Idioma idioma)
{
    const std::string nome(entrada.nome);
    ObjetosHost& o = objetosHost();
    switch (entrada.tipo) {
    case frame::TipoEntrada::Formulario: modulo.formulario(nome.c_str(), modal); break;
    case frame::TipoEntrada::Gerador:
        exige(o.pagamento, "objeto.pagamentos", nome, idioma);
        modulo.gerador(nome.c_str(), o.pagamento, *exige(o.senha, "objeto.senha", nome, idioma));
        break;
    case frame::TipoEntrada::Retorno:
        exige(o.retorno, "objeto.retorno", nome, idioma);
        modulo.retorno(nome.c_str(), o.retorno);
        break;
    case frame::TipoEntrada::Boleto:
        exige(o.titulos, "objeto.titulos", nome, idioma);
        exige(o.rdprint, "objeto.rdprint", nome, idioma);
        modulo.boleto(nome.c_str(), o.titulos, o.rdprint);
        break;
    case frame::TipoEntrada::Duplicata:
        exige(o.nota, "objeto.nota", nome, idioma);
        modulo.duplicata(nome.c_str(), o.nota);
        break;
    case frame::TipoEntrada::Ciclo: break;  // the life cycle is the host's own sequence, not a menu item
    }
}

QString LegendaMenu(const QString& legenda, QString& usadas, bool abreDialogo)
{
    // Where a letter may take the "&": the initials of the words after the first (what tells the
    // items of a menu apart: "Remessa Safra"), the first word's, then any letter.
    QList<qsizetype> posicoes, demais;
    qsizetype primeira = -1;
    for (qsizetype i = 0; i < legenda.size(); ++i) {
        if (!legenda.at(i).isLetterOrNumber()) continue;
        const bool inicial = i == 0 || !legenda.at(i - 1).isLetterOrNumber();
        if (inicial && primeira < 0)
            primeira = i;
        else if (inicial)
            posicoes << i;
        else
            demais << i;
    }
    if (primeira >= 0) posicoes << primeira;
    posicoes << demais;
    QString r = legenda;
    for (qsizetype i : posicoes) {
        const QChar c = legenda.at(i).toLower();
        if (usadas.contains(c)) continue;
        usadas += c;
        r.insert(i, u'&');
        break;
    }
    if (abreDialogo) r += u"..."_s;
    return r;
}

JanelaPrincipal::JanelaPrincipal(ModuloFinanceiro& modulo, Idioma idioma, QWidget* parent)
    : QMainWindow(parent), aoFechar([] { QCoreApplication::quit(); }), idioma_(idioma), modulo_(modulo)
{
    setObjectName(u"JanelaPrincipal"_s);
    setWindowTitle(TextoHost("janela.titulo", idioma_));
    resize(800, 500);
    criaMenus();
    for (const char* nome : {"status_usuario", "status_empresa", "status_banco"}) {
        auto* campo = new QLabel(this);
        campo->setObjectName(QString::fromLatin1(nome));
        campo->setContentsMargins(4, 0, 16, 0);
        statusBar()->addWidget(campo);
    }
    // Not an empty grey area: the company and where to start.
    auto* painel = new QLabel(this);
    painel->setObjectName(u"painel"_s);
    painel->setAlignment(Qt::AlignCenter);
    painel->setTextFormat(Qt::PlainText);
    painel->setText(TextoHost("janela.painel", idioma_).arg(QString()));
    setCentralWidget(painel);
}

void JanelaPrincipal::mostraSessao(const SessaoHost& sessao)
{
    findChild<QLabel*>(u"status_usuario"_s)->setText(TextoHost("status.usuario", idioma_).arg(sessao.usuario));
    findChild<QLabel*>(u"status_empresa"_s)->setText(TextoHost("status.empresa", idioma_).arg(sessao.empresa));
    findChild<QLabel*>(u"status_banco"_s)->setText(TextoHost("status.banco", idioma_).arg(sessao.banco));
    setWindowTitle(sessao.empresa.isEmpty() ? TextoHost("janela.titulo", idioma_)
                                            : TextoHost("janela.titulo_empresa", idioma_).arg(sessao.empresa));
    findChild<QLabel*>(u"painel"_s)->setText(TextoHost("janela.painel", idioma_).arg(sessao.empresa));
}

JanelaPrincipal::~JanelaPrincipal()
{
    if (retorno_ && objetosHost().retorno == retorno_.get()) objetosHost().retorno = nullptr;
}

namespace {
Database& conectado(Idioma idioma)
{
    Database* db = Database::Find(u"Data_Base"_s);
    if (!db || !db->Connected()) throw kelto::Exception(TextoHost("erro.sem_conexao", idioma));
    return *db;
}

const frame::Entrada* entradaPorNome(std::string_view nome)
{
    for (const auto& e : frame::kEntradas)
        if (e.nome == nome) return &e;
    return nullptr;
}

QString nomeDe(const frame::Entrada& e) { return QString::fromLatin1(e.nome.data(), qsizetype(e.nome.size())); }

}  // namespace

void JanelaPrincipal::chamaBoleto(const frame::Entrada& entrada)
{
    ui::guard(this, [&] {
        conectado(idioma_);
        const LeiauteBoletoHost* l = LeiauteBoletoPorEntrada(nomeDe(entrada));
        if (!l) throw kelto::Exception(texto("boleto.sem_banco"));
        // A cancel stops the run before anything is numbered; a text that is no number is refused
        // in words that name the field, and asked again.
        QString proposto = QString::number(ProximoNumeroBoleto(l->banco));
        qint64 primeiro = 0;
        for (;;) {
            const std::optional<QString> numero =
                ui::InputQuery(texto("boleto.titulo"), texto("boleto.primeiro_numero"), proposto);
            if (!numero) {
                ui::MessageDlg(texto("boleto.cancelado"), ui::MsgKind::Information, ui::mbOKOnly);
                return;
            }
            bool ok = false;
            primeiro = numero->trimmed().toLongLong(&ok);
            if (ok && primeiro > 0) break;
            ui::MessageDlg(texto("boleto.numero_invalido").arg(*numero), ui::MsgKind::Error, ui::mbOKOnly);
            proposto = *numero;
        }
        Query titulos;
        ConfiguraTitulosBoleto(titulos, l->banco, primeiro);
        if (!rdprint_) rdprint_ = std::make_unique<TRDprint>();
        rdprint_->Titulo = l->nome;
        ObjetosHost& o = objetosHost();
        DataSet* ds = &titulos;
        o.titulos = ds;
        o.rdprint = rdprint_.get();
        struct Devolve {
            ~Devolve()
            {
                objetosHost().titulos = nullptr;
                objetosHost().rdprint = nullptr;
            }
        } devolve;
        chamaEntrada(modulo_, entrada, true, idioma_);
    });
}

void JanelaPrincipal::chamaDuplicata(const frame::Entrada& entrada)
{
    ui::guard(this, [&] {
        conectado(idioma_);
        if (!nota_) nota_ = std::make_unique<TF_Nota_Faturada_Host>();  // lives as long as the window
        const int pendentes = nota_->SelecionaPendentes();
        if (pendentes == 0) {
            ui::MessageDlg(texto("duplicata.nada_pendente"), ui::MsgKind::Information, ui::mbOKOnly);
            return;
        }
        objetosHost().nota = nota_.get();
        struct Devolve {
            ~Devolve() { objetosHost().nota = nullptr; }
        } devolve;
        chamaEntrada(modulo_, entrada, true, idioma_);
        // QuillStone asks nothing and shows nothing: the clerk is told what went to the printer.
        if (entrada.nome == "ex_impressao_duplicata_quillstone")
            ui::MessageDlg(texto("duplicata.quillstone_impressas").arg(nota_->ImpressasDaSelecao()).arg(pendentes),
                           ui::MsgKind::Information, ui::mbOKOnly);
    });
}

void JanelaPrincipal::chama(const frame::Entrada& entrada, bool modal)
{
    const QList<QWidget*> antes = QApplication::topLevelWidgets();
    ui::guard(this, [&] { chamaEntrada(modulo_, entrada, modal, idioma_); });
    if (!modal) posicionaNovos(antes);
}

QWidget* JanelaPrincipal::posicionaNovos(const QList<QWidget*>& antes)
{
    // Below the menu bar and a little to the right, so the window's menus stay within reach. The
    // module has made each one a window kept above this one before showing it: nothing here
    // changes its type or parent, which on a window already shown would have the window system
    // unmap it and map it again.
    const QPoint canto = mapToGlobal(QPoint(0, menuBar()->height())) + QPoint(24, 24);
    QWidget* ultimo = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !antes.contains(w)) {
            w->move(canto);
            ultimo = w;
        }
    if (ultimo) traz(ultimo);
    return ultimo;
}

void JanelaPrincipal::traz(QWidget* w)
{
    if (w->windowState() & Qt::WindowMinimized) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
}

bool JanelaPrincipal::naTela(const QWidget* w)
{
    // Shown for Qt is not yet on screen: minimized, or not mapped by the window system.
    const QWindow* janela = w->windowHandle();
    return w->isVisible() && !(w->windowState() & Qt::WindowMinimized) && janela && janela->isExposed();
}

QList<QWidget*> JanelaPrincipal::formulariosAbertos() const
{
    QList<QWidget*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->isWindow()) r << w;
    return r;
}

void JanelaPrincipal::closeEvent(QCloseEvent* e)
{
    // The module's modeless forms do not outlive the window: the program ends with it.
    for (QWidget* w : formulariosAbertos()) w->close();
    QMainWindow::closeEvent(e);
    if (aoFechar) aoFechar();
}

TF_Processar_Retorno_Host& JanelaPrincipal::formRetorno()
{
    if (!retorno_) {
        Database& db = conectado(idioma_);
        ModuloFinanceiro* modulo = &modulo_;
        retorno_ = std::make_unique<TF_Processar_Retorno_Host>(
            db, [modulo](const QString& nome) { return modulo->leitor(nome); }, this, idioma_);
        objetosHost().retorno = retorno_.get();
    }
    return *retorno_;
}

void JanelaPrincipal::abreRetorno()
{
    ui::guard(this, [&] { formRetorno().ShowModal(); });
}

void JanelaPrincipal::chamaLeitor(const frame::Entrada& entrada)
{
    ui::guard(this, [&] {
        TF_Processar_Retorno_Host& f = formRetorno();
        f.setBancoDoLeitor(nomeDe(entrada));
        const QString antes = f.Edit2->text();
        f.Edit2->clear();
        f.b_arquivoClick();
        if (f.Edit2->text().isEmpty()) {  // no file chosen: nothing to read
            f.Edit2->setText(antes);
            return;
        }
        f.preparaLeitura();
        try {
            chamaEntrada(modulo_, entrada, true, idioma_);
        } catch (...) {
            f.leituraFalhou();
        }
        f.mostraLinhas();
        f.ShowModal();
    });
}

void JanelaPrincipal::chamaGerador(const frame::Entrada& entrada)
{
    const QList<QWidget*> antes = QApplication::topLevelWidgets();
    ui::guard(this, [&] {
        conectado(idioma_);
        const QString item = LegendaEntrada(entrada.nome, idioma_);
        QWidget* lista = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == u"F_Enviar_Pagamento_Banco"_s) lista = w;
        if (!lista) {
            if (const frame::Entrada* abre = entradaPorNome("ex_enviar_pagamento_banco"))
                chamaEntrada(modulo_, *abre, false, idioma_);
            QWidget* aberta = posicionaNovos(antes);
            ui::MessageDlg(texto("remessa.escolha_pagamento").arg(item), ui::MsgKind::Information);
            if (aberta) traz(aberta);  // the message gave the focus back to the main window
            return;
        }
        // The item sends the payment the clerk sees selected: a list out of sight (minimized, or
        // not mapped) is brought back first, and the clerk chooses again.
        if (!naTela(lista)) {
            traz(lista);
            ui::MessageDlg(texto("remessa.lista_trazida").arg(item), ui::MsgKind::Information);
            traz(lista);
            return;
        }
        traz(lista);  // the list the item sends from, in front
        auto* grade = lista->findChild<ui::DBGrid*>(u"DBGrid1"_s);
        auto* enviar = lista->findChild<ui::SpeedButton*>(u"b_enviar"_s);
        DataSet* ds = grade ? grade->dataSet() : nullptr;
        if (!ds || !enviar || !ds->Active() || ds->IsEmpty()) {
            ui::MessageDlg(texto("remessa.lista_vazia").arg(item), ui::MsgKind::Information);
            return;
        }
        const QString pagamento = ds->FieldByName(u"SEQUENCIAL_PAGAMENTO"_s).AsString();
        const int codigoBanco = ds->FieldByName(u"CODIGO_BANCO"_s).AsInteger();
        if (ds->FieldByName(u"SITUACAO"_s).AsString() != u"A"_s) {
            ui::MessageDlg(texto("remessa.ja_enviado").arg(pagamento), ui::MsgKind::Information);
            return;
        }
        Query q;
        q.setDatabaseName(u"Data_Base"_s);
        q.SQL.Add(u"select trim(REMESSA_PAGAMENTO_ELETRONICO) GERADOR, NOME from KELTO_FIN.BANCO where CODIGO_BANCO = :banco"_s);
        q.ParamByName(u"banco"_s).setAsInteger(codigoBanco);
        q.Open();
        const QString gerador = q.IsEmpty() ? QString() : q.FieldByName(u"GERADOR"_s).AsString();
        const QString nomeBanco = q.IsEmpty() ? QString() : q.FieldByName(u"NOME"_s).AsString();
        q.Close();
        if (gerador != nomeDe(entrada)) {
            const QString doBanco = gerador.isEmpty()
                                        ? texto("remessa.sem_gerador")
                                        : texto("remessa.item_do_banco").arg(LegendaEntrada(gerador.toStdString(), idioma_));
            ui::MessageDlg(texto("remessa.outro_banco").arg(pagamento).arg(codigoBanco).arg(nomeBanco, item, doBanco),
                           ui::MsgKind::Warning);
            return;
        }
        if (!enviar->isEnabled()) {
            ui::MessageDlg(texto("remessa.sem_direito").arg(pagamento), ui::MsgKind::Warning);
            return;
        }
        // The list's own send: the clerk's password, then the bank's generator entry point with
        // the list and the password dialog, as the module hands them over.
        enviar->click();
    });
}

void JanelaPrincipal::criaMenus()
{
    QMenu* financeiro = menuBar()->addMenu(texto("menu.financeiro"));
    QMenu* remessa = menuBar()->addMenu(texto("menu.remessa"));
    QMenu* retorno = menuBar()->addMenu(texto("menu.retorno"));
    QMenu* impressao = menuBar()->addMenu(texto("menu.impressao"));
    // The letters each menu has given as mnemonics; those of the fixed items first.
    QMap<QMenu*, QString> usadas;
    usadas[financeiro] = u"s"_s;  // "&Sair" / "&Salir"; English "E&xit" takes x
    if (idioma_ == Idioma::Ingles) usadas[financeiro] = u"x"_s;
    usadas[retorno] = u"p"_s;    // "&Processar retorno..."
    usadas[impressao] = u"c"_s;  // "Impressão de &cheques..."
    QAction* processar = retorno->addAction(texto("menu.processar_retorno"));
    processar->setObjectName(u"processar_retorno"_s);
    connect(processar, &QAction::triggered, this, [this] { abreRetorno(); });
    retorno->addSeparator();
    for (const auto& e : frame::kEntradas) {
        const QString nome = nomeDe(e);
        QMenu* menu = nullptr;
        switch (e.tipo) {
        case frame::TipoEntrada::Ciclo: continue;
        case frame::TipoEntrada::Formulario: menu = financeiro; break;
        case frame::TipoEntrada::Gerador: menu = remessa; break;
        case frame::TipoEntrada::Retorno: menu = retorno; break;
        case frame::TipoEntrada::Boleto:
        case frame::TipoEntrada::Duplicata: menu = impressao; break;
        }
        QString legenda = LegendaEntrada(e.nome, idioma_);
        if (legenda.isEmpty()) legenda = nome;
        // Every item opens a dialog (a form, the file dialog, the password or the printer) but
        // QuillStone's duplicatas, which go to the printer at once.
        const bool abreDialogo = e.nome != "ex_impressao_duplicata_quillstone";
        QAction* a = menu->addAction(LegendaMenu(legenda, usadas[menu], abreDialogo));
        a->setObjectName(nome);
        a->setStatusTip(nome);
        if (e.tipo == frame::TipoEntrada::Retorno)
            connect(a, &QAction::triggered, this, [this, e] { chamaLeitor(e); });
        else if (e.tipo == frame::TipoEntrada::Gerador)
            connect(a, &QAction::triggered, this, [this, e] { chamaGerador(e); });
        else if (e.tipo == frame::TipoEntrada::Boleto)
            connect(a, &QAction::triggered, this, [this, e] { chamaBoleto(e); });
        else if (e.tipo == frame::TipoEntrada::Duplicata)
            connect(a, &QAction::triggered, this, [this, e] { chamaDuplicata(e); });
        else
            connect(a, &QAction::triggered, this, [this, e] { chama(e, true); });
        if (e.tipo == frame::TipoEntrada::Formulario) {
            QAction* semModal = menu->addAction(LegendaMenu(texto("menu.nao_modal").arg(legenda), usadas[menu], true));
            semModal->setObjectName(nome + u":modeless"_s);
            semModal->setStatusTip(nome);
            connect(semModal, &QAction::triggered, this, [this, e] { chama(e, false); });
        }
    }
    // The cheque form by its own name under the printing menu, as the clerks look for it.
    if (const frame::Entrada* e = entradaPorNome("ex_impressao_cheque_tovrena")) {
        impressao->addSeparator();
        QAction* cheques = impressao->addAction(texto("menu.impressao_cheques"));
        cheques->setStatusTip(nomeDe(*e));
        cheques->setObjectName(u"impressao_cheques"_s);
        const frame::Entrada entrada = *e;
        connect(cheques, &QAction::triggered, this, [this, entrada] { chama(entrada, false); });
    }
    financeiro->addSeparator();
    QAction* sair = financeiro->addAction(texto("menu.sair"));
    sair->setObjectName(u"sair"_s);
    connect(sair, &QAction::triggered, this, &QWidget::close);
}

}  // namespace kelto::host
