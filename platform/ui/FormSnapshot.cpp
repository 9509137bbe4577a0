#include "platform/ui/FormSnapshot.h"

#include "platform/core/Excecoes.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace kelto::ui {

QString saveSnapshot(QWidget& widget, const QString& dir, const QString& name)
{
    if (!QDir().mkpath(dir)) throw EInOutError(QStringLiteral("Não foi possível criar a pasta %1.").arg(dir));
    widget.ensurePolished();
    if (widget.layout() || widget.size().isEmpty()) widget.adjustSize();
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    if (!widget.grab().save(path, "PNG"))
        throw EInOutError(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path));
    return path;
}

}  // namespace kelto::ui
