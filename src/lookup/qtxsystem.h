#pragma once

#include "format/xsystem.h"

#include <QString>

// Replaces every x-system pair, left to right, by its letter: "cxu" becomes "ĉu".
QString qtConvertXSystem(QString text);
