#pragma once

#include <string_view>

// Whether an interrupted replacement of data files left anything in `folder` (in the
// system's encoding of file names): a temporary copy or a backup of one of the seven files,
// or one of the two marks. Such a folder must be settled before it is read.
bool hasReplacementLeftovers(std::string_view folder);
