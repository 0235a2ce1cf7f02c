#include "formsanswer.h"

#include "analysis/headwordoffers.h"

#include <charconv>

bool appendFormsAnswer(const HeadwordIndex &index, std::u16string_view text,
                       const PolishMorphology *polish, std::string &out)
{
    const std::vector<HeadwordOffer> offers = headwordOffers(index, text, polish);
    std::string buffer;
    for (const HeadwordOffer &offer : offers) {
        char number[24];
        const char *end = std::to_chars(number, number + sizeof number, offer.row).ptr;
        out.append(number, std::size_t(end - number));
        out += '\t';
        out += index.table().utf8Headword(offer.row, buffer);
        // How the text leads to the headword, where it is more than an inflection.
        if (!offer.how.empty()) {
            out += '\t';
            appendUtf8(offer.how, out);
        }
        out += '\n';
    }
    return !offers.empty();
}
