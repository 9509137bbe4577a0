#include "host/JanelaLogin.h"

#include "platform/ui/Dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace kelto::host {

JanelaLogin::JanelaLogin(const QString& usuarioSugerido, Idioma idioma, QWidget* parent) : QDialog(parent), idioma_(idioma)
{
    setWindowTitle(TextoHost("login.titulo", idioma));
    auto* layout = new QFormLayout(this);
    usuario_ = new QLineEdit(usuarioSugerido, this);
    senha_ = new QLineEdit(this);
    senha_->setEchoMode(QLineEdit::Password);
    layout->addRow(TextoHost("login.usuario", idioma), usuario_);
    layout->addRow(TextoHost("login.senha", idioma), senha_);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addRow(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (!usuarioSugerido.isEmpty()) senha_->setFocus();
}

QString JanelaLogin::usuario() const { return usuario_->text().trimmed(); }
QString JanelaLogin::senha() const { return senha_->text(); }

void JanelaLogin::accept()
{
    if (usuario().isEmpty()) {
        ui::MessageDlg(TextoHost("login.sem_usuario", idioma_), ui::MsgKind::Error);
        usuario_->setFocus();
        return;
    }
    QDialog::accept();
}

}  // namespace kelto::host
