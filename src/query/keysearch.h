#pragma once

#include "format/keyscan.h"
#include "format/keytextcache.h"
#include "format/mappedfile.h"
#include "format/side.h"
#include "format/verificationstamp.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A search's phrases in keys, with the views the scans take; valid while it lives (not to be
// copied: the views point into the phrases).
struct SearchPhrases {
    KeyPhrases keys;
    std::vector<std::u16string_view> views;

    SearchPhrases() = default;
    SearchPhrases(const SearchPhrases &) = delete;
    SearchPhrases &operator=(const SearchPhrases &) = delete;
    // Whether scans over key texts answer it (no phrase holds the separator).
    bool scansKeys() const { return scansKeyTexts(views); }
};

// The phrases of a phrase field's text; false (and nothing to look for) when it holds only
// blanks. See keyPhrasesFor.
bool searchPhrasesFor(std::u16string_view fieldText, bool shift, bool ctrl, bool alt,
                      SearchPhrases &phrases);

// The search over one side's keys, from the keys file kept beside the folder's stamp or
// from keys made in memory. Offers the scans of the search commands; none of them wraps.
class KeySearch {
public:
    // The side's keys file made under `stamp`; null when there is none or it is not whole.
    // The header and the starts are checked against their hashes here, the keys as a forward
    // scan reaches them (see damaged()) and the texts as text() reads them, or all of them
    // here too with `checkAll` (for a caller that would rather make the file anew than find a
    // damaged block later).
    // With `releaseChecked` too, the pages checked are let go from this process's memory as
    // the check goes (they come back when a scan reads them): for keys that wait for a search.
    static std::unique_ptr<KeySearch> openFile(const std::string &stampPath,
                                               const MatchedStamp &stamp, Side side,
                                               bool checkAll = false, bool releaseChecked = false);
    // Makes the keys file of `side` from the UTF-8 lines of `folder`, whose `stamp` matched,
    // and writes it beside the stamp (openFile then opens it); false when it cannot be made
    // or written.
    static bool makeFile(const std::string &stampPath, const MatchedStamp &stamp,
                         std::string_view folder, Side side);
    // Keys made in memory; they must outlive this object.
    explicit KeySearch(const KeyTextsView &keys) : m_keys(keys) {}

    const KeyTextsView &keys() const { return m_keys; }
    KeyOffset count() const { return m_keys.count(); }

    // Every qualifying row from `firstRow` upwards, in order, until `found` returns false.
    // The phrases must be ones the keys answer (scansKeyTexts).
    template <typename Found>
    void forEachFrom(SearchMode mode, std::span<const std::u16string_view> phrases,
                     KeyOffset firstRow, Found &&found) const
    {
        forEachMatchInKeys(mode, phrases, m_keys, firstRow, found);
    }
    template <typename Found>
    void forEachFrom(const SearchPhrases &phrases, KeyOffset firstRow, Found &&found) const
    {
        forEachFrom(phrases.keys.mode, phrases.views, firstRow, found);
    }
    // The first qualifying row at or after `firstRow`, or -1.
    KeyOffset firstFrom(SearchMode mode, std::span<const std::u16string_view> phrases,
                        KeyOffset firstRow) const;
    // The nearest qualifying row below `current`, or -1.
    KeyOffset previousBefore(SearchMode mode, std::span<const std::u16string_view> phrases,
                             KeyOffset current) const;

    // Entry `row`'s text as printed, from a keys file; nothing for keys made in memory or
    // a text whose block does not match its hash.
    std::optional<std::string_view> text(KeyOffset row) const
    {
        if (!m_contents)
            return std::nullopt;
        // Many texts to print: the rest of them mapped in at once rather than a fault at a
        // time.
        if (++m_textsRead == TextsBeforeMappingIn)
            m_file->mapIn(m_contents->textsFrom(row));
        return m_contents->entryText(row);
    }
    // Whether a scan met a block of the keys file that does not match its hash: then what
    // it found is not to be believed.
    bool damaged() const { return m_contents && m_contents->damaged(); }

private:
    KeySearch() = default;
    std::unique_ptr<MappedFile> m_file;
    std::unique_ptr<KeyCacheContents> m_contents;
    KeyTextsView m_keys;
    static constexpr int TextsBeforeMappingIn = 256;
    mutable int m_textsRead = 0;
};
