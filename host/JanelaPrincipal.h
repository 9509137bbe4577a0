#pragma once
// The ERP stand-in's main window: one menu item per entry point of the module, grouped as the
// module's table groups them, captioned in the clerk's words with a mnemonic, and "..." on every
// item that opens a dialog (the entry point's name is the item's object name and status tip); the
// status bar tells who is logged in, the current company and the database file. A modeless form
// of the module opens below the window's menu bar. Closing the window closes every form the
// module left open and ends the program's event loop.
#include "frame/EntradasModulo.h"
#include "host/TextosHost.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

namespace kelto::host {

class ModuloFinanceiro;
class TF_Nota_Faturada_Host;
class TF_Processar_Retorno_Host;

// Who works where: shown in the status bar and the window title.
struct SessaoHost {
    QString usuario;
    QString empresa;  // "1 - SERRA AZUL"
    QString banco;    // the database file
};

class JanelaPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit JanelaPrincipal(ModuloFinanceiro& modulo, Idioma idioma = IdiomaHost(), QWidget* parent = nullptr);
    ~JanelaPrincipal() override;

    // Calls one entry point with the host's objects; the module's exceptions go to the
    // application's exception handler (the module's error dialog once DBSync ran).
    void chama(const frame::Entrada& entrada, bool modal = true);

    // The host's return form (created on first use, once the module holds the connection): it
    // is the object the reader entry points receive. "Processar Retorno..." shows it; a reader's
    // own menu item asks for the file, calls that reader with the form and shows the rows.
    TF_Processar_Retorno_Host& formRetorno();
    void abreRetorno();
    void chamaLeitor(const frame::Entrada& entrada);

    // A remittance item: the payment selected in the open payment list goes to the bank through
    // the list's own send (the password, then the bank's generator entry point, which must be
    // this item's); with no list open, the list opens and the clerk is asked to choose; a list
    // out of sight is brought back and the clerk asked to choose again. A payment whose bank
    // sends through another generator is refused, saying which.
    void chamaGerador(const frame::Entrada& entrada);

    // The module's forms still open beside the window (modeless), the window's own excluded.
    QList<QWidget*> formulariosAbertos() const;

    // What ends the program once the window closed (the event loop's quit; tests replace it).
    std::function<void()> aoFechar;

    // The status bar's three fields (objects "status_usuario", "status_empresa", "status_banco")
    // and the title naming the company.
    void mostraSessao(const SessaoHost& sessao);
    // A boleto printer's menu item: the clerk gives the first bank number (the next free one is
    // proposed) and the bank's open titles go to the printer with the host's RDprint.
    void chamaBoleto(const frame::Entrada& entrada);
    // A duplicata printer's menu item: the invoice form with every duplicata still to print.
    void chamaDuplicata(const frame::Entrada& entrada);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void criaMenus();
    // The module's forms opened since antes: below the menu bar, the last one raised and active;
    // answers it (null when none opened). The module shows them kept above the main window.
    QWidget* posicionaNovos(const QList<QWidget*>& antes);
    void traz(QWidget* w);  // out of a minimized state, raised, active
    static bool naTela(const QWidget* w);
    QString texto(std::string_view chave) const { return TextoHost(chave, idioma_); }
    Idioma idioma_;
    ModuloFinanceiro& modulo_;
    std::unique_ptr<TF_Processar_Retorno_Host> retorno_;
    std::unique_ptr<TF_Nota_Faturada_Host> nota_;
    std::unique_ptr<TRDprint> rdprint_;
};

// The host's own objects that entry points receive by reference. Each is filled as the host
// side of the feature that uses it lands (its return-processing form, its invoice form, a titles
// data set, its RDprint); the generators get the payment list and password form the module
// itself passes them when it sends a payment.
struct ObjetosHost {
    TF_Enviar_Pagamento_Banco* pagamento = nullptr;
    TF_Enviar_Pagamento_Banco_Senha* senha = nullptr;
    TF_Processar_Retorno* retorno = nullptr;
    TF_Nota_Faturada* nota = nullptr;
    DataSet* titulos = nullptr;
    TRDprint* rdprint = nullptr;
};
ObjetosHost& objetosHost();

// Calls an entry point with the host's objects. An entry point whose object the host does not
// have yet is not called (it would be handed nothing to work on): that raises a
// kelto::Exception naming what is missing.
void chamaEntrada(ModuloFinanceiro& modulo, const frame::Entrada& entrada, bool modal, Idioma idioma = IdiomaHost());

// The item's caption with a mnemonic ("&") on its first letter not taken yet in its menu (the
// letters taken are kept in usadas), and "..." when the item opens a dialog.
QString LegendaMenu(const QString& legenda, QString& usadas, bool abreDialogo);

}  // namespace kelto::host
