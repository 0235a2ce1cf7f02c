#include "formhint.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

constexpr int shownOffers = 3;

} // namespace

FormHint::FormHint(QLineEdit *field, Side side)
    : QObject(field), m_field(field), m_fieldToolTip(field->toolTip()), m_side(side),
      m_label(new QLabel(field))
{
    m_label->setObjectName(field->objectName() + QStringLiteral("Forms"));
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText,
                     readableHintColor(field->palette().color(QPalette::Text),
                                       field->palette().color(QPalette::Base)));
    m_label->setPalette(palette);
    m_label->hide();
}

void FormHint::forgetDictionary()
{
    m_index.reset();
    m_offers.clear();
    m_next = 0;
}

void FormHint::indexFor(const Dictionary &dictionary)
{
    // The index reads the headwords where they lie: one of another dictionary is made anew.
    if (!m_index || m_index->table().source() != &dictionary)
        m_index = headwordIndexOf(dictionary, m_side);
}

void FormHint::update(const Dictionary &dictionary, const PolishMorphology *polish)
{
    const QString typed = m_field->text();
    m_offers.clear();
    m_next = 0;
    if (!typed.trimmed().isEmpty()) {
        indexFor(dictionary);
        m_offers = qtHeadwordOffers(dictionary, *m_index, m_side, typed, polish);
        // The lookup selects a whole headword already; its other readings are offered only
        // where one of them is the usual one.
        // So is a headword written as typed, letter case too, that the lookup's row is not.
        const qsizetype typedRow = m_index->row(utf16View(typed));
        const bool sameCaseFirst = !m_offers.empty() && m_offers.front().row != typedRow &&
                                   m_offers.front().headword == typed.trimmed();
        if (typedRow >= 0 && !sameCaseFirst &&
            (!qtIsUsuallyAnotherWord(m_side, typed) || m_offers.empty() ||
             m_offers.front().row == typedRow))
            m_offers.clear();
    }
    show();
}

std::vector<FormOffer> FormHint::offersFor(const Dictionary &dictionary,
                                           const PolishMorphology *polish, QStringView text)
{
    if (text.trimmed().isEmpty())
        return {};
    indexFor(dictionary);
    return qtHeadwordOffers(dictionary, *m_index, m_side, text, polish);
}

qsizetype FormHint::nextOfferRow()
{
    if (m_offers.empty())
        return -1;
    const qsizetype row = m_offers[m_next].row;
    m_next = (m_next + 1) % m_offers.size();
    return row;
}

QString FormHint::text() const
{
    return hintText(shownOffers, true);
}

QString FormHint::hintText(int offers, bool withHow) const
{
    if (m_offers.empty())
        return {};
    QStringList words;
    for (std::size_t i = 0; i < m_offers.size() && i < std::size_t(offers); ++i)
        words << (!withHow || m_offers[i].how.isEmpty()
                      ? m_offers[i].headword
                      : m_offers[i].headword + u" (" + m_offers[i].how + u')');
    if (m_offers.size() > std::size_t(offers))
        words.last() += QStringLiteral(" …");
    return u"→ " + words.join(QStringLiteral(", ")) + QStringLiteral("  F4");
}

void FormHint::relayout()
{
    show();
}

void FormHint::show()
{
    const QString hint = text();
    // The whole hint also on the field's tool tip, for a field too narrow to show it all.
    m_field->setToolTip(hint.isEmpty() ? m_fieldToolTip : m_fieldToolTip + u'\n' + hint);
    if (hint.isEmpty()) {
        m_label->hide();
        m_field->setTextMargins(0, 0, 0, 0);
        return;
    }
    // The room the typed word leaves; where that is too little, the typed word keeps only
    // its last letters in view (the field scrolls to its cursor) and the hint the rest: the
    // offer is what the reader needs to see. Where the whole hint is wider, fewer offers,
    // then the first without how it was reached.
    const QFontMetrics metrics(m_label->font());
    const int typedWidth = QFontMetrics(m_field->font()).horizontalAdvance(m_field->text());
    constexpr int typedTail = 28;
    const int room = m_field->width() - std::min(typedWidth + 24, typedTail);
    QString shown = hint;
    for (const auto &[offers, withHow] : {std::pair{shownOffers, true}, {1, true}, {1, false}}) {
        shown = hintText(offers, withHow);
        if (metrics.horizontalAdvance(shown) <= room)
            break;
    }
    // Then the first offer alone, its key left to the tool tip; only then cut short.
    const QString bare = QStringLiteral("→ ") + m_offers.front().headword;
    if (metrics.horizontalAdvance(shown) > room && metrics.horizontalAdvance(bare) <= room)
        shown = bare;
    if (metrics.horizontalAdvance(shown) > room) {
        const QString arrow = QStringLiteral("→ ");
        const QString key = QStringLiteral("  F4");
        const QString words = shown.mid(arrow.size(), shown.size() - arrow.size() - key.size());
        shown = arrow +
                metrics.elidedText(words, Qt::ElideRight,
                                   room - metrics.horizontalAdvance(arrow + key)) +
                key;
    }
    m_label->setText(shown);
    m_label->adjustSize();
    const int width = std::min(m_label->width(), room);
    m_label->setGeometry(m_field->width() - width - 4, 0, width, m_field->height());
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_field->setTextMargins(0, 0, width + 4, 0);
    m_label->show();
}

namespace {

double luminance(const QColor &colour)
{
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableHintColor(const QColor &text, const QColor &base)
{
    // From half way towards the base back to the text, the first mix that reads well.
    constexpr double required = 4.5;
    const QColor t = text.toRgb();
    const QColor b = base.toRgb();
    for (int step = 50; step > 0; step -= 5) {
        const double share = step / 100.0; // of the base
        const QColor mixed = QColor::fromRgbF(float(t.redF() + (b.redF() - t.redF()) * share),
                                              float(t.greenF() + (b.greenF() - t.greenF()) * share),
                                              float(t.blueF() + (b.blueF() - t.blueF()) * share));
        if (contrastRatio(mixed, base) >= required)
            return mixed;
    }
    return text;
}
