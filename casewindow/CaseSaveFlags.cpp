/*
 * Defines the four save flags that the matter's panels set, each starting false.
 */
#include "casewindow/CaseSaveFlags.h"

bool NewDummyWarningPending = false;
bool ApplyToReceptorsRequested = false;
bool ReceptorMarkPending = false;
bool DummyMarkPending = false;
