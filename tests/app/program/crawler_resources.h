// What the crawler crawls, read from the program's own resources (the
// menus and soft-key bars of resources/reader_menus.txt, as the program
// has them): a bar's keys and, for a key with a menu, the menu's command
// items with the path of sub-menus that leads to each. An item added to a
// menu there is crawled without a change here.
#pragma once

#include <string>
#include <vector>

namespace crawler {

struct ResourceItem {
  int id = 0;
  std::string text;                // the resource's placeholder text
  std::vector<std::string> path;   // the sub-menus' placeholder texts above it
};

struct ResourceKey {
  int command = 0;
  int menuIndex = -1;  // -1: a plain key
  std::vector<ResourceItem> items;  // its menu's command items, in order
};

struct ResourceBar {
  int id = 0;
  int menuId = 0;
  std::vector<ResourceKey> keys;
};

// The soft-key bar of that identifier (no keys when there is none).
ResourceBar ReadBar(int barId);
// Every soft-key bar the resources hold, by identifier.
std::vector<int> BarIds();

}  // namespace crawler
