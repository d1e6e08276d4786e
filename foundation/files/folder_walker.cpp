// FolderWalker: depth-first walk over the platform's FindFirstFileW /
// FindNextFileW, one level per open search.
#include "foundation/files/folder_walker.h"

#include "foundation/files/folders_wide_path.h"

namespace {

// Cuts the path back to `bytes` of text, selected whole.
void CutPath(EncodedString* path, uint32_t bytes) {
  // Only shortens; the cursor fields are reset before the whole text is selected.
  if (bytes < path->length) path->length = bytes;
  path->cursor = -1;
  path->cursorWidth = 1;
  path->SelectAll();
}

// Folds only 'A'-'Z' by adding 32: u'Q' (0x51) becomes u'q' (0x71).
WCHAR FoldWalkedAscii(WCHAR unit) { return unit >= u'A' && unit <= u'Z' ? static_cast<WCHAR>(unit + 32) : unit; }

// Whether a whole UTF-16 entry of ASCII units equals the name as the
// text comparison (case folding 'A'-'Z') says; -1 when the entry is of
// another form. Every file of a walk is checked against the list.
int EqualsAsciiEntry(const EncodedString& entry, const WCHAR* name, uint32_t units) {
  if (entry.unitKind != EncodedString::kUnitUtf16 || entry.buffer == nullptr || entry.selStart != 0 ||
      entry.selEnd != entry.length || entry.length % 2 != 0)
    return -1;
  const auto* own = reinterpret_cast<const WCHAR*>(entry.buffer);
  const uint32_t ownUnits = entry.length / 2;
  for (uint32_t i = 0; i < ownUnits; ++i)
    if (own[i] >= 0x80) return -1;
  if (ownUnits != units) return 0;
  for (uint32_t i = 0; i < units; ++i)
    if (FoldWalkedAscii(own[i]) != FoldWalkedAscii(name[i])) return 0;
  return 1;
}

bool NameInList(const EncodedStringArray* list, const WCHAR* name, uint32_t units) {
  if (!list) return false;
  for (uint32_t i = 0; i < list->Count(); ++i) {
    const EncodedString& entry = list->elements[i + 1];
    const int quick = EqualsAsciiEntry(entry, name, units);
    if (quick >= 0) {
      if (quick == 1) return true;
      continue;
    }
    if (entry.CompareText(name, static_cast<int32_t>(units * 2), 65002, false, false) == 0) return true;
  }
  return false;
}

bool ExtensionAccepted(const EncodedStringArray* extensions, const WCHAR* name, uint32_t units) {
  if (!extensions) return true;
  // Finds the last '.': "a.tar.gz" (8 units) gives dot 5 and extension "gz"; a name without a dot
  // gets an empty extension.
  uint32_t dot = units;
  for (uint32_t i = 0; i < units; ++i)
    if (name[i] == u'.') dot = i;
  const WCHAR* extension = dot < units ? name + dot + 1 : name + units;
  uint32_t extensionUnits = dot < units ? units - dot - 1 : 0;
  return NameInList(extensions, extension, extensionUnits);
}

}  // namespace

// Two parallel stacks, one element each per open level: the search handle, and the path's byte
// length before that level's names were appended.
FolderWalker::FolderWalker() : findData_(), handles_(sizeof(HANDLE)), lengths_(sizeof(uint32_t)) {}

HANDLE FolderWalker::TopHandle() const {
  HANDLE handle;
  handles_.ReadAt(handles_.Count() - 1, &handle, 1);
  return handle;
}

uint32_t FolderWalker::TopLength() const {
  uint32_t bytes;
  lengths_.ReadAt(lengths_.Count() - 1, &bytes, 1);
  return bytes;
}

bool FolderWalker::StartLevel(EncodedString* path) {
  uint32_t base = path->length;
  if (!AppendWideText(path, u"\\*")) {
    CutPath(path, base);
    return false;
  }
  HANDLE search = FindFirstFileW(path->CStrOrEmpty(), &findData_);
  // Cut back before the result is tested, so the path is unchanged on every return.
  CutPath(path, base);
  if (search == INVALID_HANDLE_VALUE) return false;
  if (handles_.Append(&search) < 0) {
    FindClose(search);
    return false;
  }
  if (lengths_.Append(&base) < 0) {
    handles_.RemoveAt(handles_.Count() - 1, 1);
    FindClose(search);
    return false;
  }
  return true;
}

void FolderWalker::EndLevel(EncodedString* path) {
  FindClose(TopHandle());
  // Restores the path to the folder this level searched; CloseAll passes null and leaves it alone.
  if (path) CutPath(path, TopLength());
  handles_.RemoveAt(handles_.Count() - 1, 1);
  lengths_.RemoveAt(lengths_.Count() - 1, 1);
}

bool FolderWalker::Advance(EncodedString* path) {
  while (Depth() > 0) {
    // An exhausted level is popped and its parent continues; false means every level is done.
    if (FindNextFileW(TopHandle(), &findData_)) return true;
    EndLevel(path);
  }
  return false;
}

void FolderWalker::CloseAll() {
  while (Depth() > 0) EndLevel(nullptr);
}

bool FolderWalker::Next(EncodedString* path, const EncodedStringArray* skipNames,
                        const EncodedStringArray* extensions, bool descend, bool first) {
  // True means the walk is over; false leaves the next accepted entry in `path`. `first` closes an
  // earlier walk and opens the folder in `path`.
  if (first) {
    CloseAll();
    WidePath wide;
    if (!wide.Set(*path) || !path->FromWide(wide.Get())) return true;
    path->StripTrailingBackslash();
    if (!StartLevel(path)) return true;
  } else if (!Advance(path)) {
    return true;
  }
  for (;;) {
    // findData_ holds the next entry of the top level.
    findData_.cFileName[MAX_PATH - 1] = 0;
    const WCHAR* name = findData_.cFileName;
    uint32_t units = WideLength(name);
    uint32_t base = TopLength();
    bool isFolder = (findData_.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    bool hidden = (findData_.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    // base is in bytes: a 20-byte folder (10 units), one backslash and a 248-unit name give 259,
    // under MAX_PATH (260).
    bool fits = base / 2 + 1 + units < MAX_PATH;
    // Empty names are skipped; the skip list applies only to folders.
    if (units > 0 && fits && !(isFolder && NameInList(skipNames, name, units))) {
      CutPath(path, base);
      AppendWideText(path, u"\\");
      if (AppendWideText(path, name)) {
        // Hidden folders, and all folders when `descend` is false, take the extension test and can
        // be returned like files.
        if (isFolder && !hidden && descend) {
          // findData_ now holds the new level's first entry, so the loop takes it without
          // advancing.
          if (StartLevel(path)) continue;
        } else if (ExtensionAccepted(extensions, name, units)) {
          return false;
        }
      }
      CutPath(path, base);
    }
    if (!Advance(path)) return true;
  }
}

bool ListFolderTree(EncodedStringArray* skipNames, const EncodedString& start, const EncodedStringArray* extensions,
                    EncodedStringArray* found) {
  EncodedString dot;
  dot.FromWide(u".");
  // The caller's skip list gains "." and ".." so the walk never re-enters a folder or its parent.
  skipNames->At(skipNames->Count()) = dot;
  dot.FromWide(u"..");
  skipNames->At(skipNames->Count()) = dot;
  EncodedString path;
  path.AssignRaw(start.buffer, start.buffer ? start.length : 0, start.unitKind, start.codePage);
  FolderWalker walker;
  bool first = true;
  while (!walker.Next(&path, skipNames, extensions, true, first)) {
    first = false;
    found->At(found->Count()) = path;
  }
  // Reports only whether the arrays and path stayed usable, not whether any file was found.
  return skipNames->IsOk() && found->IsOk() && path.IsOk();
}
