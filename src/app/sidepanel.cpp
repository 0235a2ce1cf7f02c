#include "sidepanel.h"

#include "widgets/drawgrid.h"
#include "widgets/fonts.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

const char TagProperty[] = "Tag";
const char ModifiersProperty[] = "searchModifiers";

// Texts of one panel: captions of labels and group boxes, hints of fields and buttons,
// captions of the menu items.
struct PanelTexts {
    const char16_t *word, *phrase, *wordHint, *phraseHint;
    const char16_t *search, *view, *clipboard, *internet;
    const char16_t *searchHint, *prevHint, *nextHint, *allHint, *notebookHint;
    const char16_t *polishHint, *bothHint, *esperantoHint;
    const char16_t *clip1Hint, *clip2Hint, *clip3Hint, *synchroHint;
    const char16_t *internetHint, *letterHint;
    const char16_t *copy1, *copy2, *copy3, *synchro, *back, *forward;
    // The mode menus' items, and the line that the search buttons' hints gain (%1: the
    // digit of the button's Ctrl shortcut in the phrase field).
    const char16_t *modes[4];
    const char16_t *modesHint;
    const char16_t *panel, *list, *updateState;
};

const PanelTexts &textsFor(Side side)
{
    static const PanelTexts pl{u"Hasło:",
                               u"Fraza:",
                               u"Wpisz hasło do wyszukania",
                               u"Wpisz frazę do wyszukania",
                               u"Szukanie",
                               u"Widok",
                               u"Schowek",
                               u"Internet",
                               u"Znajdź pierwsze wystąpienie frazy",
                               u"Znajdź poprzednie wystąpienie frazy",
                               u"Znajdź następne wystąpienie frazy",
                               u"Zapisz do notatnika wszystkie wystąpienia frazy",
                               u"Pokaż notatnik",
                               u"Tylko słownik polski w oknie",
                               u"Oba słowniki w oknie",
                               u"Tylko słownik esperancki w oknie",
                               u"Hasło do schowka",
                               u"Tłumaczenie hasła do schowka",
                               u"Hasło i tłumaczenie do schowka",
                               u"Zsynchronizuj słownik esperancki",
                               u"Pobierz słowniki z Internetu",
                               u"Wyślij list do autora",
                               u"Kopiuj hasło",
                               u"Kopiuj tłumaczenie",
                               u"Kopiuj hasło z tłumaczeniem",
                               u"Synchronizuj słownik esperancki",
                               u"Szukaj wstecz",
                               u"Szukaj naprzód",
                               {u"&1 Cała fraza", u"&2 Wszystkie frazy (Shift)",
                                u"&3 Którakolwiek z fraz (Ctrl)", u"&4 Żadna z fraz (Alt)"},
                               u"Shift: wszystkie frazy, Ctrl: którakolwiek, Alt: żadna.\n"
                               u"Tryby także w polu „Fraza:”: Ctrl+%1 albo menu kontekstowe.",
                               u"Słownik polsko-esperancki",
                               u"Lista haseł",
                               u"Stan aktualizacji"};
    static const PanelTexts eo{
        u"Vorto:",
        u"Frazo:",
        u"Enskribu vorton por trovi",
        u"Enskribu frazon por trovi",
        u"Serĉo",
        u"Aspekto",
        u"Poŝo",
        u"Interreto",
        u"Trovu la unuan aperon de la frazo",
        u"Trovu antaŭan aperon de la frazo",
        u"Trovu sekvan aperon de la frazo",
        u"Enskribu en la noticlibron ĉiujn aperojn de la frazo",
        u"Vidigu la noticlibron",
        u"Nur pola vortaro en la fenestro",
        u"Ambaŭ vortaroj en la fenestro",
        u"Nur esperanta vortaro en la fenestro",
        u"Enpoŝigu la vorton",
        u"Enpoŝigu la tradukon de la vorto",
        u"Enpoŝigu kaj la varton kaj ĝian tradukon",
        u"Sinkronigu la polan vortaron",
        u"Elŝutu la vortarojn el Interreto",
        u"Sendu leteron al aŭtoro",
        u"Enpoŝigu vorton",
        u"Enpoŝigu tradukon",
        u"Enpoŝigu vorton kun ĝia traduko",
        u"Sinkronigu la polan vortaron",
        u"Trovu reen",
        u"Trovu antaŭen",
        {u"&1 La tuta frazo", u"&2 Ĉiuj frazoj (Shift)", u"&3 Iu ajn el la frazoj (Ctrl)",
         u"&4 Neniu el la frazoj (Alt)"},
        u"Shift: ĉiuj frazoj, Ctrl: iu ajn, Alt: neniu.\n"
        u"La reĝimoj ankaŭ en la kampo „Frazo:”: Ctrl+%1 aŭ la kunteksta menuo.",
        u"Esperanta-pola vortaro",
        u"Listo de vortoj",
        u"Stato de ĝisdatigo"};
    return side == Side::pl ? pl : eo;
}

QString text(const char16_t *utf16)
{
    return QString::fromUtf16(utf16);
}

// The side infix of control names.
QString named(const char *prefix, Side side, const char *role)
{
    return QLatin1StringView(prefix) + (side == Side::pl ? u"pl" : u"eo") + QLatin1StringView(role);
}

void setTag(QObject *control, int tag)
{
    control->setProperty(TagProperty, tag);
}

QToolButton *speedButton(QWidget *parent, const QString &name, const QString &hint,
                         const char *icon, QRect geometry, int tag)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    // Screen readers name the button by its hint, not by the group around it.
    button->setAccessibleName(hint);
    button->setIcon(
        QIcon(QStringLiteral(":/icons/") + QLatin1StringView(icon) + QStringLiteral(".svg")));
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus); // speed buttons leave the focus where it is
    button->setGeometry(geometry);
    setTag(button, tag);
    return button;
}

QGroupBox *groupBox(QWidget *parent, const QString &name, const QString &caption, QRect geometry)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

QLabel *label(QWidget *parent, const QString &name, const QString &caption, QRect geometry)
{
    auto *result = new QLabel(caption, parent);
    result->setObjectName(name);
    result->setGeometry(geometry);
    // Labels take the width of their text, from where they stand.
    result->adjustSize();
    return result;
}

QLineEdit *field(QWidget *parent, const QString &name, const QString &hint, QRect geometry, int tag)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setToolTip(hint);
    // Named by its label (see buildControls); the hint describes it.
    edit->setAccessibleDescription(hint);
    edit->setFont(windowFont(12));
    edit->setGeometry(geometry);
    setTag(edit, tag);
    return edit;
}

} // namespace

Qt::KeyboardModifiers modifiersOf(const QObject *modeItem)
{
    return Qt::KeyboardModifiers(modeItem->property(ModifiersProperty).toInt());
}

int tagOf(const QObject *control)
{
    return control ? control->property(TagProperty).toInt() : 0;
}

SidePanel::SidePanel(Side side, QWidget *parent) : QFrame(parent), m_side(side)
{
    setObjectName(named("pnl", side, ""));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setGeometry(5, side == Side::pl ? 8 : 204, 577, 189);
    setAccessibleName(text(textsFor(side).panel));
    buildControls();
    buildMenu();
    buildModeMenus();
}

// Every control at its design geometry; the window's layout moves what its rules name.
void SidePanel::buildControls()
{
    const Side side = m_side;
    const bool pl = side == Side::pl;
    const int tag = tagOf(side);
    const PanelTexts &t = textsFor(side);
    SidePanel &c = *this;
    QWidget *p = this;

    c.lblWord = label(p, named("lbl", side, "Word"), text(t.word),
                      pl ? QRect(7, 14, 31, 13) : QRect(8, 13, 30, 13));
    c.lblPhrase = label(p, named("lbl", side, "Phrase"), text(t.phrase), QRect(9, 37, 31, 13));
    c.edtWord =
        field(p, named("edt", side, "Word"), text(t.wordHint), QRect(45, pl ? 7 : 8, 121, 23), tag);
    c.edtPhrase =
        field(p, named("edt", side, "Phrase"), text(t.phraseHint), QRect(45, 33, 121, 23), tag);
    for (auto [caption, edit] :
         {std::pair(c.lblWord, c.edtWord), std::pair(c.lblPhrase, c.edtPhrase)}) {
        caption->setBuddy(edit);
        edit->setAccessibleName(caption->text());
    }

    c.dgd = new DrawGrid(p);
    c.dgd->setObjectName(named("dgd", side, ""));
    c.dgd->setAccessibleName(text(t.list));
    c.dgd->setGeometry(pl ? 9 : 8, 62, pl ? 557 : 558, 119);
    c.dgd->setFont(windowFont(12));
    c.dgd->setDefaultRowHeight(22);
    c.dgd->setRowCount(50);
    setTag(c.dgd, tag);

    c.gbxSearch = groupBox(p, named("gbx", side, "Search"), text(t.search), QRect(167, 8, 122, 48));
    c.gbxView =
        groupBox(p, named("gbx", side, "View"), text(t.view), QRect(pl ? 293 : 296, 8, 75, 48));
    c.gbxClipboard = groupBox(p, named("gbx", side, "Clipboard"), text(t.clipboard),
                              QRect(pl ? 370 : 372, 8, 99, 48));
    c.gbxInternet = groupBox(p, named("gbx", side, "Internet"), text(t.internet),
                             QRect(pl ? 464 : 466, 8, pl ? 102 : 101, 48));

    const auto button = [](int left) { return QRect(left, 15, 23, 31); };
    c.sbtSearch = speedButton(c.gbxSearch, named("sbt", side, "Search"), text(t.searchHint),
                              "first", button(5), tag);
    c.sbtPrev = speedButton(c.gbxSearch, named("sbt", side, "Prev"), text(t.prevHint), "previous",
                            button(28), tag);
    c.sbtNext = speedButton(c.gbxSearch, named("sbt", side, "Next"), text(t.nextHint), "next",
                            button(51), tag);
    c.sbtAll = speedButton(c.gbxSearch, named("sbt", side, "All"), text(t.allHint), "all",
                           button(74), tag);
    c.sbtNotebook = speedButton(c.gbxSearch, named("sbt", side, "Notebook"), text(t.notebookHint),
                                "notebook", button(97), tag);

    // The view buttons carry the view mode they select.
    c.sbtPolish = speedButton(c.gbxView, named("sbt", side, "Polish"), text(t.polishHint),
                              "view-polish", button(4), 0);
    c.sbtBoth = speedButton(c.gbxView, named("sbt", side, "Both"), text(t.bothHint), "view-both",
                            button(27), 1);
    c.sbtEsperanto = speedButton(c.gbxView, named("sbt", side, "Esperanto"), text(t.esperantoHint),
                                 "view-esperanto", button(50), 2);

    c.sbtClipboard1 = speedButton(c.gbxClipboard, named("sbt", side, "Clipboard1"),
                                  text(t.clip1Hint), "copy-headword", button(5), tag);
    c.sbtClipboard2 = speedButton(c.gbxClipboard, named("sbt", side, "Clipboard2"),
                                  text(t.clip2Hint), "copy-translation", button(28), tag);
    c.sbtClipboard3 = speedButton(c.gbxClipboard, named("sbt", side, "Clipboard3"),
                                  text(t.clip3Hint), "copy-both", button(51), tag);
    c.sbtSynchro = speedButton(c.gbxClipboard, named("sbt", side, "Synchro"), text(t.synchroHint),
                               "synchro", button(74), tag);

    c.sbtInternet = speedButton(c.gbxInternet, named("sbt", side, "Internet"), text(t.internetHint),
                                "download", QRect(2, 15, 23, 31), tag);
    c.lblInternet = label(c.gbxInternet, named("lbl", side, "Internet"), QStringLiteral("..."),
                          QRect(26, 25, 50, 13));
    showUpdateLabelName();
    c.sbtLetter = speedButton(c.gbxInternet, named("sbt", side, "Letter"), text(t.letterHint),
                              "letter", QRect(77, pl ? 6 : 5, 23, 22), 0);
}

void SidePanel::buildMenu()
{
    const Side side = m_side;
    const PanelTexts &t = textsFor(side);
    const int tag = tagOf(side);
    SidePanel &c = *this;
    c.pmn = new QMenu(this);
    c.pmn->setObjectName(named("pmn", side, ""));
    setTag(c.pmn, tag);

    const auto item = [&](QAction *&action, const QString &name, const char16_t *caption,
                          const QKeySequence &shortcut) {
        action = c.pmn->addAction(text(caption));
        action->setObjectName(name);
        action->setShortcut(shortcut);
        // The shortcuts act while the list has the focus; in the fields the same keys keep
        // their editing meaning.
        action->setShortcutContext(Qt::WidgetShortcut);
        c.dgd->addAction(action);
        setTag(action, tag);
    };
    const auto separator = [&](QAction *&action, const char *name) {
        action = c.pmn->addSeparator();
        action->setObjectName(QLatin1StringView(name));
    };
    const bool pl = side == Side::pl;
    item(c.mitCopy1, named("mit", side, "Copy1"), t.copy1, QKeySequence(Qt::CTRL | Qt::Key_C));
    item(c.mitCopy2, named("mit", side, "Copy2"), t.copy2, QKeySequence(Qt::CTRL | Qt::Key_D));
    item(c.mitCopy3, named("mit", side, "Copy3"), t.copy3, QKeySequence(Qt::CTRL | Qt::Key_E));
    separator(c.mitSep1, pl ? "N1" : "N3");
    item(c.mitSynchro,
         pl ? QStringLiteral("mitplSynchro") : QStringLiteral("Sinkronigulapolanvortaron1"),
         t.synchro, QKeySequence(Qt::CTRL | Qt::Key_Q));
    separator(c.mitSep2, pl ? "N2" : "N4");
    item(c.mitBack, named("mit", side, "Back"), t.back, QKeySequence(Qt::SHIFT | Qt::Key_F3));
    item(c.mitForward, named("mit", side, "Forward"), t.forward, QKeySequence(Qt::Key_F3));

    c.dgd->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(
        c.dgd, &QWidget::customContextMenuRequested, this,
        [grid = c.dgd, menu = c.pmn](const QPoint &pos) { menu->popup(grid->mapToGlobal(pos)); });
}

void SidePanel::buildModeMenus()
{
    const PanelTexts &t = textsFor(m_side);
    const Qt::KeyboardModifiers modifiers[4] = {Qt::NoModifier, Qt::ShiftModifier,
                                                Qt::ControlModifier, Qt::AltModifier};
    const auto buttons = searchButtons();
    for (int b = 0; b < 4; ++b) {
        QToolButton *button = buttons[std::size_t(b)];
        const QString hint = button->toolTip();
        auto *menu = new QMenu(hint + QStringLiteral("\tCtrl+") + QString::number(b + 1), this);
        menu->setObjectName(button->objectName() + QStringLiteral("Modes"));
        for (int m = 0; m < 4; ++m) {
            QAction *item = menu->addAction(text(t.modes[m]));
            item->setProperty(ModifiersProperty, int(modifiers[m]));
        }
        pmnModes[std::size_t(b)] = menu;
        button->setToolTip(hint + u'\n' + text(t.modesHint).arg(b + 1));
        button->setAccessibleDescription(text(t.modesHint).arg(b + 1));
    }
}

void SidePanel::showUpdateLabelName()
{
    // Named by what it tells, then the state; "..." (no update yet) says nothing.
    const QString state = lblInternet->text();
    const QString name = text(textsFor(m_side).updateState);
    lblInternet->setAccessibleName(
        state == QStringLiteral("...") ? name : name + QStringLiteral(": ") + state);
}
