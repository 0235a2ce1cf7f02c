#pragma once

#include "checksums.h"
#include "linelist.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// What the full verification of a data folder finds, read without Qt: enough to stamp it.
struct VerifiedFolder {
    ChecksumWords checksums{};
    LineStartIndexes lineStarts;
    std::array<std::uint64_t, 3> lineCounts{};
    std::array<std::uint64_t, 2> entryCounts{};
};

// Reads the data files of `folder` (in the system's encoding of file names) and checks them
// by the loader's rules: regular files; well-formed UTF-8 in the three text stores and
// program_id.txt, with at least one identification line; whole entry tables of at most
// 2^31 - 1 records; a whole tcrc.bin whose six words are those computed. Nothing when
// anything fails: the loader then says what.
std::optional<VerifiedFolder> verifyDataFolder(std::string_view folder);
