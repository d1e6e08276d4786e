// The shared body of the word list and the search history: the list box
// between a caption and a status box, the "LIST" chunk, the commands both
// pages answer alike.
#include "elements/vocabulary/vocabulary_list.h"

#include <new>

#include "browser/host/view_application.h"
#include "browser/host/view_environment.h"
#include "browser/host/view_preferences.h"
#include "browser/view/document_view.h"
#include "layout/drawing/drawing_surface.h"

namespace {

constexpr uint8_t kListFontStyle = 0x84;
constexpr uint32_t kCaptionStyle = RichTextBox::kBold | RichTextBox::kAlignCentre;  // 129
constexpr Color kWhite = Color::FromRgb(255, 255, 255);
constexpr Color kGrey = Color::FromRgb(127, 127, 127);

}  // namespace

VocabularyList::VocabularyList(DocumentView* view, ViewApplication* application, DrawingSurface* surface)
    : view_(view), application_(application), surface_(surface) {
  ViewEnvironment* environment = view != nullptr ? view->GetEnvironment() : nullptr;
  TimerTable* timers = application != nullptr ? application->GetAudioTimerTable() : nullptr;
  list_ = new (std::nothrow) ListBoxElement(environment, timers);
  if (list_ != nullptr) {
    list_->SetMode(0);
    list_->SetListener(this);
    list_->SetSurface(surface);
    list_->SetParent(this);
    list_->Show(true);  // seen whenever the page is
  }
  captionBox_ = new (std::nothrow) RichTextBox();
  statusBox_ = new (std::nothrow) RichTextBox();
  for (RichTextBox* box : {captionBox_, statusBox_}) {
    if (box == nullptr) continue;
    box->Init(view, true);
    if (surface != nullptr) box->SetSurface(surface);
    box->SetParent(this);
  }
}

VocabularyList::~VocabularyList() {
  for (UIElement* child : {static_cast<UIElement*>(captionBox_), static_cast<UIElement*>(statusBox_),
                           static_cast<UIElement*>(list_)}) {
    if (child == nullptr) continue;
    RemoveChild(child);
    delete child;
  }
  if (source_ != nullptr) source_->Release();
}

void VocabularyList::LoadText(uint32_t id, SharedWideString* text) const {
  text->Clear();
  ViewEnvironment* environment = view_ != nullptr ? view_->GetEnvironment() : nullptr;
  if (environment != nullptr) environment->LoadString(text, id);
}

// ---- Saved state

bool VocabularyList::LoadState(const MediaPoint& /*extra*/, ByteStream* stream) {
  if (stream == nullptr || list_ == nullptr || stream->Remaining() < 4) return false;
  const uint32_t start = stream->readPos;
  uint8_t tag[4];
  if (!stream->ReadBytes(tag, 4) || tag[0] != 'L' || tag[1] != 'I' || tag[2] != 'S' || tag[3] != 'T') {
    stream->readPos = start;
    return false;
  }
  if (!list_->LoadState(stream)) {
    stream->readPos = start;
    return false;
  }
  return true;
}

bool VocabularyList::SaveState(MediaPoint* /*extra*/, ByteStream* stream) {
  if (stream == nullptr || list_ == nullptr) return false;
  // The tag's bytes in file order, whatever the host's byte order.
  static constexpr uint8_t kTag[4] = {'L', 'I', 'S', 'T'};
  return stream->WriteBytes(kTag, 4) && list_->SaveState(stream) && AppendStateBuffer(stream);
}

// ---- The row source and the texts

void VocabularyList::SetRecordSource(RecordSource* source, const RecordPosition& start) {
  if (source != nullptr) source->AddRef();
  if (source_ != nullptr) source_->Release();
  source_ = source;
  if (list_ != nullptr) {
    list_->SetRowSource(source);
    if (source != nullptr && !start.pastEnd && !start.beforeStart) list_->ShowPosition(surface_, start, false);
  }
  UpdateCaption();
}

void VocabularyList::SetStatusById(int32_t stringId) {
  if (stringId < 0) {
    status_.Clear();
    return;
  }
  LoadText(static_cast<uint32_t>(stringId), &status_);
}

bool VocabularyList::IsEmpty() {
  if (source_ == nullptr) return true;
  return source_->Next(RecordPosition::Of(RecordPosition::kBeforeStart)).pastEnd != 0;
}

bool VocabularyList::GetSelectedRow(int32_t* row, int32_t* count) {
  *row = -1;
  *count = source_ != nullptr ? source_->GetCount() : 0;
  RecordPosition position;
  if (list_ == nullptr || source_ == nullptr || !list_->GetSelectedPosition(&position)) return false;
  *row = source_->GetIndexOf(position);
  return true;
}

bool VocabularyList::ResolveRow(const RecordPosition& position, RecordPosition* row) const {
  if (!position.pastEnd && !position.beforeStart) {
    *row = position;
    return true;
  }
  return list_ != nullptr && list_->GetSelectedPosition(row);
}

void VocabularyList::RefreshRows(int32_t first, int32_t /*last*/) {
  // The rows FindWord and FillRow answer are the source's own positions.
  RefreshAt(first >= 0 ? RecordPosition::Of(first) : RecordPosition::Of(RecordPosition::kPastEnd));
}

void VocabularyList::RefreshAt(const RecordPosition& position) {
  LayOut();
  if (list_ != nullptr && source_ != nullptr && !position.pastEnd && !position.beforeStart) {
    list_->ShowPosition(surface_, position, false);
  }
  if (arranged_ != 0) Redraw(nullptr);
}

// ---- Layout and drawing

void VocabularyList::LayOut() {
  if (arranged_ == 0) return;
  ViewPreferences* preferences = view_ != nullptr ? view_->GetPreferences() : nullptr;
  const int32_t m = preferences != nullptr ? preferences->GetDefaultSideMargin() : 0;
  if (list_ != nullptr && preferences != nullptr) {
    list_->SetRowFont(FontSpec{static_cast<int8_t>(preferences->GetTextSize()), kListFontStyle,
                               preferences->GetTextFontFace()});
  }
  const Rect& r = bounds_;
  Rect list = r;
  captionRect_ = Rect{};
  statusRect_ = Rect{};
  if (captionBox_ != nullptr) captionBox_->Reset();
  if (statusBox_ != nullptr) statusBox_->Reset();
  Rect ignored;
  if (!caption_.IsEmpty() && captionBox_ != nullptr) {
    captionBox_->SetBackgroundColor(kWhite);
    captionBox_->SetFrameColor(kGrey);
    captionBox_->SetInnerMargins(0, 3);
    captionBox_->SetFrameMode(1);
    // The box's maximum bounds what a run may take: set it first.
    const Rect box{r.x + m / 2, r.y, r.width - m, r.height + r.height / 3};
    captionBox_->SetMaxBox(box);
    captionBox_->AppendRun(caption_, kCaptionStyle, nullptr);
    captionBox_->Arrange(&ignored, box);
    const int32_t height = captionBox_->GetPreferredSize().height;
    captionBox_->GetBounds(&captionRect_);
    list.y = r.y + height;
    list.height = r.y + r.height - list.y;
    if (list.height < 0) list.height = 0;
  }
  if (!status_.IsEmpty() && statusBox_ != nullptr) {
    statusBox_->SetBackgroundColor(kWhite);
    statusBox_->SetFrameColor(kGrey);
    statusBox_->SetTextColor(kGrey);
    statusBox_->SetInnerMargins(0, 3);
    statusBox_->SetFrameMode(2);
    const Rect box{list.x + m / 2, list.y, r.width - m, r.height / 3};
    statusBox_->SetMaxBox(box);
    statusBox_->AppendRun(status_, 0, nullptr);
    statusBox_->Arrange(&ignored, box);
    const int32_t height = statusBox_->GetPreferredSize().height;
    const int32_t bottom = list.y + list.height;
    statusBox_->Arrange(&ignored, Rect{list.x + m / 2, bottom - height, r.width - m, height});
    statusBox_->GetBounds(&statusRect_);
    list.height = bottom - height - list.y;
    if (list.height < 0) list.height = 0;
  }
  listRect_ = list;
  if (list_ != nullptr) list_->Arrange(&ignored, list);
}

// The view places the page when it shows it and never calls Show(true), so
// placed is shown: a page that answered "not visible" while on screen would
// be forgotten by the surface when a question box takes the focus, and the
// keys (Back among them, this page's only way out) would reach nothing
// after the box closes.
void VocabularyList::Arrange(Rect* remaining, const Rect& rect) {
  bounds_ = rect;
  arranged_ = 1;
  shown_ = 1;
  LayOut();
  if (remaining != nullptr) *remaining = Rect{};
}

void VocabularyList::Redraw(const Rect* rect) {
  DrawingSurface* surface = surface_;
  if (surface != nullptr) {
    // The bands of both boxes are white across the whole width.
    surface->SetFillColor(kWhite);
    surface->SetPenColor(kWhite);
    for (const Rect& band : {captionRect_, statusRect_}) {
      if (band.height <= 0) continue;
      surface->DrawRect(Rect{bounds_.x, band.y, band.x + band.width - bounds_.x, band.height}, true);
      surface->DrawRect(Rect{band.x, band.y, bounds_.x + bounds_.width - band.x, band.height}, true);
    }
  }
  RedrawChildren(rect);
  notifyPending_ = 0;
}

bool VocabularyList::Show(bool on) {
  shown_ = on ? 1 : 0;
  return true;
}

// The focus reaching the page goes on to its list, as a tap on a row gives
// it: the keys then reach the list first (Down and Up move the selection),
// the page's own codes (Delete, Enter's mark) it hands over through
// TranslateCommand, and what it leaves comes up to the page (Back). The
// page itself does not take it again: that would re-enter this call through
// the focus chain without end; the list's own focus change never calls back
// here.
void VocabularyList::OnFocusChanged(bool on) {
  if (list_ == nullptr) return;
  if (on && !list_->HasFocus()) {
    list_->TakeFocus();
  } else {
    list_->SetFocused(on);
  }
}

// ---- Commands

bool VocabularyList::TranslateCommand(const CommandEvent& command, int32_t* code) {
  *code = ElementCode(command, list_ != nullptr ? static_cast<uint32_t>(list_->CommandColumn()) : 0);
  return IsOwnCode(*code);
}

bool VocabularyList::HandleCommand(const CommandEvent& event) {
  const int32_t code = ElementCode(event, list_ != nullptr ? static_cast<uint32_t>(list_->CommandColumn()) : 0);
  if (HandleOwnCode(code)) return true;
  if (UIContainer::HandleCommand(event)) return true;
  // What no child took: code 26 runs the command it carries.
  if (code == kRunCommandCode) {
    const int32_t command = static_cast<int32_t>(event.lParam);
    if (command != kNoRowCommand) ExecuteCommand(command, 0);
    return true;
  }
  return false;
}

void VocabularyList::ExecuteCommand(int32_t command, intptr_t /*arg*/) {
  switch (static_cast<CommandId>(command)) {
    case CommandId::kBack:
      // Back is the view's own: the application would route it to the
      // focused element, this page, again.
      if (view_ != nullptr) view_->ExecuteActionCommand(0);
      break;
    case CommandId::kToggleFullScreen:
      if (application_ != nullptr) application_->ExecuteCommand(ToInt(CommandId::kToggleFullScreen), 0);
      break;
    case CommandId::kNext:
    case CommandId::kPrev:
    case CommandId::kNextLine:
    case CommandId::kPrevLine:
    case CommandId::kNextThreeLines:
    case CommandId::kPrevThreeLines:
    case CommandId::kListsRefresh:
      status_.Clear();
      LayOut();
      if (list_ != nullptr) list_->ExecuteCommand(command, 0);
      break;
    case CommandId::kShowListNotice:
      if (!notice_.IsEmpty()) {
        if (application_ != nullptr) application_->ShowTimedMessage(notice_, kNoticeMilliseconds);
        notice_.Clear();
      }
      break;
    default:
      break;
  }
}

bool VocabularyList::IsCommandEnabled(int32_t command) {
  const auto in = [command](CommandId first, CommandId last) {
    return command >= ToInt(first) && command <= ToInt(last);
  };
  if (in(CommandId::kFirstVocabularyCommand, CommandId::kLastVocabularyCommand)) return true;
  if (in(CommandId::kFirstHistoryCommand, CommandId::kLastHistoryCommand)) return true;
  switch (static_cast<CommandId>(command)) {
    case CommandId::kFind:
    case CommandId::kAnnotations:
    case CommandId::kToggleBookmark:
    case CommandId::kGoToPage:
    case CommandId::kFirstPage:
    case CommandId::kTableOfContents:
      return false;
    default:
      break;
  }
  if (in(CommandId::kFirstPictureCommand, CommandId::kLastPictureCommand)) return false;
  if (in(CommandId::kDeleteHighlight, CommandId::kModify)) return false;
  if (in(CommandId::kEditNote, CommandId::kSetLinkTarget)) return false;
  if (in(CommandId::kStartAutoScroll, CommandId::kToggleAutoScroll)) return false;
  return true;
}
