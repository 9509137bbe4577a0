#pragma once
// What the boleto and duplicata tests share: a copy of the demo database per test on
// "Data_Base", the working folder moved into the test's folder, the scripted dialog seam and the
// dot-matrix queue pointed at a file; the printed bytes read back with the ESC/P reader.
#include "database/CriarBanco.h"
#include "database/Rotinas.h"
#include "platform/data/Database.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/textprint/LeitorEscP.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace kelto::teste {

// Runs a print that must stop, for want of a dot-matrix queue, with the message that says so.
void ParaSemFila(const std::function<void()>& imprime);

struct Roteiro : ui::ScriptedDialogs {
    Roteiro()
    {
        onUnexpected = [](const QString& why) { ADD_FAILURE() << why.toStdString(); };
    }
};

class BancoDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    QVariant valor(const QString& sql);
    QStringList coluna(const QString& sql);
    QByteArray fila() const;
    // The texts of each printed form as "line:column cpi[b] text", in the order printed.
    QList<QStringList> folhas(double gradeCpi) const;

    QTemporaryDir pasta_;
    QString arquivo_, fila_, anterior_;
    std::shared_ptr<sql::Connection> con_;
    std::unique_ptr<Database> db_;
    Roteiro roteiro;
    std::unique_ptr<ui::ScopedDialogs> seam_;
    QByteArray filaAnterior_;
};

QByteArray Conteudo(const QString& caminho);
QString Descreve(const leitor::Texto& t);

}  // namespace kelto::teste

#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
