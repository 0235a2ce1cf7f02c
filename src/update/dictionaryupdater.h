#pragma once

#include "dict/dictionary.h"
#include "dict/fileoperations.h"
#include "dict/qtchecksums.h"
#include "dict/qtdatafiles.h"
#include "dict/result.h"

#include <QString>
#include <QStringList>

#include <functional>

class HttpsClient;

// The states that both update labels show, each in its own language.
enum class UpdateState {
    Checking,        // "Sprawdzanie" / "Kontrolo"
    DownloadFailed,  // "Błąd!!!" / "Eraro!!!"
    NewVersion,      // "Nowa wersja!" / "Nova versio!"
    Loading,         // "Ładowanie" / "Elŝuto"
    NewDictionaries, // "Nowe słowniki" / "Novaj vortaroj"
    Current,         // "Aktualne" / "Aktualaj"
    Failed,          // "Błąd!" / "Eraro!"
};
QString updateStateText(UpdateState state, Side side);

// The question shown when the server has another program identification.
QString newVersionTitle(Side side);
QString newVersionQuestion(Side side, const QString &serverId);

// The update procedure: checks the server's identification, fetches the checksum file and
// exactly the data files whose checksums changed, writes each to the disk and checks what
// was written against the checksum file, puts them in place through a
// DataFolderReplacement (old or new set at every moment), and reloads.
class DictionaryUpdater {
public:
    // What the procedure needs of the window.
    struct Window {
        std::function<void(UpdateState)> showState; // both labels
        std::function<void()> processEvents;        // let the labels repaint
        std::function<bool(const QString &title, const QString &text)> askYesNo;
        std::function<void(const QString &url)> openUrl;
        std::function<bool()> reload; // loadDictionaries
    };

    DictionaryUpdater(HttpsClient &client, QString serverBase, QString dataFolder, Window window,
                      FileOperations &files = systemFileOperations());

    // Runs the whole procedure; `side` chooses the language of the question. `localId` is
    // line 0 of the loaded program_id.txt, `stored` the loaded checksums.
    UpdateState run(Side side, const QString &localId, const ChecksumWords &stored);

private:
    Result<QByteArray> download(DataFile file);
    UpdateState fetchAndInstall(Side side, const QString &localId, const ChecksumWords &stored);

    HttpsClient &m_client;
    QString m_base;
    QString m_folder;
    Window m_window;
    FileOperations &m_files;
};
