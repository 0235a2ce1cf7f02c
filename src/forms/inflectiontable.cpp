#include "inflectiontable.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace {

// A tag's fields, each the list of its alternatives: "adj:sg:nom.voc:m1.m2.m3:pos".
using TagFields = std::vector<std::vector<std::string_view>>;

TagFields splitTag(std::string_view tag)
{
    TagFields fields;
    for (std::size_t at = 0; at <= tag.size();) {
        const std::size_t end = std::min(tag.find(':', at), tag.size());
        std::vector<std::string_view> alternatives;
        const std::string_view field = tag.substr(at, end - at);
        for (std::size_t a = 0; a <= field.size();) {
            const std::size_t dot = std::min(field.find('.', a), field.size());
            alternatives.push_back(field.substr(a, dot - a));
            a = dot + 1;
        }
        fields.push_back(std::move(alternatives));
        at = end + 1;
    }
    return fields;
}

// A value a cell asks of one field: any of `values` ("n" stands for the neuter's n1 and n2).
struct Want {
    std::size_t field;
    std::vector<std::string> values;
    bool inTag = true; // part of the cell's tag, or a condition only (`aff`)
};

bool valueMatches(std::string_view have, std::string_view want)
{
    return have == want || (want == "n" && (have == "n1" || have == "n2"));
}

bool fits(const TagFields &fields, const Want &want)
{
    if (want.field >= fields.size())
        return false;
    for (const std::string_view have : fields[want.field]) {
        for (const std::string &value : want.values) {
            if (valueMatches(have, value))
                return true;
        }
    }
    return false;
}

struct Parsed {
    const PolishTaggedForm *source;
    TagFields fields;
};

std::string tagOf(const std::vector<Want> &wants)
{
    std::vector<std::string> parts;
    for (const Want &want : wants) {
        if (!want.inTag)
            continue;
        if (parts.size() <= want.field)
            parts.resize(want.field + 1);
        std::string joined;
        for (const std::string &value : want.values)
            joined += (joined.empty() ? "" : ".") + value;
        parts[want.field] = joined;
    }
    std::string tag;
    for (const std::string &part : parts) {
        if (!part.empty())
            tag += (tag.empty() ? "" : ":") + part;
    }
    return tag;
}

// The forms whose tags fit every want, each once, without the emphatic variants with -że
// or -ż where the plain form is there (`idźże` beside `idź`).
std::vector<std::string> formsFitting(const std::vector<Parsed> &forms,
                                      const std::vector<Want> &wants)
{
    std::vector<std::string> found;
    for (const Parsed &p : forms) {
        if (std::all_of(wants.begin(), wants.end(),
                        [&](const Want &w) { return fits(p.fields, w); }) &&
            std::find(found.begin(), found.end(), p.source->form) == found.end())
            found.push_back(p.source->form);
    }
    std::erase_if(found, [&](const std::string &form) {
        for (const std::string_view suffix : {"że", "ż"}) {
            if (form.ends_with(suffix) &&
                std::find(found.begin(), found.end(),
                          form.substr(0, form.size() - suffix.size())) != found.end())
                return true;
        }
        return false;
    });
    return found;
}

struct Axis {
    std::string heading;
    std::vector<Want> wants;
};

void dropEmpty(InflectionSection &section)
{
    for (std::size_t r = section.rows.size(); r-- > 0;) {
        const auto &row = section.cells[r];
        if (std::all_of(row.begin(), row.end(), [](const auto &c) { return c.forms.empty(); })) {
            section.rows.erase(section.rows.begin() + std::ptrdiff_t(r));
            section.cells.erase(section.cells.begin() + std::ptrdiff_t(r));
        }
    }
    for (std::size_t c = section.columns.size(); c-- > 0;) {
        if (std::all_of(section.cells.begin(), section.cells.end(),
                        [&](const auto &row) { return row[c].forms.empty(); })) {
            section.columns.erase(section.columns.begin() + std::ptrdiff_t(c));
            for (auto &row : section.cells)
                row.erase(row.begin() + std::ptrdiff_t(c));
        }
    }
}

InflectionSection grid(std::string title, const std::vector<Parsed> &forms,
                       const std::vector<Want> &filter, const std::vector<Axis> &rows,
                       const std::vector<Axis> &columns)
{
    InflectionSection section;
    section.title = std::move(title);
    for (const Axis &column : columns)
        section.columns.push_back(column.heading);
    for (const Axis &row : rows) {
        section.rows.push_back(row.heading);
        std::vector<InflectionCell> cells;
        for (const Axis &column : columns) {
            std::vector<Want> wants = filter;
            wants.insert(wants.end(), row.wants.begin(), row.wants.end());
            wants.insert(wants.end(), column.wants.begin(), column.wants.end());
            std::sort(wants.begin(), wants.end(),
                      [](const Want &a, const Want &b) { return a.field < b.field; });
            cells.push_back({tagOf(wants), formsFitting(forms, wants)});
        }
        section.cells.push_back(std::move(cells));
    }
    dropEmpty(section);
    return section;
}

bool hasForms(const InflectionSection &section)
{
    return !section.rows.empty();
}

// Polish names of tag values, as a grammar abbreviates them.
const std::map<std::string_view, std::string_view> &valueNames()
{
    static const std::map<std::string_view, std::string_view> names = {
        {"sg", "lp."},
        {"pl", "lm."},
        {"nom", "M."},
        {"gen", "D."},
        {"dat", "C."},
        {"acc", "B."},
        {"inst", "N."},
        {"loc", "Ms."},
        {"voc", "W."},
        {"m1", "mos."},
        {"m2", "mzw."},
        {"m3", "mrz."},
        {"f", "ż."},
        {"n", "n."},
        {"n1", "n."},
        {"n2", "n."},
        {"pri", "1 os."},
        {"sec", "2 os."},
        {"ter", "3 os."},
        {"imperf", "ndk."},
        {"perf", "dk."},
        {"pos", "st. równy"},
        {"com", "st. wyższy"},
        {"sup", "st. najwyższy"},
        {"fin", "cz. ter./przysz."},
        {"praet", "cz. przeszły"},
        {"impt", "tr. rozkazujący"},
        {"pot", "tr. przypuszczający"},
        {"inf", "bezokolicznik"},
        {"imps", "bezosobnik"},
        {"fut", "cz. przyszły"},
        {"neg", "zaprzeczony"},
    };
    return names;
}

const std::map<std::string_view, std::string_view> &partNames()
{
    static const std::map<std::string_view, std::string_view> names = {
        {"subst", "rzeczownik"},
        {"depr", "rzeczownik (forma deprecjatywna)"},
        {"adj", "przymiotnik"},
        {"adja", "przymiotnik (forma złożeniowa)"},
        {"adjp", "przymiotnik (forma poprzyimkowa)"},
        {"adjc", "przymiotnik (forma krótka)"},
        {"adv", "przysłówek"},
        {"verb", "czasownik"},
        {"ger", "rzeczownik odsłowny"},
        {"pact", "imiesłów przymiotnikowy czynny"},
        {"ppas", "imiesłów przymiotnikowy bierny"},
        {"pcon", "imiesłów przysłówkowy współczesny"},
        {"pant", "imiesłów przysłówkowy uprzedni"},
        {"num", "liczebnik"},
        {"numcol", "liczebnik zbiorowy"},
        {"ppron12", "zaimek osobowy"},
        {"ppron3", "zaimek osobowy"},
        {"siebie", "zaimek zwrotny"},
        {"prep", "przyimek"},
        {"conj", "spójnik"},
        {"comp", "spójnik"},
        {"qub", "partykuła"},
        {"interj", "wykrzyknik"},
        {"pred", "predykatyw"},
    };
    return names;
}

// A tag in words: "verb:praet:sg:f:ter:imperf" -> "czasownik, cz. przeszły, lp., ż., 3 os., ndk.".
std::string describeTag(std::string_view tag)
{
    const TagFields fields = splitTag(tag);
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string field;
        for (const std::string_view value : fields[i]) {
            const auto &names = i == 0 ? partNames() : valueNames();
            const auto name = names.find(value);
            if (name == names.end())
                continue;
            if (field.find(name->second) == std::string::npos)
                field += (field.empty() ? "" : "/") + std::string(name->second);
        }
        if (!field.empty())
            text += (text.empty() ? "" : ", ") + field;
    }
    return text;
}

const std::array<std::pair<std::string_view, std::string_view>, 7> cases = {{
    {"nom", "M."},
    {"gen", "D."},
    {"dat", "C."},
    {"acc", "B."},
    {"inst", "N."},
    {"loc", "Ms."},
    {"voc", "W."},
}};

std::vector<Axis> caseRows(std::size_t field)
{
    std::vector<Axis> rows;
    for (const auto &[value, name] : cases)
        rows.push_back({std::string(name), {{field, {std::string(value)}}}});
    return rows;
}

std::vector<Axis> numberAxis(std::size_t field)
{
    return {{"lp.", {{field, {"sg"}}}}, {"lm.", {{field, {"pl"}}}}};
}

std::vector<Axis> personRows(std::size_t field)
{
    return {{"1 os.", {{field, {"pri"}}}},
            {"2 os.", {{field, {"sec"}}}},
            {"3 os.", {{field, {"ter"}}}}};
}

// The name of a set of genders that agree in every cell of a column.
std::string genderHeading(const std::vector<std::string> &genders, bool plural)
{
    const auto is = [&](std::initializer_list<std::string_view> set) {
        return genders.size() == set.size() &&
               std::equal(genders.begin(), genders.end(), set.begin());
    };
    if (is({"m1", "m2", "m3"}))
        return "m.";
    if (plural && is({"m2", "m3", "f", "n"}))
        return "nmos.";
    std::string heading;
    for (const std::string &g : genders)
        heading += (heading.empty() ? "" : "/") + std::string(valueNames().at(g));
    return heading;
}

// Columns of number and gender (a adjective's, a past tense's): one for each gender of
// each number, then neighbours of one number that agree in every row made one.
std::vector<Axis> genderColumns(const std::vector<Parsed> &forms, const std::vector<Want> &filter,
                                const std::vector<Axis> &rows, std::size_t numberField,
                                std::size_t genderField)
{
    std::vector<Axis> columns;
    for (const std::string_view number : {"sg", "pl"}) {
        std::vector<std::pair<std::vector<std::string>, std::vector<std::vector<std::string>>>>
            groups;
        for (const std::string_view gender : {"m1", "m2", "m3", "f", "n"}) {
            std::vector<std::vector<std::string>> content;
            for (const Axis &row : rows) {
                std::vector<Want> wants = filter;
                wants.insert(wants.end(), row.wants.begin(), row.wants.end());
                wants.push_back({numberField, {std::string(number)}});
                wants.push_back({genderField, {std::string(gender)}});
                content.push_back(formsFitting(forms, wants));
            }
            if (!groups.empty() && groups.back().second == content)
                groups.back().first.push_back(std::string(gender));
            else
                groups.push_back({{std::string(gender)}, std::move(content)});
        }
        for (const auto &[genders, content] : groups) {
            columns.push_back({std::string(valueNames().at(number)) + " " +
                                   genderHeading(genders, number == "pl"),
                               {{numberField, {std::string(number)}}, {genderField, genders}}});
        }
    }
    return columns;
}

std::vector<Parsed> parsed(const std::vector<PolishTaggedForm> &forms)
{
    std::vector<Parsed> all;
    for (const PolishTaggedForm &f : forms)
        all.push_back({&f, splitTag(f.tag)});
    return all;
}

std::string_view partOf(const Parsed &p)
{
    return p.fields.empty() || p.fields[0].empty() ? std::string_view() : p.fields[0][0];
}

// Which reading a part of speech belongs to: a verb's participles and verbal noun are the
// verb's, the adjective's special forms the adjective's.
std::string_view familyOf(std::string_view part)
{
    if (part == "verb" || part == "ger" || part == "pact" || part == "ppas" || part == "pcon" ||
        part == "pant")
        return "verb";
    if (part == "adj" || part == "adja" || part == "adjp" || part == "adjc")
        return "adj";
    return part;
}

const std::map<std::string_view, std::string_view> genderNames = {
    {"m1", "męskoosobowy"},
    {"m2", "męskozwierzęcy"},
    {"m3", "męskorzeczowy"},
    {"f", "żeński"},
    {"n1", "nijaki"},
    {"n2", "nijaki"},
    {"n", "nijaki"},
    {"p1", "tylko liczba mnoga"},
    {"p2", "tylko liczba mnoga"},
    {"p3", "tylko liczba mnoga"},
};

void addNounReadings(InflectionTable &table, const std::vector<Parsed> &forms,
                     std::string_view part)
{
    // One table for each gender, those of the same forms made one.
    std::vector<std::string> genders;
    for (const Parsed &p : forms) {
        if (p.fields.size() > 3) {
            std::string g;
            for (const std::string_view a : p.fields[3])
                g += (g.empty() ? "" : ".") + std::string(a);
            if (std::find(genders.begin(), genders.end(), g) == genders.end())
                genders.push_back(g);
        }
    }
    // An animal's personal reading (`pies` m1, the plural `psowie`) after the animal.
    const auto m1 = std::find(genders.begin(), genders.end(), "m1");
    const auto m2 = std::find(genders.begin(), genders.end(), "m2");
    if (m1 != genders.end() && m2 != genders.end() && m1 < m2)
        std::iter_swap(m1, m2);
    std::vector<std::pair<std::vector<std::string>, InflectionSection>> tables;
    for (const std::string &gender : genders) {
        // A gender of alternatives (a pronoun's m1.m2.m3.f.n1.n2) asks for all of them.
        std::vector<std::string> alternatives;
        const TagFields fields = splitTag(gender);
        for (const std::string_view a : fields[0])
            alternatives.emplace_back(a);
        const std::vector<Want> filter = {{0, {std::string(part)}}, {3, alternatives}};
        InflectionSection section = grid("", forms, filter, caseRows(2), numberAxis(1));
        if (!hasForms(section))
            continue;
        const auto same = std::find_if(tables.begin(), tables.end(), [&](const auto &t) {
            return t.second.rows == section.rows && t.second.columns == section.columns &&
                   std::equal(t.second.cells.begin(), t.second.cells.end(), section.cells.begin(),
                              [](const auto &a, const auto &b) {
                                  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                                                    [](const auto &x, const auto &y) {
                                                        return x.forms == y.forms;
                                                    });
                              });
        });
        if (same != tables.end())
            same->first.push_back(gender);
        else
            tables.push_back({{gender}, std::move(section)});
    }
    for (auto &[gendersOfTable, section] : tables) {
        std::string names;
        for (const std::string &g : gendersOfTable) {
            const TagFields alternatives = splitTag(g);
            for (const std::string_view one : alternatives[0]) {
                const auto name = genderNames.find(one);
                const std::string text(name == genderNames.end() ? one : name->second);
                if (names.find(text) == std::string::npos)
                    names += (names.empty() ? "" : " / ") + text;
            }
        }
        const std::string base(partNames().count(part) ? partNames().at(part) : part);
        // A plural-only noun (p1-p3) has no gender a grammar names.
        const std::string pluralOnly(genderNames.at("p1"));
        // A personal pronoun is of every gender: none is named.
        const std::string title = names.empty() || part == "ppron12" ? base
                                  : names == pluralOnly ? base + ", tylko w liczbie mnogiej"
                                                        : base + ", rodzaj " + names;
        table.readings.push_back({title, {std::move(section)}});
    }
}

void addAdjectiveReading(InflectionTable &table, const std::vector<Parsed> &forms,
                         std::string_view part, std::string title)
{
    InflectionReading reading{std::move(title), {}};
    const std::vector<Axis> rows = caseRows(2);
    for (const auto &[degree, name] : std::array<std::pair<std::string_view, std::string_view>, 3>{
             {{"pos", "Stopień równy"}, {"com", "Stopień wyższy"}, {"sup", "Stopień najwyższy"}}}) {
        std::vector<Want> filter = {{0, {std::string(part)}}};
        if (part == "adj")
            filter.push_back({4, {std::string(degree)}});
        else if (degree != "pos")
            continue;
        InflectionSection section =
            grid(std::string(name), forms, filter, rows, genderColumns(forms, filter, rows, 1, 3));
        if (part != "adj")
            section.title.clear();
        if (hasForms(section))
            reading.sections.push_back(std::move(section));
    }
    // The forms outside the cases: `dobro-` in compounds, `po dobremu`, the short `rad`.
    std::vector<Axis> others;
    for (const std::string_view other : {"adja", "adjp", "adjc"})
        others.push_back({std::string(partNames().at(other)), {{0, {std::string(other)}}}});
    InflectionSection rest = grid("Inne formy", forms, {}, others, {{"", {}}});
    if (hasForms(rest))
        reading.sections.push_back(std::move(rest));
    if (!reading.sections.empty())
        table.readings.push_back(std::move(reading));
}

void addVerbReading(InflectionTable &table, const std::vector<Parsed> &forms,
                    const PolishWordForms &word)
{
    const std::string aspect = polishVerbAspect(word);
    InflectionReading reading;
    reading.title = aspect == "perf"     ? "czasownik dokonany"
                    : aspect == "imperf" ? "czasownik niedokonany"
                    : aspect.empty()     ? "czasownik"
                                         : "czasownik dwuaspektowy";
    InflectionSection aspectSection;
    aspectSection.title = "Bezokolicznik i aspekt";
    aspectSection.columns = {""};
    const auto addRow = [](InflectionSection &s, std::string heading, InflectionCell cell) {
        if (cell.forms.empty())
            return;
        s.rows.push_back(std::move(heading));
        s.cells.push_back({std::move(cell)});
    };
    addRow(aspectSection, "bezokolicznik",
           {"verb:inf", formsFitting(forms, {{0, {"verb"}}, {1, {"inf"}}})});
    addRow(
        aspectSection, "aspekt",
        {"aspect", aspect.empty() ? std::vector<std::string>{} : std::vector<std::string>{aspect}});
    addRow(aspectSection, "para aspektowa", {"aspect-partner", word.aspectPartners});
    if (hasForms(aspectSection)) {
        // The aspect as the table's reader says it, the tag as the tool's.
        for (std::size_t r = 0; r < aspectSection.rows.size(); ++r) {
            if (aspectSection.rows[r] == "aspekt") {
                std::string &shown = aspectSection.cells[r][0].forms[0];
                shown = shown == "perf"     ? "dokonany"
                        : shown == "imperf" ? "niedokonany"
                                            : "dwuaspektowy";
            }
        }
        reading.sections.push_back(std::move(aspectSection));
    }
    const bool perfective = aspect == "perf";
    const std::vector<Want> fin = {{0, {"verb"}}, {1, {"fin"}}};
    InflectionSection present = grid(perfective ? "Czas przyszły prosty" : "Czas teraźniejszy",
                                     forms, fin, personRows(3), numberAxis(2));
    if (hasForms(present))
        reading.sections.push_back(std::move(present));
    const std::vector<Want> future = {{0, {"verb"}}, {1, {"bedzie"}}};
    InflectionSection futureSection =
        grid("Czas przyszły", forms, future, personRows(3), numberAxis(2));
    const bool ownFuture = hasForms(futureSection); // być alone: będę, będziesz ...
    if (ownFuture)
        reading.sections.push_back(std::move(futureSection));
    if (aspect == "imperf" && !ownFuture) {
        // The compound future of an imperfective verb: a form of "być" and the infinitive
        // (będę czytać), which the morphology lists as no form of the verb.
        const std::vector<std::string> infinitives =
            formsFitting(forms, {{0, {"verb"}}, {1, {"inf"}}});
        if (!infinitives.empty()) {
            static constexpr std::array<std::array<std::string_view, 2>, 3> auxiliaries = {
                {{"będę", "będziemy"}, {"będziesz", "będziecie"}, {"będzie", "będą"}}};
            static constexpr std::array<std::string_view, 3> persons = {"pri", "sec", "ter"};
            InflectionSection compound;
            compound.title = "Czas przyszły złożony";
            compound.columns = {"lp.", "lm."};
            for (std::size_t person = 0; person < 3; ++person) {
                compound.rows.push_back(std::to_string(person + 1) + " os.");
                std::vector<InflectionCell> cells;
                for (std::size_t number = 0; number < 2; ++number) {
                    InflectionCell cell{std::string("verb:fut:") + (number == 0 ? "sg:" : "pl:") +
                                            std::string(persons[person]),
                                        {}};
                    for (const std::string &infinitive : infinitives)
                        cell.forms.push_back(std::string(auxiliaries[person][number]) + ' ' +
                                             infinitive);
                    cells.push_back(std::move(cell));
                }
                compound.cells.push_back(std::move(cells));
            }
            reading.sections.push_back(std::move(compound));
        }
    }
    for (const auto &[mood, title] : std::array<std::pair<std::string_view, std::string_view>, 2>{
             {{"praet", "Czas przeszły"}, {"pot", "Tryb przypuszczający"}}}) {
        const std::vector<Want> filter = {{0, {"verb"}}, {1, {std::string(mood)}}};
        const std::vector<Axis> rows = personRows(4);
        InflectionSection section =
            grid(std::string(title), forms, filter, rows, genderColumns(forms, filter, rows, 2, 3));
        if (hasForms(section))
            reading.sections.push_back(std::move(section));
    }
    InflectionSection imperative = grid("Tryb rozkazujący", forms, {{0, {"verb"}}, {1, {"impt"}}},
                                        {{"lp. 2 os.", {{2, {"sg"}}, {3, {"sec"}}}},
                                         {"lm. 1 os.", {{2, {"pl"}}, {3, {"pri"}}}},
                                         {"lm. 2 os.", {{2, {"pl"}}, {3, {"sec"}}}}},
                                        {{"", {}}});
    if (hasForms(imperative))
        reading.sections.push_back(std::move(imperative));
    const Want affirmative{5, {"aff"}, false};
    const std::vector<Want> basic = {{1, {"sg"}}, {2, {"nom"}}};
    InflectionSection others =
        grid("Imiesłowy i rzeczownik odsłowny", forms, {},
             {{"bezosobnik", {{0, {"verb"}}, {1, {"imps"}}}},
              {"imiesłów przymiotnikowy czynny",
               {{0, {"pact"}}, {1, {"sg"}}, {2, {"nom"}}, {3, {"m1"}}, affirmative}},
              {"imiesłów przymiotnikowy bierny",
               {{0, {"ppas"}}, {1, {"sg"}}, {2, {"nom"}}, {3, {"m1"}}, affirmative}},
              {"imiesłów przysłówkowy współczesny", {{0, {"pcon"}}}},
              {"imiesłów przysłówkowy uprzedni", {{0, {"pant"}}}},
              {"rzeczownik odsłowny", {{0, {"ger"}}, {1, {"sg"}}, {2, {"nom"}}, affirmative}}},
             {{"", {}}});
    (void)basic;
    if (hasForms(others))
        reading.sections.push_back(std::move(others));
    if (!reading.sections.empty())
        table.readings.push_back(std::move(reading));
}

// Any other part of speech: a row for each of its tags.
void addListReading(InflectionTable &table, const std::vector<Parsed> &forms, std::string_view part)
{
    InflectionSection section;
    section.columns = {""};
    for (const Parsed &p : forms) {
        const std::string &tag = p.source->tag;
        const auto row = std::find_if(section.cells.begin(), section.cells.end(),
                                      [&](const auto &r) { return r[0].tag == tag; });
        if (row == section.cells.end()) {
            const std::string described = describeTag(tag);
            section.rows.push_back(described.empty() ? tag : described);
            section.cells.push_back({{tag, {p.source->form}}});
        } else if (std::find(row->at(0).forms.begin(), row->at(0).forms.end(), p.source->form) ==
                   row->at(0).forms.end()) {
            row->at(0).forms.push_back(p.source->form);
        }
    }
    const auto name = partNames().find(part);
    table.readings.push_back(
        {name == partNames().end() ? std::string(part) : std::string(name->second),
         {std::move(section)}});
}

} // namespace

std::string InflectionSection::label(std::size_t row, std::size_t column) const
{
    const std::string &r = rows.at(row);
    const std::string &c = columns.at(column);
    return c.empty() ? r : r + " " + c;
}

InflectionTable polishInflectionTable(const PolishWordForms &word)
{
    InflectionTable table;
    const std::vector<Parsed> all = parsed(word.forms);
    // The parts of speech of the word, the one with most forms first.
    std::vector<std::pair<std::string_view, std::size_t>> families;
    for (const Parsed &p : all) {
        const std::string_view family = familyOf(partOf(p));
        if (family.empty() || family == "depr" || family == "brev")
            continue;
        const auto known = std::find_if(families.begin(), families.end(),
                                        [&](const auto &f) { return f.first == family; });
        if (known == families.end())
            families.push_back({family, 1});
        else
            ++known->second;
    }
    std::stable_sort(families.begin(), families.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    for (const auto &[family, count] : families) {
        std::vector<Parsed> forms;
        for (const Parsed &p : all) {
            if (familyOf(partOf(p)) == family)
                forms.push_back(p);
        }
        if (family == "subst" || family == "ppron12")
            addNounReadings(table, forms, family);
        else if (family == "adj")
            addAdjectiveReading(table, forms, "adj", "przymiotnik");
        else if (family == "num" || family == "ppron3")
            addAdjectiveReading(table, forms, family, std::string(partNames().at(family)));
        else if (family == "verb")
            addVerbReading(table, forms, word);
        else
            addListReading(table, forms, family);
    }
    // The headword as a form of other words (`piła` of `pić`).
    InflectionSection formOf;
    formOf.columns = {""};
    for (const PolishTaggedForm &f : word.formOf) {
        if (f.tag.starts_with("brev") || f.tag.starts_with("depr"))
            continue;
        const std::string tag = "of:" + f.tag;
        if (std::any_of(formOf.cells.begin(), formOf.cells.end(),
                        [&](const auto &r) { return r[0].tag == tag && r[0].forms[0] == f.form; }))
            continue;
        formOf.rows.push_back(describeTag(f.tag));
        formOf.cells.push_back({{tag, {f.form}}});
    }
    if (!formOf.rows.empty())
        table.readings.push_back({"forma innego wyrazu", {std::move(formOf)}});
    return table;
}

namespace {

bool isEsperantoPronoun(std::string_view word)
{
    for (const std::string_view p :
         {"mi", "vi", "li", "ŝi", "ĝi", "ni", "ili", "si", "oni", "ci"}) {
        if (word == p)
            return true;
    }
    return false;
}

// Words with a final vowel of an ending that take none: prepositions, particles, numerals.
bool isUninflected(std::string_view word)
{
    for (const std::string_view w :
         {"pli", "pri", "tri", "ĉi", "tre", "pro", "tro", "tra", "de",      "ne", "je",
          "ke",  "se",  "ĉe",  "la", "ja",  "do",  "po",  "ho",  "ve",      "ha", "fi",
          "nu",  "plu", "unu", "du", "ju",  "ĉu",  "jo",  "bis", "ĉiuokaze"}) {
        if (word == w)
            return true;
    }
    return false;
}

InflectionSection esperantoCases(std::string_view part, const std::string &stem, bool plural = true)
{
    InflectionSection s;
    s.title = "";
    s.rows = {"nominativo", "akuzativo"};
    s.columns = {"ununombro"};
    if (plural)
        s.columns.push_back("multenombro");
    const std::string p(part);
    s.cells = {{{p + ":sg:nom", {stem}}}, {{p + ":sg:acc", {stem + "n"}}}};
    if (plural) {
        s.cells[0].push_back({p + ":pl:nom", {stem + "j"}});
        s.cells[1].push_back({p + ":pl:acc", {stem + "jn"}});
    }
    return s;
}

} // namespace

InflectionTable esperantoInflectionTable(std::string_view word)
{
    InflectionTable table;
    if (word.empty() || word.find(' ') != std::string_view::npos || isUninflected(word))
        return table;
    if (isEsperantoPronoun(word)) {
        table.readings.push_back({"pronomo", {esperantoCases("pron", std::string(word), false)}});
        InflectionSection possessive = esperantoCases("poss", std::string(word) + "a");
        possessive.title = "Poseda pronomo";
        table.readings.back().sections.push_back(std::move(possessive));
        return table;
    }
    const std::string w(word);
    const std::string stem = w.substr(0, w.size() - 1);
    const char last = w.back();
    // The correlatives in -u (kiu, tiu) take the endings of a noun; those in -o (kio, tio)
    // only the accusative; those in -e (kie, tie) the -n of direction, like adverbs.
    const bool correlative = w.size() <= 6 && (w.ends_with("iu") || w.ends_with("io")) &&
                             (w == "kiu" || w == "tiu" || w == "iu" || w == "ĉiu" || w == "neniu" ||
                              w == "kio" || w == "tio" || w == "io" || w == "ĉio" || w == "nenio");
    if (correlative) {
        table.readings.push_back({"korelativo", {esperantoCases("pron", w, last == 'u')}});
        return table;
    }
    if (w.size() < 3)
        return table;
    if (last == 'o') {
        table.readings.push_back({"substantivo", {esperantoCases("noun", w)}});
    } else if (last == 'a') {
        table.readings.push_back({"adjektivo", {esperantoCases("adj", w)}});
    } else if (last == 'e') {
        InflectionSection s;
        s.columns = {""};
        s.rows = {"baza formo", "direkto"};
        s.cells = {{{"adv", {w}}}, {{"adv:dir", {w + "n"}}}};
        table.readings.push_back({"adverbo", {std::move(s)}});
    } else if (last == 'i') {
        InflectionSection moods;
        moods.title = "Modoj kaj tempoj";
        moods.columns = {""};
        for (const auto &[name, tag, ending] :
             std::array<std::tuple<std::string_view, std::string_view, std::string_view>, 6>{{
                 {"infinitivo", "verb:inf", "i"},
                 {"prezenco", "verb:pres", "as"},
                 {"preterito", "verb:past", "is"},
                 {"futuro", "verb:fut", "os"},
                 {"kondicionalo", "verb:cond", "us"},
                 {"volitivo", "verb:vol", "u"},
             }}) {
            moods.rows.push_back(std::string(name));
            moods.cells.push_back({{std::string(tag), {stem + std::string(ending)}}});
        }
        InflectionSection participles;
        participles.title = "Participoj";
        participles.rows = {"prezenca", "preterita", "futura"};
        participles.columns = {"aktiva", "pasiva"};
        for (const auto &[tense, vowel] :
             std::array<std::pair<std::string_view, std::string_view>, 3>{
                 {{"pres", "a"}, {"past", "i"}, {"fut", "o"}}}) {
            const std::string v(vowel);
            participles.cells.push_back({{"part:act:" + std::string(tense), {stem + v + "nta"}},
                                         {"part:pas:" + std::string(tense), {stem + v + "ta"}}});
        }
        table.readings.push_back({"verbo", {std::move(moods), std::move(participles)}});
    }
    return table;
}

namespace {

template <typename Key>
std::vector<std::pair<std::string, std::string>> eachForm(const InflectionTable &table, Key key)
{
    std::vector<std::pair<std::string, std::string>> lines;
    for (const InflectionReading &reading : table.readings) {
        for (const InflectionSection &section : reading.sections) {
            for (std::size_t r = 0; r < section.rows.size(); ++r) {
                for (std::size_t c = 0; c < section.columns.size(); ++c) {
                    for (const std::string &form : section.cells[r][c].forms)
                        lines.emplace_back(key(reading, section, r, c), form);
                }
            }
        }
    }
    return lines;
}

} // namespace

std::vector<std::pair<std::string, std::string>> labelledForms(const InflectionTable &table)
{
    return eachForm(table, [](const InflectionReading &reading, const InflectionSection &section,
                              std::size_t r, std::size_t c) {
        std::string label = reading.title;
        if (!section.title.empty())
            label += ", " + section.title;
        return label + ": " + section.label(r, c);
    });
}

std::vector<std::pair<std::string, std::string>> taggedForms(const InflectionTable &table)
{
    return eachForm(table, [](const InflectionReading &, const InflectionSection &section,
                              std::size_t r, std::size_t c) { return section.cells[r][c].tag; });
}
