#pragma once

#include "wordanalysis.h"

#include <QString>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// What the analyses of one language share: the list of readings they add to, and the text
// conversions between Qt's strings and those of the rules in forms/.

// Headwords of several words offered for one word.
inline constexpr int phraseOffers = 4;
// Candidates of each word of a group.
inline constexpr int candidatesPerWord = 4;

inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Every code unit kept: a leading U+FEFF or U+FFFE stays, as it does in the lookup.
inline QString fromUtf16(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

inline std::u16string_view utf16(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())};
}

inline std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), std::size_t(bytes.size())};
}

inline qsizetype letterCount(QStringView text)
{
    return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// The readings found so far, each row once, in the order found; `add` says whether the row
// is a headword's (-1 is none).
class ReadingList {
public:
    bool add(qsizetype row, const QString &how = {})
    {
        if (row < 0)
            return false;
        if (std::none_of(m_readings.begin(), m_readings.end(),
                         [&](const WordReading &r) { return r.row == row; }))
            m_readings.push_back({row, how});
        return true;
    }
    bool empty() const { return m_readings.empty(); }
    std::vector<WordReading> take() { return std::move(m_readings); }

private:
    std::vector<WordReading> m_readings;
};
