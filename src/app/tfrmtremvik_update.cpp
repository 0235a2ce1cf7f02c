// Dictionary update and the letter to the author.
#include "tfrmtremvik.h"

#include "desktopservices.h"

#include "update/dictionaryupdater.h"
#include "update/updatesettings.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>

void TfrmTremvik::sbtplInternetClick()
{
    // One run at a time, and never under a running all command, whose scan reads the
    // dictionaries that the update replaces.
    if (!isLoaded() || m_updating || m_allRunning)
        return;
    const Side side = sideOfSender();
    m_updating = true;
    sbtplInternet->setEnabled(false);
    sbteoInternet->setEnabled(false);
    const auto done = qScopeGuard([this] {
        m_updating = false;
        sbtplInternet->setEnabled(true);
        sbteoInternet->setEnabled(true);
    });

    DictionaryUpdater::Window window;
    window.showState = [this](UpdateState state) { showUpdateState(state); };
    window.processEvents = [] { QCoreApplication::processEvents(); };
    window.askYesNo = [this](const QString &title, const QString &text) {
        return m_services.askYesNo(this, title, text);
    };
    window.openUrl = [this](const QString &url) { m_services.openUrl(url); };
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

void TfrmTremvik::showUpdateState(UpdateState state)
{
    // Each label takes the width its text needs, from where it stands.
    lblplInternet->setText(updateStateText(state, Side::pl));
    lblplInternet->adjustSize();
    lbleoInternet->setText(updateStateText(state, Side::eo));
    lbleoInternet->adjustSize();
}

void TfrmTremvik::sbtplLetterClick()
{
    m_services.openUrl(letterLink(authorMailAddress()));
}
