// The look-up's results in a two-pane pop-up: a row per result of each
// dictionary that answered, its text the entry through the dictionary's
// record-field template, its link the entry; the dictionary named by a
// header row, or, without header rows, by a tab beside each row.
#include <new>

#include "app/controller/application_controller.h"
#include "app/controller/lookup_dictionary.h"
#include "app/controller/lookup_result_source.h"
#include "browser/view/document_view.h"
#include "elements/popups/result_record_list.h"
#include "elements/popups/two_pane_popup.h"
#include "index/tables/index_entry_reader.h"
#include "index/templates/entry_formatter.h"
#include "layout/styles/link_action.h"

namespace {

constexpr uint32_t kTabsNoHeadersFlag = 0x1;
constexpr uint32_t kTitlesFlag = 0x4;
constexpr uint32_t kNoHeadersFlag = 0x8;
constexpr uint32_t kLinkedTextsFlag = 0x10;
constexpr uint32_t kLinkedEntryTag = 40;
// Linked entries shown after a row's text, at most.
constexpr uint32_t kMaxLinkedEntries = 16;

// " (" + the labels of the entries the entry's tag 40 names, joined by
// ", ", + ")"; nothing when it names none of the table.
void AppendLinkedTexts(IndexTable* table, IndexEntryReader* reader, const IndexEntryRef& entry,
                       SharedWideString* text) {
  uint32_t numbers[kMaxLinkedEntries];
  uint32_t count = 0;
  uint32_t span = 0;
  uint32_t perItem = 0;
  if (reader->Attach(entry) != 0 || reader->SeekTag(kLinkedEntryTag, &span, &perItem) != 0 || span == 0) return;
  while (count < kMaxLinkedEntries && reader->ReadValues(&numbers[count], 1, true) == 0) ++count;
  // The labels are read after the values: reading one may move the table's
  // records under the reader.
  bool first = true;
  for (uint32_t i = 0; i < count; ++i) {
    if (numbers[i] > 0x7FFFFFFFu) continue;
    const IndexEntryRef linked = table->MakeEntryRef(static_cast<int32_t>(numbers[i]));
    SharedWideString label;
    if (linked.IsSentinel() || !table->GetLabel(linked, &label)) continue;
    text->Append(SharedWideString(first ? u" (" : u", "));
    text->Append(label);
    first = false;
  }
  if (!first) text->Append(SharedWideString(u")"));
}

}  // namespace

TwoPanePopup* ApplicationController::BuildResultPanes(LookupDictionary* candidates, uint32_t count,
                                                      const SharedWideString& word, uint32_t flags,
                                                      LookupResultSource* matches) {
  DocumentView* view = view_ != nullptr ? view_->PopupView() : nullptr;
  DrawingSurface* surface = view_ != nullptr ? view_->PopupSurface() : nullptr;
  if (view == nullptr || surface == nullptr) return nullptr;
  ResultRecordList* rows = new (std::nothrow) ResultRecordList();
  if (rows == nullptr) return nullptr;
  const bool headers = (flags & (kTabsNoHeadersFlag | kNoHeadersFlag)) == 0;
  for (uint32_t i = 0; i < count; ++i) {
    LookupDictionary& dictionary = candidates[i];
    if (!dictionary.opened || !dictionary.table || dictionary.results.Count() == 0) continue;
    IndexTable* table = dictionary.table.Get();
    const SharedWideString& name = (flags & kTitlesFlag) != 0 ? dictionary.title : dictionary.path;
    if (matches != nullptr) {
      LookupMatchItem item;
      item.entry = static_cast<int32_t>(rows->Count());
      item.count = static_cast<int32_t>(dictionary.results.Count());
      item.text = name;
      matches->AddItem(item);
    }
    if (headers) {
      ResultEntry header;
      header.text = name;
      rows->AddEntry(header);
    }
    EntryFormatter formatter;
    formatter.Bind(table, dictionary.naming.Get());
    IndexEntryReader reader;
    const bool linkedTexts = (flags & kLinkedTextsFlag) != 0 && reader.Init(table);
    for (uint32_t k = 0; k < dictionary.results.Count(); ++k) {
      const IndexEntryRef entry = *dictionary.results.At(k);
      ResultEntry row;
      formatter.FormatEntry(&row.text, entry, nullptr, 0);
      if (linkedTexts && row.text.MakeWritable()) AppendLinkedTexts(table, &reader, entry, &row.text);
      row.shortText = name;
      RefPtr<LinkAction> link;
      link.Adopt(new (std::nothrow) LinkAction());
      if (link.Get() != nullptr) {
        link->kind = TwoPanePopup::kLookupLinkKind;
        link->target = dictionary.path;
        link->number = table->GetEntryNumber(entry);
        row.link = link;
      }
      rows->AddEntry(row);
    }
  }
  TwoPanePopup* popup = new (std::nothrow) TwoPanePopup(view->GetEnvironment(), surface, view, &timers_);
  if (popup == nullptr) {
    rows->Release();
    return nullptr;
  }
  popup->SetTitle(word);
  popup->SetResults(rows);
  rows->Release();
  // With the dictionaries' tabs the list shows short identifiers.
  popup->List().SetMode((flags & kTabsNoHeadersFlag) != 0 ? 4 : 3);
  return popup;
}
