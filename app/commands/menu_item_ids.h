// The item identifiers of the menus and soft-key bars (resources/
// reader_menus.txt holds the menus that carry them) and of the items the
// pages add to them at run time. A menu item is not a command identifier:
// its owner translates it into one, or acts on it itself.
#pragma once

#include <cstdint>

enum class MenuItemId : uint32_t {
  // The library's "Filter by" drop-down.
  kFilterAll = 40001,
  kFilterBooks = 40011,
  kFilterNews = 40012,
  kFilterDocs = 40013,
  kFilterAudio = 40014,
  // What the library and the annotations page do with the selected row.
  kProperties = 40022,
  kDelete = 40023,
  kOpen = 40024,
  kBeam = 40025,
  // The library's "Sort by" drop-down, and the order the pages add to it.
  kSortByName = 40030,
  kSortByAuthor = 40031,
  kSortBySize = 40032,
  kSortByPurchaseDate = 40033,
  kSortByLastRead = 40034,
  kHelp = 40035,
  kAbout = 40040,
  kOptions = 40041,
  kUpdateLibrary = 40042,
  kEbookStore = 40043,
  kExit = 40048,
  kSortAscending = 40060,
  kSortDescending = 40061,
  kSortByRating = 40062,
  // The library's file-type marks: eBooks, eNews, eDocs, eAudio.
  kToggleBooks = 40067,
  kToggleNews = 40068,
  kToggleDocs = 40069,
  kToggleAudio = 40070,
  kOpenEbook = 40071,
  kToggleCaptionBar = 40072,
  kFilterUnfiled = 40073,
  kEditReadingLists = 40074,
  // The full-screen pop-up's way back to the bars.
  kBackToNormalDisplay = 40084,
  kAutoscroll = 40086,
  kBack = 40089,
  // The reading bar's navigation pop-up, and the item it hands to the view.
  kNavigate = 40090,
  kPassToView = 40091,
  // The annotations page's filters by kind.
  kShowBookmarks = 40106,
  kShowNotes = 40107,
  kShowHighlights = 40108,
  kShowLinks = 40158,
  kShowModifications = 40159,
  kShowDrawings = 40160,
  kMemoryInfo = 40166,
  kModify = 40171,
};

constexpr uint32_t ToUint(MenuItemId id) { return static_cast<uint32_t>(id); }
