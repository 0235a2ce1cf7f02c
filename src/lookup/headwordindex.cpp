#include "headwordindex.h"

#include "dict/collation.h"

#include <algorithm>

namespace {

// The letters' keys run from A's 1000 to Ż's 1102, four to a base letter.
constexpr char16_t firstLetterKey = 1000;
constexpr char16_t lastLetterKey = 1103;

QString keysOf(QStringView text)
{
    QString keys;
    toCollationKeys(text, keys);
    return keys;
}

// The keys of a probed word, in one buffer of each thread's that every probe reuses: the
// analysis of a word asks about many candidates, and each would otherwise allocate.
const QString &probeKeysOf(QStringView text, bool folded = false)
{
    thread_local QString keys;
    toCollationKeys(text, keys);
    if (folded)
        foldCollationKeys(keys);
    return keys;
}

QList<qsizetype> sortedValues(const QMultiHash<QString, qsizetype> &hash, const QString &key)
{
    QList<qsizetype> rows = hash.values(key);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

void foldCollationKeys(QString &keys)
{
    for (QChar &c : keys) {
        const char16_t key = c.unicode();
        if (key >= firstLetterKey && key <= lastLetterKey)
            c = QChar(char16_t(firstLetterKey + (key - firstLetterKey) / 4 * 4));
    }
}

void HeadwordIndex::add(qsizetype row, QStringView headword)
{
    QString keys = keysOf(headword);
    if (m_rows.contains(keys))
        return; // rows of one headword follow each other; the first is the one to select
    m_rows.insert(keys, row);
    for (const QStringView word : headword.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (word.size() == headword.size())
            break;
        m_phraseWords.insert(keysOf(word), row);
    }
    foldCollationKeys(keys);
    m_folded.insert(keys, row);
}

qsizetype HeadwordIndex::row(QStringView word) const
{
    return word.isEmpty() ? -1 : m_rows.value(probeKeysOf(word), -1);
}

QList<qsizetype> HeadwordIndex::foldedRows(QStringView word) const
{
    return word.isEmpty() ? QList<qsizetype>() : sortedValues(m_folded, probeKeysOf(word, true));
}

QList<qsizetype> HeadwordIndex::phraseRows(QStringView word) const
{
    return word.isEmpty() ? QList<qsizetype>() : sortedValues(m_phraseWords, probeKeysOf(word));
}
