#pragma once

#include "format/side.h"

#include <functional>

class QMenu;
class QWidget;

// The standard editing menu of a line or text field (Undo, Cut, Paste, …) in a side's
// language. Qt names its items in English unless a translation is loaded, and no single
// translation fits a window that speaks two languages.
void speakEditMenu(QMenu *menu, Side language);

// Makes `field` (a QLineEdit or QPlainTextEdit) open its editing menu in `language`;
// `extend`, when given, adds the field's own items to the menu before it opens.
void useEditMenu(QWidget *field, Side language, std::function<void(QMenu *)> extend = {});
