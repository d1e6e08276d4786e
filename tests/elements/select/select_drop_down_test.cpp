// The drop-down of a one-line select in the document view: where it opens
// (below, above, or from the top of the screen when neither side has
// room), the pixels it leaves alone while open and puts back when it
// closes, and what the stylus and the keys commit or cancel; the list of a
// select of several rows in the page, which pages but commits nothing on
// the field keys.
#include "elements/lists/list_box_element.h"
#include "elements/select/drop_down_panel.h"
#include "tests/elements/select/select_fixture.h"

namespace selecttest {
namespace {

// Records the events a select fires.
class EventLog final : public FormEventHandler {
 public:
  void HandleEvent(FormControl*, int32_t kind, Point) override { kinds.push_back(kind); }
  std::vector<int32_t> kinds;
};

std::string Options(int n, const char* prefix) {
  std::string html;
  for (int i = 0; i < n; ++i) html += "<option value=\"v" + std::to_string(i) + "\">" + prefix + std::to_string(i) + "</option>";
  return html;
}

// Selects at the top, in the middle and at the bottom of a page that fills
// the screen, and one with more options than the screen holds.
std::string PlacementPage(int lines, int above = 6) {
  std::string html = "<html><body><form name=\"f\"><select name=\"top\">" + Options(6, "top ") + "</select><br>";
  for (int i = 0; i < above; ++i) html += "line " + std::to_string(i) + "<br>";
  html += "<select name=\"middle\">" + Options(6, "mid ") + "</select> <select name=\"tall\">" + Options(60, "tall ") +
          "</select><br>";
  for (int i = 0; i < lines; ++i) html += "more " + std::to_string(i) + "<br>";
  html += "<select name=\"bottom\">" + Options(6, "low ") + "</select> <select name=\"none\"></select></form>";
  html += "</body></html>";
  return html;
}

class DropDownTest : public SelectViewTest {
 protected:
  // Pixels that differ outside a rectangle.
  int DifferingOutside(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const Rect& r) {
    int n = 0;
    for (int32_t y = 0; y < harness.height; ++y) {
      for (int32_t x = 0; x < harness.width; ++x) {
        const bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        if (!inside && a[y * harness.width + x] != b[y * harness.width + x]) ++n;
      }
    }
    return n;
  }
  void TapArrow(FormDropDownSelect* select) { Tap(select->ArrowButton()->Box()); }

  // Where the Part's placement puts the list of that select.
  Rect Expected(FormDropDownSelect* select) {
    const Rect box = select->Box();
    const Size preferred = select->ListPart()->PreferredSize(nullptr);
    const int32_t h = preferred.height;
    const int32_t below = box.y + box.height;
    if (harness.height - below >= h) return Rect{box.x, below, box.width, h};
    if (box.y < h) return Rect{box.x, 2, box.width, h < harness.height - 4 ? h : harness.height - 4};
    return Rect{box.x, box.y - h, box.width, h};
  }

  void CheckPlacement(int lines) {
    ASSERT_TRUE(OpenMarkup(PlacementPage(lines)));
    struct Case {
      const char16_t* name;
      const char* where;  // below, above, top
    };
    const Case cases[] = {{u"top", "below"}, {u"middle", "below"}, {u"tall", "top"}, {u"bottom", "above"}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.where);
      FormDropDownSelect* select = Select(c.name);
      ASSERT_NE(select, nullptr);
      ASSERT_TRUE(select->IsShown());
      // The field has the focus before the list opens (the arrow gives it).
      select->SetLinkFocus(true);
      const std::vector<uint32_t> before = harness.Pixels();
      TapArrow(select);
      ASSERT_TRUE(select->IsDropDownOpen());
      const Rect open = select->ListPart()->DropDown()->ScreenRect();
      const Rect expected = Expected(select);
      EXPECT_EQ(open.x, expected.x);
      EXPECT_EQ(open.y, expected.y);
      EXPECT_EQ(open.width, expected.width);
      EXPECT_EQ(open.height, expected.height);
      const Rect box = select->Box();
      if (std::string(c.where) == "below") {
        EXPECT_EQ(open.y, box.y + box.height);
      }
      if (std::string(c.where) == "above") {
        EXPECT_EQ(open.y + open.height, box.y);
      }
      if (std::string(c.where) == "top") {
        EXPECT_EQ(open.y, 2);
      }
      // Outside the panel (and the select, whose field shows the focus)
      // nothing changed.
      const std::vector<uint32_t> during = harness.Pixels();
      // Nothing was drawn over the open list (the arrow of a select the
      // list covers among them): painting the panel again changes nothing.
      select->ListPart()->DropDown()->Redraw(nullptr);
      const std::vector<uint32_t> again = harness.Pixels();
      int overdrawn = 0;
      for (size_t i = 0; i < again.size(); ++i) overdrawn += again[i] != during[i] ? 1 : 0;
      EXPECT_EQ(overdrawn, 0) << "something was drawn over the list";
      int changed = 0;
      for (int32_t y = 0; y < harness.height; ++y) {
        for (int32_t x = 0; x < harness.width; ++x) {
          const bool inPanel = x >= open.x && x < open.x + open.width && y >= open.y && y < open.y + open.height;
          const bool inSelect = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
          if (!inPanel && !inSelect && during[y * harness.width + x] != before[y * harness.width + x]) ++changed;
        }
      }
      EXPECT_EQ(changed, 0);
      if (changed != 0) {
        int x0 = 9999, y0 = 9999, x1 = -1, y1 = -1;
        for (int32_t y = 0; y < harness.height; ++y)
          for (int32_t x = 0; x < harness.width; ++x)
            if (during[y * harness.width + x] != before[y * harness.width + x]) {
              x0 = std::min(x0, x); y0 = std::min(y0, y); x1 = std::max(x1, x); y1 = std::max(y1, y);
            }
        ADD_FAILURE() << "changed " << x0 << "," << y0 << " - " << x1 << "," << y1 << " box " << box.x << "," << box.y
                      << " " << box.width << "x" << box.height << " panel " << open.x << "," << open.y << " "
                      << open.width << "x" << open.height;
      }
      Command(24);
      EXPECT_FALSE(select->IsDropDownOpen());
    }
  }
};

TEST_F(DropDownTest, OpensBelowAboveOrFromTheTop) { CheckPlacement(12); }

class LargeScreenDropDownTest : public DropDownTest {
 protected:
  void SetUp() override { ASSERT_TRUE(harness.Create(480, 640)); }
};

TEST_F(LargeScreenDropDownTest, OpensBelowAboveOrFromTheTop) { CheckPlacement(38); }

TEST_F(DropDownTest, KeysMoveTheHighlightAndCommit) {
  ASSERT_TRUE(OpenMarkup(PlacementPage(3)));
  FormDropDownSelect* select = Select(u"top");
  ASSERT_NE(select, nullptr);
  EventLog log;
  select->SetEventHandler(&log);
  select->SelectOption(1, true);
  // The action key on the focused field opens the list; Down twice and the
  // action key choose the option two below.
  select->SetLinkFocus(true);
  ASSERT_TRUE(select->TextField()->HasFocus());
  const std::vector<uint32_t> before = harness.Pixels();
  EXPECT_TRUE(Command(23));
  ASSERT_TRUE(select->IsDropDownOpen());
  EXPECT_TRUE(select->ListPart()->ListBox()->HasFocus());
  Command(1037);
  Command(1037);
  Command(23);
  EXPECT_FALSE(select->IsDropDownOpen());
  EXPECT_EQ(select->ListPart()->SelectedOrdinal(), 3);
  EXPECT_EQ(FieldText(select), u"top 3");
  EXPECT_TRUE(select->TextField()->HasFocus());
  EXPECT_EQ(DifferingOutside(before, harness.Pixels(), select->Box()), 0) << "the list was not taken away";
  EXPECT_EQ(log.kinds, (std::vector<int32_t>{kEventChange}));
  // 1035 and 1036 commit the highlighted row too.
  for (int32_t code : {1035, 1036}) {
    SCOPED_TRACE(code);
    log.kinds.clear();
    Command(23);
    ASSERT_TRUE(select->IsDropDownOpen());
    Command(1038);
    Command(code);
    EXPECT_FALSE(select->IsDropDownOpen());
    EXPECT_EQ(log.kinds, (std::vector<int32_t>{kEventChange}));
  }
  EXPECT_EQ(select->ListPart()->SelectedOrdinal(), 1);
  // Escape cancels: code 5, the selection as it was.
  log.kinds.clear();
  Command(23);
  Command(1037);
  Command(24);
  EXPECT_FALSE(select->IsDropDownOpen());
  EXPECT_EQ(select->ListPart()->SelectedOrdinal(), 1);
  EXPECT_EQ(log.kinds, (std::vector<int32_t>{kEventSelect}));
  select->SetEventHandler(nullptr);
}

// After a choice the next field key goes on to the next select, whose
// action key opens its own list; Escape closes it with the page as before.
TEST_F(DropDownTest, NextFieldAfterAChoiceReachesTheNextSelect) {
  ASSERT_TRUE(OpenMarkup(PlacementPage(3)));
  FormDropDownSelect* middle = Select(u"middle");
  FormDropDownSelect* tall = Select(u"tall");
  ASSERT_NE(middle, nullptr);
  ASSERT_NE(tall, nullptr);
  TapArrow(middle);
  ASSERT_TRUE(middle->IsDropDownOpen());
  Command(1037);
  Command(23);
  ASSERT_FALSE(middle->IsDropDownOpen());
  ASSERT_TRUE(middle->TextField()->HasFocus());
  Command(1035);
  EXPECT_TRUE(tall->TextField()->HasFocus());
  const std::vector<uint32_t> before = harness.Pixels();
  Command(23);
  EXPECT_TRUE(tall->IsDropDownOpen());
  Command(24);
  EXPECT_FALSE(tall->IsDropDownOpen());
  EXPECT_EQ(harness.Pixels(), before);
}

TEST_F(DropDownTest, TapOutsideCancelsAndRestoresTheScreen) {
  ASSERT_TRUE(OpenMarkup(PlacementPage(3)));
  FormDropDownSelect* select = Select(u"top");
  ASSERT_NE(select, nullptr);
  EventLog log;
  select->SetEventHandler(&log);
  const std::vector<uint32_t> before = harness.Pixels();
  TapArrow(select);
  ASSERT_TRUE(select->IsDropDownOpen());
  EXPECT_NE(harness.Pixels(), before);
  // A tap far from the list.
  const Point away{harness.width - 5, harness.height - 5};
  harness.surface.SendPointerDown(away);
  harness.surface.SendPointerUp(away);
  EXPECT_FALSE(select->IsDropDownOpen());
  EXPECT_EQ(select->ListPart()->SelectedOrdinal(), 0);
  EXPECT_EQ(log.kinds, (std::vector<int32_t>{kEventSelect}));
  // The pixels the list covered are back at once, without a repaint (the
  // field shows the focus it got back).
  EXPECT_EQ(DifferingOutside(before, harness.Pixels(), select->Box()), 0);
  select->TextField()->DropFocus();
  harness.Paint();
  EXPECT_EQ(harness.Pixels(), before);
  select->SetEventHandler(nullptr);
}

TEST_F(DropDownTest, TapOnARowChoosesIt) {
  ASSERT_TRUE(OpenMarkup(PlacementPage(3)));
  FormDropDownSelect* select = Select(u"top");
  ASSERT_NE(select, nullptr);
  const std::vector<uint32_t> before = harness.Pixels();
  // Twice: the list's hold on the stylus ends with the list.
  for (int32_t pick : {4, 2}) {
    SCOPED_TRACE(pick);
    TapArrow(select);
    ASSERT_TRUE(select->IsDropDownOpen());
    ListBoxElement* list = select->ListPart()->ListBox();
    ASSERT_GT(list->RowCount(), static_cast<uint32_t>(pick));
    Tap(list->RowAt(static_cast<uint32_t>(pick)).text);
    EXPECT_FALSE(select->IsDropDownOpen());
    EXPECT_EQ(select->ListPart()->SelectedOrdinal(), pick);
    EXPECT_EQ(FieldText(select), u"top " + std::u16string(1, static_cast<char16_t>(u'0' + pick)));
    EXPECT_EQ(DifferingOutside(before, harness.Pixels(), select->Box()), 0);
  }
}

TEST_F(DropDownTest, SelectWithoutOptionsOpensAndCloses) {
  ASSERT_TRUE(OpenMarkup("<html><body><form name=\"f\"><select name=\"none\"></select></form></body></html>"));
  FormDropDownSelect* select = Select(u"none");
  ASSERT_NE(select, nullptr);
  TapArrow(select);
  EXPECT_TRUE(select->IsDropDownOpen());
  Command(23);
  Command(1037);
  Command(24);
  EXPECT_FALSE(select->IsDropDownOpen());
  EXPECT_EQ(select->ListPart()->SelectedOrdinal(), -1);
  // Closing the book with the list open leaves nothing behind.
  TapArrow(select);
  EXPECT_TRUE(select->IsDropDownOpen());
  ASSERT_TRUE(OpenMarkup("<html><body><p>Elsewhere.</p></body></html>", u"\\other.prc"));
}

TEST_F(DropDownTest, InlineSelectPagesButCommitsNothing) {
  ASSERT_TRUE(OpenMarkup("<html><body><form name=\"f\"><select name=\"list\" size=\"4\">" + Options(30, "row ") +
                         "</select></form><p>After.</p></body></html>"));
  FormDropDownSelect* select = Select(u"list");
  ASSERT_NE(select, nullptr);
  ASSERT_FALSE(select->IsOneLine());
  ListBoxElement* list = select->ListPart()->ListBox();
  EventLog log;
  select->SetEventHandler(&log);
  select->SetLinkFocus(true);
  ASSERT_TRUE(list->HasFocus());
  ASSERT_GT(list->RowCount(), 0u);
  EXPECT_LE(list->RowCount(), 4u);
  for (int32_t code : {3, 4, 24, 1035, 1036}) {
    SCOPED_TRACE(code);
    Command(code);
    EXPECT_EQ(select->ListPart()->SelectedOrdinal(), 0);
    EXPECT_TRUE(log.kinds.empty());
    if (!list->HasFocus()) select->SetLinkFocus(true);
  }
  const int32_t top = list->TopPosition().GetOrdinal();
  EXPECT_TRUE(Command(11));
  EXPECT_GT(list->TopPosition().GetOrdinal(), top);
  EXPECT_TRUE(Command(12));
  EXPECT_EQ(list->TopPosition().GetOrdinal(), top);
  EXPECT_EQ(select->ListPart()->SelectedOrdinal(), 0);
  select->SetEventHandler(nullptr);
}

}  // namespace
}  // namespace selecttest
