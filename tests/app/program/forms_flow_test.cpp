// The reader's program, headless, on a page with a form: the controls are
// drawn in the page, a tap on the text field gives it the caret and typed
// keys show in it, a tap on a check box ticks it; a book's buttons fill,
// export and empty the cart.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/support/book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace forms_flow_test {

namespace {

using namespace programtest;

// At 240x320 with the built-in font the field spans rows 46-66 from x 20,
// the check box sits at (27, 75) and Submit at (50, 97).
constexpr char kTapField[] = "tap 60 38\n";
constexpr char kTapSubmit[] = "tap 50 80\n";
constexpr int kFieldTop = 29;
// The cart page's four buttons, one a line.
constexpr char kTapAdd[] = "tap 40 42\n";
constexpr char kTapExport[] = "tap 40 67\n";
constexpr char kTapRemove[] = "tap 40 93\n";
constexpr char kTapExportAgain[] = "tap 40 119\n";
constexpr int kFieldBottom = 50;

void WriteFormPage() {
  WriteHostFile("\\My Documents\\results.html",
                "<html><head><title>Results</title></head><body><h1>Thank you</h1></body></html>");
  WriteHostFile("\\My Documents\\form.html",
                "<html><head><title>Order</title></head><body>"
                "<form name=\"order\" action=\"results.html\"><input name=\"item\"><br>"
                "<input type=\"checkbox\" name=\"gift\"> gift wrap<br>"
                "<input type=\"submit\"> <input type=\"reset\"></form>"
                "<p>Below the form.</p></body></html>");
}

using FormsProgram = ProgramTest;

TEST_F(FormsProgram, TypedKeysShowInTheTappedField) {
  WriteFormPage();
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\form.html"},
                     ShotLine("before.png") + kTapField + ShotLine("focused.png") +
                         "key x\nkey y\n" + ShotLine("typed.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture before = Shot("before.png");
  ASSERT_GT(InkPixels(before, kPageTop, kPageBottom), 200) << "the form page is empty";
  const testpng::Picture typed = Shot("typed.png");
  // The letters are drawn inside the field, and nothing else changes but
  // the input panel at the bottom.
  EXPECT_GT(DifferingPixels(Shot("focused.png"), typed, kFieldTop, kFieldBottom), 10) << "the keys did not show";
  EXPECT_EQ(DifferingPixels(Shot("focused.png"), typed, kFieldBottom, 200), 0) << "the keys changed the page";
  EXPECT_EQ(DifferingPixels(before, typed, kFieldBottom, 200), 0);
}

TEST_F(FormsProgram, SubmitOpensTheActionPage) {
  WriteFormPage();
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\form.html"},
                     std::string("settle\n") + kTapField + "key x\nsettle\n" + kTapSubmit + "settle\n" +
                         ShotLine("submitted.png") + "quit\n",
                     &output),
            0)
      << output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\results.html"}, ShotLine("results.png") + "quit\n", &output), 0)
      << output;
  EXPECT_EQ(DifferingPixels(Shot("submitted.png"), Shot("results.png"), kPageTop, kPageBottom), 0)
      << "Submit did not open the action";
}

// Backspace in a focused field deletes the character before the caret: the
// field reads its own column of the key's record, where the reading text
// would have gone back in the history.
TEST_F(FormsProgram, BackspaceInAFieldDeletesAndStaysOnThePage) {
  WriteFormPage();
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\form.html"},
                     std::string("settle\n") + kTapField + "key x\n" + ShotLine("one.png") +
                         "key y\nkey back\n" + ShotLine("deleted.png") + "quit\n",
                     &output),
            0)
      << output;
  EXPECT_EQ(DifferingPixels(Shot("one.png"), Shot("deleted.png"), 0, 200), 0) << "Backspace did not delete y";
}

// Page scripts reach the forms by name and their controls by member: a
// button sets the field's value and unticks the box, Reset brings the
// markup values back.
TEST_F(FormsProgram, ScriptsSetControlValuesAndResetRestoresThem) {
  WriteHostFile("\\My Documents\\script.html",
                "<html><head><title>Script</title></head><body><form name=\"f\"><input name=\"t\" value=\"a\"><br>"
                "<input type=\"checkbox\" name=\"cb\" checked><br><input type=\"button\" value=\"Fill\" "
                "onclick=\"f.t.value = 'zz' + f.name; f.cb.checked = false\"> <input type=\"reset\"></form>"
                "</body></html>");
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\script.html"},
                     ShotLine("start.png") + "tap 30 80\n" + ShotLine("filled.png") +
                         "tap 80 80\n" + ShotLine("reset.png") + "quit\n",
                     &output),
            0)
      << output;
  // Rows of the field and of the check box (the buttons below show which
  // one was pressed last).
  constexpr int kControlsBottom = 64;
  const testpng::Picture start = Shot("start.png");
  EXPECT_GT(DifferingPixels(start, Shot("filled.png"), kFieldTop, kFieldBottom), 10) << "the value was not set";
  EXPECT_GT(DifferingPixels(start, Shot("filled.png"), kFieldBottom, kControlsBottom), 5) << "the box stayed ticked";
  EXPECT_EQ(DifferingPixels(start, Shot("reset.png"), kFieldTop, kControlsBottom), 0) << "Reset did not restore";
  EXPECT_EQ(output.find("error"), std::string::npos) << output;
}

// A persistent form's typed text is in the book's side file when the
// program ends, and the next start shows it in the field.
TEST_F(FormsProgram, PersistentFieldShowsTypedTextAtTheNextStart) {
  const std::string html =
      "<html><head><title>Keep</title></head><body><form name=\"k\" qvr:persistent=\"yes\">"
      "<input name=\"item\" value=\"pen\"></form><p>Below.</p></body></html>";
  testbuild::BookRecipe recipe;
  recipe.text.assign(html.begin(), html.end());
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\keep.corv", testbuild::BuildBook(recipe).Bytes()));
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\keep.corv"},
                     ShotLine("first.png") + kTapField + "key x\nsettle\nquit\n", &output),
            0)
      << output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\keep.corv"}, ShotLine("second.png") + "quit\n", &output), 0)
      << output;
  const testpng::Picture first = Shot("first.png");
  const testpng::Picture second = Shot("second.png");
  EXPECT_GT(DifferingPixels(first, second, kFieldTop, kFieldBottom), 10) << "the typed text was not kept";
  EXPECT_EQ(DifferingPixels(first, second, kFieldBottom, kPageBottom), 0);
}

// A form whose action waits for the desktop: Submit writes the typed value
// into the offline form log in the data folder and says so in a message.
TEST_F(FormsProgram, QueuedSubmissionIsInTheFormLog) {
  WriteHostFile("\\My Documents\\queued.html",
                "<html><head><title>Order</title></head><body>"
                "<form name=\"order\" action=\"http://sync.example/x\"><input name=\"item\"><br>"
                "<input type=\"checkbox\" name=\"gift\"> gift wrap<br>"
                "<input type=\"submit\"> <input type=\"reset\"></form>"
                "<p>Below the form.</p></body></html>");
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\queued.html"},
                     std::string("settle\n") + kTapField + "key x\nkey y\n" + ShotLine("typed.png") +
                         kTapSubmit + ShotLine("queued.png") + "quit\n",
                     &output),
            0)
      << output;
  // The information box covers part of the page.
  EXPECT_GT(DifferingPixels(Shot("typed.png"), Shot("queued.png"), kPageTop, kPageBottom), 500)
      << "no message was shown";
  const std::string log = ReadHostFile("\\Windows\\tessalyn.qvl");
  ASSERT_FALSE(log.empty()) << "no form log";
  // The key record (GET, form-urlencoded) and the form record's field.
  const std::string key = std::string("\0\x01\x01\0\0\x15", 6) + "http://sync.example/x";
  EXPECT_NE(log.find(key), std::string::npos);
  const std::string field = std::string("\0\0\0\x0e\0i\0t\0e\0m\0=\0x\0y\0\0", 18);
  EXPECT_NE(log.find(field), std::string::npos) << "the typed value is not in the log";
}

// A book's buttons fill the cart and export it: adding shows the
// confirmation, the exported file holds the item, and removing it from the
// page's script shows the page again (never "Could not open").
TEST_F(FormsProgram, CartButtonsAddExportAndRemove) {
  const std::string html =
      "<html><head><title>Shop</title></head><body><form name=\"s\">"
      "<input type=\"button\" value=\"Add\" onclick=\"cart.add('list', 'p1', 'apple')\"><br>"
      "<input type=\"button\" value=\"Out\" onclick=\"cart.export('list', '\\\\My Documents\\\\cart.xml')\"><br>"
      "<input type=\"button\" value=\"Del\" onclick=\"cart.remove('list', 0)\"><br>"
      "<input type=\"button\" value=\"Out\" onclick=\"cart.export('list', '\\\\My Documents\\\\after.xml')\">"
      "</form>"
      "<p>Below the buttons.</p></body></html>";
  testbuild::BookRecipe recipe;
  recipe.text.assign(html.begin(), html.end());
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\shop.corv", testbuild::BuildBook(recipe).Bytes()));
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\shop.corv"},
                     ShotLine("shop.png") + kTapAdd + ShotLine("added.png") +
                         "key return\nsettle\n" + kTapExport + "settle\n" + kTapRemove + "settle\n" +
                         ShotLine("removed.png") + kTapExportAgain + "settle\n" + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture shop = Shot("shop.png");
  ASSERT_GT(InkPixels(shop, kPageTop, kPageBottom), 100) << "the page is empty";
  EXPECT_GT(DifferingPixels(shop, Shot("added.png"), kPageTop, kPageBottom), 500) << "no confirmation was shown";
  // UTF-16 little-endian with its byte-order mark.
  const std::string xml = ReadHostFile("\\My Documents\\cart.xml");
  auto utf16 = [](const std::string& text) {
    std::string out;
    for (char c : text) out += std::string{c, '\0'};
    return out;
  };
  EXPECT_EQ(xml, "\xFF\xFE" + utf16("<?xml version=\"1.0\" ?>\r\n<cart name=\"list\">\r\n"
                                     "<item id=\"p1\">apple</item>\r\n</cart>"));
  EXPECT_EQ(ReadHostFile("\\My Documents\\after.xml"),
            "\xFF\xFE" + utf16("<?xml version=\"1.0\" ?>\r\n<cart name=\"list\">\r\n</cart>"))
      << "the item was not removed";
  // The page shown again as it was, no message over it.
  EXPECT_EQ(DifferingPixels(shop, Shot("removed.png"), kPageTop, kPageBottom), 0) << "the page was not shown again";
}

}  // namespace

}  // namespace forms_flow_test
