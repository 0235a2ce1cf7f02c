#include "keytextcache.h"

#include "collation.h"
#include "entrytext.h"
#include "keyblockhash.h"
#include "littleendian.h"
#include "stampedfolder.h"

#include <cstring>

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

std::string keyCacheBytes(std::uint64_t digest, Side side, const KeyCacheParts &parts)
{
    const KeyTextsView &keys = parts.keys;
    const std::uint64_t count = std::uint64_t(keys.count());
    const std::size_t startBytes = std::size_t(count + 1) * sizeof(KeyStart);
    const std::uint64_t bodyBytes =
        2 * startBytes + paddedKeyBytes(keys.keys.size()) + parts.text.size();
    const std::uint64_t blocks = blockCount(bodyBytes);
    const std::size_t bodyAt = HeaderBytes + std::size_t(blocks + 1) * 8;
    // One buffer, the body in place: no second copy of the keys.
    std::string out;
    out.reserve(bodyAt + std::size_t(bodyBytes));
    out.append(Magic, sizeof Magic);
    appendLittleEndian(out, digest);
    const char16_t mark = ByteOrderMark;
    out.append(reinterpret_cast<const char *>(&mark), sizeof mark);
    out.push_back(sideByte(side));
    out.append(5, '\0');
    appendLittleEndian(out, count);
    appendLittleEndian(out, std::uint64_t(keys.keys.size()));
    appendLittleEndian(out, std::uint64_t(parts.text.size()));
    out.append(std::size_t(blocks + 1) * 8, '\0');
    out.append(reinterpret_cast<const char *>(keys.starts.data()), startBytes);
    out.append(keys.keys);
    out.append(std::size_t(paddedKeyBytes(keys.keys.size()) - keys.keys.size()), '\0');
    out.append(reinterpret_cast<const char *>(parts.textStarts.data()), startBytes);
    out.append(parts.text);
    const auto putHash = [&](std::size_t at, std::uint64_t hash) {
        for (int i = 0; i < 8; ++i)
            out[at + std::size_t(i)] = char((hash >> (8 * i)) & 0xFF);
    };
    const std::string_view body = std::string_view(out).substr(bodyAt);
    for (std::uint64_t b = 0; b < blocks; ++b)
        putHash(HeaderBytes + std::size_t(b) * 8,
                hashOf(body.substr(std::size_t(b * KeyCacheBlockBytes), KeyCacheBlockBytes)));
    putHash(bodyAt - 8, hashOf(std::string_view(out).substr(0, bodyAt - 8)));
    return out;
}

std::optional<std::string> keyCacheBytesOf(const StampedFolder &files, std::uint64_t digest,
                                           Side side)
{
    const std::ptrdiff_t count = files.entryCount(side);
    KeyTexts keys;
    std::vector<KeyStart> textStarts;
    std::string text;
    keys.starts.reserve(std::size_t(count) + 1);
    textStarts.reserve(std::size_t(count) + 1);
    for (std::ptrdiff_t row = 0; row < count; ++row) {
        if (keys.keys.size() > MaxKeyBytes || text.size() > MaxKeyBytes)
            return std::nullopt;
        keys.starts.push_back(KeyStart(keys.keys.size()));
        textStarts.push_back(KeyStart(text.size()));
        const std::size_t at = text.size();
        appendEntryText(files, side, row, text);
        // The marks between the parts are their own keys, so the keys of the display text
        // are those of its parts with the marks between them.
        if (!appendSearchKeysOfUtf8(std::string_view(text).substr(at), keys.keys))
            return std::nullopt;
        keys.keys.push_back('\0');
    }
    if (keys.keys.size() > MaxKeyBytes || text.size() > MaxKeyBytes || !files.readError().empty())
        return std::nullopt;
    keys.starts.push_back(KeyStart(keys.keys.size()));
    textStarts.push_back(KeyStart(text.size()));
    return keyCacheBytes(digest, side, {keys.view(), textStarts, text});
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
