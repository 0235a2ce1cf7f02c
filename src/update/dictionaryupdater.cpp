#include "dictionaryupdater.h"

#include "downloadcheck.h"
#include "httpsclient.h"
#include "updatesettings.h"

#include "datafolder/datafolderreplacement.h"
#include "datafolder/folderaccess.h"
#include "dict/qtlinelist.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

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
                                     Window window, FileOperations &files)
    : m_client(client), m_base(std::move(serverBase)), m_folder(std::move(dataFolder)),
      m_window(std::move(window)), m_files(files)
{
}

// Fetches a file into memory; on failure shows the download failure.
Result<QByteArray> DictionaryUpdater::download(DataFile file)
{
    HttpsClient::Response response = m_client.get(QUrl(dataFileUrl(m_base, int(file))));
    if (!response.ok) {
        m_window.showState(UpdateState::DownloadFailed);
        return Result<QByteArray>::failure(response.error);
    }
    return std::move(response.body);
}

UpdateState DictionaryUpdater::run(Side side, const QString &localId, const ChecksumWords &stored)
{
    // One writer at a time: a build or a command-line tool's recovery waits for this run,
    // and this run for them.
    const Result<FolderLock> writing = lockForWriting(m_folder);
    if (!writing) {
        m_window.showState(UpdateState::Failed);
        return UpdateState::Failed;
    }
    // Whatever an earlier run left behind is finished or undone first, as at start-up, so
    // that an unchecked copy can never ride along with this run.
    (void)recoverDataFolder(m_folder, m_files);
    const QString idCopy = QDir(m_folder).filePath(temporaryDataFileName(DataFile::ProgramId));
    const auto removeIdCopy = qScopeGuard([&] {
        if (QFileInfo::exists(idCopy))
            (void)m_files.remove(idCopy);
    });
    m_window.showState(UpdateState::Checking);
    m_window.processEvents();
    return fetchAndInstall(side, localId, stored);
}

UpdateState DictionaryUpdater::fetchAndInstall(Side side, const QString &localId,
                                               const ChecksumWords &stored)
{
    // Removes whatever was staged and not put in place, however this function ends. The
    // labels show only the state, so the reasons of a failure go no further.
    DataFolderReplacement replacement(m_folder, m_files);
    const auto failed = [&](const QString &) {
        m_window.showState(UpdateState::Failed);
        return UpdateState::Failed;
    };
    const auto downloadFailed = [&](const QString &) { return UpdateState::DownloadFailed; };

    // The identification goes through its temporary copy and is read back from it.
    const Result<QByteArray> idBody = download(DataFile::ProgramId);
    if (!idBody)
        return downloadFailed(idBody.error());
    const QString idCopy = QDir(m_folder).filePath(temporaryDataFileName(DataFile::ProgramId));
    if (Status written = m_files.writeFile(idCopy, *idBody); !written)
        return failed(written.error());
    const Result<QByteArray> idBytes = readRegularFile(idCopy);
    if (!idBytes)
        return failed(idBytes.error());
    // A program_id.txt without a line, or not UTF-8, counts as a failed download.
    LineList idLines;
    if (!idLines.setFromUtf8(*idBytes) || idLines.isEmpty()) {
        m_window.showState(UpdateState::DownloadFailed);
        return downloadFailed(QStringLiteral("program_id.txt holds no line of UTF-8 text"));
    }
    const QString serverId = idLines.at(0).toString();

    if (serverId != localId) {
        if (m_window.askYesNo(newVersionTitle(side), newVersionQuestion(side, serverId)))
            m_window.openUrl(downloadPageUrl(m_base));
        m_window.showState(UpdateState::NewVersion);
        return UpdateState::NewVersion;
    }

    // Every file is checked as it lies on the disk, not as it arrived: a short or failed
    // write can never pass for the file the checksum file announces.
    const auto stageAndReadBack = [&](DataFile file, const QByteArray &body) {
        if (Status staged = replacement.stage(file, body); !staged)
            return Result<QByteArray>::failure(staged.error());
        return readRegularFile(replacement.stagedPath(file));
    };
    const Result<QByteArray> checksumBody = download(DataFile::Checksums);
    if (!checksumBody)
        return downloadFailed(checksumBody.error());
    const Result<QByteArray> checksumBytes = stageAndReadBack(DataFile::Checksums, *checksumBody);
    if (!checksumBytes)
        return failed(checksumBytes.error());
    const Result<ChecksumWords> fresh = parseChecksumFile(*checksumBytes);
    if (!fresh)
        return failed(QStringLiteral("tcrc.bin: ") + fresh.error());

    bool newData = false;
    for (int i = 0; i <= 4; ++i) {
        if ((*fresh)[std::size_t(i)] == stored[std::size_t(i)])
            continue;
        m_window.showState(UpdateState::Loading);
        m_window.processEvents();
        const Result<QByteArray> body = download(DataFile(i));
        if (!body)
            return failed(body.error());
        const Result<QByteArray> written = stageAndReadBack(DataFile(i), *body);
        if (!written)
            return failed(written.error());
        // A file whose checksum is not the one the checksum file announces would make the
        // reload fail; it is refused before anything is replaced.
        const Result<quint32> checksum = dataFileChecksum(i, *written);
        if (!checksum || *checksum != (*fresh)[std::size_t(i)])
            return failed(dataFiles().at(i) + QStringLiteral(" does not match tcrc.bin"));
        newData = true;
    }

    if (Status committed = replacement.commit(); !committed)
        return failed(committed.error());
    if (!newData) {
        m_window.showState(UpdateState::Current);
        return UpdateState::Current;
    }
    m_window.reload();
    m_window.showState(UpdateState::NewDictionaries);
    return UpdateState::NewDictionaries;
}
