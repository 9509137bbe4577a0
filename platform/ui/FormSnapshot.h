#pragma once
// A form as the clerk meets it, for the form tests: its picture as a PNG (the README's and the
// build's forms/ pictures come from here), and the texts it cannot show whole. A text is cut when
// it needs more room than its widget has at the form's present size: a window title wider than
// the window leaves for it, a label, button, check box, group box title, grid column title or
// combo box text wider than its widget, an edit that shows fewer characters than it takes (at most
// ten) or a read-only edit whose value does not fit. The measures are the widgets' own fonts, so
// the check holds for any language the form was created in.
#include <QList>
#include <QString>

class QWidget;

namespace kelto::ui {

// Lays the widget out, grabs it and writes dir/name.png (the folder is created); answers the path.
// EInOutError when the file cannot be written.
QString saveSnapshot(QWidget& widget, const QString& dir, const QString& name);

// Grabs the widget at its present size (no layout change) and writes dir/name.png.
QString saveSnapshotAsIs(QWidget& widget, const QString& dir, const QString& name);

// One text that does not fit.
struct TextoCortado {
    QString onde;               // the widget's path of object names under the form ("Panel1/Word_Search")
    QString classe;             // its class ("QLabel")
    QString texto;              // the text, or the characters an edit must show
    int precisa = 0;            // pixels the text needs
    int tem = 0;                // pixels the widget gives it
    QString descricao() const;  // "Panel1/Word_Search (QLineEdit) \"0000000000\": needs 80 px, has 24"
};

// Every text of the visible widgets of form (the form's own title included) that is cut.
QList<TextoCortado> textosCortados(QWidget& form);

// The room a window title needs in the title bar: its text and the frame's icon and buttons.
int larguraTitulo(const QString& titulo);

}  // namespace kelto::ui
