#pragma once

#include "dict/dictionary.h"
#include "search/phrasequery.h"
#include "search/searchkeys.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class TfrmNotebook;

// The all command: writes every entry that a query finds into the side's notebook, in
// batches, letting the window repaint between them. A command requested while one runs
// (the second press of a double click, say) runs after it, so that each command's lines
// arrive in one piece. A scan ends early when the dictionaries it reads were replaced, and
// everything ends when the window closes.
class AllCommandRunner final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AllCommandRunner)

public:
    // The lines found within one frame, but no more than a notebook takes in about one.
    static constexpr int FrameMs = 16;
    static constexpr int BatchLines = 1000;

    // What a run reads of the window, each time it starts a command.
    struct Sources {
        std::function<std::shared_ptr<const Dictionary>()> dictionary;
        std::function<std::shared_ptr<const SearchKeys>()> keys;
        std::function<TfrmNotebook *(Side)> notebook;
    };

    AllCommandRunner(Sources sources, QObject *parent);

    bool isRunning() const { return m_running; }
    // Runs the command now, or after the one running.
    void request(Side side, const PhraseQuery &query);
    // Ends a running command at its next line and drops the waiting ones, for good.
    void close() { m_closed = true; }

Q_SIGNALS:
    // Raised after each batch of lines, with the lines of the command so far.
    void progress(int appended);

private:
    void runOne(Side side, const PhraseQuery &query);

    struct Pending {
        Side side;
        PhraseQuery query;
    };
    Sources m_sources;
    std::vector<Pending> m_pending;
    bool m_running = false;
    bool m_closed = false;
};
