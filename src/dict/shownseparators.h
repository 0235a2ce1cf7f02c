#pragma once

#include "query/entryreads.h"

#include <QString>
#include <QStringView>

// The rule of query/entryreads.h (isTextSeparator, ShownLineBreak) on Qt's strings.
bool hasTextSeparator(QStringView text);
QString withSeparatorsShown(QStringView text);
