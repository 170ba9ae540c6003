#pragma once
// The case screen's matter save. The matter shown is checked, put into the case record and posted;
// its retainer-reserve line and, when the user asks, its receptors' values are written with it,
// all in one transaction of the data module's database. A matter already stored is read again
// under its lock and only what this user changed since the screen showed it is written
// (CaseSaveMerge.h).
//
// Needs: the window's case and client tables (taken from the data module as the save starts), its
// hosted panels for the values typed, and the data module's database for the transaction. Reads
// and clears the flags the panels leave for it (CaseSaveFlags.h).
//
// On failure nothing is written: every check and every write that fails tells the user why, in a
// message box, and the screen stays on its matter with what the user typed. Nothing raises out of
// SaveShownMatter. SaveIncomplete stays set until a save has committed; only a committed save adds
// its audit lines to the session's and becomes the matter's new snapshot.
#include <exception>
#include <optional>
#include <vector>

#include "framework/base/AnsiString.h"
#include "framework/db/DbTypes.h"

class TCaseF;
class TdcTbTable;
class TWinControl;
class Variant;
struct CaseSnapshot;

class MatterSave {
 public:
  // Binds the Save and Export buttons and the menu's Save entry to the window's save handler, and
  // makes the receptors' table, owned by the window.
  explicit MatterSave(TCaseF& Window);
  MatterSave(const MatterSave&) = delete;
  MatterSave& operator=(const MatterSave&) = delete;

  // The matter on the case screen checked and stored, as promised above; nothing without a case
  // table or, in browse state, without a matter shown.
  void SaveShownMatter();

  // An edit's read of the matter under its lock found it changed since the screen showed it: the
  // boxes the save reads that are not bound to the case record show it as read too, all but those
  // the user had changed already, and the snapshot the save compares with becomes what the screen
  // now shows (MatterSaveReadAgain.cpp). Nothing when the matter read is the one shown, unchanged.
  void ShowMatterReadAgain();

  // The dummy's values that changed since Before go to its receptors, inside the save's
  // transaction, through the save's receptor table (open); a receptor held elsewhere is waited for
  // and a refusal raises.
  void ApplyDummyToReceptors(const std::vector<AnsiString>& ReceptorKeys, const CaseSnapshot& Before);

 private:
  // The checks before anything is stored; false after telling the user why.
  bool matterValid();
  bool openingDateConfirmed();
  bool codesValid();
  bool attorneysValid();
  bool clientInStep();
  bool clientActive();
  // The dummy's warning, or the question whether its receptors take the changes (true: Yes).
  bool receptorsWanted(bool Created);
  // A picker's date as a record date (empty when it holds none); false after the invalid-date box.
  // FileDate comes in as stored: a damaged stored date the picker shows as none stays as it is.
  bool pickerFileDate(TWinControl* Picker, const AnsiString& Invalid, AnsiString& FileDate);
  // A closing date before the opening date is refused with both named, the focus on the closing.
  bool closingFollowsOpening(TWinControl* Opened, TWinControl* Closed);
  // The matter stored held by this workstation's lock before anything is compared or written (a
  // new matter needs none). The user's No to waiting for another workstation raises EAbort; false
  // after telling that another workstation deleted the matter: nothing may be written.
  bool matterHeld();
  // A save over a stored matter: compares, under the matter's lock, what the screen read, what is
  // stored now and what the screen holds, and keeps in the case record every value this user did
  // not change as stored now. Before becomes the matter as stored, Reserve the flag to store
  // (none: the reserve line is left as stored). False after telling the user why nothing may be
  // written.
  bool mergeWithStoredMatter(const AnsiString& Client, const AnsiString& Suffix, CaseSnapshot& Before,
                             std::optional<bool>& Reserve);
  // Stores the matter, its reserve flag when given and, given Receptors, their values, committed
  // together; ReceptorPhase is set while the receptors are written. Before is the matter as stored
  // before this save: the audit entry and the receptors take what changed against it.
  void commitMatter(const CaseSnapshot& Before, std::optional<bool> Reserve, bool Created,
                    const std::vector<AnsiString>* Receptors, bool& ReceptorPhase);
  // After a failure: the message. Nothing was written; the screen stays on its record with what
  // the user typed: the case table in the state the save found it in (Shown), holding Typed.
  void reportSaveFailure(const std::exception& Failure, bool ReceptorPhase, TDataSetState Shown,
                         const std::vector<Variant>& Typed);
  void keepTheUsersRecord(TDataSetState Shown, const std::vector<Variant>& Typed);
  // A save refused because the matter's key is stored already. A new matter (Shown: inserting)
  // whose suffix another workstation took first is offered the next free suffix and, on Yes, saved
  // under it; otherwise the user is told why, the entries kept.
  void refuseTakenKey(TDataSetState Shown);
  // The new matter given Suffix, with the records written for it here, and saved again.
  void saveUnderSuffix(const AnsiString& Suffix);
  // The header's alternate identifier, not bound to the case record, as the record now holds it.
  void showStoredAlternateID();

  TCaseF& window_;
  // The save's own view of the case file, for the receptors: the screen's tables may hold a range
  // or hide closed matters.
  TdcTbTable* receptorCases_ = nullptr;
};
