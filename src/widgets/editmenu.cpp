/*
 * Opens a field's standard Qt editing menu with Polish or Esperanto captions in place of the
 * English ones. useEditMenu sets a handler on the field; each request for the menu makes a new one
 * through standardMenu, relabels it with speakEditMenu and hands it to `extend` before it pops up.
 * Since the relabelling comes before `extend`, items added by the caller keep their own captions.
 */
#include "editmenu.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace {

struct EditItem {
    const char16_t *qt, *pl, *eo;
};

// Qt's own captions, as it shows them without a translation.
constexpr EditItem editItems[] = {
    {u"&Undo", u"&Cofnij", u"&Malfari"},
    {u"&Redo", u"&Ponów", u"&Refari"},
    {u"Cu&t", u"Wy&tnij", u"El&tondi"},
    {u"&Copy", u"&Kopiuj", u"&Kopii"},
    {u"&Paste", u"Wk&lej", u"&Alglui"},
    {u"Delete", u"Usuń", u"Forigi"},
    {u"Select All", u"Zaznacz wszystko", u"Elekti ĉion"},
};

QMenu *standardMenu(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->createStandardContextMenu();
    if (auto *text = qobject_cast<QPlainTextEdit *>(field))
        return text->createStandardContextMenu();
    return nullptr;
}

} // namespace

void speakEditMenu(QMenu *menu, Side language)
{
    for (QAction *action : menu->actions()) {
        // The shortcut follows a tab: keep it.
        const QString text = action->text();
        const qsizetype tab = text.indexOf(u'\t');
        // indexOf gives -1 when there is no tab, and then the whole text is the caption;
        // "&Undo\tCtrl+Z" gives "&Undo".
        const QStringView caption = QStringView(text).left(tab < 0 ? text.size() : tab);
        for (const EditItem &item : editItems) {
            // The match is exact, ampersand included, so an item with another caption keeps its
            // text.
            if (caption == QStringView(item.qt)) {
                // The rest of the old text begins at the tab, so tab and shortcut are carried over
                // together; without a tab it is empty.
                action->setText(QString::fromUtf16(language == Side::pl ? item.pl : item.eo) +
                                QStringView(text).mid(caption.size()));
                break;
            }
        }
    }
}

void useEditMenu(QWidget *field, Side language, std::function<void(QMenu *)> extend)
{
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    // The field is also the context object: the connection ends with it, so the captured pointer
    // is not used after its deletion.
    QObject::connect(field, &QWidget::customContextMenuRequested, field,
                     [field, language, extend](const QPoint &at) {
                         QMenu *menu = standardMenu(field);
                         if (!menu)
                             return;
                         // popup() returns at once, so the menu has to delete itself when it
                         // closes.
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         speakEditMenu(menu, language);
                         if (extend)
                             extend(menu);
                         menu->popup(field->mapToGlobal(at));
                     });
}
