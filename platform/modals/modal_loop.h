// The loop every modal window runs (dialogs, property sheets, message boxes,
// pop-up menus, the open-file dialog): the owner is disabled while it runs,
// timers, painting, input and messages sent from other threads and
// processes keep being delivered, and it ends when the modal says so.
//
// In test builds a modal first runs the script a test gave for its kind
// (modal_hooks.h). In-process tests ask that no modal ever waits for a
// person (devtest::ModalsEndWhenIdle, set by the device reset): the loop
// then delivers what is queued and, when the queue runs dry before the
// modal ended, ends it with its cancel answer. The program itself, hooks
// or not, waits like the device: its input file sees the modal on the
// screen and answers it with keys and taps.
//
// A window that must go away while modals run (the main window closed
// with a message box up) cannot be torn down under the nested loops:
// EndModalLoops ends every running loop with its cancel answer, and every
// loop that starts afterwards at once, so the stack unwinds to the
// program's own loop, where the close is done.
#pragma once

#include "platform/windows/messages.h"
#include "platform/windows/window_types.h"

// What a modal does with one message before it is dispatched: true when it
// took the message (keyboard navigation, Enter and Escape).
using ModalFilter = bool (*)(HWND modal, const MSG& message, void* context);

// Runs until *done is true. False when the loop ended without the modal's
// answer (WM_QUIT, which is posted again for the caller's loop, or a test's
// queue running dry); the caller then answers its cancel answer.
bool RunModalLoop(HWND modal, const bool* done, ModalFilter filter, void* context);

// How many modal loops are running now (nested in one another).
int ModalLoopDepth();
// How many modal loops have started so far: a caller that compares two
// readings learns whether a modal ran (and waited on the user) between
// them.
int ModalLoopsStarted();
// Ends every running modal loop, and every later one at once, until
// ResumeModalLoops (a program that is closing shows nothing more).
void EndModalLoops();
bool ModalLoopsEnding();
void ResumeModalLoops();

// Disables the owner (and answers whether it was enabled) for the time the
// modal `modal` runs; RestoreOwner enables it again when it was. The
// owner's top-level window and the other top-level windows it owns (a
// modeless dialog, a tip) are disabled with it: a tap on them while the
// modal runs would act behind the modal's back. Its soft-key bars stay
// enabled for the input panel's button, but their keys are disabled (drawn
// greyed) and refused while their owner is disabled (no second box from
// the bar's menu, no screen shown over the box). RestoreOwner enables
// again those it disabled. Calls nest as the modals do.
bool DisableOwner(HWND owner, HWND modal);
void RestoreOwner(HWND owner, bool wasEnabled);
