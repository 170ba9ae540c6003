#pragma once
// The question a lock held too long by another program puts to the user: the program's windows
// wait on it, so without an answer they would freeze with no word of why.

namespace qn::ui {

// Installs the question for every lock file of the program (set up with the application object);
// removed with the argument false.
void askWhenLocksWaitLong(bool ask);

}  // namespace qn::ui
