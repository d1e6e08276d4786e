// The record set over one object-database table: cursor, columns as
// properties, finding rows, and the table's view for list widgets.
#include "index/dbscript/database_record_set.h"

#include <cstring>

#include "script/builtins/builtin_arguments.h"
#include "script/values/atoms.h"
#include "script/values/script_status.h"
#include "script/values/value_store.h"

namespace {

// Row cursors are non-negative slot indices or one of these two sentinels. NextRowFrom and
// PreviousRowFrom return a sentinel when no row lies in that direction.
constexpr int32_t kCursorBeforeStart = -1;
constexpr int32_t kCursorPastEnd = -2;
// Member code of a column (its index is the sub-code).
constexpr int32_t kColumnMember = 0;

// Atoms in the ranges MoveNext..MoveLast and AddNew..MoveRandom are the set's own methods and
// properties, so the order of the atom enumeration decides which names qualify. Any other name is
// looked up as a column.
bool IsDatabaseRecordSetAtom(int32_t atom) {
  return (atom >= kAtom_MoveNext && atom <= kAtom_MoveLast) || (atom >= kAtom_AddNew && atom <= kAtom_MoveRandom);
}

// Strings must have equal length and identical code units, so case counts. For empty strings
// memcmp is skipped and Chars() is not read.
bool SameText(const SharedWideString& a, const SharedWideString& b) {
  return a.length == b.length && (a.length == 0 || std::memcmp(a.Chars(), b.Chars(), a.length * sizeof(WCHAR)) == 0);
}

}  // namespace

// The constructor takes a database reference and locks the table if the index names one.
// LockCount() > 0 then makes AddField and RemoveField answer error 03 while this set lives.
DatabaseRecordSet::DatabaseRecordSet(Database* database, int32_t tableIndex)
    : tableIndex_(tableIndex), database_(database) {
  database_->AddRef();
  if (ObjectTable* table = GetTable()) table->Lock();
}

// The destructor looks the table up again, because it may be gone by now. It unlocks the table
// before releasing the database, since GetTable goes through database_.
DatabaseRecordSet::~DatabaseRecordSet() {
  if (ObjectTable* table = GetTable()) table->Unlock();
  database_->Release();
}

// Returns 1 when this call deleted the object, otherwise 0. A caller must not touch the set after
// a 1.
int32_t DatabaseRecordSet::Release() {
  if (--referenceCount_ > 0) return 0;
  delete this;
  return 1;
}

// The table is looked up on every use rather than cached, so each caller checks for null.
ObjectTable* DatabaseRecordSet::GetTable() const { return database_->GetTable(tableIndex_); }

// ---- Stepping over deleted rows

int32_t DatabaseRecordSet::NextRowFrom(int32_t row) const {
  const ObjectTable* table = GetTable();
  // Past the end stays past the end. Without a table there is no row to step to.
  if (table == nullptr || row == kCursorPastEnd) return kCursorPastEnd;
  // Before-start, like any negative row, is passed as -1, so the walk starts from the table's
  // beginning.
  const int32_t next = table->NextRow(row < 0 ? -1 : row);
  // A negative answer from the table becomes kCursorPastEnd, so callers only ever see a row or a
  // sentinel.
  return next < 0 ? kCursorPastEnd : next;
}

int32_t DatabaseRecordSet::PreviousRowFrom(int32_t row) const {
  const ObjectTable* table = GetTable();
  // Before-start stays before-start, mirroring NextRowFrom.
  if (table == nullptr || row == kCursorBeforeStart) return kCursorBeforeStart;
  // From past the end, or from any negative row, the search starts at RowSlots(). That is one
  // beyond the last slot, so the last row itself can be returned; with 5 slots, MoveLast asks for
  // the row before 5.
  const int32_t from = row == kCursorPastEnd || row < 0 ? static_cast<int32_t>(table->RowSlots()) : row;
  const int32_t previous = table->PreviousRow(from);
  return previous < 0 ? kCursorBeforeStart : previous;
}

// ---- Finding

bool DatabaseRecordSet::Matches(int32_t row) const {
  const ObjectTable* table = GetTable();
  // A null cell never matches, whether the search is for text or for a number.
  if (table == nullptr || table->IsNull(row, findColumn_)) return false;
  if (table->IsTextColumn(findColumn_)) {
    const SharedWideString* text = table->GetText(row, findColumn_);
    return text != nullptr && SameText(*text, findText_);
  }
  // Cells are stored unsigned, so the search number is cast the same way; a search for -1 matches
  // a cell holding 0xFFFFFFFF.
  if (table->IsNumericColumn(findColumn_))
    return table->GetNumber(row, findColumn_) == static_cast<uint32_t>(findNumber_);
  // A column that is neither text nor numeric never matches.
  return false;
}

int32_t DatabaseRecordSet::FindNextMatch(int32_t position) {
  // With no search set up, or with its column not found, the search ends past the end.
  if (findColumn_ < 0) return kCursorPastEnd;
  // The search starts after `position`, so FindNext from a matching row moves on to the next match
  // instead of staying put.
  for (int32_t row = NextRowFrom(position); row >= 0; row = NextRowFrom(row))
    if (Matches(row)) return row;
  return kCursorPastEnd;
}

void DatabaseRecordSet::FindColumnValue(const SharedWideString& column, const SharedWideString& text,
                                        int32_t number) {
  const ObjectTable* table = GetTable();
  findColumn_ = table != nullptr ? table->FindColumn(column) : -1;
  // Both the text and the number are kept whatever the column kind; Matches picks one by the
  // column's type.
  findText_.Assign(text);
  findNumber_ = number;
  // The search begins before the first row, so the cursor lands on the first match, or past the
  // end when there is none.
  current_ = findColumn_ < 0 ? kCursorPastEnd : FindNextMatch(kCursorBeforeStart);
}

// ---- Script members

int32_t* DatabaseRecordSet::ResolveMember(int32_t* status, const ScriptNameToken& name, ScriptMemberRef* ref,
                                          uint8_t) {
  *status = kScriptOk;
  // Only plain names asked on the set itself resolve; indexed access and members of members are
  // unknown.
  if (!ref->IsSelf() || name.IsIndex()) {
    *status = kScriptMemberUnknown;
    return status;
  }
  // A method or property atom wins over a column of the same name.
  if (IsDatabaseRecordSetAtom(name.atom)) {
    ref->owner = this;
    ref->memberCode = name.atom;
    return status;
  }
  const ObjectTable* table = GetTable();
  // Any other name is tried as a column of the current table; without a table it is unknown.
  const int32_t column = table != nullptr ? table->FindColumn(name.text) : -1;
  if (column < 0) {
    *status = kScriptMemberUnknown;
    return status;
  }
  ref->owner = this;
  // All columns share member code 0 and are told apart by subCode. GetMemberValue and
  // SetMemberValue treat code 0 as a column.
  ref->memberCode = kColumnMember;
  ref->subCode = column;
  return status;
}

int32_t* DatabaseRecordSet::GetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                                           ScriptValueHandle* result, int32_t) {
  *status = kScriptOk;
  const ObjectTable* table = GetTable();
  const uint32_t rows = table != nullptr ? table->RowSlots() : 0;
  if (ref.IsSelf()) {
    static const char16_t kText[] = u"[Object RecordSet]";
    return ResultString(status, store, SharedWideString(kText), result);
  }
  // BOF is true only at the before-start sentinel, not when the cursor sits on the first row.
  if (ref.memberCode == kAtom_BOF) return ResultBoolean(status, store, current_ == kCursorBeforeStart, result);
  // EOF holds at the past-end sentinel and for any cursor at or beyond RowSlots. The unsigned cast
  // turns -1 into 0xFFFFFFFF, so at before-start EOF also reads true, and with zero slots every
  // cursor reads EOF.
  if (ref.memberCode == kAtom_EOF)
    return ResultBoolean(status, store, current_ == kCursorPastEnd || static_cast<uint32_t>(current_) >= rows, result);
  // Any other member code cannot be read, and a column cannot be read without a table.
  if (ref.memberCode != kColumnMember || table == nullptr) {
    *status = kScriptCannotGet;
    return status;
  }
  const int32_t column = ref.subCode;
  const ObjectColumn* c = table->GetColumn(column);
  // A column can be read only if it exists and the cursor sits on a present row.
  if (c == nullptr || !c->Exists() || !table->IsPresent(current_)) {
    *status = kScriptCannotGet;
    return status;
  }
  // The old value in *result is released before a new one is stored there.
  store->Release(result);
  // A null cell reads as a script null, made as an object with no native pointer.
  if (table->IsNull(current_, column)) return store->NewObject(status, nullptr, result);  // null
  if (table->IsTextColumn(column)) {
    const SharedWideString* text = table->GetText(current_, column);
    // A text column with no stored string also reads as null.
    if (text == nullptr) return store->NewObject(status, nullptr, result);
    return ResultString(status, store, *text, result);
  }
  const uint32_t number = table->GetNumber(current_, column);
  // Cells are unsigned 32-bit values. Those above 0x7FFFFFFF go out as doubles so they stay
  // positive: 3000000000 reads as 3e9, not as a negative integer.
  if (number > 0x7FFFFFFFu) return ResultNumber(status, store, static_cast<double>(number), result);
  return ResultInteger(status, store, static_cast<int32_t>(number), result);
}

int32_t* DatabaseRecordSet::SetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                                           ScriptValueHandle value) {
  *status = kScriptOk;
  ObjectTable* table = GetTable();
  if (ref.memberCode != kColumnMember || ref.IsSelf()) {
    *status = kScriptNoMemory;  // only columns can be set
    return status;
  }
  const int32_t column = ref.subCode;
  const ObjectColumn* c = table != nullptr ? table->GetColumn(column) : nullptr;
  // Writing needs the same conditions as reading: an existing column and a present current row.
  if (c == nullptr || !c->Exists() || !table->IsPresent(current_)) {
    *status = kScriptCannotSet;
    return status;
  }
  if (table->IsTextColumn(column)) {
    SharedWideString text;
    // The value is converted to a string first. If the conversion fails its status is returned and
    // nothing is written.
    if (*store->ToString(status, value, &text, 0) != kScriptOk) return status;
    // A failed SetText is reported as lack of memory.
    if (table->SetText(current_, column, text) != 0) *status = kScriptNoMemory;
    return status;
  }
  int32_t number = 0;
  // Non-text columns take an integer, and negatives are stored as their bit pattern. -1 is written
  // as 0xFFFFFFFF and reads back as 4294967295, a double.
  if (*store->ToInteger(status, value, &number) != kScriptOk) return status;
  table->SetNumber(current_, column, static_cast<uint32_t>(number));
  return status;
}

int32_t* DatabaseRecordSet::Invoke(int32_t* status, const ScriptMemberRef& ref, uint32_t argumentCount,
                                   ScriptOperandStack* stack, ScriptValueHandle* result) {
  *status = kScriptOk;
  ObjectTable* table = GetTable();
  const uint32_t rows = table != nullptr ? table->RowSlots() : 0;
  switch (ref.memberCode) {
    case kAtom_MoveNext:
      // MoveNext from past the end stays there; from before the start it goes to the first present
      // row.
      current_ = NextRowFrom(current_);
      return status;
    case kAtom_MovePrevious:
      // MovePrevious from before the start stays there; from past the end it goes to the last
      // present row.
      current_ = PreviousRowFrom(current_);
      return status;
    case kAtom_MoveFirst:
      current_ = NextRowFrom(kCursorBeforeStart);
      return status;
    case kAtom_MoveLast:
      current_ = PreviousRowFrom(kCursorPastEnd);
      return status;
    case kAtom_AddNew: {
      // AddNew moves the cursor to the appended row. A failed append, or no table, reports lack of
      // memory and leaves the cursor where it was.
      const int32_t row = table != nullptr ? table->AppendEmptyRow() : -1;
      if (row < 0) *status = kScriptNoMemory;
      else current_ = row;
      return status;
    }
    case kAtom_Delete:
      // Delete needs the cursor on a real slot; at either sentinel it returns an
      // unhandled-exception status.
      if (current_ < 0 || static_cast<uint32_t>(current_) >= rows) {
        *status = kScriptUnhandledException;
        return status;
      }
      // rows is 0 without a table, so reaching this line means the table exists.
      table->DeleteRow(current_);
      // The RowOrdinal cache counts present rows up to cachedRow_. Deleting at or before that row
      // would make the count stale, so the cache is dropped.
      if (current_ <= cachedRow_) cachedRow_ = -1;
      // The cursor moves to the next present row after the deleted one, or past the end if there
      // is none.
      current_ = NextRowFrom(current_);
      return status;
    case kAtom_FindFirst: {
      // FindFirst needs a column name and a value to search for.
      if (argumentCount < 2) {
        *status = kScriptBadParameterCount;
        return status;
      }
      SharedWideString name;
      if (*ArgumentToString(status, stack, argumentCount, 0, &name) != kScriptOk) return status;
      const int32_t column = table != nullptr ? table->FindColumn(name) : -1;
      // An unknown column is not an error status: the script gets the error 06 text as its result,
      // and the cursor and any earlier search stay as they were.
      if (column < 0) return ResultString(status, CallStore(stack), SharedWideString(kDatabaseError06), result);
      SharedWideString text;
      int32_t number = 0;
      // The value argument is read as text or as an integer, depending on the column's kind.
      if (table->IsTextColumn(column)) {
        if (*ArgumentToString(status, stack, argumentCount, 1, &text) != kScriptOk) return status;
      } else if (*ArgumentToInteger(status, stack, argumentCount, 1, &number) != kScriptOk) {
        return status;
      }
      FindColumnValue(name, text, number);
      // Success answers an empty string, where failure answers a non-empty message.
      return ResultString(status, CallStore(stack), SharedWideString(), result);
    }
    case kAtom_FindNext:
      // FindNext continues the last FindFirst from the cursor; with no search set up it goes past
      // the end.
      current_ = FindNextMatch(current_);
      return status;
    case kAtom_MoveRandom: {
      // MoveRandom draws a slot in [0, rows) and takes the first present row after it. When no row
      // follows, it wraps to the first row: with 5 slots, a draw of 4 and no row after it gives
      // the first row.
      const int32_t first = NextRowFrom(kCursorBeforeStart);
      if (rows == 0 || first < 0) {
        current_ = kCursorPastEnd;  // no rows, or every row deleted
        return status;
      }
      // The modulo keeps the drawn slot below RowSlots even if random_ yields any 32-bit value.
      const int32_t drawn = static_cast<int32_t>(random_.Next() % rows);
      const int32_t next = NextRowFrom(drawn);
      current_ = next >= 0 ? next : first;
      return status;
    }
    default:
      *status = kScriptMemberUnknown;
      return status;
  }
}

// Attachment to the store holds exactly one reference, and attached_ makes a repeated event a
// no-op. The Release on the released event may delete the set.
void DatabaseRecordSet::NotifyStore(int32_t event, ScriptValueStore*) {
  if (event == kScriptStoreAttached && attached_ == 0) {
    attached_ = 1;
    AddRef();
  } else if (event == kScriptStoreReleased && attached_ != 0) {
    attached_ = 0;
    Release();
  }
}

// ---- The table's view

RecordPosition DatabaseRecordSet::Next(RecordPosition position) {
  // Positions carry a row or a sentinel as their ordinal, so list views step by the same rules as
  // the script cursor.
  return RecordPosition::Of(NextRowFrom(position.GetOrdinal()));
}

RecordPosition DatabaseRecordSet::Previous(RecordPosition position) {
  return RecordPosition::Of(PreviousRowFrom(position.GetOrdinal()));
}

// Returns false unless the named column is a text column, the row is present and the cell is not
// null. *text is written only on success.
bool DatabaseRecordSet::NamedText(int32_t row, const char16_t* name, SharedWideString* text) const {
  const ObjectTable* table = GetTable();
  if (table == nullptr) return false;
  const int32_t column = table->FindColumn(SharedWideString(name));
  if (column < 0 || !table->IsTextColumn(column) || !table->IsPresent(row) || table->IsNull(row, column))
    return false;
  const SharedWideString* value = table->GetText(row, column);
  if (value == nullptr) return false;
  text->Assign(*value);
  return true;
}

void DatabaseRecordSet::GetText(RecordPosition position, SharedWideString* text) {
  text->Clear();
  const ObjectTable* table = GetTable();
  const int32_t row = position.GetOrdinal();
  if (table == nullptr || !table->IsPresent(row)) return;
  // The first text column in column order gives the row's text. The loop stops there even when
  // that cell is null, leaving the text empty rather than trying later columns.
  for (int32_t c = table->FirstColumn(); c >= 0; c = table->NextColumn(c)) {
    if (!table->IsTextColumn(c)) continue;
    const SharedWideString* value = table->IsNull(row, c) ? nullptr : table->GetText(row, c);
    if (value != nullptr) text->Assign(*value);
    return;
  }
}

void DatabaseRecordSet::GetFormattedText(RecordPosition position, SharedWideString* text) {
  text->Clear();
  const int32_t row = position.GetOrdinal();
  // The "formatted" column is preferred. "orth" is used when "formatted" is absent, not text, or
  // null on this row.
  if (!NamedText(row, u"formatted", text)) NamedText(row, u"orth", text);
}

int32_t DatabaseRecordSet::GetIcon(RecordPosition position) {
  const ObjectTable* table = GetTable();
  const int32_t row = position.GetOrdinal();
  if (table == nullptr || !table->IsPresent(row)) return -1;
  static const char16_t kIcon[] = u"icon";
  const int32_t column = table->FindColumn(SharedWideString(kIcon));
  if (column < 0 || !table->IsNumericColumn(column) || table->IsNull(row, column)) return -1;
  const int32_t value = static_cast<int32_t>(table->GetNumber(row, column));
  // Stored values 0 to 3 are mapped through this table, so 2 yields its third entry. Other values
  // are returned as they are, while a missing or null icon gives -1.
  static const int32_t kIcons[] = {224, 225, 231, 230};
  return value >= 0 && value < 4 ? kIcons[value] : value;
}

void DatabaseRecordSet::GetShortId(RecordPosition position, SharedWideString* text) {
  text->Clear();
  NamedText(position.GetOrdinal(), u"shortid", text);
}

// With next false this gives the set's own table name. With next true it gives the following
// table's name, wrapping to the first table, and false when the wrap leads back to this table.
bool DatabaseRecordSet::GetSourceName(SharedWideString* text, bool next) {
  text->Clear();
  int32_t table = tableIndex_;
  if (next) {
    table = database_->NextTable(tableIndex_);
    if (table < 0) table = database_->FirstTable();
    if (table == tableIndex_ || table < 0) return false;
  }
  const SharedWideString* name = database_->TableName(table);
  if (name == nullptr) return false;
  text->Assign(*name);
  return true;
}

void DatabaseRecordSet::SetTitle(const SharedWideString& title) { database_->SetTitle(title); }

// Converting a row to an ordinal is left to the table; without a table the answer is -1.
int32_t DatabaseRecordSet::PositionToOrdinal(RecordPosition position) {
  const ObjectTable* table = GetTable();
  return table != nullptr ? table->RowToOrdinal(position.GetOrdinal()) : -1;
}

// Without a table every ordinal maps to the past-end position.
RecordPosition DatabaseRecordSet::OrdinalToPosition(int32_t ordinal) {
  const ObjectTable* table = GetTable();
  return RecordPosition::Of(table != nullptr ? table->OrdinalToRow(ordinal) : kCursorPastEnd);
}

int32_t DatabaseRecordSet::GetCount() {
  const ObjectTable* table = GetTable();
  return table != nullptr ? static_cast<int32_t>(table->CountRows()) : 0;
}

// The ordinal of a row (present rows up to it), counted on from the cached
// row when the row lies after it; from row 0 otherwise.
int32_t DatabaseRecordSet::RowOrdinal(int32_t row) {
  // The table is used here without a null test, so callers must check it first, as GetIndexOf
  // does.
  const ObjectTable* table = GetTable();
  int32_t from = 0;
  int32_t ordinal = 0;
  // The cache is reused only if its row lies at or before the asked row and is still present. With
  // row 10 cached at ordinal 7, asking for row 14 counts slots 11 to 14 on top of 7.
  if (cachedRow_ >= 0 && cachedRow_ <= row && table->IsPresent(cachedRow_)) {
    from = cachedRow_ + 1;
    ordinal = cachedOrdinal_;
  }
  // Counting stops at RowSlots, so a row beyond the table counts only the slots that exist.
  for (int32_t r = from; r <= row && static_cast<uint32_t>(r) < table->RowSlots(); ++r) {
    // Every slot examined is tallied, across calls.
    ++ordinalRowsCounted_;
    if (table->IsPresent(r)) ++ordinal;
  }
  // The cache is stored for any row, but a later call reuses it only if that row is present.
  cachedRow_ = row;
  cachedOrdinal_ = ordinal;
  return ordinal;
}

int32_t DatabaseRecordSet::GetIndexOf(RecordPosition position) {
  const ObjectTable* table = GetTable();
  const int32_t row = position.GetOrdinal();
  if (table == nullptr || row < 0) return -1;
  // The ordinal includes the row itself, so subtracting one gives a 0-based index. With rows 0 and
  // 2 present, row 2 has ordinal 2 and index 1.
  return RowOrdinal(row) - 1;
}

// ---- The database's script face

const char16_t kDatabaseError01[] =
    u"Database ERROR 01: the table already exists or there is not enough memory to create it.";
// These texts are script results, not statuses; DatabaseSaveErrorText also starts from error 04.
const char16_t kDatabaseError02[] = u"Database ERROR 02: table not found";
const char16_t kDatabaseError03[] =
    u"Database ERROR 03: the table is locked. Discard existing RecorSet objects and try again.";
const char16_t kDatabaseError04[] = u"Database ERROR 04: could not save the database.";
const char16_t kDatabaseError05[] = u"Database ERROR 05: not enough memory for this operation.";
const char16_t kDatabaseError06[] = u"Database ERROR 06: column not found";
const char16_t kDatabaseError07[] =
    u"Database ERROR 07: cannot create column because it already exists with a different type";

// The script object holds one database reference for its whole life.
DatabaseScriptObject::DatabaseScriptObject(Database* database) : database_(database) { database_->AddRef(); }

DatabaseScriptObject::~DatabaseScriptObject() { database_->Release(); }

int32_t* DatabaseScriptObject::ResolveMember(int32_t* status, const ScriptNameToken& name, ScriptMemberRef* ref,
                                             uint8_t) {
  *status = kScriptOk;
  const int32_t atom = name.atom;
  // The database's members are the atoms OpenTable..DropTable plus Save; it has no readable
  // properties.
  const bool method = (atom >= kAtom_OpenTable && atom <= kAtom_DropTable) || atom == kAtom_Save;
  // Only a fresh reference (memberCode -1) can resolve; indexed names and non-method names are
  // unknown.
  if (ref->memberCode != -1 || !method || name.IsIndex()) {
    *status = kScriptMemberUnknown;
    return status;
  }
  ref->owner = this;
  ref->memberCode = atom;
  return status;
}

int32_t* DatabaseScriptObject::GetMemberValue(int32_t* status, const ScriptMemberRef& ref, ScriptValueStore* store,
                                              ScriptValueHandle* result, int32_t) {
  *status = kScriptOk;
  // Only the object itself can be read, as a fixed text.
  if (ref.IsSelf()) {
    static const char16_t kText[] = u"[Object Database]";
    return ResultString(status, store, SharedWideString(kText), result);
  }
  *status = kScriptCannotGet;
  return status;
}

namespace {

// The arguments of a database method as texts (the first `texts`) and the
// type number last for AddField.
int32_t* ReadNames(int32_t* status, ScriptOperandStack* stack, uint32_t count, uint32_t texts,
                   SharedWideString* out) {
  // Reading stops at the first failed conversion and returns its status; names read before it stay
  // filled.
  for (uint32_t i = 0; i < texts; ++i)
    if (*ArgumentToString(status, stack, count, i, &out[i]) != kScriptOk) return status;
  return status;
}

}  // namespace

int32_t* DatabaseScriptObject::Invoke(int32_t* status, const ScriptMemberRef& ref, uint32_t argumentCount,
                                      ScriptOperandStack* stack, ScriptValueHandle* result) {
  *status = kScriptOk;
  const int32_t method = ref.memberCode;
  uint32_t needed = 0;
  switch (method) {
    case kAtom_OpenTable:
    case kAtom_CreateTable:
    case kAtom_DropTable:
      needed = 1;
      break;
    case kAtom_RemoveField:
      needed = 2;
      break;
    case kAtom_AddField:
      needed = 3;
      break;
    case kAtom_Save:
      break;
    default:
      *status = kScriptMemberUnknown;
      return status;
  }
  if (argumentCount < needed) {
    *status = kScriptBadParameterCount;
    return status;
  }
  ScriptValueStore* store = CallStore(stack);
  SharedWideString names[2];
  // At most two texts are read, the table name and then the field name. AddField's third argument,
  // the type, is read later as an integer.
  if (*ReadNames(status, stack, argumentCount, needed < 2 ? needed : 2, names) != kScriptOk) return status;
  // Every method except OpenTable answers a string: empty on success, otherwise the error message.
  auto answer = [&](const char16_t* text) {
    return ResultString(status, store, text != nullptr ? SharedWideString(text) : SharedWideString(), result);
  };
  switch (method) {
    case kAtom_OpenTable: {
      const int32_t table = database_->FindTable(names[0]);
      // An unknown table gives a script null with status OK, not an error text.
      if (table < 0) {
        store->Release(result);
        return store->NewObject(status, nullptr, result);  // null, no error
      }
      // The new set adds a database reference and locks the table until it is destroyed.
      DatabaseRecordSet* set = DeviceNew<DatabaseRecordSet>(database_, table);
      if (set == nullptr) {
        *status = kScriptNoMemory;
        return status;
      }
      store->Release(result);
      // If the store cannot take the set, dropping this reference frees it.
      if (*store->NewObject(status, set, result) != kScriptOk) {
        set->Release();
        return status;
      }
      set->Release();  // the store's reference keeps it
      // The cursor starts on the first present row, or past the end for an empty table, just as
      // MoveFirst would place it.
      set->SetCurrentRow(set->Next(RecordPosition::Of(-1)).GetOrdinal());
      return status;
    }
    case kAtom_CreateTable:
      // CreateTable returns a negative value when it fails, which gives error 01.
      return answer(database_->CreateTable(names[0]) < 0 ? kDatabaseError01 : nullptr);
    case kAtom_DropTable: {
      const int32_t table = database_->FindTable(names[0]);
      if (table < 0) return answer(kDatabaseError02);
      // A nonzero answer from DropTable is reported as the table being locked, for instance by an
      // open record set.
      return answer(database_->DropTable(table) != 0 ? kDatabaseError03 : nullptr);
    }
    case kAtom_Save:
      // Save answers true when it fails, which gives error 04.
      return answer(database_->Save() ? kDatabaseError04 : nullptr);
    default:
      break;
  }
  // AddField and RemoveField.
  const int32_t index = database_->FindTable(names[0]);
  ObjectTable* table = database_->GetTable(index);
  // A table name that is not found gives error 02 before any column is looked at.
  if (table == nullptr) return answer(kDatabaseError02);
  // Columns cannot change while any record set holds the table locked.
  if (table->LockCount() > 0) return answer(kDatabaseError03);
  const int32_t column = table->FindColumn(names[1]);
  if (method == kAtom_RemoveField) {
    if (column < 0) return answer(kDatabaseError06);
    table->RemoveColumn(column);
    return answer(nullptr);
  }
  int32_t type = 0;
  if (*ArgumentToInteger(status, stack, argumentCount, 2, &type) != kScriptOk) return status;
  // An existing column of the same type counts as success; a different type gives error 07.
  if (column >= 0) return answer(table->GetColumn(column)->type == type ? nullptr : kDatabaseError07);
  return answer(table->AddColumn(names[1], type) < 0 ? kDatabaseError05 : nullptr);
}

// The object lives only as long as the store keeps it. Deleting it runs the destructor, which
// drops the database reference.
void DatabaseScriptObject::NotifyStore(int32_t event, ScriptValueStore*) {
  if (event == kScriptStoreReleased) delete this;
}
