// What a learner needs to use a word: the inflection table of the selected headword (F6) and
// its sound (F7), from the list, its menu and the headword field.
#include "tfrmtremvik.h"

#include "desktopservices.h"
#include "headwordspeaker.h"
#include "inflectionwindow.h"
#include "sidepanel.h"
#include "widgets/drawgrid.h"

#include "lookup/inflectiontables.h"

#include <QAction>
#include <QMenu>

void TfrmTremvik::addWordTools(Side side)
{
    SidePanel *c = panel(side);
    const bool pl = side == Side::pl;
    const auto item = [&](const QString &name, const QString &caption, Qt::Key key,
                          void (TfrmTremvik::*handler)(Side)) {
        QAction *action = c->pmn->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WidgetShortcut);
        c->dgd->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, side, handler] { (this->*handler)(side); });
    };
    c->pmn->addSeparator()->setObjectName(pl ? QStringLiteral("N5") : QStringLiteral("N6"));
    item(pl ? QStringLiteral("mitplInflection") : QStringLiteral("miteoInflection"),
         pl ? QStringLiteral("Odmiana wyrazu") : QStringLiteral("Formoj de la vorto"), Qt::Key_F6,
         &TfrmTremvik::showInflectionTable);
    item(pl ? QStringLiteral("mitplSpeak") : QStringLiteral("miteoSpeak"),
         pl ? QStringLiteral("Wymów wyraz") : QStringLiteral("Prononcu la vorton"), Qt::Key_F7,
         &TfrmTremvik::speakHeadword);
}

QString TfrmTremvik::selectedHeadword(Side side) const
{
    if (!m_dictionary)
        return {};
    const qsizetype row = grid(side)->row();
    if (row < 0 || row >= m_dictionary->entryCount(side))
        return {};
    return m_dictionary->headword(side, row).toString();
}

InflectionWindow *TfrmTremvik::inflectionWindow(Side side) const
{
    return side == Side::pl ? m_plInflection : m_eoInflection;
}

void TfrmTremvik::showInflectionTable(Side side)
{
    const QString headword = selectedHeadword(side);
    if (headword.isEmpty())
        return;
    // Opened at the first table, so that start-up does not read it.
    if (side == Side::pl && !m_polishTablesTried) {
        m_polishTablesTried = true;
        m_polishTables = openInstalledPolishFormTables();
    }
    InflectionWindow *&window = side == Side::pl ? m_plInflection : m_eoInflection;
    if (!window)
        window = new InflectionWindow(side, this);
    window->showTable(headword, qtInflectionTableOf(side, headword, m_polishTables.get()),
                      qtNoInflectionTableMessage(side, headword));
}

HeadwordSpeaker *TfrmTremvik::headwordSpeaker()
{
    if (!m_speaker)
        m_speaker = new HeadwordSpeaker(this);
    return m_speaker;
}

void TfrmTremvik::speakHeadword(Side side)
{
    const QString headword = selectedHeadword(side);
    if (headword.isEmpty())
        return;
    headwordSpeaker()->speak(side, headword, [this](Side language) {
        m_services.showMessage(this, QStringLiteral("Tremvik"),
                               HeadwordSpeaker::missingMessage(language), language);
    });
}
