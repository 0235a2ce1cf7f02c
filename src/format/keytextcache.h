#pragma once

#include "keyscan.h"

#include "side.h"
#include "verificationstamp.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A side's search keys kept beside a folder's verification stamp, so that a one-shot search
// scans one buffer straight from the file instead of building it, and prints what it finds
// from a second one instead of gathering each entry's three lines from their files (which
// took twice as long as grep for 50,000 entries of 500,000). The file names the stamp it was
// made under by its digest; a changed folder has another stamp, and its keys are made anew.
//
// The file is written without waiting for the disk and may be damaged later like any file,
// so it checks itself as the stamp does: every block of KeyCacheBlockBytes of its body has a
// hash, and a block that does not match it is not believed.
//
// Layout: "TVKEYS07", the stamp's digest (which covers the identities of the folder's
// files and its path), a byte order mark (the starts are in this machine's own order: the
// cache is the machine's), the side ('p' or 'e'), the entry count, the length of the keys
// in bytes and the length of the texts; a 64-bit hash of each block of the body; a hash of
// all of the above. Then the body: the key starts (count + 1 offsets of 32 bits), the keys in
// search-key bytes (format/collation.h: one byte for most characters, so about as many
// bytes as the texts; padded to a whole offset), the text starts (count + 1 offsets of 32
// bits) and the texts: each entry's display text in UTF-8, as the tool prints it.

inline constexpr std::size_t KeyCacheBlockBytes = 16384;

// Where the keys of `side` lie for the stamp at `stampPath`.
std::string keyCachePath(std::string_view stampPath, Side side);

// What a keys file holds: the keys, and each entry's display text, entry i's being
// text[textStarts[i], textStarts[i + 1]).
struct KeyCacheParts {
    KeyTextsView keys;
    std::span<const KeyStart> textStarts;
    std::string_view text;
};

// The bytes of a keys file.
std::string keyCacheBytes(std::uint64_t digest, Side side, const KeyCacheParts &parts);

// The bytes of the keys file of `side`, made straight from the UTF-8 lines of `folder`, read
// through its matched `stamp`; nothing when a file is not the one stamped, a line is not
// UTF-8, the keys or texts would pass MaxKeyBytes or the stamp's index does not fit the
// files.
std::optional<std::string> keyCacheBytesOf(std::string_view folder, const MatchedStamp &stamp,
                                           Side side);

// How many bytes at the start of a keys file every search reads (all but the texts), as its
// header says; not checked here.
std::size_t keyCacheScannedBytes(std::string_view bytes);

// What a keys file holds, as views into its bytes.
class KeyCacheContents final : public KeyBlockCheck {
public:
    KeyCacheContents(const KeyCacheContents &) = delete;
    KeyCacheContents &operator=(const KeyCacheContents &) = delete;

    // The keys, checked as a scan reaches them (their `check` is this object).
    const KeyTextsView &keys() const { return m_keys; }
    // Checks every block of the keys now; false when one does not match its hash.
    bool believeAll();
    // Entry `row`'s display text; nothing when a block it lies in does not match its hash.
    std::optional<std::string_view> entryText(KeyOffset row) const;
    // Whether every block of the texts matches its hash.
    bool textsIntact() const;
    // Checks every block of the body in order, calling `checked` with each slice of a few
    // megabytes once it is believed; false when a block does not match its hash.
    bool checkWhole(const std::function<void(std::string_view)> &checked);
    // The texts from entry `row`'s on.
    std::string_view textsFrom(KeyOffset row) const
    {
        return m_text.substr(std::min<std::size_t>(m_textStarts[std::size_t(row)], m_text.size()));
    }

    bool believeMore() override;

private:
    friend std::unique_ptr<KeyCacheContents> keyCacheContents(std::string_view, std::uint64_t, Side,
                                                              std::uint64_t, bool);
    KeyCacheContents() = default;
    // Whether the blocks that hold `bytes` (a part of the file) match their hashes; each
    // block is hashed once.
    bool intact(std::string_view bytes) const;

    std::string_view m_file;
    std::size_t m_bodyAt = 0;
    KeyTextsView m_keys;
    std::span<const KeyStart> m_textStarts;
    std::string_view m_text;
    enum class Block : unsigned char { unchecked, whole, damaged };
    mutable std::vector<Block> m_blocks;
};

// The contents of `bytes` (a whole keys file, aligned to a start) when they were made under
// `digest` for `side`'s `entryCount` entries and are whole: the header and both starts are
// checked against their hashes here, the keys block by block as a scan reaches them and the
// texts as entryText reads them, or all of them here too when `checkAll`.
std::unique_ptr<KeyCacheContents> keyCacheContents(std::string_view bytes, std::uint64_t digest,
                                                   Side side, std::uint64_t entryCount,
                                                   bool checkAll = false);
