// A book whose first page holds a form that submits to a script page of the
// same book; the page writes the query it was opened with into its title,
// which the title bar shows and the state dump reads: what a form sends, as
// the program shows it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/palm_database_builder.h"
#include "tests/support/script_book_builder.h"

namespace formecho {

inline constexpr char kBook[] = "\\eBooks\\form.corv";
// The script page that echoes its query: "Q " and the query as its title.
inline constexpr char kEcho[] =
    "<%@Language=Javascript%><html><head><title>Q <%= Request() %></title></head>"
    "<body><p>Sent.</p></body></html>";

// A book (UTF-8, so that the templates' byte offsets are those of the text
// built here) whose first page holds `controls` in a form whose action is
// the echo page, with `actionQuery` appended; Submit and Reset come first,
// on the form's first line.
inline void WriteFormBook(const std::string& controls, const std::string& actionQuery) {
  std::string text = "<html><head><title>Form</title></head><body><form name=\"f\""
                     " action=\"\\eBooks\\form.corv\\echo" + actionQuery +
                     "\"><input type=\"submit\" name=\"s\"> <input type=\"reset\"><br>" + controls +
                     "</form><!--";
  std::vector<testbuild::ScriptPageLink> links;
  links.push_back({"echo", static_cast<uint32_t>(text.size()), static_cast<uint32_t>(std::string(kEcho).size())});
  text += kEcho;
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\form.corv",
                                         testbuild::ScriptBook(text + "--></body></html>", {}, links, 65001)));
}

// Places at 240x320 with the built-in font: Submit and Reset on the first
// line, a text field at the start of the second.
inline constexpr char kTapSubmit[] = "tap 50 41\n";
inline constexpr char kTapReset[] = "tap 115 41\n";
inline constexpr char kTapField[] = "tap 80 64\n";

// The main window's title in the state dump, from its quote to the end of
// the quoted text.
inline std::string MainTitle(const std::string& state) {
  const std::string line = programtest::WindowLine(state, "class", "Corvelline Reader");
  const size_t start = line.find("title=\"");
  if (start == std::string::npos) return "";
  const size_t end = line.find('"', start + 7);
  return line.substr(start + 7, end - start - 7);
}

// What the title bar reads once the program has done `input` on the form
// page and Submit was tapped ("" when the run failed); `formTitle` gets
// what it read just before the tap (the form page's, unless the input
// left it).
inline std::string SubmittedTitle(const std::string& input, std::string* formTitle) {
  using programtest::WorkPath;
  std::string output;
  const int status = programtest::RunToEnd({kBook},
                                           "settle\n" + input + "settle\nstate " + WorkPath("form.txt") + "\n" +
                                               kTapSubmit + "settle\nstate " + WorkPath("sent.txt") + "\nquit\n",
                                           &output);
  EXPECT_EQ(status, 0) << output;
  *formTitle = MainTitle(programtest::ReadWorkFile("form.txt"));
  return status == 0 ? MainTitle(programtest::ReadWorkFile("sent.txt")) : "";
}

// The form page's title as the title bar shows it.
inline constexpr char kFormPageTitle[] = "Test book - Corvelline Reader";

}  // namespace formecho
