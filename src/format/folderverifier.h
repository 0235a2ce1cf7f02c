#pragma once

#include "checksums.h"
#include "datafiles.h"
#include "dictentry.h"
#include "linelist.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What reading a data folder in full gives. The lines and records are kept only when asked
// for; the counts, the checksums and (when asked for) the line starts always.
struct FolderContents {
    std::array<DecodedLines, 4> texts;             // dpl.txt, deo.txt, dco.txt, program_id.txt
    std::array<std::vector<DictEntry>, 2> entries; // tpl.bin, teo.bin
    ChecksumWords checksums{};
    LineStartIndexes lineStarts;
    std::array<std::uint64_t, 3> lineCounts{};
    std::array<std::uint64_t, 2> entryCounts{};
};

// Which file a folder failed on, and why ("shorter than 24 bytes").
struct FolderFailure {
    DataFile file = DataFile::PolishLines;
    std::string reason;
};

struct FolderReading {
    std::optional<FolderContents> contents; // set when the folder verified
    FolderFailure failure;                  // otherwise
};

enum class KeepContents { no, yes };
enum class WithLineStarts { no, yes };

// Reads the seven data files, each from its own path (in the order of dataFileNames, in the
// system's encoding of file names), and checks them: regular files; well-formed UTF-8 in
// the three text stores and program_id.txt, with at least one identification line; entry
// tables of at most MaxEntryCount whole records (bytes after the last whole record are not
// read); a tcrc.bin of at least 24 bytes whose six words are those computed. A checksum
// difference blames the data file whose word differs, or tcrc.bin when its own words
// disagree or more than one file differs.
FolderReading readDataFolder(const std::array<std::string, DataFileCount> &paths, KeepContents keep,
                             WithLineStarts withLineStarts);

// The same for the files in `folder`, keeping nothing but what a stamp records.
std::optional<FolderContents> verifyDataFolder(std::string_view folder);
