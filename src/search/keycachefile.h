#pragma once

#include "keyscan.h"

#include "dict/side.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A side's search keys kept beside a folder's verification stamp, so that a one-shot search
// scans one buffer straight from the file instead of building it. The file names the stamp
// it was made under by its digest; a changed folder has another stamp, and its keys are
// made anew. Layout: "TVKEYS03", the stamp's digest, a byte order mark (the keys and starts
// are in this machine's own order and offset size: the cache is the machine's), the entry
// count and the key length, then the starts (count + 1 offsets) and the keys.

// Where the keys of `side` lie for the stamp at `stampPath`.
std::string keyCachePath(std::string_view stampPath, Side side);

// The header of a keys file.
std::string keyCacheHeader(std::uint64_t digest, std::uint64_t entryCount, std::uint64_t keyLength);

// The key texts in `bytes` (a whole keys file, 8-byte aligned) when they were made under
// `digest` for `entryCount` entries and are whole; views into `bytes`.
std::optional<KeyTextsView> keyTextsInCache(std::string_view bytes, std::uint64_t digest,
                                            std::uint64_t entryCount);
