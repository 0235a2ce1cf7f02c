// Headword lookup, entry drawing, keys and selection, counterpart jump and entry box.
#include "tfrmtremvik.h"

#include "commandline.h"
#include "desktopservices.h"
#include "formhint.h"
#include "sidepanel.h"
#include "widgets/drawgrid.h"

#include "lookup/counterpart.h"
#include "lookup/entrybox.h"
#include "lookup/inflectedforms.h"
#include "lookup/qtheadwordlookup.h"
#include "lookup/qtxsystem.h"
#include "widgets/entrypainter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

// Turns typed text into a selected row and serves the actions that start from that row. An edit
// goes through edtplWordChange to lookupHeadword, which selects the row and then refreshes the
// inflected-form hint; F4 steps through that hint's offers and selects in the same way. The event
// filter brings the steering keys here, and they move the list while the focus stays in the field.
// lookupHeadword needs a loaded dictionary, which its callers have to make sure of.
void TfrmTremvik::lookupHeadword(Side side, const QString &text)
{
    const qsizetype row = lookupHeadwordRow(*m_dictionary, side, text);
    if (row >= 0) // an empty table has nothing to select
        selectLookedUpRow(side, row);
    formHint(side)->update(*m_dictionary, side == Side::pl ? polishMorphology() : nullptr);
}

Side TfrmTremvik::sideForWord(const QString &word)
{
    const auto match = [&](Side side) {
        const QString text = side == Side::eo ? qtConvertXSystem(word) : word;
        if (qtExactHeadwordRow(*m_dictionary, side, text) >= 0)
            return WordMatch::Headword;
        const PolishMorphology *polish = side == Side::pl ? polishMorphology() : nullptr;
        return formHint(side)->offersFor(*m_dictionary, polish, text).empty() ? WordMatch::None
                                                                              : WordMatch::Offer;
    };
    return ::sideForWord(match(Side::pl), match(Side::eo));
}

Side TfrmTremvik::showWord(const QString &word, std::optional<Side> side, bool takeFocus)
{
    if (!isLoaded())
        return side.value_or(Side::pl);
    const Side target = side ? *side : sideForWord(word);
    const QString text = target == Side::eo ? qtConvertXSystem(word) : word;
    if ((target == Side::pl && m_viewMode == 2) || (target == Side::eo && m_viewMode == 0))
        sbtplPolishClick(1);
    QLineEdit *field = panel(target)->edtWord;
    if (field->text() == text)
        edtplWordChange(target); // the same text again: looked up again all the same
    else
        field->setText(text);
    // A word that is no headword is shown on the headword it leads to, as F4 selects it.
    if (qtExactHeadwordRow(*m_dictionary, target, text) < 0)
        selectFormOffer(target);
    if (takeFocus) {
        // The cursor at the end, nothing selected: a selection would take the desktop's.
        field->setFocus(Qt::OtherFocusReason);
        field->end(false);
    }
    return target;
}

FormHint *TfrmTremvik::formHint(Side side) const
{
    return side == Side::pl ? m_plFormHint : m_eoFormHint;
}

const PolishMorphology *TfrmTremvik::polishMorphology()
{
    // Without the file the Polish side simply offers no forms.
    if (!m_polishMorphologyTried) {
        m_polishMorphologyTried = true;
        m_polishMorphology = openInstalledPolishMorphology();
    }
    return m_polishMorphology.get();
}

void TfrmTremvik::selectFormOffer(Side side)
{
    // A negative row means there is no offer, and the selection then stays where it is.
    const qsizetype row = formHint(side)->nextOfferRow();
    if (row >= 0)
        selectLookedUpRow(side, row);
}

void TfrmTremvik::selectLookedUpRow(Side side, qsizetype row)
{
    DrawGrid *list = grid(side);
    list->setRow(int(row));
    list->setTopRow(int(row));
    list->keepRowVisible();
}

void TfrmTremvik::edtplWordChange(Side side)
{
    // The field can change before the dictionary is there, and lookupHeadword would dereference a
    // null pointer.
    if (!isLoaded())
        return;
    lookupHeadword(side, panel(side)->edtWord->text());
}

void TfrmTremvik::edteoWordKeyPress(Side side, QLineEdit *field)
{
    const QString converted = qtConvertXSystem(field->text());
    if (field->text() != converted)
        field->setText(converted); // the headword field looks it up at once
    lookupHeadword(side, converted);
}

bool TfrmTremvik::edtplWordKeyDown(Side side, QKeyEvent *event)
{
    DrawGrid *list = grid(side);
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_F3:
        // The Shift of Shift+F3 picks the direction; the search runs in the whole-text mode.
        if (event->modifiers().testFlag(Qt::ShiftModifier))
            sbtplPrevMouseDown(side, Qt::LeftButton, {}, 0, 0);
        else
            sbtplNextMouseDown(side, Qt::LeftButton, {}, 0, 0);
        return true;
    case Qt::Key_F4:
        // The next headword the typed word is an inflected form of; the field stays as typed.
        if (event->modifiers() != Qt::NoModifier)
            return false;
        selectFormOffer(side);
        return true;
    case Qt::Key_F6:
    case Qt::Key_F7:
        // The selected row's table or sound, as the list's keys give them.
        if (event->modifiers() != Qt::NoModifier)
            return false;
        if (event->key() == Qt::Key_F6)
            showInflectionTable(side);
        else
            speakHeadword(side);
        return true;
    case Qt::Key_Up:
        list->fieldKey(GridCursor::Key::Up, ctrl);
        return true;
    case Qt::Key_Down:
        list->fieldKey(GridCursor::Key::Down, ctrl);
        return true;
    case Qt::Key_PageUp:
        list->fieldKey(GridCursor::Key::PageUp, ctrl);
        return true;
    case Qt::Key_PageDown:
        list->fieldKey(GridCursor::Key::PageDown, ctrl);
        return true;
    default:
        return false;
    }
}

void TfrmTremvik::dgdplDrawCell(Side side, QPainter &painter, int row, const QRect &cell, int state)
{
    QColor fill = grid(side)->rowBackground();
    if (state & DrawGrid::Selected)
        fill = QColor(192, 192, 192);
    if (state & DrawGrid::Focused)
        fill = QColor(166, 202, 240);
    if (!m_dictionary || row >= m_dictionary->entryCount(side)) {
        painter.fillRect(cell, fill);
        return;
    }
    const Dictionary &d = *m_dictionary;
    m_entryPainter->paint(painter, cell, fill,
                          layoutEntryRow(side == Side::pl, row, d.headword(side, row),
                                         d.translation(side, row), d.comment(side, row),
                                         m_entryPainter->widthFunction()));
}

void TfrmTremvik::sbtplSynchroClick(Side side)
{
    const qsizetype row = grid(side)->row();
    if (row >= m_dictionary->entryCount(side))
        return;
    const qsizetype target = counterpartRow(*m_dictionary, side, row);
    // Without a counterpart both selections stay as they are.
    if (target < 0)
        return;
    DrawGrid *other = grid(otherSide(side));
    other->setRow(int(target));
    other->keepRowVisible();
}

void TfrmTremvik::dgdplDblClick(Side side)
{
    const qsizetype row = grid(side)->row();
    if (row >= m_dictionary->entryCount(side))
        return;
    // The box also leads to the headword's table and sound, as F6 and F7 do.
    const bool pl = side == Side::pl;
    const int chosen = m_services.showMessageWithActions(
        this, entryBoxTitle(side), qtEntryBoxText(*m_dictionary, side, row), side,
        {pl ? QStringLiteral("Odmiana (F6)") : QStringLiteral("Formoj (F6)"),
         pl ? QStringLiteral("Wymowa (F7)") : QStringLiteral("Prononco (F7)")});
    if (chosen == 0)
        showInflectionTable(side);
    else if (chosen == 1)
        speakHeadword(side);
}
