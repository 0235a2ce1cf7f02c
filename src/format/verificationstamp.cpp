#include "verificationstamp.h"

#include "checksums.h"
#include "dictentry.h"
#include "keyblockhash.h"
#include "littleendian.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr char Magic[8] = {'T', 'V', 'S', 'T', 'A', 'M', 'P', '3'};

class HeaderReader {
public:
    explicit HeaderReader(std::string_view data) : m_data(data) {}
    bool bytes(void *to, std::size_t size)
    {
        if (size > m_data.size() - m_pos)
            return false;
        std::memcpy(to, m_data.data() + m_pos, size);
        m_pos += size;
        return true;
    }
    template <typename T> bool number(T &value)
    {
        char raw[sizeof(T)];
        if (!bytes(raw, sizeof raw))
            return false;
        value = fromLittleEndian<T>(raw);
        return true;
    }
    std::size_t position() const { return m_pos; }

private:
    std::string_view m_data;
    std::size_t m_pos = 0;
};

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Up to `limit` bytes from the start of the file.
std::optional<std::string> readHead(const std::string &path, std::size_t limit)
{
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return std::nullopt;
    std::string head(limit, '\0');
    head.resize(std::fread(head.data(), 1, limit, file.get()));
    if (std::ferror(file.get()))
        return std::nullopt;
    return head;
}

} // namespace

std::uint64_t hashBytes(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        const auto word = fromLittleEndian<std::uint64_t>(bytes.data() + i);
        hash = (hash ^ word) * 1099511628211ull;
        hash ^= hash >> 29;
    }
    for (; i < bytes.size(); ++i)
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    return hash ^ bytes.size();
}

std::optional<StampHeader> parseStampHeader(std::string_view bytes, StampLayout *layout)
{
    HeaderReader r(bytes);
    char magic[8];
    std::uint32_t pathBytes = 0;
    if (!r.bytes(magic, 8) || std::memcmp(magic, Magic, 8) != 0 || !r.number(pathBytes) ||
        pathBytes > MaxStampPathBytes)
        return std::nullopt;
    StampHeader header;
    header.canonicalFolder.resize(pathBytes);
    if (!r.bytes(header.canonicalFolder.data(), pathBytes))
        return std::nullopt;
    for (FileIdentity &id : header.identities) {
        if (!(r.number(id.size) && r.number(id.modifiedNs) && r.number(id.changedNs) &&
              r.number(id.inode) && r.number(id.device)))
            return std::nullopt;
    }
    for (std::uint32_t &word : header.checksums) {
        if (!r.number(word))
            return std::nullopt;
    }
    std::uint64_t indexWords = 0;
    for (std::uint64_t &count : header.lineCounts) {
        if (!r.number(count) || count > MaxEntryCount)
            return std::nullopt;
        indexWords += count + 1;
    }
    for (std::uint64_t &count : header.entryCounts) {
        if (!r.number(count) || count > MaxEntryCount)
            return std::nullopt;
    }
    StampLayout l;
    l.blockHashesAt = std::int64_t(r.position());
    l.blockCount = std::int64_t((indexWords + StampBlockWords - 1) / StampBlockWords);
    const std::uint64_t hashAt = std::uint64_t(l.blockHashesAt) + std::uint64_t(l.blockCount) * 8;
    if (hashAt + 8 > bytes.size())
        return std::nullopt;
    std::uint64_t headerHash = 0;
    HeaderReader hashReader(bytes.substr(std::size_t(hashAt)));
    if (!hashReader.number(headerHash) ||
        headerHash != keyBlockHash(bytes.substr(0, std::size_t(hashAt))))
        return std::nullopt;
    l.headerSize = std::int64_t(hashAt + 8);
    std::int64_t offset = l.headerSize;
    for (std::size_t s = 0; s < 3; ++s) {
        l.indexOffsets[s] = offset;
        offset += (std::int64_t(header.lineCounts[s]) + 1) * 4;
    }
    l.fileSize = offset;
    if (std::uint64_t(l.fileSize) != bytes.size())
        return std::nullopt;
    if (layout)
        *layout = l;
    return header;
}

std::optional<std::string>
stampFileBytes(const StampHeader &header,
               const std::array<std::span<const std::uint32_t>, 3> &indexes)
{
    if (header.canonicalFolder.size() > MaxStampPathBytes)
        return std::nullopt;
    std::string index;
    index.reserve((indexes[0].size() + indexes[1].size() + indexes[2].size()) * 4);
    for (const std::span<const std::uint32_t> &starts : indexes) {
        if constexpr (std::endian::native == std::endian::little) {
            index.append(reinterpret_cast<const char *>(starts.data()), starts.size_bytes());
        } else {
            for (std::uint32_t start : starts)
                appendLittleEndian(index, start);
        }
    }
    std::string out(Magic, sizeof Magic);
    appendLittleEndian(out, std::uint32_t(header.canonicalFolder.size()));
    out += header.canonicalFolder;
    for (const FileIdentity &id : header.identities) {
        appendLittleEndian(out, id.size);
        appendLittleEndian(out, id.modifiedNs);
        appendLittleEndian(out, id.changedNs);
        appendLittleEndian(out, id.inode);
        appendLittleEndian(out, id.device);
    }
    for (std::uint32_t word : header.checksums)
        appendLittleEndian(out, word);
    for (std::uint64_t count : header.lineCounts)
        appendLittleEndian(out, count);
    for (std::uint64_t count : header.entryCounts)
        appendLittleEndian(out, count);
    constexpr std::size_t BlockBytes = StampBlockWords * 4;
    for (std::size_t at = 0; at < index.size(); at += BlockBytes)
        appendLittleEndian(out, keyBlockHash(std::string_view(index).substr(at, BlockBytes)));
    appendLittleEndian(out, keyBlockHash(out));
    out += index;
    return out;
}

std::int64_t stampSettleNs()
{
#ifdef TREMVIK_TEST_SEAMS
    if (const char *ms = std::getenv("TREMVIK_TEST_STAMP_SETTLE_MS"); ms && *ms) {
        char *end = nullptr;
        const long long value = std::strtoll(ms, &end, 10);
        if (*end == '\0' && value >= 0 && value < 60'000)
            return std::int64_t(value) * 1'000'000;
    }
#endif
    return StampSettleNs;
}

std::optional<std::string> stampForVerifiedFolder(std::string_view canonicalFolder,
                                                  const FolderIdentity &before,
                                                  const FolderIdentity &after, std::int64_t nowNs,
                                                  std::int64_t settleNs,
                                                  const VerifiedContents &contents)
{
    for (std::size_t s = 0; s < 3; ++s) {
        if (contents.lineStarts[s].size() != contents.lineCounts[s] + 1)
            return std::nullopt;
    }
    if (after != before)
        return std::nullopt; // changed while it was read: nothing to vouch for
    const std::int64_t settled = nowNs - settleNs;
    for (const FileIdentity &id : before) {
        if (id.modifiedNs > settled || id.changedNs > settled)
            return std::nullopt;
    }
    StampHeader header;
    header.canonicalFolder = canonicalFolder;
    header.identities = before;
    header.checksums = contents.checksums;
    header.lineCounts = contents.lineCounts;
    header.entryCounts = contents.entryCounts;
    return stampFileBytes(header, contents.lineStarts);
}

std::string stampFileName(std::string_view canonicalFolder)
{
    // The name only has to spread folders apart; the stamp holds the whole path and is
    // believed only for that path.
    std::uint64_t hash = hashBytes(canonicalFolder);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string name(16, '0');
    for (std::size_t i = 16; i-- > 0; hash >>= 4)
        name[i] = Hex[hash & 15];
    return name + ".stamp";
}

bool stampBlockIntact(const MatchedStamp &stamp, std::int64_t block)
{
    if (block < 0 || block >= stamp.layout.blockCount)
        return false;
    const std::string_view bytes = stamp.file->bytes();
    HeaderReader r(bytes.substr(std::size_t(stamp.layout.blockHashesAt + block * 8)));
    std::uint64_t expected = 0;
    const std::size_t from =
        std::size_t(stamp.layout.headerSize) + std::size_t(block) * StampBlockWords * 4;
    return r.number(expected) &&
           expected == keyBlockHash(bytes.substr(from, StampBlockWords * 4));
}

Outcome<MatchedStamp> matchStampFile(const std::string &folder, std::string_view canonicalFolder,
                                     const std::string &stampPath)
{
    const auto fail = [](const char *reason) { return Outcome<MatchedStamp>::failure(reason); };
    MatchedStamp stamp;
    stamp.file = MappedFile::open(stampPath).valueOr(nullptr);
    if (!stamp.file)
        return fail("no stamp");
    std::optional<StampHeader> header = parseStampHeader(stamp.file->bytes(), &stamp.layout);
    if (!header)
        return fail("damaged stamp");
    if (header->canonicalFolder != canonicalFolder)
        return fail("stamp of another folder");
    const Outcome<FolderIdentity> current = folderIdentity(folder);
    if (!current)
        return fail("a data file is missing");
    if (*current != header->identities)
        return fail("the files changed");
    // The checksum words too: a cheap second look at the one file that vouches for the rest.
    const std::optional<std::string> crc =
        readHead(pathInFolder(folder, dataFileNames[std::size_t(DataFile::Checksums)]), 24);
    if (!crc || crc->size() != 24 || checksumWordsFromBytes(crc->data()) != header->checksums)
        return fail("tcrc.bin changed");
    stamp.digest =
        keyBlockHash(stamp.file->bytes().substr(0, std::size_t(stamp.layout.headerSize)));
    stamp.header = std::move(*header);
    return stamp;
}
