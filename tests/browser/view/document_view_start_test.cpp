// Starting the view and opening its document again: the last book or the
// library at start, the orientation command where the platform cannot turn
// the display, reopening quietly, reloading what is shown, and giving up a
// book whose card or folder went away.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "browser/view/document_view.h"
#include "foundation/system/platform_detection.h"
#include "foundation/system/platform_detection_testing.h"
#include "layout/pages/layout_context.h"
#include "platform/files/files.h"
#include "platform/testing/files.h"
#include "platform/testing/profile.h"
#include "storage/settings/global_settings_file.h"
#include "tests/browser/view/view_fixture.h"

namespace viewtest {
namespace {

// A settings file of the device, its open-view word as the last run left it.
class SettingsFile {
 public:
  // Converts the UTF-16 path to an EncodedString and opens or creates the file there. `ok` holds
  // only whether that open returned kOk, and every test asserts it before touching `file`.
  explicit SettingsFile(const std::u16string& path) {
    EncodedString encoded;
    encoded.FromWide(reinterpret_cast<const WCHAR*>(path.c_str()));
    ok = file.OpenOrCreate(encoded, false) == RecordResult::kOk;
  }
  // The object is declared inside the case loop, so each case opens and closes the file afresh. It
  // is declared before the harness, so the harness and its view are destroyed first and the file
  // is still open while they go.
  ~SettingsFile() { file.Close(); }
  GlobalSettingsFile file;
  bool ok = false;
};

class ViewStartTest : public ViewTest {
 protected:
  // Both parts are needed. The location's URL could still name the path after the source was
  // dropped, so the check also requires a loaded source.
  bool Shows(const std::u16string& path) {
    return view().GetDocumentSource() != nullptr && S(view().GetLocation().url.text) == path;
  }
};

// Each case sets the unfinished-run word in the settings file, the last document and the user's
// no-reopen choice. It then checks that Start reopens the book only in the first case, and asks
// for the library once otherwise.
TEST_F(ViewStartTest, StartReopensTheLastBookUnlessTheLastRunBrokeOffOrTheUserSaidNo) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\start_last.prc", MarkupBook(NumberedParagraphs(40))));
  struct Case {
    const char* name;
    std::u16string last;
    bool runUnfinished;
    bool forbidsReopen;
    bool reopens;
  };
  const Case cases[] = {
      {"a run that ended in order", u"\\start_last.prc", false, false, true},
      {"a run that did not end in order", u"\\start_last.prc", true, false, false},
      {"the user starts with the library", u"\\start_last.prc", false, true, false},
      {"the last book is gone", u"\\start_gone.prc", false, false, false},
      {"no last book", u"", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh settings file per case, so one case's flag never reaches the next.
    SettingsFile settings(u"\\start_settings.qvr");
    ASSERT_TRUE(settings.ok);
    ASSERT_EQ(settings.file.SetFlag300(c.runUnfinished), RecordResult::kOk);
    ViewHarness h;
    ASSERT_TRUE(h.Create());
    // The loader reads the unfinished-run flag from this file during Start. The other two slots
    // stay null.
    h.loader.BindCartPages(nullptr, &settings.file, nullptr);
    h.preferences.lastDocument = W(c.last);
    h.preferences.forbidsReopen = c.forbidsReopen;
    // Start reports success in every case, whether or not a book came back. The reopen is judged
    // only by the source and the library count.
    EXPECT_TRUE(h.view->Start(false));
    EXPECT_EQ(h.view->GetDocumentSource() != nullptr, c.reopens);
    if (c.reopens) {
      EXPECT_EQ(S(h.view->GetLocation().url.text), c.last);
    }
    EXPECT_EQ(h.application.Count("library"), c.reopens ? 0 : 1);
    // Reopening at start is quiet: a book that went away is no error.
    EXPECT_TRUE(h.application.Messages().empty());
  }
}

// Start(true) ignores the last document altogether: no source is loaded and the application
// receives no events.
TEST_F(ViewStartTest, ARestartOpensNothing) {
  harness.preferences.lastDocument = W(u"\\start_last.prc");
  EXPECT_TRUE(view().Start(true));
  EXPECT_EQ(view().GetDocumentSource(), nullptr);
  EXPECT_TRUE(harness.application.events.empty());
}

// With the profile unable to turn the display, each orientation setting 0 to 3 makes Start send
// exactly one "execute" command. That command is the entry of `expected` at the setting's index,
// for example setting 2 gives 77.
TEST_F(ViewStartTest, WithoutRotationTheApplicationTurnsItsDrawing) {
  devtest::DeviceProfile profile = devtest::Profile();
  profile.canRotate = false;
  devtest::SetProfile(profile);
  const int32_t expected[] = {75, 78, 77, 76};
  for (int32_t setting = 0; setting < 4; ++setting) {
    // Cleared before each start so Commands holds only what this start sent.
    harness.application.Clear();
    harness.preferences.orientation = setting;
    EXPECT_TRUE(view().Start(true));
    EXPECT_EQ(harness.application.Commands("execute"), std::vector<int32_t>{expected[setting]}) << setting;
  }
  // Both the profile and the rotation-failed state are reset so later tests see the real platform.
  // The final check runs only where CanRotateScreen reports the display can turn, and then no
  // drawing command is sent.
  devtest::ResetProfile();
  devtest::ResetRotationFailed();
  harness.application.Clear();
  if (CanRotateScreen()) {
    EXPECT_TRUE(view().Start(true));
    EXPECT_TRUE(harness.application.Commands("execute").empty());
  }
}

// A last book that is gone makes ReopenLastBook return false without a message.
TEST_F(ViewStartTest, ReopeningIsQuietAndGivesTheLoaderItsFlagsBack) {
  harness.loader.SetFlags(true, false);
  harness.preferences.lastDocument = W(u"\\reopen_gone.prc");
  EXPECT_FALSE(view().ReopenLastBook());
  EXPECT_TRUE(Messages().empty());
  // SetFlags returns the flags it replaces. Calling it here reads back what the loader held after
  // the reopen: the (true, false) set at the start, not a quiet setting left behind.
  const DocumentLoader::Flags after = harness.loader.SetFlags(true, true);
  EXPECT_TRUE(after.reportErrors);
  EXPECT_FALSE(after.secondFlag);

  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\reopen.prc", MarkupBook(NumberedParagraphs(40))));
  harness.preferences.lastDocument = W(u"\\reopen.prc");
  EXPECT_TRUE(view().ReopenLastBook());
  EXPECT_TRUE(Shows(u"\\reopen.prc"));
}

TEST_F(ViewStartTest, ClosingTheLibraryPageWithoutHistoryReopensTheLastBook) {
  ASSERT_TRUE(OpenBook(u"\\close_last.prc", MarkupBook(NumberedParagraphs(40))));
  // Opening a book records it as the last document, which CloseDocument later falls back to.
  EXPECT_EQ(S(harness.preferences.lastDocument), u"\\close_last.prc");
  view().CloseCurrentDocument();
  ASSERT_TRUE(harness.Open(u"oeb:library"));
  harness.application.listPage = 1;
  // With the history cleared, CloseDocument has no earlier page to return to, so it must pick the
  // last book.
  view().ClearHistory();
  // Cleared so any "execute" command seen afterwards comes from CloseDocument alone.
  harness.application.Clear();
  ASSERT_TRUE(view().CloseDocument());
  EXPECT_TRUE(Shows(u"\\close_last.prc"));
  EXPECT_TRUE(harness.application.Commands("execute").empty()) << "the library is not asked for again";
}

TEST_F(ViewStartTest, ReloadingShowsTheSamePageOfTheBookAgain) {
  EXPECT_TRUE(view().ReloadCurrent()) << "nothing shown: nothing to do";
  ASSERT_TRUE(OpenBook(u"\\reload.prc", MarkupBook(NumberedParagraphs(200))));
  ASSERT_TRUE(view().GoToPage(4));
  // Saved before the file is replaced, to check that the reload lands at the same position.
  const int32_t position = view().GetCurrentPosition();
  // The file is replaced under the view by a longer text that begins
  // alike: a source loaded again reads it, the old one (still open on the
  // old file) would not. (The source's address tells nothing: a new one may
  // be made where the old one was freed.)
  const uint32_t oldLength = view().GetDocumentSource()->GetDocument()->GetTextLength();
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\reload.new", MarkupBook(NumberedParagraphs(220))));
  // Written under another name and renamed over the book, so the whole file is replaced at once.
  // The view's open source still refers to the old one.
  std::filesystem::rename(devtest::HostPath(u"\\reload.new"), devtest::HostPath(u"\\reload.prc"));
  ASSERT_TRUE(view().ReloadCurrent());
  EXPECT_TRUE(Shows(u"\\reload.prc"));
  ASSERT_NE(view().GetDocumentSource(), nullptr);
  EXPECT_GT(view().GetDocumentSource()->GetDocument()->GetTextLength(), oldLength)
      << "loaded again, not the old source";
  // The position in the text survives the reload, here the one reached on page 4.
  EXPECT_EQ(view().GetCurrentPosition(), position);

  // A book whose file went away under the view cannot be loaded again: the
  // user is told.
  ASSERT_TRUE(std::filesystem::remove(devtest::HostPath(u"\\reload.prc")));
  harness.application.Clear();
  // The failed reload drops the source rather than keeping the stale one, and exactly one message
  // is shown.
  EXPECT_FALSE(view().ReloadCurrent());
  EXPECT_EQ(view().GetDocumentSource(), nullptr);
  EXPECT_EQ(Messages().size(), 1u);
}

// Reload returns true when it gives the book up, which then asks for the library once. A forced
// path gives the book up when it names the book's folder or the book itself, with or without a
// trailing separator and ignoring ASCII case. A shared prefix such as "\Ca", or a longer name,
// does not match. Without force, the book is given up only when its file is gone.
TEST_F(ViewStartTest, ReloadGivesUpABookUnderAPathThatWentAway) {
  CreateDirectoryW(u"\\Card", nullptr);
  struct Case {
    const char* name;
    std::u16string path;
    bool force;
    bool deleteBook;
    bool givenUp;
  };
  const Case cases[] = {
      {"the card, forced", u"\\Card", true, false, true},
      {"the card with a separator, forced", u"\\Card\\", true, false, true},
      {"the book itself, forced", u"\\Card\\b.prc", true, false, true},
      {"ASCII case ignored", u"\\CARD", true, false, true},
      {"the card, the book still there", u"\\Card", false, false, false},
      {"the card, the book gone", u"\\Card", false, true, true},
      {"another card whose name begins alike", u"\\Ca", true, false, false},
      {"a longer name", u"\\Card\\b.prc2", true, false, false},
      {"no path at all", u"", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a freshly opened book, since a given-up case leaves nothing shown.
    view().CloseCurrentDocument();
    ASSERT_TRUE(OpenBook(u"\\Card\\b.prc", MarkupBook(NumberedParagraphs(40))));
    if (c.deleteBook) {
      ASSERT_TRUE(std::filesystem::remove(devtest::HostPath(u"\\Card\\b.prc")));
    }
    harness.application.Clear();
    EXPECT_EQ(view().Reload(W(c.path), c.force), c.givenUp);
    EXPECT_EQ(Shows(u"\\Card\\b.prc"), !c.givenUp);
    // The library is asked for only when the book was given up.
    EXPECT_EQ(harness.application.Count("library"), c.givenUp ? 1 : 0);
  }
}

// ReloadWithRequest fails while no document is shown. With a book open at page 3 it succeeds,
// keeps the same book and shows no message.
TEST_F(ViewStartTest, ARequestNeedsADocument) {
  ScriptRequest request;
  request.methodAtom = 54;  // "goto_toc"
  EXPECT_FALSE(view().ReloadWithRequest(request));
  ASSERT_TRUE(OpenBook(u"\\request.prc", MarkupBook(NumberedParagraphs(100))));
  ASSERT_TRUE(view().GoToPage(3));
  EXPECT_TRUE(view().ReloadWithRequest(request));
  EXPECT_TRUE(Shows(u"\\request.prc"));
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace viewtest
