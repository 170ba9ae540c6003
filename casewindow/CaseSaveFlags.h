#pragma once
// What the matter's panels leave for the save to act on, and what the save leaves for its callers.

// The matter just became a dummy and no receptor was given to it yet: the save warns.
extern bool NewDummyWarningPending;
// A closed dummy is being reopened and the user wants its closed receptors reopened with it.
extern bool ApplyToReceptorsRequested;
// A change of Case Status 2 to "R" (ReceptorMarkPending) or "D" (DummyMarkPending) waits for its
// fee split (FeeSplitPending): a save meanwhile stores the status blank and drops the marks.
extern bool FeeSplitPending;
extern bool ReceptorMarkPending;
extern bool DummyMarkPending;
// True from the start and whenever a save begins; false only once a save has committed. The add
// many matters command reads it after calling the save.
extern bool SaveIncomplete;
