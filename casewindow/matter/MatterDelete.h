#pragma once
// The case screen's matter delete: a closed matter the user may delete goes with everything stored
// under it. A copy of the matter is kept in the save file for undelete and its addresses and
// description lines in theirs, its fee-split rows are removed, and the matter itself deleted, all
// in one transaction of the data module's database; the session's audit trail hears of it once it
// is committed.
//
// Needs: what Window lists of the main window, nothing else of it; the billing box and the header
// through the hosted panels' registry.
//
// On failure nothing is lost: every refusal and every failing step tells the user why in a message
// box, the transaction is rolled back and the matter stays on the screen as it was. Nothing
// raises out of DeleteShownMatter.
#include <functional>
#include <vector>

#include "framework/base/AnsiString.h"

struct CaseFControls;
class TdcTbTable;

class MatterDelete {
 public:
  // What the delete reaches of the main window.
  struct Window {
    CaseFControls& controls;
    // The window's case table; none before the data module exists.
    TdcTbTable* const& cases;
    // The case grid's scan: the keys chosen, the one shown, and whether the navigator steps
    // through them. The matter deleted leaves the scan.
    std::vector<AnsiString>& scanList;
    int& scanIndex;
    const bool& scanOn;
    // The matter's panels shown or quiet, with the record state.
    std::function<void(bool)> showRecordState;
    std::function<void()> focusEntryControl;
  };
  explicit MatterDelete(Window TheWindow);
  MatterDelete(const MatterDelete&) = delete;
  MatterDelete& operator=(const MatterDelete&) = delete;

  // The matter shown deleted after the user's word, as promised above; nothing without an open
  // case table.
  void DeleteShownMatter();

 private:
  // The refusals before the question, in order; true after showing one.
  bool refused();
  // The transaction; false after the failing step's message, everything rolled back.
  bool deleteMatter(std::vector<AnsiString>& AuditLines);
  void showMatterGone();

  Window window_;
};
