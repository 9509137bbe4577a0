#pragma once
// The ERP's login: user and password, checked by opening the connection.
#include "host/TextosHost.h"

#include <QDialog>

class QLineEdit;

namespace kelto::host {

class JanelaLogin : public QDialog {
    Q_OBJECT
public:
    explicit JanelaLogin(const QString& usuarioSugerido, Idioma idioma = IdiomaHost(), QWidget* parent = nullptr);
    QString usuario() const;
    QString senha() const;

    // OK with a blank user says so and keeps the dialog open on the user field.
    void accept() override;

private:
    Idioma idioma_;
    QLineEdit* usuario_;
    QLineEdit* senha_;
};

}  // namespace kelto::host
