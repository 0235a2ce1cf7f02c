#include "polishformindex.h"

#include "polishforms.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>

namespace {

constexpr char separator = '+';
constexpr std::string_view magic = "TVPF";
constexpr std::uint32_t version = 1;

// Numbers are stored little-endian, a byte at a time (this folder stands beside format/ and
// does not use its helpers).
template <typename T> T fromLittleEndian(const char *bytes)
{
    std::make_unsigned_t<T> value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;)
        value = decltype(value)((value << 8) | std::uint8_t(bytes[i]));
    return T(value);
}
template <typename T> void storeLittleEndian(T value, char *out)
{
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out[i] = char(std::uint8_t(std::make_unsigned_t<T>(value) >> (8 * i)));
}
template <typename T> void appendLittleEndian(std::string &out, T value)
{
    char bytes[sizeof(T)];
    storeLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// Reads little-endian numbers and short strings, remembering a read past the end.
struct Reader {
    std::string_view bytes;
    std::size_t at = 0;
    bool failed = false;

    template <typename T> T number()
    {
        if (failed || bytes.size() - at < sizeof(T)) {
            failed = true;
            return 0;
        }
        const T value = fromLittleEndian<T>(bytes.data() + at);
        at += sizeof(T);
        return value;
    }
    std::string text()
    {
        const std::size_t size = number<std::uint8_t>();
        if (failed || bytes.size() - at < size) {
            failed = true;
            return {};
        }
        std::string value(bytes.substr(at, size));
        at += size;
        return value;
    }
};

} // namespace

std::map<std::string, PolishWordForms, std::less<>>
collectPolishForms(const MorphAutomaton &automaton,
                   const std::set<std::string, std::less<>> &headwords)
{
    std::map<std::string, PolishWordForms, std::less<>> words;
    automaton.forEachSequence([&](std::string_view sequence) {
        const std::size_t formEnd = sequence.find(separator);
        if (formEnd == std::string_view::npos || formEnd == 0)
            return;
        const std::string_view form = sequence.substr(0, formEnd);
        const std::size_t codeEnd = sequence.find(separator, formEnd + 1);
        const std::optional<std::string> lemma =
            decodePolishLemma(form, sequence.substr(formEnd + 1, codeEnd == std::string_view::npos
                                                                     ? std::string_view::npos
                                                                     : codeEnd - formEnd - 1));
        if (!lemma || lemma->empty() || codeEnd == std::string_view::npos)
            return;
        const bool ofLemma = headwords.contains(*lemma);
        const bool ofForm = *lemma != form && headwords.contains(form);
        if (!ofLemma && !ofForm)
            return;
        for (std::size_t at = codeEnd; at < sequence.size();) {
            const std::size_t next = std::min(sequence.find(separator, at + 1), sequence.size());
            const std::string tag(sequence.substr(at + 1, next - at - 1));
            if (!tag.empty()) {
                if (ofLemma)
                    words[*lemma].forms.push_back({std::string(form), tag});
                if (ofForm)
                    words[std::string(form)].formOf.push_back({*lemma, tag});
            }
            at = next;
        }
    });
    return words;
}

std::string polishVerbAspect(const PolishWordForms &word)
{
    bool imperfective = false;
    bool perfective = false;
    for (const PolishTaggedForm &f : word.forms) {
        if (!f.tag.starts_with("verb:inf:"))
            continue;
        const std::string_view aspects = std::string_view(f.tag).substr(9);
        for (std::size_t at = 0; at <= aspects.size();) {
            const std::size_t end = std::min(aspects.find_first_of(".:", at), aspects.size());
            const std::string_view aspect = aspects.substr(at, end - at);
            imperfective |= aspect == "imperf";
            perfective |= aspect == "perf";
            if (end < aspects.size() && aspects[end] == ':')
                break;
            at = end + 1;
        }
    }
    if (imperfective && perfective)
        return "imperf.perf";
    return imperfective ? "imperf" : perfective ? "perf" : "";
}

Outcome<std::string>
polishFormIndexBytes(const std::map<std::string, PolishWordForms, std::less<>> &words)
{
    const auto fail = [](const std::string &why) { return Outcome<std::string>::failure(why); };
    std::vector<std::string> tags;
    std::unordered_map<std::string, std::uint16_t> tagIds;
    const auto tagId = [&](const std::string &tag) -> std::optional<std::uint16_t> {
        const auto known = tagIds.find(tag);
        if (known != tagIds.end())
            return known->second;
        if (tags.size() >= 0xffff)
            return std::nullopt;
        tags.push_back(tag);
        return tagIds[tag] = std::uint16_t(tags.size() - 1);
    };
    const auto appendText = [](std::string &out, std::string_view text) {
        out.push_back(char(std::uint8_t(text.size())));
        out.append(text);
    };

    // The records first, so that the tags are all known when the head is written.
    std::string records;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;
    for (const auto &[word, forms] : words) {
        if (word.empty() || word.size() > 255)
            return fail("a headword of more than 255 bytes: " + word);
        // Each form once, with all its readings.
        std::vector<std::pair<std::string, std::vector<std::uint16_t>>> grouped;
        for (const PolishTaggedForm &f : forms.forms) {
            if (f.form.size() > 255)
                return fail("a form of more than 255 bytes: " + f.form);
            const std::optional<std::uint16_t> id = tagId(f.tag);
            if (!id)
                return fail("more than 65535 tags");
            auto known = std::find_if(grouped.begin(), grouped.end(),
                                      [&](const auto &g) { return g.first == f.form; });
            if (known == grouped.end())
                known = grouped.insert(grouped.end(), {f.form, {}});
            if (known->second.size() == 255)
                return fail("a form with more than 255 readings: " + f.form);
            known->second.push_back(*id);
        }
        if (grouped.size() > 0xffff || forms.formOf.size() > 0xffff ||
            forms.aspectPartners.size() > 255)
            return fail("too many forms of " + word);
        const std::size_t start = records.size();
        appendLittleEndian(records, std::uint16_t(grouped.size()));
        for (const auto &[form, ids] : grouped) {
            appendText(records, form);
            records.push_back(char(std::uint8_t(ids.size())));
            for (const std::uint16_t id : ids)
                appendLittleEndian(records, id);
        }
        appendLittleEndian(records, std::uint16_t(forms.formOf.size()));
        for (const PolishTaggedForm &f : forms.formOf) {
            const std::optional<std::uint16_t> id = tagId(f.tag);
            if (!id || f.form.size() > 255)
                return fail("a lemma or tag too long or too many: " + f.form);
            appendText(records, f.form);
            appendLittleEndian(records, *id);
        }
        records.push_back(char(std::uint8_t(forms.aspectPartners.size())));
        for (const std::string &partner : forms.aspectPartners) {
            if (partner.size() > 255)
                return fail("an aspect partner of more than 255 bytes: " + partner);
            appendText(records, partner);
        }
        spans.emplace_back(std::uint32_t(start), std::uint32_t(records.size() - start));
    }

    std::string tagBytes;
    std::string tagTable;
    for (const std::string &tag : tags) {
        tagBytes += tag;
        appendLittleEndian(tagTable, std::uint32_t(tagBytes.size()));
    }
    std::string wordBytes;
    std::string wordTable;
    std::size_t i = 0;
    for (const auto &entry : words) {
        wordBytes += entry.first;
        appendLittleEndian(wordTable, std::uint32_t(wordBytes.size()));
        appendLittleEndian(wordTable, spans[i].first);
        appendLittleEndian(wordTable, spans[i].second);
        ++i;
    }
    const std::size_t head = PolishFormIndex::headerBytes + tagTable.size() + tagBytes.size() +
                             wordTable.size() + wordBytes.size();
    if (head + records.size() > 0xffffffffu)
        return fail("the index would be larger than 4 GB");
    std::string out(magic);
    appendLittleEndian(out, version);
    appendLittleEndian(out, std::uint32_t(head));
    appendLittleEndian(out, std::uint32_t(tags.size()));
    appendLittleEndian(out, std::uint32_t(words.size()));
    out += tagTable;
    out += tagBytes;
    // Record offsets count from the start of the file.
    for (std::size_t w = 0; w < words.size(); ++w)
        storeLittleEndian(std::uint32_t(spans[w].first + head), wordTable.data() + w * 12 + 4);
    out += wordTable;
    out += wordBytes;
    out += records;
    return out;
}

std::optional<std::uint32_t> PolishFormIndex::headSize(std::string_view firstBytes)
{
    if (firstBytes.size() < headerBytes || firstBytes.substr(0, 4) != magic ||
        fromLittleEndian<std::uint32_t>(firstBytes.data() + 4) != version)
        return std::nullopt;
    const std::uint32_t size = fromLittleEndian<std::uint32_t>(firstBytes.data() + 8);
    if (size < headerBytes)
        return std::nullopt;
    return size;
}

Outcome<PolishFormIndex> PolishFormIndex::fromHead(std::string_view head, std::uint64_t fileSize)
{
    const auto fail = [](const char *why) { return Outcome<PolishFormIndex>::failure(why); };
    const std::optional<std::uint32_t> size = headSize(head);
    if (!size)
        return fail("not an index of inflection tables");
    if (head.size() != *size || fileSize < *size)
        return fail("the index of inflection tables is cut short");
    PolishFormIndex index;
    index.m_head = std::string(head);
    const std::uint64_t tagCount = fromLittleEndian<std::uint32_t>(head.data() + 12);
    index.m_wordCount = fromLittleEndian<std::uint32_t>(head.data() + 16);
    std::uint64_t at = headerBytes;
    if (tagCount * 4 > head.size() - at)
        return fail("the index's tags are cut short");
    index.m_tagEnds.reserve(tagCount);
    std::uint32_t previous = 0;
    for (std::uint64_t t = 0; t < tagCount; ++t) {
        const std::uint32_t end = fromLittleEndian<std::uint32_t>(head.data() + at + t * 4);
        if (end < previous)
            return fail("the index's tags are out of order");
        index.m_tagEnds.push_back(previous = end);
    }
    at += tagCount * 4;
    index.m_tags = at;
    if (previous > head.size() - at)
        return fail("the index's tags are cut short");
    at += previous;
    index.m_directory = at;
    if (std::uint64_t(index.m_wordCount) * 12 > head.size() - at)
        return fail("the index's words are cut short");
    at += std::uint64_t(index.m_wordCount) * 12;
    index.m_words = at;
    previous = 0;
    for (std::size_t w = 0; w < index.m_wordCount; ++w) {
        const char *entry = head.data() + index.m_directory + w * 12;
        const std::uint32_t end = fromLittleEndian<std::uint32_t>(entry);
        const std::uint64_t offset = fromLittleEndian<std::uint32_t>(entry + 4);
        const std::uint64_t bytes = fromLittleEndian<std::uint32_t>(entry + 8);
        if (end < previous || end > head.size() - at || offset < *size || offset + bytes > fileSize)
            return fail("the index's word table is damaged");
        previous = end;
    }
    return index;
}

std::string_view PolishFormIndex::tag(std::size_t i) const
{
    const std::uint32_t begin = i == 0 ? 0 : m_tagEnds[i - 1];
    return std::string_view(m_head).substr(m_tags + begin, m_tagEnds[i] - begin);
}

std::string_view PolishFormIndex::word(std::size_t i) const
{
    const char *entry = m_head.data() + m_directory;
    const std::uint32_t begin = i == 0 ? 0 : fromLittleEndian<std::uint32_t>(entry + (i - 1) * 12);
    const std::uint32_t end = fromLittleEndian<std::uint32_t>(entry + i * 12);
    return std::string_view(m_head).substr(m_words + begin, end - begin);
}

std::optional<PolishFormIndex::Record> PolishFormIndex::find(std::string_view headword) const
{
    std::size_t low = 0;
    std::size_t high = m_wordCount;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (word(middle) < headword)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == m_wordCount || word(low) != headword)
        return std::nullopt;
    const char *entry = m_head.data() + m_directory + low * 12;
    return Record{fromLittleEndian<std::uint32_t>(entry + 4),
                  fromLittleEndian<std::uint32_t>(entry + 8)};
}

std::optional<PolishWordForms> PolishFormIndex::decode(std::string_view record) const
{
    Reader in{record};
    PolishWordForms word;
    const auto tagAt = [&](std::uint16_t id) {
        if (id >= m_tagEnds.size())
            in.failed = true;
        return in.failed ? std::string() : std::string(tag(id));
    };
    const std::uint16_t formCount = in.number<std::uint16_t>();
    for (std::uint16_t f = 0; f < formCount && !in.failed; ++f) {
        const std::string form = in.text();
        const std::uint8_t readings = in.number<std::uint8_t>();
        for (std::uint8_t r = 0; r < readings && !in.failed; ++r)
            word.forms.push_back({form, tagAt(in.number<std::uint16_t>())});
    }
    const std::uint16_t formOfCount = in.number<std::uint16_t>();
    for (std::uint16_t f = 0; f < formOfCount && !in.failed; ++f) {
        std::string lemma = in.text();
        word.formOf.push_back({std::move(lemma), tagAt(in.number<std::uint16_t>())});
    }
    const std::uint8_t partners = in.number<std::uint8_t>();
    for (std::uint8_t p = 0; p < partners && !in.failed; ++p)
        word.aspectPartners.push_back(in.text());
    if (in.failed || in.at != record.size())
        return std::nullopt;
    return word;
}
