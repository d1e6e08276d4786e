// The reading lists of the library: names kept one record each in the
// global settings file, members kept in each book's side file. Names
// compare exactly. Only the entries that held a name are saved when the
// name changes or goes, so no side file is made for a book that is in no
// list.
#include "library/catalogue/book_catalogue.h"

#include "storage/settings/global_settings_file.h"

namespace {

bool SameCategoryText(const SharedWideString& a, const SharedWideString& b) {
  if (a.length != b.length) return false;
  for (uint32_t i = 0; i < a.length; ++i)
    if (a.Chars()[i] != b.Chars()[i]) return false;
  return true;
}

}  // namespace

bool BookCatalogue::CategoryName(uint32_t id, SharedWideString* name) const {
  uint32_t count = 0;
  const WCHAR* text = settings_->GetCategoryName(id, &count);
  return text != nullptr && name->FromChars(text, count);
}

bool BookCatalogue::CategoryExists(const SharedWideString& name) const {
  return settings_ != nullptr && settings_->FindCategory(name.Chars(), name.length) != kNoRecordId;
}

bool BookCatalogue::AddCategory(const SharedWideString& name) {
  if (settings_ == nullptr || name.IsEmpty() || CategoryExists(name)) return false;
  return settings_->AddCategory(name.Chars(), name.length) != kNoRecordId;
}

bool BookCatalogue::DeleteCategory(const SharedWideString& name) {
  if (settings_ == nullptr) return false;
  const uint32_t id = settings_->FindCategory(name.Chars(), name.length);
  if (id == kNoRecordId || settings_->DeleteCategory(id) != RecordResult::kOk) return false;
  for (uint32_t i = 0; i < entries_.Count(); ++i) entries_.At(i)->RemoveFromCategory(name, true);
  return true;
}

bool BookCatalogue::RenameCategory(const SharedWideString& oldName, const SharedWideString& newName) {
  if (settings_ == nullptr || newName.IsEmpty()) return false;
  const uint32_t id = settings_->FindCategory(oldName.Chars(), oldName.length);
  if (id == kNoRecordId) return false;
  if (SameCategoryText(oldName, newName)) return true;
  // Onto an existing name would make two lists of one name: that is a
  // merge, asked for as one.
  if (CategoryExists(newName)) return false;
  if (settings_->RenameCategory(id, newName.Chars(), newName.length) != RecordResult::kOk) return false;
  for (uint32_t i = 0; i < entries_.Count(); ++i) {
    BookEntry* entry = entries_.At(i);
    if (!entry->RemoveFromCategory(oldName, false)) continue;
    entry->AddToCategory(newName, true);
  }
  return true;
}

bool BookCatalogue::MergeCategory(const SharedWideString& name, const SharedWideString& into) {
  if (settings_ == nullptr || SameCategoryText(name, into) || !CategoryExists(into)) return false;
  const uint32_t id = settings_->FindCategory(name.Chars(), name.length);
  if (id == kNoRecordId || settings_->DeleteCategory(id) != RecordResult::kOk) return false;
  for (uint32_t i = 0; i < entries_.Count(); ++i) {
    BookEntry* entry = entries_.At(i);
    if (!entry->RemoveFromCategory(name, false)) continue;
    if (!entry->AddToCategory(into, true)) entry->SaveCategories();
  }
  return true;
}

uint32_t BookCatalogue::CountCategories() const { return settings_ != nullptr ? settings_->CountCategories() : 0; }

bool BookCatalogue::GetCategoryName(uint32_t index, SharedWideString* name) const {
  if (settings_ == nullptr) return false;
  uint32_t id = settings_->FirstCategory();
  for (uint32_t i = 0; i < index && id != kNoRecordId; ++i) id = settings_->NextCategory();
  return id != kNoRecordId && CategoryName(id, name);
}

bool BookCatalogue::FirstCategory(SharedWideString* name) {
  if (settings_ == nullptr) return false;
  const uint32_t id = settings_->FirstCategory();
  return id != kNoRecordId && CategoryName(id, name);
}

bool BookCatalogue::NextCategory(SharedWideString* name) {
  if (settings_ == nullptr) return false;
  const uint32_t id = settings_->NextCategory();
  return id != kNoRecordId && CategoryName(id, name);
}
