#pragma once
// What the matter's panels leave for the save to act on, and what the save leaves for its callers.

// The matter just became a dummy and no receptor was given to it yet: the save warns.
extern bool NewDummyWarningPending;
// A closed dummy is being reopened and the user wants its closed receptors reopened with it.
extern bool ApplyToReceptorsRequested;
// A change of Case Status 2 to "R" (ReceptorMarkPending) or "D" (DummyMarkPending) whose fee split
// is wanting (FeeSplitPending): the billing box leaves them when the fee split it opened for the
// new status was closed with no dummy for the receptor, or with the dummy's new receptors given up.
// The window's next idle cycle takes the mark off the screen's record; a save or a clear before it
// stores the status blank. A matter marked with no split behind it would be a receptor no dummy
// shares with, or a dummy whose split the user believes made.
extern bool FeeSplitPending;
extern bool ReceptorMarkPending;
extern bool DummyMarkPending;
// True from the start and whenever a save begins; false only once a save has committed. The add
// many matters command reads it after calling the save.
extern bool SaveIncomplete;
// Whether the matter shown had its retainer-reserve line: a save that leaves the reserve box as it
// was keeps a line another workstation removed meanwhile removed, and gives a matter shown without
// one its first.
extern bool ReserveLineShown;
