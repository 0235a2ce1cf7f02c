#include "keytextcache.h"

#include "littleendian.h"

#include <cstring>

namespace {

constexpr char Magic[8] = {'T', 'V', 'K', 'E', 'Y', 'S', '0', '4'};
constexpr char16_t ByteOrderMark = 0xFEFF;
// Magic, stamp digest, byte order mark and padding, entry count, key length, text length.
constexpr std::size_t HeaderBytes = 6 * 8;
static_assert(HeaderBytes % sizeof(KeyOffset) == 0, "the starts must lie aligned in the map");

// The keys' bytes, padded so that the offsets after them lie aligned.
std::uint64_t paddedKeyBytes(std::uint64_t keyLength)
{
    const std::uint64_t bytes = keyLength * 2;
    return (bytes + sizeof(KeyOffset) - 1) / sizeof(KeyOffset) * sizeof(KeyOffset);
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

} // namespace

std::string keyCachePath(std::string_view stampPath, Side side)
{
    std::string path(stampPath);
    if (path.ends_with(".stamp"))
        path.resize(path.size() - 6);
    return path + (side == Side::pl ? "-pl.keys" : "-eo.keys");
}

std::string keyCacheBytes(std::uint64_t digest, const KeyCacheContents &contents)
{
    const std::uint64_t count = std::uint64_t(contents.keys.count());
    const std::size_t offsetBytes = std::size_t(count + 1) * sizeof(KeyOffset);
    std::string out;
    out.reserve(HeaderBytes + 2 * offsetBytes + paddedKeyBytes(contents.keys.keys.size()) +
                contents.text.size());
    out.append(Magic, sizeof Magic);
    appendLittleEndian(out, digest);
    const char16_t mark = ByteOrderMark;
    out.append(reinterpret_cast<const char *>(&mark), sizeof mark);
    out.append(6, '\0');
    appendLittleEndian(out, count);
    appendLittleEndian(out, std::uint64_t(contents.keys.keys.size()));
    appendLittleEndian(out, std::uint64_t(contents.text.size()));
    out.append(reinterpret_cast<const char *>(contents.keys.starts.data()), offsetBytes);
    out.append(reinterpret_cast<const char *>(contents.keys.keys.data()),
               contents.keys.keys.size() * 2);
    out.append(paddedKeyBytes(contents.keys.keys.size()) - contents.keys.keys.size() * 2, '\0');
    out.append(reinterpret_cast<const char *>(contents.textStarts.data()), offsetBytes);
    out.append(contents.text);
    return out;
}

std::optional<KeyCacheContents> keyCacheContents(std::string_view bytes, std::uint64_t digest,
                                                 std::uint64_t entryCount)
{
    if (bytes.size() < HeaderBytes || std::memcmp(bytes.data(), Magic, 8) != 0 ||
        fromLittleEndian<std::uint64_t>(bytes.data() + 8) != digest)
        return std::nullopt;
    char16_t mark = 0;
    std::memcpy(&mark, bytes.data() + 16, sizeof mark);
    const std::uint64_t count = fromLittleEndian<std::uint64_t>(bytes.data() + 24);
    const std::uint64_t keyLength = fromLittleEndian<std::uint64_t>(bytes.data() + 32);
    const std::uint64_t textLength = fromLittleEndian<std::uint64_t>(bytes.data() + 40);
    if (mark != ByteOrderMark || count != entryCount ||
        reinterpret_cast<std::uintptr_t>(bytes.data()) % alignof(KeyOffset) != 0)
        return std::nullopt;
    if (count > bytes.size() || keyLength > bytes.size() || textLength > bytes.size())
        return std::nullopt;
    const std::uint64_t offsetBytes = (count + 1) * sizeof(KeyOffset);
    const std::uint64_t keysAt = HeaderBytes + offsetBytes;
    const std::uint64_t textStartsAt = keysAt + paddedKeyBytes(keyLength);
    const std::uint64_t textAt = textStartsAt + offsetBytes;
    if (std::uint64_t(bytes.size()) != textAt + textLength)
        return std::nullopt;
    const auto offsets = [&](std::uint64_t at) {
        return std::span<const KeyOffset>(reinterpret_cast<const KeyOffset *>(bytes.data() + at),
                                          std::size_t(count + 1));
    };
    KeyCacheContents contents;
    contents.keys.starts = offsets(HeaderBytes);
    contents.keys.keys = std::u16string_view(
        reinterpret_cast<const char16_t *>(bytes.data() + keysAt), std::size_t(keyLength));
    contents.textStarts = offsets(textStartsAt);
    contents.text = bytes.substr(std::size_t(textAt));
    // Every entry's keys are followed by their separator, so the key starts rise strictly.
    if (!risingOffsets(contents.keys.starts, keyLength, true) ||
        !risingOffsets(contents.textStarts, textLength, false))
        return std::nullopt;
    return contents;
}
