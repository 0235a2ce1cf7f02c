#include "inflectedforms.h"

#include "forms/esperantoforms.h"
#include "forms/polishforms.h"
#include "polishmorphology.h"
#include "xsystem.h"

#include <algorithm>

namespace {

void addOnce(QStringList &list, const QString &word)
{
    if (!word.isEmpty() && !list.contains(word))
        list << word;
}

} // namespace

QStringList lemmaCandidates(Side side, QStringView text, const PolishMorphology *polish)
{
    QStringList lemmas;
    const QString word = text.trimmed().toString();
    if (word.isEmpty())
        return lemmas;
    if (side == Side::eo) {
        const QString converted = convertXSystem(word);
        for (const std::u16string &candidate : esperantoLemmaCandidates(utf16View(converted)))
            addOnce(lemmas, QString::fromStdU16String(candidate));
        return lemmas;
    }
    if (!polish) {
        addOnce(lemmas, word);
        return lemmas;
    }
    // The automaton knows forms as written: lower case, and names with their capital.
    std::vector<PolishLemma> found;
    for (const QString &form : {word, word.toLower()}) {
        for (PolishLemma &lemma : polishLemmas(polish->automaton(), form.toStdString())) {
            const bool known = std::any_of(found.begin(), found.end(), [&](const PolishLemma &l) {
                return l.lemma == lemma.lemma;
            });
            if (!known)
                found.push_back(std::move(lemma));
        }
    }
    // A word inflected before a verbal noun or participle; then the more usual lemma;
    // among equals, the one more readings lead to (`mnie` is four cases of `ja`, one form
    // of `miąć`).
    const auto usual = [&](const PolishLemma &a, const PolishLemma &b) {
        if ((a.readings > 0) != (b.readings > 0))
            return a.readings > 0;
        const int ra = polish->rank(QString::fromStdString(a.lemma));
        const int rb = polish->rank(QString::fromStdString(b.lemma));
        return ra != rb ? ra < rb : a.readings > b.readings;
    };
    std::stable_sort(found.begin(), found.end(), usual);
    for (const PolishLemma &lemma : found) {
        const QString text = QString::fromStdString(lemma.lemma);
        addOnce(lemmas, text);
        // A reflexive verb is a headword with its `się`: `bał` -> `bać się`.
        if (text.endsWith(u'ć') || text.endsWith(u'c'))
            addOnce(lemmas, text + QStringLiteral(" się"));
    }
    // A word the morphology does not know may still be a headword.
    addOnce(lemmas, word);
    return lemmas;
}
