#pragma once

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
