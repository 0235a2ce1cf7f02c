#include "keytextcache.h"

#include "littleendian.h"

#include <cstring>

// Inlined, so that the small front end that scans these files loads no library for it.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace {

constexpr char Magic[8] = {'T', 'V', 'K', 'E', 'Y', 'S', '0', '6'};
constexpr char16_t ByteOrderMark = 0xFEFF;
// Magic, stamp digest, byte order mark, side and padding, entry count, key length, text
// length.
constexpr std::size_t HeaderBytes = 6 * 8;
static_assert(HeaderBytes % sizeof(KeyOffset) == 0, "the starts must lie aligned in the map");

// The keys' bytes, padded so that the offsets after them lie aligned.
std::uint64_t paddedKeyBytes(std::uint64_t keyLength)
{
    const std::uint64_t bytes = keyLength * 2;
    return (bytes + sizeof(KeyOffset) - 1) / sizeof(KeyOffset) * sizeof(KeyOffset);
}

std::uint64_t blockCount(std::uint64_t bodyBytes)
{
    return (bodyBytes + KeyCacheBlockBytes - 1) / KeyCacheBlockBytes;
}

std::uint64_t hashOf(std::string_view bytes)
{
    return XXH3_64bits(bytes.data(), bytes.size());
}

// Offsets that start at 0, rise (strictly, when `strictly`) and end at `end`.
bool risingOffsets(std::span<const KeyOffset> offsets, std::uint64_t end, bool strictly)
{
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        if (offsets[i] < offsets[i - 1] || (strictly && offsets[i] == offsets[i - 1]))
            return false;
    }
    return offsets.front() == 0 && std::uint64_t(offsets.back()) == end;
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

std::string keyCacheBytes(std::uint64_t digest, Side side, const KeyTextsView &keys,
                          std::span<const KeyOffset> textStarts, std::string_view text)
{
    const std::uint64_t count = std::uint64_t(keys.count());
    const std::size_t offsetBytes = std::size_t(count + 1) * sizeof(KeyOffset);
    std::string body;
    body.reserve(2 * offsetBytes + paddedKeyBytes(keys.keys.size()) + text.size());
    body.append(reinterpret_cast<const char *>(keys.starts.data()), offsetBytes);
    body.append(reinterpret_cast<const char *>(keys.keys.data()), keys.keys.size() * 2);
    body.append(paddedKeyBytes(keys.keys.size()) - keys.keys.size() * 2, '\0');
    body.append(reinterpret_cast<const char *>(textStarts.data()), offsetBytes);
    body.append(text);

    const std::uint64_t blocks = blockCount(body.size());
    std::string out;
    out.reserve(HeaderBytes + (blocks + 1) * 8 + body.size());
    out.append(Magic, sizeof Magic);
    appendLittleEndian(out, digest);
    const char16_t mark = ByteOrderMark;
    out.append(reinterpret_cast<const char *>(&mark), sizeof mark);
    out.push_back(sideByte(side));
    out.append(5, '\0');
    appendLittleEndian(out, count);
    appendLittleEndian(out, std::uint64_t(keys.keys.size()));
    appendLittleEndian(out, std::uint64_t(text.size()));
    for (std::uint64_t b = 0; b < blocks; ++b)
        appendLittleEndian(out, hashOf(std::string_view(body).substr(
                                    std::size_t(b * KeyCacheBlockBytes), KeyCacheBlockBytes)));
    appendLittleEndian(out, hashOf(out));
    out.append(body);
    return out;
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

std::optional<std::string_view> KeyCacheContents::entryText(KeyOffset row) const
{
    // The two starts and then the bytes between them; the starts were checked to rise
    // within the texts.
    if (!intact(
            {reinterpret_cast<const char *>(&textStarts[std::size_t(row)]), 2 * sizeof(KeyOffset)}))
        return std::nullopt;
    const KeyOffset from = textStarts[std::size_t(row)];
    const std::string_view entry =
        text.substr(std::size_t(from), std::size_t(textStarts[std::size_t(row) + 1] - from));
    if (!intact(entry))
        return std::nullopt;
    return entry;
}

bool KeyCacheContents::textsIntact() const
{
    return intact(text);
}

std::optional<KeyCacheContents> keyCacheContents(std::string_view bytes, std::uint64_t digest,
                                                 Side side, std::uint64_t entryCount,
                                                 bool checkTexts)
{
    if (bytes.size() < HeaderBytes || std::memcmp(bytes.data(), Magic, 8) != 0 ||
        fromLittleEndian<std::uint64_t>(bytes.data() + 8) != digest)
        return std::nullopt;
    char16_t mark = 0;
    std::memcpy(&mark, bytes.data() + 16, sizeof mark);
    const std::uint64_t count = fromLittleEndian<std::uint64_t>(bytes.data() + 24);
    const std::uint64_t keyLength = fromLittleEndian<std::uint64_t>(bytes.data() + 32);
    const std::uint64_t textLength = fromLittleEndian<std::uint64_t>(bytes.data() + 40);
    if (mark != ByteOrderMark || bytes[18] != sideByte(side) || count != entryCount ||
        reinterpret_cast<std::uintptr_t>(bytes.data()) % alignof(KeyOffset) != 0)
        return std::nullopt;
    if (count > bytes.size() || keyLength > bytes.size() || textLength > bytes.size())
        return std::nullopt;
    const std::uint64_t offsetBytes = (count + 1) * sizeof(KeyOffset);
    const std::uint64_t bodyBytes = 2 * offsetBytes + paddedKeyBytes(keyLength) + textLength;
    const std::uint64_t blocks = blockCount(bodyBytes);
    const std::uint64_t bodyAt = HeaderBytes + (blocks + 1) * 8;
    if (std::uint64_t(bytes.size()) != bodyAt + bodyBytes ||
        fromLittleEndian<std::uint64_t>(bytes.data() + bodyAt - 8) !=
            hashOf(bytes.substr(0, std::size_t(bodyAt - 8))))
        return std::nullopt;

    const std::uint64_t keysAt = bodyAt + offsetBytes;
    const std::uint64_t textStartsAt = keysAt + paddedKeyBytes(keyLength);
    const std::uint64_t textAt = textStartsAt + offsetBytes;
    const auto offsets = [&](std::uint64_t at) {
        return std::span<const KeyOffset>(reinterpret_cast<const KeyOffset *>(bytes.data() + at),
                                          std::size_t(count + 1));
    };
    KeyCacheContents contents;
    contents.m_file = bytes;
    contents.m_bodyAt = std::size_t(bodyAt);
    contents.m_blocks.assign(std::size_t(blocks), KeyCacheContents::Block::unchecked);
    contents.keys.starts = offsets(bodyAt);
    contents.keys.keys = std::u16string_view(
        reinterpret_cast<const char16_t *>(bytes.data() + keysAt), std::size_t(keyLength));
    contents.textStarts = offsets(textStartsAt);
    contents.text = bytes.substr(std::size_t(textAt));
    // A scan reads every key and start, so they are all checked before it starts: a damaged
    // block found halfway would have given half an answer.
    if (!contents.intact(bytes.substr(std::size_t(bodyAt), std::size_t(textAt - bodyAt))) ||
        (checkTexts && !contents.textsIntact()))
        return std::nullopt;
    // Every entry's keys are followed by their separator, so the key starts rise strictly.
    if (!risingOffsets(contents.keys.starts, keyLength, true) ||
        !risingOffsets(contents.textStarts, textLength, false))
        return std::nullopt;
    return contents;
}
