#pragma once
// What the main window's handlers, its idle handler and its features tell each other while a
// command runs, and the case fields the record state and the message handlers read. TCaseF holds
// them; a feature that needs no more of the window than these reaches them here.
class TField;

struct CaseWindowFlags {
  // Set while the case grid, the old-item cleanup or the undelete dialog runs: the case screen's
  // Alt keys then do nothing.
  bool DialogBusy = false;
  // Set while a batch of matters is worked through: the record state and the navigator stay as
  // they are.
  bool BatchRunning = false;
  // The header's billing format is being edited as the matter's edit.
  bool BillingFormatEditing = false;
  // A command wants the matter's billing format edited: the next idle cycle enters the
  // billing-format edit, or in the calendar starts the case screen for it.
  bool BillingFormatJumpPending = false;
  // Set while ShowEdits runs the pickers' code-change handlers over a matter just shown, so that a
  // handler can tell that refresh from a code typed.
  bool CodeChangesRunning = false;
  // While set, the idle handler flashes the top and bottom lines and the button panel.
  bool WarningFlash = false;
  // The calendar items saved in this run; the calendar reads it beside the size option, which
  // only the layout sets.
  int CalendarSaveCount = 0;
  // The case table's fields the record state and the message handlers read; they exist while the
  // case table is open (none before).
  TField* Case1ClientCode = nullptr;
  TField* Case1CaseSuffix = nullptr;
  TField* Case1CaseStatus2 = nullptr;
};
