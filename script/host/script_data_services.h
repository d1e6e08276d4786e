// ScriptDataServices: what the host object base's `sql_execute` and
// `OpenDatabase` reach: the look-up queries over a document's indexes and
// the object databases. One object serves a whole window set (the browser's
// loader keeps it); each call names the document it runs for (the owner:
// the source whose tables a query names and whose address relative
// addresses are resolved against; may be null). A host without services
// answers those calls with status 15.
#pragma once

#include <cstdint>

#include "foundation/wide_string/shared_wide_string.h"
#include "script/values/script_value.h"

class DocumentSource;
class ScriptValueStore;

class ScriptDataServices {
 public:
  // Runs the query text over the owner's tables; *result (released first)
  // becomes a record set standing on the result's first entry. The query's
  // failure code is the status (1 when it gives none).
  virtual int32_t ExecuteQuery(DocumentSource* owner, const SharedWideString& query, ScriptValueStore* store,
                               ScriptValueHandle* result) = 0;
  // Opens the object database at the address (resolved against the
  // owner's); *result becomes its script object. 1 for an address that
  // does not parse, 13 when no database comes back.
  virtual int32_t OpenDatabase(DocumentSource* owner, const SharedWideString& address, ScriptValueStore* store,
                               ScriptValueHandle* result) = 0;

 protected:
  ~ScriptDataServices() = default;
};
