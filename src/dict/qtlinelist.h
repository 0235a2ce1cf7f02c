#pragma once

#include "format/linelist.h"
#include "result.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// An ordered list of UTF-16 texts without line breaks, indexed from 0.
// All lines live in one buffer, back to back, with a table of start offsets:
// a dictionary of a million lines costs two allocations, not a million.
class LineList {
public:
    LineList() = default;
    // Takes over decoded lines without copying them.
    explicit LineList(DecodedLines &&lines) : m_lines(std::move(lines)) {}

    qsizetype count() const { return qsizetype(m_lines.count()); }
    bool isEmpty() const { return count() == 0; }
    bool isValidIndex(qint64 index) const { return index >= 0 && index < count(); }

    // The text of line `index`; an index outside the list gives an empty text and
    // never reads outside the buffer.
    QStringView at(qint64 index) const
    {
        if (!isValidIndex(index))
            return {};
        const auto i = std::size_t(index);
        const std::ptrdiff_t start = m_lines.starts[i];
        return QStringView(m_lines.text).sliced(start, m_lines.starts[i + 1] - start);
    }

    void append(QStringView line);
    void clear();
    // Makes room for `lines` more lines of `units` UTF-16 units in all.
    void reserve(qsizetype lines, qsizetype units);
    // Gives back the room kept for lines still to come.
    void squeeze();

    // All lines back to back, without separators.
    QStringView joinedText() const { return m_lines.text; }

    // Replaces the content with the lines of UTF-8 text by the data files' line rule
    // (decodeLines). Fails, leaving the list unchanged, when the bytes are not valid UTF-8.
    Status setFromUtf8(QByteArrayView utf8);

    // Loads a UTF-8 text file. On failure the list is unchanged.
    Status loadFromFile(const QString &path);

private:
    DecodedLines m_lines;
};
