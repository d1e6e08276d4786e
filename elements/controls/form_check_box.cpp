// FormCheckBox: its state, its pictures and the click that toggles it.
#include "elements/controls/form_check_box.h"

#include <new>

#include "layout/objects/icon_image.h"

namespace {

// Order matters: Init stores these pairs as normal then held, unchecked at 0 and 1, checked at 2
// and 3, matching the base ShowPictures picks.
constexpr uint32_t kIconUnchecked = 226;
constexpr uint32_t kIconUncheckedHeld = 229;
constexpr uint32_t kIconChecked = 227;
constexpr uint32_t kIconCheckedHeld = 228;

bool Equals(const SharedWideString& text, const char16_t* word) {
  uint32_t n = 0;
  while (word[n] != 0) ++n;
  // Lengths are compared first, so a word that only begins with the given one does not match.
  return text.length == n && text.Compare(word, n, false) == 0;
}

}  // namespace

FormCheckBox::~FormCheckBox() {
  if (inner_ != nullptr) {
    // The inner button keeps this box as handler and uncounted outer object; both are cleared so
    // it keeps no pointer back before it is released.
    inner_->SetEventHandler(nullptr);
    inner_->SetOuterObject(nullptr);
    inner_->Release();
  }
  for (InlineObject*& picture : pictures_) {
    if (picture != nullptr) picture->Release();
    picture = nullptr;
  }
}

bool FormCheckBox::Init() {
  const uint32_t ids[4] = {kIconUnchecked, kIconUncheckedHeld, kIconChecked, kIconCheckedHeld};
  for (int i = 0; i < 4; ++i) {
    pictures_[i] = IconImage::Create(ids[i]);
    // On failure the pictures loaded so far stay in pictures_ and the destructor releases them.
    if (pictures_[i] == nullptr) return false;
  }
  // A null timer table gives the push part no repeat clicks.
  inner_ = new (std::nothrow) FormButton(nullptr);
  if (inner_ == nullptr) return false;
  inner_->SetEnvironment(Surface(), ParentContainer(), FontSpec{});
  inner_->SetEventHandler(this);
  inner_->SetOuterObject(this);
  ShowPictures();
  return true;
}

void FormCheckBox::ShowPictures() {
  if (inner_ == nullptr) return;
  // Any state other than checked uses the unchecked pair.
  const int base = state_ == kChecked ? 2 : 0;
  inner_->SetImages(pictures_[base], false);
  inner_->SetPressedImage(pictures_[base + 1]);
}

void FormCheckBox::SetState(int32_t state) {
  // The state is stored even when unchanged; pictures change only on a real change.
  const bool changed = state != state_;
  state_ = state;
  // Intermediate keeps whatever picture showed.
  if (changed && state != kIntermediate) ShowPictures();
}

bool FormCheckBox::SetSubmitValue(const SharedWideString& value) {
  SharedWideString copy;
  if (value.length != 0 && !copy.FromChars(value.Chars(), value.length)) return false;
  submitValue_ = static_cast<SharedWideString&&>(copy);
  return true;
}

int32_t FormCheckBox::ParseState(const SharedWideString& text) {
  // Empty text is unchecked; any word other than the two, such as "yes", is intermediate.
  if (text.length == 0) return kUnchecked;
  if (Equals(text, u"checked")) return kChecked;
  if (Equals(text, u"unchecked")) return kUnchecked;
  return kIntermediate;
}

bool FormCheckBox::Draw(DrawingSurface* surface, const Rect& box, const Rect* clip) {
  box_ = box;
  shown_ = 1;
  // Without an inner button nothing is drawn, yet drawing reports success.
  return inner_ == nullptr || inner_->Draw(surface, box, clip);
}

bool FormCheckBox::Measure(Size* size) { return inner_ != nullptr && inner_->Measure(size); }

int32_t FormCheckBox::GetBaseline() { return inner_ != nullptr ? inner_->GetBaseline() : 0; }

void FormCheckBox::SetBox(const Rect& placed, uint8_t alignment) {
  FormControl::SetBox(placed, alignment);
  if (inner_ != nullptr) inner_->SetBox(placed, alignment);
}

void FormCheckBox::SetLinkFocus(bool focused) {
  if (focused && !IsFocusable()) return;
  if (inner_ != nullptr) inner_->SetLinkFocus(focused);
}

void FormCheckBox::ShowInPage(bool shown) {
  FormControl::ShowInPage(shown);
  if (inner_ != nullptr) inner_->ShowInPage(shown);
}

// The value is given whatever the state; the encoding is not used.
bool FormCheckBox::GetSubmitValue(int32_t /*encoding*/, SharedWideString* value) {
  *value = submitValue_;
  return true;
}

bool FormCheckBox::SetValue(const SharedWideString& value) {
  SetState(ParseState(value));
  return true;
}

bool FormCheckBox::GetValue(SharedWideString* value) {
  const char16_t* name = state_ == kChecked ? u"checked" : state_ == kUnchecked ? u"unchecked" : u"intermediate";
  *value = SharedWideString(name);
  return true;
}

void FormCheckBox::HandleEvent(FormControl* /*control*/, int32_t kind, Point point) {
  if (kind != kEventClick) return;
  AddRef();  // the click script may lay the page out again
  // Checked becomes unchecked and back; intermediate stays, and in every case the box fires its
  // own click after the change, so a handler reads the new state.
  if (state_ != kIntermediate) SetState(state_ == kChecked ? kUnchecked : kChecked);
  FireEvent(kEventClick, point);
  Release();
}
