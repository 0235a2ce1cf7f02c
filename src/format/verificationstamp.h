#pragma once

#include "fileidentity.h"
#include "mappedfile.h"
#include "outcome.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The verification stamp of a data folder, a file of its own under the user's cache folder.
// It is written without waiting for the disk: whatever a crash leaves of it must be
// recognised as not whole. Layout, all little-endian:
//   "TVSTAMP3", the folder's canonical path (32-bit length, UTF-8), the seven files'
//   identities, the six checksum words of tcrc.bin, the line counts of the three text stores
//   and the entry counts of the two tables;
//   the hash (keyBlockHash, XXH3) of each block of StampBlockWords words of the index below;
//   the same hash of everything above (the header's own);
//   the index: the byte offset of every line start of the three text stores, one more than
//   their line counts, as 32-bit words.
struct StampHeader {
    std::string canonicalFolder; // UTF-8
    FolderIdentity identities{};
    std::array<std::uint32_t, 6> checksums{};
    std::array<std::uint64_t, 3> lineCounts{};  // dpl.txt, deo.txt, dco.txt
    std::array<std::uint64_t, 2> entryCounts{}; // tpl.bin, teo.bin
};

inline constexpr std::size_t StampBlockWords = 256;
inline constexpr std::size_t MaxStampPathBytes = 16384;

// Where the parts of a stamp file lie.
struct StampLayout {
    std::int64_t blockHashesAt = 0;
    std::int64_t blockCount = 0;
    std::int64_t headerSize = 0;                // up to and with the header's hash
    std::array<std::int64_t, 3> indexOffsets{}; // each store's index
    std::int64_t fileSize = 0;                  // what the whole file must measure
};

// A 64-bit hash of `bytes`, eight at a time: for telling a whole stamp from what a crash
// left of it, not for withstanding anybody's choice of bytes.
std::uint64_t hashBytes(std::string_view bytes);

// The header at the start of `bytes` (a whole stamp file) and its layout; nothing unless
// the header is whole (its own hash matches) and the file has the size it implies.
std::optional<StampHeader> parseStampHeader(std::string_view bytes, StampLayout *layout);

// A whole stamp file; nothing for a path too long for a stamp. `indexes` are the line
// starts of the three stores, each one more than its line count.
std::optional<std::string>
stampFileBytes(const StampHeader &header,
               const std::array<std::span<const std::uint32_t>, 3> &indexes);

// What a full verification found in a folder, as a stamp records it.
struct VerifiedContents {
    std::array<std::uint32_t, 6> checksums{};
    // The line starts of the three text stores, each one more than its line count.
    std::array<std::span<const std::uint32_t>, 3> lineStarts{};
    std::array<std::uint64_t, 3> lineCounts{}; // as the verification split the stores
    std::array<std::uint64_t, 2> entryCounts{};
};

// No stamp is made for a file changed less than this long before (two seconds).
inline constexpr std::int64_t StampSettleNs = 2'000'000'000;

// The settle window in force: StampSettleNs. A build for the test suite (TREMVIK_TEST_SEAMS)
// takes a shorter one from TREMVIK_TEST_STAMP_SETTLE_MS, so that its tests need not wait two
// seconds for each folder they make; a build without tests has no such seam.
std::int64_t stampSettleNs();

// The stamp of a folder verified between the identities `before` and `after`, at `nowNs`
// (nanoseconds since the epoch): nothing when a file changed meanwhile, when one was changed
// within `settleNs` before (a later change in the same clock tick could keep its change
// time), or when an index does not list the verified lines (a store of 4 GiB or more has
// none).
std::optional<std::string> stampForVerifiedFolder(std::string_view canonicalFolder,
                                                  const FolderIdentity &before,
                                                  const FolderIdentity &after, std::int64_t nowNs,
                                                  std::int64_t settleNs,
                                                  const VerifiedContents &contents);

// The stamp's file name for a folder's canonical path.
std::string stampFileName(std::string_view canonicalFolder);

// A stamp that still matches its folder.
struct MatchedStamp {
    StampHeader header;
    StampLayout layout;
    // Names this state of the folder in files derived from it: the header's hash, which
    // covers the files' identities.
    std::uint64_t digest = 0;
    std::shared_ptr<const MappedFile> file;
};

// Whether block `block` of the stamp's index still has the hash the header gives it.
bool stampBlockIntact(const MatchedStamp &stamp, std::int64_t block);

// The stamp at `stampPath` when it is whole, belongs to `canonicalFolder`, every data file
// of `folder` still has the identity it recorded and tcrc.bin still holds its checksum words;
// else a failure saying why (no stamp, a file changed, a damaged stamp). Its index blocks are
// checked as they are read (stampBlockIntact). Paths are in the system's encoding of file
// names.
Outcome<MatchedStamp> matchStampFile(const std::string &folder, std::string_view canonicalFolder,
                                     const std::string &stampPath);
