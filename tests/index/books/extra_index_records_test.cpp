// The book builder's extra index records reach the book's header info, where
// the cart's interaction search finds its tables; slots left alone stay
// absent.
#include <gtest/gtest.h>

#include "storage/documents/document.h"
#include "tests/support/book_builder_reader.h"
#include "tests/support/index_builder.h"

TEST(ExtraIndexRecords, TheSlotsSetReachTheHeaderInfo) {
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText("Drugs.", 1252);
  testbuild::BuiltBook book = testbuild::BuildBook(recipe);
  testbuild::SetExtraIndexRecord(book, 0, 7);
  testbuild::SetExtraIndexRecord(book, 2, 9);
  EXPECT_THROW(testbuild::SetExtraIndexRecord(book, 6, 1), std::invalid_argument);
  testbuild::OpenedBook opened =
      testbuild::OpenBookBytes(book.Bytes(), 65002, testbuild::kOpenStream, nullptr, u"\\drugs.corv");
  ASSERT_EQ(opened.error, 0);
  DocumentHeaderInfo info;
  ASSERT_TRUE(opened.doc->GetHeaderInfo(&info));
  EXPECT_EQ(info.extraIndexRecords[0] & 0xFFFF, 7u);
  EXPECT_EQ(info.extraIndexRecords[1], 0xFFFFFFFFu);
  EXPECT_EQ(info.extraIndexRecords[2] & 0xFFFF, 9u);
}
