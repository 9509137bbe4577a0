#include "database/CriarBanco.h"

#include "database/Configuracao.h"
#include "database/Rotinas.h"
#include "database/Scripts.h"
#include "database/demo/DadosDemo.h"
#include "platform/core/DataHora.h"
#include "platform/core/Excecoes.h"
#include "platform/sqlite/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelto::db {
namespace {

QString Literal(QString s)
{
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return s;
}

void RemoveArquivos(const QString& base)
{
    for (const char* sufixo : {"", "-wal", "-shm", "-journal"}) QFile::remove(base + QLatin1String(sufixo));
}

// A failure of the engine while the new file is written, in words: the disk, the folder, or a
// file that did not come out whole, told by the failure's kind; the engine's own text goes last,
// for whoever looks further.
QString FalhaAoGravar(const QString& caminho, const QString& causa, const QString& motivo)
{
    return QStringLiteral("Não foi possível criar o banco de dados %1: %2. Nenhum banco foi criado (%3).")
        .arg(caminho, causa, motivo);
}

QString CausaDe(const EDatabaseError& e)
{
    if (dynamic_cast<const EDatabaseFull*>(&e)) return QStringLiteral("não há espaço livre no disco");
    if (dynamic_cast<const EDatabaseIOError*>(&e)) return QStringLiteral("o disco falhou ao ler ou gravar");
    if (dynamic_cast<const EDatabaseCannotOpen*>(&e)) return QStringLiteral("a pasta não aceita gravação");
    if (dynamic_cast<const EDatabaseReadOnly*>(&e)) return QStringLiteral("o arquivo não aceita gravação");
    if (dynamic_cast<const EDatabaseBusy*>(&e)) return QStringLiteral("outro programa está usando o arquivo");
    if (dynamic_cast<const EDatabaseCorrupt*>(&e)) return QStringLiteral("o arquivo gravado não saiu inteiro");
    return QStringLiteral("o banco de dados recusou a gravação");
}

// Makes the folder and those of its parents that are missing, each its owner's alone (0700)
// whatever the umask: another account that could write in a remittance or return folder could
// plant files there. A folder already there is left as it is.
bool CriaPastaPrivada(const QString& pasta)
{
    const QString absoluta = QDir::cleanPath(QDir(pasta).absolutePath());
    QString atual;
    for (const QString& parte : absoluta.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        atual += QLatin1Char('/') + parte;
        const QByteArray nome = QFile::encodeName(atual);
        if (::mkdir(nome.constData(), 0700) == 0) {
            // mkdir takes the umask away: the mode is set whole on what was just made.
            const int fd = ::open(nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            const bool ok = fd >= 0 && ::fchmod(fd, 0700) == 0;
            if (fd >= 0) ::close(fd);
            if (!ok) return false;
        } else if (errno != EEXIST) {
            return false;
        }
    }
    return QFileInfo(absoluta).isDir();
}

bool Existe(const QString& caminho)
{
    // A stray WAL file would be replayed into the new database: treat it as the database itself.
    return QFileInfo::exists(caminho) || QFileInfo::exists(caminho + QLatin1String("-wal"));
}

}  // namespace

QStringList UsuariosDemo() { return {QStringLiteral("FINANCEIRO"), QStringLiteral("CONSULTA")}; }

void AplicarEsquema(sql::Connection& c) { c.execScript(ScriptEsquema()); }

void EscolherVarianteBradesco(sql::Connection& c, VarianteBradesco v)
{
    const char* gerador = "ex_gera_pagamento_eletronico_bradesco";
    const char* leitor = "ex_processar_retorno_bradesco";
    const char* leiaute = "CNAB 500";
    if (v == VarianteBradesco::PagForV2) {
        gerador = "ex_gera_pagamento_eletronico_bradesco_v2";
    } else if (v == VarianteBradesco::Cnab240) {
        gerador = "ex_gera_pagamento_eletronico_bradescocnab240";
        leitor = "ex_processar_retorno_bradescocnab240";
        leiaute = "CNAB 240";
    }
    c.execScript(QStringLiteral("UPDATE KELTO_FIN__BANCO SET REMESSA_PAGAMENTO_ELETRONICO = '%1', "
                                "RETORNO_PAGAMENTO_ELETRONICO = '%2', LEIAUTE_PAGFOR = '%3' WHERE CODIGO_BANCO = 237")
                     .arg(QLatin1String(gerador), QLatin1String(leitor), QLatin1String(leiaute)));
    // Each layout has its own demo payments (PagFor 401, V2 405, CNAB 240 403 and 404), written in
    // modalities only that layout knows: the chosen layout's wait approved, the others' pending, so
    // the list never offers a payment the bank's generator cannot write. Sent ones stay as they are.
    const char* aprovados = v == VarianteBradesco::PagFor ? "401" : v == VarianteBradesco::PagForV2 ? "405" : "403, 404";
    c.execScript(QStringLiteral("UPDATE KELTO_FIN__PAGAMENTO_ELETRONICO SET SITUACAO = CASE WHEN SEQUENCIAL_PAGAMENTO IN (%1) "
                                "THEN 'A' ELSE 'P' END WHERE SEQUENCIAL_PAGAMENTO IN (401, 403, 404, 405) AND SITUACAO <> 'E'")
                     .arg(QLatin1String(aprovados)));
}

void CarregarDemo(sql::Connection& c, const OpcoesCriacao& o)
{
    if (o.senhaDemo.isEmpty()) throw kelto::Exception(QStringLiteral("Informe a senha dos usuários de demonstração."));
    QString dados = o.pastaDados.isEmpty() ? PastaDados() : o.pastaDados;
    if (!dados.endsWith(QLatin1Char('/'))) dados += QLatin1Char('/');
    const TDateTime hoje = std::floor(kelto::Date());

    QString demo = ScriptDemo();
    demo.replace(QLatin1String("{HOJE}"), QString::number(static_cast<qint64>(hoje)));
    demo.replace(QLatin1String("{DADOS}"), Literal(dados));
    c.execScript(demo);
    c.execScript(ScriptPagamentosDemo(hoje));
    c.execScript(
        QStringLiteral("UPDATE KELTO_FIS__EMPRESA SET LOGOTIPO = X'%1'").arg(QString::fromLatin1(LogotipoDemoBmp().toHex())));
    EscolherVarianteBradesco(c, o.bradesco);
    for (const QString& u : UsuariosDemo()) c.createUser(u, o.senhaDemo);

    // The payment list refuses to send into a directory that does not exist.
    auto st = c.prepare(QStringLiteral("SELECT DIRETORIO_ARQUIVO_REMESSA FROM KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO "
                                       "UNION SELECT DIRETORIO_ARQUIVO_RETORNO FROM KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO"));
    while (st->step()) {
        const QString dir = st->column(0).toString();
        if (!CriaPastaPrivada(dir)) throw EInOutError(QStringLiteral("Não foi possível criar o diretório %1.").arg(dir));
    }
}

void CriarBanco(const QString& caminho, bool comDemo, const QString& senhaDemo)
{
    OpcoesCriacao o;
    o.comDemo = comDemo;
    o.senhaDemo = senhaDemo;
    CriarBanco(caminho, o);
}

void CriarBanco(const QString& caminho, const OpcoesCriacao& o)
{
    if (caminho.isEmpty()) throw EInOutError(QStringLiteral("Informe o arquivo do banco de dados."));
    if (Existe(caminho))
        throw EInOutError(QStringLiteral("O arquivo %1 já existe. Um banco existente não é substituído nem "
                                         "atualizado: escolha outro nome ou remova o arquivo antes.")
                              .arg(caminho));
    if (o.comDemo && o.senhaDemo.isEmpty())
        throw kelto::Exception(QStringLiteral("Informe a senha dos usuários de demonstração."));
    const QString senhaRole = o.senhaRole.isEmpty() ? SenhaRoleKelto(true) : o.senhaRole;

    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!CriaPastaPrivada(pasta)) throw EInOutError(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));

    // Built beside the target and renamed at the end: a failure leaves no half-made database,
    // and the rename refuses a file that appeared meanwhile.
    const QString temporario = QStringLiteral("%1.criando-%2").arg(caminho).arg(QCoreApplication::applicationPid());
    RemoveArquivos(temporario);
    try {
        InstalarRotinas();
        try {
            std::shared_ptr<sql::Connection> c;
            try {
                c = sql::Connection::createDatabase(temporario);
            } catch (const EInOutError& e) {
                throw EInOutError(FalhaAoGravar(caminho, QStringLiteral("o banco de dados recusou a gravação"), e.Message()));
            }
            c->startTransaction();
            AplicarEsquema(*c);
            c->createRole(QStringLiteral("KELTO_USER"), senhaRole);
            if (o.comDemo) CarregarDemo(*c, o);
            c->commit();
            // The commit is in the write-ahead log beside the file, which the rename does not move:
            // every page goes into the file, and the file is checked, before it takes its name.
            c->checkpointAndVerify();
        } catch (const EDatabaseError& e) {
            throw EInOutError(FalhaAoGravar(caminho, CausaDe(e), e.Message()));
        }
        // Closed: nothing may be left in a log that the file under its final name would lack.
        if (QFileInfo(temporario + QLatin1String("-wal")).size() > 0)
            throw EInOutError(FalhaAoGravar(caminho, QStringLiteral("o arquivo gravado não saiu inteiro"),
                                            QStringLiteral("write-ahead log not emptied")));
        if (!QFile::rename(temporario, caminho))
            throw EInOutError(QStringLiteral("Não foi possível criar o arquivo %1: ele já existe ou a pasta não "
                                             "aceita gravação.")
                                  .arg(caminho));
        RemoveArquivos(temporario);
    } catch (...) {
        RemoveArquivos(temporario);
        throw;
    }
}

}  // namespace kelto::db
