/*
 * Reads and writes the workstation settings, switches the Qt translator for the interface
 * language, parses the controls' localization INI and sets up the data module with its connection
 * hook. Each settings key resolves from its environment variable first, then from the INI file,
 * and the database parameters are built from those keys when the data module is constructed.
 * Construction also attaches Database1AfterConnect and loads the localizer, which stays inactive
 * whenever the INI is absent or unreadable.
 */
#include "shared/U_Datamodule_Library.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/core/Windows1252.h"
#include "platform/data/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QRegularExpression>
#include <QTranslator>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kelto {

// Starts null; the constructor below does not assign it.
TDataModule_Library* DataModule_Library = nullptr;

// ---- ConfiguracaoLocal --------------------------------------------------------------------

const ConfiguracaoLocal::Chave ConfiguracaoLocal::ServerName{"modulo/server_name", "KELTO_SERVER_NAME", false};
const ConfiguracaoLocal::Chave ConfiguracaoLocal::UserName{"modulo/user_name", "KELTO_USER_NAME", false};
const ConfiguracaoLocal::Chave ConfiguracaoLocal::Password{"modulo/password", "KELTO_PASSWORD", true};
// The same key and variable database/ creates the role with.
const ConfiguracaoLocal::Chave ConfiguracaoLocal::RolePassword{"banco/senha_role_kelto_user", "KELTO_ROLE_PASSWORD", true};

// An empty KELTO_SETTINGS_FILE counts as unset, so the default path is used.
QString ConfiguracaoLocal::arquivo()
{
    const QString explicito = qEnvironmentVariable("KELTO_SETTINGS_FILE");
    if (!explicito.isEmpty()) return explicito;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/kelto/kelto.ini"_s;
}

QString ConfiguracaoLocal::valor(const Chave& chave)
{
    // A set variable wins even when it is empty, since only whether it is set is checked; arquivo
    // treats its own variable differently.
    if (qEnvironmentVariableIsSet(chave.ambiente)) return qEnvironmentVariable(chave.ambiente);
    const QString caminho = arquivo();
    // A missing file gives an empty string without QSettings being opened on that path.
    if (!QFileInfo::exists(caminho)) return {};
    QSettings ini(caminho, QSettings::IniFormat);
    return ini.value(QString::fromLatin1(chave.nome)).toString();
}

void ConfiguracaoLocal::grava(const Chave& chave, const QString& valor)
{
    const QString caminho = arquivo();
    // The folder is created first so that both the open below and QSettings can make the file.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    constexpr auto kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Decided before writing: a secret key, or an existing file already at exactly owner read and
    // write, keeps the file narrow after sync; any other existing permission set is left as it is.
    const bool privado = chave.segredo || (QFileInfo::exists(caminho) && QFile(caminho).permissions() == kSoDono);
    if (chave.segredo) {
        // Created (or narrowed) before the secret goes in: never a moment readable by others.
        const QByteArray nome = QFile::encodeName(caminho);
        // O_APPEND with nothing written keeps existing content intact; O_CREAT with mode 0600
        // covers a new file, and fchmod narrows an existing one.
        const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0) throw EInOutError(Traduz("Não foi possível criar o arquivo de configuração \"%1\".").arg(caminho));
        ::fchmod(fd, S_IRUSR | S_IWUSR);
        ::close(fd);
    }
    {
        // The block ends the QSettings object before the permission step below runs.
        QSettings ini(caminho, QSettings::IniFormat);
        ini.setValue(QString::fromLatin1(chave.nome), valor);
        ini.sync();
        // A failed sync throws instead of leaving the value silently unwritten, and the permission
        // step is then skipped.
        if (ini.status() != QSettings::NoError)
            throw EInOutError(Traduz("Não foi possível gravar o arquivo de configuração \"%1\".").arg(caminho));
    }
    // QSettings may replace the file on sync; it stays as narrow as it was.
    if (privado) QFile(caminho).setPermissions(kSoDono);
}

// ---- TsiLangDispatcher --------------------------------------------------------------------

TsiLangDispatcher::TsiLangDispatcher() = default;

TsiLangDispatcher::~TsiLangDispatcher()
{
    // The translator is removed only while an application exists; otherwise it is just freed with
    // the member.
    if (tradutor_ && QCoreApplication::instance()) QCoreApplication::removeTranslator(tradutor_.get());
}

QString TsiLangDispatcher::pastaTraducoes()
{
    const QString pasta = qEnvironmentVariable("KELTO_TRANSLATIONS_DIR");
    return pasta.isEmpty() ? u":/kelto/traducoes"_s : pasta;
}

// The previous translator is removed and freed before any new one loads, so a failed load leaves
// no translation rather than the old one; 1 and any unknown number give Portuguese.
void TsiLangDispatcher::setActiveLanguage(int language)
{
    active_ = language;
    if (tradutor_) {
        if (QCoreApplication::instance()) QCoreApplication::removeTranslator(tradutor_.get());
        tradutor_.reset();
    }
    QString sufixo;
    if (language == 2)
        sufixo = u"es"_s;
    else if (language == 3)
        sufixo = u"en"_s;
    if (sufixo.isEmpty()) return;  // Portuguese: the code's own texts
    auto t = std::make_unique<QTranslator>();
    // With language 2 and the default folder this is :/kelto/traducoes/kelto_financeiro_es.qm.
    const QString arquivo = pastaTraducoes() + u"/kelto_financeiro_"_s + sufixo + u".qm"_s;
    if (!t->load(arquivo)) {
        qWarning("kelto: translation file %s not found; Portuguese texts stay", qPrintable(arquivo));
        return;
    }
    // Without an application the translator is still kept, so traducaoCarregada reports true
    // though nothing was installed.
    if (QCoreApplication::instance()) QCoreApplication::installTranslator(t.get());
    tradutor_ = std::move(t);
}

// ---- TcxLocalizer -------------------------------------------------------------------------

namespace {

QString decodificaIni(const QByteArray& bytes)
{
    // The whole buffer is decoded at once; any invalid sequence sets hasError and the same bytes
    // are decoded again as Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (!utf8.hasError()) return texto;
    return DecodificaWindows1252(bytes);
}

}  // namespace

bool TcxLocalizer::LoadFromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QString texto = decodificaIni(f.readAll());
    // A leading byte-order mark survives decoding as U+FEFF and is dropped so the first line can
    // still be a section header.
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    QStringList linguas;
    QList<QHash<QString, QString>> textos;
    // Splits on any of the three line endings, so files from either platform parse alike.
    const QStringList linhas = texto.split(QRegularExpression(u"\r\n|\n|\r"_s));
    for (const QString& bruta : linhas) {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(u';') || linha.startsWith(u'#')) continue;
        if (linha.startsWith(u'[') && linha.endsWith(u']')) {
            // Each header starts a new language, so a repeated section name gives a second entry
            // rather than a merge.
            linguas << linha.mid(1, linha.size() - 2).trimmed();
            textos << QHash<QString, QString>{};
            continue;
        }
        const qsizetype igual = linha.indexOf(u'=');
        if (igual <= 0 || textos.isEmpty()) continue;  // lines before the first section name no language
        // Only the key is trimmed, so the text keeps any spaces right after '='; a key repeated
        // within a section keeps its last value.
        textos.last().insert(linha.left(igual).trimmed(), linha.mid(igual + 1));
    }
    // Results are built in locals and committed only after the whole file is read; the index
    // resets to 0 while active_ keeps its value.
    languages_ = linguas;
    textos_ = textos;
    languageIndex_ = 0;
    return true;
}

void TcxLocalizer::setLanguageIndex(int index)
{
    // An empty language list pins the index to 0; with three sections, 5 becomes 2 and -1 becomes
    // 0.
    languageIndex_ = languages_.isEmpty() ? 0 : std::clamp(index, 0, int(languages_.size()) - 1);
}

QString TcxLocalizer::Traduz(const QString& identificador, const QString& padrao) const
{
    // Falls back to padrao when inactive or when the index points past the loaded sections, as
    // index 0 does with nothing loaded.
    if (!active_ || languageIndex_ >= textos_.size()) return padrao;
    return textos_.at(languageIndex_).value(identificador, padrao);
}

// ---- TDataModule_Library ------------------------------------------------------------------

QStringList TDataModule_Library::parametrosProjeto()
{
    // The settings are read on each call; only server name, user name and password vary, every
    // other parameter is fixed.
    return {
        u"SERVER NAME="_s + ConfiguracaoLocal::valor(ConfiguracaoLocal::ServerName),
        u"NET PROTOCOL=TNS"_s,
        u"OPEN MODE=READ/WRITE"_s,
        u"SCHEMA CACHE SIZE=8"_s,
        u"LANGDRIVER=BLLT1PT0"_s,
        u"SQLQRYMODE=SERVER"_s,
        u"SQLPASSTHRU MODE=SHARED AUTOCOMMIT"_s,
        u"SCHEMA CACHE TIME=-1"_s,
        u"MAX ROWS=-1"_s,
        u"BATCH COUNT=200"_s,
        u"ENABLE SCHEMA CACHE=FALSE"_s,
        u"SCHEMA CACHE DIR="_s,
        u"ENABLE BCD=FALSE"_s,
        u"ENABLE INTEGERS=FALSE"_s,
        u"LIST SYNONYMS=NONE"_s,
        u"ROWSET SIZE=20"_s,
        u"BLOBS TO CACHE=6144"_s,
        u"BLOB SIZE=8192"_s,
        u"USER NAME="_s + ConfiguracaoLocal::valor(ConfiguracaoLocal::UserName),
        u"PASSWORD="_s + ConfiguracaoLocal::valor(ConfiguracaoLocal::Password),
        u"DEFAULT COMPANY=1"_s,
    };
}

TDataModule_Library::TDataModule_Library(QObject* owner, const QString& pastaExecutavel) : QObject(owner)
{
    setObjectName(u"DataModule_Library"_s);
    Database1.Params = parametrosProjeto();
    Database1.AfterConnect = [this](Database& db) { Database1AfterConnect(db); };
    DataModuleCreate(pastaExecutavel);
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::Database1AfterConnect(Database& Sender)
{
    // One query object serves all three statements, with SQL cleared between them.
    auto q = std::make_unique<Query>();
    q->setDatabaseName(u"Data_Base"_s);
    // The role password goes as a bound value, so it never reaches the statement log.
    q->SQL.Add(u"SET ROLE KELTO_USER IDENTIFIED BY :senha"_s);
    q->ParamByName(u"senha"_s).setAsString(ConfiguracaoLocal::valor(ConfiguracaoLocal::RolePassword));
    q->ExecSQL();

    q->SQL.Clear();
    q->SQL.Add(u"BEGIN KELTO.SET_NLS_PARAMETERS; END;"_s);
    q->ExecSQL();

    double empresa = 1;
    try {
        // The company comes from the connection's own DEFAULT COMPANY parameter, which
        // parametrosProjeto sets to 1; any other number found there is sent as a float.
        empresa = StrToFloat(Sender.Params.Values(u"DEFAULT COMPANY"_s));
    } catch (const EConvertError&) {
        empresa = 1;  // missing, empty or not a number
    }
    q->SQL.Clear();
    q->SQL.Add(u"BEGIN KELTO.PKG_KELTO.SET_EMPRESA(:empresa); END;"_s);
    q->ParamByName(u"empresa"_s).setAsFloat(empresa);
    q->ExecSQL();
}

void TDataModule_Library::DataModuleCreate(const QString& pastaExecutavel)
{
    QString pasta = pastaExecutavel;
    // An empty folder is taken from the running application only when one exists; with neither,
    // the localizer stays inactive.
    if (pasta.isEmpty() && QCoreApplication::instance()) pasta = QCoreApplication::applicationDirPath();
    if (pasta.isEmpty()) return;
    const QString caminho = QDir(pasta).filePath(u"traducaodevexpress.ini"_s);
    if (!QFileInfo::exists(caminho)) return;
    // A file that cannot be read leaves the controls in their own texts.
    if (!cxLocalizer.LoadFromFile(caminho)) return;
    // Index 1 selects the file's second section; setLanguageIndex clamps it, so a file with a
    // single section uses that one.
    cxLocalizer.setLanguageIndex(1);
    cxLocalizer.setActive(true);
}

}  // namespace kelto
