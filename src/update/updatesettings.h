#pragma once

#include "dict/dictionary.h"

#include <QString>

// Where the update fetches from and where the letter goes: build settings
// (TREMVIK_SERVER_HOST, TREMVIK_AUTHOR_MAIL in CMake).
QString serverBase(); // "https://" + host + "/esp/util/tremvik/"
QString serverBaseFor(const QString &host);
QString authorMailAddress();
QString downloadPageUrl(const QString &base);
// base + "nv/" + the file's name
QString dataFileUrl(const QString &base, int fileIndex);
// "mailto:" + address + " ?Subject=Tremvik3"
QString letterLink(const QString &address);
// The box shown when no mail program took the letter: it names the address instead.
QString letterFailedTitle(Side side);
QString letterFailedText(Side side, const QString &address);
