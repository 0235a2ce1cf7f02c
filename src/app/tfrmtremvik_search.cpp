// Phrase search commands and clipboard export.
#include "tfrmtremvik.h"

void TfrmTremvik::sbtplSearchMouseDown(QObject *, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
}
void TfrmTremvik::sbtplPrevMouseDown(QObject *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TfrmTremvik::sbtplNextMouseDown(QObject *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TfrmTremvik::sbtplAllMouseDown(QObject *, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
void TfrmTremvik::mitplForwardClick() {}
void TfrmTremvik::mitplBackClick() {}
void TfrmTremvik::sbteoClipboard1Click() {}
void TfrmTremvik::sbteoClipboard2Click() {}
void TfrmTremvik::sbteoClipboard3Click() {}
