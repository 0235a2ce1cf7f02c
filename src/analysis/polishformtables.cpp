#include "polishformtables.h"

#include "headwordtable.h"
#include "installeddata.h"
#include "letters.h"

#include <cerrno>
#include <cstring>

namespace {

// The installed index is about 7 MB; a head larger than this is not ours.
constexpr std::uint32_t MaxHeadBytes = 16 << 20;

// `size` bytes at `offset` of `file`; nothing when they cannot all be read.
std::optional<std::string> bytesAt(std::FILE *file, std::uint64_t offset, std::size_t size)
{
    std::string bytes(size, '\0');
    if (std::fseek(file, long(offset), SEEK_SET) != 0 ||
        std::fread(bytes.data(), 1, size, file) != size)
        return std::nullopt;
    return bytes;
}

} // namespace

PolishFormTables::~PolishFormTables()
{
    if (m_file)
        std::fclose(m_file);
}

Outcome<std::unique_ptr<PolishFormTables>>
PolishFormTables::openInstalled(std::string_view programFolder)
{
#ifdef TREMVIK_FORM_TABLES_BUILD_FILE
    const char *buildFile = TREMVIK_FORM_TABLES_BUILD_FILE;
#else
    const char *buildFile = nullptr;
#endif
    return openInstalledDataFile<std::unique_ptr<PolishFormTables>>(
        installedPath, programFolder, buildFile, "index of inflection tables",
        [](const std::string &path) { return open(path); });
}

Outcome<std::unique_ptr<PolishFormTables>> PolishFormTables::open(const std::string &path)
{
    auto tables = std::unique_ptr<PolishFormTables>(new PolishFormTables);
    const auto fail = [&](const std::string &why) {
        return Outcome<std::unique_ptr<PolishFormTables>>::failure(path + ": " + why);
    };
    tables->m_file = std::fopen(path.c_str(), "rb");
    if (!tables->m_file)
        return fail(std::strerror(errno));
    std::string header(PolishFormIndex::headerBytes, '\0');
    header.resize(std::fread(header.data(), 1, header.size(), tables->m_file));
    const std::optional<std::uint32_t> headSize = PolishFormIndex::headSize(header);
    if (!headSize || *headSize > MaxHeadBytes)
        return fail("not an index of inflection tables");
    if (std::fseek(tables->m_file, 0, SEEK_END) != 0)
        return fail(std::strerror(errno));
    const long fileSize = std::ftell(tables->m_file);
    std::string head(*headSize, '\0');
    if (std::fseek(tables->m_file, 0, SEEK_SET) != 0)
        return fail(std::strerror(errno));
    head.resize(std::fread(head.data(), 1, head.size(), tables->m_file));
    Outcome<PolishFormIndex> index = PolishFormIndex::fromHead(head, std::uint64_t(fileSize));
    if (!index)
        return fail(index.error());
    tables->m_index = std::move(index).value();
    return tables;
}

std::optional<PolishWordForms> PolishFormTables::forms(std::string_view headword) const
{
    const std::optional<PolishFormIndex::Record> record = m_index->find(headword);
    if (!record)
        return std::nullopt;
    const std::optional<std::string> bytes = bytesAt(m_file, record->offset, record->size);
    if (!bytes)
        return std::nullopt;
    return m_index->decode(*bytes);
}

InflectionTable inflectionTableOf(Side side, std::u16string_view headword,
                                  const PolishFormTables *polish)
{
    const std::string word = toUtf8(trimmedText(headword));
    if (side == Side::eo)
        return esperantoInflectionTable(word);
    if (!polish)
        return {};
    const std::optional<PolishWordForms> forms = polish->forms(word);
    return forms ? polishInflectionTable(*forms) : InflectionTable{};
}

std::string noInflectionTableMessage(Side side, std::string_view headword)
{
    if (side == Side::pl)
        return "Brak tabeli odmiany dla „" + std::string(headword) +
               "”: to wyrażenie wielowyrazowe, wyraz nieodmienny albo nieznany słownikowi form.";
    return "Ne estas tabelo de formoj por „" + std::string(headword) +
           "”: ĝi estas esprimo, nefleksiebla vorto aŭ vorto sen regula finaĵo.";
}
