#pragma once
// The case screen's commands over many matters at once: a numeric series of new matters copied
// from the one on screen, the closing of every matter idle since a cut-off date, and the removal
// for good of a matter kept in the save file of deleted matters.
//
// Needs: the window's header and case table, its status bar and menu (held while the close walks
// the matters), its save and clear commands; the data module's case, saved-matter and billing
// tables.
//
// On failure: every refusal and every failed read or write is told to the user in a message box,
// nothing raises out of a command. A series stops at a matter that could not be added when the
// user says so, the ones added before staying; the close goes on past a matter it could not
// update, the ones closed staying closed, and leaves a matter that another workstation changed
// since the list was made so that it is no longer eligible; the permanent delete removes the one
// matter or nothing.
#include <vector>

#include "framework/base/AnsiString.h"

class TCaseF;

class BatchCaseCommands {
 public:
  // Binds the case menu's Add Multiple Cases, Close Many and Permanent Delete entries to the
  // window's handlers.
  explicit BatchCaseCommands(TCaseF& Window);
  BatchCaseCommands(const BatchCaseCommands&) = delete;
  BatchCaseCommands& operator=(const BatchCaseCommands&) = delete;

  // A numeric series of new matters, each a copy of the one on screen (saved first) under the
  // next suffix; suffixes of deleted matters are skipped, a refused one may end the series.
  void AddMultipleCases();
  // True, after the warning, when the client's suffix Number belongs to a deleted matter.
  bool CheckSuffixNotDeleted(int Number, const AnsiString& Client);
  // Closes every matter without activity since the chosen cut-off date, each by its own post.
  void CloseMany();
  // Removes a matter for good from the save file of deleted matters.
  void PermanentlyDelete();

  // The close-many walk lets messages through after each matter: meanwhile the window's close is
  // refused without a question.
  bool CloseManyWalking() const { return closeManyWalking_; }

 private:
  // The cut-off date and the two attorney filters of the close.
  struct CloseCriteria;
  // After a suffix that cannot start a series: the header emptied but for the client.
  void restartSeriesEntry();
  // Whether the matter was created; GoOn false when the user ends the series after a refused one.
  bool appendSeriesMatter(const AnsiString& Client, int Number, bool& GoOn);
  enum class Eligibility { Eligible, NotEligible, HistoryUnreadable };
  // Whether the matter the case table shows may be closed now; Why says in words what keeps it
  // open when it may not.
  Eligibility eligibility(const CloseCriteria& Criteria, AnsiString& Why);
  // False after the history billing file could not be read.
  bool listEligibleMatters(const CloseCriteria& Criteria, int& Checked, std::vector<AnsiString>& Eligible);
  // Each listed matter read again under its lock and closed when it is still eligible; those
  // another workstation changed meanwhile are left as they are and told, with what keeps each open.
  int closeListedMatters(const CloseCriteria& Criteria, const std::vector<AnsiString>& Eligible);

  TCaseF& window_;
  bool closeManyWalking_ = false;
};
