/*
 * Makes up dictionary rows from syllable tables, so that the row count and the seed alone decide
 * the output. A loop pairs a Polish with an Esperanto headword number, and wordFor() spells each
 * number the same way every time, which is how one headword gets several translations. The seed
 * shifts the pairing and chooses the comments; since one random engine serves both, an added or
 * moved draw changes what is drawn after it.
 */
#include "generator.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <random>
#include <set>

namespace {

// A syllable's position is its digit value in wordFor(), so inserting or moving one respells the
// generated words.
const std::array polishSyllables = {
    u"ka",  u"ła",  u"mą",  u"no",  u"pię",  u"rze", u"sto", u"wió", u"ży",  u"źdź", u"ćma",
    u"nię", u"ślo", u"bu",  u"cho", u"dy",   u"ga",  u"je",  u"ko",  u"le",  u"mo",  u"pa",
    u"ro",  u"sza", u"ta",  u"wę",  u"zo",   u"gó",  u"rą",  u"ści", u"dzi", u"cze", u"ni",
    u"ły",  u"po",  u"kre", u"mi",  u"wa",   u"ró",  u"ża",  u"bie", u"cą",  u"dę",  u"fa",
    u"hu",  u"ił",  u"lą",  u"pło", u"sie",  u"tań", u"wy",  u"zię", u"ać",  u"ęk",  u"óp",
    u"bo",  u"gra", u"kło", u"mię", u"prze", u"stó", u"trą", u"wło", u"źre"};
const std::array esperantoSyllables = {
    u"ĉe", u"ĝi",  u"ĥo",  u"ĵu",  u"ŝa",  u"aŭ",  u"ka",   u"la",  u"mo",  u"ne",  u"pi",
    u"ro", u"sa",  u"te",  u"vo",  u"zu",  u"bi",  u"do",   u"fe",  u"gu",  u"ha",  u"ja",
    u"ko", u"li",  u"ma",  u"no",  u"pe",  u"ri",  u"so",   u"tu",  u"ve",  u"ŭa",  u"ĉi",
    u"ĝo", u"ŝu",  u"ĵe",  u"bro", u"kra", u"plu", u"stel", u"tra", u"ŝta", u"ĝar", u"ĉam",
    u"eŭ", u"ab",  u"ek",  u"in",  u"ol",  u"un",  u"ar",   u"es",  u"ir",  u"os",  u"um",
    u"ĥi", u"dro", u"fla", u"gre", u"kve", u"spi", u"ŝpru", u"vir", u"ĉen"};
const std::array esperantoEndings = {u"o", u"a", u"i", u"e", u"oj", u"as"};
const std::array polishEndings = {u"", u"a", u"ć", u"ek", u"ość", u"ny", u"ą", u"ę"};

const std::array markers = {u"P", u"NP", u"P/NP", u"P/pri", u"P/al", u"P/el", u"P/kun", u"P/en"};
const std::array domains = {u"anat.",  u"bot.",   u"chem.", u"fiz.", u"geogr.", u"hist.",
                            u"inf.",   u"kulin.", u"mat.",  u"med.", u"muz.",   u"przen.",
                            u"sport.", u"tech.",  u"zool.", u"społ."};
const std::array freeTexts = {u"rzadko używane",  u"potocznie",   u"w liczbie mnogiej",
                              u"też w przenośni", u"dawniej",     u"zob. też inne znaczenie",
                              u"malofte uzata",   u"ankaŭ figure"};

// A word per index, all distinct: the index written in bijective base-N with a
// syllable per digit, so that no two indices give the same syllable sequence.
QString wordFor(quint64 index, const auto &syllables)
{
    const quint64 base = syllables.size();
    QString word;
    // Starting past base leaves out the one-syllable words. With 64 Polish syllables index 0
    // starts at n = 65 and gives "kaka", index 1 gives "łaka" (lowest digit first), and index 4096
    // is the first with three syllables.
    quint64 n = index + base + 1; // at least two syllables
    while (n > 0) {
        --n;
        word.append(QStringView(syllables[std::size_t(n % base)]));
        n /= base;
    }
    return word;
}

} // namespace

std::vector<SourceRow> generateSourceRows(qsizetype entries, quint32 seed)
{
    std::vector<SourceRow> rows;
    // A negative count would become a huge std::size_t in reserve() and in the loop condition.
    if (entries <= 0)
        return rows;
    rows.reserve(std::size_t(entries));
    std::mt19937 random(seed); // its output is fixed by the standard, unlike distributions
    const auto pick = [&random](std::size_t n) { return std::size_t(random() % n); };

    // About two to three translations per headword on each side.
    // Enough headwords that there are always `entries` distinct pairs to choose from.
    quint64 headwords = quint64(entries) * 2 / 5;
    // One more Esperanto number than Polish ones is in use, and the product of the two counts must
    // reach `entries`. For 1000 entries the estimate of 400 stands; for 1 it is 0 and grows to 2.
    while (headwords * (headwords + 1) < quint64(entries) || headwords < 2)
        ++headwords;
    const quint64 offset = random() % headwords;
    std::set<std::pair<quint64, quint64>> used;
    for (qsizetype i = 0; used.size() < std::size_t(entries); ++i) {
        const quint64 pl = quint64(i) % headwords;
        quint64 eo = (quint64(i) * 2654435761u + offset) % (headwords + 1);
        // A taken pair moves on to the next Esperanto number. This ends: a Polish number comes up
        // at most headwords + 1 times, so one is still free.
        while (!used.insert({pl, eo}).second)
            eo = (eo + 1) % (headwords + 1);

        SourceRow row;
        row.polish = wordFor(pl, polishSyllables) +
                     QStringView(polishEndings[std::size_t(pl % polishEndings.size())]);
        row.esperanto = wordFor(eo, esperantoSyllables) +
                        QStringView(esperantoEndings[std::size_t(eo % esperantoEndings.size())]);
        // Decided by the number, not by a draw, so a headword is the same phrase in each of its
        // rows: 3 gives "nokaek kaka".
        if (pl % 11 == 3)
            row.polish += u' ' + wordFor(pl / 11, polishSyllables);
        if (eo % 13 == 5)
            row.esperanto += u' ' + wordFor(eo / 13, esperantoSyllables) + u'a';

        // Comments in the real syntax: marker, "U", field abbreviations, free text.
        if (pick(10) < 4) {
            QStringList words;
            if (pick(3) == 0)
                words << QString::fromUtf16(markers[pick(markers.size())]);
            if (pick(6) == 0)
                words << QStringLiteral("U");
            for (std::size_t n = pick(3); n > 0; --n)
                words << QString::fromUtf16(domains[pick(domains.size())]);
            // An empty list takes a free text without the draw, so a row picked for a comment
            // never gets an empty one.
            if (words.isEmpty() || pick(3) == 0)
                words << QString::fromUtf16(freeTexts[pick(freeTexts.size())]);
            row.plComment = row.eoComment = words.join(u' ');
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
