// The screens of crawler_fixtures.h.
#include "tests/app/program/crawler_fixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "tests/app/program/program_fixture.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/book_builder.h"

namespace crawler {
namespace {

using programtest::HostPath;
using programtest::WorkPath;
using programtest::WriteHostFile;

// The ids of the soft-key bars the plans name as barId and backBarId; a screen's bar must be one
// of these for the crawl to find its keys.
constexpr int kReadingBarId = 103;
constexpr int kLibraryBarId = 104;
constexpr int kAudioBarId = 1116;
constexpr int kAnnotationsBarId = 108;
constexpr int kPictureBarId = 109;
constexpr int kDrawingBarId = 210;
// Used as the key of enterItems pairs, so the item after it is taken from the menu this key opens.
constexpr int kMenuKeyCommand = 40176;

// Prose of many pages.
std::string Prose(int paragraphs) {
  // Each paragraph is numbered from 1 and ends with a blank line, so Prose(40) gives "Paragraph 1"
  // through "Paragraph 40"; the count alone sets how many pages a book made from it fills.
  std::string text;
  for (int i = 0; i < paragraphs; ++i)
    text += "Paragraph " + std::to_string(i + 1) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry, and of the gulls "
            "that wait on the roofs for what the fishermen throw away.\n\n";
  return text;
}

// The base of every book-page plan: the book's path is the only argument, the page shows the
// reading bar in mode 1, Page Down then Up is checked, and the side file checked is the book's own
// path; callers add the library count and title.
ScreenPlan BookPage(const std::string& name, const std::string& path) {
  ScreenPlan plan;
  plan.name = name;
  plan.arguments = {path};
  plan.barId = kReadingBarId;
  plan.paged = true;
  plan.sideFile = path;
  plan.readingMode = 1;
  return plan;
}

// The keys of a list page without a bar.
std::vector<std::pair<std::string, std::string>> ListKeys() {
  // Every input line ends in a newline, one session command each; these five keys are how the
  // crawl moves through and opens rows on a screen with no bar.
  return {{"Down", "key down\n"}, {"Up", "key up\n"}, {"Page Down", "key next\n"}, {"Page Up", "key prior\n"},
          {"Return", "key return\n"}};
}

// The commands an index widget refuses: find, bookmarks, the picture
// view's, selections and the display's.
std::set<int> IndexWidgetRefused() {
  // The ranges are inclusive at both ends: 2 single commands plus 14 (26 to 39), 4 (41 to 44), 5
  // (50 to 54) and 9 (74 to 82) make 34, while 40, 45 to 49 and 55 to 73 stay allowed.
  std::set<int> refused = {4, 16};
  const std::pair<int, int> ranges[] = {{26, 39}, {41, 44}, {50, 54}, {74, 82}};
  for (const auto& [first, last] : ranges)
    for (int command = first; command <= last; ++command) refused.insert(command);
  return refused;
}

}  // namespace

ScreenPlan CorvBookPage() {
  ScreenPlan plan = BookPage("book page (corv)", "\\eBooks\\sample.corv");
  // Only the sample book is in the root here, so the library lists one row; the other book pages
  // add a second file and expect two.
  plan.libraryBooks = 1;
  plan.title = "The Ledger of the Salt Lamp - Corvelline Reader";
  return plan;
}

ScreenPlan PalmDocBookPage() {
  // The text goes to the work folder and txt2pdbdoc turns it into a database whose name, its first
  // argument, is what the title check below expects; the tool's output is sent to /dev/null.
  const std::string source = WorkPath("palmdoc.txt");
  std::ofstream(source) << Prose(40);
  const std::string command = "txt2pdbdoc 'Harbour notes' '" + source + "' '" + HostPath("\\eBooks\\harbour.pdb") +
                              "' > /dev/null 2>&1";
  std::system(command.c_str());
  ScreenPlan plan = BookPage("book page (Palm Doc)", "\\eBooks\\harbour.pdb");
  plan.libraryBooks = 2;
  // Without a full name the book is named by its database name, as the
  // library names it.
  plan.title = "Harbour notes - Corvelline Reader";
  return plan;
}

ScreenPlan LongPalmDocBookPage() {
  // About 250 pages: the page a tap on the position bar shows lies far
  // beyond the pages the reader keeps (and beyond the 128 pages where
  // paging back once parted from paging forward).
  const std::string source = WorkPath("long.txt");
  // 300 paragraphs against the 40 of the short books give the roughly 250 pages the comment above
  // asks for.
  std::ofstream(source) << Prose(300);
  const std::string command = "txt2pdbdoc 'Long harbour notes' '" + source + "' '" +
                              HostPath("\\eBooks\\long.pdb") + "' > /dev/null 2>&1";
  std::system(command.c_str());
  ScreenPlan plan = BookPage("book page (long Palm Doc, at 70 %)", "\\eBooks\\long.pdb");
  // A tap at 70 % of the position bar's track.
  const int track = programtest::kPageBottom - programtest::kPositionBarHeight + 6;
  plan.enter = "tap 160 " + std::to_string(track) + "\nsettle\n";
  // No title is set for this plan, so the title bar is not checked on this screen.
  plan.libraryBooks = 2;
  return plan;
}

ScreenPlan TextBookPage() {
  // The same 40 paragraphs as the Palm Doc book, written as plain text with no conversion step.
  WriteHostFile("\\eBooks\\harbour.txt", Prose(40));
  ScreenPlan plan = BookPage("book page (text)", "\\eBooks\\harbour.txt");
  plan.libraryBooks = 2;
  return plan;
}

ScreenPlan HtmlBookPage() {
  std::string html = "<html><head><title>Harbour</title></head><body><h1>Harbour</h1>";
  // Every paragraph holds a link to the closing paragraph's id "end", so the page carries 40 links
  // that share one target.
  for (int i = 0; i < 40; ++i)
    html += "<p>Paragraph " + std::to_string(i + 1) +
            " tells of the boats that come in at dusk, of the <a href=\"#end\">nets</a> laid out on the quay.</p>";
  html += "<p id=\"end\">The end.</p></body></html>";
  WriteHostFile("\\eBooks\\harbour.html", html);
  ScreenPlan plan = BookPage("book page (HTML)", "\\eBooks\\harbour.html");
  plan.libraryBooks = 2;
  return plan;
}

ScreenPlan LibraryWithBooks() {
  ScreenPlan plan;
  plan.name = "library (with books)";
  plan.enter = "key down\n";
  plan.barId = kLibraryBarId;
  plan.libraryBooks = 1;
  plan.title = "Corvelline Reader";
  return plan;
}

ScreenPlan EmptyLibrary() {
  std::error_code ignored;
  // Errors go into `ignored`, so a file that is already gone does not throw; with the sample
  // removed the library must list zero rows.
  std::filesystem::remove(HostPath("\\eBooks\\sample.corv"), ignored);
  std::filesystem::remove(HostPath("\\Windows\\CorvellineCache.qvr"), ignored);
  ScreenPlan plan;
  plan.name = "library (empty)";
  plan.barId = kLibraryBarId;
  plan.libraryBooks = 0;
  plan.title = "Corvelline Reader";
  return plan;
}

ScreenPlan LibraryWithCard() {
  std::error_code ignored;
  // The card's eBooks folder is made first so that copy_file has a directory to write into; the
  // copied sample is a second book, hence two rows.
  std::filesystem::create_directories(HostPath("\\Storage Card\\eBooks"), ignored);
  std::filesystem::copy_file(HostPath("\\eBooks\\sample.corv"), HostPath("\\Storage Card\\eBooks\\card.corv"),
                             ignored);
  ScreenPlan plan;
  plan.name = "library (with a card)";
  plan.enter = "key down\n";
  plan.barId = kLibraryBarId;
  plan.libraryBooks = 2;
  plan.title = "Corvelline Reader";
  return plan;
}

ScreenPlan AnnotationsPage() {
  ScreenPlan plan;
  plan.name = "annotations page";
  plan.arguments = {"\\eBooks\\sample.corv"};
  // A bookmark first, so that the list has a row.
  plan.enterItems = {{kMenuKeyCommand, 40079}, {kMenuKeyCommand, 40076}};
  plan.then = "key down\n";
  plan.barId = kAnnotationsBarId;
  plan.sideFile = "\\eBooks\\sample.corv";
  return plan;
}

ScreenPlan AudioPage() {
  // A corv book whose link shows the audio page of two Ogg files.
  const std::string one = audiofix::MakeOgg("crawl-one", "-r 8000 -c 1 -b 16", "synth 1 sine 440");
  const std::string two = audiofix::MakeOgg("crawl-two", "-r 11025 -c 1 -b 16", "synth 2.5 sine 660");
  std::error_code ignored;
  std::filesystem::copy_file(one, HostPath("\\eBooks\\one.ogg"), ignored);
  std::filesystem::copy_file(two, HostPath("\\eBooks\\two.ogg"), ignored);
  programtest::WriteCorvBook("\\eBooks\\talks.corv", programtest::TalksPage("one.ogg|The first;two.ogg", true),
                             "Talks");
  ScreenPlan plan;
  plan.name = "audio page";
  plan.arguments = {"\\eBooks\\talks.corv"};
  plan.environment = {{"TESSALYN_AUDIO", "record:" + WorkPath("crawl-audio")}};
  plan.enter = "tap 40 42\n";
  plan.barId = kAudioBarId;
  // Back must leave the audio page and land on a page that shows the reading bar.
  plan.backLeaves = true;
  plan.backBarId = kReadingBarId;
  // The sample book and talks.corv make two rows.
  plan.libraryBooks = 2;
  return plan;
}

ScreenPlan ImageView() {
  // A tap on a picture larger than the page shows it whole.
  programtest::WritePictureBook("\\eBooks\\valley.corv");
  ScreenPlan plan;
  plan.name = "image view";
  plan.arguments = {"\\eBooks\\valley.corv"};
  plan.enter = "tap 120 120\n";
  plan.barId = kPictureBarId;
  return plan;
}

ScreenPlan DrawingEditor() {
  testbuild::BookRecipe recipe;
  const std::string html = "<html><head><title>Sketches</title></head><body><h1>Sketches</h1><p>" + Prose(30) +
                           "</p></body></html>";
  // The HTML becomes the recipe's text bytes, and the built book's bytes are written unchanged as
  // the .corv file.
  recipe.text.assign(html.begin(), html.end());
  const std::vector<uint8_t> bytes = testbuild::BuildBook(recipe).Bytes();
  WriteHostFile("\\eBooks\\sketches.corv", std::string(bytes.begin(), bytes.end()));
  ScreenPlan plan;
  plan.name = "drawing editor";
  plan.arguments = {"\\eBooks\\sketches.corv"};
  // A selection, then its pop-up menu's "Add drawing" (command 52, the
  // menu's items numbered from 50000).
  plan.enter = "drag 20 80 200 120\n";
  // Key 0: the item belongs to the pop-up menu the drag opened, not to a menu of a soft key.
  plan.enterItems = {{0, 50052}};
  plan.barId = kDrawingBarId;
  plan.sideFile = "\\eBooks\\sketches.corv";
  return plan;
}

}  // namespace crawler

namespace crawler {

ScreenPlan IndexWidget() {
  programtest::MakeDictionary(
      HostPath("\\eBooks\\dict.corv"),
      "<html><body><p>A small dictionary.</p>"
      "<p><a href=\"x\" onclick=\"index_search('words','','','','',24)\">Search the words</a></p></body></html>",
      "ba\tthe call of a sheep\nbad\tnot good\nbadge\ta small sign\nbag\ta soft container\n"
      "bat\ta flying animal\nit\tthe thing spoken of\nitem\tone thing of a list\n");
  programtest::SetProgressBar(false);
  ScreenPlan plan;
  plan.name = "index widget";
  plan.arguments = {"\\eBooks\\dict.corv"};
  // The link on the page's second line; then a word typed into the widget.
  plan.enter = "tap 60 64\n";
  // Typing b then a leaves "ba" in the widget; five of the seven entries (ba, bad, badge, bag,
  // bat) begin with it, while "it" and "item" do not.
  plan.then = "key b\nkey a\n";
  plan.barId = kReadingBarId;
  plan.readingMode = 2;
  // The Menu check expects exactly these 34 commands greyed, together with the items that do not
  // apply in mode 2.
  plan.refused = IndexWidgetRefused();
  plan.backLeaves = true;
  plan.backBarId = kReadingBarId;
  plan.sideFile = "\\eBooks\\dict.corv";
  plan.libraryBooks = 2;
  return plan;
}

ScreenPlan LookupHistory() {
  programtest::MakeHistoryLinkBook();
  programtest::SetProgressBar(false);
  ScreenPlan plan;
  plan.name = "look-up history";
  plan.arguments = {"\\eBooks\\links.corv"};
  plan.enter = "tap 30 36\n";
  // A page of the reading view: its bar, whose buttons are hidden here.
  plan.barId = kReadingBarId;
  // The list keys are crawled as this screen's items, since the bar's buttons are hidden.
  plan.keys = ListKeys();
  plan.backLeaves = true;
  plan.backBarId = kReadingBarId;
  plan.sideFile = "\\eBooks\\links.corv";
  plan.libraryBooks = 2;
  return plan;
}

}  // namespace crawler

namespace crawler {

ScreenPlan VocabularyList() {
  // No sideFile or libraryBooks is set for this plan, so only the checks that hold on any screen
  // and the Back check run here.
  WriteHostFile("\\My Documents\\words.html",
                "<html><head><title>Words</title></head><body>"
                "<p><a href=\"#\" onclick=\"window.display_wordlist('en'); return false;\">My words</a></p>"
                "<p>The rest of the page.</p></body></html>");
  ScreenPlan plan;
  plan.name = "vocabulary list";
  plan.arguments = {"\\My Documents\\words.html"};
  plan.enter = "tap 30 38\n";
  plan.barId = kReadingBarId;
  plan.keys = ListKeys();
  plan.backLeaves = true;
  plan.backBarId = kReadingBarId;
  return plan;
}

ScreenPlan FormPage() {
  std::string form =
      "<html><head><title>Order</title></head><body>"
      "<form name=\"order\" action=\"http://sync.example/x\"><input name=\"item\"><br>"
      "<input type=\"checkbox\" name=\"gift\"> gift wrap<br>"
      "<input type=\"radio\" name=\"post\" value=\"slow\" checked> slow "
      "<input type=\"radio\" name=\"post\" value=\"fast\"> fast<br>"
      "<select name=\"size\"><option>small<option selected>large</select><br>"
      "<input type=\"submit\"> <input type=\"reset\"></form>";
  // The 40 paragraphs after the form make the page long enough for Page Down to turn a page, which
  // the paged flag below checks.
  for (int i = 1; i <= 40; ++i)
    form += "<p>Paragraph " + std::to_string(i) + " of the order notes, long enough to fill a few lines.</p>";
  form += "</body></html>";
  WriteHostFile("\\My Documents\\order.html", form);
  WriteHostFile("\\My Documents\\shop.html",
                "<html><head><title>Shop</title></head><body><p><a href=\"order.html\">The order form</a></p>"
                "<p>The rest of the page.</p></body></html>");
  ScreenPlan plan;
  plan.name = "form page";
  // Starting on shop.html and following its link puts the shop page in the history, so Back from
  // the form has a page to go to.
  plan.arguments = {"\\My Documents\\shop.html"};
  // The link to the form: Back then goes to the page it was on.
  plan.enter = "tap 30 38\n";
  plan.barId = kReadingBarId;
  plan.paged = true;
  plan.readingMode = 1;
  plan.backLeaves = true;
  plan.backBarId = kReadingBarId;
  return plan;
}

}  // namespace crawler
