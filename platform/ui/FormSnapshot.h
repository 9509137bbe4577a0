#pragma once
// Pictures of forms for reviewers: the widget as it would appear, saved as a PNG.
#include <QString>

class QWidget;

namespace kelto::ui {

// Lays the widget out, grabs it and writes dir/name.png (the folder is created); answers the path.
// EInOutError when the file cannot be written.
QString saveSnapshot(QWidget& widget, const QString& dir, const QString& name);

}  // namespace kelto::ui
