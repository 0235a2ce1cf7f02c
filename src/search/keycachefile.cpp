#include "keycachefile.h"

#include <cstring>

namespace {

constexpr char Magic[8] = {'T', 'V', 'K', 'E', 'Y', 'S', '0', '3'};
constexpr char16_t ByteOrderMark = 0xFEFF;
// Magic, stamp digest, byte order mark and padding, entry count, key length.
constexpr std::size_t HeaderBytes = 8 + 8 + 8 + 8 + 8;
static_assert(HeaderBytes % sizeof(KeyOffset) == 0, "the starts must lie aligned in the map");

void appendLittleEndian(std::string &out, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i, value >>= 8)
        out += char(value & 0xff);
}

std::uint64_t littleEndian64(const char *bytes)
{
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

} // namespace

std::string keyCachePath(std::string_view stampPath, Side side)
{
    std::string path(stampPath);
    if (path.ends_with(".stamp"))
        path.resize(path.size() - 6);
    return path + (side == Side::pl ? "-pl.keys" : "-eo.keys");
}

std::string keyCacheHeader(std::uint64_t digest, std::uint64_t entryCount, std::uint64_t keyLength)
{
    std::string out(Magic, sizeof Magic);
    appendLittleEndian(out, digest);
    const char16_t mark = ByteOrderMark;
    out.append(reinterpret_cast<const char *>(&mark), sizeof mark);
    out.append(6, '\0');
    appendLittleEndian(out, entryCount);
    appendLittleEndian(out, keyLength);
    return out;
}

std::optional<KeyTextsView> keyTextsInCache(std::string_view bytes, std::uint64_t digest,
                                            std::uint64_t entryCount)
{
    if (bytes.size() < HeaderBytes || std::memcmp(bytes.data(), Magic, 8) != 0 ||
        littleEndian64(bytes.data() + 8) != digest)
        return std::nullopt;
    char16_t mark = 0;
    std::memcpy(&mark, bytes.data() + 16, sizeof mark);
    const std::uint64_t count = littleEndian64(bytes.data() + 24);
    const std::uint64_t length = littleEndian64(bytes.data() + 32);
    if (mark != ByteOrderMark || count != entryCount ||
        reinterpret_cast<std::uintptr_t>(bytes.data()) % alignof(KeyOffset) != 0)
        return std::nullopt;
    const std::uint64_t startBytes = (count + 1) * sizeof(KeyOffset);
    if (count > bytes.size() || length > bytes.size() ||
        std::uint64_t(bytes.size()) != HeaderBytes + startBytes + length * 2)
        return std::nullopt;
    const auto *starts = reinterpret_cast<const KeyOffset *>(bytes.data() + HeaderBytes);
    for (std::uint64_t i = 1; i <= count; ++i) {
        // Every entry is followed by its separator, so the starts rise strictly.
        if (starts[i] <= starts[i - 1])
            return std::nullopt;
    }
    if (starts[0] != 0 || std::uint64_t(starts[count]) != length)
        return std::nullopt;
    const auto *keys = reinterpret_cast<const char16_t *>(starts + count + 1);
    return KeyTextsView{std::u16string_view(keys, std::size_t(length)),
                        std::span<const KeyOffset>(starts, std::size_t(count + 1))};
}
