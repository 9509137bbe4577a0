/*
 * Asks for a user and password and checks them on OK. A blank user is refused; otherwise the
 * optional check callback runs with the inputs disabled, and only its success closes the dialog as
 * accepted.
 */
#include "host/JanelaLogin.h"

#include "platform/ui/Dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace kelto::host {

JanelaLogin::JanelaLogin(const QString& usuarioSugerido, Idioma idioma, QWidget* parent, VerificaLogin verifica)
    : QDialog(parent), idioma_(idioma), verifica_(std::move(verifica))
{
    setWindowTitle(TextoHost("login.titulo", idioma));
    auto* layout = new QFormLayout(this);
    usuario_ = new QLineEdit(usuarioSugerido, this);
    senha_ = new QLineEdit(this);
    senha_->setEchoMode(QLineEdit::Password);
    layout->addRow(TextoHost("login.usuario", idioma), usuario_);
    layout->addRow(TextoHost("login.senha", idioma), senha_);
    botoes_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addRow(botoes_);
    connect(botoes_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // With a user already suggested, typing starts in the password.
    if (!usuarioSugerido.isEmpty()) senha_->setFocus();
}

// The user is trimmed, so spaces alone count as blank; the password is kept exactly as typed.
QString JanelaLogin::usuario() const { return usuario_->text().trimmed(); }
QString JanelaLogin::senha() const { return senha_->text(); }

void JanelaLogin::accept()
{
    if (usuario().isEmpty()) {
        ui::MessageDlg(TextoHost("login.sem_usuario", idioma_), ui::MsgKind::Error);
        usuario_->setFocus();
        return;
    }
    // Without a callback, any non-blank user is accepted.
    if (verifica_) {
        bool aceito = false;
        {
            // Shown, its fields and buttons idle: a second Enter does not start a second check
            // (the window itself stays enabled, so a message of the check is not born disabled).
            const QList<QWidget*> partes = {usuario_, senha_, botoes_};
            for (QWidget* w : partes) w->setEnabled(false);
            // The destructor re-enables the parts even if the check throws.
            struct Reabilita {
                const QList<QWidget*>& partes;
                ~Reabilita()
                {
                    for (QWidget* w : partes) w->setEnabled(true);
                }
            } reabilita{partes};
            aceito = verifica_(usuario(), senha());
        }
        if (!aceito) {
            senha_->setFocus();
            senha_->selectAll();
            return;
        }
    }
    QDialog::accept();
}

}  // namespace kelto::host
