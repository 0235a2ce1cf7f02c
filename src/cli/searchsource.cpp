#include "searchsource.h"

#include "dict/entrytext.h"
#include "dict/fileoperations.h"
#include "search/keytextcache.h"
#include "search/searchcommands.h"

#include <QFile>

std::unique_ptr<SearchSource> SearchSource::open(QueryFolder &folder, Side side, bool needsKeys)
{
    std::unique_ptr<SearchSource> source(new SearchSource(folder, side));
    const std::string stampPath =
        folder.stamp ? QFile::encodeName(folder.stamp->stampPath).toStdString() : std::string();
    if (folder.stamp)
        // Checked whole: a damaged block makes the keys anew below, for the front end too.
        source->m_keys = KeySearch::openFile(stampPath, folder.stamp->matched, side, true);
    if (source->m_keys || !needsKeys)
        return source;
    // Made straight from the files the stamp vouches for, without loading them (or from the
    // files just loaded and stamped, whose dictionary is let go meanwhile: a query that needs
    // it loads it again).
    if (folder.stamp) {
        folder.dictionary.reset();
        if (KeySearch::makeFile(stampPath, folder.stamp->matched,
                                QFile::encodeName(folder.folder).toStdString(), side))
            source->m_keys = KeySearch::openFile(stampPath, folder.stamp->matched, side, true);
        if (source->m_keys)
            return source;
    }
    // Made here on first use, from the folder loaded in full, and kept beside the stamp.
    if (!folder.dictionary && !loadInFull(folder))
        return nullptr;
    source->m_built = buildEntryKeyTexts(*folder.dictionary, side);
    source->m_keys = std::make_unique<KeySearch>(source->m_built.view());
    if (folder.stamp)
        (void)writeKeyTextCache(*folder.stamp, side, source->m_built, *folder.dictionary,
                                systemFileOperations());
    return source;
}

bool SearchSource::byEntry(const PhraseQuery &query) const
{
    return !m_keys || !scansKeyTexts(query);
}

bool SearchSource::prepare(const PhraseQuery &query)
{
    // Only matching by entry needs the dictionary, and one load serves all later phrases.
    if (!byEntry(query) || m_folder.dictionary)
        return true;
    return loadInFull(m_folder);
}

void SearchSource::scanFrom(const PhraseQuery &query, qsizetype firstRow,
                            const std::function<bool(qsizetype)> &found) const
{
    if (byEntry(query))
        findAllMatchesFrom(query, *m_folder.dictionary, m_side, firstRow, found);
    else
        m_keys->forEachFrom(query.mode, query.phraseViews(), firstRow, found);
}

qsizetype SearchSource::firstFrom(const PhraseQuery &query, qsizetype row) const
{
    qsizetype found = -1;
    scanFrom(query, row, [&found](qsizetype hit) {
        found = hit;
        // Returning false ends the scan at the first hit; without a hit, -1 remains.
        return false;
    });
    return found;
}

qsizetype SearchSource::previousBefore(const PhraseQuery &query, qsizetype current) const
{
    if (byEntry(query))
        return findPreviousMatch(query, *m_folder.dictionary, m_side, current);
    return m_keys->previousBefore(query.mode, query.phraseViews(), current);
}

void SearchSource::all(const PhraseQuery &query, const std::function<bool(qsizetype)> &found) const
{
    scanFrom(query, 0, found);
}

void SearchSource::appendText(qsizetype row, QByteArray &out) const
{
    // The keys file's texts and a reader's lines go out as the files hold them, never
    // decoded.
    if (m_keys) {
        if (const std::optional<std::string_view> text = m_keys->text(row)) {
            out.append(text->data(), qsizetype(text->size()));
            return;
        }
    }
    if (m_folder.reader) {
        appendEntryText(m_folder.reader->utf8(), m_side, row, out);
        return;
    }
    // Reached when neither the keys nor a reader supplied the text, so it is built from the
    // dictionary and encoded as UTF-8.
    QString text;
    entryTextInto(*m_folder.dictionary, m_side, row, text);
    out += text.toUtf8();
}
