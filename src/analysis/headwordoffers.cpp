/*
 * Turns typed text into the rows of the headwords it may mean. One path searches the table itself
 * by key order; the other asks the index for the first row of equal keys and then walks the rows
 * after it to settle letter case. The offers join that second path with the readings of
 * analyseWord.
 */
#include "headwordoffers.h"

#include "letters.h"

#include "format/collation.h"
#include "format/headwordlookup.h"

#include <algorithm>

std::ptrdiff_t exactHeadwordRow(const HeadwordTable &table, std::u16string_view text)
{
    std::u16string keys;
    toCollationKeys(text, keys);
    const std::ptrdiff_t row = lookupRowByOrder(
        table.count(), [&](std::ptrdiff_t r) { return table.orderOfCutKeys(r, keys); });
    // A headword that merely begins with the typed keys also compares as equal, so `lat` could
    // land on `lato`; hasKeys below turns that away. Empty keys would match the start of any
    // headword, hence the test here.
    if (row < 0 || text.empty())
        return -1;
    return table.hasKeys(row, keys) ? row : -1;
}

std::ptrdiff_t sameCaseHeadwordRow(const HeadwordIndex &index, std::u16string_view text)
{
    const HeadwordTable &table = index.table();
    const std::u16string_view typed = trimmedText(text);
    const std::ptrdiff_t looked = index.row(typed);
    // -1 also covers the case where the looked-up row is itself written as typed, so it does not
    // mean that the headword is absent.
    if (looked < 0 || table.isWrittenAs(looked, typed))
        return -1;
    // Rows of equal keys lie together, ordered by their headwords as written.
    std::u16string keys;
    table.keysOf(looked, keys);
    for (std::ptrdiff_t row = looked + 1; row < table.count() && table.hasKeys(row, keys); ++row) {
        if (table.isWrittenAs(row, typed))
            return row;
    }
    return -1;
}

std::ptrdiff_t smallLetterRow(const HeadwordTable &table, std::ptrdiff_t row)
{
    if (!isCapitalUnit(table.firstUnit(row)))
        return row;
    std::u16string keys;
    table.keysOf(row, keys);
    for (std::ptrdiff_t r = row + 1; r < table.count() && table.hasKeys(r, keys); ++r) {
        if (isSmallUnit(table.firstUnit(r)))
            return r;
    }
    return row;
}

std::vector<HeadwordOffer> headwordOffers(const HeadwordIndex &index, std::u16string_view text,
                                          const PolishMorphology *polish)
{
    std::vector<HeadwordOffer> offers;
    if (const std::ptrdiff_t row = sameCaseHeadwordRow(index, text); row >= 0)
        offers.push_back({row, {}});
    // A word in small letters means the common word before a name of the same letters
    // (`panie` is pan's, not Pan's as God; `teron` tero's, not Tero's as the planet).
    const std::u16string_view typed = trimmedText(text);
    const bool small = !typed.empty() && isSmallUnit(typed.front());
    for (WordReading &reading : analyseWord(index, text, polish)) {
        // The row is settled before the test for duplicates, because readings for `Pan` and `pan`
        // can end on the same row.
        const std::ptrdiff_t row = small ? smallLetterRow(index.table(), reading.row) : reading.row;
        const bool known = std::any_of(offers.begin(), offers.end(),
                                       [&](const HeadwordOffer &o) { return o.row == row; });
        if (!known)
            offers.push_back({row, std::move(reading.how)});
    }
    return offers;
}
