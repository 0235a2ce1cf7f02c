#pragma once

// The inflection tables (analysis/polishformtables.h) at the Qt edge.

#include "analysis/polishformtables.h"

#include "format/side.h"

#include <QString>

#include <memory>

// The installed index of the Polish tables, found above the running program's folder, or
// the one at `path`; nothing, with `error` saying why, when there is none or it is damaged.
std::unique_ptr<PolishFormTables> openInstalledPolishFormTables(QString *error = nullptr);
std::unique_ptr<PolishFormTables> openPolishFormTables(const QString &path,
                                                       QString *error = nullptr);

// The inflection table of a side's headword (see analysis/polishformtables.h).
InflectionTable qtInflectionTableOf(Side side, const QString &headword,
                                    const PolishFormTables *polish);

// The message for a headword without a table, in the side's language.
QString qtNoInflectionTableMessage(Side side, const QString &headword);
