#pragma once

#include <QString>
#include <QStringView>

// The collation tables: position i of diacriticLetters sorts with the base letter at
// position i of baseLetters.
extern const char16_t diacriticLetters[];
extern const char16_t baseLetters[];
inline constexpr int collationTableSize = 154;

// The 16-bit sort key of one UTF-16 code unit.
char16_t collationKey(char16_t c);

// Replaces every code unit of `text` by its key, in place; the length does not change.
void toCollationKeys(QString &text);
// Writes the keys of `text` into `keys`, reusing its buffer.
void toCollationKeys(QStringView text, QString &keys);

// The key of every code unit, indexed by the code unit (65,536 entries).
const char16_t *collationKeyTable();

// Key texts compare as plain sequences of unsigned 16-bit values.
int compareKeys(QStringView a, QStringView b);
