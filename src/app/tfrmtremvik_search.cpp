// Phrase search commands and clipboard export.
#include "tfrmtremvik.h"

#include "allcommandrunner.h"
#include "desktopservices.h"
#include "sidepanel.h"
#include "widgets/drawgrid.h"

#include "dict/qtentrytext.h"
#include "notebooks/clipboardtext.h"
#include "notebooks/tfrmnotebook.h"
#include "search/searchcommands.h"

#include <QCloseEvent>
#include <QCoreApplication>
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

void TfrmTremvik::sbtplSearchMouseDown(Side side, Qt::MouseButton, Qt::KeyboardModifiers shift, int,
                                       int)
{
    runSearch(SearchCommand::first, side, shift);
}

void TfrmTremvik::sbtplPrevMouseDown(Side side, Qt::MouseButton, Qt::KeyboardModifiers shift, int,
                                     int)
{
    runSearch(SearchCommand::previous, side, shift);
}

void TfrmTremvik::sbtplNextMouseDown(Side side, Qt::MouseButton, Qt::KeyboardModifiers shift, int,
                                     int)
{
    runSearch(SearchCommand::next, side, shift);
}

void TfrmTremvik::mitplForwardClick(Side side)
{
    sbtplNextMouseDown(side, Qt::LeftButton, {}, 0, 0);
}

void TfrmTremvik::mitplBackClick(Side side)
{
    sbtplPrevMouseDown(side, Qt::LeftButton, {}, 0, 0);
}

void TfrmTremvik::runSearch(SearchCommand command, Side side, Qt::KeyboardModifiers shift)
{
    if (!isLoaded())
        return;
    const SidePanel *c = panel(side);
    const Dictionary &d = *m_dictionary;
    const qsizetype current = c->dgd->row();
    const qsizetype count = d.entryCount(side);
    if (command == SearchCommand::previous && current == 0)
        return;
    if (command == SearchCommand::next && current >= count - 1)
        return;
    const std::optional<PhraseQuery> query = queryFor(c->edtPhrase, shift);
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
    c->dgd->setRow(int(found));
    c->dgd->keepRowVisible();
    showStatusCounts();
}

void TfrmTremvik::sbtplAllMouseDown(Side side, Qt::MouseButton, Qt::KeyboardModifiers shift, int,
                                    int)
{
    if (!isLoaded())
        return;
    if (m_updating)
        return; // the update may replace the dictionaries under the scan
    const std::optional<PhraseQuery> query = queryFor(panel(side)->edtPhrase, shift);
    if (!query)
        return;
    notebook(side)->show();
    notebook(side)->raise();
    m_allCommand->request(side, *query);
}

void TfrmTremvik::closeEvent(QCloseEvent *event)
{
    m_allCommand->close(); // ends a running all command at its next line
    QWidget::closeEvent(event);
}

void TfrmTremvik::copyToClipboard(Side side, int part)
{
    if (!isLoaded())
        return;
    const qsizetype row = grid(side)->row();
    if (row >= m_dictionary->entryCount(side))
        return;
    m_services.copyToClipboard(clipboardText(*m_dictionary, side, row, ClipboardPart(part)));
}

void TfrmTremvik::sbteoClipboard1Click(Side side)
{
    copyToClipboard(side, int(ClipboardPart::headword));
}

void TfrmTremvik::sbteoClipboard2Click(Side side)
{
    copyToClipboard(side, int(ClipboardPart::translation));
}

void TfrmTremvik::sbteoClipboard3Click(Side side)
{
    copyToClipboard(side, int(ClipboardPart::both));
}
