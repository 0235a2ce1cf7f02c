// Phrase search commands and clipboard export.
#include "tfrmtremvik.h"

#include "desktopservices.h"
#include "drawgrid.h"

#include "notebooks/clipboardtext.h"
#include "notebooks/tfrmnotebook.h"
#include "search/entrytext.h"
#include "search/searchcommands.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>

namespace {

bool held(Qt::KeyboardModifiers shift, Qt::KeyboardModifier modifier)
{
    return shift.testFlag(modifier);
}

std::optional<PhraseQuery> queryFor(const QLineEdit *field, Qt::KeyboardModifiers shift)
{
    return buildPhraseQuery(field->text(), held(shift, Qt::ShiftModifier),
                            held(shift, Qt::ControlModifier), held(shift, Qt::AltModifier));
}

} // namespace

void TfrmTremvik::sbtplSearchMouseDown(QObject *sender, Qt::MouseButton,
                                       Qt::KeyboardModifiers shift, int, int)
{
    runSearch(SearchCommand::first, sender, shift);
}

void TfrmTremvik::sbtplPrevMouseDown(QObject *sender, Qt::MouseButton, Qt::KeyboardModifiers shift,
                                     int, int)
{
    runSearch(SearchCommand::previous, sender, shift);
}

void TfrmTremvik::sbtplNextMouseDown(QObject *sender, Qt::MouseButton, Qt::KeyboardModifiers shift,
                                     int, int)
{
    runSearch(SearchCommand::next, sender, shift);
}

void TfrmTremvik::mitplForwardClick()
{
    sbtplNextMouseDown(sender(), Qt::LeftButton, {}, 0, 0);
}

void TfrmTremvik::mitplBackClick()
{
    sbtplPrevMouseDown(sender(), Qt::LeftButton, {}, 0, 0);
}

void TfrmTremvik::runSearch(SearchCommand command, QObject *sender, Qt::KeyboardModifiers shift)
{
    if (!isLoaded())
        return;
    const Side side = sideOf(sender);
    SideControls c = controls(side);
    const Dictionary &d = *m_dictionary;
    const qsizetype current = c.dgd->row();
    const qsizetype count = d.entryCount(side);
    if (command == SearchCommand::previous && current == 0)
        return;
    if (command == SearchCommand::next && current >= count - 1)
        return;
    const std::optional<PhraseQuery> query = queryFor(c.edtPhrase, shift);
    if (!query)
        return;
    qsizetype found = -1;
    switch (command) {
    case SearchCommand::first:
        found = findFirstMatch(*query, d, side, m_searchKeys.get());
        break;
    case SearchCommand::previous:
        found = findPreviousMatch(*query, d, side, current, m_searchKeys.get());
        break;
    case SearchCommand::next:
        found = findNextMatch(*query, d, side, current, m_searchKeys.get());
        break;
    }
    if (found < 0) {
        setStatusText(notFoundMessage(command, query->mode, side));
        return;
    }
    c.dgd->setRow(int(found));
    keepRowVisible(c.dgd);
    showStatusCounts();
}

void TfrmTremvik::sbtplAllMouseDown(QObject *sender, Qt::MouseButton, Qt::KeyboardModifiers shift,
                                    int, int)
{
    if (!isLoaded())
        return;
    if (m_updating)
        return; // the update may replace the dictionaries under the scan
    const Side side = sideOf(sender);
    const std::optional<PhraseQuery> query = queryFor(controls(side).edtPhrase, shift);
    if (!query)
        return;
    notebook(side)->show();
    notebook(side)->raise();
    if (m_allRunning) {
        // A press during a running scan (the second press of a double click, say) runs
        // after it, so that the notebook gets each command's lines in one piece.
        m_pendingAll.push_back({side, *query});
        return;
    }
    runAllMatches(side, *query);
}

void TfrmTremvik::runAllMatches(Side side, const PhraseQuery &firstQuery)
{
    m_allRunning = true;
    m_pendingAll.insert(m_pendingAll.begin(), {side, firstQuery});
    while (!m_pendingAll.empty() && !m_closing) {
        const PendingAll job = m_pendingAll.front();
        m_pendingAll.erase(m_pendingAll.begin());
        TfrmNotebook *target = notebook(job.side);
        target->show();
        // The scan keeps its own reference to the tables, so nothing it reads can be freed
        // under it; it ends if the dictionaries are reloaded meanwhile.
        const std::shared_ptr<const Dictionary> dictionary = m_dictionary;
        const std::shared_ptr<const SearchKeys> keys = m_searchKeys;
        QStringList batch;
        QElapsedTimer frame;
        frame.start();
        int appended = 0;
        const auto flush = [&] {
            target->appendLines(batch);
            appended += int(batch.size());
            batch.clear();
            Q_EMIT allMatchesProgress(appended);
            QCoreApplication::processEvents();
            frame.restart();
        };
        findAllMatches(
            job.query, *dictionary, job.side,
            [&](qsizetype row) {
                batch << entryText(*dictionary, job.side, row);
                if (batch.size() >= AllCommandBatchLines || frame.elapsed() >= AllCommandFrameMs)
                    flush();
                return m_dictionary == dictionary && !m_closing;
            },
            keys.get());
        if (!batch.isEmpty() && !m_closing)
            flush();
    }
    m_pendingAll.clear();
    m_allRunning = false;
}

void TfrmTremvik::closeEvent(QCloseEvent *event)
{
    m_closing = true; // ends a running all command at its next line
    QWidget::closeEvent(event);
}

void TfrmTremvik::copyToClipboard(int part)
{
    if (!isLoaded())
        return;
    const Side side = sideOfSender();
    const qsizetype row = grid(side)->row();
    if (row >= m_dictionary->entryCount(side))
        return;
    m_services.copyToClipboard(clipboardText(*m_dictionary, side, row, ClipboardPart(part)));
}

void TfrmTremvik::sbteoClipboard1Click()
{
    copyToClipboard(int(ClipboardPart::headword));
}

void TfrmTremvik::sbteoClipboard2Click()
{
    copyToClipboard(int(ClipboardPart::translation));
}

void TfrmTremvik::sbteoClipboard3Click()
{
    copyToClipboard(int(ClipboardPart::both));
}
