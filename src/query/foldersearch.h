#pragma once

#include "keysearch.h"
#include "readfolder.h"

#include <memory>
#include <optional>
#include <string>

// A search of one side of an opened folder, its keys chosen once: the keys file kept beside
// the folder's stamp (with the entries' texts as printed); else keys made straight from the
// stamped files and written there for the next run; else keys made in memory from the
// entries. A phrase that keys cannot answer (one holding their separator, which only a batch
// line can) is tested entry by entry. None of the scans wraps.
class FolderSearch {
public:
    // With `checkAll`, a keys file is checked whole before it is believed (for a run that
    // would rather make the keys anew now than find a damaged block later; see damaged()).
    FolderSearch(const ReadFolder &folder, Side side, bool checkAll);

    std::ptrdiff_t count() const { return m_folder.entries().entryCount(m_side); }

    // Every qualifying row from `firstRow` upwards, in order, until `found` returns false.
    template <typename Found>
    void forEachFrom(const SearchPhrases &phrases, KeyOffset firstRow, Found &&found) const
    {
        if (phrases.scansKeys())
            m_keys->forEachFrom(phrases, firstRow, found);
        else
            forEachEntryFrom(phrases, firstRow, found);
    }
    // The first qualifying row at or after `row`, or -1.
    KeyOffset firstFrom(const SearchPhrases &phrases, KeyOffset row) const;
    // The nearest qualifying row below `current`, or -1.
    KeyOffset previousBefore(const SearchPhrases &phrases, KeyOffset current) const;

    // Whether a scan met a block of the keys file that does not match its hash: then what it
    // found is not to be believed; remake() makes the keys anew.
    bool damaged() const { return m_keys->damaged(); }
    void remake();

    // Entry `row`'s display text as printed, from the keys file where it holds it (nothing
    // when its block is damaged), else from the entries.
    std::optional<std::string_view> text(KeyOffset row, std::string &buffer) const
    {
        // The keys file's texts and the files' lines go out as the files hold them.
        if (m_fileTexts)
            return m_keys->text(row);
        return entryText(row, buffer);
    }
    // Asks for the text of `row` ahead of its use.
    void prefetchText([[maybe_unused]] KeyOffset row) const
    {
#if defined(__GNUC__)
        if (m_fileTexts) {
            if (const std::optional<std::string_view> ahead = m_keys->text(row))
                __builtin_prefetch(ahead->data());
        }
#endif
    }

private:
    std::string_view entryText(KeyOffset row, std::string &buffer) const;
    void forEachEntryFrom(const SearchPhrases &phrases, KeyOffset firstRow,
                          const std::function<bool(KeyOffset)> &found) const;
    bool entryMatches(const SearchPhrases &phrases, KeyOffset row, std::u16string &keys) const;
    enum class KeysFile { useExisting, makeAnew };
    void openKeys(KeysFile keysFile, bool checkAll);
    void keysInMemory();

    const ReadFolder &m_folder;
    Side m_side;
    KeyTexts m_made; // keys made in memory, when there was no keys file
    std::unique_ptr<KeySearch> m_keys;
    bool m_fileTexts = false; // whether m_keys holds the texts too
};
