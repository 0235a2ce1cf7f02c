#include "linelist.h"

#include <QFile>
#include <QStringDecoder>

QStringView LineList::at(qint64 index) const
{
    if (!isValidIndex(index))
        return {};
    const auto i = std::size_t(index);
    return QStringView(m_text).sliced(m_starts[i], m_starts[i + 1] - m_starts[i]);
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

void splitIntoLines(QStringView text, QString &joined, std::vector<qsizetype> &starts)
{
    joined.clear();
    joined.reserve(text.size());
    starts.assign(1, 0);

    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    const char16_t *lineStart = p;
    for (; p != end; ++p) {
        const char16_t c = *p;
        if (c > u'\r')
            continue;
        if (c == u'\0')
            break;
        if (c != u'\r' && c != u'\n')
            continue;
        joined.append(QStringView(lineStart, p));
        starts.push_back(joined.size());
        if (c == u'\r' && p + 1 != end && p[1] == u'\n')
            ++p;
        lineStart = p + 1;
    }
    // Text after the last break is the last line.
    if (p != lineStart) {
        joined.append(QStringView(lineStart, p));
        starts.push_back(joined.size());
    }
}

bool LineList::setFromUtf8(const QByteArray &utf8)
{
    QByteArrayView bytes(utf8);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);

    // Only the one mark at the very start is skipped; a second one is text.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    const QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return false;

    splitIntoLines(decoded, m_text, m_starts);
    m_text.squeeze();
    return true;
}

bool LineList::loadFromFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    LineList loaded;
    if (!loaded.setFromUtf8(bytes)) {
        if (error)
            *error = QStringLiteral("not valid UTF-8");
        return false;
    }
    *this = std::move(loaded);
    return true;
}
