/*
 * Shows the error message of any exception routed to it, in a fixed-size modal dialog. Translate
 * sends messages without the posting marker down one path: it keeps the raw text in
 * sMensagemTecnica, puts the database's rewording of it in Memo1, then shows the dialog modally.
 * Messages with the marker go down another path: InconsistenciaContabil runs the recording block,
 * opens the inconsistency list, shows it only when it has rows, and then in every case frees the
 * list and runs the clearing block. F_Erro is shared state: the handler returned by TratadorF_Erro
 * reads it on every call, and CriarF_Erro and LiberarF_Erro set it.
 */
#include "shared/U_Erro.h"

#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventGuard.h"
#include "shared/U_ProcessarContabilizacaoInconsistencia.h"
#include "shared/U_Datamodule_Library.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

namespace kelto {

// Null before CriarF_Erro and after LiberarF_Erro; the handler tests it on every exception.
TF_Erro* F_Erro = nullptr;

const QString TF_Erro::kMarcadorContabil = QStringLiteral("CTB_ONLINE");

// One anonymous block, joined with no separator; the leading spaces of the middle piece keep BEGIN
// apart from the call.
QString TF_Erro::SqlGravaInconsistencia()
{
    return QStringLiteral("BEGIN") + QStringLiteral("  KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
           + QStringLiteral("END;");
}

// Calls the package's zera_inconsistencia and then deletes every row of the table, both in one
// block and so in one execution.
QString TF_Erro::SqlZeraInconsistencia()
{
    return QStringLiteral("BEGIN") + QStringLiteral("  KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
           + QStringLiteral("  DELETE KELTO_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;");
}

namespace {

// Runs a block on Data_Base with a Query of its own that is destroyed on return; a failing ExecSQL
// leaves the exception to the caller.
void executa(const QString& bloco)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(bloco);
    q.ExecSQL();
}

}  // namespace

TF_Erro::TF_Erro(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setCaption(Traduz("Mensagem"));
    // A dialog with its title bar, not a bare panel: the clerk sees what it is and can move it
    // off the data it speaks of.
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // No picture of our own: a navy frame stands for the background image.
    setStyleSheet(QStringLiteral("#F_Erro { border: 2px solid navy; }"));

    const QColor navy(0, 0, 128);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Read-only but selectable, so the clerk can copy part of the text without editing it.
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette mp = Memo1->palette();
    mp.setColor(QPalette::Text, navy);
    mp.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(mp);

    SpeedButton1 = new ui::SpeedButton(Traduz("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    QFont bf = SpeedButton1->font();
    bf.setBold(true);
    SpeedButton1->setFont(bf);
    QPalette bp = SpeedButton1->palette();
    bp.setColor(QPalette::ButtonText, navy);
    SpeedButton1->setPalette(bp);
    SpeedButton1->setFixedSize(75, 25);
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(Traduz("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(Traduz("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    // Added to the form as well as the menu, so Return closes the dialog from anywhere in its
    // window, with or without the menu open.
    addAction(Fechar1);
    ui::connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });
    // The button, the menu item and Return all end the same way, with mrOk.
    ui::connectGuarded(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request gives the point in Memo1's coordinates; popup needs screen coordinates.
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Memo1->mapToGlobal(p)); });

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(70, 20, 20, 12);  // the icon's place on the left
    lay->addWidget(Memo1, 1);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch(1);
    baixo->addWidget(SpeedButton1);
    lay->addLayout(baixo);
}

void TF_Erro::Translate(QObject*, const Exception& E)
{
    // Case-sensitive, as the posting package writes the marker.
    if (!E.Message().contains(kMarcadorContabil)) {
        // Stored before the query, so the copy action always pairs the shown text with its own raw
        // message.
        sMensagemTecnica = E.Message();
        {
            // Scoped so the query is closed before the modal loop starts; a failing Open leaves
            // Translate here, before ShowModal.
            Query q;
            q.setDatabaseName(QStringLiteral("Data_Base"));
            q.SQL.Add(QStringLiteral("select kelto.pkg_erro.mensagem_erro(:1) mensagem from dual"));
            // The raw message is bound to :1 and goes to the database as-is, never spliced into
            // the statement text.
            q.ParamByName(QStringLiteral("1")).setAsString(E.Message());
            q.Open();
            Memo1->setPlainText(q.FieldByName(QStringLiteral("mensagem")).AsString());
        }
        ShowModal();
        return;
    }
    // This path leaves Memo1 and sMensagemTecnica as they were from the previous error.
    InconsistenciaContabil();
}

void TF_Erro::InconsistenciaContabil()
{
    // Runs outside the try: if recording fails, no list exists yet and the clearing block is not
    // run.
    executa(SqlGravaInconsistencia());
    // The closing block runs whether the list was shown, not shown, or failed on the way.
    auto fecha = [] {
        delete F_ProcessarContabilizacaoInconsistencia;
        // The global is cleared before the clearing block runs, so a failing block never leaves it
        // pointing at a freed form.
        F_ProcessarContabilizacaoInconsistencia = nullptr;
        executa(SqlZeraInconsistencia());
    };
    try {
        F_ProcessarContabilizacaoInconsistencia = new TF_ProcessarContabilizacaoInconsistencia();
        Query& q = *F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
        q.Close();
        // The constructor already opened the query; closing and reopening runs the select again.
        q.Open();
        // An empty list shows no window, but the rows are still cleared by fecha below.
        if (!q.IsEmpty()) F_ProcessarContabilizacaoInconsistencia->ShowModal();
    } catch (...) {
        try {
            fecha();
        } catch (...) {
            // The first failure is the one that reaches the handler.
        }
        // Rethrows the exception caught by the outer catch, since the inner one was handled and
        // discarded.
        throw;
    }
    // On the normal path a failure of fecha reaches the caller directly.
    fecha();
}

void CriarF_Erro() { F_Erro = new TF_Erro(); }

void LiberarF_Erro()
{
    // F_Erro is cleared before the unique_ptr deletes the dialog at scope end, so the handler
    // never sees a dialog being destroyed; a null F_Erro deletes nothing.
    std::unique_ptr<TF_Erro> erro(F_Erro);
    F_Erro = nullptr;
}

ui::ExceptionHandler TratadorF_Erro()
{
    // F_Erro is read when an exception arrives, not when the handler is made, so the handler can
    // be installed before CriarF_Erro.
    return [](QObject* Sender, const Exception& E) {
        if (F_Erro) {
            F_Erro->Translate(Sender, E);
            return;
        }
        ui::MessageDlg(E.Message(), ui::MsgKind::Error, ui::mbOKOnly);
    };
}

// Setting the modal result ends the ShowModal started by Translate.
void TF_Erro::SpeedButton1Click() { setModalResult(ui::mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // Joined with newlines: a heading, the shown text, a blank line, a second heading, then the
    // raw message.
    const QStringList linhas{
        QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
        QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica,
    };
    QGuiApplication::clipboard()->setText(linhas.join(u'\n'));
}

}  // namespace kelto
