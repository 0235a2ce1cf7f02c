#include "keytextcache.h"

#include "collation.h"
#include "entrytext.h"
#include "keyblockhash.h"
#include "littleendian.h"
#include "stampedfolder.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr char Magic[8] = {'T', 'V', 'K', 'E', 'Y', 'S', '0', '7'};
constexpr char16_t ByteOrderMark = 0xFEFF;
// Magic, stamp digest, byte order mark, side and padding, entry count, key length, text
// length.
constexpr std::size_t HeaderBytes = 6 * 8;
static_assert(HeaderBytes % sizeof(KeyStart) == 0, "the starts must lie aligned in the map");
// A scan checks this many blocks at a time, ahead of what it reads.
constexpr std::size_t BlocksBelievedAtOnce = 4;

// The keys' bytes, padded so that the starts after them lie aligned.
std::uint64_t paddedKeyBytes(std::uint64_t keyLength)
{
    return (keyLength + sizeof(KeyStart) - 1) / sizeof(KeyStart) * sizeof(KeyStart);
}

std::uint64_t blockCount(std::uint64_t bodyBytes)
{
    return (bodyBytes + KeyCacheBlockBytes - 1) / KeyCacheBlockBytes;
}

std::uint64_t hashOf(std::string_view bytes)
{
    return keyBlockHash(bytes);
}

// Starts that begin at 0, rise (strictly, when `strictly`) and end at `end`. Without an early
// exit, so that the compiler compares many at once.
bool risingStarts(std::span<const KeyStart> starts, std::uint64_t end, bool strictly)
{
    // Compared as signed numbers with their top bits flipped, which keeps their order: so
    // the processor's signed compares take four or eight at once.
    const auto ordered = [](KeyStart start) { return std::int32_t(start ^ 0x80000000u); };
    bool falling = false;
    if (strictly) {
        for (std::size_t i = 1; i < starts.size(); ++i)
            falling |= ordered(starts[i]) <= ordered(starts[i - 1]);
    } else {
        for (std::size_t i = 1; i < starts.size(); ++i)
            falling |= ordered(starts[i]) < ordered(starts[i - 1]);
    }
    return !falling && starts.front() == 0 && std::uint64_t(starts.back()) == end;
}

// The byte that names a file's side: both sides' files share the stamp's digest and may
// have the same entry count.
char sideByte(Side side)
{
    return side == Side::pl ? 'p' : 'e';
}

} // namespace

std::string keyCachePath(std::string_view stampPath, Side side)
{
    std::string path(stampPath);
    if (path.ends_with(".stamp"))
        path.resize(path.size() - 6);
    return path + (side == Side::pl ? "-pl.keys" : "-eo.keys");
}

namespace {

// A keys file's header and room for its hashes, with the room for a body of `bodyBytes`
// reserved; gives where the body starts.
std::size_t startKeyCacheFile(std::string &out, std::uint64_t digest, Side side,
                              std::uint64_t count, std::uint64_t keyLength,
                              std::uint64_t textLength)
{
    const std::uint64_t startBytes = (count + 1) * sizeof(KeyStart);
    const std::uint64_t bodyBytes = 2 * startBytes + paddedKeyBytes(keyLength) + textLength;
    const std::size_t bodyAt = HeaderBytes + std::size_t(blockCount(bodyBytes) + 1) * 8;
    out.reserve(bodyAt + std::size_t(bodyBytes));
    out.append(Magic, sizeof Magic);
    appendLittleEndian(out, digest);
    const char16_t mark = ByteOrderMark;
    out.append(reinterpret_cast<const char *>(&mark), sizeof mark);
    out.push_back(sideByte(side));
    out.append(5, '\0');
    appendLittleEndian(out, count);
    appendLittleEndian(out, keyLength);
    appendLittleEndian(out, textLength);
    out.resize(bodyAt);
    return bodyAt;
}

// Writes the hashes of a keys file whose body has been appended after `bodyAt`.
void sealKeyCacheFile(std::string &out, std::size_t bodyAt)
{
    const auto putHash = [&](std::size_t at, std::uint64_t hash) {
        for (int i = 0; i < 8; ++i)
            out[at + std::size_t(i)] = char((hash >> (8 * i)) & 0xFF);
    };
    const std::string_view body = std::string_view(out).substr(bodyAt);
    const std::uint64_t blocks = blockCount(body.size());
    for (std::uint64_t b = 0; b < blocks; ++b)
        putHash(HeaderBytes + std::size_t(b) * 8,
                hashOf(body.substr(std::size_t(b * KeyCacheBlockBytes), KeyCacheBlockBytes)));
    putHash(bodyAt - 8, hashOf(std::string_view(out).substr(0, bodyAt - 8)));
}

void appendStarts(std::string &out, std::span<const KeyStart> starts)
{
    out.append(reinterpret_cast<const char *>(starts.data()), starts.size() * sizeof(KeyStart));
}

void padKeys(std::string &out, std::uint64_t keyLength)
{
    out.append(std::size_t(paddedKeyBytes(keyLength) - keyLength), '\0');
}

// Bytes kept in pieces of a few megabytes, each allocated once: a string that grows by
// doubling holds its old and its new buffer at once, and a large side's keys and texts
// would then need twice their size.
class ByteChunks {
public:
    void append(std::string_view bytes)
    {
        if (m_chunks.empty() || m_chunks.back().capacity() - m_chunks.back().size() < bytes.size())
            m_chunks.emplace_back().reserve(std::max(ChunkBytes, bytes.size()));
        m_chunks.back().append(bytes);
        m_size += bytes.size();
    }
    std::size_t size() const { return m_size; }
    // Appends every piece to `out`, letting each go as soon as it is copied.
    void moveTo(std::string &out)
    {
        for (std::string &chunk : m_chunks) {
            out.append(chunk);
            chunk = std::string();
        }
        m_chunks.clear();
        m_size = 0;
    }

private:
    static constexpr std::size_t ChunkBytes = std::size_t(4) << 20;
    std::vector<std::string> m_chunks;
    std::size_t m_size = 0;
};

// The keys and texts of the entries [from, to) of a side, their starts counted from the
// part's own beginning.
struct KeyCachePart {
    ByteChunks keys, text;
    std::vector<KeyStart> keyStarts, textStarts;
    bool made = false;

    void make(const StampedFolder &files, Side side, std::ptrdiff_t from, std::ptrdiff_t to)
    {
        keyStarts.reserve(std::size_t(to - from));
        textStarts.reserve(std::size_t(to - from));
        std::string entryText, entryKeys;
        for (std::ptrdiff_t row = from; row < to; ++row) {
            if (keys.size() > MaxKeyBytes || text.size() > MaxKeyBytes)
                return;
            keyStarts.push_back(KeyStart(keys.size()));
            textStarts.push_back(KeyStart(text.size()));
            entryText.clear();
            entryKeys.clear();
            appendEntryText(files, side, row, entryText);
            // The marks between the parts are their own keys, so the keys of the display
            // text are those of its parts with the marks between them.
            if (!appendSearchKeysOfUtf8(entryText, entryKeys))
                return;
            entryKeys.push_back('\0');
            text.append(entryText);
            keys.append(entryKeys);
        }
        made = files.readError().empty();
    }
};

// Gives the memory let go back to the system: the parts' pieces are freed while the file's
// bytes grow, and would otherwise stay with the process.
void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

std::string keyCacheBytes(std::uint64_t digest, Side side, const KeyCacheParts &parts)
{
    const KeyTextsView &keys = parts.keys;
    std::string out;
    const std::size_t bodyAt = startKeyCacheFile(out, digest, side, std::uint64_t(keys.count()),
                                                 keys.keys.size(), parts.text.size());
    appendStarts(out, keys.starts);
    out.append(keys.keys);
    padKeys(out, keys.keys.size());
    appendStarts(out, parts.textStarts);
    out.append(parts.text);
    sealKeyCacheFile(out, bodyAt);
    return out;
}

std::optional<std::string> keyCacheBytesOf(std::string_view folder, const MatchedStamp &stamp,
                                           Side side)
{
    const auto count = std::ptrdiff_t(stamp.header.entryCounts[side == Side::pl ? 0 : 1]);
    // The lines of an entry lie at scattered places of the files, and each part waits on
    // them: a large side is made in parts by a few threads at once, each with a reader of
    // its own.
    const unsigned threads = unsigned(std::clamp<std::ptrdiff_t>(
        count / 4096, 1, std::clamp(std::thread::hardware_concurrency(), 1u, 4u)));
    std::vector<KeyCachePart> parts(threads);
    const auto make = [&](unsigned t) {
        try {
            const std::unique_ptr<StampedFolder> files =
                StampedFolder::open(folder, stamp).valueOr(nullptr);
            if (files)
                parts[t].make(*files, side, count * t / threads, count * (t + 1) / threads);
        } catch (const std::bad_alloc &) {
            parts[t] = KeyCachePart();
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t)
        workers.emplace_back(make, t);
    make(0);
    for (std::thread &worker : workers)
        worker.join();
    std::uint64_t keyLength = 0, textLength = 0;
    for (const KeyCachePart &part : parts) {
        if (!part.made)
            return std::nullopt;
        keyLength += part.keys.size();
        textLength += part.text.size();
    }
    if (keyLength > MaxKeyBytes || textLength > MaxKeyBytes)
        return std::nullopt;

    // Each part is let go as soon as it is in the file's bytes.
    std::string out;
    const std::size_t bodyAt =
        startKeyCacheFile(out, stamp.digest, side, std::uint64_t(count), keyLength, textLength);
    const auto appendShifted = [&](std::vector<KeyStart> &starts, KeyStart by) {
        for (KeyStart &start : starts)
            start += by;
        appendStarts(out, starts);
        starts = std::vector<KeyStart>();
    };
    // A section: the parts' starts, shifted to run on across the parts, and their end; then
    // the parts' bytes, each freed once it is in.
    const auto appendSection = [&](auto startsOf, auto bytesOf) {
        KeyStart at = 0;
        for (KeyCachePart &part : parts) {
            const auto length = KeyStart((part.*bytesOf).size());
            appendShifted(part.*startsOf, at);
            at += length;
        }
        appendStarts(out, std::span<const KeyStart>(&at, 1));
        for (KeyCachePart &part : parts) {
            (part.*bytesOf).moveTo(out);
            returnFreedMemory();
        }
    };
    appendSection(&KeyCachePart::keyStarts, &KeyCachePart::keys);
    padKeys(out, keyLength);
    appendSection(&KeyCachePart::textStarts, &KeyCachePart::text);
    sealKeyCacheFile(out, bodyAt);
    return out;
}

std::size_t keyCacheScannedBytes(std::string_view bytes)
{
    if (bytes.size() < HeaderBytes)
        return bytes.size();
    const std::uint64_t count = fromLittleEndian<std::uint64_t>(bytes.data() + 24);
    const std::uint64_t keyLength = fromLittleEndian<std::uint64_t>(bytes.data() + 32);
    const std::uint64_t textLength = fromLittleEndian<std::uint64_t>(bytes.data() + 40);
    if (count > bytes.size() || keyLength > MaxKeyBytes || textLength > MaxKeyBytes)
        return bytes.size();
    const std::uint64_t startBytes = (count + 1) * sizeof(KeyStart);
    const std::uint64_t bodyBytes = 2 * startBytes + paddedKeyBytes(keyLength) + textLength;
    const std::uint64_t scanned =
        HeaderBytes + (blockCount(bodyBytes) + 1) * 8 + bodyBytes - textLength;
    return std::size_t(std::min<std::uint64_t>(scanned, bytes.size()));
}

bool KeyCacheContents::intact(std::string_view bytes) const
{
    if (bytes.empty())
        return true;
    const auto from = std::size_t(bytes.data() - m_file.data());
    if (from < m_bodyAt || from + bytes.size() > m_file.size())
        return false;
    const std::size_t first = (from - m_bodyAt) / KeyCacheBlockBytes;
    const std::size_t last = (from + bytes.size() - 1 - m_bodyAt) / KeyCacheBlockBytes;
    for (std::size_t block = first; block <= last; ++block) {
        Block &state = m_blocks[block];
        if (state == Block::unchecked) {
            const std::string_view body = m_file.substr(m_bodyAt);
            const std::uint64_t stored =
                fromLittleEndian<std::uint64_t>(m_file.data() + HeaderBytes + block * 8);
            state = hashOf(body.substr(block * KeyCacheBlockBytes, KeyCacheBlockBytes)) == stored
                        ? Block::whole
                        : Block::damaged;
        }
        if (state == Block::damaged)
            return false;
    }
    return true;
}

bool KeyCacheContents::believeMore()
{
    const std::string_view keys = m_keys.keys;
    if (m_damaged || m_believedEnd >= keys.size())
        return false;
    // To the end of the block after the next few, counted in the file.
    const std::size_t keysAt = std::size_t(keys.data() - m_file.data()) - m_bodyAt;
    const std::size_t reach = (keysAt + m_believedEnd) / KeyCacheBlockBytes + BlocksBelievedAtOnce;
    const std::size_t end = std::min(keys.size(), reach * KeyCacheBlockBytes - keysAt);
    if (!intact(keys.substr(m_believedEnd, end - m_believedEnd))) {
        m_damaged = true;
        return false;
    }
    m_believedEnd = end;
    return true;
}

std::optional<std::string_view> KeyCacheContents::entryText(KeyOffset row) const
{
    // The two starts (checked whole, and rising within the texts) and then the bytes between
    // them.
    const KeyStart from = m_textStarts[std::size_t(row)];
    const std::string_view entry =
        m_text.substr(from, std::size_t(m_textStarts[std::size_t(row) + 1] - from));
    if (!intact(entry))
        return std::nullopt;
    return entry;
}

bool KeyCacheContents::textsIntact() const
{
    return intact(m_text);
}

bool KeyCacheContents::checkWhole(const std::function<void(std::string_view)> &checked)
{
    constexpr std::size_t Slice = 256 * KeyCacheBlockBytes;
    const std::string_view body = m_file.substr(m_bodyAt);
    for (std::size_t at = 0; at < body.size(); at += Slice) {
        const std::string_view slice = body.substr(at, Slice);
        if (!intact(slice)) {
            m_damaged = true;
            return false;
        }
        if (checked)
            checked(slice);
    }
    m_believedEnd = m_keys.keys.size();
    return true;
}

bool KeyCacheContents::believeAll()
{
    while (believeMore()) {
    }
    return !m_damaged;
}

std::unique_ptr<KeyCacheContents> keyCacheContents(std::string_view bytes, std::uint64_t digest,
                                                   Side side, std::uint64_t entryCount,
                                                   bool checkAll)
{
    if (bytes.size() < HeaderBytes || std::memcmp(bytes.data(), Magic, 8) != 0 ||
        fromLittleEndian<std::uint64_t>(bytes.data() + 8) != digest)
        return nullptr;
    char16_t mark = 0;
    std::memcpy(&mark, bytes.data() + 16, sizeof mark);
    const std::uint64_t count = fromLittleEndian<std::uint64_t>(bytes.data() + 24);
    const std::uint64_t keyLength = fromLittleEndian<std::uint64_t>(bytes.data() + 32);
    const std::uint64_t textLength = fromLittleEndian<std::uint64_t>(bytes.data() + 40);
    if (mark != ByteOrderMark || bytes[18] != sideByte(side) || count != entryCount ||
        reinterpret_cast<std::uintptr_t>(bytes.data()) % alignof(KeyStart) != 0)
        return nullptr;
    if (count > bytes.size() || keyLength > MaxKeyBytes || textLength > MaxKeyBytes)
        return nullptr;
    const std::uint64_t startBytes = (count + 1) * sizeof(KeyStart);
    const std::uint64_t bodyBytes = 2 * startBytes + paddedKeyBytes(keyLength) + textLength;
    const std::uint64_t blocks = blockCount(bodyBytes);
    const std::uint64_t bodyAt = HeaderBytes + (blocks + 1) * 8;
    if (std::uint64_t(bytes.size()) != bodyAt + bodyBytes ||
        fromLittleEndian<std::uint64_t>(bytes.data() + bodyAt - 8) !=
            hashOf(bytes.substr(0, std::size_t(bodyAt - 8))))
        return nullptr;

    const std::uint64_t keysAt = bodyAt + startBytes;
    const std::uint64_t textStartsAt = keysAt + paddedKeyBytes(keyLength);
    const std::uint64_t textAt = textStartsAt + startBytes;
    const auto starts = [&](std::uint64_t at) {
        return std::span<const KeyStart>(reinterpret_cast<const KeyStart *>(bytes.data() + at),
                                         std::size_t(count + 1));
    };
    const auto startBytesAt = [&](std::uint64_t at) {
        return bytes.substr(std::size_t(at), std::size_t(startBytes));
    };
    std::unique_ptr<KeyCacheContents> contents(new KeyCacheContents);
    contents->m_file = bytes;
    contents->m_bodyAt = std::size_t(bodyAt);
    contents->m_blocks.assign(std::size_t(blocks), KeyCacheContents::Block::unchecked);
    contents->m_keys.starts = starts(bodyAt);
    contents->m_keys.keys = bytes.substr(std::size_t(keysAt), std::size_t(keyLength));
    contents->m_keys.check = contents.get();
    contents->m_textStarts = starts(textStartsAt);
    contents->m_text = bytes.substr(std::size_t(textAt));
    // Every scan reads the key starts to place its hits, and every printed text its starts:
    // both (a tenth of the file each) are checked now, the keys as the scan reaches them and
    // the texts as they are read.
    if (!contents->intact(startBytesAt(bodyAt)) || !contents->intact(startBytesAt(textStartsAt)))
        return nullptr;
    // Every entry's keys are followed by their separator, so the key starts rise strictly.
    if (!risingStarts(contents->m_keys.starts, keyLength, true) ||
        !risingStarts(contents->m_textStarts, textLength, false))
        return nullptr;
    if (checkAll && (!contents->believeAll() || !contents->textsIntact()))
        return nullptr;
    return contents;
}
