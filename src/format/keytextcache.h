#pragma once

#include "keyscan.h"

#include "side.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A side's search keys kept beside a folder's verification stamp, so that a one-shot search
// scans one buffer straight from the file instead of building it, and prints what it finds
// from a second one instead of gathering each entry's three lines from their files. The
// file names the stamp it was made under by its digest; a changed folder has another stamp,
// and its keys are made anew.
//
// The file is written without waiting for the disk and may be damaged later like any file,
// so it checks itself as the stamp does: every block of KeyCacheBlockBytes of its body has a
// hash, and a block that does not match it is not believed.
//
// Layout: "TVKEYS06", the stamp's digest (which covers the identities of the folder's
// files and its path), a byte order mark (offsets and keys are in this machine's own order
// and offset size: the cache is the machine's), the side ('p' or 'e'), the entry count, the
// key length and the text length; a 64-bit hash of each block of the body; a hash of all of
// the above. Then the body: the key starts (count + 1 offsets), the keys (padded to a whole
// offset), the text starts (count + 1 offsets) and the texts: each entry's display text in
// UTF-8, as the tool prints it.

inline constexpr std::size_t KeyCacheBlockBytes = 16384;

// Where the keys of `side` lie for the stamp at `stampPath`.
std::string keyCachePath(std::string_view stampPath, Side side);

// The bytes of a keys file: `keys` and each entry's display text, entry i's being
// text[textStarts[i], textStarts[i + 1]).
std::string keyCacheBytes(std::uint64_t digest, Side side, const KeyTextsView &keys,
                          std::span<const KeyOffset> textStarts, std::string_view text);

// What a keys file holds, as views into its bytes.
class KeyCacheContents {
public:
    KeyTextsView keys;
    std::span<const KeyOffset> textStarts;
    std::string_view text;

    // Entry `row`'s display text; nothing when a block it lies in does not match its hash.
    std::optional<std::string_view> entryText(KeyOffset row) const;
    // Whether every block of the texts matches its hash.
    bool textsIntact() const;

private:
    friend std::optional<KeyCacheContents> keyCacheContents(std::string_view, std::uint64_t, Side,
                                                            std::uint64_t, bool);
    // Whether the blocks that hold `bytes` (a part of the file) match their hashes; each
    // block is hashed once.
    bool intact(std::string_view bytes) const;

    std::string_view m_file;
    std::size_t m_bodyAt = 0;
    enum class Block : unsigned char { unchecked, whole, damaged };
    mutable std::vector<Block> m_blocks;
};

// The contents of `bytes` (a whole keys file, aligned to an offset) when they were made
// under `digest` for `side`'s `entryCount` entries and are whole: the header, the key starts, the
// keys and the text starts are checked against their hashes here (a scan reads all of
// them), the texts as entryText reads them, or here too when `checkTexts`.
std::optional<KeyCacheContents> keyCacheContents(std::string_view bytes, std::uint64_t digest,
                                                 Side side, std::uint64_t entryCount,
                                                 bool checkTexts = false);
