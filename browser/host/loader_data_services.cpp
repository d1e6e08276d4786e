// The reader's data services for scripts (see loader_data_services.h).
#include "browser/host/loader_data_services.h"

#include "browser/addresses/location.h"
#include "browser/loader/document_loader.h"
#include "index/database/database.h"
#include "index/dbscript/book_data_services.h"
#include "script/values/script_status.h"
#include "storage/sources/document_source.h"

namespace {

// What OpenDatabase answers a script: an address that does not parse, and
// one that gives no database.
constexpr int32_t kAddressUnusable = 1;
// Shares its value with the bad-parameter-count status, so callers cannot tell the two apart.
constexpr int32_t kNoDatabase = kScriptBadParameterCount;

}  // namespace

int32_t LoaderDataServices::ExecuteQuery(DocumentSource* owner, const SharedWideString& query,
                                         ScriptValueStore* store, ScriptValueHandle* result) {
  return RunScriptQuery(owner, query, store, result);
}

bool LoaderDataServices::ResolveDatabaseAddress(DocumentSource* owner, const SharedWideString& address,
                                                Location* location) {
  // An owner without a document address, or no owner at all, leaves the address parsed without a
  // base.
  const Url* base = owner != nullptr && owner->GetUrl().state != kUrlEmpty ? &owner->GetUrl() : nullptr;
  if (!Location::Parse(location, address, base)) return false;
  // Only a database command gets its name argument rewritten; every other parsed address is used
  // as it stands.
  if (location->url.state != kUrlDatabaseCommand) return true;
  SharedWideString name;
  if (!FindQueryArgument(location->url.text, kQueryName, &name)) return true;
  // The name is decoded in place; a failed decoding, or a name that ApplyDatabaseName rejects,
  // makes the whole address fail.
  return PercentDecode(name, &name) && Location::ApplyDatabaseName(location, name);
}

int32_t LoaderDataServices::OpenDatabase(DocumentSource* owner, const SharedWideString& address,
                                         ScriptValueStore* store, ScriptValueHandle* result) {
  Location location;
  // The address is checked before the loader, so an unusable one answers 1 even when no loader is
  // set.
  if (!ResolveDatabaseAddress(owner, address, &location)) return kAddressUnusable;
  if (loader_ == nullptr) return kNoDatabase;
  DatabasePtr database;
  database.Adopt(loader_->LoadObjectDatabase(&location));
  if (!database) return kNoDatabase;
  return MakeDatabaseValue(database.Get(), store, result);
}
