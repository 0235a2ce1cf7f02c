#include "commentcodes.h"

#include "format/commentvocabulary.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString commentCodeExplanation(QStringView code)
{
    const CommentCode *found =
        findCommentCode(std::u16string_view(code.utf16(), static_cast<std::size_t>(code.size())));
    if (!found)
        return {};
    return code.toString() + u" — " +
           QString::fromUtf16(found->explanation.data(), qsizetype(found->explanation.size()));
}

QString codeExplanationAt(const std::vector<DrawnRun> &runs, int x, const TextWidth &width)
{
    // The number, headword and translation come first; the comment's groups after them.
    for (std::size_t i = 3; i < runs.size(); ++i) {
        const DrawnRun &run = runs[i];
        if (x < run.x || x >= run.x + width(run.text, run.points))
            continue;
        QStringView code(run.text);
        switch (run.color) {
        case RunColor::Blue: // "(P/kun)"
        case RunColor::Red:  // "(U)"
            return commentCodeExplanation(code.sliced(1, code.size() - 2));
        case RunColor::Green: // "(bot." or " zool." of a group, or its ")"
            if (code == u")")
                return {};
            return commentCodeExplanation(code.sliced(1));
        default:
            return {};
        }
    }
    return {};
}

QString statusCountsExplanation(int viewMode, qsizetype plEntries, qsizetype plLines,
                                qsizetype eoEntries, qsizetype eoLines)
{
    QStringList parts;
    if (viewMode == 0 || viewMode == 1)
        parts << u"Słownik pl-eo %1/%2: hasła: %1, różne teksty polskie (hasła i tłumaczenia "
                 u"bez powtórzeń): %2\n"
                 u"Vortaro pl-eo %1/%2: kapvortoj: %1, malsamaj polaj tekstoj (kapvortoj kaj "
                 u"tradukoj sen ripetoj): %2"_s.arg(plEntries)
                     .arg(plLines);
    if (viewMode == 1 || viewMode == 2)
        parts << u"Vortaro eo-pl %1/%2: kapvortoj: %1, malsamaj esperantaj tekstoj (kapvortoj "
                 u"kaj tradukoj sen ripetoj): %2\n"
                 u"Słownik eo-pl %1/%2: hasła: %1, różne teksty esperanckie (hasła i "
                 u"tłumaczenia bez powtórzeń): %2"_s.arg(eoEntries)
                     .arg(eoLines);
    return parts.join(u"\n\n");
}
