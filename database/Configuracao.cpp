#include "database/Configuracao.h"

#include "platform/core/Excecoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelto::db {
namespace {

constexpr QFileDevice::Permissions kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString GeraSenha()
{
    // 24 characters from a 62-letter alphabet: about 143 bits from the system's secure source.
    static const char kAlfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int k = 0; k < 24; ++k) s += QLatin1Char(kAlfabeto[QRandomGenerator::system()->bounded(62)]);
    return s;
}

// Creates the file empty with mode 0600 before anything secret goes into it, so there is no
// moment when it is readable by others.
void CriaArquivoPrivado(const QString& caminho)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QByteArray c = QFile::encodeName(caminho);
    int fd = ::open(c.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) throw EInOutError(QStringLiteral("Não foi possível criar o arquivo de configuração %1.").arg(caminho));
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
}

}  // namespace

QString ArquivoConfiguracao()
{
    QString env = qEnvironmentVariable("KELTO_SETTINGS_FILE");
    if (!env.isEmpty()) return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/kelto/kelto.ini");
}

QString PastaDados()
{
    QString p = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kelto/");
    return QDir::cleanPath(p) + QLatin1Char('/');
}

QString SenhaRoleKelto(bool gerarSeFaltar)
{
    QString env = qEnvironmentVariable(kVariavelSenhaRole);
    if (!env.isEmpty()) return env;
    const QString arquivo = ArquivoConfiguracao();
    {
        QSettings s(arquivo, QSettings::IniFormat);
        QString v = s.value(QString::fromLatin1(kChaveSenhaRole)).toString();
        if (!v.isEmpty()) return v;
    }
    if (!gerarSeFaltar) return {};

    CriaArquivoPrivado(arquivo);
    const QString senha = GeraSenha();
    {
        // A temporary file QSettings may write first is private as well.
        const mode_t antiga = ::umask(077);
        QSettings s(arquivo, QSettings::IniFormat);
        s.setValue(QString::fromLatin1(kChaveSenhaRole), senha);
        s.sync();
        ::umask(antiga);
        if (s.status() != QSettings::NoError)
            throw EInOutError(QStringLiteral("Não foi possível gravar o arquivo de configuração %1.").arg(arquivo));
    }
    // QSettings may have replaced the file; the new one must be private too.
    if (!QFile::setPermissions(arquivo, kSoDono))
        throw EInOutError(QStringLiteral("Não foi possível proteger o arquivo de configuração %1.").arg(arquivo));
    return senha;
}

}  // namespace kelto::db
