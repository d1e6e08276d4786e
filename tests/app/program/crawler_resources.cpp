// Reading the bars and menus of the installed resources (crawler_resources.h).
#include "tests/app/program/crawler_resources.h"

#include "platform/menus/menus.h"
#include "platform/resources/program_resources.h"
#include "platform/resources/resources.h"
#include "platform/text/utf16_to_utf8.h"

namespace crawler {
namespace {

// Reads a little-endian 16-bit value from two bytes, so bytes 0x34 0x12 give 0x1234; the caller
// must keep at + 1 inside the data.
uint16_t Word(const BYTE* data, size_t at) { return static_cast<uint16_t>(data[at] | (data[at + 1] << 8)); }

// Walks the menu depth first and appends only command items, never sub-menu titles; each sub-menu
// gets its own copy of the path, so names pushed for one branch never reach its siblings.
// Separators and items whose info can't be read are skipped, and text longer than 127 UTF-16 units
// is cut.
void Collect(HMENU menu, std::vector<std::string> path, std::vector<ResourceItem>* items) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    WCHAR text[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_TYPE;
    info.dwTypeData = text;
    info.cch = 127;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    if (info.fType & MFT_SEPARATOR) continue;
    std::string name = devtext::Utf16ToUtf8String(std::u16string(text));
    if (info.hSubMenu != nullptr) {
      std::vector<std::string> deeper = path;
      deeper.push_back(name);
      Collect(info.hSubMenu, deeper, items);
      continue;
    }
    items->push_back(ResourceItem{static_cast<int>(info.wID), name, path});
  }
}

}  // namespace

ResourceBar ReadBar(int barId) {
  ResourceBar bar;
  bar.id = barId;
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(barId)), RT_RCDATA);
  if (found == nullptr) return bar;
  const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
  const size_t size = SizeofResource(nullptr, found);
  if (data == nullptr || size < 4) return bar;
  bar.menuId = Word(data, 0);
  const size_t count = Word(data, 2);
  HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(bar.menuId)));
  // Each key entry is 14 bytes after the 4-byte header, and the bound stops at the last whole
  // entry: a 32-byte resource yields two keys even when the header counts three.
  for (size_t k = 0; k < count && 4 + (k + 1) * 14 <= size; ++k) {
    const size_t at = 4 + k * 14;
    ResourceKey key;
    key.command = Word(data, at + 2);
    const uint16_t menuIndex = Word(data, at + 12);
    // 0xFFFF marks a key with no menu, which leaves menuIndex at -1 and items empty.
    if (menuIndex != 0xFFFF && menu != nullptr) {
      key.menuIndex = menuIndex;
      HMENU sub = GetSubMenu(menu, menuIndex);
      if (sub != nullptr) Collect(sub, {}, &key.items);
    }
    bar.keys.push_back(key);
  }
  // Destroyed only after every key's items are collected, since Collect walks sub-menus of this
  // loaded menu.
  if (menu != nullptr) DestroyMenu(menu);
  return bar;
}

std::vector<int> BarIds() {
  std::vector<int> ids;
  const ProgramResources& resources = InstalledProgramResources();
  for (size_t i = 0; i < resources.resourceCount; ++i)
    if (resources.resources[i].type == 10) ids.push_back(static_cast<int>(resources.resources[i].id));
  return ids;
}

}  // namespace crawler
