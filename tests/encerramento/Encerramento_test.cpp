// Every way a host's process may end with the module loaded ends without a crash: after LibExit,
// after a failure that skipped LibExit (the module unloaded without it), and with the module still
// loaded at exit.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Encerramento, NoWayOutOfTheHostCrashes)
{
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
        if (QLatin1String(k.modo) == QLatin1String("sai")) {
            // exit() unwinds no stack: what the program's objects hold is never freed, by design of
            // that way out, so a leak check (under the sanitizers) has nothing to say about it.
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(QStringLiteral("ASAN_OPTIONS"),
                            ambiente.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
            p.setProcessEnvironment(ambiente);
        }
        p.start(QStringLiteral(KELTO_HOST_ENCERRA), {QString::fromLatin1(k.modo), pasta.path()});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString saida = QString::fromLocal8Bit(p.readAll());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "crashed: " << saida.toStdString();
        EXPECT_EQ(p.exitCode(), k.codigo) << saida.toStdString();
    }
}

}  // namespace
