#pragma once

#include "dict/dictionary.h"
#include "lookup/inflectedforms.h"

#include <QObject>

#include <vector>

class QLabel;
class QLineEdit;

// The passive hint inside a headword field when its text is an inflected form: "→ pies  F4"
// at the field's right end, in grey, taking no clicks; the typed text keeps the room left of
// it. It only shows; the window's F4 asks it for the row to select. It never changes the
// field's text.
class FormHint final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormHint)

public:
    FormHint(QLineEdit *field, Side side);

    // Recomputes the offers for the field's text: none when the text is empty or a whole
    // headword (the lookup has it already).
    void update(const Dictionary &dictionary, const PolishMorphology *polish);

    // The row of the next offer, starting with the first after each change of the text and
    // going round; -1 without offers.
    qsizetype nextOfferRow();

    QString text() const;

private:
    void show();

    QLineEdit *m_field;
    Side m_side;
    QLabel *m_label;
    std::vector<FormOffer> m_offers;
    std::size_t m_next = 0;
};
