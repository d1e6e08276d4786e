// The reading bar's Menu in the whole program, on the sample book of a root
// made by deviceprep: its items and sub-menus in order with their texts,
// and the commands its Text size and Display rows run, chosen by taps (the
// text larger, smaller and back to the default size; the progress bar off,
// its row's check mark following).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace reading_menu_program_test {

namespace {

using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";
const std::string kMenuKey = "tap 60 307\n";
constexpr int kTextBottom = kPageBottom - kPositionBarHeight;

using Items = std::vector<std::string>;

// The items of the state dump's menu lines whose path starts with
// `prefix` and has no further level ("item 0 " for the Menu's own rows,
// "item 0 9." for its tenth row's sub-menu, "item 1 " for an open
// sub-menu), in order: their texts, "-" for a separator, a "*" after a
// checked one.
Items MenuItems(const std::string& state, const std::string& prefix) {
  Items items;
  std::istringstream lines(state);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) != 0) continue;
    const std::string path = line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size());
    if (path.find('.') != std::string::npos) continue;
    if (line.find("separator=1") != std::string::npos) {
      items.push_back("-");
      continue;
    }
    const size_t text = line.find("text=\"");
    std::string item = text == std::string::npos ? "?" : line.substr(text + 6, line.size() - text - 7);
    if (line.find("checked=1") != std::string::npos) item += "*";
    items.push_back(item);
  }
  return items;
}

// A tap on the centre of the item `text` of the menu lines starting with
// `prefix`, where the dump shows it open; "" when it is not there.
std::string TapItem(const std::string& state, const std::string& prefix, const std::string& text) {
  std::istringstream lines(state);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) != 0 || line.find("text=\"" + text + "\"") == std::string::npos) continue;
    int left = 0, top = 0, right = 0, bottom = 0;
    const size_t rect = line.find("rect=");
    if (rect == std::string::npos ||
        std::sscanf(line.c_str() + rect, "rect=%d,%d,%d,%d", &left, &top, &right, &bottom) != 4) {
      return "";
    }
    return "tap " + std::to_string((left + right) / 2) + " " + std::to_string((top + bottom) / 2) + "\nsettle\n";
  }
  return "";
}

}  // namespace

using ReadingMenu = ProgramTest;

TEST_F(ReadingMenu, RowsInOrderAndTheTextSizeAndDisplayRowsRunTheirCommands) {
  // A first run reads the Menu and its two sub-menus open.
  std::string input = "settle\n" + kMenuKey + "settle\nstate " + WorkPath("menu.txt") + "\nkey escape\nsettle\nquit\n";
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, input, &output), 0) << output;
  const std::string menu = ReadWorkFile("menu.txt");
  EXPECT_EQ(MenuItems(menu, "item 0 "), (Items{"Library", "Annotations", "-", "Navigate", "Add bookmark", "Find...",
                                               "-", "Options...", "Display", "Text size", "Exit"}))
      << menu;
  // A fresh root shows the progress bar: its row is checked.
  EXPECT_EQ(MenuItems(menu, "item 0 8."),
            (Items{"Fullscreen", "Rotate", "Normal orientation", "Autoscroll", "Show the progress bar*"}));
  EXPECT_EQ(MenuItems(menu, "item 0 9."), (Items{"Increase", "Decrease", "Normal"}));
  const std::string textSize = TapItem(menu, "item 0 ", "Text size");
  const std::string display = TapItem(menu, "item 0 ", "Display");
  ASSERT_FALSE(textSize.empty() || display.empty()) << menu;

  input = "settle\n" + kMenuKey + "settle\n" + textSize + "state " + WorkPath("text.txt") + "\nkey escape\n" +
          "key escape\nsettle\n" + kMenuKey + "settle\n" + display + "state " + WorkPath("display.txt") +
          "\nkey escape\nkey escape\nsettle\nquit\n";
  ASSERT_EQ(RunToEnd({kSample}, input, &output), 0) << output;
  const std::string textMenu = ReadWorkFile("text.txt");
  const std::string displayMenu = ReadWorkFile("display.txt");
  const std::string increase = TapItem(textMenu, "item 1 ", "Increase");
  const std::string decrease = TapItem(textMenu, "item 1 ", "Decrease");
  const std::string normal = TapItem(textMenu, "item 1 ", "Normal");
  const std::string progressBar = TapItem(displayMenu, "item 1 ", "Show the progress bar");
  ASSERT_FALSE(increase.empty() || decrease.empty() || normal.empty()) << textMenu;
  ASSERT_FALSE(progressBar.empty()) << displayMenu;

  // The rows chosen one after the other.
  const std::string textRow = kMenuKey + "settle\n" + textSize;
  input = "settle\n" + ShotLine("first.png") + textRow + increase + ShotLine("larger.png") + textRow + normal +
          ShotLine("normal.png") + textRow + decrease + ShotLine("smaller.png") + textRow + normal +
          kMenuKey + "settle\n" + display + progressBar + ShotLine("nobar.png") + kMenuKey + "settle\nstate " +
          WorkPath("after.txt") + "\nkey escape\nsettle\nquit\n";
  ASSERT_EQ(RunToEnd({kSample}, input, &output), 0) << output;
  const testpng::Picture first = Shot("first.png");
  const testpng::Picture larger = Shot("larger.png");
  const testpng::Picture smaller = Shot("smaller.png");
  ASSERT_EQ(first.width, 240) << output;
  EXPECT_GT(DifferingPixels(first, larger, kPageTop, kTextBottom), 1000) << "Increase: text larger";
  EXPECT_EQ(DifferingPixels(first, Shot("normal.png"), kPageTop, kTextBottom), 0) << "Normal: the default size";
  EXPECT_GT(DifferingPixels(first, smaller, kPageTop, kTextBottom), 1000) << "Decrease: text smaller";
  EXPECT_GT(DifferingPixels(larger, smaller, kPageTop, kTextBottom), 1000);
  EXPECT_GT(DifferingPixels(first, Shot("nobar.png"), kTextBottom, kPageBottom), 0) << "the progress bar is gone";
  EXPECT_EQ(MenuItems(ReadWorkFile("after.txt"), "item 0 8."),
            (Items{"Fullscreen", "Rotate", "Normal orientation", "Autoscroll", "Show the progress bar"}))
      << "its row is no longer checked";
}

}  // namespace reading_menu_program_test
