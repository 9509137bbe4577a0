/*
 * Gives each test its own copy of the password-protected demo database, registered as "Data_Base",
 * and moves the working folder into the test's temporary folder. It also installs the scripted
 * dialogs and points the dot-matrix queue variable at a file in that folder; TearDown undoes all
 * of this. The helpers read the queue back as raw bytes or as ESC/P pages, each text rendered by
 * Descreve.
 */
#include "tests/boleto/Fixture.h"

#include "platform/core/Excecoes.h"
#include "tests/support/ModeloDemo.h"

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;

namespace kelto::teste {
namespace {
const QString kSenha = u"demo-123"_s;
}  // namespace

void ParaSemFila(const std::function<void()>& imprime)
{
    try {
        imprime();
        // Reaching here means the print ended without the missing-queue error. Any exception other
        // than EInOutError propagates to the test.
        ADD_FAILURE() << "printed";
    } catch (const EInOutError& e) {
        EXPECT_THAT(e.Message().toStdString(), ::testing::HasSubstr("Nenhuma impressora matricial configurada"));
    }
}

QByteArray Conteudo(const QString& caminho)
{
    QFile f(caminho);
    // A missing or unreadable file reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Descreve(const leitor::Texto& t)
{
    return u"%1:%2 %3%4%5 %6"_s.arg(t.linha)
        .arg(t.coluna)
        .arg(t.a.cpi)
        .arg(t.a.negrito ? u"b"_s : QString())
        .arg(t.a.expandido ? u"e"_s : QString())
        .arg(t.texto);
}

// Calls ModeloDemo before any test; SetUp calls it again for the path it copies from.
void BancoDemo::SetUpTestSuite() { ModeloDemo(kSenha); }

void BancoDemo::SetUp()
{
    arquivo_ = pasta_.path() + u"/teste.db"_s;
    ASSERT_TRUE(QFile::copy(ModeloDemo(kSenha), arquivo_));
    con_ = ConectaFinanceiro(arquivo_, kSenha);
    db_ = std::make_unique<Database>(u"Data_Base"_s);
    db_->setHandle(con_.get());
    anterior_ = QDir::currentPath();
    QDir::setCurrent(pasta_.path());
    seam_ = std::make_unique<ui::ScopedDialogs>(roteiro);
    fila_ = pasta_.path() + u"/fila.prn"_s;
    filaAnterior_ = qgetenv("KELTO_IMPRESSORA_MATRICIAL");
    // The previous value is kept so TearDown can put it back, even when it was unset.
    qputenv("KELTO_IMPRESSORA_MATRICIAL", QFile::encodeName(u"file:"_s + fila_));
}

void BancoDemo::TearDown()
{
    qputenv("KELTO_IMPRESSORA_MATRICIAL", filaAnterior_);
    seam_.reset();
    QDir::setCurrent(anterior_);
    // The handle is detached before the Database and the connection it points at are destroyed.
    db_->setHandle(nullptr);
    db_.reset();
    con_.reset();
}

QVariant BancoDemo::valor(const QString& sql)
{
    auto st = con_->prepare(sql);
    // The first row's first column, or a null QVariant when the statement yields no row.
    return st->step() ? st->column(0) : QVariant();
}

QStringList BancoDemo::coluna(const QString& sql)
{
    QStringList r;
    auto st = con_->prepare(sql);
    while (st->step()) r << st->column(0).toString();
    return r;
}

QByteArray BancoDemo::fila() const { return Conteudo(fila_); }

QList<QStringList> BancoDemo::folhas(double gradeCpi) const
{
    const leitor::Trabalho t = leitor::Le(fila(), gradeCpi);
    // A reader error fails the test, but the pages read so far are still returned.
    EXPECT_EQ(t.erro, QString());
    QList<QStringList> r;
    for (const auto& p : t.paginas) {
        QStringList l;
        for (const auto& x : p) l << Descreve(x);
        r << l;
    }
    return r;
}

}  // namespace kelto::teste
