#include "selectionfollower.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Letters, digits and marks belong to a word, and so do the hyphen and apostrophes inside
// one ("ping-pong", "d'Arc"); anything else at a word's ends is punctuation.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

} // namespace

std::optional<QString> selectedWord(QStringView text)
{
    if (text.size() > SelectedLengthMax * 4)
        return std::nullopt;
    QStringList words;
    const QString simple = text.toString().simplified();
    for (QStringView word : QStringView(simple).split(u' ', Qt::SkipEmptyParts)) {
        qsizetype begin = 0, end = word.size();
        while (begin < end && !isWordCharacter(word[begin]))
            ++begin;
        while (end > begin && !isWordCharacter(word[end - 1]))
            --end;
        if (begin < end)
            words << word.sliced(begin, end - begin).toString();
    }
    if (words.isEmpty() || words.size() > SelectedWordsMax)
        return std::nullopt;
    QString joined = words.join(u' ');
    if (joined.size() > SelectedLengthMax)
        return std::nullopt;
    return joined;
}

SystemSelection::SystemSelection(QObject *parent)
    : TextSelectionSource(parent), m_clipboard(QGuiApplication::clipboard()),
      m_selection(m_clipboard->supportsSelection())
{
    connect(m_clipboard, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == (m_selection ? QClipboard::Selection : QClipboard::Clipboard))
            Q_EMIT changed();
    });
}

QString SystemSelection::text() const
{
    if (m_selection) {
        const QString selected = m_clipboard->text(QClipboard::Selection);
        if (!selected.isEmpty())
            return selected;
    }
    return m_clipboard->text(QClipboard::Clipboard);
}

bool SystemSelection::ownedHere() const
{
    return m_selection ? m_clipboard->ownsSelection() : m_clipboard->ownsClipboard();
}

SelectionFollower::SelectionFollower(TextSelectionSource *source, QObject *parent)
    : QObject(parent), m_source(source)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &SelectionFollower::settled);
    connect(m_source, &TextSelectionSource::changed, this, [this] {
        if (m_on)
            m_settle.start();
    });
}

void SelectionFollower::setOn(bool on)
{
    m_on = on;
    m_settle.stop();
    // What was selected before the mode came on is not new.
    m_last = on && !m_source->ownedHere() ? m_source->text() : QString();
}

void SelectionFollower::settled()
{
    if (!m_on || m_source->ownedHere())
        return;
    const QString text = m_source->text();
    if (text == m_last)
        return;
    m_last = text;
    if (const std::optional<QString> word = selectedWord(text))
        Q_EMIT wordSelected(*word);
}
