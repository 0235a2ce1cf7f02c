#include "formhint.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int shownOffers = 3;

} // namespace

FormHint::FormHint(QLineEdit *field, Side side)
    : QObject(field), m_field(field), m_side(side), m_label(new QLabel(field))
{
    m_label->setObjectName(field->objectName() + QStringLiteral("Forms"));
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setForegroundRole(QPalette::PlaceholderText);
    m_label->hide();
}

void FormHint::update(const Dictionary &dictionary, const PolishMorphology *polish)
{
    const QString typed = m_field->text();
    m_offers.clear();
    m_next = 0;
    if (!typed.trimmed().isEmpty() && exactHeadwordRow(dictionary, m_side, typed) < 0)
        m_offers = inflectedFormOffers(dictionary, m_side, typed, polish);
    show();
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
    if (m_offers.empty())
        return {};
    QStringList words;
    for (std::size_t i = 0; i < m_offers.size() && i < std::size_t(shownOffers); ++i)
        words << m_offers[i].headword;
    if (m_offers.size() > std::size_t(shownOffers))
        words.last() += QStringLiteral(" …");
    return u"→ " + words.join(QStringLiteral(", ")) + QStringLiteral("  F4");
}

void FormHint::show()
{
    const QString hint = text();
    if (hint.isEmpty()) {
        m_label->hide();
        m_field->setTextMargins(0, 0, 0, 0);
        return;
    }
    m_label->setText(hint);
    m_label->adjustSize();
    // At most half the field, so that the typed word always has room.
    const int width = std::min(m_label->width(), m_field->width() / 2);
    m_label->setGeometry(m_field->width() - width - 4, 0, width, m_field->height());
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_field->setTextMargins(0, 0, width + 4, 0);
    m_label->show();
}
