#pragma once

#include "dictentry.h"
#include "mappedfile.h"
#include "side.h"
#include "verificationstamp.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The entries of a data folder whose verification stamp still matches, read from the mapped
// files as they are asked for: a record, two words of a line index and one line per text.
// The files are not verified here; the stamp vouches that they are the ones once verified in
// full. Each block of the stamp's index is checked against its hash when first read, since
// the stamp is written without waiting for the disk. Texts are the files' own UTF-8 bytes,
// as views valid while the reader lives.
class StampedFolder {
public:
    // Called before each data file is opened: a seam for tests that change the folder there.
    using BeforeOpening = std::function<void(DataFile)>;

    // Opens the five files a query reads and holds them open; a failure when one cannot be
    // opened or an open file is not the one the stamp recorded (the folder was replaced
    // after the stamp was matched), and the failure says which. So every answer comes from
    // the files the stamp vouches for, never from a mix of two states of the folder.
    static Outcome<std::unique_ptr<StampedFolder>> open(std::string_view folder,
                                                        const MatchedStamp &stamp,
                                                        const BeforeOpening &beforeOpening = {});

    // Whether every block of the stamp's index is whole (all of it read at once).
    bool wholeIndexIntact() const;

    std::ptrdiff_t entryCount(Side side) const
    {
        return std::ptrdiff_t(m_stamp.header.entryCounts[index(side)]);
    }
    DictEntry entry(Side side, std::ptrdiff_t row) const;
    // A whole entry table at once, for scans over every entry.
    std::vector<DictEntry> entries(Side side) const;

    std::string_view headword(Side side, std::ptrdiff_t row) const;
    std::string_view translation(Side side, std::ptrdiff_t row) const;
    std::string_view comment(Side side, std::ptrdiff_t row) const;
    bool hasComment(Side side, std::ptrdiff_t row) const
    {
        return entry(side, row).comment != NoComment;
    }

    // Empty while every line fitted; else what did not (a stamp whose index does not fit
    // its file), and the answers given since are not to be trusted.
    const std::string &readError() const { return m_readError; }

private:
    enum Store { PolishLines, EsperantoLines, Comments };
    // The files by number: the three text stores, the two tables, the stamp.
    enum FileNumber { PolishTable = 3, EsperantoTable = 4, StampFile = 5, FileCount = 6 };
    StampedFolder() = default;
    static std::size_t index(Side side) { return side == Side::pl ? 0 : 1; }
    std::string_view line(Store store, std::int64_t number) const;
    // Notes that the stamp's index does not fit a text file; gives an empty text.
    std::string_view unfit(Store store) const;
    // The bytes [offset, offset + size) of a file; empty when they are not all inside it.
    std::string_view bytesAt(int file, std::int64_t offset, std::int64_t size) const;
    // Whether the index blocks that hold the stamp's bytes [offset, offset + size) are whole.
    bool indexIntact(std::int64_t offset, std::int64_t size) const;

    std::array<std::shared_ptr<const MappedFile>, FileCount> m_files;
    MatchedStamp m_stamp;
    enum class Block : unsigned char { unchecked, whole, damaged };
    mutable std::vector<Block> m_blocks;
    std::array<std::uint32_t, 3> m_firstStarts{}; // where each store's first line starts
    mutable std::string m_readError;
};
