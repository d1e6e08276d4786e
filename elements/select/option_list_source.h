// OptionListSource: the options of a form select seen as a list of
// records, so that the select's list box walks its own options the way it
// walks a query's rows. The source does not own the options: the select
// that does cuts it loose (Detach) when it installs another source, and a
// list box still holding it then sees an empty list.
#pragma once

#include <cstdint>

#include "foundation/containers/segmented_array_typed.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "index/records/record_source.h"

// One option of a select: its flag, the value a submission sends and the
// text the list shows.
struct SelectOption {
  uint32_t selected = 0;
  SharedWideString value;
  SharedWideString text;
};

using SelectOptions = SegmentedTypedArray<SelectOption>;

class OptionListSource final : public RecordSource {
 public:
  explicit OptionListSource(const SelectOptions* options) : options_(options) {}

  void AddRef() override { ++references_; }
  int32_t Release() override;
  RecordPosition Previous(RecordPosition position) override;
  RecordPosition Next(RecordPosition position) override;
  void GetText(RecordPosition position, SharedWideString* text) override;
  void GetFormattedText(RecordPosition position, SharedWideString* text) override { GetText(position, text); }
  // Options carry no icon (0) and no short id.
  int32_t GetIcon(RecordPosition /*position*/) override { return 0; }
  void GetShortId(RecordPosition /*position*/, SharedWideString* text) override { text->Clear(); }
  int32_t PositionToOrdinal(RecordPosition position) override { return position.GetOrdinal(); }
  RecordPosition OrdinalToPosition(int32_t ordinal) override { return RecordPosition::Of(ordinal); }

  // The options went away (or belong to another source now).
  void Detach() { options_ = nullptr; }
  uint32_t OptionCount() const { return options_ != nullptr ? options_->Count() : 0; }

 private:
  ~OptionListSource() override = default;

  const SelectOptions* options_;
  int32_t references_ = 1;
};
