#pragma once
// The host program's own texts in the module's three languages (the LANGUAGE numbers the module
// reads: 1 Portuguese, 2 Spanish, 3 English): menu captions in the clerk's words for every entry
// point, the window's title and status bar, the login dialog and the first-start message. The
// host's language is $KELTO_IDIOMA, else the key interface/idioma of the settings file ("pt",
// "es", "en" or 1 to 3); Portuguese when neither is set or the value is not one of those.
#include <QString>
#include <QStringList>
#include <string_view>

class QApplication;

namespace kelto::host {

enum class Idioma { Portugues = 1, Espanhol = 2, Ingles = 3 };

Idioma IdiomaHost();
// "pt", "es", "en", "1" to "3" (case and blanks ignored); nullopt-like Portugues for anything else,
// with ok false.
Idioma LeIdioma(const QString& valor, bool* ok = nullptr);

// The caption of an entry point's menu item; empty for the life cycle and for a name the table
// does not know (the host then shows the name itself).
QString LegendaEntrada(std::string_view entrada, Idioma idioma);

// The host's other texts, by key ("menu.financeiro", "status.usuario", ...). Keys are constants of
// the host's code; an unknown key answers itself so that a missing text shows, not a blank.
QString TextoHost(std::string_view chave, Idioma idioma);

// Every key of the host's texts (for the check that each language has them all, placeholders included).
QStringList ChavesTextosHost();

// Loads Qt's own translations of its standard buttons and dialogs for the language into the
// application (Portuguese as spoken in Brazil, Spanish; English needs none). Answers whether a
// translation is in effect: false for English and when the translation file is not installed.
bool CarregaTraducoesQt(Idioma idioma);

// Puts the platform's dialog captions and buttons ("Informação", "OK", "Cancelar", ...) in the
// language for the host's own messages, shown before the module brings its translation; Portuguese
// takes them as they are. Called again, it replaces the language.
void CarregaTextosPlataforma(Idioma idioma);

}  // namespace kelto::host
