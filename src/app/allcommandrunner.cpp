#include "allcommandrunner.h"

#include "dict/qtentrytext.h"
#include "notebooks/tfrmnotebook.h"
#include "search/searchcommands.h"

#include <QCoreApplication>
#include <QElapsedTimer>

AllCommandRunner::AllCommandRunner(Sources sources, QObject *parent)
    : QObject(parent), m_sources(std::move(sources))
{
}

void AllCommandRunner::request(Side side, const PhraseQuery &query)
{
    m_pending.push_back({side, query});
    if (m_running)
        return; // the loop below takes it when the running command is done
    m_running = true;
    while (!m_pending.empty() && !m_closed) {
        const Pending job = m_pending.front();
        m_pending.erase(m_pending.begin());
        runOne(job.side, job.query);
    }
    m_pending.clear();
    m_running = false;
}

void AllCommandRunner::runOne(Side side, const PhraseQuery &query)
{
    TfrmNotebook *target = m_sources.notebook(side);
    target->show();
    // The scan keeps its own reference to the tables, so nothing it reads can be freed
    // under it; it ends if the dictionaries are replaced meanwhile.
    const std::shared_ptr<const Dictionary> dictionary = m_sources.dictionary();
    const std::shared_ptr<const SearchKeys> keys = m_sources.keys();
    QStringList batch;
    QElapsedTimer frame;
    frame.start();
    int appended = 0;
    const auto flush = [&] {
        target->appendLines(batch);
        appended += int(batch.size());
        batch.clear();
        Q_EMIT progress(appended);
        QCoreApplication::processEvents();
        frame.restart();
    };
    findAllMatches(
        query, *dictionary, side,
        [&](qsizetype row) {
            batch << entryText(*dictionary, side, row);
            if (batch.size() >= BatchLines || frame.elapsed() >= FrameMs)
                flush();
            return m_sources.dictionary() == dictionary && !m_closed;
        },
        keys.get());
    if (!batch.isEmpty() && !m_closed)
        flush();
}
