#pragma once

#include "dict/dictionary.h"
#include "query/entryreads.h"

// The window finds the counterpart by the rule of the read commands (counterpartRow in
// query/entryreads.h), on its dictionary.
