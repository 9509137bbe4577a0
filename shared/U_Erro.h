#pragma once
// The error dialog of the whole module. Translate is the application's exception handler: it
// shows, instead of the raw text, the friendly message the database's error package gives for
// it, and the pop-up menu copies both texts to the clipboard. A message carrying "CTB_ONLINE"
// (an online accounting posting that failed) goes to the list of posting inconsistencies.
//
// Asking the database for the friendly text may itself fail (a lost connection): that failure
// leaves Translate and the dialog is not shown for the exception.
#include "platform/core/Excecoes.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Form.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

namespace kelto {

class TF_Erro : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    void Translate(QObject* Sender, const Exception& E);
    void SpeedButton1Click();             // closes the dialog with mrOk
    void Copiarinformaestcnicas1Click();  // both texts to the clipboard

    QPlainTextEdit* Memo1;
    ui::SpeedButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

    const QString& mensagemTecnica() const { return sMensagemTecnica; }

    // The markers and statements of the posting-inconsistency path.
    static const QString kMarcadorContabil;  // "CTB_ONLINE"
    static QString SqlGravaInconsistencia();
    static QString SqlZeraInconsistencia();

private:
    void InconsistenciaContabil();

    QString sMensagemTecnica;
};

extern TF_Erro* F_Erro;

// The shared instance: created into F_Erro, and freed (F_Erro is cleared before the dialog goes).
void CriarF_Erro();
void LiberarF_Erro();
// The application's exception handler: F_Erro's Translate. Once F_Erro is gone the handler
// falls back to the default one instead of reaching a freed dialog.
ui::ExceptionHandler TratadorF_Erro();

}  // namespace kelto
