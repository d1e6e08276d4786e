// Script values of queries and databases (see book_data_services.h).
#include "index/dbscript/book_data_services.h"

#include "index/database/database.h"
#include "index/dbscript/database_record_set.h"
#include "index/query/index_query_result.h"
#include "index/query/index_query_translator.h"
#include "platform/memory/allocator.h"
#include "script/builtins/builtin_arguments.h"
#include "script/values/script_status.h"

int32_t RunScriptQuery(DocumentSource* owner, const SharedWideString& query, ScriptValueStore* store,
                       ScriptValueHandle* result) {
  // A nonzero code from RunIndexQuery is passed back as it is; a zero code with no answer object
  // is reported as lack of memory.
  IndexQueryResultPtr answer;
  const int32_t code = RunIndexQuery(query, owner, &answer);
  if (code != 0) return code;
  if (!answer) return kScriptNoMemory;
  // The record set stands on the result's first entry.
  return answer->CreateRecordSet(RecordPosition::Of(0), store, result) == 0 ? kScriptOk : kScriptNoMemory;
}

// A null database gives kScriptNoMemory before any object is allocated.
int32_t MakeDatabaseValue(Database* database, ScriptValueStore* store, ScriptValueHandle* result) {
  if (database == nullptr) return kScriptNoMemory;
  int32_t status = kScriptOk;
  // The code returned is whatever ResultFreshObject reports through the pointer it returns. Status
  // starts at kScriptOk, so only that call can change it.
  return *ResultFreshObject(&status, store, DeviceNew<DatabaseScriptObject>(database), result);
}
