// sql_execute of the host object base over the index library's query
// values: a query's record set walked from a script and the query's
// failure codes. (OpenDatabase goes through the browser's loader; its tests
// live with the document view.)
#include <gtest/gtest.h>

#include <string>

#include "index/dbscript/book_data_services.h"
#include "script/bytecode/compiled_script.h"
#include "script/compiler/compiler.h"
#include "script/frames/scope_chain.h"
#include "script/host/script_host_object.h"
#include "script/interpreter/interpreter.h"
#include "script/interpreter/interpreter_builtins.h"
#include "script/interpreter/script_run.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"
#include "tests/index/index_test_books.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace book_data_services_test {

using testbuild::IndexEntry;
using testbuild::IndexRecipe;

namespace {

// Stands in for the data services that scripts reach through the host. ExecuteQuery hands the
// query, together with the document that owns it, to RunScriptQuery, so its status comes back to
// the script unchanged.
class QueryServices final : public ScriptDataServices {
 public:
  int32_t ExecuteQuery(DocumentSource* owner, const SharedWideString& query, ScriptValueStore* store,
                       ScriptValueHandle* result) override {
    return RunScriptQuery(owner, query, store, result);
  }
  int32_t OpenDatabase(DocumentSource*, const SharedWideString&, ScriptValueStore*, ScriptValueHandle*) override {
    // OpenDatabase is refused outright, so any script call that reaches it ends with
    // kScriptNotImplemented.
    return kScriptNotImplemented;
  }
};

// The host the builtins are installed over. Its data document is the book's source, and it has no
// application environment or document context. Run reads the script's `out` from its members.
class BookHost : public ScriptHostObject {
 public:
  explicit BookHost(DocumentSource* source) : source_(source) {}
  ScriptAppEnvironment* GetAppEnvironment(int32_t, int32_t) override { return nullptr; }
  ScriptDocumentContext* GetDocumentContext() override { return nullptr; }
  ScriptDataServices* GetDataServices() override { return &services_; }
  DocumentSource* GetDataDocument() override { return source_; }

 private:
  DocumentSource* source_;
  QueryServices services_;
};

// "words": ant, cab, cat, dog, named in the naming table.
indextest::IndexBook MakeBook() {
  std::vector<testbuild::DictionaryWord> words;
  // Every word gets the same definition text, so only the keys tell the entries apart.
  for (const char* w : {"ant", "cab", "cat", "dog"}) words.push_back({w, "d"});
  IndexRecipe main = testbuild::DictionaryIndex(words);
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText("Words.", 1252);
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  // The naming table stores record numbers relative to this base, hence the `h - base` below.
  const uint32_t base = testbuild::BookRecordBase(built);
  const uint32_t h = testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(main), 0);
  IndexRecipe naming;
  IndexEntry table;
  table.label = indextest::Bytes("words");
  // Under tag 1 the naming entry "words" gives the main index's record, as an offset from base, so
  // queries can name that table.
  table.values[1] = {h - base};
  naming.entries = {table};
  testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(naming), 7);
  return indextest::OpenIndexBook(built.Bytes());
}

class DataServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The chain needs its store before any value is pushed onto it.
    chain_.SetStore(&store_);
    int32_t status = kScriptOk;
    // Both calls report through `status` and return a pointer to the result code, which is
    // dereferenced and checked. A failure here stops the test before the scope chain exists.
    ASSERT_EQ(*InstallBuiltinObjects(&interpreter_, &status, &store_, &global_, &host_), kScriptOk);
    ASSERT_EQ(*chain_.PushValue(&status, global_, true), kScriptOk);
  }
  void TearDown() override {
    // Clean-up runs in reverse: the chain lets go of global_ before the store releases it, and
    // then the host drops its members.
    chain_.Clear();
    store_.Release(&global_);
    host_.ReleaseMembers();
  }

  // The text of the script's variable `out`, or the status the run ended with.
  std::string Run(const std::u16string& text) {
    CompiledScript* script = new CompiledScript();
    // The script is reference counted. This reference is balanced by Release after the run,
    // whether it compiled or not.
    script->AddReference();
    ScriptCompileError compileError;
    int32_t status = kScriptOk;
    SharedWideString source;
    source.FromChars(text.data(), static_cast<uint32_t>(text.size()));
    if (!CompileScript(source, script, &compileError)) {
      // A compile failure is reported like a run failure, as a status, so tests can tell the two
      // apart only by its number.
      status = kScriptCannotParse;
    } else {
      RunCompiledScript(&interpreter_, &status, script, chain_, &store_, global_, nullptr, nullptr);
    }
    script->Release();
    // A failed run yields "status N", for example "status 19" for a query the grammar refuses.
    if (status != kScriptOk) return "status " + std::to_string(status);
    const int32_t index = host_.FindMember(SharedWideString(u"out"));
    if (index < 0) return "<none>";
    SharedWideString value;
    store_.ToString(&status, host_.MemberValue(static_cast<uint32_t>(index)), &value, 0);
    return indextest::Narrow(value);
  }

  // Members are initialised in declaration order, so book_ exists before host_ takes its source.
  indextest::IndexBook book_ = MakeBook();
  ScriptValueStore store_;
  ScriptInterpreter interpreter_;
  BookHost host_{book_.source.Get()};
  ScriptValueHandle global_ = kScriptEmptyHandle;
  ScriptScopeChain chain_;
};

TEST_F(DataServicesTest, QueriesAnswerRecordSets) {
  EXPECT_EQ(Run(u"rs = sql_execute(\"select * from words where orth like 'c%'\"); out = '';"
                u"while (!rs.EOF) { out += rs.orth + ' '; rs.MoveNext(); }"),
            "cab cat ");
  // An empty record set starts at EOF but not at BOF.
  EXPECT_EQ(Run(u"rs = sql_execute(\"select * from words where orth like 'x%'\"); out = rs.EOF + ' ' + rs.BOF;"),
            "true false");
  EXPECT_EQ(Run(u"sql_execute('select from');"), "status 19");
  EXPECT_EQ(Run(u"sql_execute('select * from nothing');"), "status 20");
  // A call with no query argument stops with status 13 before any query is run.
  EXPECT_EQ(Run(u"sql_execute();"), "status 13");
}

}  // namespace

}  // namespace book_data_services_test
