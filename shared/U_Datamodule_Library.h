#pragma once
// The module's one data module: Database1 (database name "Data_Base"), through which every query
// of the module reaches the database, the interface-language dispatcher and the localizer of the
// grid and dialog controls. Its single instance DataModule_Library lives from the library's load
// to LibExit.
#include "platform/core/Traducao.h"
#include "platform/data/Database.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QTranslator;

namespace kelto {

// The workstation settings of the module, in the system's one INI file ($KELTO_SETTINGS_FILE, or
// $XDG_CONFIG_HOME/kelto/kelto.ini, the file database/ keeps the role password in), each key
// overridable by an environment variable. Secrets live only there or in the environment, and a
// file that holds one is kept at mode 0600.
class ConfiguracaoLocal {
public:
    struct Chave {
        const char* nome;      // key in the INI file, "modulo/server_name"
        const char* ambiente;  // environment variable that wins over the file
        bool segredo;
    };
    static const Chave ServerName;  // the database service (the embedded database file)
    static const Chave UserName;
    static const Chave Password;
    static const Chave RolePassword;  // the password of the role KELTO_USER

    static QString arquivo();
    static QString valor(const Chave& chave);
    // Writes the key; the file is created or narrowed to owner read and write when the key is a
    // secret (and is never widened again).
    static void grava(const Chave& chave, const QString& valor);
};

// The language dispatcher: 1 Portuguese (the texts of the code), 2 Spanish, 3 English.
class TsiLangDispatcher {
public:
    TsiLangDispatcher();
    ~TsiLangDispatcher();

    const QStringList& Languages() const { return languages_; }
    int ActiveLanguage() const { return active_; }
    // Unchecked, as the frame sets it: a number that names no translation keeps the
    // Portuguese texts (but is stored as given).
    void setActiveLanguage(int language);
    bool traducaoCarregada() const { return tradutor_ != nullptr; }

    // Folder of the compiled translations; the built-in resources by default.
    static QString pastaTraducoes();

private:
    QStringList languages_{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
    int active_ = 1;
    std::unique_ptr<QTranslator> tradutor_;
};

// The localizer of our grid and dialog controls, filled from "traducaodevexpress.ini": one INI
// section per language, in the file's order, each holding identifier=text lines. Until a file
// is loaded and the localizer activated, every control keeps its own text.
class TcxLocalizer {
public:
    // False (and the localizer unchanged) when the file cannot be read. The file is taken as
    // UTF-8 when it is valid UTF-8, else as Windows-1252 (the files the ERP ships).
    bool LoadFromFile(const QString& path);
    const QStringList& Languages() const { return languages_; }
    int LanguageIndex() const { return languageIndex_; }
    void setLanguageIndex(int index);  // limited to the languages the file defines
    bool Active() const { return active_; }
    void setActive(bool on) { active_ = on; }
    // The active language's text for the identifier, or padrao.
    QString Traduz(const QString& identificador, const QString& padrao) const;

private:
    QStringList languages_;
    QList<QHash<QString, QString>> textos_;
    int languageIndex_ = 0;
    bool active_ = false;
};

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    // pastaExecutavel: the folder of the host's executable (where "traducaodevexpress.ini" may
    // be); empty takes the running application's.
    explicit TDataModule_Library(QObject* owner = nullptr, const QString& pastaExecutavel = {});
    ~TDataModule_Library() override;

    Database Database1{QStringLiteral("Data_Base")};
    TsiLangDispatcher siLangDispatcher_Main;
    TcxLocalizer cxLocalizer;

    // Runs when Database1 opens a connection of its own, never when it is attached to the
    // host's handle: enables the role, the NLS block and the session's company.
    void Database1AfterConnect(Database& Sender);
    void DataModuleCreate(const QString& pastaExecutavel);

    // The design-time parameter list (server, user and password from the settings).
    static QStringList parametrosProjeto();
};

// The single instance; set while the library is loaded (between LibInit and LibExit).
extern TDataModule_Library* DataModule_Library;

}  // namespace kelto
