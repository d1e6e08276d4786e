// A parser that passes over the text before each tag unread must deliver
// the tags that reading every element delivers, at the same positions with
// the same attributes, and stand after each pass in a state that reading
// every element passes through at that position (its saved state byte for
// byte); it never passes a point at or beyond the limit it is given.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "foundation/streams/byte_stream.h"
#include "layout/markup/markup_parser.h"
#include "tests/layout/markup/text_before_tags_markup.h"
#include "tests/support/book_builder.h"
#include "tests/support/book_builder_reader.h"
#include "tests/support/byte_string_order.h"

namespace markup_pass_over_text_test {

namespace {

struct Tag {
  uint32_t id = 0;
  bool closing = false;
  bool selfContained = false;
  uint32_t position = 0;  // after the tag
  std::u16string attributes;

  bool operator==(const Tag& o) const {
    return id == o.id && closing == o.closing && selfContained == o.selfContained && position == o.position &&
           attributes == o.attributes;
  }
};

std::vector<uint8_t> State(MarkupParser& parser) {
  ByteStream stream;
  EXPECT_TRUE(parser.SaveState(&stream));
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < stream.Size(); ++i) out.push_back(stream.ByteAt(i));
  return out;
}

Tag CurrentTag(MarkupParser& parser) {
  Tag tag;
  tag.id = parser.GetTag(&tag.closing, &tag.selfContained);
  tag.position = parser.GetPosition();
  for (uint32_t i = 0; i < parser.GetAttributeCount(); ++i) {
    const MarkupAttribute* a = parser.GetAttribute(i);
    tag.attributes += static_cast<char16_t>(a->id);
    tag.attributes += u'=';
    tag.attributes.append(a->value.Chars(), a->value.length);
    tag.attributes += u';';
  }
  return tag;
}

struct BookCase {
  const char* name;
  int32_t codePage;
  uint32_t seed;
};

class MarkupPassOverText : public ::testing::TestWithParam<BookCase> {};

TEST_P(MarkupPassOverText, DeliversTheTagsAndStatesOfTheFullReading) {
  testbuild::BookRecipe recipe;
  recipe.codePage = GetParam().codePage;
  recipe.text = testbuild::EncodeBookText(textbeforetags::Markup(60000, GetParam().seed), GetParam().codePage);
  testbuild::OpenedBook opened =
      testbuild::OpenBookBytes(testbuild::BuildBook(recipe).Bytes(), 65002, testbuild::kOpenStream);
  ASSERT_EQ(opened.error, 0);

  // Every element, with the states it passes through by position.
  std::vector<Tag> tags;
  std::map<uint32_t, std::set<std::vector<uint8_t>, testbuild::BytesLess>> states;
  {
    MarkupParser parser;
    parser.AttachSource(opened.doc.get(), 0);
    ASSERT_TRUE(parser.Restart(0, false));
    for (uint32_t n = 0; n < 10000000; ++n) {
      const int32_t kind = parser.Next();
      if (kind == kElementEnd) break;
      states[parser.GetPosition()].insert(State(parser));
      if (kind == kElementTag) tags.push_back(CurrentTag(parser));
    }
  }
  ASSERT_GT(tags.size(), 150u);

  // Passing over text before each tag, up to limits near and far.
  std::mt19937 random(GetParam().seed);
  MarkupParser parser;
  parser.AttachSource(opened.doc.get(), 0);
  ASSERT_TRUE(parser.Restart(0, false));
  std::vector<Tag> passed;
  uint32_t passes = 0;
  uint32_t refused = 0;
  for (uint32_t n = 0; n < 10000000; ++n) {
    const uint32_t before = parser.GetPosition();
    const uint32_t limit = random() % 4 == 0 ? 0xFFFFFFFFu : before + random() % 3000;
    if (parser.PassOverText(limit)) {
      ++passes;
      const uint32_t at = parser.GetPosition();
      ASSERT_LT(at, limit) << "passed from " << before;
      ASSERT_GT(at, before);
      ASSERT_EQ(parser.GetKind(), kElementAgain);
      const auto known = states.find(at);
      ASSERT_NE(known, states.end()) << "no element of the full reading ends at " << at << " (from " << before << ")";
      EXPECT_EQ(known->second.count(State(parser)), 1u) << "the state at " << at;
    } else {
      ++refused;
      ASSERT_EQ(parser.GetPosition(), before) << "a refused pass consumed nothing";
    }
    const int32_t kind = parser.Next();
    if (kind == kElementEnd) break;
    if (kind == kElementTag) passed.push_back(CurrentTag(parser));
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(passes, 100u);
  EXPECT_GT(refused, 0u);
  ASSERT_EQ(passed.size(), tags.size());
  for (size_t i = 0; i < tags.size(); ++i) ASSERT_TRUE(passed[i] == tags[i]) << "tag " << i << " at " << tags[i].position;
}

// A skimming replay that ends inside a long stretch without tags asks to
// pass before each of the stretch's elements: the stretch is looked
// through once, not once an element (which grew with its square).
TEST(MarkupPassOverTextCost, ALongStretchWithoutTagsIsLookedThroughOnce) {
  std::string markup = "<html><body><p>";
  while (markup.size() < 40000) markup += "a stretch of words without a single tag in it, ";
  markup += "</p></body></html>";
  testbuild::BookRecipe recipe;
  recipe.codePage = 1252;
  recipe.text = testbuild::EncodeBookText(markup, 1252);
  testbuild::OpenedBook opened =
      testbuild::OpenBookBytes(testbuild::BuildBook(recipe).Bytes(), 65002, testbuild::kOpenStream);
  ASSERT_EQ(opened.error, 0);
  MarkupParser parser;
  parser.AttachSource(opened.doc.get(), 0);
  ASSERT_TRUE(parser.Restart(0, false));
  const uint32_t limit = 30000;
  uint32_t elements = 0;
  while (parser.GetPosition() < limit) {
    EXPECT_FALSE(parser.PassOverText(limit)) << "passed from " << parser.GetPosition();
    ASSERT_NE(parser.Next(), kElementEnd);
    ++elements;
  }
  EXPECT_GT(elements, 500u);
  EXPECT_LE(parser.GetTokenizer()->WorkDone(), 8 * markup.size());
}

const BookCase kBooks[] = {
    {"CodePage1252", 1252, 3}, {"Utf8", 65001, 5}, {"Utf16", 65002, 7}, {"Utf8Again", 65001, 11},
};

INSTANTIATE_TEST_SUITE_P(Books, MarkupPassOverText, ::testing::ValuesIn(kBooks),
                         [](const ::testing::TestParamInfo<BookCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace markup_pass_over_text_test
