// The loader's cart pages: the cart written as a generated book and opened;
// the interactions page over the drug book the settings name, refused for
// any other cart and when a cart item is unknown; nothing without the page
// elements' maker; the generated pages deleted when the loader starts and
// goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browser/loader/document_loader.h"
#include "browser/loader/generated_pages.h"
#include "foundation/encoded_string/encoded_string.h"
#include "foundation/files/file_mode.h"
#include "platform/files/files.h"
#include "storage/container/stream_factory.h"
#include "storage/documents/document.h"
#include "storage/documents/document_host.h"
#include "storage/settings/global_settings_file.h"
#include "tests/support/book_builder.h"
#include "tests/support/fake_document_host.h"
#include "tests/support/palm_database_builder.h"

// The cart the fake maker hands out; the only part of it these tests read is its name, which the
// writer puts in its journal line.
class Cart {
 public:
  // Empty until FakeMaker::GetCart fills it from the first name it is asked for. Later requests
  // leave it unchanged.
  std::u16string name;
};

// The file's own namespace: it compiles in one batch with its neighbours.
namespace cart_page_test {

namespace {

// Builds a SharedWideString from the text's null-terminated character pointer.
SharedWideString W(const std::u16string& text) { return SharedWideString(text.c_str()); }
// A zero length gives an empty string without calling Chars(), so an empty shared string is never
// read through its characters.
std::u16string S(const SharedWideString& text) {
  return text.length == 0 ? std::u16string() : std::u16string(text.Chars(), text.length);
}

constexpr const char16_t* kCartPage = u"\\data\\CorvellineAutogenCart.qvg";
constexpr const char16_t* kInteractionsPage = u"\\data\\CorvellineAutogenInteract.qvg";

// The header version defaults to 6. The drug-book cases pass 3, and the case of a book without
// header information passes 2. The first test reads back the book type set here from the opened
// page.
std::vector<uint8_t> PageBook(const std::string& text, uint32_t headerVersion = 6) {
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText(text, 1252);
  recipe.headerVersion = headerVersion;
  recipe.bookType = 774;
  return testbuild::BuildBook(recipe).Bytes();
}

// A path counts as existing when its attributes can be read. A missing file gives
// INVALID_FILE_ATTRIBUTES.
bool Exists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// An ordered record of the fakes' calls. The maker shares it with each writer and search it
// creates, so a test can compare the whole call sequence at once.
struct Journal {
  std::vector<std::string> calls;
};

// Writes a small book into the data folder for each page and opens it.
class FakeWriter : public InteractionPageWriter {
 public:
  // answer is the code every write returns. Zero writes the page file. Any other value is returned
  // unchanged and also makes Close give null.
  FakeWriter(Journal* journal, int32_t answer) : journal_(journal), answer_(answer) {}
  // Journaled so the tests see the loader delete the writer after Close.
  ~FakeWriter() override { journal_->calls.push_back("writer deleted"); }
  // For name=drugs&title=My%20cart this journals "cart page drugs / My cart", which shows the
  // title arrives already decoded.
  int32_t WriteCartPage(Cart* cart, const SharedWideString& title) override {
    journal_->calls.push_back("cart page " + Narrow(cart->name) + " / " + Narrow(S(title)));
    path_ = kCartPage;
    return Write("<p>cart</p>");
  }
  // The search passed in is ignored. Only the title is journaled before the interactions book is
  // written.
  int32_t WriteInteractionPage(InteractionSearch*, const SharedWideString& title) override {
    journal_->calls.push_back("interactions page / " + Narrow(S(title)));
    path_ = kInteractionsPage;
    return Write("<p>interactions</p>");
  }
  // Opens the page just written as a record database for the loader to show.
  PalmDatabase* Close() override {
    journal_->calls.push_back("close");
    // Null is returned when no page was written (empty path) or when the writer was told to fail.
    // This is how the failing-writer case reaches the loader.
    if (path_.empty() || answer_ != 0) return nullptr;
    int32_t error = 0;
    return OpenRecordDatabase(path_.c_str(), kFileModeRead | kFileModeOpenExisting, 0, 0, &error);
  }

 private:
  // Keeps each UTF-16 unit as one char. This gives readable journal lines only for ASCII text,
  // which is all these tests use.
  static std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }
  // A nonzero answer is returned without writing anything. Otherwise the result is 0 if the book
  // file was written and 1 if it was not.
  int32_t Write(const std::string& text) {
    if (answer_ != 0) return answer_;
    return testbuild::WriteDeviceFile(path_, PageBook(text)) ? 0 : 1;
  }
  Journal* journal_;
  int32_t answer_;
  // Set by the last page written; Close opens this path.
  std::u16string path_;
};

// queryAnswer is what RunQuery returns and runError is what Run reports, so each failure case can
// make one step of the check fail.
class FakeSearch : public InteractionSearch {
 public:
  FakeSearch(Journal* journal, int32_t queryAnswer, bool runError)
      : journal_(journal), queryAnswer_(queryAnswer), runError_(runError) {}
  ~FakeSearch() override { journal_->calls.push_back("search deleted"); }
  // Kept only so that RunQuery can journal whether a cart was set before the query ran.
  void SetCart(Cart* cart) override { cart_ = cart; }
  // Journals "query" only when the loader passed an opened store and had already set a cart. The
  // three numbers are ignored.
  int32_t RunQuery(PalmDatabase* store, uint32_t, uint32_t, uint32_t) override {
    journal_->calls.push_back(store != nullptr && cart_ != nullptr ? "query" : "query without store or cart");
    return queryAnswer_;
  }
  // Sets *error to runError and returns its opposite. The "an item is no known drug" case uses
  // this pair.
  bool Run(bool* error) override {
    journal_->calls.push_back("run");
    *error = runError_;
    return !runError_;
  }
  void Clear() override { journal_->calls.push_back("clear"); }

 private:
  Journal* journal_;
  Cart* cart_ = nullptr;
  int32_t queryAnswer_;
  bool runError_;
};

// One object serves as both the cart page maker and the cart source. Each writer and search it
// makes copies the answers current at creation and writes to the single journal.
class FakeMaker : public CartPageMaker, public CartSource {
 public:
  // The answers are copied here, so the failure cases must set them before Load creates the
  // writer.
  InteractionPageWriter* CreatePageWriter() override { return new FakeWriter(&journal, writeAnswer); }
  InteractionSearch* CreateInteractionSearch() override {
    return new FakeSearch(&journal, queryAnswer, runError);
  }
  // Returns the address of the single member cart, so every request sees the same object.
  Cart* GetCart(const SharedWideString& name) override {
    if (cart.name.empty()) cart.name = S(name);  // made on first use, the same cart after
    return &cart;
  }

  Journal journal;
  Cart cart;
  // The three answers are changed by the failure cases between loads. Zero and false make every
  // step succeed.
  int32_t writeAnswer = 0;
  int32_t queryAnswer = 0;
  bool runError = false;
};

// Generated pages go to the data folder this reports.
class DataEnvironment : public LoaderEnvironment {
 public:
  // False: no database address is loaded in this file.
  bool GetDatabaseFolder(SharedWideString*) override { return false; }
  bool GetDataFolder(SharedWideString* folder) override {
    *folder = W(u"\\data\\");
    return true;
  }
};

class CartPageTest : public ::testing::Test {
 protected:
  // The data folder is created before the loader is bound, because the writer and the deletion
  // test both write into it. The settings file is opened before it is handed to BindCartPages.
  void SetUp() override {
    // The result is ignored, so a folder left by an earlier test does no harm.
    CreateDirectoryW(u"\\data", nullptr);
    host.SetApplication(&application);
    loader = std::make_unique<DocumentLoader>();
    // No catalogue and default script services: cart pages need neither.
    loader->Bind(&host, &environment, nullptr, ScriptPageServices());
    EncodedString path;
    path.FromWide(u"\\settings.qvr");
    ASSERT_EQ(settings.OpenOrCreate(path, false), RecordResult::kOk);
    // The maker is passed twice, once as the page maker and once as the cart source.
    loader->BindCartPages(&maker, &settings, &maker);
  }

  // Adopts the reference Load returns. reported receives whether the loader itself reported a
  // failure.
  DocumentSourcePtr Load(const std::u16string& address, bool* reported = nullptr) {
    Location location;
    EXPECT_TRUE(Location::Parse(&location, W(address), nullptr));
    DocumentSourcePtr source;
    source.Adopt(loader->Load(&location, reported));
    return source;
  }

  // Stores the path's raw UTF-16 bytes, two per character, as the settings text. For example,
  // \drugs.prc is 10 characters and gives 20 bytes.
  void NameInteractionsBook(const std::u16string& path) {
    std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(path.data()),
                               reinterpret_cast<const uint8_t*>(path.data() + path.size()));
    ASSERT_EQ(settings.SetText252(bytes.data(), static_cast<uint32_t>(bytes.size())), RecordResult::kOk);
  }

  FakeDocumentHostApplication application;
  DocumentHost host;
  DataEnvironment environment;
  GlobalSettingsFile settings;
  FakeMaker maker;
  std::unique_ptr<DocumentLoader> loader;
};

TEST_F(CartPageTest, TheCartIsWrittenAndOpenedAsABook) {
  DocumentSourcePtr page = Load(u"oeb:cart?name=drugs&title=My%20cart");
  ASSERT_TRUE(page);
  ASSERT_NE(page->GetDocument(), nullptr);
  EXPECT_EQ(page->GetDocument()->GetBookType(), 774u);
  EXPECT_EQ(maker.journal.calls,
            (std::vector<std::string>{"cart page drugs / My cart", "close", "writer deleted"}));
  // One entry: the page just opened, still held by page.
  EXPECT_EQ(loader->CachedCount(), 1u);
  EXPECT_TRUE(application.calls.empty());
}

TEST_F(CartPageTest, InteractionsAreSearchedInTheBookTheSettingsName) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\drugs.prc", PageBook("<p>drug book</p>", 3)));
  NameInteractionsBook(u"\\drugs.prc");
  DocumentSourcePtr page = Load(u"oeb:cart?name=interactions&title=Found&action=check");
  ASSERT_TRUE(page);
  // The drug book is queried and the check is run before the page is written. The search is
  // cleared before the writer closes, and both objects are deleted after Close.
  EXPECT_EQ(maker.journal.calls, (std::vector<std::string>{"query", "run", "interactions page / Found", "clear",
                                                           "close", "search deleted", "writer deleted"}));
}

TEST_F(CartPageTest, FailuresAnswerNullQuietly) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\drugs.prc", PageBook("<p>drug book</p>", 3)));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\old.prc", PageBook("<p>old</p>", 2)));
  struct Case {
    const char* what;
    std::u16string address;
    std::u16string settingsPath;  // empty: none stored
    int32_t writeAnswer = 0;
    int32_t queryAnswer = 0;
    bool runError = false;
  };
  // A case with an empty settings path leaves the previous case's stored path in place. Only the
  // first case runs with no path stored.
  const Case cases[] = {
      {"no interactions book in the settings", u"oeb:cart?name=interactions&action=check", u""},
      {"an action on another cart", u"oeb:cart?name=drugs&action=check", u"\\drugs.prc"},
      {"the interactions book is missing", u"oeb:cart?name=interactions&action=check", u"\\none.prc"},
      {"a book without header information", u"oeb:cart?name=interactions&action=check", u"\\old.prc"},
      {"the indexes do not open", u"oeb:cart?name=interactions&action=check", u"\\drugs.prc", 0, 1},
      {"an item is no known drug", u"oeb:cart?name=interactions&action=check", u"\\drugs.prc", 0, 0, true},
      {"the writer fails", u"oeb:cart?name=drugs", u"", 5},
      {"the settings name a cart page", u"oeb:cart?name=interactions&action=check",
       u"oeb:cart?name=interactions&action=x"},
  };
  // Each case gets a fresh loader so the cache starts empty. The host, settings and maker are
  // kept, so the journal grows across cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loader = std::make_unique<DocumentLoader>();
    loader->Bind(&host, &environment, nullptr, ScriptPageServices());
    loader->BindCartPages(&maker, &settings, &maker);
    if (!c.settingsPath.empty()) NameInteractionsBook(c.settingsPath);
    maker.writeAnswer = c.writeAnswer;
    maker.queryAnswer = c.queryAnswer;
    maker.runError = c.runError;
    // Starts true, so the check below proves that Load set it to false.
    bool reported = true;
    EXPECT_FALSE(Load(c.address, &reported));
    EXPECT_FALSE(reported) << "the view reports the failure itself";
    // A failed page leaves nothing in the cache.
    EXPECT_EQ(loader->CachedCount(), 0u);
  }
  EXPECT_TRUE(application.calls.empty());
}

// A loader that was never given BindCartPages answers null and never calls the maker.
TEST_F(CartPageTest, NoCartPageWithoutThePageElements) {
  DocumentLoader bare;
  bare.Bind(&host, &environment, nullptr, ScriptPageServices());
  Location location;
  ASSERT_TRUE(Location::Parse(&location, W(u"oeb:cart?name=drugs"), nullptr));
  EXPECT_EQ(bare.Load(&location, nullptr), nullptr);
  EXPECT_TRUE(maker.journal.calls.empty());
}

TEST_F(CartPageTest, GeneratedPagesGoWhenTheLoaderStartsAndEnds) {
  // The four files test the name rule. The prefixed .qvg files go, while a file without the prefix
  // and a prefixed .prc file stay.
  const std::vector<uint8_t> bytes = PageBook("<p>x</p>");
  ASSERT_TRUE(testbuild::WriteDeviceFile(kCartPage, bytes));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\data\\CorvellineAutogenOther.qvg", bytes));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\data\\Corvelline.qvg", bytes));
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\data\\CorvellineAutogenCart.prc", bytes));
  {
    DocumentLoader starting;
    starting.Bind(&host, &environment, nullptr, ScriptPageServices());
    // These are already gone right after Bind, before any cart page is made.
    EXPECT_FALSE(Exists(kCartPage));
    EXPECT_FALSE(Exists(u"\\data\\CorvellineAutogenOther.qvg"));
    EXPECT_TRUE(Exists(u"\\data\\Corvelline.qvg"));
    EXPECT_TRUE(Exists(u"\\data\\CorvellineAutogenCart.prc"));
    // Bound only after the deletion checks, so the new page made below is the only .qvg page
    // present.
    starting.BindCartPages(&maker, &settings, &maker);
    Location location;
    ASSERT_TRUE(Location::Parse(&location, W(u"oeb:cart?name=drugs"), nullptr));
    DocumentSourcePtr page;
    page.Adopt(starting.Load(&location, nullptr));
    ASSERT_TRUE(page);
    EXPECT_TRUE(Exists(kCartPage));
  }
  // The page is removed when the loader is destroyed, even though it was written during this
  // loader's life.
  EXPECT_FALSE(Exists(kCartPage)) << "deleted as the loader went";
  DeleteGeneratedPages(SharedWideString());  // no folder: nothing happens
}

}  // namespace

}  // namespace cart_page_test
