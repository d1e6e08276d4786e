// OptionListSource: stepping through a select's options.
#include "elements/select/option_list_source.h"

// Drops one reference. The last one deletes the source and returns 1; any other returns 0. The
// options themselves are not freed here, because the source only points at them.
int32_t OptionListSource::Release() {
  if (--references_ > 0) return 0;
  delete this;
  return 1;
}

RecordPosition OptionListSource::Previous(RecordPosition position) {
  const int32_t count = static_cast<int32_t>(OptionCount());
  // From past the end, Previous lands on the last option: with 3 options it gives ordinal 2. With
  // no options it gives before the start.
  if (position.pastEnd) return count > 0 ? RecordPosition::Of(count - 1) : RecordPosition::Of(RecordPosition::kBeforeStart);
  if (position.beforeStart || position.ordinal <= 0) return RecordPosition::Of(RecordPosition::kBeforeStart);
  // An ordinal beyond the options (they shrank) steps back to the last.
  return RecordPosition::Of(position.ordinal > count ? count - 1 : position.ordinal - 1);
}

RecordPosition OptionListSource::Next(RecordPosition position) {
  const int32_t count = static_cast<int32_t>(OptionCount());
  if (position.pastEnd) return position;
  if (position.beforeStart || position.ordinal < 0)
    return RecordPosition::Of(count > 0 ? 0 : RecordPosition::kPastEnd);
  // The last ordinal, count - 1, steps past the end. With no options count - 1 is -1, so every
  // ordinal steps past the end.
  if (position.ordinal >= count - 1) return RecordPosition::Of(RecordPosition::kPastEnd);
  return RecordPosition::Of(position.ordinal + 1);
}

void OptionListSource::GetText(RecordPosition position, SharedWideString* text) {
  text->Clear();
  // Positions off either end, or beyond a list that shrank or was detached (count 0), leave the
  // text empty and never touch options_.
  if (position.pastEnd || position.beforeStart || position.ordinal < 0) return;
  if (static_cast<uint32_t>(position.ordinal) >= OptionCount()) return;
  *text = options_->At(static_cast<uint32_t>(position.ordinal))->text;
}
