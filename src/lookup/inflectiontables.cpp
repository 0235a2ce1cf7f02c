#include "inflectiontables.h"

#include "installedfile.h"

namespace {

constexpr auto installedPath = "share/tremvik/morphology/pl-forms.bin";
// The installed index is about 7 MB; a head larger than this is not ours.
constexpr std::uint32_t MaxHeadBytes = 16 << 20;

} // namespace

std::unique_ptr<PolishFormTables> PolishFormTables::openInstalled(QString *error)
{
#ifdef TREMVIK_FORM_TABLES_BUILD_FILE
    const char *buildFile = TREMVIK_FORM_TABLES_BUILD_FILE;
#else
    const char *buildFile = nullptr;
#endif
    const QString path = installedFile(QLatin1StringView(installedPath), buildFile);
    if (!path.isEmpty())
        return open(path, error);
    if (error)
        *error = QStringLiteral("no index of inflection tables (%1)")
                     .arg(QLatin1StringView(installedPath));
    return nullptr;
}

std::unique_ptr<PolishFormTables> PolishFormTables::open(const QString &path, QString *error)
{
    auto tables = std::unique_ptr<PolishFormTables>(new PolishFormTables);
    const auto fail = [&](const QString &why) -> std::unique_ptr<PolishFormTables> {
        if (error)
            *error = path + u": " + why;
        return nullptr;
    };
    tables->m_file.setFileName(path);
    if (!tables->m_file.open(QIODevice::ReadOnly))
        return fail(tables->m_file.errorString());
    const QByteArray header = tables->m_file.read(PolishFormIndex::headerBytes);
    const std::optional<std::uint32_t> headSize =
        PolishFormIndex::headSize(std::string_view(header.constData(), std::size_t(header.size())));
    if (!headSize || *headSize > MaxHeadBytes)
        return fail(QStringLiteral("not an index of inflection tables"));
    if (!tables->m_file.seek(0))
        return fail(tables->m_file.errorString());
    const QByteArray head = tables->m_file.read(*headSize);
    std::string why;
    tables->m_index =
        PolishFormIndex::fromHead(std::string_view(head.constData(), std::size_t(head.size())),
                                  std::uint64_t(tables->m_file.size()), &why);
    if (!tables->m_index)
        return fail(QString::fromStdString(why));
    return tables;
}

std::optional<PolishWordForms> PolishFormTables::forms(const QString &headword) const
{
    const QByteArray word = headword.toUtf8();
    const std::optional<PolishFormIndex::Record> record =
        m_index->find(std::string_view(word.constData(), std::size_t(word.size())));
    if (!record || !m_file.seek(qint64(record->offset)))
        return std::nullopt;
    const QByteArray bytes = m_file.read(record->size);
    if (bytes.size() != qsizetype(record->size))
        return std::nullopt;
    return m_index->decode(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

InflectionTable inflectionTableOf(Side side, const QString &headword,
                                  const PolishFormTables *polish)
{
    if (side == Side::eo)
        return esperantoInflectionTable(headword.trimmed().toUtf8().toStdString());
    if (!polish)
        return {};
    const std::optional<PolishWordForms> forms = polish->forms(headword.trimmed());
    return forms ? polishInflectionTable(*forms) : InflectionTable{};
}

QString noInflectionTableMessage(Side side, const QString &headword)
{
    if (side == Side::pl)
        return u"Brak tabeli odmiany dla „" + headword +
               u"”: to wyrażenie wielowyrazowe, wyraz nieodmienny albo nieznany słownikowi form.";
    return u"Ne estas tabelo de formoj por „" + headword +
           u"”: ĝi estas esprimo, nefleksiebla vorto aŭ vorto sen regula finaĵo.";
}
