// The program's string table: every user-visible text by identifier, English
// under the identifier that foundation/language/string_ids.h names, French
// under the same identifier plus 1000.
#pragma once

#include "platform/resources/program_resources.h"

// All entries, English and French, sorted by identifier.
const StringTableEntry* ProgramStringTable(size_t* count);
