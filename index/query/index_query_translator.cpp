// The look-up query translator: quoting, the token state machine that writes
// the script expression and the table list, binding the main table, and the
// walk over the compiled instructions that builds the query tree.
#include "index/query/index_query_translator.h"

#include <new>

#include "index/books/book_index_tables.h"
#include "index/query/index_query_result.h"
#include "index/tables/index_entry_reader.h"
#include "index/tables/index_table.h"
#include "platform/memory/allocator.h"
#include "script/bytecode/compiled_script.h"
#include "script/bytecode/instruction_set.h"
#include "script/compiler/compiler.h"
#include "script/compiler/compiler_tokens.h"
#include "script/compiler/scanner.h"
#include "script/values/name_table.h"
#include "storage/sources/document_source.h"
#include "storage/sources/document_source_cache.h"

namespace {

// The tag that ResolveField seeks in a name's entry of the naming table; its items are read as
// triples that map a table header record to a field tag.
constexpr uint32_t kFieldTag = 11;

// One significant token of the quoted query text; `start` and `length` index the output of
// QuoteForScript, not the query as the caller wrote it.
struct QueryToken {
  int32_t code;  // the scanner's token code
  uint32_t start;
  uint32_t length;
};

// An exact match of the whole text against an ASCII name. For "orth", the text "or" fails inside
// the loop when `i` reaches the text's length, and "orthx" fails the final length check.
bool IsName(const SharedWideString& text, const char* ascii) {
  uint32_t i = 0;
  for (; ascii[i] != 0; ++i) {
    if (i >= text.length || text.Chars()[i] != static_cast<WCHAR>(ascii[i])) return false;
  }
  return i == text.length;
}

// Widens each byte to one character. A failed append returns false at once and leaves the
// characters already appended in `out`.
bool AppendAsciiText(SharedWideString* out, const char* ascii) {
  for (uint32_t i = 0; ascii[i] != 0; ++i) {
    const WCHAR c = static_cast<WCHAR>(ascii[i]);
    if (!out->AppendChars(&c, 1)) return false;
  }
  return true;
}

// Stage one: single-quoted texts adapted to the script language's escapes.
bool QuoteForScript(const SharedWideString& query, SharedWideString* out) {
  out->Clear();
  bool inText = false;
  const WCHAR* c = query.Chars();
  // Outside a quoted text, characters are copied as they are, and a quote switches into text.
  // Inside, a backslash is doubled, a doubled quote becomes an escaped quote with its second
  // character skipped, and a lone quote closes the text. For example 'it''s' becomes 'it\'s', and
  // 'a\b' becomes 'a\\b'.
  for (uint32_t i = 0; i < query.length; ++i) {
    const WCHAR ch = c[i];
    if (!inText) {
      if (ch == u'\'') inText = true;
      if (!out->AppendChars(&ch, 1)) return false;
      continue;
    }
    if (ch == u'\\') {
      if (!out->AppendChars(u"\\\\", 2)) return false;
    } else if (ch == u'\'' && i + 1 < query.length && c[i + 1] == u'\'') {
      if (!out->AppendChars(u"\\'", 2)) return false;
      ++i;
    } else {
      if (ch == u'\'') inText = false;
      if (!out->AppendChars(&ch, 1)) return false;
    }
  }
  return true;
}

}  // namespace

IndexQueryTranslator::IndexQueryTranslator(DocumentSource* owner) : owner_(owner) {}

IndexQueryTranslator::~IndexQueryTranslator() {
  // The array is raw memory from DeviceAlloc holding TableSource objects built with placement new,
  // so each is destroyed by hand before the memory is freed. `naming_` is opened lazily by
  // ResolveField and released only here.
  for (uint32_t i = 0; i < tableCount_; ++i) tables_[i].~TableSource();
  DeviceFree(tables_);
  if (naming_ != nullptr) naming_->Release();
}

bool IndexQueryTranslator::AddSource(const SharedWideString& source, const SharedWideString& alias) {
  // The capacity grows 4, 8, 16 and so on. Entries are moved by building fresh slots and assigning
  // the strings, then destroying the old ones. If the allocation fails, the old array is left
  // intact and false is returned.
  if (tableCount_ == tableCapacity_) {
    const uint32_t capacity = tableCapacity_ == 0 ? 4 : tableCapacity_ * 2;
    TableSource* grown = static_cast<TableSource*>(DeviceAlloc(sizeof(TableSource) * capacity));
    if (grown == nullptr) return false;
    for (uint32_t i = 0; i < tableCount_; ++i) {
      new (&grown[i]) TableSource();
      grown[i].source.Assign(tables_[i].source);
      grown[i].alias.Assign(tables_[i].alias);
      tables_[i].~TableSource();
    }
    DeviceFree(tables_);
    tables_ = grown;
    tableCapacity_ = capacity;
  }
  // The slot is raw memory past the last entry, so it must be constructed before its strings are
  // assigned.
  TableSource* slot = new (&tables_[tableCount_]) TableSource();
  slot->source.Assign(source);
  slot->alias.Assign(alias);
  ++tableCount_;
  return true;
}

int32_t IndexQueryTranslator::Tokenize(const SharedWideString& query) {
  enum State { kStart, kAfterSelect, kAfterStar, kSource, kNeedAs, kAlias, kAfterSource, kWhere, kCondition };
  expression_.Clear();
  SharedWideString text;
  if (!QuoteForScript(query, &text)) return kQuerySyntaxError;
  ScriptScanner scanner;
  scanner.Attach(text.Chars(), text.length);
  // Every significant token up to the end or to a character that begins no
  // token (the rest of the query is then ignored).
  QueryToken* tokens = static_cast<QueryToken*>(DeviceAlloc(sizeof(QueryToken) * (text.length + 1)));
  if (tokens == nullptr) return kQuerySyntaxError;
  // The buffer holds one token per character of the quoted text plus one.
  uint32_t count = 0;
  for (;;) {
    const ScriptScanResult r = scanner.NextToken();
    // Scanning stops at the first result that is not a token. Tokens that are not significant are
    // dropped before the state machine sees them.
    if (r != kScanToken) break;
    if (!scanner.IsSignificant()) continue;
    tokens[count++] = {scanner.TokenAccept().token, scanner.TokenStart(), scanner.TokenLength()};
  }
  auto tokenText = [&](uint32_t i, SharedWideString* out) {
    out->Clear();
    out->AppendChars(text.Chars() + tokens[i].start, tokens[i].length);
  };
  // Case-folded keyword test on an identifier token. It answers false past the last token, so a
  // look-ahead such as `folded(i + 1, ...)` needs no bounds check of its own.
  auto folded = [&](uint32_t i, const char* keyword) {
    if (i >= count || tokens[i].code != kTokenIdentifier) return false;
    SharedWideString t;
    tokenText(i, &t);
    t.FoldCase();
    return IsName(t, keyword);
  };
  // Each written piece is followed by one space, so the expression's tokens stay apart.
  auto write = [&](const char* ascii) {
    return AppendAsciiText(&expression_, ascii) && AppendAsciiText(&expression_, " ");
  };
  auto writeToken = [&](uint32_t i) {
    return expression_.AppendChars(text.Chars() + tokens[i].start, tokens[i].length) &&
           AppendAsciiText(&expression_, " ");
  };
  // The states follow "select * from source [, source ...] [where condition]". For "select * from
  // words where x like 'a%'": kSource adds "$table=words" with alias "words". kAfterSource hands
  // "where" back to kWhere, and kCondition writes "x >>> 'a%' ".
  State state = kStart;
  // `whereFlag` marks a condition opened by "where". `closing` marks one opened by __qvr_bwhere,
  // which is wrapped in "-(" and a ")" appended after the loop.
  bool whereFlag = false;
  bool closing = false;
  int32_t status = kQueryOk;
  SharedWideString name;
  for (uint32_t i = 0; i < count && status == kQueryOk; ++i) {
    const QueryToken& t = tokens[i];
    switch (state) {
      case kStart:
        if (folded(i, "select")) state = kAfterSelect;
        else status = kQuerySyntaxError;
        break;
      case kAfterSelect:
        if (t.code == kTokenStar) state = kAfterStar;
        else status = kQuerySyntaxError;
        break;
      case kAfterStar:
        if (folded(i, "from")) state = kSource;
        else status = kQuerySyntaxError;
        break;
      case kSource:
        if (t.code == kTokenIdentifier) {
          tokenText(i, &name);
          SharedWideString source(u"$table=");
          source.Append(name);
          if (!AddSource(source, name)) status = kQuerySyntaxError;
          state = kAfterSource;
        } else if (t.code == kTokenString) {
          // A quoted source of length 2 or less (just the quotes) adds no table, and the state
          // stays kSource.
          if (t.length <= 2) break;  // an empty quoted source is skipped
          // The address as the query wrote it: stage one's escapes undone
          // (a path's backslashes were doubled for the script language).
          SharedWideString contents;
          const WCHAR* quoted = text.Chars() + t.start + 1;
          const uint32_t n = t.length - 2;
          for (uint32_t k = 0; k < n; ++k) {
            // This undoes stage one's escapes: a doubled backslash and an escaped quote each
            // become one character. So 'C:\\x' yields the address C:\x.
            if (quoted[k] == u'\\' && k + 1 < n && (quoted[k + 1] == u'\\' || quoted[k + 1] == u'\'')) ++k;
            contents.AppendChars(quoted + k, 1);
          }
          // A quoted source has no alias of its own, so the state machine demands "as" and a name
          // next (kNeedAs).
          if (!AddSource(contents, SharedWideString())) status = kQuerySyntaxError;
          state = kNeedAs;
        } else {
          status = kQuerySyntaxError;
        }
        break;
      case kNeedAs:
        if (folded(i, "as")) state = kAlias;
        else status = kQuerySyntaxError;
        break;
      case kAlias:
        if (t.code == kTokenIdentifier && tableCount_ != 0) {
          // This replaces any alias the source already had; an identifier source starts with its
          // own name as alias.
          tokenText(i, &tables_[tableCount_ - 1].alias);
          state = kAfterSource;
        } else {
          status = kQuerySyntaxError;
        }
        break;
      case kAfterSource:
        if (t.code == kTokenComma) {
          state = kSource;
        } else if (folded(i, "where") || folded(i, "__qvr_bwhere")) {
          state = kWhere;
          --i;  // looked at again
        } else if (folded(i, "as") && tableCount_ != 0) {
          // "as" after an identifier source renames it: the old alias is dropped and the next
          // identifier becomes the new one.
          tables_[tableCount_ - 1].alias.Clear();
          state = kAlias;
        } else {
          status = kQuerySyntaxError;
        }
        break;
      case kWhere:
        if (folded(i, "where")) {
          whereFlag = true;
        } else {
          if (!write("-(")) status = kQuerySyntaxError;
          closing = true;
        }
        state = kCondition;
        break;
      case kCondition: {
        bool ok = true;
        // Query words are rewritten into script operators that Walk decodes: "=" and "is" become
        // ==, "<>" becomes !=, "like" becomes >>>, "anagram_of" becomes ===, "?" and "null" become
        // marker names. So "x is not null" becomes "x == __qvr_notnull".
        if (t.code == kTokenQuestion) {
          ok = write("__qvr_question");
        } else if (t.code == kTokenAssign) {
          ok = write("==");
        } else if (t.code == kTokenLess) {
          // "<>" arrives as two tokens and both are consumed. A lone "<" or ">" is a syntax error.
          if (i + 1 < count && tokens[i + 1].code == kTokenGreater) {
            ok = write("!=");
            ++i;
          } else {
            status = kQuerySyntaxError;
          }
        } else if (t.code == kTokenGreater) {
          status = kQuerySyntaxError;
        } else if (folded(i, "and")) {
          ok = write("&&");
        } else if (folded(i, "or")) {
          ok = write("||");
        } else if (folded(i, "like")) {
          ok = write(">>>");
        } else if (folded(i, "anagram_of")) {
          ok = write("===");
        } else if (folded(i, "is")) {
          ok = write("==");
        } else if (folded(i, "null")) {
          ok = write("__qvr_null");
        } else if (folded(i, "__qvr_bwhere")) {
          ok = write("+=");
        } else if (folded(i, "not")) {
          // "not" joined with the next keyword gives that comparison's negated operator and
          // consumes both tokens.
          if (folded(i + 1, "like")) {
            ok = write(">>");
            ++i;
          } else if (folded(i + 1, "anagram_of")) {
            ok = write("!==");
            ++i;
          } else if (folded(i + 1, "null")) {
            ok = write("__qvr_notnull");
            ++i;
          } else if (i + 1 < count) {
            // Any other "not" becomes an xor with 1, which Walk reads as PushInteger 1 and the xor
            // operator. A "not" as the last token writes nothing.
            ok = write("1^");
          }
        } else {
          // Identifiers, quoted strings, parentheses and any other token are copied through
          // unchanged.
          ok = writeToken(i);
        }
        // `ok` is false only when an append failed, and a syntax error found earlier keeps its own
        // status.
        if (!ok && status == kQueryOk) status = kQuerySyntaxError;
        break;
      }
    }
  }
  DeviceFree(tokens);
  if (status != kQueryOk) return status;
  if (closing && !write(")")) return kQuerySyntaxError;
  // With "where", an empty condition is refused, and so is one that begins with "+=" or "-(".
  if (whereFlag) {
    const WCHAR* e = expression_.Chars();
    const uint32_t n = expression_.length;
    if (n == 0 || (n >= 2 && e[0] == u'+' && e[1] == u'=') || (n >= 2 && e[0] == u'-' && e[1] == u'('))
      return kQuerySyntaxError;
  }
  return kQueryOk;
}

void IndexQueryTranslator::OpenAddress(const SharedWideString& address, DocumentStreamPtr* stream) {
  DocumentSourceCache* loader = owner_->GetLoader();
  // Without a loader, the owner is asked to open the address itself.
  if (loader == nullptr) {
    // A source no loader holds (a tool's, a test's) answers addresses itself.
    owner_->OpenStreamByName(stream, address.Chars(), address.length);
    return;
  }
  // The address is resolved against the owner's and opened through the
  // loader the owner came from. Without a stream fragment it names the
  // book's main table.
  SharedWideString text(address);
  bool hasFragment = false;
  // Any '$' in the address counts as a stream fragment.
  for (uint32_t i = 0; i < text.length && !hasFragment; ++i) hasFragment = text.Chars()[i] == u'$';
  // If the default fragment cannot be appended, the stream is left as it was.
  if (!hasFragment && !text.Append(SharedWideString(u"$special_table=default"))) return;
  const Url& base = owner_->GetUrl();
  // The owner's URL is passed as a base only when it is not empty.
  stream->Adopt(loader->OpenStreamByAddress(text, base.state == kUrlEmpty ? nullptr : &base));
}

IndexTable* IndexQueryTranslator::OpenSource(const SharedWideString& source) {
  if (owner_ == nullptr || source.length == 0) return nullptr;
  DocumentStreamPtr stream;
  // A leading '$' names one of the owner's own streams; the rest of the text is the stream name.
  // Any other text is taken as an address.
  if (source.Chars()[0] == u'$') {
    owner_->OpenStreamByName(&stream, source.Chars() + 1, source.length - 1);
  } else {
    OpenAddress(source, &stream);
  }
  // Only streams of the index-table kind are accepted; any other stream yields null.
  if (!stream || stream->GetStreamKind() != kIndexTableStreamKind) return nullptr;
  IndexTable* table = static_cast<IndexTable*>(stream.Get());
  // The returned table carries this reference, and the caller must release it.
  table->AddRef();
  return table;
}

int32_t IndexQueryTranslator::BindMainTable(IndexQueryResult* result) {
  if (tableCount_ == 0) return kQueryUnknownObject;
  uint32_t chosen = 0;
  // The first source written as a name, stored with the "$table=" prefix, becomes the main table.
  // If there is none, the first source is used. For "from 'a.idx' as a, words", index 1 is chosen.
  for (uint32_t i = 0; i < tableCount_; ++i) {
    if (tables_[i].source.length != 0 && tables_[i].source.Chars()[0] == u'$') {
      chosen = i;
      break;
    }
  }
  IndexTable* table = OpenSource(tables_[chosen].source);
  if (table == nullptr) return kQueryUnknownObject;
  result->SetTable(table);
  // SetTable keeps a counted reference of its own, so the one that OpenSource gave is released
  // here.
  table->Release();
  return kQueryOk;
}

IndexTable* IndexQueryTranslator::ResolveTable(IndexQueryResult* result, const SharedWideString& name) {
  // "orth" is the result's own table, handed out with one added reference like the other paths.
  if (IsName(name, "orth")) {
    IndexTable* own = result->Table();
    if (own != nullptr) own->AddRef();
    return own;
  }
  // Aliases are searched in the order the query listed them, and the first match wins. An unknown
  // name is opened as "$table=" plus the name.
  for (uint32_t i = 0; i < tableCount_; ++i) {
    if (tables_[i].alias.length != 0 && tables_[i].alias.CompareTo(name) == 0) return OpenSource(tables_[i].source);
  }
  SharedWideString descriptor(u"$table=");
  descriptor.Append(name);
  return OpenSource(descriptor);
}

int32_t IndexQueryTranslator::ResolveField(IndexQueryResult* result, const SharedWideString& name) {
  IndexTable* table = result->Table();
  if (table == nullptr) return -1;
  // The naming table comes from the first main table seen and is kept until the translator is
  // destroyed.
  if (naming_ == nullptr) naming_ = table->OpenNamingTable();
  if (naming_ == nullptr) return -1;
  IndexEntryRef ref;
  IndexEntryReader reader;
  uint32_t span = 0;
  uint32_t perItem = 0;
  if (naming_->LookupKey(name.Chars(), name.length, &ref, false) && reader.Init(naming_) &&
      reader.Attach(ref) == 0 && reader.SeekTag(kFieldTag, &span, &perItem) == 0 && span != 0 && perItem == 3) {
    // Items {value mode, table header record relative to the record base, tag}.
    uint32_t item[3];
    while (reader.ReadValues(item, 3, true) == 0) {
      // The relative record is widened to 64 bits, so the sum with the record base cannot wrap
      // before it is compared with the header record.
      if (static_cast<int64_t>(item[1]) + naming_->GetRecordBase() == table->GetHeaderRecordNumber())
        return static_cast<int32_t>(item[2]);
    }
  }
  // Else the name is a table's whose entries the result table lists: the
  // result table's own entry in the naming table gives the tag of those
  // lists among its pairs, for the named table's header record.
  naming_->AddRef();  // each look-up below consumes one reference
  const int32_t relative = LookupNamedTable(name.Chars(), name.length, naming_, 0);
  SharedWideString tableName;
  // A nonzero answer from GetName is taken as failure here.
  if (relative < 0 || table->GetName(&tableName)) return -1;
  naming_->AddRef();
  const uint32_t tag = GetFieldKind(tableName.Chars(), tableName.length, naming_, static_cast<uint32_t>(relative), false);
  // A kind of 255 means no field, and it is reported as -1.
  return tag == 255 ? -1 : static_cast<int32_t>(tag);
}

int32_t IndexQueryTranslator::AddComparisonNode(IndexQueryResult* result, const SharedWideString& left,
                                                const SharedWideString& right, bool rightQuoted, int32_t kind) {
  // Each negated comparison code is even, as in kCompareNotEqual = 16.
  const bool negate = kind % 2 == 0;
  if (kind == kCompareIsNull || kind == kCompareIsNotNull) {
    return result->AddEntryNode(ResolveField(result, left), negate) == 0 ? kQueryOk : kQueryUnknownObject;
  }
  IndexTablePtr leftTable;
  leftTable.Adopt(ResolveTable(result, left));
  if (!leftTable) return kQueryUnknownObject;
  const bool extraRecords = leftTable->RecordMapCount() != 0;
  const bool equality = kind == kCompareEqual || kind == kCompareNotEqual;
  // An unquoted right side is a marker or a table name. "?" needs equality and a left table with
  // record maps, and gives a table node. Another name needs equality and a left table without
  // record maps, and gives an all node over that named table.
  if (!rightQuoted) {
    if (IsName(right, "__qvr_question")) {
      if (!equality || !extraRecords) return kQueryUnknownObject;
      return result->AddTableNode(leftTable.Get(), negate) == 0 ? kQueryOk : kQueryUnknownObject;
    }
    IndexTablePtr rightTable;
    rightTable.Adopt(ResolveTable(result, right));
    if (!rightTable || !equality || extraRecords) return kQueryUnknownObject;
    return result->AddAllNode(rightTable.Get(), negate) == 0 ? kQueryOk : kQueryUnknownObject;
  }
  // The left table maps record numbers of other tables to tags. The tag comes from the entry for
  // the result table's header record, and a quoted key not found in the left table still adds a
  // link node, with a null table and a before-start entry.
  if (extraRecords) {
    IndexTable* own = result->Table();
    const int32_t tag =
        own != nullptr ? leftTable->LookupRecordMap(static_cast<uint32_t>(own->GetHeaderRecordNumber())) : -1;
    if (tag < 0) return kQueryUnknownObject;
    IndexEntryRef ref;
    if (leftTable->LookupKey(right.Chars(), right.length, &ref, false)) {
      return result->AddLinkNode(leftTable.Get(), ref, tag, negate) == 0 ? kQueryOk : kQueryUnknownObject;
    }
    return result->AddLinkNode(nullptr, IndexEntryRef::BeforeStart(), tag, negate) == 0 ? kQueryOk
                                                                                        : kQueryUnknownObject;
  }
  // The keys of the main table are compared, whatever the left name.
  return result->AddComparison(right, kind, false) == 0 ? kQueryOk : kQueryUnknownObject;
}

int32_t IndexQueryTranslator::Walk(IndexQueryResult* result) {
  CompiledScript* script = DeviceNew<CompiledScript>();
  if (script == nullptr) return kQuerySyntaxError;
  script->AddReference();
  ScriptCompileError error;
  int32_t status = kQueryOk;
  // The compiled code is never run. Its instruction words are only read in order, and a compile
  // failure skips the loop.
  if (!CompileScript(expression_, script, &error)) status = kQuerySyntaxError;
  SharedWideString left;
  SharedWideString right;
  bool haveLeft = false;
  bool haveRight = false;
  bool rightQuoted = false;
  const uint32_t* code = script->Code();
  const uint32_t words = script->CodeCount();
  uint32_t at = 0;
  while (status == kQueryOk && at < words) {
    const uint32_t word = code[at];
    const uint32_t opcode = InstructionOpcode(word);
    const uint32_t operands = InstructionOperandCount(word);
    // An instruction that claims more operands than the words left is refused before any operand
    // is read.
    if (operands > words - at - 1) {
      status = kQuerySyntaxError;
      break;
    }
    const uint32_t operand = operands != 0 ? code[at + 1] : 0;
    at += 1 + operands;
    switch (static_cast<ScriptOpcode>(opcode)) {
      case ScriptOpcode::PushNameString:
      case ScriptOpcode::PushAtom: {
        SharedWideString name;
        if (opcode == static_cast<uint32_t>(ScriptOpcode::PushAtom)) {
          GetAtomText(static_cast<int32_t>(operand), &name);
        } else if (operand < script->StringCount()) {
          name.Assign(script->StringAt(operand));
        } else {
          status = kQuerySyntaxError;
          break;
        }
        // Of the names pushed before an operator, the first is the left side. Every later one
        // overwrites the right side as unquoted.
        if (!haveLeft) {
          left.Assign(name);
          haveLeft = true;
        } else {
          right.Assign(name);
          haveRight = true;
          rightQuoted = false;
        }
        break;
      }
      case ScriptOpcode::PushString:
        // A quoted string can only be a right side, so it needs a left name first.
        if (!haveLeft || operand >= script->StringCount()) {
          status = kQuerySyntaxError;
          break;
        }
        right.Assign(script->StringAt(operand));
        haveRight = true;
        rightQuoted = true;
        break;
      case ScriptOpcode::PushInteger:
        // The only number allowed is the 1 that Tokenize writes for a lone "not".
        if (operand != 1) status = kQuerySyntaxError;
        break;
      case ScriptOpcode::Operate: {
        int32_t op = -1;
        int32_t kind = 0;
        switch (operand) {
          case kOperatorLogicalOr: op = 0; break;
          case kOperatorLogicalAnd: op = 1; break;
          case kOperatorAddAssign: op = 2; break;
          case kOperatorNegate: op = 3; break;
          case kOperatorBitXor: op = 4; break;
          case kOperatorUnsignedShiftRight: kind = kCompareLike; break;
          case kOperatorShiftRight: kind = kCompareNotLike; break;
          case kOperatorStrictEqual: kind = kCompareAnagram; break;
          case kOperatorStrictNotEqual: kind = kCompareNotAnagram; break;
          case kOperatorEqual:
            kind = kCompareEqual;
            // "is null" arrives as == with the marker name on the right and becomes a null test.
            // The marker names are refused after !=.
            if (haveRight && !rightQuoted && IsName(right, "__qvr_null")) kind = kCompareIsNull;
            if (haveRight && !rightQuoted && IsName(right, "__qvr_notnull")) kind = kCompareIsNotNull;
            break;
          case kOperatorNotEqual:
            kind = kCompareNotEqual;
            if (haveRight && !rightQuoted && (IsName(right, "__qvr_null") || IsName(right, "__qvr_notnull")))
              status = kQuerySyntaxError;
            break;
          default:
            status = kQuerySyntaxError;
            break;
        }
        if (status != kQueryOk) break;
        // Logical operators go to AddOperator with the codes 0 to 4. The compiled code puts
        // operands before their operator, so the nodes arrive in the postfix order the result
        // keeps.
        if (op >= 0) {
          if (result->AddOperator(op) != 0) status = kQueryUnknownObject;
        } else if (!haveLeft || !haveRight) {
          status = kQuerySyntaxError;
        } else {
          status = AddComparisonNode(result, left, right, rightQuoted, kind);
        }
        // A tree past these bounds is no query a book asks: refused before
        // a walk would have to recurse through it.
        if (status == kQueryOk &&
            (result->NodeCount() > kMaxQueryNodes || result->TreeHeight() > kMaxQueryHeight))
          status = kQuerySyntaxError;
        // Each operator consumes the pending names, so every comparison must be a name, an
        // operator and a value.
        haveLeft = haveRight = rightQuoted = false;
        left.Clear();
        right.Clear();
        break;
      }
      default:
        break;  // numbers, lines, results: passed over
    }
  }
  script->Release();
  return status;
}

int32_t IndexQueryTranslator::Translate(const SharedWideString& query, IndexQueryResult* result) {
  // The table list is emptied, so a translator can translate more than once.
  for (uint32_t i = 0; i < tableCount_; ++i) tables_[i].~TableSource();
  tableCount_ = 0;
  if (query.length == 0) return kQuerySyntaxError;
  int32_t status = Tokenize(query);
  if (status != kQueryOk) return status;
  status = BindMainTable(result);
  if (status != kQueryOk) return status;
  // Walk must come after BindMainTable, because ResolveTable and ResolveField read
  // `result->Table()`.
  return Walk(result);
}

int32_t RunIndexQuery(const SharedWideString& query, DocumentSource* owner, IndexQueryResultPtr* out) {
  // `out` is emptied first, so on any failure it holds no result.
  out->Assign(nullptr);
  IndexQueryTranslator* translator = DeviceNew<IndexQueryTranslator>(owner);
  IndexQueryResult* result = DeviceNew<IndexQueryResult>();
  if (translator == nullptr || result == nullptr) {
    delete translator;
    if (result != nullptr) result->Release();
    return kQueryCannotCreate;
  }
  const int32_t status = translator->Translate(query, result);
  // On success `out` takes a reference of its own, and releasing the creation reference leaves it
  // the only one. On failure that release destroys the result.
  if (status == kQueryOk) out->Assign(result);
  result->Release();
  delete translator;
  return status;
}
