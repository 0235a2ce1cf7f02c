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
#include <QUrl>

using namespace Qt::StringLiterals;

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

namespace {

// A build made without its own server keeps the names reserved for examples
// (tremvik.example.org, autor@tremvik.example.org): nobody answers there.
bool isExampleHost(QString host)
{
    host = host.toLower();
    if (host.endsWith(u'.'))
        host.chop(1);
    for (const char16_t *reserved : {u"example.org", u"example.com", u"example.net"}) {
        const QString name = QString::fromUtf16(reserved);
        if (host == name || host.endsWith(u'.' + name))
            return true;
    }
    return host == u"example"_s || host.endsWith(u".example"_s) || host.endsWith(u".invalid"_s);
}

} // namespace

bool isPlaceholderServer(const QString &base)
{
    return isExampleHost(QUrl(base).host());
}

bool isPlaceholderMail(const QString &address)
{
    return isExampleHost(address.section(u'@', -1));
}

QString noServerLabel(Side side)
{
    return side == Side::pl ? u"Brak serwera"_s : u"Sen servilo"_s;
}

QString noServerText(Side side, const QString &host)
{
    return side == Side::pl
               ? u" Ta wersja programu nie ma serwera słowników (zbudowano ją z adresem "
                 u"przykładowym %1)."_s.arg(host)
               : u" Ĉi tiu versio de la programo ne havas servilon de vortaroj (ĝi estas "
                 u"konstruita kun la ekzempla adreso %1)."_s.arg(host);
}

QString noAuthorTitle(Side side)
{
    return side == Side::pl ? u"List do autora"_s : u"Letero al aŭtoro"_s;
}

QString noAuthorText(Side side, const QString &address)
{
    return side == Side::pl
               ? u"Ta wersja programu nie ma adresu autora: zbudowano ją z adresem "
                 u"przykładowym %1, pod który nie dojdzie żaden list."_s.arg(address)
               : u"Ĉi tiu versio de la programo ne havas la adreson de la aŭtoro: ĝi estas "
                 u"konstruita kun la ekzempla adreso %1, al kiu neniu letero alvenas."_s.arg(
                     address);
}

void TfrmTremvik::sbtplInternetClick(Side side)
{
    // Built without a server: said at once, in both labels and the status line.
    if (isLoaded() && isPlaceholderServer(m_serverBase)) {
        showFitted(pnlpl->lblInternet, noServerLabel(Side::pl));
        showFitted(pnleo->lblInternet, noServerLabel(Side::eo));
        pnlpl->showUpdateLabelName();
        pnleo->showUpdateLabelName();
        setStatusText(noServerText(side, QUrl(m_serverBase).host()));
        return;
    }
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

void TfrmTremvik::showUpdateState(UpdateState state)
{
    showFitted(pnlpl->lblInternet, updateStateText(state, Side::pl));
    showFitted(pnleo->lblInternet, updateStateText(state, Side::eo));
    pnlpl->showUpdateLabelName();
    pnleo->showUpdateLabelName();
}

void TfrmTremvik::sbtplLetterClick(Side side)
{
    if (isPlaceholderMail(m_authorMail)) {
        m_services.showMessage(this, noAuthorTitle(side), noAuthorText(side, m_authorMail), side);
        return;
    }
    // Without a mail program the user is told where to write instead.
    const QPointer<TfrmTremvik> window(this);
    m_services.openUrl(letterLink(m_authorMail), [window, side] {
        if (window)
            window->m_services.showMessage(window, letterFailedTitle(side),
                                           letterFailedText(side, window->m_authorMail), side);
    });
}
