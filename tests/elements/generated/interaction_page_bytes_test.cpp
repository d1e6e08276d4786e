// The interactions page, byte for byte: for drug books of several shapes
// the container the writer makes (every record, the header less its drawn
// unique identifier) hashes to the value the page has always had. The
// page's cost was cut (texts decoded in runs, links patched a field at a
// time, runs written whole); what it writes must not move by a byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "elements/generated/cart_page_writer.h"
#include "elements/generated/drug_interaction_search.h"
#include "elements/log/cart.h"
#include "index/tables/index_table.h"
#include "storage/container/palm_database.h"
#include "storage/container/stream_factory.h"
#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"

namespace {

using testbuild::IndexEntry;
using testbuild::IndexRecipe;

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A drug book: each drug names its classes (tag 40); each class names the
// classes it interacts with (tag 23) and, for each, a text number (tag 37).
// Labels are bytes in the indexes' code page.
struct DrugBookShape {
  struct Drug {
    std::string name;
    std::vector<uint32_t> classes;
  };
  struct Class {
    std::string name;
    std::vector<uint32_t> others;
    std::vector<uint32_t> texts;
  };
  std::vector<Drug> drugs;  // in key order
  std::vector<Class> classes;
  std::vector<std::string> texts;
  uint32_t codePage = 1252;
  bool longLabels = false;  // 2-byte label lengths and large entry records
};

struct BuiltDrugBook {
  std::unique_ptr<PalmDatabase> store;
  uint32_t records[3] = {};
};

BuiltDrugBook Build(const DrugBookShape& shape) {
  IndexRecipe recipes[3];
  for (const DrugBookShape::Drug& d : shape.drugs) {
    recipes[0].entries.push_back(IndexEntry{Bytes(d.name), {{40, d.classes}}});
  }
  for (const DrugBookShape::Class& c : shape.classes) {
    recipes[1].entries.push_back(IndexEntry{Bytes(c.name), {{23, c.others}, {37, c.texts}}});
  }
  for (const std::string& t : shape.texts) recipes[2].entries.push_back(IndexEntry{Bytes(t), {}});
  BuiltDrugBook book;
  int32_t error = 0;
  book.store.reset(OpenRecordDatabase(u"\\drugs.corv", kDatabaseModeMemoryOnly | 0x17, MakeFourCC("CORV"),
                                      MakeFourCC("BOOK"), &error));
  for (int i = 0; i < 3 && book.store; ++i) {
    recipes[i].codePage = shape.codePage;
    if (shape.longLabels) {
      recipes[i].indexType = 3;
      recipes[i].recordBytes = 32768;
    }
    book.records[i] = book.store->GetRecordCount();
    for (const std::vector<uint8_t>& bytes : testbuild::BuildIndexRecords(recipes[i]).records) {
      RecordBuffer* record =
          book.store->InsertRecord(book.store->GetRecordCount(), static_cast<uint32_t>(bytes.size()));
      EXPECT_NE(record, nullptr);
      if (record == nullptr) continue;
      record->Write(0, bytes.data(), static_cast<uint32_t>(bytes.size()));
      book.store->ReleaseRecord(record, true);
    }
  }
  return book;
}

// The search over the book for the cart's drugs; false (with the failure
// reported) when its query or its run fails.
bool RunSearch(const BuiltDrugBook& book, Cart* cart, DrugInteractionSearch* search) {
  search->SetCart(cart);
  const int32_t query = search->RunQuery(book.store.get(), book.records[0], book.records[1], book.records[2]);
  EXPECT_EQ(query, 0);
  if (query != 0) return false;
  bool error = false;
  search->Run(&error);
  EXPECT_FALSE(error);
  return !error;
}

struct PageDigest {
  uint64_t hash = 0;
  uint32_t records = 0;
  uint32_t bytes = 0;
};

// FNV-1a over the record count, then each record's size and bytes; the
// header's unique identifier (offset 32, four bytes) counts as zeros.
PageDigest Digest(PalmDatabase* db) {
  PageDigest digest;
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](uint8_t b) { h = (h ^ b) * 0x100000001b3ull; };
  auto mixWord = [&mix](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) mix(static_cast<uint8_t>(v >> s));
  };
  digest.records = db->GetRecordCount();
  mixWord(digest.records);
  for (uint16_t r = 0; r < db->GetRecordCount(); ++r) {
    RecordBuffer* buffer = db->LockRecord(r, false);
    if (buffer == nullptr) {
      ADD_FAILURE() << "record " << r;
      continue;
    }
    const uint32_t size = buffer->GetSize();
    digest.bytes += size;
    mixWord(size);
    for (uint32_t i = 0; i < size; ++i) mix(r == 0 && i >= 32 && i < 36 ? 0 : buffer->GetData()[i]);
    db->ReleaseRecord(buffer, false);
  }
  digest.hash = h;
  return digest;
}

// How many link fields ("filepos" digits) run across the end of a text
// record, so that their patch is split between two records.
uint32_t LinksAcrossRecords(PalmDatabase* db) {
  std::string text;  // the page's bytes, one char per UTF-16 unit (ASCII here)
  for (uint16_t r = 1; r < db->GetRecordCount(); ++r) {
    RecordBuffer* buffer = db->LockRecord(r, false);
    for (uint32_t i = 0; i + 1 < buffer->GetSize(); i += 2) text.push_back(static_cast<char>(buffer->GetData()[i + 1]));
    db->ReleaseRecord(buffer, false);
  }
  uint32_t across = 0;
  for (size_t at = text.find("filepos=\""); at != std::string::npos; at = text.find("filepos=\"", at + 1)) {
    const size_t first = 2 * (at + 9);  // byte position of the first digit
    if (first / kGeneratedRecordBytes != (first + 15) / kGeneratedRecordBytes) ++across;
  }
  return across;
}

// Drug and class names with the characters markup escapes, and texts of
// markup with code page 1252's own characters (0x80-0x9F) and Latin-1.
DrugBookShape MarkupShape() {
  DrugBookShape shape;
  shape.drugs = {{"A&B", {0, 1}}, {"caf\xe9ine", {2}}, {"x<y>", {1}}, {"z\xe9ta", {0, 2}}};
  shape.classes = {{"<Class & co>", {1, 2}, {0, 1}},
                   {"Beta \x93quoted\x94", {0, 2}, {2, 3}},
                   {"Gamma", {0}, {3}}};
  shape.texts = {"<p>bleeding &amp; <b>risk</b> \x85 \x96 \x9f\xff</p>", "plain & bare < text >",
                 "\x80\x81\x8d\x8f\x90\x9d\x80 caf\xe9 na\xefve \xa0nbsp", ""};
  return shape;
}

// The benchmark's book: 30 drugs of 5 classes among 150, each class
// interacting with 6 others, 300 texts of markup; some 800 pairs and a page
// of some 160 records, with links patched across record ends.
DrugBookShape ManyShape() {
  DrugBookShape shape;
  std::mt19937 random(53);
  char name[32];
  for (int d = 0; d < 30; ++d) {
    std::vector<uint32_t> own;
    while (own.size() < 5) {
      const uint32_t c = random() % 150;
      if (std::find(own.begin(), own.end(), c) == own.end()) own.push_back(c);
    }
    std::snprintf(name, sizeof(name), "drug%03d", d);
    shape.drugs.push_back({name, own});
  }
  for (int c = 0; c < 150; ++c) {
    std::vector<uint32_t> others, texts;
    while (others.size() < 6) {
      const uint32_t o = random() % 150;
      if (std::find(others.begin(), others.end(), o) == others.end()) others.push_back(o);
    }
    for (size_t i = 0; i < others.size(); ++i) texts.push_back(random() % 300);
    std::snprintf(name, sizeof(name), "Class %03d", c);
    shape.classes.push_back({name, others, texts});
  }
  for (int t = 0; t < 300; ++t) shape.texts.push_back("<p>" + testbuild::SampleText(160 + t % 80, 100 + t, 0) + "</p>");
  return shape;
}

// Texts longer than a page record (4096 bytes), so that one text crosses
// several records.
DrugBookShape LongShape() {
  DrugBookShape shape;
  shape.longLabels = true;
  shape.drugs = {{"one", {0}}, {"three", {2}}, {"two", {1}}};
  shape.classes = {{"First", {1, 2}, {0, 1}}, {"Second", {0, 2}, {1, 2}}, {"Third", {0, 1}, {2, 0}}};
  shape.texts = {"<p>" + testbuild::SampleText(5000, 7, 0) + "</p>", testbuild::SampleText(9000, 8, 0),
                 "<b>" + testbuild::SampleText(2045, 9, 0) + "</b>"};
  return shape;
}

// Drug and class names of 20 to 90 characters: in the heading each is
// written with the markup after it, some of those pieces shorter than a
// copy block (64 bytes), some up to two blocks and some longer; enough
// pairs that headings and links run across record ends.
DrugBookShape LongNamesShape() {
  DrugBookShape shape;
  std::mt19937 random(71);
  char name[16];
  for (int d = 0; d < 12; ++d) {
    std::snprintf(name, sizeof(name), "drug%02d ", d);
    std::vector<uint32_t> own;
    for (int k = 0; k < 3; ++k) own.push_back(random() % 10);
    shape.drugs.push_back({name + testbuild::SampleText(12 + 7 * d, 300 + d, 0), own});
  }
  for (int c = 0; c < 10; ++c) {
    std::snprintf(name, sizeof(name), "class%02d ", c);
    std::vector<uint32_t> others, texts;
    for (int k = 0; k < 4; ++k) {
      others.push_back(random() % 10);
      texts.push_back(random() % 6);
    }
    shape.classes.push_back({name + testbuild::SampleText(12 + 8 * c, 400 + c, 0), others, texts});
  }
  for (int t = 0; t < 6; ++t) shape.texts.push_back("<p>" + testbuild::SampleText(40 + 30 * t, 500 + t, 0) + "</p>");
  return shape;
}

TEST(InteractionPageBytesTest, PagesAreUnchanged) {
  struct Case {
    const char* name;
    DrugBookShape shape;
    std::vector<std::u16string> cart;  // empty: every drug of the book
    PageDigest expected;
    bool linksAcrossRecords = false;  // the case is there for them
  };
  DrugBookShape several;
  several.drugs = {{"aspirin", {0}}, {"heparin", {1, 2}}, {"warfarin", {1}}, {"zeta", {0, 2}}};
  several.classes = {{"NSAID", {1, 0}, {0, 3}}, {"Anticoag", {0}, {1}}, {"Other", {1}, {2}}};
  several.texts = {"bleeding <b>risk</b>", "bleeding too", "other text", "same class"};
  DrugBookShape none = several;
  none.classes = {{"NSAID", {}, {}}, {"Anticoag", {}, {}}, {"Other", {}, {}}};
  DrugBookShape utf8 = MarkupShape();
  utf8.codePage = 65001;
  utf8.drugs = {{"A&B", {0, 1}}, {"cafeine", {2}}, {"x<y>", {1}}, {"zeta", {0, 2}}};
  utf8.classes[2].name = "Caf\xc3\xa9 \xe2\x82\xac";
  utf8.texts = {"<p>\xe2\x80\x9cquoted\xe2\x80\x9d &amp; \xf0\x9f\x92\x8a</p>", "plain", "caf\xc3\xa9", ""};
  const Case cases[] = {
      {"no pairs", none, {}, {0x310460c785530209ull, 2, 628}},
      {"several drugs", several, {}, {0x141628c1c8ed3ccfull, 2, 4166}},
      {"several drugs, one of them twice", several, {u"zeta", u"aspirin", u"zeta"}, {0xf8586c6e965d2616ull, 2, 1126}},
      {"markup and code page 1252 characters", MarkupShape(), {}, {0x4adec2ac9d84f13cull, 3, 5326}},
      {"UTF-8 labels and texts", utf8, {}, {0x5636f82d1f3791a0ull, 3, 5164}},
      {"many pairs", ManyShape(), {}, {0x913cc5394de4e2b5ull, 163, 660754}, true},
      {"texts longer than a record", LongShape(), {}, {0xfecf3702d62b78c9ull, 11, 39894}},
      {"long drug and class names", LongNamesShape(), {}, {0xf7fe69e84167a1a4ull, 82, 331464}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuiltDrugBook book = Build(c.shape);
    ASSERT_NE(book.store, nullptr);
    Cart cart(SharedWideString(u"interactions"));
    std::vector<std::u16string> items = c.cart;
    if (items.empty()) {
      // The drug names are ASCII or, in code page 1252, Latin-1: each
      // byte is its character.
      for (const DrugBookShape::Drug& d : c.shape.drugs) {
        std::u16string name;
        for (const char ch : d.name) name.push_back(static_cast<char16_t>(static_cast<uint8_t>(ch)));
        items.push_back(name);
      }
    }
    for (const std::u16string& item : items) cart.AddItem(SharedWideString(item.c_str()), SharedWideString());
    DrugInteractionSearch search;
    ASSERT_TRUE(RunSearch(book, &cart, &search)) << c.name;
    CartPageWriter writer(nullptr);
    ASSERT_EQ(writer.WriteInteractionPage(&search, SharedWideString(u"Prescription")), 0);
    std::unique_ptr<PalmDatabase> page(writer.Close());
    ASSERT_NE(page, nullptr);
    const PageDigest digest = Digest(page.get());
    EXPECT_EQ(digest.hash, c.expected.hash) << std::hex << "0x" << digest.hash << std::dec << ", " << digest.records
                                            << " records, " << digest.bytes << " bytes, "
                                            << search.FoundCount() << " pairs";
    EXPECT_EQ(digest.records, c.expected.records);
    if (c.linksAcrossRecords) {
      EXPECT_GT(LinksAcrossRecords(page.get()), 0u);
    }
    EXPECT_EQ(digest.bytes, c.expected.bytes);
    search.SetCart(nullptr);
    search.Clear();
  }
}

// The search reads each drug's and class's lists once and walks them for
// every pair: its items must be those of the pairs taken one by one, in
// the same order (the first drug's classes, then the second's, then the
// first class's list), each unordered pair of drug and class once. Random
// books with lists that repeat a class, drugs that repeat a class or share
// one, one-way interactions, and classes past the end of their texts.
TEST(InteractionSearchOrderTest, ItemsAreThoseOfThePairsTakenOneByOne) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    auto below = [&random](uint32_t n) { return static_cast<uint32_t>(random() % n); };
    DrugBookShape shape;
    const uint32_t drugCount = 2 + below(10), classCount = 1 + below(8), textCount = 1 + below(5);
    char name[16];
    for (uint32_t d = 0; d < drugCount; ++d) {
      std::snprintf(name, sizeof(name), "d%02u", d);
      std::vector<uint32_t> own;
      for (uint32_t n = below(4); n != 0; --n) own.push_back(below(classCount));
      shape.drugs.push_back({name, own});
    }
    for (uint32_t c = 0; c < classCount; ++c) {
      std::snprintf(name, sizeof(name), "c%02u", c);
      std::vector<uint32_t> others, texts;
      for (uint32_t n = below(6); n != 0; --n) others.push_back(below(classCount));
      // Sometimes fewer texts than classes: the classes past them have none.
      for (uint32_t n = others.size() - below(2) * below(static_cast<uint32_t>(others.size()) + 1); n != 0; --n) {
        texts.push_back(below(textCount));
      }
      shape.classes.push_back({name, others, texts});
    }
    for (uint32_t t = 0; t < textCount; ++t) shape.texts.push_back("text " + std::to_string(t));
    // The cart keeps a text once: a drug named again is not a new item.
    std::vector<uint32_t> cartDrugs;
    for (uint32_t n = 2 + below(8); n != 0; --n) {
      const uint32_t d = below(drugCount);
      if (std::find(cartDrugs.begin(), cartDrugs.end(), d) == cartDrugs.end()) cartDrugs.push_back(d);
    }
    // Items as entry numbers: drug, drug, class, class, text.
    using Item = std::vector<uint32_t>;
    std::vector<Item> expected;
    for (uint32_t i = 0; i < cartDrugs.size(); ++i) {
      for (uint32_t j = 0; j < cartDrugs.size(); ++j) {
        if (i == j) continue;
        const DrugBookShape::Drug& a = shape.drugs[cartDrugs[i]];
        const DrugBookShape::Drug& b = shape.drugs[cartDrugs[j]];
        for (const uint32_t classA : a.classes) {
          const DrugBookShape::Class& lists = shape.classes[classA];
          for (const uint32_t classB : b.classes) {
            for (size_t k = 0; k < lists.others.size() && k < lists.texts.size(); ++k) {
              if (lists.others[k] != classB) continue;
              const Item item{cartDrugs[i], cartDrugs[j], classA, classB, lists.texts[k]};
              const Item mirror{cartDrugs[j], cartDrugs[i], classB, classA};
              bool known = false;
              for (const Item& e : expected) {
                known = known || std::equal(item.begin(), item.begin() + 4, e.begin()) ||
                        std::equal(mirror.begin(), mirror.end(), e.begin());
              }
              if (!known) expected.push_back(item);
            }
          }
        }
      }
    }
    BuiltDrugBook book = Build(shape);
    ASSERT_NE(book.store, nullptr);
    Cart cart(SharedWideString(u"interactions"));
    for (const uint32_t d : cartDrugs) {
      const std::string& drug = shape.drugs[d].name;
      const std::u16string wide(drug.begin(), drug.end());
      cart.AddItem(SharedWideString(wide.c_str()), SharedWideString());
    }
    DrugInteractionSearch search;
    ASSERT_TRUE(RunSearch(book, &cart, &search));
    std::vector<Item> found;
    for (uint32_t f = 0; f < search.FoundCount(); ++f) {
      const FoundInteraction& item = search.FoundAt(f);
      auto number = [](IndexTable* table, const IndexEntryRef& ref) {
        return static_cast<uint32_t>(table->GetEntryNumber(ref));
      };
      found.push_back({number(search.DrugIndex(), item.firstDrug), number(search.DrugIndex(), item.secondDrug),
                       number(search.ClassIndex(), item.firstClass), number(search.ClassIndex(), item.secondClass),
                       number(search.TextIndex(), item.text)});
    }
    EXPECT_EQ(found, expected);
    search.SetCart(nullptr);
    search.Clear();
  }
}

}  // namespace
