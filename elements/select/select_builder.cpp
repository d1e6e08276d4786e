// The select's markup: SIZE, MULTIPLE and SRC on the SELECT tag; the text,
// VALUE and SELECTED of each OPTION up to the closing SELECT.
#include "elements/select/select_builder.h"

#include <new>

#include "elements/forms/form_collection.h"
#include "elements/select/form_drop_down_select.h"
#include "layout/markup/attribute_value.h"
#include "layout/markup/element_stream.h"
#include "layout/markup/keyword_tables.h"

namespace {

bool HasAttribute(ElementStream& stream, uint32_t id) {
  SharedWideString ignored;
  return stream.GetAttributeText(id, &ignored);
}

// SIZE in the markup's number form: absent or negative, one row.
int32_t RowCount(ElementStream& stream) {
  uint32_t value = 0;
  if (!stream.GetAttributeValue(kMarkupSize, &value)) return 1;
  int32_t number = static_cast<int32_t>(value);
  if (number >= 0) number = static_cast<int32_t>(value & ~kValueRelative);
  return number < 0 ? 1 : number;
}

// The text after "sql:" (any case) of SRC; false when SRC is no query.
bool QueryOf(ElementStream& stream, SharedWideString* query) {
  SharedWideString source;
  if (!stream.GetAttributeText(kMarkupSrc, &source) || source.length < 4) return false;
  const WCHAR* c = source.Chars();
  const char16_t prefix[] = u"sql:";
  for (int i = 0; i < 4; ++i) {
    WCHAR lower = c[i] >= u'A' && c[i] <= u'Z' ? static_cast<WCHAR>(c[i] + 32) : c[i];
    if (lower != prefix[i]) return false;
  }
  return query->FromChars(c + 4, source.length - 4);
}

// One OPTION being read.
struct PendingOption {
  bool open = false;
  bool hasValue = false;
  SharedWideString text;
  SharedWideString value;
};

bool AddPending(FormDropDownSelect* select, PendingOption* option) {
  if (!option->open) return true;
  option->open = false;
  if (option->text.length == 0 && !option->text.AppendChars(u" ", 1)) return false;
  return select->AddOption(option->text, option->hasValue ? option->value : option->text);
}

// Reads the options up to the closing SELECT. False for lack of memory;
// the stream is then still read to the end of the element.
bool ReadOptions(ElementStream& stream, FormDropDownSelect* select, int32_t* selected, uint32_t* count) {
  PendingOption option;
  bool ok = true;
  for (;;) {
    const int32_t kind = stream.Next();
    if (kind == kElementAgain) continue;
    if (kind == kElementText) {
      if (option.open) ok = option.text.Append(stream.GetText()) && ok;
      continue;
    }
    if (kind == kElementSpace || kind == kElementBreak) {
      if (option.open) ok = option.text.AppendChars(u" ", 1) && ok;
      continue;
    }
    if (kind != kElementTag) break;  // the document ended
    bool closing = false, selfContained = false;
    const uint32_t tag = stream.GetTag(&closing, &selfContained);
    if (tag == kMarkupSelect && closing) break;
    if (tag != kMarkupOption) continue;
    // An OPTION that opens ends the one before it.
    ok = (!ok || AddPending(select, &option)) && ok;
    option.open = false;
    if (closing) continue;
    if (HasAttribute(stream, kMarkupSelected)) *selected = static_cast<int32_t>(*count);
    option = PendingOption();
    option.hasValue = stream.GetAttributeText(kMarkupValue, &option.value);
    if (option.hasValue && option.value.length != 0) {
      SharedWideString own;
      ok = own.FromChars(option.value.Chars(), option.value.length) && ok;
      option.value = static_cast<SharedWideString&&>(own);
    }
    option.open = true;
    ++*count;
    if (selfContained) ok = (!ok || AddPending(select, &option)) && ok;
  }
  return ok && AddPending(select, &option);
}

}  // namespace

FormControl* BuildSelectControl(FormCollection* collection, ElementStream& stream, const FontSpec& font,
                                bool selfContained) {
  const int32_t rows = RowCount(stream);
  const bool multiple = HasAttribute(stream, kMarkupMultiple);
  SharedWideString query;
  const bool fromQuery = QueryOf(stream, &query);
  FormDropDownSelect* select = new (std::nothrow) FormDropDownSelect(collection->Timers(), collection->Environment());
  if (select == nullptr || (select->SetEnvironment(collection->Surface(), collection->ParentContainer(), font),
                            !select->Init(font))) {
    if (select != nullptr) select->Release();
    if (!selfContained) stream.SkipElement();
    return nullptr;
  }
  select->SetRows(rows);
  select->SetMultiple(multiple ? 1 : 0);
  select->SetDocumentSource(collection->Source());
  select->BindQuery(SharedWideString());
  int32_t selected = -1;
  uint32_t count = 0;
  if (!selfContained && !ReadOptions(stream, select, &selected, &count)) {
    select->Release();
    return nullptr;
  }
  if (select->ListPart()->OptionCount() != 0) {
    select->SelectOption(selected >= 0 ? selected : 0, true);
  } else if (fromQuery) {
    select->BindQuery(query);
  }
  return select;
}
