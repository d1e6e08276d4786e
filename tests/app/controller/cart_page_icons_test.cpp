// The icons of the generated cart page in the program's own window set:
// each item's remove link is its "oeb:qvr_iconlib$235" picture, laid out
// at the icon's size and drawn; a stylus tap on the first one removes that
// item and shows the page written again. The internal icon addresses
// resolve to icon numbers; an unknown icon shows nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/loader/icon_picture_loader.h"
#include "foundation/system/window_utilities.h"
#include "layout/items/layout_item_store.h"
#include "layout/lines/line_layout.h"
#include "layout/objects/icon_image.h"
#include "layout/render/page_renderer.h"
#include "layout/styles/link_action.h"
#include "platform/testing/input.h"
#include "platform/windows/screen.h"
#include "tests/app/controller/generated_page_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace cart_page_icons_test {

namespace {

using generatedpages::GeneratedPageFixture;
using generatedpages::Narrow;
using generatedpages::Text;
using generatedpages::Wide;


// An icon laid out on the page: where it was painted, at what size, and
// the size of the icon it shows.
struct PlacedIcon {
  Rect box;
  Size iconSize;
};

class CartPageIconsTest : public GeneratedPageFixture {
 protected:
  // The icons of the page shown, in page order.
  std::vector<PlacedIcon> Icons() {
    std::vector<PlacedIcon> icons;
    LaidOutPage* page = ShownPage();
    if (page == nullptr) return icons;
    for (LayoutCursor at = LayoutCursor::Begin(&page->store); !at.AtEnd(); at.Next()) {
      if (at.KindAt() != kObjectItem) continue;
      const LayoutObject& object = *ObjectAt(at);
      const IconImage* icon = dynamic_cast<const IconImage*>(object.object.Get());
      if (icon == nullptr) continue;
      icons.push_back(PlacedIcon{Rect{object.words[kObjectPlacedX], object.words[kObjectPlacedY],
                                      object.words[kObjectPlacedWidth], object.words[kObjectPlacedHeight]},
                                 icon->IconSize()});
    }
    return icons;
  }
  // The link areas of the page shown that run cart.remove, in page order.
  std::vector<const ShapeArea*> RemoveLinks() {
    std::vector<const ShapeArea*> areas;
    for (const ShapeArea* area : LinkAreas(LinkAction::kScript))
      if (Text(area->link->target).find(u"cart.remove(") != std::u16string::npos) areas.push_back(area);
    return areas;
  }
  // Pixels of the window's rectangle in the remove mark's red (one copy
  // of the screen).
  int RedPixelsIn(const Rect& box) {
    int width = 0, height = 0;
    const std::vector<uint32_t> screen = devscreen::ScreenPixels(&width, &height);
    POINT origin{box.x, box.y};
    ClientToScreen(window, &origin);
    int red = 0;
    for (int y = origin.y; y < origin.y + box.height && y < height; ++y)
      for (int x = origin.x; x < origin.x + box.width && x < width; ++x) {
        // The screen keeps fewer bits of each colour: compare loosely.
        const uint32_t rgb = screen[static_cast<size_t>(y) * width + x];
        red += ((rgb >> 16) & 0xFFu) >= 0xA0u && ((rgb >> 8) & 0xFFu) < 0x40u && (rgb & 0xFFu) < 0x40u ? 1 : 0;
      }
    return red;
  }
  // The stylus down and up at a point of the window.
  void TapAt(Point at) {
    POINT point{at.x, at.y};
    ClientToScreen(window, &point);
    devtest::Tap(point.x, point.y);
    devtest::PumpMessages();
  }
};

TEST_F(CartPageIconsTest, RemoveIconsAreLaidOutAtTheirSizeAndTappingTheFirstRemovesItsItem) {
  Start(u"");
  for (const char16_t* item : {u"first item", u"second item"})
    ASSERT_TRUE(controller->AddCartItem(Wide(u"shopping"), Wide(item), Wide(u"")));
  ASSERT_TRUE(Open(u"oeb:cart?name=shopping&title=T"));
  ASSERT_EQ(ShownBookType(), kCartPageType);
  ASSERT_NE(PageWords().find(u"firstitem"), std::u16string::npos) << Narrow(PageWords());

  // The two items' remove marks and the one of the tip line below them.
  const std::vector<PlacedIcon> icons = Icons();
  ASSERT_EQ(icons.size(), 3u);
  const int32_t side = IsHighDpi(window) ? 32 : 16;
  for (const PlacedIcon& icon : icons) {
    EXPECT_EQ(icon.iconSize.width, side);
    EXPECT_EQ(icon.iconSize.height, side);
    EXPECT_EQ(icon.box.width, side);
    EXPECT_EQ(icon.box.height, side);
    EXPECT_GT(RedPixelsIn(icon.box), side * side / 4) << "the mark is drawn where it was placed";
  }
  EXPECT_LT(icons[0].box.y, icons[1].box.y);

  // Each remove link is its icon alone: its area is as wide as the icon.
  const std::vector<const ShapeArea*> links = RemoveLinks();
  ASSERT_EQ(links.size(), 2u);
  for (size_t i = 0; i < links.size(); ++i) {
    Rect area;
    links[i]->GetBoundingBox(&area);
    EXPECT_EQ(area.width, side) << i;
    EXPECT_GE(area.height, side) << i;  // the line's height
    EXPECT_NE(Text(links[i]->link->target).find(u", " + std::u16string(1, static_cast<char16_t>(u'0' + i)) + u")"),
              std::u16string::npos)
        << Narrow(Text(links[i]->link->target));
  }

  // A tap on the first mark: the first item is gone from the cart page,
  // written again with one remove link.
  Rect first;
  links[0]->GetBoundingBox(&first);
  TapAt(Point{first.x + first.width / 2, first.y + first.height / 2});
  ASSERT_EQ(ShownBookType(), kCartPageType);
  EXPECT_EQ(PageWords().find(u"firstitem"), std::u16string::npos) << Narrow(PageWords());
  EXPECT_NE(PageWords().find(u"seconditem"), std::u16string::npos) << Narrow(PageWords());
  EXPECT_EQ(RemoveLinks().size(), 1u);
  EXPECT_EQ(Icons().size(), 2u);
}

TEST(IconPictureLoaderTest, OnlyInternalIconAddressesWithAnIconNumberResolve) {
  struct Case {
    const char16_t* address;
    bool resolves;
    uint32_t number;
  };
  const Case cases[] = {
      {u"oeb:qvr_iconlib$235", true, 235},
      {u"oeb:qvr_iconlib$236", true, 236},
      {u"oeb:qvr_iconlib$9999", true, 9999},  // resolves; no such icon loads
      {u"oeb:qvr_iconlib$0", false, 0},
      {u"oeb:qvr_iconlib$65771", false, 0},  // beyond the 16-bit identifiers (not icon 235)
      {u"oeb:qvr_iconlib$-1", false, 0},
      {u"oeb:qvr_iconlib$abc", false, 0},
      {u"oeb:qvr_iconlib", false, 0},
      {u"oeb:qvr_iconlib#235", false, 0},
      {u"oeb:cart$235", false, 0},
      {u"picture.gif", false, 0},
      {u"\\eBooks\\book.corv$235", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.address));
    PictureAddress out;
    EXPECT_EQ(IconPictureLoader::Instance()->Resolve(Wide(c.address), Wide(u"\\eBooks\\book.html"), -1, &out),
              c.resolves);
    if (!c.resolves) continue;
    EXPECT_TRUE(out.internalIcon);
    EXPECT_EQ(out.iconNumber, c.number);
  }
}

TEST(IconPictureLoaderTest, APictureByAddressIsTheIconOrNothing) {
  InlineObject* remove = LoadPictureByAddress(IconPictureLoader::Instance(), Wide(u"oeb:qvr_iconlib$235"), Wide(u""), -1);
  ASSERT_NE(remove, nullptr);
  EXPECT_NE(dynamic_cast<IconImage*>(remove), nullptr);
  remove->Release();
  InlineObject* interaction =
      LoadPictureByAddress(IconPictureLoader::Instance(), Wide(u"oeb:qvr_iconlib$236"), Wide(u""), -1);
  ASSERT_NE(interaction, nullptr);
  interaction->Release();
  EXPECT_EQ(LoadPictureByAddress(IconPictureLoader::Instance(), Wide(u"oeb:qvr_iconlib$9999"), Wide(u""), -1), nullptr);
  EXPECT_EQ(LoadPictureByAddress(IconPictureLoader::Instance(), Wide(u"picture.gif"), Wide(u""), -1), nullptr);
}

}  // namespace

}  // namespace cart_page_icons_test
