#pragma once

#include "keyscan.h"

#include "side.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A side's search keys kept beside a folder's verification stamp, so that a one-shot search
// scans one buffer straight from the file instead of building it, and prints what it finds
// from a second one instead of gathering each entry's three lines from their files. The
// file names the stamp it was made under by its digest; a changed folder has another stamp,
// and its keys are made anew.
//
// Layout: "TVKEYS04", the stamp's digest, a byte order mark (offsets and keys are in this
// machine's own order and offset size: the cache is the machine's), the entry count, the
// key length and the text length; then the key starts (count + 1 offsets), the keys
// (padded to a whole offset), the text starts (count + 1 offsets) and the texts: each
// entry's display text in UTF-8, as the tool prints it.

// Where the keys of `side` lie for the stamp at `stampPath`.
std::string keyCachePath(std::string_view stampPath, Side side);

struct KeyCacheContents {
    KeyTextsView keys;
    // Entry i's display text is text[textStarts[i], textStarts[i + 1]).
    std::span<const KeyOffset> textStarts;
    std::string_view text;

    std::string_view entryText(KeyOffset row) const
    {
        const KeyOffset from = textStarts[std::size_t(row)];
        return text.substr(std::size_t(from), std::size_t(textStarts[std::size_t(row) + 1] - from));
    }
};

// The bytes of a keys file.
std::string keyCacheBytes(std::uint64_t digest, const KeyCacheContents &contents);

// The contents of `bytes` (a whole keys file, aligned to an offset) when they were made
// under `digest` for `entryCount` entries and are whole; views into `bytes`.
std::optional<KeyCacheContents> keyCacheContents(std::string_view bytes, std::uint64_t digest,
                                                 std::uint64_t entryCount);
