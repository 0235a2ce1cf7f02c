#include "entrylayout.h"

#include "dict/shownseparators.h"
#include "format/commentvocabulary.h"

namespace {

std::u16string_view asUtf16(QStringView word)
{
    return {word.utf16(), static_cast<std::size_t>(word.size())};
}

} // namespace

bool isMarkerWord(QStringView word)
{
    return isCommentCodeOfKind(asUtf16(word), CommentCodeKind::marker);
}

bool isDomainAbbreviation(QStringView word)
{
    return isCommentCodeOfKind(asUtf16(word), CommentCodeKind::subject);
}

namespace {

bool looksLikeAbbreviation(QStringView word)
{
    if (word.size() < 2 || word.size() > 8 || !word.endsWith(u'.'))
        return false;
    for (const QChar c : word.chopped(1)) {
        if (!c.isLower())
            return false;
    }
    return true;
}

} // namespace

QStringList commentProblems(QStringView comment)
{
    QStringList problems;
    if (comment != comment.trimmed() || comment.contains(u"  "))
        problems << QStringLiteral("blank at an end of the comment or two blanks in a row");
    const QList<QStringView> words = comment.split(u' ', Qt::SkipEmptyParts);
    qsizetype at = 0;
    if (at < words.size() && isMarkerWord(words[at]))
        ++at;
    if (at < words.size() && words[at] == u"U")
        ++at;
    while (at < words.size() && isDomainAbbreviation(words[at]))
        ++at;
    for (; at < words.size(); ++at) {
        const QStringView word = words[at];
        if (isMarkerWord(word) || word == u"U")
            problems << QStringLiteral("'%1' is not where a marker is recognised").arg(word);
        else if (isDomainAbbreviation(word))
            problems << QStringLiteral("abbreviation '%1' follows free text").arg(word);
        else if (looksLikeAbbreviation(word))
            problems << QStringLiteral("'%1' is not one of the program's abbreviations").arg(word);
    }
    return problems;
}

SplitWord splitFirstWord(QStringView text)
{
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return {text, {}};
    return {text.left(blank), text.sliced(blank + 1).left(1000)};
}

namespace {

QStringView trimTrailingControls(QStringView text)
{
    while (!text.isEmpty() && text.back().unicode() <= 32)
        text.chop(1);
    return text;
}

} // namespace

namespace {

std::vector<DrawnRun> layoutShownRow(bool polishList, qsizetype row, QStringView head,
                                     QStringView trans, QStringView comment, const TextWidth &width)
{
    std::vector<DrawnRun> runs;
    const QString number = QString::number(row + 1);
    runs.push_back({number, 44 - width(number, NumberPoints), 5, NumberPoints,
                    polishList ? RunColor::Red : RunColor::Green});
    runs.push_back({head.toString(), 48, 2, ListPoints, RunColor::Black});
    int x = 48 + width(head, ListPoints);
    x = x + 24 < 300 ? 300 : x + 24;
    runs.push_back({trans.toString(), x, 2, ListPoints, RunColor::Navy});
    if (comment.isEmpty())
        return runs;

    x += width(trans, ListPoints) + 5;
    constexpr int y = 4;
    const auto draw = [&](const QString &text, RunColor color) {
        runs.push_back({text, x, y, CommentPoints, color});
        x += width(text, CommentPoints);
    };

    // Kept as a string: "put back" glues a word to the rest again.
    auto [word, restView] = splitFirstWord(comment);
    QString rest = restView.toString();
    QString current = word.toString();
    if (isMarkerWord(current)) {
        draw(u'(' + current + u')', RunColor::Blue);
        x += 3;
        if (rest.isEmpty())
            return runs;
        const SplitWord next = splitFirstWord(rest);
        current = next.word.toString();
        rest = next.rest.toString();
    }
    if (current == u"U") {
        draw(QStringLiteral("(U)"), RunColor::Red);
        x += 3;
        if (rest.isEmpty())
            return runs;
    } else {
        rest = current + u' ' + rest;
    }

    bool opened = false;
    while (!rest.isEmpty()) {
        const SplitWord next = splitFirstWord(rest);
        const QString nextWord = next.word.toString();
        const QString nextRest = next.rest.toString();
        if (!isDomainAbbreviation(nextWord)) {
            rest = nextWord + u' ' + nextRest; // put back
            break;
        }
        rest = nextRest;
        draw((opened ? u' ' : u'(') + nextWord, RunColor::Green);
        opened = true;
    }
    if (opened) {
        draw(QStringLiteral(")"), RunColor::Green);
        x += 3;
    }
    if (!rest.isEmpty()) {
        x += 2;
        runs.push_back({u'(' + trimTrailingControls(rest).toString() + u')', x, y, CommentPoints,
                        RunColor::Maroon});
    }
    return runs;
}

} // namespace

std::vector<DrawnRun> layoutEntryRow(bool polishList, qsizetype row, QStringView head,
                                     QStringView trans, QStringView comment, const TextWidth &width)
{
    // Separators are rare: only the rows that hold one are copied to show them.
    if (hasTextSeparator(head) || hasTextSeparator(trans) || hasTextSeparator(comment))
        return layoutShownRow(polishList, row, withSeparatorsShown(head),
                              withSeparatorsShown(trans), withSeparatorsShown(comment), width);
    return layoutShownRow(polishList, row, head, trans, comment, width);
}
