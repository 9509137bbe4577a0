// kelto-criar-banco: creates a new database file from the schema, with or without the demo data.
//   kelto-criar-banco [--sem-demo] [--bradesco=pagfor|v2|cnab240] ARQUIVO
// The demo users' password comes from $KELTO_DEMO_PASSWORD, or is typed (not echoed); when
// neither, a random one is generated and shown once. It is never taken from the command line,
// where other users could read it.
#include "database/Configuracao.h"
#include "database/CriarBanco.h"
#include "platform/core/Excecoes.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Every rejected command line ends through here, so the process exits with status 2 for usage
// errors and with 1 for a failed creation or mismatched passwords.
int Uso()
{
    std::fprintf(stderr, "uso: kelto-criar-banco [--sem-demo] [--bradesco=pagfor|v2|cnab240] ARQUIVO\n"
                         "  A senha dos usuarios de demonstracao vem de KELTO_DEMO_PASSWORD ou e digitada;\n"
                         "  sem nenhuma das duas, uma senha e gerada e mostrada uma vez.\n");
    return 2;
}

// The prompt goes to stderr so that stdout carries only the results. Echo is turned off only when
// tcgetattr succeeds, that is when stdin is a terminal. Otherwise the line is read as it comes.
QString LeSemEco(const char* pergunta)
{
    std::fprintf(stderr, "%s", pergunta);
    termios antigo{};
    bool tty = tcgetattr(STDIN_FILENO, &antigo) == 0;
    if (tty) {
        termios novo = antigo;
        novo.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also discards input typed before the change, so nothing typed early is taken
        // as the password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &novo);
    }
    // getline drops the newline. At end of input the line stays empty, which the caller treats as
    // a request to generate a password.
    std::string linha;
    std::getline(std::cin, linha);
    if (tty) tcsetattr(STDIN_FILENO, TCSAFLUSH, &antigo);
    // The Enter key was not echoed, so this newline moves later output off the prompt line.
    std::fprintf(stderr, "\n");
    return QString::fromStdString(linha);
}

QString GeraSenha()
{
    // The alphabet leaves out l, o, I, O, 0 and 1. That leaves 24 lowercase letters, 24 uppercase
    // letters and 8 digits, 56 in all. bounded(56) returns 0 to 55, so the terminating NUL at
    // index 56 is never picked.
    static const char kAlfabeto[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString s;
    for (int k = 0; k < 14; ++k) s += QLatin1Char(kAlfabeto[QRandomGenerator::system()->bounded(56)]);
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    kelto::db::OpcoesCriacao opcoes;
    QString arquivo;
    // mid(1) drops the program's own name.
    const QStringList args = app.arguments().mid(1);
    for (const QString& a : args) {
        if (a == QLatin1String("--sem-demo")) {
            opcoes.comDemo = false;
        } else if (a.startsWith(QLatin1String("--bradesco="))) {
            // 11 is the length of "--bradesco=". For example, "--bradesco=v2" leaves "v2". An
            // unknown value is a usage error.
            const QString v = a.mid(11);
            if (v == QLatin1String("pagfor"))
                opcoes.bradesco = kelto::db::VarianteBradesco::PagFor;
            else if (v == QLatin1String("v2"))
                opcoes.bradesco = kelto::db::VarianteBradesco::PagForV2;
            else if (v == QLatin1String("cnab240"))
                opcoes.bradesco = kelto::db::VarianteBradesco::Cnab240;
            else
                return Uso();
        } else if (a.startsWith(QLatin1String("-")) || !arquivo.isEmpty()) {
            return Uso();
        } else {
            arquivo = a;
        }
    }
    if (arquivo.isEmpty()) return Uso();

    bool mostrar = false;
    if (opcoes.comDemo) {
        // The environment variable comes first. An empty value counts the same as an unset one.
        opcoes.senhaDemo = qEnvironmentVariable("KELTO_DEMO_PASSWORD");
        // The prompt appears only on a terminal. In a script or pipe without the variable, a
        // password is generated instead. A blank first answer skips the confirmation.
        if (opcoes.senhaDemo.isEmpty() && isatty(STDIN_FILENO)) {
            QString s1 = LeSemEco("Senha dos usuarios de demonstracao (vazio: gerar uma): ");
            if (!s1.isEmpty()) {
                QString s2 = LeSemEco("Repita a senha: ");
                // A mismatch ends with status 1 before the database is touched.
                if (s1 != s2) {
                    std::fprintf(stderr, "As senhas digitadas nao conferem.\n");
                    return 1;
                }
                opcoes.senhaDemo = s1;
            }
        }
        // Reached when no password came from the variable or the keyboard. Only this path sets
        // mostrar, so a password the user chose is never printed.
        if (opcoes.senhaDemo.isEmpty()) {
            opcoes.senhaDemo = GeraSenha();
            mostrar = true;
        }
    }

    // Only kelto::Exception is reported. Its message is converted to the local 8-bit encoding for
    // stderr, and the exit status is 1.
    try {
        kelto::db::CriarBanco(arquivo, opcoes);
    } catch (const kelto::Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().toLocal8Bit().constData());
        return 1;
    }

    QTextStream out(stdout);
    out << "Banco de dados criado: " << arquivo << "\n";
    if (opcoes.comDemo) {
        out << "Usuarios de demonstracao: " << kelto::db::UsuariosDemo().join(QStringLiteral(", "))
            << " (FINANCEIRO pode enviar pagamentos ao banco)\n";
        if (mostrar) out << "Senha gerada (mostrada somente agora): " << opcoes.senhaDemo << "\n";
    }
    // The role message is printed only when the variable named by kVariavelSenhaRole is unset or
    // empty.
    if (qEnvironmentVariableIsEmpty(kelto::db::kVariavelSenhaRole))
        out << "Senha da role KELTO_USER guardada em " << kelto::db::ArquivoConfiguracao() << " (modo 0600)\n";
    return 0;
}
