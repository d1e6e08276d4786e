// WordListElement: the user's vocabulary list (page-element kind 4), one
// table of the word-list database per language, with the columns "orth"
// (the headword), "formatted" (the shown form when it differs), "dict"
// (the dictionary's address), "icon" (a mark 0 to 2), "ent" (the entry
// number) and "shortid"; each is optional, and a step that needs a missing
// column does nothing.
//
// Every change of the table (a word added or deleted, a mark set) is saved
// to the database's file at once, so that nothing is lost when the program
// ends; a read-only database is never written, and a failed save keeps the
// previous file.
#pragma once

#include <cstdint>

#include "browser/view/document_view.h"
#include "elements/vocabulary/vocabulary_list.h"

class DatabaseRecordSet;
class IndexTable;
class ObjectTable;
struct IndexEntryRef;

class WordListElement : public VocabularyList {
 public:
  static constexpr uint32_t kNoDictionaryMilliseconds = 1000;
  static constexpr uint32_t kTypedWordDialog = 0x8000;
  static constexpr uint32_t kJapaneseInputMode = 17;
  static constexpr uint32_t kOtherInputMode = 9;
  // The element codes the word list answers itself.
  static constexpr int32_t kDeleteCode = ToInt(ElementKeyCode::kDelete);
  static constexpr int32_t kCycleCode = ToInt(ElementKeyCode::kActivate);
  // The navigation request that shows a language's word list.
  static constexpr uint16_t kShowListRequest = 109;
  static constexpr uint16_t kShowListClass = 25;

  WordListElement(DocumentView* view, ViewApplication* application, DrawingSurface* surface);
  ~WordListElement() override;

  int32_t GetKind() override { return 4; }

  // ---- VocabularyListElement.
  void SetLinkRequest(const ViewLinkRequest& request) override;
  RecordPosition FillRowFromRecords(const ViewLinkRequest& request, RecordSource* records) override;
  int32_t FindWord(const ViewLinkRequest& request) override;
  int32_t FillRow(const ViewLinkRequest& request) override;

  void ExecuteCommand(int32_t command, intptr_t arg) override;
  void UpdateCaption() override;

  // ---- ListBoxListener.
  void OnRowActivated(const RecordPosition& position) override { OpenDictionaryEntry(position); }
  void OnRowIconClicked(const RecordPosition& position) override { SetMark(position, kCycleMark); }

  // ---- Operations (the commands and the list's activations run them).
  static constexpr int32_t kCycleMark = -1;
  // Asks kStringDeleteWordQuestion and deletes the row (a position naming no row: the selected
  // row).
  void DeleteWord(const RecordPosition& position);
  // Adds the pending word (command 92) after asking; clears it always.
  void AddWord();
  // Command 98: asks for a word through the application's text dialog
  // (kind 0x8000, in the list's input mode), then AddTypedWord.
  void AskTypedWord();
  // The typed word (command 98's answer): already present shows kStringWordAlreadyInList,
  // else it is added as AddWord does.
  void AddTypedWord(const SharedWideString& text);
  // Sets the mark (0 to 2) of the row, or cycles it with kCycleMark.
  void SetMark(const RecordPosition& position, int32_t mark);
  // Asks the view for the list of the next table's language (command 99);
  // the view replaces this page.
  void ShowNextLanguage();
  // Opens the row's entry in its dictionary: the entry the row stored, or
  // the first of its headword that matches the row's texts; kStringWordWithoutDictionary for a row
  // without a dictionary or an entry its dictionary does not hold.
  void OpenDictionaryEntry(const RecordPosition& position);

  // The list's language code ("en", ...; empty when the table name is too
  // short) and whether the database holds another table.
  bool GetLanguageCode(SharedWideString* code, bool* hasOther) const;
  const ViewLinkRequest& PendingWord() const { return pending_; }
  // The list's language identifier from its code (0: none known).
  uint32_t ListLanguage() const;
  // The input mode of the typed word's dialog: 17 for "ja", 9 for any
  // other code, 0 when the table name gives none or there is no row source.
  uint32_t InputMode() const;
  // Commands 92 and 98 do nothing while the application's current location
  // is the library (a command address of kind 1).
  bool InLookupMode() const;
  // Saves the database unless it is read-only; false when a save failed.
  bool SaveDatabase();
  // Saves that failed (tests read it).
  uint32_t FailedSaves() const { return failedSaves_; }

 private:
  DatabaseRecordSet* Records() const;
  ObjectTable* Table() const;
  // The named column when it exists; -1 otherwise.
  int32_t Column(const char16_t* name) const;
  // The first row whose headword equals the text; -1 when none.
  int32_t FindRow(const SharedWideString& text) const;
  // Appends the request as a row (no question); the row or -1.
  int32_t AppendRow(const ViewLinkRequest& request);
  // The row's "formatted" text when it has one, else its headword.
  void ShownWord(int32_t row, SharedWideString* word) const;
  // The row's text of a text column, or null.
  const SharedWideString* RowText(int32_t row, const char16_t* column) const;
  // The entry of the dictionary's index that the row names (its stored
  // number when it matches, else the first of its headword that does);
  // false when none.
  bool FindRowEntry(int32_t row, IndexTable* table, IndexEntryRef* entry) const;
  void ShowNoDictionary();
  bool IsOwnCode(int32_t code) const override { return code == kDeleteCode || code == kCycleCode; }
  bool HandleOwnCode(int32_t code) override;

  ViewLinkRequest pending_;
  uint32_t failedSaves_ = 0;
};
