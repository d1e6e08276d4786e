// Message boxes: a modal window centred on the screen with the caption, an
// icon, the text wrapped to the box's width and a row of buttons. Enter
// chooses the button with the focus (the default button at first), Tab and
// the direction keys move the focus along the row, Escape chooses Cancel
// (or No, or OK when it is the only button); a tap on a button chooses it. The owner is disabled and
// inactive while the box shows and active again afterwards; the owner's
// soft keys show greyed meanwhile (the modal loop disables them).
#pragma once

#include "platform/dialogs/dialog_items.h"

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_ICONHAND = 0x00000010;  // error
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;  // warning
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;  // information
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFMASK = 0x00000F00;
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_SETFOREGROUND = 0x00010000;
constexpr UINT MB_TOPMOST = 0x00040000;

// IDOK, IDCANCEL, IDYES, IDNO, ... (0 when the box could not be made).
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
