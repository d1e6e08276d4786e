// What sql_execute and OpenDatabase give a script, made from the index
// library's own objects: a look-up query run over a document's tables
// answers a record set standing on the result's first entry, and an opened
// object database answers its script object. Where the database comes from
// (the loader, by address) is the browser's business (LoaderDataServices).
#pragma once

#include <cstdint>

#include "foundation/wide_string/shared_wide_string.h"
#include "script/values/script_value.h"

class Database;
class DocumentSource;
class ScriptValueStore;

// Runs the query over the owner's tables (RunIndexQuery); *result becomes a
// record set on the first entry. 0, or the query's failure code (19, 20;
// 1 for lack of memory).
int32_t RunScriptQuery(DocumentSource* owner, const SharedWideString& query, ScriptValueStore* store,
                       ScriptValueHandle* result);
// *result becomes a new Database script object over the database (which
// it counts up). 0, or 1 for lack of memory.
int32_t MakeDatabaseValue(Database* database, ScriptValueStore* store, ScriptValueHandle* result);
