/*
 * Writes PNG pictures of widgets and finds the texts on a form that are wider than the room their
 * widget gives them. saveSnapshot polishes the widget and, when it has a layout or no size yet,
 * resizes it to its size hint before grava grabs it; saveSnapshotAsIs grabs it unchanged.
 * textosCortados polishes the form, checks its window title, then walks every descendant, skipping
 * separate windows, widgets hidden relative to the form and anything inside an item view, and
 * hands each to Verificador. Verificador picks a measure by widget class from the widget's own
 * font metrics and style pixel metrics, and keeps one TextoCortado for each text that needs more
 * pixels than it has.
 */
#include "platform/ui/FormSnapshot.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Traducao.h"
#include "platform/ui/Form.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

namespace kelto::ui {

namespace {

QString grava(QWidget& widget, const QString& dir, const QString& name)
{
    // QDir::mkpath also succeeds when the folder already exists; a failure throws before any file
    // is opened.
    if (!QDir().mkpath(dir)) throw EInOutError(Traduz("Não foi possível criar a pasta %1.").arg(dir));
    // Example: dir "shots" and name "Main" give "shots/Main.png".
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    // Written whole and then renamed, so that a reader never meets half a picture.
    QSaveFile f(path);
    // The checks short-circuit: the widget is grabbed only once the file is open, and the rename
    // happens only after the PNG was encoded. A QSaveFile that is never committed drops its
    // temporary file, so a failure leaves any earlier picture in place.
    if (!f.open(QIODevice::WriteOnly) || !widget.grab().save(&f, "PNG") || !f.commit())
        throw EInOutError(Traduz("Não foi possível gravar o arquivo %1.").arg(path));
    // The answer is the full path that was written.
    return path;
}

// The width of a text as a control draws it: "&" marks the accelerator and takes no room.
int larguraTexto(const QFontMetrics& fm, const QString& texto, bool acelerador = true)
{
    // With acelerador false the "&" is measured as an ordinary character.
    return fm.size(Qt::TextSingleLine | (acelerador ? Qt::TextShowMnemonic : 0), texto).width();
}

// Builds the path from w up to the form, excluding the form itself. Each step is the object name,
// or the class name when the widget has none. An edit "Word_Search" in an unnamed QWidget on the
// form gives "QWidget/Word_Search". For the form itself the path is empty; if form is not an
// ancestor, the walk runs up to the top-level widget.
QString caminho(const QWidget* w, const QWidget* form)
{
    QStringList partes;
    for (; w && w != form; w = w->parentWidget())
        partes.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return partes.join(u'/');
}

// The room of an edit around its text: frame, margins and the cursor's space.
int bordaEdit(const QLineEdit* e)
{
    const int x = e->fontMetrics().horizontalAdvance(u'x');
    // Takes seventeen "x" widths off the edit's size hint to leave its non-text room, with a floor
    // of 4 px. Example: a hint of 150 px with x = 7 px gives 150 - 119 = 31 px. A negative result
    // gives 4.
    return std::max(4, e->sizeHint().width() - 17 * x);
}

// Collects the cut texts of one form: confere records a text, and widget routes each child to the
// measure for its class.
class Verificador {
public:
    explicit Verificador(QWidget& form) : form_(form) {}

    void confere(const QWidget* w, const QString& texto, int precisa, int tem, const QString& sufixo = {})
    {
        // A text exactly as wide as its room counts as fitting; only a strictly larger need is
        // recorded.
        if (precisa <= tem) return;
        TextoCortado t;
        // The suffix tells apart several texts of one widget, such as "[title]" or "[column 3]".
        t.onde = caminho(w, &form_) + sufixo;
        t.classe = QString::fromLatin1(w->metaObject()->className());
        t.texto = texto;
        t.precisa = precisa;
        t.tem = tem;
        cortados_ << t;
    }

    void titulo()
    {
        // Only a top-level window with a non-empty title is checked, since an embedded form has no
        // title bar.
        if (!form_.isWindow() || form_.windowTitle().isEmpty()) return;
        confere(&form_, form_.windowTitle(), larguraTitulo(form_.windowTitle()), form_.width(), QStringLiteral("[title]"));
    }

    void widget(QWidget* w)
    {
        // The order of the casts matters. QAbstractButton catches push, check, radio and tool
        // buttons alike, and each widget goes to at most one check.
        if (auto* l = qobject_cast<QLabel*>(w)) return label(l);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return botao(b);
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (!g->title().isEmpty())
                confere(g, g->title(), larguraTexto(g->fontMetrics(), g->title()) + 16, g->width(), QStringLiteral("[title]"));
            return;
        }
        // Edits that live inside spin boxes and editable combo boxes arrive here too, because
        // findChildren reaches them.
        if (auto* e = qobject_cast<QLineEdit*>(w)) return edit(e);
        if (auto* c = qobject_cast<QComboBox*>(w)) return combo(c);
        // A grid is checked only through its column titles; its child widgets are skipped by
        // textosCortados.
        if (auto* t = qobject_cast<QTableView*>(w)) return titulosColunas(t);
    }

    QList<TextoCortado> cortados_;

private:
    void label(QLabel* l)
    {
        // Labels with AutoText or PlainText format are measured as written; wrapping, empty and
        // rich-text labels are skipped.
        if (l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText) return;
        const QString texto = l->text();
        // The "&" is treated as a mnemonic only when the label has a buddy. The room is
        // contentsRect, the area inside the frame and margins.
        confere(l, texto, larguraTexto(l->fontMetrics(), texto, l->buddy() != nullptr), l->contentsRect().width());
    }

    void botao(QAbstractButton* b)
    {
        if (b->text().isEmpty()) return;
        const QStyle* s = b->style();
        const int texto = larguraTexto(b->fontMetrics(), b->text());
        // An icon adds its width plus 4 px between icon and text.
        const int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        int borda = 0;
        if (qobject_cast<QCheckBox*>(b))
            borda = s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b)
                    + s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
        else if (qobject_cast<QRadioButton*>(b))
            borda = s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b)
                    + s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
        else if (qobject_cast<QPushButton*>(b))
            borda = 2
                    * (s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2
                       + s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
        else
            borda = 4;  // a flat tool button: its text runs almost to its edges
        // The whole need, text plus icon plus border, is compared with the button's full width.
        confere(b, b->text(), texto + icone + borda, b->width());
    }

    void edit(QLineEdit* e)
    {
        // The edit's parent decides whose text this is: a spin box, a combo box or the edit
        // itself.
        QWidget* dono = e->parentWidget();
        const QFontMetrics fm = e->fontMetrics();
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(dono)) {
            // The spin box's own edit: its value, and a number box the digits of its largest value.
            QString mostra = spin->text();
            if (auto* s = qobject_cast<QSpinBox*>(spin)) {
                // One zero per digit of the maximum, at most ten: a maximum of 9999 gives "0000".
                // It replaces the shown text only when it is wider.
                const QString maior(std::min<qsizetype>(QString::number(s->maximum()).size(), 10), u'0');
                if (fm.horizontalAdvance(maior) > fm.horizontalAdvance(mostra)) mostra = maior;
            }
            // Reported under the spin box, with 4 px beyond the text, against the inner edit's
            // width.
            confere(spin, mostra, fm.horizontalAdvance(mostra) + 4, e->width());
            return;
        }
        const int borda = bordaEdit(e);
        if (e->isReadOnly()) {
            // A read-only edit is checked only for its value, and an empty value is not checked.
            if (!e->text().isEmpty()) confere(e, e->text(), fm.horizontalAdvance(e->text()) + borda, e->width());
            return;
        }
        // 32767 is QLineEdit's default maxLength, so an edit without its own limit is taken to
        // need ten characters. A maxLength of 6 gives "000000", and 0 is clamped to "0".
        const int maximo = e->maxLength() < 32767 ? e->maxLength() : 10;
        const QString minimo(std::clamp(maximo, 1, 10), u'0');
        // An editable combo box's edit is reported under the combo box.
        confere(qobject_cast<QComboBox*>(dono) ? dono : e, minimo, fm.horizontalAdvance(minimo) + borda, e->width());
    }

    void combo(QComboBox* c)
    {
        if (c->isEditable() || c->currentText().isEmpty()) return;  // an editable box: its edit is checked
        // Rebuilds a non-editable style option like the combo's, so the style reports the text
        // field's rectangle, which leaves out the arrow. The text is compared with that field
        // without any extra margin.
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = false;
        o.currentText = c->currentText();
        const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        confere(c, c->currentText(), c->fontMetrics().horizontalAdvance(c->currentText()), campo.width());
    }

    void titulosColunas(QTableView* t)
    {
        QHeaderView* h = t->horizontalHeader();
        // Nothing is checked when the header is hidden or missing, or when the table has no model.
        if (!h || !h->isVisibleTo(&form_) || !t->model()) return;
        const QStyle* s = h->style();
        // The header margin counts on both sides, plus the sort mark's size when the indicator is
        // shown.
        const int margem = 2 * s->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h)
                           + (h->isSortIndicatorShown() ? s->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) : 0);
        QFont fonte = h->font();
        const QFontMetrics fm(fonte);
        // Walks logical section indices and skips hidden sections; the suffix numbers columns from
        // 1.
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i)) continue;
            const QString texto = t->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            if (texto.isEmpty()) continue;
            confere(t, texto, fm.horizontalAdvance(texto) + margem, h->sectionSize(i), QStringLiteral("[column %1]").arg(i + 1));
        }
    }

    QWidget& form_;
};

}  // namespace

QString saveSnapshot(QWidget& widget, const QString& dir, const QString& name)
{
    // Polishing first applies the style and font, so the size hint and the picture match what is
    // shown.
    widget.ensurePolished();
    // A widget without a layout that already has a size keeps it.
    if (widget.layout() || widget.size().isEmpty()) widget.adjustSize();
    return grava(widget, dir, name);
}

QString saveSnapshotAsIs(QWidget& widget, const QString& dir, const QString& name) { return grava(widget, dir, name); }

QString TextoCortado::descricao() const
{
    // Example: "Panel1/Name (QLabel) \"Nome\": needs 40 px, has 32".
    return QStringLiteral("%1 (%2) \"%3\": needs %4 px, has %5").arg(onde, classe, texto).arg(precisa).arg(tem);
}

int larguraTitulo(const QString& titulo) { return titleWidth(titulo); }

QList<TextoCortado> textosCortados(QWidget& form)
{
    // Polishing before measuring makes the fonts and style metrics the ones the form will use.
    form.ensurePolished();
    Verificador v(form);
    v.titulo();
    // findChildren returns all descendants at every depth, not just direct children.
    for (QWidget* w : form.findChildren<QWidget*>()) {
        // isVisibleTo judges visibility relative to the form, so the check also works on a form
        // that has not been shown.
        if (w->isWindow() || !w->isVisibleTo(&form)) continue;
        // The cells' editors and the header's own widgets are the grid's business.
        bool dentroDeGrade = false;
        for (QWidget* p = w->parentWidget(); p && p != &form; p = p->parentWidget())
            if (qobject_cast<QAbstractItemView*>(p)) dentroDeGrade = true;
        if (dentroDeGrade) continue;
        v.widget(w);
    }
    // Entries come in the order found: the window title first, then the widgets in findChildren
    // order.
    return v.cortados_;
}

}  // namespace kelto::ui
