/*
 * Maps message buttons and kinds to modal results, captions and transcript names, turns the
 * original platform's file filters into Qt's, adds default extensions and writes a Printable to
 * PDF. It also holds the process-wide Dialogs pointer, which MessageDlg, ShowMessage, InputBox and
 * InputQuery forward to. The pointer is not owned, setDialogs swaps it and dialogs() throws
 * NoDialogs while it is null.
 */
#include "platform/ui/Dialogs.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Traducao.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>

namespace kelto::ui {

namespace {
// Null until setDialogs installs a seam, so every forwarding call throws NoDialogs before that.
Dialogs* g_current = nullptr;
}

ModalResult resultOf(MsgDlgBtn b)
{
    switch (b) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    // Help has no modal result of its own, so pressing it answers mrNone.
    case mbHelp: return mrNone;
    }
    return mrNone;
}

QString captionOf(MsgDlgBtn b)
{
    switch (b) {
    case mbYes: return Traduz("&Sim");
    case mbNo: return Traduz("&Não");
    case mbOK: return Traduz("OK");
    case mbCancel: return Traduz("Cancelar");
    case mbAbort: return Traduz("&Abortar");
    case mbRetry: return Traduz("&Repetir");
    case mbIgnore: return Traduz("&Ignorar");
    case mbAll: return Traduz("&Todos");
    case mbNoToAll: return Traduz("N&ão para todos");
    case mbYesToAll: return Traduz("Sim para &todos");
    case mbHelp: return Traduz("&Ajuda");
    }
    return {};
}

QString captionOf(MsgKind k)
{
    switch (k) {
    case MsgKind::Information: return Traduz("Informação");
    case MsgKind::Warning: return Traduz("Aviso");
    case MsgKind::Error: return Traduz("Erro");
    case MsgKind::Confirmation: return Traduz("Confirmação");
    case MsgKind::Custom: return {};
    }
    return {};
}

QString kindName(MsgKind k)
{
    switch (k) {
    case MsgKind::Information: return QStringLiteral("information");
    case MsgKind::Warning: return QStringLiteral("warning");
    case MsgKind::Error: return QStringLiteral("error");
    case MsgKind::Confirmation: return QStringLiteral("confirmation");
    case MsgKind::Custom: return QStringLiteral("custom");
    }
    return {};
}

QString buttonsText(const Buttons& b)
{
    // Indexed by the MsgDlgBtn value, so the order must match the enum, from mbYes at 0 to mbHelp
    // at 10; {mbYes, mbNo} gives "Yes/No".
    static const char* const names[] = {"Yes",    "No",  "OK",      "Cancel",   "Abort", "Retry",
                                        "Ignore", "All", "NoToAll", "YesToAll", "Help"};
    QStringList parts;
    for (MsgDlgBtn x : b.list()) parts << QString::fromLatin1(names[x]);
    return parts.join(QLatin1Char('/'));
}

QString withLineBreaks(const QString& text)
{
    QString s = text;
    // CR LF is folded first, or its CR would become a newline of its own and the pair would give
    // two line breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QString qtFilter(const QString& vclFilter)
{
    if (vclFilter.isEmpty()) return {};
    const QStringList parts = vclFilter.split(QLatin1Char('|'));
    QStringList out;
    // Parts come in pairs of description and patterns: "ret|*.ret;*.RET|txt" gives "ret (*.ret
    // *.RET)", then "txt" alone, joined with ";;".
    for (int i = 0; i < parts.size(); i += 2) {
        const QString desc = parts[i];
        if (i + 1 >= parts.size()) {
            out << desc;
            break;
        }
        // Qt separates patterns with blanks where the original used ';'.
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(desc, patterns);
    }
    return out.join(QLatin1String(";;"));
}

QString withDefaultExt(const QString& path, const QString& ext)
{
    if (ext.isEmpty() || path.isEmpty()) return path;
    const QString name = QFileInfo(path).fileName();
    // Only the file part is checked, so "dir.x/report" still becomes "dir.x/report.REM". A name
    // with any dot, or a path ending in a separator (empty file part), stays unchanged.
    if (name.isEmpty() || name.contains(QLatin1Char('.'))) return path;
    return path + QLatin1Char('.') + ext;
}

void writePdf(Printable& document, const QString& path)
{
    {
        // Opening the file for writing turns an unwritable path into EInOutError. It is done in
        // its own scope, so the file is closed again before QPdfWriter opens the same path.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) throw EInOutError(Traduz("Não foi possível criar o arquivo %1.").arg(path));
    }
    QPdfWriter writer(path);
    writer.setTitle(document.title());
    writer.setCreator(QStringLiteral("Kelto"));
    writer.setResolution(300);
    writer.setPageLayout(document.pageLayout());
    // The default 0, 0 range renders every page.
    document.render(writer);
}

Dialogs& dialogs()
{
    if (!g_current) throw NoDialogs();
    return *g_current;
}

Dialogs* setDialogs(Dialogs* d)
{
    // Answering the previous seam lets ScopedDialogs put it back, so nested scopes restore in
    // order.
    Dialogs* previous = g_current;
    g_current = d;
    return previous;
}

bool hasDialogs() { return g_current != nullptr; }

ModalResult MessageDlg(const QString& text, MsgKind kind, const Buttons& buttons)
{
    return dialogs().message(kind, text, buttons);
}

void ShowMessage(const QString& text) { dialogs().message(MsgKind::Custom, text, mbOKOnly); }

QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    return dialogs().inputBox(caption, prompt, defaultValue);
}

std::optional<QString> InputQuery(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    // The seam's default inputQuery wraps inputBox, so a seam that does not override it never
    // reports a cancel.
    return dialogs().inputQuery(caption, prompt, defaultValue);
}

}  // namespace kelto::ui
