// Gathers the resource tables of this folder for the platform.
#include "resources/tessalyn_resources.h"

#include <vector>

#include "platform/resources/program_resources.h"
#include "resources/icons_data.h"
#include "resources/string_table.h"

// Generated from reader_menus.txt: the menus and soft-key bars.
const ResourceEntry* ProgramMenuResources(size_t* count);

void InstallTessalynResources() {
  // The icons and the menus in one table, made once.
  static const std::vector<ResourceEntry> all = [] {
    std::vector<ResourceEntry> entries;
    size_t count = 0;
    const ResourceEntry* icons = ProgramIconResources(&count);
    entries.insert(entries.end(), icons, icons + count);
    const ResourceEntry* menus = ProgramMenuResources(&count);
    entries.insert(entries.end(), menus, menus + count);
    return entries;
  }();
  ProgramResources resources;
  resources.strings = ProgramStringTable(&resources.stringCount);
  resources.resources = all.data();
  resources.resourceCount = all.size();
  InstallProgramResources(resources);
}
