#include "dictionaryupdater.h"

#include "datafolderswap.h"
#include "downloadcheck.h"
#include "httpsclient.h"
#include "updatesettings.h"

#include "dict/datafiles.h"
#include "dict/linelist.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

constexpr int ProgramIdFile = 6;
constexpr int ChecksumsFile = 5;

} // namespace

QString updateStateText(UpdateState state, Side side)
{
    static const char16_t *const texts[][2] = {
        {u"Sprawdzanie", u"Kontrolo"},
        {u"Błąd!!!", u"Eraro!!!"},
        {u"Nowa wersja!", u"Nova versio!"},
        {u"Ładowanie", u"Elŝuto"},
        {u"Nowe słowniki", u"Novaj vortaroj"},
        {u"Aktualne", u"Aktualaj"},
        {u"Błąd!", u"Eraro!"},
    };
    return QString::fromUtf16(texts[int(state)][side == Side::pl ? 0 : 1]);
}

QString newVersionTitle(Side side)
{
    return side == Side::pl ? QStringLiteral("Pobranie nowych słowników")
                            : QStringLiteral("Elŝuto de novaj vortaroj");
}

QString newVersionQuestion(Side side, const QString &serverId)
{
    if (side == Side::pl) {
        return QStringLiteral("Pojawiła się nowsza wersja:\n\n") + serverId +
               QStringLiteral("\n\nMusisz ją zainstalować, aby pobrać słowniki z serwera.\n"
                              "Czy chcesz przejść do strony pobierania?");
    }
    return QStringLiteral("Aperis pli nova versio:\n\n") + serverId +
           QStringLiteral("\n\nVi devas ĝin instali por povi elŝuti la vortarojn el la servilo.\n"
                          "Ĉu vi volas iri al la elŝutiga retpaĝo?");
}

DictionaryUpdater::DictionaryUpdater(HttpsClient &client, QString serverBase, QString dataFolder,
                                     Window window)
    : m_client(client), m_base(std::move(serverBase)), m_folder(std::move(dataFolder)),
      m_window(std::move(window))
{
}

QString DictionaryUpdater::temporaryPath(int fileIndex) const
{
    return QDir(m_folder).filePath(DataFolderSwap::temporaryName(fileIndex));
}

void DictionaryUpdater::removeTemporary(int fileIndex) const
{
    QFile::remove(temporaryPath(fileIndex));
}

// Fetches a file to its temporary name; on failure shows the download failure and writes
// nothing.
bool DictionaryUpdater::download(int fileIndex, QByteArray *body)
{
    m_fetched << fileIndex;
    const HttpsClient::Response response = m_client.get(QUrl(dataFileUrl(m_base, fileIndex)));
    if (!response.ok) {
        m_window.showState(UpdateState::DownloadFailed);
        return false;
    }
    QSaveFile file(temporaryPath(fileIndex));
    if (!file.open(QIODevice::WriteOnly) || file.write(response.body) != response.body.size() ||
        !file.commit()) {
        throw std::runtime_error(
            QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()).toStdString());
    }
    if (body)
        *body = response.body;
    return true;
}

UpdateState DictionaryUpdater::run(Side side, const QString &localId, const ChecksumWords &stored)
{
    m_fetched.clear();
    // Copies left by a run that never ended were never checked: they must not be put in
    // place by this one.
    for (int i = 0; i <= 4; ++i)
        removeTemporary(i);
    m_window.showState(UpdateState::Checking);
    m_window.processEvents();

    UpdateState outcome = UpdateState::DownloadFailed;
    const auto finish = [&](UpdateState state) {
        removeTemporary(ProgramIdFile);
        return state;
    };

    QByteArray idBytes;
    if (!download(ProgramIdFile, &idBytes))
        return finish(outcome);
    // A program_id.txt without a line, or not UTF-8, counts as a failed download.
    m_serverIdLines.clear();
    LineList idLines;
    if (!idLines.setFromUtf8(idBytes) || idLines.isEmpty()) {
        m_window.showState(UpdateState::DownloadFailed);
        return finish(outcome);
    }
    for (qsizetype i = 0; i < idLines.count(); ++i)
        m_serverIdLines << idLines.at(i).toString();
    const QString &serverId = m_serverIdLines.front();

    if (serverId != localId) {
        if (m_window.askYesNo(newVersionTitle(side), newVersionQuestion(side, serverId)))
            m_window.openUrl(downloadPageUrl(m_base));
        m_window.showState(UpdateState::NewVersion);
        return finish(UpdateState::NewVersion);
    }

    QByteArray checksumBytes;
    if (!download(ChecksumsFile, &checksumBytes))
        return finish(outcome);

    const auto failed = [&] {
        m_window.showState(UpdateState::Failed);
        for (int i = 0; i <= 4; ++i)
            removeTemporary(i);
        return finish(UpdateState::Failed);
    };
    const std::optional<ChecksumWords> fresh = parseChecksumFile(checksumBytes);
    if (!fresh)
        return failed(); // the temporary tcrc.bin stays; the next update overwrites it

    bool newData = false;
    for (int i = 0; i <= 4; ++i) {
        if ((*fresh)[std::size_t(i)] == stored[std::size_t(i)])
            continue;
        m_window.showState(UpdateState::Loading);
        m_window.processEvents();
        QByteArray body;
        if (!download(i, &body))
            return failed();
        // A file whose checksum is not the one the checksum file announces would make the
        // reload fail; it is refused before anything is replaced.
        if (dataFileChecksum(i, body) != (*fresh)[std::size_t(i)])
            return failed();
        newData = true;
    }

    QString error;
    if (!DataFolderSwap(m_folder).replace(&error))
        return failed();
    if (!newData) {
        m_window.showState(UpdateState::Current);
        return finish(UpdateState::Current);
    }
    m_window.reload();
    m_window.showState(UpdateState::NewDictionaries);
    return finish(UpdateState::NewDictionaries);
}
