#pragma once
// A fake lp and lpstat first in PATH, for the tests of a CUPS queue: lp writes down its arguments
// and environment, keeps the job it was given (lp.job, each job appended) and answers as the test
// tells it (Responde), kills its caller (MataQuemChama) or never answers (NaoResponde); lpstat -a says every queue accepts jobs, lpstat -p answers Estado.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace kelto::teste {

class LpFalso {
public:
    LpFalso() : pasta_(dir_.path())
    {
        Escreve(QStringLiteral("lp"), "#!/bin/sh\n"
                                      "d=\"$(dirname \"$0\")\"\n"
                                      "env > \"$d/lp.env\"\n"
                                      "echo \"$@\" > \"$d/lp.args\"\n"
                                      "[ -f \"$d/lp.mata\" ] && kill -9 $PPID\n"
                                      "[ -f \"$d/lp.demora\" ] && exec sleep 60\n"
                                      "codigo=$(cat \"$d/lp.codigo\" 2>/dev/null || echo 0)\n"
                                      "[ -f \"$d/lp.saida\" ] && cat \"$d/lp.saida\" >&2\n"
                                      "for a; do job=\"$a\"; done\n"
                                      "[ \"$codigo\" = 0 ] && cat \"$job\" >> \"$d/lp.job\"\n"
                                      "exit $codigo\n");
        Escreve(QStringLiteral("lpstat"),
                "#!/bin/sh\n"
                "d=\"$(dirname \"$0\")\"\n"
                "env > \"$d/lpstat.env\"\n"
                "if [ \"$1\" = -a ]; then echo \"$2 accepting requests since Wed 16 Dec 2026 09:00:00\"; exit 0; fi\n"
                "cat \"$d/lpstat.saida\" 2>/dev/null\n"
                "exit 0\n");
        antes_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(pasta_) + ':' + antes_);
    }
    ~LpFalso() { qputenv("PATH", antes_); }
    LpFalso(const LpFalso&) = delete;
    LpFalso& operator=(const LpFalso&) = delete;

    void Responde(int codigo, const QByteArray& saida)
    {
        Grava(QStringLiteral("lp.codigo"), QByteArray::number(codigo));
        Grava(QStringLiteral("lp.saida"), saida);
    }
    // lp kills the process that runs it, as a run cut short while the job is handed over.
    void MataQuemChama() { Grava(QStringLiteral("lp.mata"), "1"); }
    // lp never answers, as a spooler that hangs.
    void NaoResponde() { Grava(QStringLiteral("lp.demora"), "1"); }
    void Estado(const QByteArray& saida) { Grava(QStringLiteral("lpstat.saida"), saida); }
    QByteArray Le(const QString& nome) const
    {
        QFile f(pasta_ + u'/' + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray Trabalhos() const { return Le(QStringLiteral("lp.job")); }

private:
    void Grava(const QString& nome, const QByteArray& b) const
    {
        QFile f(pasta_ + u'/' + nome);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(b);
    }
    void Escreve(const QString& nome, const QByteArray& script) const
    {
        Grava(nome, script);
        QFile::setPermissions(pasta_ + u'/' + nome, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QTemporaryDir dir_;
    QString pasta_;
    QByteArray antes_;
};

}  // namespace kelto::teste
