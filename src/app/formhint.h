#pragma once

#include "dict/dictionary.h"
#include "lookup/inflectedforms.h"

#include <QColor>
#include <QObject>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;

// The passive hint inside a headword field when its text leads to headwords it is not:
// "→ pies  F4", "→ labori (-ad-), laboro  F4" at the field's right end, dimmer than the
// text but readable, taking no clicks; the typed text keeps the room left of it. It only
// shows; the window's F4 asks it for the row to select. It never changes the field's text.
class FormHint final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormHint)

public:
    FormHint(QLineEdit *field, Side side);

    // Recomputes the offers for the field's text: none when the text is empty, and for a
    // whole headword (the lookup has it already) only when another reading of it is the
    // usual one (`drogi` -> droga). The headword index is made on the first call after
    // forgetDictionary.
    void update(const Dictionary &dictionary, const PolishMorphology *polish);
    // The offers for `text` as the field would make them, without touching the field.
    std::vector<FormOffer> offersFor(const Dictionary &dictionary, const PolishMorphology *polish,
                                     QStringView text);
    // The dictionary was replaced: the index of the old one goes.
    void forgetDictionary();

    // The row of the next offer, starting with the first after each change of the text and
    // going round; -1 without offers.
    qsizetype nextOfferRow();

    // Fits the hint to the field again after the field's width changed.
    void relayout();

    // The whole hint: up to three offers, each with how it was reached; the field shows as
    // much of it as fits.
    QString text() const;

private:
    QString hintText(int offers, bool withHow) const;
    void indexFor(const Dictionary &dictionary);
    void show();

    QLineEdit *m_field;
    QString m_fieldToolTip;
    Side m_side;
    QLabel *m_label;
    std::optional<HeadwordIndex> m_index;
    std::vector<FormOffer> m_offers;
    std::size_t m_next = 0;
};

// A colour for a hint's text between `text` and `base`, as dim as it may be while its
// contrast against `base` stays at least 4.5:1 (the text colour when even that has less).
QColor readableHintColor(const QColor &text, const QColor &base);

// The contrast ratio of two colours by their relative luminance, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);
