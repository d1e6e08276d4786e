// The two number spaces that travel with a key or a menu choice down to the
// page: command identifiers (0-119, run by the application controller or
// handed to the reading view's elements and the display manager) and
// element codes (what an element of a context does with a key: the entries
// of a key record). They are separate types so that a code cannot be sent
// where a command is meant: 11 is "page forward" as an element code and
// "text larger" as a command.
#pragma once

#include <cstdint>

enum class CommandId : uint32_t {
  kLibrary = 0,
  kProperties = 1,
  kReload = 2,
  kCloseDocument = 3,
  kFind = 4,
  kHelp = 5,
  kOptions = 6,
  kAbout = 7,
  kBeam = 8,
  kEbookStore = 9,
  kExit = 10,
  kTextLarger = 11,
  kTextSmaller = 12,
  kLineDown = 13,
  kLineUp = 14,
  kAnnotations = 15,
  kToggleBookmark = 16,
  kVoiceRecorder = 17,
  kReserved18 = 18,
  kStartReading = 19,
  kGoToPage = 20,
  kFirstPage = 21,
  kForward = 22,
  kBack = 23,
  kTableOfContents = 24,
  kOpenFile = 25,
  // 26-39: the picture view's own commands, handed to the elements.
  kFirstPictureCommand = 26,
  kZoomInTool = 26,
  kZoomOutTool = 27,
  kFitPicture = 28,
  kActualSize = 29,
  // Also what the keypad's '5' sends.
  kZoomIn = 30,
  kFitWidth = 31,
  kZoomOut = 32,
  kPanTool = 37,
  // Asked of the picture view: whether the picture can be moved.
  kPanPicture = 39,
  kLastPictureCommand = 39,
  kStartSelection = 40,
  kDeleteHighlight = 41,
  kHighlight = 42,
  kAddNote = 43,
  kModify = 44,
  kLookup = 45,
  kLookupTranslation = 46,
  kLookupDictionary = 47,
  kImageMode = 48,
  kCopy = 49,
  kEditNote = 50,
  kEditModify = 51,
  kAddDrawing = 52,
  kAddLink = 53,
  kSetLinkTarget = 54,
  kToggleFullScreen = 55,
  // Set the default selection action to 0, 1, 3, 2, 4, 5 ... 9.
  kSelectionActionMenu = 56,
  kSelectionActionHighlight = 57,
  kSelectionActionAddNote = 58,
  kSelectionActionLookup = 59,
  kSelectionActionModify = 60,
  kSelectionActionAddLink = 61,
  kSelectionActionSetLinkTarget = 62,
  kSelectionActionCopy = 63,
  kSelectionActionDeleteHighlight = 64,
  kSelectionActionNone = 65,
  kNext = 66,
  kPrev = 67,
  kNextLine = 68,
  kPrevLine = 69,
  // Three lines on and back: the lists take them for the view's line steps.
  kNextThreeLines = 70,
  kPrevThreeLines = 71,
  // Identifiers that only reach the listener (kReserved...) or that only
  // an element gives a meaning (kElementCommand...) carry their number.
  kReserved72 = 72,
  kElementCommand73 = 73,
  kNextOrientation = 74,
  kOrientation0 = 75,
  kOrientation3 = 76,
  kOrientation2 = 77,
  kOrientation1 = 78,
  kStartAutoScroll = 79,
  kStopAutoScroll = 80,
  kStopAutoScrollAndReturn = 81,
  kToggleAutoScroll = 82,
  kReserved83 = 83,
  kEbookStoreUserPage = 84,
  kReadAloud = 85,
  kReadAloudFromStart = 86,
  kStartSelectionLookup = 87,
  // Posted by the view when its position changed (passed to the frame set)
  // and once the new position is shown (the focus is put back).
  kPositionChanged = 88,
  kElementCommand89 = 89,
  kPositionShown = 90,
  // 91-100: the vocabulary list's own commands.
  kFirstVocabularyCommand = 91,
  kAddWord = 92,
  kMarkWord0 = 93,
  kMarkWord1 = 94,
  kMarkWord2 = 95,
  kCycleWordMark = 96,
  kDeleteWord = 97,
  kAddTypedWord = 98,
  kNextLanguage = 99,
  kLastVocabularyCommand = 100,
  kWordList = 101,
  kSearchHistory = 102,
  // 103-105: the search history's own commands.
  kFirstHistoryCommand = 103,
  kClearHistory = 104,
  kLastHistoryCommand = 105,
  kListsRefresh = 106,
  kShowListNotice = 107,
  kReserved108 = 108,
  kElementCommand109 = 109,
  // What the sound player's events become (posted to the controller's queue).
  kSoundPositionChanged = 110,
  kSoundTrackChanging = 111,
  kSoundPlayingChanged = 112,
  kFindNext = 113,
  kDefaultTextSize = 114,
  kToggleProgressBar = 115,
  kNextSound = 116,
  kToggleSoundPause = 117,
  kPreviousSound = 118,
  kVolume = 119,
  kLastCommand = 119,
  kNone = 0xFFFFFF,
};

enum class ElementKeyCode : uint32_t {
  kNone = 0,
  kUp = 1,
  kDown = 2,
  kLeft = 3,
  kRight = 4,
  // The diagonals, which the picture view reads from the keypad.
  kUpLeft = 5,
  kDownLeft = 6,
  kUpRight = 7,
  kDownRight = 8,
  kNext = 11,
  kPrevious = 12,
  kLineDown = 13,
  kLineUp = 14,
  kWheelTowardUser = 15,
  kWheelAwayFromUser = 16,
  kHome = 17,
  kEnd = 18,
  kBackspace = 19,
  kDelete = 20,
  kFaster = 21,
  kSlower = 22,
  kActivate = 23,
  kCancel = 24,
  kTypedCharacter = 25,
  kRunCommand = 26,
  kShiftUp = 0x100 + 1,
  kShiftRight = 0x100 + 4,
  kShiftHome = 0x100 + 17,
  kShiftEnd = 0x100 + 18,
  kControlUp = 0x200 + 1,
  kControlDown = 0x200 + 2,
  kControlLeft = 0x200 + 3,
  kControlRight = 0x200 + 4,
  kNextField = 1035,
  kPreviousField = 1036,
  kNextItem = 1037,
  kPreviousItem = 1038,
  // The index widget's search with the text it holds.
  kSearchAgain = 1039,
};

// The variant bits above an element code's low byte.
constexpr uint32_t kElementKeyCodeShift = 0x100;
constexpr uint32_t kElementKeyCodeControl = 0x200;

constexpr uint32_t ToUint(CommandId id) { return static_cast<uint32_t>(id); }
constexpr uint32_t ToUint(ElementKeyCode code) { return static_cast<uint32_t>(code); }
// The elements keep commands and codes in signed fields.
constexpr int32_t ToInt(CommandId id) { return static_cast<int32_t>(id); }
constexpr int32_t ToInt(ElementKeyCode code) { return static_cast<int32_t>(code); }
