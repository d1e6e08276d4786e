// FormListSelect: options and query rows, the selection, saved values and
// the script members of a select.
#include "elements/select/form_list_select.h"

#include <cmath>
#include <new>

#include "index/query/index_query_result.h"
#include "index/query/index_query_translator.h"
#include "script/values/script_status.h"
#include "storage/sources/document_source.h"

namespace {

bool CopyText(const SharedWideString& from, SharedWideString* to) {
  if (from.length == 0) {
    to->Clear();
    return true;
  }
  return to->FromChars(from.Chars(), from.length);
}

bool SameText(const SharedWideString& a, const SharedWideString& b) {
  return a.length == b.length && (a.length == 0 || a.CompareTo(b) == 0);
}

bool IsRow(RecordPosition position) { return position.pastEnd == 0 && position.beforeStart == 0 && position.ordinal >= 0; }

// Whether the query's rows hold that ordinal: the walk back and forth from
// it lands on it again only when it is one of them.
bool QueryHoldsOrdinal(RecordSource* source, int32_t ordinal) {
  const RecordPosition at = source->OrdinalToPosition(ordinal);
  if (!IsRow(at)) return false;
  const RecordPosition back = source->Next(source->Previous(at));
  return IsRow(back) && source->PositionToOrdinal(back) == ordinal;
}

}  // namespace

FormListSelect::FormListSelect(SelectListOwner* owner) : owner_(owner) { options_.InitWithShift(4, 0, 0); }

FormListSelect::~FormListSelect() {
  ClearOptionSource();
  if (rowSource_ != nullptr) rowSource_->Release();
  rowSource_ = nullptr;
  if (document_ != nullptr) document_->Release();
  options_.Free();
}

void FormListSelect::SetDocumentSource(DocumentSource* source) {
  if (source != nullptr) source->AddRef();
  if (document_ != nullptr) document_->Release();
  document_ = source;
}

void FormListSelect::ClearOptionSource() {
  if (optionSource_ != nullptr) optionSource_->Detach();
  optionSource_ = nullptr;
}

bool FormListSelect::SetRowSource(RecordSource* source) {
  OptionListSource* options = nullptr;
  if (source == nullptr) {
    options = new (std::nothrow) OptionListSource(&options_);
    if (options == nullptr) return false;
    source = options;
  } else {
    source->AddRef();
  }
  ClearOptionSource();
  if (rowSource_ != nullptr) rowSource_->Release();
  rowSource_ = source;
  optionSource_ = options;
  fromQuery_ = options == nullptr ? 1 : 0;
  if (fromQuery_ != 0) selected_ = RecordPosition::Of(RecordPosition::kBeforeStart);
  return true;
}

int32_t FormListSelect::BindQuery(const SharedWideString& query) {
  int32_t status = kQueryCannotCreate;
  if (query.length != 0) {
    IndexQueryResultPtr result;
    status = RunIndexQuery(query, document_, &result);
    if (status == kQueryOk && result) {
      SharedWideString text;
      if (!CopyText(query, &text) || !SetRowSource(result.Get())) return kQueryCannotCreate;
      query_ = static_cast<SharedWideString&&>(text);
      return kQueryOk;
    }
    if (status == kQueryOk) status = kQueryCannotCreate;
  }
  // A failed query keeps the rows of the last one; without one the options
  // show.
  if (fromQuery_ == 0 && rowSource_ == nullptr) SetRowSource(nullptr);
  return query.length == 0 && fromQuery_ == 0 ? kQueryOk : status;
}

bool FormListSelect::AddOption(const SharedWideString& text, const SharedWideString& value) {
  ::SelectOption option;
  if (!CopyText(text, &option.text) || !CopyText(value, &option.value)) return false;
  return options_.Append(static_cast<::SelectOption&&>(option)) >= 0;
}

void FormListSelect::SelectOption(int32_t index, bool exclusive) {
  if (fromQuery_ != 0 || index < 0 || static_cast<uint32_t>(index) >= options_.Count()) return;
  if (!exclusive) {
    options_.At(static_cast<uint32_t>(index))->selected = 1;
    return;
  }
  for (uint32_t i = 0; i < options_.Count(); ++i) options_.At(i)->selected = i == static_cast<uint32_t>(index) ? 1 : 0;
  selected_ = RecordPosition::Of(index);
}

void FormListSelect::SetSelectedPosition(RecordPosition position) {
  if (fromQuery_ == 0 && IsRow(position)) {
    SelectOption(position.ordinal, true);
    return;
  }
  selected_ = position;
}

void FormListSelect::GetSelectedText(SharedWideString* text) {
  text->Clear();
  if (rowSource_ != nullptr && IsRow(selected_)) rowSource_->GetFormattedText(selected_, text);
}

void FormListSelect::GetSelectedValue(SharedWideString* value) {
  value->Clear();
  if (fromQuery_ != 0 || !IsRow(selected_) || static_cast<uint32_t>(selected_.ordinal) >= options_.Count()) return;
  *value = options_.At(static_cast<uint32_t>(selected_.ordinal))->value;
}

// ---- Saved values

bool FormListSelect::SaveValue(SharedWideString* text) {
  text->Clear();
  if (fromQuery_ != 0) {
    const int32_t ordinal = IsRow(selected_) ? rowSource_->PositionToOrdinal(selected_) : 0;
    return text->AppendChars(u"I", 1) && text->AppendInt(ordinal < 0 ? 0 : ordinal) &&
           text->AppendChars(u";", 1) && text->Append(query_);
  }
  if (!IsRow(selected_) || static_cast<uint32_t>(selected_.ordinal) >= options_.Count()) return true;
  return text->AppendChars(u"N", 1) && text->AppendInt(selected_.ordinal) && text->AppendChars(u";", 1) &&
         text->Append(options_.At(static_cast<uint32_t>(selected_.ordinal))->value);
}

bool FormListSelect::RestoreValue(const SharedWideString& text) {
  const WCHAR* chars = text.Chars();
  const uint32_t n = text.length;
  if (n < 3 || (chars[0] != u'I' && chars[0] != u'N')) return false;
  // Decimal digits up to the first ";", at least one, no sign, in range.
  uint32_t i = 1;
  int64_t number = 0;
  while (i < n && chars[i] >= u'0' && chars[i] <= u'9') {
    number = number * 10 + (chars[i] - u'0');
    if (number > 0x7FFFFFFF) return false;
    ++i;
  }
  if (i == 1 || i >= n || chars[i] != u';') return false;
  const int32_t index = static_cast<int32_t>(number);
  if (chars[0] == u'N') {
    if (fromQuery_ != 0) return false;
    if (static_cast<uint32_t>(index) < options_.Count()) {
      SelectOption(index, true);
      initialIndex_ = index;
    }
    return true;
  }
  SharedWideString query;
  if (!query.FromChars(chars + i + 1, n - i - 1)) return false;
  if (query.length == 0 || BindQuery(query) != kQueryOk) return false;
  // An ordinal the query does not give keeps the query with nothing
  // selected.
  selected_ = QueryHoldsOrdinal(rowSource_, index) ? rowSource_->OrdinalToPosition(index)
                                                   : RecordPosition::Of(RecordPosition::kBeforeStart);
  return true;
}

// ---- Script members

int32_t FormListSelect::SetSelectedIndex(double index, bool* changed) {
  *changed = false;
  if (fromQuery_ != 0) return kScriptCannotSet;
  if (!(index >= 0) || index >= static_cast<double>(options_.Count()) || std::floor(index) != index) return kScriptOk;
  SelectOption(static_cast<int32_t>(index), true);
  *changed = true;
  return kScriptOk;
}

int32_t FormListSelect::SetSource(const SharedWideString& query, bool* changed) {
  *changed = false;
  if (SameText(query, query_)) return kScriptOk;
  const int32_t status = BindQuery(query);
  *changed = status == kQueryOk;
  return status;
}

int32_t FormListSelect::CreateRecordSet(ScriptValueStore* store, ScriptValueHandle* result) {
  if (fromQuery_ == 0 || rowSource_ == nullptr) return kScriptCannotGet;
  return rowSource_->CreateRecordSet(selected_, store, result);
}
