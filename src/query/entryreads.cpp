#include "entryreads.h"

#include "format/collation.h"
#include "format/entrytext.h"
#include "format/headwordlookup.h"
#include "format/utf8text.h"
#include "format/xsystem.h"

std::ptrdiff_t lookupRow(const FolderEntries &entries, Side side, std::string_view typed)
{
    std::u16string text;
    if (!utf8ToUtf16(typed, text))
        return -1;
    if (side == Side::eo)
        text = convertXSystem(std::move(text));
    std::u16string keys;
    toCollationKeys(text, keys);
    std::u16string head;
    return lookupRowByKeys(entries.entryCount(side), keys, [&](std::ptrdiff_t r) {
        // The lines were well-formed UTF-8 when the folder was verified.
        if (!utf8ToUtf16(entries.headword(side, r), text))
            text.clear();
        toCollationKeys(text, head);
        return std::u16string_view(head);
    });
}

void appendWithSeparatorsShown(std::string_view text, std::string &out)
{
    // The separators in UTF-8: VT, FF, C2 85, E2 80 A8 and E2 80 A9.
    static constexpr std::string_view shown = "\xE2\x86\xB5";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\v' || c == '\f') {
            out += shown;
        } else if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\x85') {
            out += shown;
            ++i;
        } else if (c == '\xE2' && i + 2 < text.size() && text[i + 1] == '\x80' &&
                   (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
            out += shown;
            i += 2;
        } else {
            out += c;
        }
    }
}

std::string entryBoxTextOf(std::string_view headword, std::string_view translation,
                           const std::string_view *comment)
{
    using Marks = EntryTextMarks<std::string>;
    std::string text;
    appendWithSeparatorsShown(headword, text);
    text += Marks::colon;
    appendWithSeparatorsShown(translation, text);
    if (comment) {
        text += '\n';
        text += Marks::open.substr(1);
        appendWithSeparatorsShown(*comment, text);
        text += Marks::close;
    }
    return text;
}

std::string entryBoxText(const FolderEntries &entries, Side side, std::ptrdiff_t row)
{
    const std::string_view comment =
        entries.hasComment(side, row) ? std::string_view(entries.comment(side, row)) : "";
    return entryBoxTextOf(entries.headword(side, row), entries.translation(side, row),
                          entries.hasComment(side, row) ? &comment : nullptr);
}

std::string_view notFoundText(SearchCommand command, SearchMode mode, Side side)
{
    // [command][mode][side]
    static constexpr std::string_view messages[3][4][2] = {
        {{" Hasło nie znalezione", " Vorto ne estas trovita"},
         {" Żadne hasło nie zawiera wszystkich podanych fraz",
          " Neniu termino entenas ĉiujn donitajn frazojn"},
         {" Żadne hasło nie zawiera ani jednej z podanych fraz",
          " Neniu termino entenas iun ajn el donitaj frazoj"},
         {" Nie ma hasła niezawierającego podanych fraz",
          " Ekzistas neniu termino sen ĉiuj donitaj frazoj"}},
        {{" Fraza nie występuje w poprzedzających hasłach",
          " Frazo ne troviĝas en antaŭaj terminoj"},
         {" Żadne poprzednie hasło nie zawiera wszystkich podanych fraz",
          " Neniu antaŭa termino entenas ĉiujn donitajn frazojn"},
         {" Żadne poprzednie hasło nie zawiera ani jednej z podanych fraz",
          " Neniu antaŭa termino entenas iun ajn el donitaj frazoj"},
         {" Nie ma poprzedniego hasła niezawierającego podanych fraz",
          " Ekzistas neniu antaŭa termino sen ĉiuj donitaj frazoj"}},
        {{" Fraza nie występuje w następnych hasłach", " Frazo ne troviĝas en sekvaj terminoj"},
         {" Żadne następne hasło nie zawiera wszystkich podanych fraz",
          " Neniu sekva termino entenas ĉiujn donitajn frazojn"},
         {" Żadne następne hasło nie zawiera ani jednej z podanych fraz",
          " Neniu sekva termino entenas iun ajn el donitaj frazoj"},
         {" Nie ma następnego hasła niezawierającego podanych fraz",
          " Ekzistas neniu sekva termino sen ĉiuj donitaj frazoj"}},
    };
    return messages[int(command)][int(mode)][side == Side::pl ? 0 : 1];
}
