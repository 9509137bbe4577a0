#pragma once
// The ERP's login: user and password, checked by opening the connection.
#include "host/TextosHost.h"

#include <QDialog>
#include <functional>

class QDialogButtonBox;
class QLineEdit;

namespace kelto::host {

// Proves a user and password (opening the connection); false when refused, having told the clerk why.
using VerificaLogin = std::function<bool(const QString& usuario, const QString& senha)>;

class JanelaLogin : public QDialog {
    Q_OBJECT
public:
    explicit JanelaLogin(const QString& usuarioSugerido, Idioma idioma = IdiomaHost(), QWidget* parent = nullptr,
                         VerificaLogin verifica = {});
    QString usuario() const;
    QString senha() const;

    // OK with a blank user says so and keeps the dialog open on the user field. Then the check
    // runs with the window still in sight (its fields and buttons idle meanwhile); a refusal
    // keeps it open on the password, selected to be typed again.
    void accept() override;

private:
    Idioma idioma_;
    VerificaLogin verifica_;
    QLineEdit* usuario_;
    QLineEdit* senha_;
    QDialogButtonBox* botoes_;
};

}  // namespace kelto::host
