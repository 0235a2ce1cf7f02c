#include "stampedfolder.h"

#include "linelist.h"

#include <optional>

Outcome<std::unique_ptr<StampedFolder>> StampedFolder::open(std::string_view folder,
                                                            const MatchedStamp &stamp,
                                                            const BeforeOpening &beforeOpening)
{
    const auto fail = [](std::string why) {
        return Outcome<std::unique_ptr<StampedFolder>>::failure(std::move(why));
    };
    std::unique_ptr<StampedFolder> reader(new StampedFolder);
    const DataFile dataFiles[5] = {DataFile::PolishLines, DataFile::EsperantoLines,
                                   DataFile::Comments, DataFile::PolishEntries,
                                   DataFile::EsperantoEntries};
    for (std::size_t f = 0; f < StampFile; ++f) {
        const auto number = std::size_t(dataFiles[f]);
        const std::string path = pathInFolder(folder, dataFileNames[number]);
        if (beforeOpening)
            beforeOpening(dataFiles[f]);
        // Mapped: a lookup touches a few places of each file, a search that prints many
        // entries thousands, and each would otherwise be a system call.
        Outcome<std::unique_ptr<MappedFile>> file = MappedFile::open(path);
        if (!file)
            return fail(file.error());
        reader->m_files[f] = std::move(file).value();
        // The stamp was matched by name; the file read must be the one it matched.
        if (reader->m_files[f]->identity() != stamp.header.identities[number])
            return fail(path + ": changed since its stamp was matched");
    }
    reader->m_files[StampFile] = stamp.file;
    reader->m_stamp = stamp;
    reader->m_blocks.assign(std::size_t(stamp.layout.blockCount), Block::unchecked);
    for (std::size_t s = 0; s < 3; ++s) {
        const std::int64_t at = stamp.layout.indexOffsets[s];
        const std::string_view first = reader->bytesAt(StampFile, at, 4);
        if (stamp.header.lineCounts[s] > 0 && !first.empty() && reader->indexIntact(at, 4))
            reader->m_firstStarts[s] = fromLittleEndian<std::uint32_t>(first.data());
    }
    return reader;
}

std::string_view StampedFolder::bytesAt(int file, std::int64_t offset, std::int64_t size) const
{
    const std::string_view all = m_files[std::size_t(file)]->bytes();
    const auto length = std::int64_t(all.size());
    if (offset < 0 || size < 0 || offset > length || size > length - offset)
        return {};
    return all.substr(std::size_t(offset), std::size_t(size));
}

bool StampedFolder::indexIntact(std::int64_t offset, std::int64_t size) const
{
    constexpr std::int64_t BlockBytes = StampBlockWords * 4;
    const std::int64_t index = offset - m_stamp.layout.headerSize;
    if (index < 0 || size <= 0)
        return false;
    for (std::int64_t block = index / BlockBytes; block <= (index + size - 1) / BlockBytes;
         ++block) {
        if (block >= std::int64_t(m_blocks.size()))
            return false;
        Block &state = m_blocks[std::size_t(block)];
        if (state == Block::unchecked)
            state = stampBlockIntact(m_stamp, block) ? Block::whole : Block::damaged;
        if (state == Block::damaged)
            return false;
    }
    return true;
}

bool StampedFolder::wholeIndexIntact() const
{
    const std::int64_t indexBytes = m_stamp.layout.fileSize - m_stamp.layout.headerSize;
    return indexIntact(m_stamp.layout.headerSize, indexBytes);
}

DictEntry StampedFolder::entry(Side side, std::ptrdiff_t row) const
{
    const std::string_view record = bytesAt(PolishTable + int(index(side)),
                                            std::int64_t(row) * EntryRecordSize, EntryRecordSize);
    if (record.empty()) {
        if (m_readError.empty())
            m_readError = m_files[PolishTable + index(side)]->path() + " is shorter than its stamp";
        return {};
    }
    return entryFromRecord(record.data());
}

std::vector<DictEntry> StampedFolder::entries(Side side) const
{
    std::vector<DictEntry> all(std::size_t(entryCount(side)));
    const std::string_view records =
        bytesAt(PolishTable + int(index(side)), 0, std::int64_t(all.size()) * EntryRecordSize);
    if (records.size() != all.size() * EntryRecordSize) {
        if (m_readError.empty())
            m_readError = m_files[PolishTable + index(side)]->path() + " is shorter than its stamp";
        return all;
    }
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = entryFromRecord(records.data() + i * EntryRecordSize);
    return all;
}

std::string_view StampedFolder::line(Store store, std::int64_t number) const
{
    // A line number outside its store is an empty text, as in a loaded dictionary.
    const auto lineCount = std::int64_t(m_stamp.header.lineCounts[store]);
    if (number < 0 || number >= lineCount)
        return {};
    const std::int64_t at = m_stamp.layout.indexOffsets[store] + number * 4;
    const std::string_view words = bytesAt(StampFile, at, 8);
    if (words.empty() || !indexIntact(at, 8))
        return unfit(store);
    const std::uint32_t start = fromLittleEndian<std::uint32_t>(words.data());
    const std::uint32_t next = fromLittleEndian<std::uint32_t>(words.data() + 4);
    if (next < start)
        return unfit(store);
    // The line with the byte before it, which must end the line before (or the line is the
    // first): an index that does not fit its file is caught here instead of being believed.
    const std::uint32_t from = start > 0 ? start - 1 : 0;
    const std::string_view bytes = bytesAt(store, from, std::int64_t(next) - from);
    if (bytes.size() != std::size_t(next - from))
        return unfit(store);
    const std::size_t skip = start - from;
    if (skip == 1 && start != m_firstStarts[store] && bytes[0] != '\n' && bytes[0] != '\r')
        return unfit(store);
    const std::optional<std::string_view> text =
        lineOfDelimitedBytes(bytes.substr(skip), number == lineCount - 1);
    return text ? *text : unfit(store);
}

std::string_view StampedFolder::unfit(Store store) const
{
    if (m_readError.empty())
        m_readError = "the verification stamp does not fit " + m_files[store]->path();
    return {};
}

std::string_view StampedFolder::headword(Side side, std::ptrdiff_t row) const
{
    return line(side == Side::pl ? PolishLines : EsperantoLines, entry(side, row).head);
}

std::string_view StampedFolder::translation(Side side, std::ptrdiff_t row) const
{
    return line(side == Side::pl ? EsperantoLines : PolishLines, entry(side, row).trans);
}

std::string_view StampedFolder::comment(Side side, std::ptrdiff_t row) const
{
    return line(Comments, entry(side, row).comment);
}
