// Dictionary update and the letter to the author.
#include "tfrmtremvik.h"

#include "desktopservices.h"
#include "sidepanel.h"

#include "update/dictionaryupdater.h"
#include "update/updatesettings.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QToolButton>

void TfrmTremvik::sbtplInternetClick(Side side)
{
    // One run at a time, and never under a running all command, whose scan reads the
    // dictionaries that the update replaces.
    if (!isLoaded() || m_updating || isAllCommandRunning())
        return;
    m_updating = true;
    pnlpl->sbtInternet->setEnabled(false);
    pnleo->sbtInternet->setEnabled(false);
    const auto done = qScopeGuard([this] {
        m_updating = false;
        pnlpl->sbtInternet->setEnabled(true);
        pnleo->sbtInternet->setEnabled(true);
    });

    DictionaryUpdater::Window window;
    window.showState = [this](UpdateState state) { showUpdateState(state); };
    window.processEvents = [] { QCoreApplication::processEvents(); };
    window.askYesNo = [this, side](const QString &title, const QString &text) {
        return m_services.askYesNo(this, title, text, side);
    };
    window.openUrl = [this](const QString &url) { m_services.openUrl(url, {}); };
    window.reload = [this] { return loadDictionaries(); };

    // Nothing may leave through the button's signal: whatever goes wrong is a failed
    // update, and the updater's own clean-up has run by the time it arrives here.
    try {
        DictionaryUpdater updater(*m_http, m_serverBase, m_dataFolder, window);
        updater.run(side, m_dictionary->programId(), m_dictionary->storedChecksums);
    } catch (const std::exception &) {
        window.showState(UpdateState::Failed);
    }
}

namespace {

// Each label takes the width its text needs, from where it stands. The group box was laid
// out for Tahoma; in a wider font a long state text would run past the box's edge, so the
// text is set a pixel smaller at a time (down to 9 pixels) until it fits.
void showFitted(QLabel *label, const QString &text)
{
    const int room = label->parentWidget()->width() - label->x() - 2;
    QFont font = label->parentWidget()->font();
    while (font.pixelSize() > 9 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
    label->setText(text);
    label->adjustSize();
}

} // namespace

void TfrmTremvik::showUpdateState(UpdateState state)
{
    showFitted(pnlpl->lblInternet, updateStateText(state, Side::pl));
    showFitted(pnleo->lblInternet, updateStateText(state, Side::eo));
    pnlpl->showUpdateLabelName();
    pnleo->showUpdateLabelName();
}

void TfrmTremvik::sbtplLetterClick(Side side)
{
    // Without a mail program the user is told where to write instead.
    const QPointer<TfrmTremvik> window(this);
    m_services.openUrl(letterLink(authorMailAddress()), [window, side] {
        if (window)
            window->m_services.showMessage(window, letterFailedTitle(side),
                                           letterFailedText(side, authorMailAddress()), side);
    });
}
