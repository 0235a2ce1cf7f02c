#include "folderverifier.h"

#include "datafiles.h"
#include "mappedfile.h"
#include "verificationstamp.h"
#include "utf8text.h"

#include <memory>
#include <vector>

namespace {

std::unique_ptr<MappedFile> readFile(std::string_view folder, DataFile file)
{
    // Copied, not mapped: a file cut short meanwhile is then a short read, not a fault.
    return MappedFile::open(pathInFolder(folder, dataFileNames[std::size_t(file)]), nullptr,
                            MappedFile::Access::copied);
}

// The lines of a UTF-8 text file joined without their breaks, and how many there are: the
// loader's rules (one byte order mark skipped, CR, LF and CR LF end lines, U+0000 ends the
// text).
struct JoinedLines {
    std::u16string text;
    std::uint64_t count = 0;
};

std::optional<JoinedLines> joinedLines(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    JoinedLines lines;
    if (!utf8ToUtf16(bytes, lines.text))
        return std::nullopt;
    char16_t *const begin = lines.text.data();
    lines.text.resize(
        joinLinesInPlace(begin, begin + lines.text.size(), [&](std::size_t) { ++lines.count; }));
    return lines;
}

} // namespace

std::optional<VerifiedFolder> verifyDataFolder(std::string_view folder)
{
    VerifiedFolder verified;
    ChecksumWords computed{};
    const DataFile stores[3] = {DataFile::PolishLines, DataFile::EsperantoLines,
                                DataFile::Comments};
    for (std::size_t s = 0; s < 3; ++s) {
        const std::unique_ptr<MappedFile> file = readFile(folder, stores[s]);
        if (!file)
            return std::nullopt;
        const std::optional<JoinedLines> lines = joinedLines(file->bytes());
        if (!lines)
            return std::nullopt;
        computed[s] = joinedTextChecksum(lines->text);
        verified.lineCounts[s] = lines->count;
        verified.lineStarts[s] = utf8LineStarts(file->bytes(), std::ptrdiff_t(lines->count));
    }
    const std::unique_ptr<MappedFile> id = readFile(folder, DataFile::ProgramId);
    if (!id)
        return std::nullopt;
    const std::optional<JoinedLines> idLines = joinedLines(id->bytes());
    if (!idLines || idLines->count == 0)
        return std::nullopt;

    const DataFile tables[2] = {DataFile::PolishEntries, DataFile::EsperantoEntries};
    for (std::size_t t = 0; t < 2; ++t) {
        const std::unique_ptr<MappedFile> file = readFile(folder, tables[t]);
        if (!file)
            return std::nullopt;
        // Bytes after the last whole record are not read, as by the loader.
        const std::size_t count = file->bytes().size() / EntryRecordSize;
        if (count > 2147483647u)
            return std::nullopt;
        const char *const records = file->bytes().data();
        computed[3 + t] = tableChecksumOf(
            count, [&](std::size_t i) { return entryFromRecord(records + i * EntryRecordSize); });
        verified.entryCounts[t] = count;
    }
    computed[5] = combinedChecksum(computed.data());

    const std::unique_ptr<MappedFile> crc = readFile(folder, DataFile::Checksums);
    if (!crc || crc->bytes().size() < std::size_t(ChecksumFileSize))
        return std::nullopt;
    const ChecksumWords stored = checksumWordsFromBytes(crc->bytes().data());
    if (stored != computed)
        return std::nullopt;
    verified.checksums = stored;
    return verified;
}
