#include "linelist.h"

#include "fileoperations.h"

QStringView LineList::at(qint64 index) const
{
    if (!isValidIndex(index))
        return {};
    const auto i = std::size_t(index);
    const std::ptrdiff_t start = m_lines.starts[i];
    return QStringView(m_lines.text).sliced(start, m_lines.starts[i + 1] - start);
}

void LineList::append(QStringView line)
{
    m_lines.text.append(line.utf16(), std::size_t(line.size()));
    m_lines.starts.push_back(std::ptrdiff_t(m_lines.text.size()));
}

void LineList::clear()
{
    m_lines = {};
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
