#include "linelist.h"

#include "fileoperations.h"
#include "format/linelist.h"

#include <QStringDecoder>

void LineList::reserve(qsizetype lines, qsizetype units)
{
    m_text.reserve(m_text.size() + units);
    m_starts.reserve(m_starts.size() + std::size_t(lines));
}

void LineList::squeeze()
{
    m_text.squeeze();
    m_starts.shrink_to_fit();
}

void LineList::append(QStringView line)
{
    m_text.append(line);
    m_starts.push_back(m_text.size());
}

void LineList::clear()
{
    m_text.clear();
    m_starts.assign(1, 0);
}

namespace {

// Removes the line breaks from `text` in place, recording where each line starts.
void splitInPlace(QString &text, std::vector<qsizetype> &starts)
{
    starts.assign(1, 0);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    const std::size_t joined = joinLinesInPlace(
        begin, begin + text.size(), [&](std::size_t end) { starts.push_back(qsizetype(end)); });
    text.truncate(qsizetype(joined));
}

} // namespace

Status LineList::setFromUtf8(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);

    // Only the one mark at the very start is skipped; a second one is text.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return Status::failure(QStringLiteral("not valid UTF-8"));
    splitInPlace(decoded, m_starts);
    m_text = std::move(decoded);
    return Status::success();
}

Status LineList::loadFromFile(const QString &path)
{
    const Result<QByteArray> bytes = readRegularFile(path);
    if (!bytes)
        return Status::failure(bytes.error());
    LineList loaded;
    if (Status decoded = loaded.setFromUtf8(*bytes); !decoded)
        return decoded;
    *this = std::move(loaded);
    return Status::success();
}
