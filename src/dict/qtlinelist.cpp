#include "qtlinelist.h"

#include "fileoperations.h"

void LineList::reserve(qsizetype lines, qsizetype units)
{
    m_lines.text.reserve(m_lines.text.size() + std::size_t(units));
    m_lines.starts.reserve(m_lines.starts.size() + std::size_t(lines));
}

void LineList::squeeze()
{
    m_lines.text.shrink_to_fit();
    m_lines.starts.shrink_to_fit();
}

void LineList::append(QStringView line)
{
    m_lines.text.append(line.utf16(), std::size_t(line.size()));
    m_lines.starts.push_back(std::ptrdiff_t(m_lines.text.size()));
}

void LineList::clear()
{
    // Swapped with empty ones: an empty string assigned to a string keeps its memory.
    std::u16string().swap(m_lines.text);
    std::vector<std::ptrdiff_t>{0}.swap(m_lines.starts);
}

Status LineList::setFromUtf8(QByteArrayView bytes)
{
    DecodedLines decoded;
    if (!decodeLines(std::string_view(bytes.data(), std::size_t(bytes.size())), decoded))
        return Status::failure(QStringLiteral("not valid UTF-8"));
    m_lines = std::move(decoded);
    return Status::success();
}

Status LineList::loadFromFile(const QString &path)
{
    const Result<QByteArray> bytes = readRegularFile(path);
    if (!bytes)
        return Status::failure(bytes.error());
    return setFromUtf8(*bytes);
}
