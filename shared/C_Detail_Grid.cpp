/*
 * A modal record editor over a caller's DataSet. The three public entry points store the mode and
 * data set and show the form. FormActivate puts the data set into edit or insert state, or
 * disables the controls for viewing. The OK, Cancela and close handlers post or cancel through the
 * same pointer, and press_ok tells FormClose whether OK came first.
 */
#include "shared/C_Detail_Grid.h"

#include "platform/data/DataSet.h"
#include "shared/U_Datamodule_Library.h"

#include <QCoreApplication>

namespace kelto {

// The original stores colours as 0x00BBGGRR: 16752029 = 0xFF9D9D.
const QColor TF_Detail_Grid::kAzulClaro(0x9D, 0x9D, 0xFF);

TF_Detail_Grid::TF_Detail_Grid(QWidget* parent)
    : TF_ToolBar_Form(parent, {.cor = kAzulClaro, .alturaTopo = 2, .botao = QSize(67, 26)})
{
    setObjectName(QStringLiteral("F_Detail_Grid"));
    setCaption(Traduz("Inserir o nome"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);
    AdicionaOKCancela(
        B_OK, B_Cancela, Traduz("&OK"), Traduz("&Cancela"), [this] { B_OKClick(); }, [this] { B_CancelaClick(); });
    OnActivate = [this] { FormActivate(); };
    OnClose = [this](ui::CloseAction& a) { FormClose(a); };
    OnKeyPress = [this](QChar& key) { FormKeyPress(key); };
}

ui::ModalResult TF_Detail_Grid::NovoRegistro(DataSet& CurrentTable) { return mostra(u'N', CurrentTable); }
ui::ModalResult TF_Detail_Grid::AlteraRegistro(DataSet& CurrentTable) { return mostra(u'A', CurrentTable); }
ui::ModalResult TF_Detail_Grid::ConsultaRegistro(DataSet& CurrentTable) { return mostra(u'C', CurrentTable); }

ui::ModalResult TF_Detail_Grid::mostra(QChar op, DataSet& table)
{
    // Both must be set before ShowModal, since FormActivate reads them when the form comes up.
    operation = op;
    MainTable = &table;
    return ShowModal();
}

void TF_Detail_Grid::focaPrimeiro()
{
    if (FirstTabField) FirstTabField->setFocus();
}

void TF_Detail_Grid::FormActivate()
{
    // Reset on each activation so that a close before OK cancels.
    press_ok = false;
    // Shown without a data set, the form reports it and quits the application.
    if (!MainTable) {
        ui::MessageDlg(Traduz("Procedimento inválido de ativação do formulário."), ui::MsgKind::Error, ui::mbOKOnly);
        QCoreApplication::quit();
        return;
    }
    if (operation == u'A') {
        MainTable->Edit();
        focaPrimeiro();
    } else if (operation == u'N') {
        MainTable->Insert();
        focaPrimeiro();
    } else if (operation == u'C') {
        // Tab order from the first control; a disabled control leaves the chain of focusable ones.
        QWidget* w = this;
        // Each pass takes the first enabled, tab-focusable control of this form after the last one
        // disabled. Disabling it drops it from the next search, and the loop ends when none is
        // left.
        for (;;) {
            QWidget* next = nullptr;
            for (QWidget* c = w->nextInFocusChain(); c && c != this; c = c->nextInFocusChain()) {
                if (c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && isAncestorOf(c)) {
                    next = c;
                    break;
                }
            }
            if (!next) break;
            next->setEnabled(false);
            w = next;
        }
        // Re-enabled so OK can still close the view, whatever the loop reached.
        B_OK->setEnabled(true);
    }
}

void TF_Detail_Grid::B_OKClick()
{
    // Set before Close so that FormClose does not cancel what was just posted.
    press_ok = true;
    // An edit still holding typed text (the tool-bar buttons never take the focus) writes it
    // when Post asks the data-aware controls.
    if (operation == u'A') {
        MainTable->Post();
        MainTable->Refresh();
        Close();
    } else if (operation == u'N') {
        MainTable->Post();
        MainTable->Refresh();
        MainTable->Insert();
        focaPrimeiro();
    } else if (operation == u'C') {
        Close();
    }
}

void TF_Detail_Grid::B_CancelaClick()
{
    if (MainTable) MainTable->Cancel();
    Close();
}

void TF_Detail_Grid::FormClose(ui::CloseAction&)
{
    if (!press_ok) B_CancelaClick();
}

void TF_Detail_Grid::FormKeyPress(QChar& key) { EnterComoTab(*this, key, true, false); }

}  // namespace kelto
