#include "folderverifier.h"

#include "mappedfile.h"
#include "utf8text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>

namespace {

// The reason a regular file could not be read, in the words the loader has always used.
std::string readFailure(const std::string &path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return "no such file";
    if (error)
        return error.message();
    if (status.type() != std::filesystem::file_type::regular)
        return "not a regular file";
    // A regular file that would not open says why when opened again.
    if (std::FILE *const file = std::fopen(path.c_str(), "rb"))
        std::fclose(file);
    else
        return std::strerror(errno);
    return "cannot be read";
}

std::optional<std::uint64_t> fileSize(const std::string &path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? std::nullopt : std::optional<std::uint64_t>(size);
}

std::string hexWord(std::uint32_t word)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08X", unsigned(word));
    return text;
}

FolderFailure checksumFailure(const ChecksumWords &computed, const ChecksumWords &stored)
{
    if (combinedChecksum(stored.data()) != stored[5]) {
        return {DataFile::Checksums, "damaged: word 6 (" + hexWord(stored[5]) +
                                         ") is not the combined checksum of words 1 to 5 (" +
                                         hexWord(combinedChecksum(stored.data())) + ")"};
    }
    std::string differing;
    int first = -1;
    int count = 0;
    for (int k = 0; k < 5; ++k) {
        if (computed[std::size_t(k)] == stored[std::size_t(k)])
            continue;
        differing += (count++ > 0 ? ", " : "") + std::string(dataFileNames[std::size_t(k)]);
        if (first < 0)
            first = k;
    }
    if (count > 1)
        return {DataFile::Checksums, "does not match " + differing};
    return {DataFile(first), "checksum " + hexWord(computed[std::size_t(first)]) +
                                 " does not match tcrc.bin (" +
                                 hexWord(stored[std::size_t(first)]) + ")"};
}

class FolderReader {
public:
    FolderReader(const std::array<std::string, DataFileCount> &paths, KeepContents keep,
                 WithLineStarts withLineStarts)
        : m_paths(paths), m_keep(keep == KeepContents::yes),
          m_withLineStarts(withLineStarts == WithLineStarts::yes)
    {
    }

    FolderReading read()
    {
        try {
            return readUnchecked();
        } catch (const std::bad_alloc &) {
            return failed("out of memory");
        }
    }

private:
    FolderReading readUnchecked()
    {
        const DataFile texts[4] = {DataFile::PolishLines, DataFile::EsperantoLines,
                                   DataFile::Comments, DataFile::ProgramId};
        for (std::size_t t = 0; t < 4; ++t) {
            if (!readText(texts[t], t))
                return failed();
        }
        if (m_contents.texts[3].count() == 0)
            return failed(DataFile::ProgramId, "no identification line");

        // Every file is there before the checksums are believed.
        std::unique_ptr<MappedFile> tables[2];
        const DataFile tableFiles[2] = {DataFile::PolishEntries, DataFile::EsperantoEntries};
        for (std::size_t t = 0; t < 2; ++t) {
            m_current = tableFiles[t];
            // Told before a table too large to number is read into memory.
            if (const std::optional<std::uint64_t> size = fileSize(m_paths[std::size_t(m_current)]);
                size && !entryCountFits(*size / EntryRecordSize))
                return failed();
            if (!(tables[t] = open(tableFiles[t])))
                return failed();
            // Not kept: its checksum now, and the copy let go before the next is read.
            if (!m_keep) {
                if (!readTable(*tables[t], t))
                    return failed();
                tables[t].reset();
            }
        }
        const std::unique_ptr<MappedFile> crc = open(DataFile::Checksums);
        if (!crc)
            return failed();
        if (crc->bytes().size() < std::size_t(ChecksumFileSize))
            return failed(DataFile::Checksums, "shorter than 24 bytes");
        const ChecksumWords stored = checksumWordsFromBytes(crc->bytes().data());

        for (std::size_t t = 0; t < 2 && m_keep; ++t) {
            m_current = tableFiles[t];
            if (!readTable(*tables[t], t))
                return failed();
        }
        m_computed[5] = combinedChecksum(m_computed.data());
        if (m_computed != stored)
            return {std::nullopt, checksumFailure(m_computed, stored)};
        m_contents.checksums = stored;
        return {std::move(m_contents), {}};
    }

    // Copied, not mapped: a file cut short meanwhile is then a short read, not a fault.
    std::unique_ptr<MappedFile> open(DataFile file)
    {
        m_current = file;
        const std::string &path = m_paths[std::size_t(file)];
        std::unique_ptr<MappedFile> opened =
            MappedFile::open(path, MappedFile::Access::copied).valueOr(nullptr);
        if (!opened)
            m_reason = readFailure(path);
        return opened;
    }

    bool readText(DataFile file, std::size_t t)
    {
        const std::unique_ptr<MappedFile> bytes = open(file);
        if (!bytes)
            return false;
        if (t < 3 && !m_keep) {
            // Checked a line at a time: the whole text decoded would take twice the file.
            if (!checkLines(bytes->bytes(), m_contents.lineCounts[t], m_computed[t],
                            m_withLineStarts ? &m_contents.lineStarts[t] : nullptr)) {
                m_reason = "not valid UTF-8";
                return false;
            }
            return true;
        }
        DecodedLines &lines = m_contents.texts[t];
        std::vector<std::uint32_t> starts;
        if (!decodeLines(bytes->bytes(), lines, &starts)) {
            m_reason = "not valid UTF-8";
            return false;
        }
        if (t < 3) {
            m_computed[t] = joinedTextChecksum(lines.text);
            m_contents.lineCounts[t] = lines.count();
            // The byte offsets of the lines, for a reader that will not decode them all.
            if (m_withLineStarts)
                m_contents.lineStarts[t] = std::move(starts);
            if (!m_keep)
                lines = {};
        }
        return true;
    }

    bool entryCountFits(std::uint64_t count)
    {
        if (count <= MaxEntryCount)
            return true;
        m_reason = std::to_string(count) + " entries; at most " + std::to_string(MaxEntryCount) +
                   " can be shown";
        return false;
    }

    bool readTable(const MappedFile &file, std::size_t t)
    {
        const std::uint64_t count = file.bytes().size() / EntryRecordSize;
        if (!entryCountFits(count))
            return false;
        const char *const records = file.bytes().data();
        m_contents.entryCounts[t] = count;
        if (!m_keep) {
            m_computed[3 + t] = tableChecksumOf(std::size_t(count), [&](std::size_t i) {
                return entryFromRecord(records + i * EntryRecordSize);
            });
            return true;
        }
        std::vector<DictEntry> &entries = m_contents.entries[t];
        entries.resize(std::size_t(count));
        if (!entries.empty()) // an empty table has no records to copy from
            std::memcpy(entries.data(), records, entries.size() * EntryRecordSize);
        entriesFromLittleEndian(entries);
        m_computed[3 + t] = tableChecksum(entries);
        return true;
    }

    FolderReading failed() { return {std::nullopt, {m_current, m_reason}}; }
    FolderReading failed(std::string reason)
    {
        return {std::nullopt, {m_current, std::move(reason)}};
    }
    FolderReading failed(DataFile file, std::string reason)
    {
        return {std::nullopt, {file, std::move(reason)}};
    }

    const std::array<std::string, DataFileCount> &m_paths;
    const bool m_keep;
    const bool m_withLineStarts;
    FolderContents m_contents;
    ChecksumWords m_computed{};
    DataFile m_current = DataFile::PolishLines;
    std::string m_reason;
};

} // namespace

FolderReading readDataFolder(const std::array<std::string, DataFileCount> &paths, KeepContents keep,
                             WithLineStarts withLineStarts)
{
    return FolderReader(paths, keep, withLineStarts).read();
}

std::optional<FolderContents> verifyDataFolder(std::string_view folder)
{
    std::array<std::string, DataFileCount> paths;
    for (std::size_t f = 0; f < paths.size(); ++f)
        paths[f] = pathInFolder(folder, dataFileNames[f]);
    return readDataFolder(paths, KeepContents::no, WithLineStarts::yes).contents;
}
