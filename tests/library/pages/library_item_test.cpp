// The library's rows: the icon of each kind (unread books and news, a
// book that failed to open), the texts of the columns (titles and authors
// shown unescaped, empty dates for never) and the comparisons of the sort
// keys.
#include <gtest/gtest.h>

#include <string>

#include "browser/loader/book_entry.h"
#include "library/pages/library_item.h"

namespace {

std::u16string Text(const LibraryItem& item, int32_t key) {
  EncodedString text;
  item.GetText(&text, key);
  return std::u16string(text.Chars() != nullptr ? text.Chars() : u"", text.ByteLength() / 2);
}

}  // namespace

TEST(LibraryItemTest, EachKindHasItsIcon) {
  struct Case {
    int32_t kind;
    uint32_t lastRead;
    bool openable;
    int32_t icon;
  };
  const Case cases[] = {
      {2, 100, true, kIconBook},         {2, 0, true, kIconUnreadBook},    {300, 100, true, kIconNews},
      {300, 0, true, kIconUnreadNews},   {kBookKindHtml, 0, true, kIconHtml}, {kBookKindText, 0, true, kIconText},
      {3, 0, true, kIconPalmDoc},        {3, 0, false, kIconFailedBook},   {300, 0, false, kIconFailedBook},
  };
  for (const Case& c : cases) {
    BookEntry entry;
    entry.SetKind(c.kind);
    entry.SetLastReadTime(c.lastRead);
    entry.SetOpenable(c.openable);
    LibraryItem item(&entry);
    item.UpdateIcon();
    EXPECT_EQ(item.Icon(), c.icon) << c.kind << " " << c.lastRead << " " << c.openable;
  }
}

TEST(LibraryItemTest, TextsShowTheStoredTitleUnescapedAndNeverAsEmpty) {
  BookEntry entry;
  entry.SetTitleText(SharedWideString(u"Salt &amp; Pepper &amp"));
  entry.SetAuthorText(SharedWideString(u"A &amp; B"));
  LibraryItem item(&entry);
  EXPECT_EQ(Text(item, kLibraryKeyTitle), u"Salt & Pepper &amp");
  EXPECT_EQ(Text(item, kLibraryKeyAuthor), u"A & B");
  EXPECT_EQ(Text(item, kLibraryKeyAdded), u"");
  EXPECT_EQ(Text(item, kLibraryKeyLastRead), u"");
  EXPECT_EQ(Text(item, kLibraryKeyRating), u"");
}

TEST(LibraryItemTest, KeysCompareAsTheirValues) {
  BookEntry a;
  BookEntry b;
  a.SetTitleText(SharedWideString(u"apple &amp; co"));
  b.SetTitleText(SharedWideString(u"Apple &b"));
  a.SetRatingValue(0);
  b.SetRatingValue(4);
  a.SetFileSize(5000);
  b.SetFileSize(300);
  LibraryItem first(&a);
  LibraryItem second(&b);
  // "&" before "&b" as shown, letter case ignored.
  EXPECT_LT(first.Compare(second, kLibraryKeyTitle, true), 0);
  EXPECT_GT(first.Compare(second, kLibraryKeyTitle, false), 0);
  // Unrated first; sizes as numbers.
  EXPECT_LT(first.Compare(second, kLibraryKeyRating, true), 0);
  EXPECT_GT(first.Compare(second, kLibraryKeySize, true), 0);
  LibraryItem none;
  EXPECT_EQ(first.Compare(none, kLibraryKeySize, true), 0);
}

namespace {

int Sign(int32_t value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

}  // namespace

// Titles compare as the list compares the texts they show ("&amp;" read as
// "&", ASCII letters folded), whether they share a long stem, differ only
// in case, hold entities or surrogates, or one is the other's beginning,
// the entity or the difference before or past the first eight units; the
// same with the sort's packed keys ready (a difference within or past the
// first twelve units, a text that ends inside them).
TEST(LibraryItemTest, TitlesCompareAsTheTextsTheyShow) {
  const char16_t* titles[] = {u"Flat 1",  u"Flat 10",     u"flat 10",   u"FLAT 2",          u"Flat",
                              u"",        u"a&amp;b",     u"a&b",       u"A&amp;",          u"a&",
                              u"a&ampx",  u"a&amp",       u"Zebra",     u"zebra&amp;",      u"\u00e9t\u00e9",
                              u"\u00c9T\u00c9", u"b\U0001F600c", u"B\U0001F600", u"[x]", u"_x",
                              u"a&amp;amp;", u"a&&amp;", u"Flat 12345", u"flat 12345678", u"Flat 12345&amp;",
                              u"Flat 12345&", u"Flat 1234&amp;x", u"Flat 12345678 b", u"Long title &amp; more",
                              u"Long title & more", u"Long title &amp", u"Long tit?le",
                              u"Long tit\uE04Cle", u"Flat 1234567890123", u"flat 1234567890124",
                              u"Flat 12345678901", u"Flat 123456&amp;78", u"Flat 123456&78", u"Flat 123456&amp;"};
  const size_t count = sizeof titles / sizeof titles[0];
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = 0; j < count; ++j) {
      SCOPED_TRACE(testing::Message() << "titles " << i << " and " << j);
      BookEntry a;
      BookEntry b;
      a.SetTitleText(SharedWideString(titles[i]));
      b.SetTitleText(SharedWideString(titles[j]));
      LibraryItem first(&a);
      LibraryItem second(&b);
      for (bool keys : {false, true}) {
        if (keys) {
          first.PrepareSortKey(kLibraryKeyTitle);
          second.PrepareSortKey(kLibraryKeyTitle);
        }
        for (bool ascending : {true, false}) {
          EXPECT_EQ(Sign(first.Compare(second, kLibraryKeyTitle, ascending)),
                    Sign(first.ListItem::Compare(second, kLibraryKeyTitle, ascending)))
              << (keys ? "keys ready" : "no keys");
        }
      }
    }
  }
}
