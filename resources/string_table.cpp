// The program's string table: every user-visible text by identifier, English
// under its identifier and French under the same identifier plus 1000. The
// texts and their names are listed in strings.txt; strings_make.py writes
// them out as this table's initializers (and as the names the code uses).
#include "resources/string_table.h"

namespace {

const StringTableEntry kEntries[] = {
#include "resources/string_table_entries.inc"
};

}  // namespace

const StringTableEntry* ProgramStringTable(size_t* count) {
  *count = sizeof(kEntries) / sizeof(kEntries[0]);
  return kEntries;
}
