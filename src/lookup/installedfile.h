#pragma once

#include <QString>

// Where a data file installed beside the program (`share/tremvik/...` above the folder of
// bin/tremvik or libexec/tremvik/tremvik-cli-full) lies, or, in a build tree, the build's own
// copy at `buildFile` (may be null); empty when none of them is a file.
QString installedFile(QLatin1StringView relativePath, const char *buildFile);
