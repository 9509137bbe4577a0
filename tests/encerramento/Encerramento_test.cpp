// Every way a host's process may end with the module loaded ends without a crash: after LibExit,
// after a failure that skipped LibExit (the module unloaded without it), and with the module still
// loaded at exit.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Encerramento, NoWayOutOfTheHostCrashes) {
    struct Caso {
        const char* modo;
        int codigo;
    };
    const Caso casos[] = {{"libexit", 0}, {"falha", 3}, {"sai", 4}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.modo);
        QTemporaryDir pasta;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(KELTO_HOST_ENCERRA), {QString::fromLatin1(k.modo), pasta.path()});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString saida = QString::fromLocal8Bit(p.readAll());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "crashed: " << saida.toStdString();
        EXPECT_EQ(p.exitCode(), k.codigo) << saida.toStdString();
    }
}

}  // namespace
