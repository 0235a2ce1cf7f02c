#pragma once

#include "dict/dictionary.h"

#include <QString>

enum class ClipboardPart { headword, translation, both };

// What a copy command puts on the clipboard for entry `row`: the headword, the translation,
// or both as "headword = translation", one line, its separators shown
// (withSeparatorsShown). The comment is never copied.
QString clipboardText(const Dictionary &dictionary, Side side, qsizetype row, ClipboardPart part);
