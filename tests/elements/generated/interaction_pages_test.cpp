// The drug-interaction search over a small drug book (drugs, classes and
// texts as three indexes), and the cart and interactions pages written
// from it: pairs found once, both orders examined, entry numbers outside
// their index flagged, names and texts escaped.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "elements/generated/cart_page_writer.h"
#include "elements/generated/drug_interaction_search.h"
#include "elements/log/cart.h"
#include "foundation/language/localized_strings_testing.h"
#include "index/tables/index_table.h"
#include "platform/testing/profile.h"
#include "storage/container/palm_database.h"
#include "storage/container/stream_factory.h"
#include "tests/support/fake_view_application.h"
#include "tests/support/index_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace interaction_pages_test {

namespace {

using testbuild::IndexEntry;
using testbuild::IndexRecipe;

SharedWideString W(const std::u16string& text) {
  SharedWideString out;
  if (!text.empty()) {
    EXPECT_TRUE(out.FromChars(text.data(), static_cast<uint32_t>(text.size())));
  }
  return out;
}

using testbuild::LabelledEntry;

IndexRecipe Recipe(std::vector<IndexEntry> entries) {
  IndexRecipe recipe;
  recipe.entries = std::move(entries);
  return recipe;
}

// The drug book's three indexes in one in-memory store.
struct DrugBook {
  std::unique_ptr<PalmDatabase> store;
  uint32_t records[3] = {};

  DrugBook() {
    int32_t error = 0;
    store.reset(OpenRecordDatabase(u"\\drugs.corv", kDatabaseModeMemoryOnly | 0x17, MakeFourCC("CORV"),
                                   MakeFourCC("BOOK"), &error));
    // Class 0 interacts with 1 and with itself; 1 with 0 (both ways); 2
    // lists 1 but 1 does not list 2 (one way); 3 names a text past the end.
    const IndexRecipe indexes[3] = {
        Recipe({LabelledEntry("aspirin", {{40, {0}}}), LabelledEntry("bad", {{40, {9}}}),
                LabelledEntry("broken", {{40, {3}}}), LabelledEntry("plain", {}),
                LabelledEntry("warfarin", {{40, {1}}}), LabelledEntry("zeta", {{40, {0, 2}}})}),
        Recipe({LabelledEntry("NSAID", {{23, {1, 0}}, {37, {0, 3}}}), LabelledEntry("Anticoag", {{23, {0}}, {37, {1}}}),
                LabelledEntry("Other", {{23, {1}}, {37, {2}}}), LabelledEntry("Broken", {{23, {0}}, {37, {99}}})}),
        Recipe({LabelledEntry("bleeding <b>risk</b>", {}), LabelledEntry("bleeding too", {}),
                LabelledEntry("other text", {}), LabelledEntry("same class", {})}),
    };
    for (int i = 0; i < 3; ++i) {
      records[i] = store->GetRecordCount();
      IndexRecipe recipe = indexes[i];
      // Drug names are keys without regard to case, so that two cart items
      // can name the same drug.
      if (i == 0) recipe.ordt = testbuild::CaseFoldingOrdt();
      for (const std::vector<uint8_t>& bytes : testbuild::BuildIndexRecords(recipe).records) {
        RecordBuffer* record = store->InsertRecord(store->GetRecordCount(), static_cast<uint32_t>(bytes.size()));
        EXPECT_NE(record, nullptr);
        record->Write(0, bytes.data(), static_cast<uint32_t>(bytes.size()));
        store->ReleaseRecord(record, true);
      }
    }
  }
};

struct SearchOutcome {
  bool error = false;
  std::vector<std::string> found;  // "drug/drug/class/class/text"
};

std::string Label(IndexTable* table, const IndexEntryRef& ref) {
  SharedWideString text;
  EXPECT_TRUE(table->GetLabel(ref, &text));
  return std::string(text.Chars(), text.Chars() + text.length);
}

SearchOutcome Search(DrugBook& book, const std::vector<std::u16string>& items, DrugInteractionSearch* search) {
  Cart cart(W(u"interactions"));
  for (const std::u16string& item : items) cart.AddItem(W(item), W(u""));
  SearchOutcome outcome;
  search->SetCart(&cart);
  EXPECT_EQ(search->RunQuery(book.store.get(), book.records[0], book.records[1], book.records[2]), 0);
  search->Run(&outcome.error);
  for (uint32_t i = 0; i < search->FoundCount(); ++i) {
    const FoundInteraction& f = search->FoundAt(i);
    outcome.found.push_back(Label(search->DrugIndex(), f.firstDrug) + "/" + Label(search->DrugIndex(), f.secondDrug) +
                            "/" + Label(search->ClassIndex(), f.firstClass) + "/" +
                            Label(search->ClassIndex(), f.secondClass) + "/" + Label(search->TextIndex(), f.text));
  }
  search->SetCart(nullptr);
  return outcome;
}

TEST(DrugInteractionSearchTest, FindsEachInteractionOnceAndFlagsBadInput) {
  struct Case {
    const char* name;
    std::vector<std::u16string> items;
    bool error;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"one item", {u"warfarin"}, false, {}},
      {"two-way classes give one pair",
       {u"aspirin", u"warfarin"},
       false,
       {"aspirin/warfarin/NSAID/Anticoag/bleeding <b>risk</b>"}},
      {"two class pairs between the same drugs",
       {u"zeta", u"warfarin"},
       false,
       {"zeta/warfarin/NSAID/Anticoag/bleeding <b>risk</b>", "zeta/warfarin/Other/Anticoag/other text"}},
      {"a drug without classes", {u"plain", u"aspirin"}, false, {}},
      {"the same drug twice, its class interacting with itself",
       {u"aspirin", u"Aspirin"},
       false,
       {"aspirin/aspirin/NSAID/NSAID/same class"}},
      {"a drug not in the index", {u"aspirin", u"aspirine"}, true, {}},
      {"a drug before the first key", {u"aardvark", u"aspirin"}, true, {}},
      {"a drug past the last key", {u"aspirin", u"zzz"}, true, {}},
      {"an empty item", {u"aspirin", u""}, true, {}},
      {"a class number past the class index", {u"bad", u"aspirin"}, true, {}},
      {"a text number past the text index", {u"broken", u"aspirin"}, true, {}},
  };
  DrugBook book;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrugInteractionSearch search;
    const SearchOutcome outcome = Search(book, c.items, &search);
    EXPECT_EQ(outcome.error, c.error);
    if (!c.error) {
      EXPECT_EQ(outcome.found, c.found);
    }
    search.Clear();
  }
}

// A search run again (after Clear, as a page is written) lists what that
// run found: nothing of an earlier cart stays, and the same cart again is
// found again.
TEST(DrugInteractionSearchTest, ASearchRunAgainListsOnlyThatRunsPairs) {
  DrugBook book;
  DrugInteractionSearch search;
  const std::vector<std::string> aspirinWarfarin = {"aspirin/warfarin/NSAID/Anticoag/bleeding <b>risk</b>"};
  EXPECT_EQ(Search(book, {u"aspirin", u"warfarin"}, &search).found, aspirinWarfarin);
  search.Clear();
  EXPECT_EQ(Search(book, {u"plain", u"aspirin"}, &search).found, std::vector<std::string>{});
  search.Clear();
  EXPECT_EQ(Search(book, {u"aspirin", u"warfarin"}, &search).found, aspirinWarfarin);
  search.Clear();
  // Run answers whether this run found a pair, whatever ran before.
  Cart cart(W(u"interactions"));
  cart.AddItem(W(u"aspirin"), W(u""));
  cart.AddItem(W(u"warfarin"), W(u""));
  search.SetCart(&cart);
  ASSERT_EQ(search.RunQuery(book.store.get(), book.records[0], book.records[1], book.records[2]), 0);
  bool error = false;
  EXPECT_TRUE(search.Run(&error));
  EXPECT_FALSE(error);
  search.SetCart(nullptr);
  search.Clear();
}

TEST(DrugInteractionSearchTest, TheSameDrugTwiceIsAPair) {
  DrugBook book;
  DrugInteractionSearch search;
  ASSERT_EQ(search.RunQuery(book.store.get(), book.records[0], book.records[1], book.records[2]), 0);
  // The cart keys its items by text, so a drug paired with itself is
  // offered directly: found once, its mirror being itself.
  IndexEntryRef aspirin;
  ASSERT_TRUE(search.DrugIndex()->LookupKey(u"aspirin", 7, &aspirin, false));
  IndexEntryRef nsaid = search.ClassIndex()->MakeEntryRef(0);
  IndexEntryRef text = search.TextIndex()->MakeEntryRef(3);
  const FoundInteraction item{aspirin, aspirin, nsaid, nsaid, text};
  EXPECT_EQ(search.IsPairKnown(item), 1);
  EXPECT_EQ(search.IsPairKnown(item), 0);
  EXPECT_EQ(search.FoundCount(), 1u);
  search.Clear();
}

// The known-pair check against the plain one it replaced (each new item
// compared with every one found so far), over runs of items drawn from
// few drugs and classes so that repeats and mirrors are common, and a run
// long enough to grow the check's index several times.
TEST(DrugInteractionSearchTest, KnownPairsMatchTheLinearCheck) {
  struct Case {
    const char* name;
    uint32_t seed;
    int items;
    int drugs;
    int classes;
  };
  const Case cases[] = {
      {"one drug, one class", 1, 50, 1, 1},
      {"two drugs, mirrors", 2, 200, 2, 2},
      {"few drugs, many repeats", 3, 2000, 5, 3},
      {"many drugs, few repeats", 4, 4000, 300, 20},
      {"drugs in several records", 5, 5000, 40, 40},
  };
  auto linearKnown = [](const std::vector<FoundInteraction>& known, const FoundInteraction& item) {
    for (const FoundInteraction& k : known) {
      const bool same = k.firstDrug == item.firstDrug && k.secondDrug == item.secondDrug &&
                        k.firstClass == item.firstClass && k.secondClass == item.secondClass;
      const bool mirror = k.firstDrug == item.secondDrug && k.secondDrug == item.firstDrug &&
                          k.firstClass == item.secondClass && k.secondClass == item.firstClass;
      if (same || mirror) return true;
    }
    return false;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(c.seed);
    auto ref = [&](int range) {
      const int n = static_cast<int>(random() % static_cast<uint32_t>(range));
      // Spread over records as well as entries, as a big index is.
      return IndexEntryRef{n % 3, n / 3};
    };
    DrugInteractionSearch search;
    std::vector<FoundInteraction> expected;
    for (int i = 0; i < c.items; ++i) {
      const FoundInteraction item{ref(c.drugs), ref(c.drugs), ref(c.classes), ref(c.classes), ref(7)};
      const bool known = linearKnown(expected, item);
      if (!known) expected.push_back(item);
      ASSERT_EQ(search.IsPairKnown(item), known ? 0 : 1) << "item " << i;
    }
    ASSERT_EQ(search.FoundCount(), expected.size());
    for (uint32_t i = 0; i < search.FoundCount(); ++i) {
      const FoundInteraction& f = search.FoundAt(i);
      EXPECT_TRUE(f.firstDrug == expected[i].firstDrug && f.secondDrug == expected[i].secondDrug &&
                  f.firstClass == expected[i].firstClass && f.secondClass == expected[i].secondClass &&
                  f.text == expected[i].text)
          << "item " << i;
    }
  }
}

std::string PageText(PalmDatabase* db) {
  std::u16string text;
  for (uint16_t r = 1; r < db->GetRecordCount(); ++r) {
    RecordBuffer* buffer = db->LockRecord(r, false);
    for (uint32_t i = 0; i + 1 < buffer->GetSize(); i += 2) {
      text.push_back(static_cast<char16_t>(buffer->GetData()[i] << 8 | buffer->GetData()[i + 1]));
    }
    db->ReleaseRecord(buffer, false);
  }
  return std::string(text.begin(), text.end());  // the pages here are ASCII
}

// The interaction page of a search, written with the fake view's texts;
// empty when it could not be written.
std::string WrittenInteractionPage(DrugInteractionSearch* search) {
  FakeViewEnvironment environment;
  CartPageWriter writer(&environment);
  EXPECT_EQ(writer.WriteInteractionPage(search, W(u"Rx")), 0);
  std::unique_ptr<PalmDatabase> db(writer.Close());
  return db != nullptr ? PageText(db.get()) : std::string();
}

uint32_t PageType(PalmDatabase* db) {
  RecordBuffer* buffer = db->LockRecord(0, false);
  const uint8_t* h = buffer->GetData();
  const uint32_t type = static_cast<uint32_t>(h[24] << 24 | h[25] << 16 | h[26] << 8 | h[27]);
  db->ReleaseRecord(buffer, false);
  return type;
}

TEST(CartPageWriterTest, InteractionsPageLinksEachPairToItsText) {
  DrugBook book;
  DrugInteractionSearch search;
  Search(book, {u"zeta", u"warfarin"}, &search);
  FakeViewEnvironment environment;
  CartPageWriter writer(&environment);
  ASSERT_EQ(writer.WriteInteractionPage(&search, W(u"Rx")), 0);
  std::unique_ptr<PalmDatabase> db(writer.Close());
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(PageType(db.get()), kInteractionPageType);
  const std::string text = PageText(db.get());
  EXPECT_NE(text.find("<b>2&nbsp;interaction(s)</b>"), std::string::npos);
  // Each list link names the position of its pair's heading.
  for (const char* heading : {"zeta (<b>NSAID</b>) - warfarin", "zeta (<b>Other</b>) - warfarin"}) {
    const size_t at = text.find(heading);
    ASSERT_NE(at, std::string::npos);
    const size_t anchor = text.rfind("<img", at);
    char digits[9];
    snprintf(digits, sizeof(digits), "%08zu", 2 * anchor);  // positions count bytes
    EXPECT_NE(text.find(std::string("filepos=\"") + digits + "\""), std::string::npos) << heading;
  }
  EXPECT_NE(text.find("bleeding <b>risk</b><br/>&nbsp;<br/>"), std::string::npos);
}

// Pairs that share an interaction text (zeta, aspirin and Aspirin meet
// each other through NSAID and NSAID, "same class"), among others: each
// heading is followed by its own pair's text, however often the page has
// written that text before.
TEST(CartPageWriterTest, EachHeadingIsFollowedByItsPairsText) {
  DrugBook book;
  DrugInteractionSearch search;
  const SearchOutcome outcome = Search(book, {u"zeta", u"warfarin", u"aspirin", u"Aspirin"}, &search);
  ASSERT_FALSE(outcome.error);
  // Search() has let the cart go: the labels are read from the indexes.
  const std::string text = WrittenInteractionPage(&search);
  ASSERT_FALSE(text.empty());
  int shared = 0;
  for (uint32_t i = 0; i < search.FoundCount(); ++i) {
    const FoundInteraction& f = search.FoundAt(i);
    const std::string own = Label(search.TextIndex(), f.text);
    for (uint32_t j = 0; j < i; ++j) shared += Label(search.TextIndex(), search.FoundAt(j).text) == own ? 1 : 0;
    const std::string heading = Label(search.DrugIndex(), f.firstDrug) + " (<b>" +
                                Label(search.ClassIndex(), f.firstClass) + "</b>) - " +
                                Label(search.DrugIndex(), f.secondDrug) + " (<b>" +
                                Label(search.ClassIndex(), f.secondClass) + "</b>)<br/>&nbsp;<br/>";
    EXPECT_NE(text.find(heading + own + "<br/>&nbsp;<br/>"), std::string::npos) << heading;
  }
  EXPECT_GT(shared, 0) << ::testing::PrintToString(outcome.found);  // the case this test is for
}

// A text index of more entries than the page keeps labels for: each text
// is read where a pair names it, into room of its own, the drugs and
// classes beside it read from their records at once as ever. Pairs that
// name the last entry, an early one and the last again each have their
// own text after their heading.
TEST(CartPageWriterTest, TextsOfAnIndexTooLargeToKeepAreReadWhereNamed) {
  constexpr uint32_t kTexts = 8200;  // past the 8192 labels a page keeps
  IndexRecipe indexes[3] = {
      Recipe({LabelledEntry("a", {{40, {0}}}), LabelledEntry("b", {{40, {1}}}), LabelledEntry("c", {{40, {2}}}),
              LabelledEntry("d", {{40, {1}}})}),
      Recipe({LabelledEntry("C0", {{23, {1, 2}}, {37, {kTexts - 1, 5}}}), LabelledEntry("C1", {}),
              LabelledEntry("C2", {})}),
      {},
  };
  indexes[2].entries.resize(kTexts);
  char name[16];
  for (uint32_t t = 0; t < kTexts; ++t) {
    std::snprintf(name, sizeof(name), "t%05u", t);
    indexes[2].entries[t].label.assign(name, name + 6);
  }
  DrugBook book;  // its store, with these indexes after its own
  for (int i = 0; i < 3; ++i) {
    book.records[i] = book.store->GetRecordCount();
    for (const std::vector<uint8_t>& bytes : testbuild::BuildIndexRecords(indexes[i]).records) {
      RecordBuffer* record =
          book.store->InsertRecord(book.store->GetRecordCount(), static_cast<uint32_t>(bytes.size()));
      ASSERT_NE(record, nullptr);
      record->Write(0, bytes.data(), static_cast<uint32_t>(bytes.size()));
      book.store->ReleaseRecord(record, true);
    }
  }
  DrugInteractionSearch search;
  const SearchOutcome outcome = Search(book, {u"a", u"b", u"c", u"d"}, &search);
  ASSERT_FALSE(outcome.error);
  ASSERT_GT(search.TextIndex()->GetTotalEntries(), 8192u);
  const std::vector<std::string> expected = {"a/b/C0/C1/t08199", "a/c/C0/C2/t00005", "a/d/C0/C1/t08199"};
  ASSERT_EQ(outcome.found, expected);
  const std::string text = WrittenInteractionPage(&search);
  ASSERT_FALSE(text.empty());
  size_t from = 0;
  for (const char* section : {"a (<b>C0</b>) - b (<b>C1</b>)<br/>&nbsp;<br/>t08199<br/>&nbsp;<br/>",
                              "a (<b>C0</b>) - c (<b>C2</b>)<br/>&nbsp;<br/>t00005<br/>&nbsp;<br/>",
                              "a (<b>C0</b>) - d (<b>C1</b>)<br/>&nbsp;<br/>t08199<br/>&nbsp;<br/>"}) {
    from = text.find(section, from);
    ASSERT_NE(from, std::string::npos) << section;
  }
}

// The page fills its link template with a link field and two drugs and its
// heading template with five values and no link. A translation of another
// shape fails the page, nothing half-written handed on; one of the same
// shape with other text around its placeholders is written with it.
TEST(CartPageWriterTest, TemplatesOfAnotherShapeFailThePage) {
  constexpr uint32_t kLink = 5459;
  constexpr uint32_t kHeading = 5461;
  struct Case {
    const char* name;
    uint32_t stringId;
    std::u16string text;
    const char* written;  // null: the page fails
  };
  const Case cases[] = {
      {"a link without its field", kLink, u"<li>###drug1### - ###drug2###</li>", nullptr},
      {"a link of one drug", kLink, u"<li><a filepos=\"###HREF###\">###drug1###</a>", nullptr},
      {"a link whose field is not first", kLink, u"<a>###drug1###</a><a filepos=\"###HREF###\">###drug2###</a>",
       nullptr},
      {"a link of a value too many", kLink, u"<a filepos=\"###HREF###\">###a### ###b### ###c###</a>", nullptr},
      {"a heading of four values", kHeading, u"###icon### ###a### ###b### ###c###<br/>", nullptr},
      {"a heading with a link", kHeading, u"<a filepos=\"###HREF###\">###a### ###b### ###c### ###d###</a>",
       nullptr},
      {"another text around the link's values", kLink, u"<p><a filepos=\"###HREF###\">###x### / ###y###</a></p>",
       "\">zeta / warfarin</a></p>"},
      {"another text around the heading's values", kHeading, u"[###i###] ###a###: ###b### | ###c###: ###d###<hr/>",
       "[236] zeta: Other | warfarin: Anticoag<hr/>"},
  };
  DrugBook book;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrugInteractionSearch search;
    Search(book, {u"zeta", u"warfarin"}, &search);
    FakeViewEnvironment environment;
    environment.texts[c.stringId] = c.text;
    CartPageWriter writer(&environment);
    const int32_t failed = writer.WriteInteractionPage(&search, W(u"Rx"));
    std::unique_ptr<PalmDatabase> db(writer.Close());
    if (c.written == nullptr) {
      EXPECT_EQ(failed, 1);
      EXPECT_EQ(db, nullptr);
      continue;
    }
    ASSERT_EQ(failed, 0);
    ASSERT_NE(db, nullptr);
    EXPECT_NE(PageText(db.get()).find(c.written), std::string::npos) << PageText(db.get());
  }
}

TEST(CartPageWriterTest, NoPairsSaySo) {
  DrugBook book;
  DrugInteractionSearch search;
  Search(book, {u"aspirin"}, &search);
  CartPageWriter writer(nullptr);
  ASSERT_EQ(writer.WriteInteractionPage(&search, W(u"")), 0);
  std::unique_ptr<PalmDatabase> db(writer.Close());
  EXPECT_NE(PageText(db.get()).find("There are no interactions."), std::string::npos);
}

TEST(CartPageWriterTest, CartPageEscapesNamesTitlesAndItems) {
  FakeViewEnvironment environment;
  Cart cart(W(u"a'b\"c\\"));
  cart.AddItem(W(u"x<y & z"), W(u""));
  CartPageWriter writer(&environment);
  ASSERT_EQ(writer.WriteCartPage(&cart, W(u"T 5%")), 0);
  std::unique_ptr<PalmDatabase> db(writer.Close());
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(PageType(db.get()), kCartPageType);
  const std::string expected =
      "<html><body><div align=center height=\"3 pt\"><b>1&nbsp;item(s)</b></div><br/>"
      "<div align=center height=\"3 pt\"><a onclick=\"cart.submit('a\\'b\\&quot;c\\\\','T 5%25')\">"
      "Compute interactions</a></div><br/>"
      "<a onclick=\"cart.remove('a\\'b\\&quot;c\\\\', 0)\"><img src=\"oeb:qvr_iconlib$235\" align=\"middle\" "
      "border=\"0\" /></a>&nbsp;x&lt;y &amp; z<br/>"
      "<div align=center><a onclick=\"cart.reset('a\\'b\\&quot;c\\\\')\">Delete all</a></div>"
      "&nbsp;<br/><b>Tip:</b> to delete an item, click on its icon <img src=\"oeb:qvr_iconlib$235\" "
      "align=\"middle\" border=\"0\" /><br/>"
      "<div align=\"center\"><a onclick=\"document.goto_first_page()\">Top</a> - "
      "<a onclick=\"document.close()\">Close</a></div></body></html>";
  EXPECT_EQ(PageText(db.get()), expected);
}

TEST(CartPageWriterTest, EmptyCartHasNoButtons) {
  Cart cart(W(u"list"));
  CartPageWriter writer(nullptr);
  ASSERT_EQ(writer.WriteCartPage(&cart, W(u"T")), 0);
  std::unique_ptr<PalmDatabase> db(writer.Close());
  const std::string text = PageText(db.get());
  EXPECT_NE(text.find("<b>0&nbsp;item(s)</b>"), std::string::npos);
  EXPECT_NE(text.find("This list is empty."), std::string::npos);
  EXPECT_EQ(text.find("cart.submit"), std::string::npos);
  EXPECT_EQ(text.find("cart.reset"), std::string::npos);
}

std::u16string WidePageText(PalmDatabase* db) {
  std::u16string text;
  for (uint16_t r = 1; r < db->GetRecordCount(); ++r) {
    RecordBuffer* buffer = db->LockRecord(r, false);
    for (uint32_t i = 0; i + 1 < buffer->GetSize(); i += 2) {
      text.push_back(static_cast<char16_t>(buffer->GetData()[i] << 8 | buffer->GetData()[i + 1]));
    }
    db->ReleaseRecord(buffer, false);
  }
  return text;
}

// With a French user the pages come from the French templates, through the
// environment and through the program's own table (the installed maker has
// no environment); the values go in as in English.
class FrenchPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    devtest::ResetLanguageOffset();
    devtest::DeviceProfile profile = devtest::Profile();
    profile.language = 0x040C;
    devtest::SetProfile(profile);
  }
  void TearDown() override { devtest::ResetLanguageOffset(); }
};

TEST_F(FrenchPagesTest, CartAndInteractionPagesSpeakFrench) {
  FakeViewEnvironment environment;
  for (ViewEnvironment* env : {static_cast<ViewEnvironment*>(&environment), static_cast<ViewEnvironment*>(nullptr)}) {
    SCOPED_TRACE(env == nullptr ? "the program's table" : "the environment");
    Cart cart(W(u"ordonnance"));
    cart.AddItem(W(u"aspirine & co"), W(u""));
    CartPageWriter writer(env);
    ASSERT_EQ(writer.WriteCartPage(&cart, W(u"Mes m\u00e9dicaments")), 0);
    std::unique_ptr<PalmDatabase> page(writer.Close());
    ASSERT_NE(page, nullptr);
    const std::u16string text = WidePageText(page.get());
    for (const char16_t* part :
         {u"<b>1&nbsp;\u00e9l\u00e9ment(s)</b>",
          u"cart.submit('ordonnance','Mes m\u00e9dicaments')\">Calculer les interactions</a>",
          u"&nbsp;aspirine &amp; co<br/>", u"cart.reset('ordonnance')\">Tout supprimer</a>",
          u"<b>Astuce :</b>", u">Haut</a> - <a onclick=\"document.close()\">Fermer</a>"}) {
      EXPECT_NE(text.find(part), std::u16string::npos) << std::string(text.begin(), text.end());
    }

    Cart empty(W(u"liste"));
    CartPageWriter emptyWriter(env);
    ASSERT_EQ(emptyWriter.WriteCartPage(&empty, W(u"T")), 0);
    std::unique_ptr<PalmDatabase> emptyPage(emptyWriter.Close());
    const std::u16string emptyText = WidePageText(emptyPage.get());
    EXPECT_NE(emptyText.find(u"<b>0&nbsp;\u00e9l\u00e9ment(s)</b>"), std::u16string::npos);
    EXPECT_NE(emptyText.find(u"<p>Cette liste est vide.</p>"), std::u16string::npos);
    EXPECT_EQ(emptyText.find(u"Calculer"), std::u16string::npos);

    DrugBook book;
    for (const std::vector<std::u16string>& items :
         {std::vector<std::u16string>{u"aspirin"}, std::vector<std::u16string>{u"zeta", u"warfarin"}}) {
      DrugInteractionSearch search;
      Search(book, items, &search);
      CartPageWriter pageWriter(env);
      ASSERT_EQ(pageWriter.WriteInteractionPage(&search, W(u"Ordonnance")), 0);
      std::unique_ptr<PalmDatabase> interactions(pageWriter.Close());
      ASSERT_NE(interactions, nullptr);
      const std::u16string found = WidePageText(interactions.get());
      if (items.size() == 1) {
        EXPECT_NE(found.find(u"<p>Il n'y a aucune interaction.</p>"), std::u16string::npos);
      } else {
        EXPECT_NE(found.find(u"<b>2&nbsp;interaction(s)</b>"), std::u16string::npos);
        EXPECT_NE(found.find(u"zeta (<b>Other</b>) - warfarin (<b>Anticoag</b>)"), std::u16string::npos);
        EXPECT_NE(found.find(u">Fermer</a>"), std::u16string::npos);
      }
      search.Clear();
    }
  }
}

}  // namespace

}  // namespace interaction_pages_test
