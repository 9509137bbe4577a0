#pragma once
// A text's mnemonic as the keyboard tests read it: the character after its "&".
#include <QChar>
#include <QString>
#include <Qt>

namespace kelto::teste {

// The character after a text's "&" ("R&etorno" -> 'e'), null without one ("&&" is a plain "&").
inline QChar Mnemonico(const QString& texto)
{
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto.at(i) != u'&') continue;
        if (texto.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return texto.at(i + 1).toLower();
    }
    return {};
}

// The key Alt is pressed with for a mnemonic ("&Enviar" -> Qt::Key_E): a plain letter or digit,
// which every keyboard has as a key of its own; 0 for none (an accented letter is no key on its
// own either).
inline int TeclaMnemonico(const QString& texto)
{
    const QChar c = Mnemonico(texto);
    if (c >= u'a' && c <= u'z') return Qt::Key_A + (c.unicode() - u'a');
    if (c >= u'0' && c <= u'9') return Qt::Key_0 + (c.unicode() - u'0');
    return 0;
}

}  // namespace kelto::teste
