#pragma once
// The golden-file comparison of the generator tests: a generated file against the one kept
// beside its test, line by line and then whole.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kelto::teste {

// The lines of a file without their CR LF; a line not ended by CR LF keeps what it has.
inline QStringList Linhas(const QByteArray& arquivo)
{
    QStringList r;
    for (const QByteArray& l : arquivo.split('\n')) {
        if (l.isEmpty()) continue;
        r << QString::fromLatin1(l.endsWith('\r') ? l.chopped(1) : l);
    }
    return r;
}

// KELTO_GRAVAR_GOLDEN=1 writes the golden file instead of comparing, and fails the test: a file
// written so must be read by hand before it is kept, and a variable left set never turns a
// golden test green.
inline void ConfereGolden(const QByteArray& gerado, const QString& caminho)
{
    SCOPED_TRACE(caminho.toStdString());
    QFile golden(caminho);
    if (qEnvironmentVariableIntValue("KELTO_GRAVAR_GOLDEN") == 1) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write(gerado);
        ADD_FAILURE() << "golden file written, not compared: read it by hand, then run the test without "
                         "KELTO_GRAVAR_GOLDEN";
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QByteArray esperado = golden.readAll();
    const QStringList e = Linhas(esperado), g = Linhas(gerado);
    ASSERT_EQ(g.size(), e.size());
    for (int i = 0; i < e.size(); ++i) {
        SCOPED_TRACE(QStringLiteral("linha %1").arg(i + 1).toStdString());
        EXPECT_EQ(g[i].toStdString(), e[i].toStdString());
    }
    EXPECT_EQ(gerado, esperado);
}

}  // namespace kelto::teste
