#pragma once

#include "fileidentity.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The verification stamp of a data folder, a file of its own under the user's cache folder:
// a header (the folder's canonical path, the seven files' identities, the six checksum words
// of tcrc.bin, the line and entry counts), then the byte offset of every line start of the
// three text stores (one more than their line counts), as little-endian 32-bit words.
struct StampHeader {
    std::string canonicalFolder; // UTF-8
    FolderIdentity identities{};
    std::array<std::uint32_t, 6> checksums{};
    std::array<std::uint64_t, 3> lineCounts{};  // dpl.txt, deo.txt, dco.txt
    std::array<std::uint64_t, 2> entryCounts{}; // tpl.bin, teo.bin
};

// Where the parts of a stamp file lie.
struct StampLayout {
    std::int64_t headerSize = 0;
    std::array<std::int64_t, 3> indexOffsets{};
    std::int64_t fileSize = 0; // what the whole file must measure
};

inline constexpr std::size_t MaxStampPathBytes = 16384;
// A header is never longer than this; reading this much of a stamp file reads its header.
inline constexpr std::size_t MaxStampHeaderBytes = MaxStampPathBytes + 1024;

// The header at the start of `bytes` and the layout it implies; nothing for bytes that do
// not begin with a whole, plausible header.
std::optional<StampHeader> parseStampHeader(std::string_view bytes, StampLayout *layout);

// The header's bytes; nothing for a path too long for a stamp.
std::optional<std::string> stampHeaderBytes(const StampHeader &header);

// The stamp's file name for a folder's canonical path.
std::string stampFileName(std::string_view canonicalFolder);

// 64-bit FNV-1a of `bytes`.
std::uint64_t fnv1a64(std::string_view bytes);

// Reads the six little-endian checksum words at `bytes` (24 bytes).
std::array<std::uint32_t, 6> littleEndianWords6(const unsigned char *bytes);

// A stamp that still matches its folder.
struct MatchedStamp {
    StampHeader header;
    StampLayout layout;
    std::string headerBytes;
    // Names this state of the folder in files derived from it (a hash of the header, which
    // holds the files' identities).
    std::uint64_t digest = 0;
};

// The stamp at `stampPath` when it is whole, belongs to `canonicalFolder`, every data file
// of `folder` still has the identity it recorded and tcrc.bin still holds its checksum words;
// else nothing, and `whyNot` says why (no stamp, a file changed, a damaged stamp). Paths are
// in the system's encoding of file names.
std::optional<MatchedStamp> matchStampFile(const std::string &folder,
                                           std::string_view canonicalFolder,
                                           const std::string &stampPath, std::string *whyNot);
