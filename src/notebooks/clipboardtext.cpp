#include "clipboardtext.h"

#include "dict/shownseparators.h"

namespace {

QString rawClipboardText(const Dictionary &dictionary, Side side, qsizetype row, ClipboardPart part)
{
    switch (part) {
    case ClipboardPart::headword:
        return dictionary.headword(side, row).toString();
    case ClipboardPart::translation:
        return dictionary.translation(side, row).toString();
    case ClipboardPart::both:
        return dictionary.headword(side, row) + u" = " + dictionary.translation(side, row);
    }
    return {};
}

} // namespace

QString clipboardText(const Dictionary &dictionary, Side side, qsizetype row, ClipboardPart part)
{
    return withSeparatorsShown(rawClipboardText(dictionary, side, row, part));
}
