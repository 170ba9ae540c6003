/*
 * All flags start false except SaveIncomplete, which stays true until a save commits.
 */
#include "casewindow/matter/CaseSaveFlags.h"

bool NewDummyWarningPending = false;
bool ApplyToReceptorsRequested = false;
bool FeeSplitPending = false;
bool ReceptorMarkPending = false;
bool DummyMarkPending = false;
bool SaveIncomplete = true;
bool ReserveLineShown = false;
