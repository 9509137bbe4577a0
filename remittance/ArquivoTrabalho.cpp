/*
 * Writes a payment file under a hidden working name ".NAME.envio" and gives it its final NAME only
 * when the send is confirmed. A marker ".NAME.envio.KEY" records the payment key alongside it.
 * Cria makes both files exclusively and holds an flock on the working file. Termina either renames
 * the file without replacing anything or deletes it with its marker, and the destructor ends an
 * unfinished run as unconfirmed. ArrumaPasta later settles leftovers: for each unlocked working
 * file it asks the caller whether a marked payment was recorded as sent, then names the file,
 * deletes it, or leaves it. The helpers stat and open paths without following symbolic links.
 */
#include "remittance/ArquivoTrabalho.h"

#include "platform/core/Excecoes.h"
#include "shared/U_Datamodule_Library.h"
#include "shared/U_RotinasTexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelto {

namespace {

// Appended after ".NAME" to form the working name; a marker adds "." and the payment key after it.
const QString kSufixo = QStringLiteral(".envio");

QByteArray Nome(const QString& caminho) { return QFile::encodeName(caminho); }

// Compares device and inode of the open descriptor with what the name holds now, via lstat. This
// tells whether the name was removed or replaced since the file was opened. The result is false
// when either stat fails.
bool MesmoArquivo(int fd, const QString& caminho)
{
    struct stat a, b;
    return ::fstat(fd, &a) == 0 && ::lstat(Nome(caminho).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool Comum(const QString& caminho)
{
    struct stat st;
    return ::lstat(Nome(caminho).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The name given without ever replacing a file that holds it: false with errno set.
bool RenomeiaSemSubstituir(const QString& de, const QString& para)
{
    const QByteArray a = Nome(de), b = Nome(para);
#ifdef RENAME_NOREPLACE
    // Fails with EEXIST when the target exists. EINVAL or ENOSYS mean the kernel or file system
    // lacks the flag, so the code falls through to link.
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system without the flag: a second link is refused when the name exists.
    if (::link(a.constData(), b.constData()) != 0) return false;
    ::unlink(a.constData());
    return true;
}

// A payment file's name as a send writes it: its file-name part in capitals, with an extension.
bool NomeDeEnvio(const QString& nome)
{
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    // For example, "PAG01.REM" passes. "pag01.rem" fails on case, ".REM" fails on its leading dot,
    // "PAG01." fails because the dot is last, and "PAG01" fails because it has no dot.
    return !nome.isEmpty() && !nome.startsWith(QLatin1Char('.')) && !nome.contains(QLatin1Char('/')) && ponto > 0
           && ponto < nome.size() - 1 && UpperCase(nome) == nome;
}

// ".NAME.envio" of a payment file NAME: NAME, or empty for a name no send makes.
QString NomeDoTrabalho(const QString& entrada)
{
    if (!entrada.startsWith(QLatin1Char('.')) || !entrada.endsWith(kSufixo)) return {};
    // For ".PAG01.REM.envio" (16 characters) this takes mid(1, 16-1-6 = 9), giving "PAG01.REM". A
    // marker such as ".PAG01.REM.envio.42" fails the suffix test above and yields an empty string.
    const QString nome = entrada.mid(1, entrada.size() - 1 - kSufixo.size());
    return NomeDeEnvio(nome) ? nome : QString();
}

void Registra(const QString& texto) { qWarning("kelto: %s", qPrintable(texto)); }

}  // namespace

// Uses lstat, so a symbolic link counts as existing even when its target is missing.
bool Existe(const QString& caminho)
{
    struct stat st;
    return ::lstat(Nome(caminho).constData(), &st) == 0;
}

// fsync on the folder carries a rename or unlink made in it to disk. Returns 0 or the errno value.
// O_NOFOLLOW refuses a link as the folder.
int SincronizaPasta(const QString& pasta)
{
    const int fd = ::open(Nome(pasta).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;
    const int r = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return r;
}

int AbreArquivoComum(const QString& caminho)
{
    // O_NONBLOCK keeps a FIFO or device from blocking the open before the regular-file check.
    // O_NOFOLLOW fails a link with ELOOP, and a non-regular file returns -1 with errno set to
    // EINVAL; DescreveErro gives both the "not a regular file" text.
    const int fd = ::open(Nome(caminho).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    const bool lido = ::fstat(fd, &st) == 0;
    if (!lido || !S_ISREG(st.st_mode)) {
        const int erro = lido ? EINVAL : errno;
        ::close(fd);
        errno = erro;
        return -1;
    }
    return fd;
}

QString DescreveErro(int erro)
{
    switch (erro) {
    case ENOSPC: return Traduz("o disco está cheio");
    case EDQUOT: return Traduz("a cota de disco do usuário acabou");
    case EIO: return Traduz("erro de leitura ou gravação no disco");
    case EROFS: return Traduz("o disco não permite gravação");
    case EACCES:
    case EPERM: return Traduz("acesso negado");
    case EISDIR: return Traduz("já existe uma pasta com esse nome");
    case ENOENT:
    case ENOTDIR: return Traduz("a pasta não existe");
    case ENAMETOOLONG: return Traduz("o nome do arquivo é longo demais");
    case ELOOP:
    case EINVAL: return Traduz("não é um arquivo comum");
    default: return QString::fromLocal8Bit(std::strerror(erro));
    }
}

// Maps a working path to its payment path, for example "/out/.PAG01.REM.envio" to
// "/out/PAG01.REM". Any other path comes back unchanged.
QString NomeDoPagamento(const QString& caminho)
{
    const QFileInfo i(caminho);
    const QString nome = NomeDoTrabalho(i.fileName());
    return nome.isEmpty() ? caminho : i.path() + QLatin1Char('/') + nome;
}

// With final "/out/PAG01.REM" and payment 42, the working name is "/out/.PAG01.REM.envio" and the
// marker is "/out/.PAG01.REM.envio.42". Nothing is created until Cria.
ArquivoTrabalho::ArquivoTrabalho(QString final, qint64 pagamento) : final_(std::move(final))
{
    const QFileInfo i(final_);
    trabalho_ = i.path() + QStringLiteral("/.") + i.fileName() + kSufixo;
    marca_ = trabalho_ + QLatin1Char('.') + QString::number(pagamento);
}

// A run never ended counts as unconfirmed: its working file and marker are removed.
ArquivoTrabalho::~ArquivoTrabalho()
{
    if (!terminado_) Termina(false);
}

ArquivoTrabalho::Criacao ArquivoTrabalho::Cria()
{
    // An entry already holding the final name makes the name taken. The rename at confirmation
    // refuses to replace one as well.
    if (Existe(final_)) return Criacao::NomeTomado;
    const QByteArray nome = Nome(trabalho_);
    // Another workstation's ArrumaPasta can delete an unlocked working file between open and
    // flock. If the name no longer holds this descriptor, the loop creates the file again. EEXIST
    // means a working file already exists and returns NomeTomado; any other failure throws.
    for (;;) {
        fd_ = ::open(nome.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            if (errno == EEXIST) return Criacao::NomeTomado;
            throw EInOutError(Traduz("Não foi possível criar o arquivo %1: %2").arg(final_, DescreveErro(errno)));
        }
        ::flock(fd_, LOCK_EX);
        // Another workstation's tidying may have taken it before the lock: make it again.
        if (MesmoArquivo(fd_, trabalho_)) break;
        ::close(fd_);
        fd_ = -1;
    }
    // O_EXCL makes a marker with the same key from another run return MarcaTomada. Termina(false)
    // then deletes only the working file, because marcaCriada_ is still false.
    const int m = ::open(Nome(marca_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (m < 0) {
        const int erro = errno;
        Termina(false);
        if (erro == EEXIST) return Criacao::MarcaTomada;
        throw EInOutError(Traduz("Não foi possível criar o arquivo %1: %2").arg(final_, DescreveErro(erro)));
    }
    ::close(m);
    marcaCriada_ = true;
    return Criacao::Criado;
}

bool ArquivoTrabalho::Intacto() const { return fd_ >= 0 && MesmoArquivo(fd_, trabalho_); }

void ArquivoTrabalho::Termina(bool confirmada)
{
    // Set first so the destructor does nothing more, even when no file was opened.
    terminado_ = true;
    if (fd_ < 0) return;
    const bool nosso = MesmoArquivo(fd_, trabalho_);  // what is under the name now is this run's file
    // When the name no longer holds this run's file, or the rename fails, erroNome_ records why.
    // The working file and marker then stay for ArrumaPasta to settle, and only a successful
    // rename syncs the folder and removes the marker.
    if (confirmada) {
        if (!nosso) {
            erroNome_ = ENOENT;
        } else if (!RenomeiaSemSubstituir(trabalho_, final_)) {
            erroNome_ = errno;
        } else {
            erroPasta_ = SincronizaPasta(QFileInfo(final_).absolutePath());
            if (marcaCriada_) ::unlink(Nome(marca_).constData());
        }
        if (erroNome_ != 0)
            Registra(QStringLiteral("the file %1 is recorded as sent but keeps its working name %2: %3")
                         .arg(final_, trabalho_, QString::fromLocal8Bit(std::strerror(erroNome_))));
    } else {
        // Deletes the working name only when it still holds this run's file, so a file another run
        // made under that name survives.
        if (nosso) ::unlink(Nome(trabalho_).constData());
        if (marcaCriada_) ::unlink(Nome(marca_).constData());
    }
    // Closing the descriptor also releases the flock.
    Fecha();
}

void ArquivoTrabalho::Fecha()
{
    ::close(fd_);
    fd_ = -1;
}

// Works in three passes. The first groups markers by working file, the second decides each working
// file, and the third deletes markers whose working file is gone. A blank folder name does
// nothing.
void ArrumaPasta(const QString& diretorio, const EnvioRegistrado& registrado)
{
    if (diretorio.trimmed().isEmpty()) return;
    const QDir pasta(diretorio);
    // Names starting with a dot are hidden, so QDir::Hidden is needed. The pattern matches both
    // working files and markers.
    const QStringList nomes =
        pasta.entryList({QStringLiteral(".*.envio*")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (nomes.isEmpty()) return;

    // Each working file's markers: the payments they name, and whether one could not be read.
    struct Marcas {
        QList<qint64> chaves;
        QStringList caminhos;
        bool duvida = false;
    };
    QHash<QString, Marcas> marcas;
    for (const QString& m : nomes) {
        const qsizetype ponto = m.lastIndexOf(QLatin1Char('.'));
        // ".PAG01.REM.envio.42" splits at its last dot into the working name ".PAG01.REM.envio"
        // and the suffix "42". A working file itself ends with the suffix and is skipped here.
        if (ponto <= 0 || m.endsWith(kSufixo)) continue;
        const QString trabalho = m.left(ponto);
        if (NomeDoTrabalho(trabalho).isEmpty()) continue;
        const QString sufixo = m.mid(ponto + 1);
        // At most 18 digits keeps toLongLong within qint64, since 10^18 - 1 is below its limit.
        bool numero = !sufixo.isEmpty() && sufixo.size() <= 18;
        for (const QChar c : sufixo) numero = numero && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // The entry is made even for an unreadable marker, so its working file is marked doubtful
        // and kept.
        Marcas& de = marcas[trabalho];
        if (!numero || !Comum(pasta.filePath(m))) {
            de.duvida = true;
            Registra(QStringLiteral("%1 is not a marker this module can read; it is left as it is").arg(pasta.filePath(m)));
            continue;
        }
        de.chaves << sufixo.toLongLong();
        de.caminhos << pasta.filePath(m);
    }

    for (const QString& entrada : nomes) {
        const QString nome = NomeDoTrabalho(entrada);
        if (nome.isEmpty()) continue;
        const QString trabalho = pasta.filePath(entrada);
        const QString final = pasta.filePath(nome);
        // A working file without markers gets an empty entry, which makes it doubtful below.
        const Marcas de = marcas.value(entrada);
        const int fd = AbreArquivoComum(trabalho);
        if (fd < 0) {
            // ENOENT means another process removed or renamed the file after the listing, so it is
            // skipped without a log entry.
            if (errno != ENOENT) Registra(QStringLiteral("%1 is not a regular file; it is left as it is").arg(trabalho));
            continue;
        }
        // Locked: a send still writing it, or waiting for its transaction to end.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !MesmoArquivo(fd, trabalho)) {
            ::close(fd);
            continue;
        }
        bool enviado = false, duvida = de.duvida || de.chaves.isEmpty();
        const QString nomePuro = QFileInfo(nome).completeBaseName();
        for (const qint64 k : de.chaves) {
            try {
                // Asks with the payment key and the file name without its last extension, for
                // example "PAG01" for "PAG01.REM". The first key recorded as sent ends the loop.
                enviado = registrado(k, nomePuro);
            } catch (const Exception& e) {
                duvida = true;
                Registra(QStringLiteral("%1 is kept: its payment could not be read (%2)").arg(trabalho, e.Message()));
            }
            if (enviado) break;
        }
        // If sent, the file takes its name without replacing anything, and its markers are removed
        // only after that rename. If not sent and every marker was read, the file and its markers
        // are deleted. Otherwise they are kept.
        if (enviado) {
            if (RenomeiaSemSubstituir(trabalho, final)) {
                SincronizaPasta(pasta.absolutePath());
                for (const QString& m : de.caminhos) ::unlink(Nome(m).constData());
            } else {
                Registra(QStringLiteral("%1 is recorded as sent but cannot take its name %2: %3")
                             .arg(trabalho, final, QString::fromLocal8Bit(std::strerror(errno))));
            }
        } else if (!duvida) {
            ::unlink(Nome(trabalho).constData());
            for (const QString& m : de.caminhos) ::unlink(Nome(m).constData());
        } else if (de.chaves.isEmpty() && !de.duvida) {
            // Only a working file with no marker at all is logged here; unreadable markers were
            // logged in the first pass.
            Registra(QStringLiteral("%1 names no payment; it is left as it is").arg(trabalho));
        }
        ::close(fd);
    }

    // A marker whose working file is gone: its send ended.
    for (auto i = marcas.cbegin(); i != marcas.cend(); ++i)
        if (!Existe(pasta.filePath(i.key())))
            for (const QString& m : i.value().caminhos) ::unlink(Nome(m).constData());
}

}  // namespace kelto
