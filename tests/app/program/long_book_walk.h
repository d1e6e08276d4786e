// The long books of the paging walks and the walk itself: one run of the
// reader pages forwards to the book's end and back to its first page,
// writing a shot after every press; each page shown paging back is then
// compared, whole screen (the page number in the position bar included),
// with the forward page of its number.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace longbook {

// The machine's licence texts (Debian package base-files), joined.
std::string Licences(const std::vector<std::string>& names);
// The bash manual as plain text (bash's own manual page set by groff, 80
// columns, without overstrikes): about 370 KB.
std::string BashManual();
// The bash manual as groff sets it in HTML (a heading a section, tables,
// indented paragraphs): about 490 KB.
std::string BashManualHtml();
// Numbered paragraphs of harbour prose, `bytes` long at least: each
// paragraph's number and words differ from its neighbours', so that no two
// pages look alike however long the text.
std::string HarbourParagraphs(size_t bytes);
// A Palm Doc of `text` made by txt2pdbdoc at `devicePath`.
bool WritePalmDoc(const std::string& devicePath, const std::string& name, const std::string& text);
// A corv book of `sections` sections, each a heading, paragraphs of prose,
// a bordered table of short cells and a picture (a small one and one wider
// than the screen by turns), written to `devicePath`.
void WriteTablesAndPicturesBook(const std::string& devicePath, int sections);
// A corv book of `sections` sections of the forms that break pages other
// than prose does: a heading and its first line, a preformatted block of
// some twenty lines (as a manual page's synopsis), a bordered table of 30
// rows (longer than a small page), a word too long for a line, a picture
// taller than the page (100 x 700), a table of one row taller than the
// page and, by turns, a picture of 200 x 60 at the section's foot. The
// book begins with a link to section 4/5 of the way in, and its guide
// names every tenth section. Written to `devicePath`.
void WriteRichBook(const std::string& devicePath, int sections);

// The reading text's size in the settings file (pixels, 12 to 24; 16
// when none is stored).
void SetTextSize(uint32_t size);
// The environment of a run on a screen of that size.
std::map<std::string, std::string> Screen(int width, int height);

struct WalkResult {
  int pages = 0;     // the book's pages: forward shots before the screen stops changing
  int compared = 0;  // back pages compared
  int equal = 0;     // of them, equal to the forward page of their number
  std::string firstDiffering;
  double seconds = 0;  // the run's time
  std::string failure;  // the run failed (its status and output)
};

// One walk of `presses` presses each way (more than the book's pages) over
// the book, the screen turned first when `turned` (the first hardware
// button is set to turn it).
WalkResult Walk(const std::string& book, int presses, bool turned, const std::map<std::string, std::string>& screen);

// Pages forwards `presses` times and quits, then reopens the book (on the
// page it was left on) and pages back to the first page: each page paging
// back shows after the reopening is compared with the forward page of its
// number, and so is the page the book reopens on (counted in `compared`).
WalkResult WalkBackAfterReopen(const std::string& book, int presses, const std::map<std::string, std::string>& screen);

// A hash of the page and its position bar in a shot (0 without the shot):
// the soft keys below differ once a road has left a way back.
uint64_t PageHash(const std::string& shot);

// A hash of the page between the title bar and the soft-key bar, upright
// or turned, with of the position bar below it only the page number at its
// right end: the soft keys differ once there is a way back, the bar's track
// once it marks a bookmark, and a bookmarked page shows its corner at the
// top right (left out too). 0 without the shot.
uint64_t UnmarkedPageHash(const std::string& shot);

// The input that shoots the page shown as f1.png and pages forwards
// `pages` - 1 times, shooting each page as fN.png.
std::string ForwardShots(int pages);
// The forward pages those shots show, by the hash of each shot; a missing
// shot or two pages that look alike fail the test (`context` follows the
// failure's words, such as the program's output).
std::map<uint64_t, int> ForwardPages(int pages, uint64_t (*hash)(const std::string& shot),
                                     const std::string& context = "");

// `count` presses of the key named `key`, then a settle: a walk's pages
// paged to without a shot each.
std::string Presses(const std::string& key, int count);

// A road far into the book ends with kRoadBack pages back and kRoadOn
// forwards, a shot after each: `prefix`0 where the road arrived, then
// `prefix`b1.., `prefix`n1... BackAndOn is that input, RoadShots the shots'
// names in order.
constexpr int kRoadBack = 5;
constexpr int kRoadOn = 10;
std::string BackAndOn(const std::string& prefix);
std::vector<std::string> RoadShots(const std::string& prefix);
// The forward page numbers of a road's shots by the hash of each shot (0
// where a shot is no forward page).
std::vector<int> RoadPages(const std::string& prefix, const std::map<uint64_t, int>& forward,
                           uint64_t (*hash)(const std::string& shot));
// The pages a road shows when it reached page p and paged as it should.
std::vector<int> ExpectedRoadPages(int p);

}  // namespace longbook
