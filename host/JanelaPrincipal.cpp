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
#include "platform/ui/EventGuard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>

using namespace Qt::StringLiterals;

namespace kelto::host {

ObjetosHost& objetosHost() {
    static ObjetosHost o;
    return o;
}

namespace {
template <typename T>
T* exige(T* objeto, const QString& oQue, const std::string& entrada) {
    if (!objeto)
        throw kelto::Exception(u"O programa principal ainda não tem %1 para %2."_s.arg(oQue, QString::fromStdString(entrada)));
    return objeto;
}
}  // namespace

void chamaEntrada(ModuloFinanceiro& modulo, const frame::Entrada& entrada, bool modal) {
    const std::string nome(entrada.nome);
    ObjetosHost& o = objetosHost();
    switch (entrada.tipo) {
    case frame::TipoEntrada::Formulario:
        modulo.formulario(nome.c_str(), modal);
        break;
    case frame::TipoEntrada::Gerador:
        exige(o.pagamento, u"a lista de pagamentos"_s, nome);
        modulo.gerador(nome.c_str(), o.pagamento, *exige(o.senha, u"a tela de senha"_s, nome));
        break;
    case frame::TipoEntrada::Retorno:
        exige(o.retorno, u"a tela de processamento de retorno"_s, nome);
        modulo.retorno(nome.c_str(), o.retorno);
        break;
    case frame::TipoEntrada::Boleto:
        exige(o.titulos, u"os títulos"_s, nome);
        exige(o.rdprint, u"a impressora RDprint"_s, nome);
        modulo.boleto(nome.c_str(), o.titulos, o.rdprint);
        break;
    case frame::TipoEntrada::Duplicata:
        exige(o.nota, u"a nota faturada"_s, nome);
        modulo.duplicata(nome.c_str(), o.nota);
        break;
    case frame::TipoEntrada::Ciclo:
        break;  // the life cycle is the host's own sequence, not a menu item
    }
}

JanelaPrincipal::JanelaPrincipal(ModuloFinanceiro& modulo, Idioma idioma, QWidget* parent)
    : QMainWindow(parent), idioma_(idioma), modulo_(modulo) {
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

void JanelaPrincipal::mostraSessao(const SessaoHost& sessao) {
    findChild<QLabel*>(u"status_usuario"_s)->setText(TextoHost("status.usuario", idioma_).arg(sessao.usuario));
    findChild<QLabel*>(u"status_empresa"_s)->setText(TextoHost("status.empresa", idioma_).arg(sessao.empresa));
    findChild<QLabel*>(u"status_banco"_s)->setText(TextoHost("status.banco", idioma_).arg(sessao.banco));
    setWindowTitle(sessao.empresa.isEmpty() ? TextoHost("janela.titulo", idioma_)
                                            : TextoHost("janela.titulo_empresa", idioma_).arg(sessao.empresa));
    findChild<QLabel*>(u"painel"_s)->setText(TextoHost("janela.painel", idioma_).arg(sessao.empresa));
}

JanelaPrincipal::~JanelaPrincipal() {
    if (retorno_ && objetosHost().retorno == retorno_.get())
        objetosHost().retorno = nullptr;
}

namespace {
Database& conectado() {
    Database* db = Database::Find(u"Data_Base"_s);
    if (!db || !db->Connected())
        throw kelto::Exception(u"O módulo financeiro ainda não recebeu a conexão com o banco de dados."_s);
    return *db;
}

}  // namespace

void JanelaPrincipal::chamaBoleto(const frame::Entrada& entrada) {
    ui::guard(this, [&] {
        conectado();
        const LeiauteBoletoHost* l = LeiauteBoletoPorEntrada(QString::fromLatin1(entrada.nome.data(), qsizetype(entrada.nome.size())));
        if (!l) throw kelto::Exception(u"Nenhum banco atende este boleto."_s);
        const QString numero = ui::InputBox(u"Impressão de Boletos"_s, u"Número do primeiro boleto:"_s,
                                            QString::number(ProximoNumeroBoleto(l->banco)));
        Query titulos;
        ConfiguraTitulosBoleto(titulos, l->banco, StrToInt64(numero));
        if (!rdprint_) rdprint_ = std::make_unique<TRDprint>();
        rdprint_->Titulo = l->nome;
        ObjetosHost& o = objetosHost();
        DataSet* ds = &titulos;
        o.titulos = ds;
        o.rdprint = rdprint_.get();
        struct Devolve {
            ~Devolve() {
                objetosHost().titulos = nullptr;
                objetosHost().rdprint = nullptr;
            }
        } devolve;
        chamaEntrada(modulo_, entrada, true);
    });
}

void JanelaPrincipal::chamaDuplicata(const frame::Entrada& entrada) {
    ui::guard(this, [&] {
        conectado();
        if (!nota_) nota_ = std::make_unique<TF_Nota_Faturada_Host>();  // lives as long as the window
        nota_->SelecionaPendentes();
        objetosHost().nota = nota_.get();
        struct Devolve {
            ~Devolve() { objetosHost().nota = nullptr; }
        } devolve;
        chamaEntrada(modulo_, entrada, true);
    });
}

void JanelaPrincipal::chama(const frame::Entrada& entrada, bool modal) {
    ui::guard(this, [&] { chamaEntrada(modulo_, entrada, modal); });
}

TF_Processar_Retorno_Host& JanelaPrincipal::formRetorno() {
    if (!retorno_) {
        Database* db = Database::Find(u"Data_Base"_s);
        if (!db || !db->Connected())
            throw kelto::Exception(u"O módulo financeiro ainda não recebeu a conexão com o banco de dados."_s);
        ModuloFinanceiro* modulo = &modulo_;
        retorno_ = std::make_unique<TF_Processar_Retorno_Host>(
            *db, [modulo](const QString& nome) { return modulo->leitor(nome); }, this);
        objetosHost().retorno = retorno_.get();
    }
    return *retorno_;
}

void JanelaPrincipal::abreRetorno() {
    ui::guard(this, [&] { formRetorno().ShowModal(); });
}

void JanelaPrincipal::chamaLeitor(const frame::Entrada& entrada) {
    ui::guard(this, [&] {
        TF_Processar_Retorno_Host& f = formRetorno();
        const QString antes = f.Edit2->text();
        f.Edit2->clear();
        f.b_arquivoClick();
        if (f.Edit2->text().isEmpty()) {  // no file chosen: nothing to read
            f.Edit2->setText(antes);
            return;
        }
        try {
            chamaEntrada(modulo_, entrada, true);
        } catch (...) {
            f.mostraLinhas();  // the rows read before a failure stay visible
            throw;
        }
        f.mostraLinhas();
        f.ShowModal();
    });
}

void JanelaPrincipal::criaMenus() {
    QMenu* financeiro = menuBar()->addMenu(TextoHost("menu.financeiro", idioma_));
    QMenu* remessa = menuBar()->addMenu(TextoHost("menu.remessa", idioma_));
    QMenu* retorno = menuBar()->addMenu(TextoHost("menu.retorno", idioma_));
    QMenu* impressao = menuBar()->addMenu(TextoHost("menu.impressao", idioma_));
    QAction* processar = retorno->addAction(TextoHost("menu.processar_retorno", idioma_));
    processar->setObjectName(u"processar_retorno"_s);
    connect(processar, &QAction::triggered, this, [this] { abreRetorno(); });
    retorno->addSeparator();
    for (const auto& e : frame::kEntradas) {
        const QString nome = QString::fromLatin1(e.nome.data(), qsizetype(e.nome.size()));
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
        QAction* a = menu->addAction(legenda);
        a->setObjectName(nome);
        a->setStatusTip(nome);
        if (e.tipo == frame::TipoEntrada::Retorno)
            connect(a, &QAction::triggered, this, [this, e] { chamaLeitor(e); });
        else if (e.tipo == frame::TipoEntrada::Boleto)
            connect(a, &QAction::triggered, this, [this, e] { chamaBoleto(e); });
        else if (e.tipo == frame::TipoEntrada::Duplicata)
            connect(a, &QAction::triggered, this, [this, e] { chamaDuplicata(e); });
        else
            connect(a, &QAction::triggered, this, [this, e] { chama(e, true); });
        if (e.tipo == frame::TipoEntrada::Formulario) {
            QAction* semModal = menu->addAction(TextoHost("menu.nao_modal", idioma_).arg(legenda));
            semModal->setObjectName(nome + u":modeless"_s);
            semModal->setStatusTip(nome);
            connect(semModal, &QAction::triggered, this, [this, e] { chama(e, false); });
        }
    }
    // The cheque form by its own name under the printing menu, as the clerks look for it.
    for (const auto& e : frame::kEntradas)
        if (e.nome == "ex_impressao_cheque_tovrena") {
            impressao->addSeparator();
            QAction* cheques = impressao->addAction(TextoHost("menu.impressao_cheques", idioma_));
            cheques->setStatusTip(QString::fromLatin1(e.nome.data(), qsizetype(e.nome.size())));
            cheques->setObjectName(u"impressao_cheques"_s);
            connect(cheques, &QAction::triggered, this, [this, e] { chama(e, false); });
        }
    financeiro->addSeparator();
    QAction* sair = financeiro->addAction(TextoHost("menu.sair", idioma_));
    sair->setObjectName(u"sair"_s);
    connect(sair, &QAction::triggered, this, &QWidget::close);
}

}  // namespace kelto::host
