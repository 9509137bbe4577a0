#pragma once
// A file's permission bits, and a umask of 0 for the life of a test: what a file or folder the
// program makes is given must not depend on a umask that would take rights away anyway.
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace kelto::teste {

// The permission bits of f, -1 when it cannot be read.
inline int ModoDe(const QString& f)
{
    struct stat st {};
    return ::stat(QFile::encodeName(f).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

struct UmaskZero {
    UmaskZero() : antes(::umask(0)) {}
    ~UmaskZero() { ::umask(antes); }
    UmaskZero(const UmaskZero&) = delete;
    UmaskZero& operator=(const UmaskZero&) = delete;
    mode_t antes;
};

}  // namespace kelto::teste
