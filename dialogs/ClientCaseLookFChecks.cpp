// The checks that run as the header's combos are left: the client code and the case suffix,
// with the case range, the creation of a new matter and the calendar's attorney fill.
#include <algorithm>
#include <exception>
#include <iterator>

#include "core/DM.h"
#include "core/EngineRefusals.h"
#include "core/Globals.h"
#include "dialogs/ClientCaseLookF.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"
#include "framework/db/Field.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/kernel/Screen.h"
#include "recordmgr/DatabaseEngineError.h"

namespace {

// Said wherever the ActiveFileRights flag a step needs is not "Y" (or is "N" where a suffix is
// checked without a client), and the entry is refused at that combo.
const AnsiString kNoAccess = "Sorry, you don't have access to this function.";
const AnsiString kOfferCase = "No such case.  Do you want to\radd this case now?";
const AnsiString kSuffixInUse = "This case suffix is already in use!";
const AnsiString kPositionError =
    "An error was encountered while attempting to obtain a record position in the case file.\r\r";

// A typed code or suffix as a key is built from: trimmed, at most 7 characters, upper case.
AnsiString keyText(const AnsiString& text) { return UpperCase(Trim(Trim(text).substr(0, 7))); }
// Keys hold the code or suffix padded to seven places: left7("12") is "12     " and right7("12")
// is "     12"; which form a key takes depends on the index in use.
AnsiString left7(const AnsiString& s) { return Format("%-7s", {s}); }
AnsiString right7(const AnsiString& s) { return Format("%7s", {s}); }

// The nearest key; false when no record lies at or after it (the engine reports the end of the
// file or of the range). A read that fails raises its error: a record that could not be read is
// not a missing one.
bool findNearest(TdcTbTable* table, const VariantArray& key) {
  try {
    table->FindNearest(key);
    return !table->Eof();
  } catch (const EDatabaseError& error) {
    if (IsFailedRead(error)) throw;
    return false;
  }
}

}  // namespace

void TClientCaseLookF::focusAndSelect(TdcDBLookupCombo* Combo) {
  if (Combo->CanFocus()) Combo->SetFocus();
  Combo->SelectAll();
}

void TClientCaseLookF::CheckClientCode(TObject*, bool& Keep, bool& AddNew) {
  if (!ClientFilesOpen()) OpenClientFiles();
  if (!ClientFilesOpen()) return;
  // A code typed afresh makes the other three combos stale, so they are emptied before the search.
  if (ClientCode->Modified()) {
    ClientName->SetText("");
    CaseSuffix->SetText("");
    AlternateID->SetText("");
  }
  TdcTbTable* clients = DM->Client1_;
  const AnsiString code = keyText(ClientCode->Text());
  // Switching a filter off reads the first record: done only when one is on, as the search that
  // follows reads the record the check rests on.
  const bool filtered = clients->Filtered();
  bool found = false;
  try {
    // A range set for the client list is dropped before searching, or a code outside it could not
    // be found.
    if (ClientRangePending) {
      clients->CancelRange();
      clients->Refresh();
      ClientRangePending = false;
    }
    ClientCode->SetAutoDropDown(true);
    if (code.empty()) {
      ClientName->SetText("");
      return;
    }
    if (filtered) clients->SetFiltered(false);
    found = findNearest(clients, {left7(code)}) && Trim(client1Code_->AsString()) == code;
  } catch (const EDatabaseError& error) {
    if (!IsFailedRead(error)) throw;
    // The filter is put back before refusing, so the client table is left as the user had it.
    if (filtered && !clients->Filtered()) clients->SetFiltered(true);
    refuseUnread(ClientCode, "client", Keep);
    return;
  }
  // An Unassigned value sorting above "777777" marks the client inactive; the flag is also read by
  // the main window and the header.
  InactiveClientChosen = found && client1Unassigned_->AsString() > "777777";
  const bool hidden = InactiveClientChosen && HideInactiveClients;
  if (filtered) {
    clients->SetFiltered(true);
    // Turning the filter back on moves the record, so the found client is sought again under the
    // filter.
    if (found && !hidden) clients->FindKey({left7(code)});
  }
  if (found && !hidden) {
    ClientName->SetText(client1LastCommaFirst_->AsString());
    // Onto the same record through its position: the name table's order is by name.
    try {
      // A failure here is swallowed: the code is accepted and the name table stays where it was.
      DM->Client2_->GotoCurrent(*clients);
    } catch (const std::exception&) {
    }
    return;
  }
  Keep = false;
  if (InactiveClientChosen) return;  // asked about when the suffix is entered
  // Only the "No such client" path reaches here; AddNew is set for the caller, which does the
  // adding.
  if (OfferAdd()) {
    if (askAt(ClientCode, 20, "No such client.  Do you want to\radd this client now?", mtInformation,
              {mbYes, mbNo}) == mrYes)
      AddNew = true;
    focusAndSelect(ClientCode);
  } else {
    tellAt(ClientCode, 20, "No such client.");
  }
}

void TClientCaseLookF::SetCaseRange() {
  // An active range is left as it is, so a range already set is never replaced by this client's
  // full range.
  if (CaseRangeActive) return;
  const AnsiString client = left7(keyText(ClientCode->Text()));
  // From (client, "") to (client, "ZZZZZZZ") spans every suffix of one client on a client-first
  // index.
  DM->Case1_->SetRange({client, AnsiString()}, {client, AnsiString("ZZZZZZZ")});
  CaseRangeClient = client;
  CaseRangeStart.clear();
  CaseRangeEnd = "ZZZZZZZ";
  // The index is kept with the range because the range bounds only mean something on that index.
  CaseRangeIndex = DM->Case1_->IndexName();
  CaseRangeActive = true;
}

void TClientCaseLookF::ClearLookupSelection() {
  const bool wasSet = CaseRangeActive;
  CaseRangeActive = false;
  CaseRangeClient.clear();
  CaseRangeStart.clear();
  CaseRangeEnd.clear();
  CaseRangeIndex = "-1";
  // The table's range is cancelled only if one was set and the table is open; the globals are
  // reset in every case.
  if (wasSet && DM->Case1_->Active()) {
    DM->Case1_->CancelRange();
    DM->Case1_->Refresh();
  }
}

void TClientCaseLookF::CheckCaseSuffix(TObject*, bool& Keep, bool& AddNew) {
  // A matter being appended is not checked again, or the new record's suffix would be looked up
  // against itself.
  if (DM->Case1_->State() == dsInsert) return;
  Keep = true;
  AddNew = false;
  ClosedCaseFound = false;
  NewCaseByPrompt = false;
  if (keyText(CaseSuffix->Text()).empty()) {
    AlternateID->SetText("");
    return;
  }
  if (!CaseFilesOpen()) OpenCaseFiles();
  if (!CaseFilesOpen()) return;
  // The suffix's entry could not open the case table: the check opens it, or refuses while it cannot.
  if (!DM->Case1_->Active() && !reopenCase1(false)) {
    Keep = false;
    AddNew = false;
    focusAndSelect(CaseSuffix);
    return;
  }
  try {
    // With no client code the suffix alone names the matter, and the client is derived from it.
    if (keyText(ClientCode->Text()).empty())
      checkSuffixAlone(Keep);
    else
      checkSuffixWithClient(Keep, AddNew);
  } catch (const EDatabaseError& error) {
    // A failed read from either path lands here; other errors pass on to the caller.
    if (!IsFailedRead(error)) throw;
    AddNew = false;
    refuseUnread(CaseSuffix, "case", Keep);
  }
}

void TClientCaseLookF::refuseUnread(TdcDBLookupCombo* Combo, const char* File, bool& Keep) {
  Keep = false;
  tellAt(Combo, 20, UnreadableFileMessage(File), mtWarning);
  focusAndSelect(Combo);
}

void TClientCaseLookF::tellOpenFailure(TdcDBLookupCombo* Combo, const std::exception& Failure, const char* File) {
  if (IsFailedRead(Failure))
    tellAt(Combo, 20, UnreadableFileMessage(File), mtWarning);
  else
    tellAt(Combo, 20, PlainFailureReason(Failure), mtError);
}

void TClientCaseLookF::checkSuffixWithClient(bool& Keep, bool& AddNew) {
  TdcTbTable* cases = DM->Case1_;
  const AnsiString client = keyText(ClientCode->Text());
  // A range for another client is dropped, except in calendar mode, where the range stays as set.
  if (CaseRangeActive && !CalendarParameter && Trim(case1ClientCode_->AsString()) != client) ClearLookupSelection();
  const AnsiString suffix = keyText(CaseSuffix->Text());
  const AnsiString index = cases->IndexName();
  // Example with client "AB", suffix "12": index "4" gives {"AB     ", "12     "}; index "6" gives
  // {"     12", "AB     "}, since "6" is not below "5" and the suffix leads.
  const AnsiString suffixKey = index == "4" || index == "5" ? left7(suffix) : right7(suffix);
  const bool clientFirst = index < "5";
  const VariantArray key = clientFirst ? VariantArray{left7(client), suffixKey} : VariantArray{suffixKey, left7(client)};
  // Fields are compared trimmed, so a match does not depend on which padding the index used.
  const auto onMatter = [&](TDataSet* table) {
    return !table->Eof() && Trim(table->FieldByName("Client Code")->AsString()) == client &&
           Trim(table->FieldByName("LeftJustCaseSuffix")->AsString()) == suffix;
  };
  const bool found = findNearest(cases, key) && onMatter(cases);
  // Only when the case table is filtered can a matter exist yet not be found; the list table is
  // searched on the same index with its filter and range lifted.
  if (!found && cases->Filtered()) {
    // Hidden by the closed-matter filter? The alternate-ID table looks without it.
    TdcTbTable* list = DM->Case2_;
    const AnsiString listIndex = list->IndexName();
    const bool listFiltered = list->Filtered();
    // A look that could not read is told once the list is put back, never taken for "not there".
    std::exception_ptr unread;
    try {
      if (CaseListRangeActive) list->CancelRange();
      list->SetFiltered(false);
      list->SetIndexName(index);
      ClosedCaseFound = findNearest(list, key) && onMatter(list);
    } catch (const std::exception& error) {
      if (IsFailedRead(error)) unread = std::current_exception();
    }
    try {
      list->SetIndexName(listIndex);
      list->SetFiltered(listFiltered);
      // These bounds, 19 blanks and "0" up to 20 "z", are the list range restored whenever
      // CaseListRangeActive is set.
      if (CaseListRangeActive) list->SetRange({AnsiString(19, ' ') + "0"}, {AnsiString(20, 'z')});
    } catch (const std::exception&) {
    }
    if (unread) std::rethrow_exception(unread);
    // The rerun finds the matter with the filter now off, and since the table is unfiltered this
    // branch is skipped, so it recurses only once.
    if (ClosedCaseFound && HideClosedCases) {
      cases->SetFiltered(false);
      CheckCaseSuffix(this, Keep, AddNew);
      return;
    }
  }
  if (found) {
    // Indexes "5" and "6" lead with the suffix; the table is moved to the client-first index of
    // the same justification and the matter is found again there.
    if (index == "5" || index == "6") {
      cases->SetIndexName(index == "5" ? "4" : "1");
      cases->FindKey({left7(client), index == "5" ? left7(suffix) : right7(suffix)});
    }
    if (ActiveFileRights[1] == "Y" || CalendarParameter) {
      if (CaseListRangeActive) {
        DM->Case2_->CancelRange();
        CaseListRangeActive = false;
      }
      // The alternate-ID list is put on the found matter, with its range lifted first so the
      // matter can lie outside it.
      DM->Case2_->GotoCurrent(*cases);
      AlternateID->SetText(Trim(case1AlternateID_->AsString()));
      SetCaseShown(true);
      if (CalendarParameter && OffersMatterAttorneys()) FillCalendarAttorneys();
    } else {
      tellAt(CaseSuffix, 20, kNoAccess);
      Keep = false;
      focusAndSelect(CaseSuffix);
    }
    return;
  }
  // In case-lookup mode a missing matter is created directly, or, in calendar mode, only after the
  // user agrees.
  if (CaseLookup()) {
    if (CalendarParameter) {
      if (ActiveFileRights[3] == "Y") {
        if (askAt(CaseSuffix, 20, kOfferCase, mtInformation, {mbYes, mbNo}) == mrYes) {
          NewCaseByPrompt = true;
          createCase(Keep);
          return;
        }
      } else {
        tellAt(CaseSuffix, 20, "No such case.");
      }
      Keep = false;
      focusAndSelect(CaseSuffix);
      return;
    }
    if (ActiveFileRights[3] != "Y") {
      tellAt(CaseSuffix, 20, kNoAccess);
      Keep = false;
      focusAndSelect(CaseSuffix);
      return;
    }
    createCase(Keep);
    return;
  }
  // A closed matter that is not hidden is accepted as it stands; ClosedCaseFound tells the caller.
  if (ClosedCaseFound) return;
  Keep = false;
  if (OfferAdd()) {
    if (askAt(CaseSuffix, 20, kOfferCase, mtInformation, {mbYes, mbNo}) == mrYes) AddNew = true;
  } else {
    tellAt(CaseSuffix, 20, "No such case.");
  }
  // Focus is moved only when it left the suffix, so the typed text is not reselected needlessly.
  if (!CaseSuffix->Focused()) focusAndSelect(CaseSuffix);
}

bool TClientCaseLookF::createCase(bool& Keep) {
  const AnsiString client = keyText(ClientCode->Text());
  const AnsiString suffix = keyText(CaseSuffix->Text());
  const auto refuse = [&] {
    if (CalendarParameter) Keep = false;
    focusAndSelect(CaseSuffix);
    return false;
  };
  // The save file is opened on demand; if it cannot be, nothing is created.
  if (!DM->CaseSave_->Active() && !DM->OpenCaseSave()) return refuse();
  const bool deleted = DM->HoldsDeletedMatter(client, suffix);
  if (deleted) {
    tellAt(CaseSuffix, 20,
           client + "-" + suffix + " has previously been used\rand may not be reused at this time.\r\r" +
               "If you wish to UNDELETE this case, select Undelete from the Edit\rmenu or click on the Undelete button.",
           mtWarning);
    return refuse();
  }
  const AnsiString unique = SysopSettings.UniqueCaseSuffix;
  // With "W" a used suffix always stops creation; with "P" the user may go on anyway.
  if (unique == "P" || unique == "W") {
    TdcTbTable* list = DM->Case2_;
    // The list's position is saved so the search on another index does not move what the user
    // sees.
    const TBookmarkStr mark = list->Bookmark();
    if (CaseListRangeActive) list->CancelRange();
    // Index "2" is searched by the right-justified suffix alone, so a suffix used under any client
    // counts as in use.
    list->SetIndexName("2");
    const bool used = list->FindKey({right7(suffix)});
    // The list is left on index "3" whatever index it had before.
    list->SetIndexName("3");
    if (CaseListRangeActive) list->SetRange({AnsiString(19, ' ') + "0"}, {AnsiString(20, 'z')});
    // An empty bookmark means there was no position to go back to.
    if (!mark.empty()) {
      try {
        list->SetBookmark(mark);
      } catch (const std::exception&) {
      }
    }
    if (used) {
      const bool stop = unique == "W"
                            ? (tellAt(CaseSuffix, 20, kSuffixInUse, mtError), true)
                            : askAt(CaseSuffix, 20, kSuffixInUse + "\r\rContinue creating new case anyway?", mtWarning,
                                    {mbYes, mbNo}) == mrNo;
      if (stop) return refuse();
    }
  }
  // The copied fields come from the client typed, wherever the client table stands.
  if (Trim(client1Code_->AsString()) != client) {
    const bool filtered = DM->Client1_->Filtered();
    DM->Client1_->SetFiltered(false);
    DM->Client1_->FindKey({left7(client)});
    DM->Client1_->SetFiltered(filtered);
    // Re-enabling the filter moves the record, so the client is sought again.
    if (filtered) DM->Client1_->FindKey({left7(client)});
  }
  // SetCaseShown is called before Append, so it sees the table before the new record is added.
  SetCaseShown(true);
  DM->Case1_->Append();
  case1AltBilling_->SetAsString(client1AltBilling_->AsString());
  case1FinanceCharge_->SetAsString(client1FinanceCharge_->AsString());
  case1SalesTax_->SetAsString(client1SalesTax_->AsString());
  case1BillingRate_->SetAsString(client1BillingRate_->AsString());
  case1Threshhold_->SetAsString(client1Threshhold_->AsString());
  // Budgets start at zero rather than being copied from the client.
  for (TField* budget : {case1FeeBudget_, case1CostBudget_, case1RetainerMin_}) budget->SetAsFloat(0);
  AlternateID->SetText("");
  // The code is taken from the client record, not from the typed text, so it keeps the record's
  // padding.
  case1ClientCode_->SetAsString(client1Code_->AsString());
  // The suffix is stored both left- and right-justified, one form for each group of indexes.
  case1LeftJustSuffix_->SetAsString(left7(suffix));
  case1CaseSuffix_->SetAsString(right7(suffix));
  LockLookupFields();
  LockAlternateID();
  return true;
}

void TClientCaseLookF::FillCalendarAttorneys() {
  // The main window lies above this layer: its attorney slots are found by name.
  TComponent* main = Application ? Application->MainForm() : nullptr;
  // The default attorney is listed first unless the order gives that place to one of the roles.
  if (const AnsiString byDefault = Trim(DefaultCalAttorney); !byDefault.empty()) {
    AttorneySlots[0] = byDefault;
    if (auto* first = main ? dynamic_cast<TEdit*>(main->FindComponent("Atty1")) : nullptr) first->SetText(byDefault);
  }
  // An empty order or "0000" places no role, so the slots keep only the default attorney.
  if (!AttyOrder.empty() && AttyOrder != "0000") fillCalendarRoles(main);
  // Only non-blank slots are counted, so a blank role code does not add to the count.
  AttorneySlotCount = static_cast<int>(
      std::count_if(std::begin(AttorneySlots), std::end(AttorneySlots), [](const AnsiString& code) { return !Trim(code).empty(); }));
}

void TClientCaseLookF::fillCalendarRoles(TComponent* Main) {
  // Each role code is padded to four places, giving sixteen characters: RespAtty1 "JS" becomes "JS
  // " and code(1) returns "JS".
  const AnsiString codes = Format("%-4s%-4s%-4s%-4s", {case1RespAtty1_->AsString(), case1RespAtty2_->AsString(),
                                                       case1RespAtty3_->AsString(), case1CoordAtty_->AsString()});
  const auto code = [&](int n) { return TrimRight(codes.substr(4 * (n - 1), 4)); };
  for (int n = 1; n <= 4 && n <= static_cast<int>(AttyOrder.size()); ++n) {
    // Digit n of AttyOrder names the slot for role n: with "2100", role 1 goes to slot 2, role 2
    // to slot 1 (over the default attorney), and roles 3 and 4 are skipped.
    const int slot = AttyOrder[n - 1] - '0';
    if (slot >= 1 && slot <= 6) AttorneySlots[slot - 1] = code(n);
  }
  auto* panel = Main ? dynamic_cast<TWinControl*>(Main->FindComponent("PanelAttys")) : nullptr;
  if (!panel) return;
  // Edits in the panel tagged 1 to 4 show the code of the role with that number; other controls
  // are left alone.
  for (int i = 0; i < panel->ControlCount(); ++i)
    if (auto* edit = dynamic_cast<TEdit*>(panel->Controls(i)); edit && edit->Tag() >= 1 && edit->Tag() <= 4)
      edit->SetText(code(edit->Tag()));
}

void TClientCaseLookF::checkSuffixAlone(bool& Keep) {
  // Any client range is dropped, since the matter may belong to any client.
  if (CaseRangeActive) ClearLookupSelection();
  const AnsiString suffix = keyText(CaseSuffix->Text());
  // The suffix is shown in the justification of the list's order, right for numeric, left
  // otherwise.
  const AnsiString shown = ListCasesInNumericOrder ? right7(suffix) : left7(suffix);
  CaseSuffix->SetText(shown);
  const auto onSuffix = [&](TDataSet* table) {
    return !table->IsEmpty() && !table->Eof() && Trim(table->FieldByName("LeftJustCaseSuffix")->AsString()) == suffix;
  };
  // When the suffix list holds the typed suffix and the case table does not, the case table is
  // moved to the list's matter.
  if (!onSuffix(DM->Case1_) && onSuffix(DM->Case2_)) {
    try {
      DM->Case1_->GotoCurrent(*DM->Case2_);
    } catch (const std::exception& e) {
      // A case file another workstation's commit holds refuses the suffix as any unread file does.
      if (IsFailedRead(e)) throw;
      MessageDlg(kPositionError + PlainFailureReason(e) + "\r\r" + "Please try your selection again.  If this error persists, please " +
                     "contact Vantor, Inc. for assistance.",
                 mtError, {mbOK}, 0);
      // After the message the check ends with Keep unchanged, and no client or alternate ID is
      // filled in.
      return;
    }
  }
  if (!onSuffix(DM->Case1_)) {
    tellAt(CaseSuffix, -20, "No such case or client for this case is inactive.  Please select from the list.");
    Keep = false;
    focusAndSelect(CaseSuffix);
    return;
  }
  if (ActiveFileRights[1] == "N" && !CalendarParameter) {
    tellAt(CaseSuffix, 20, kNoAccess);
    Keep = false;
    focusAndSelect(CaseSuffix);
    return;
  }
  if (CaseListRangeActive) {
    DM->Case2_->CancelRange();
    CaseListRangeActive = false;
  }
  // The list is put on the matter, with its range lifted first so it can reach a matter outside
  // it.
  DM->Case2_->GotoCurrent(*DM->Case1_);
  AlternateID->SetText(Trim(case1AlternateID_->AsString()));
  // A failed read raised while the client is located reaches CheckCaseSuffix, which refuses the
  // suffix.
  LocateCaseClient(CaseSuffix);
  CaseSuffix->SetText(shown);
  if (CaseShown() && AlternateID->CanFocus()) AlternateID->SetFocus();
}

void TClientCaseLookF::LocateCaseClient(TWinControl* FocusOnFailure) {
  if (!ClientFilesOpen()) OpenClientFiles();
  if (!ClientFilesOpen()) return;
  TdcTbTable* clients = DM->Client1_;
  if (ClientRangePending) {
    clients->CancelRange();
    clients->Refresh();
    ClientRangePending = false;
  }
  // The filtered client table holds no record at all, so no matter's client can be found.
  if (clients->IsEmpty()) {
    tellAt(FocusOnFailure, -40,
           "There are no active clients in your database!  Nothing to do until one or more clients are made active.");
    return;
  }
  // The last record holds the highest code; a matter's client above it cannot be in the table, so
  // the search is skipped.
  clients->Last();
  const AnsiString matterClient = Trim(case1ClientCode_->AsString());
  // A matter picked in the grid is looked up by the code the header was given; otherwise by the
  // matter's own client code.
  const AnsiString code = CaseChosenInGrid ? keyText(ClientCode->Text()) : matterClient;
  if (matterClient > Trim(client1Code_->AsString()) || !clients->FindKey({left7(code)})) {
    tellAt(FocusOnFailure, -40,
           "The client assigned to this matter could not be located.  Another user may be altering the record or the "
           "client may be inactive. Try your request again later or call Vantor, Inc. for assistance.");
    if (FocusOnFailure->CanFocus()) FocusOnFailure->SetFocus();
    return;
  }
  ClientCode->SetText(Trim(client1Code_->AsString()));
  ClientName->SetText(client1LastCommaFirst_->AsString());
  // Only a suffix check confines the case table to this client: an index leading with the suffix
  // is changed to its client-first counterpart, the range is set and the table is moved back to
  // the list's matter.
  if (FocusOnFailure == CaseSuffix) {
    TdcTbTable* cases = DM->Case1_;
    try {
      if (cases->IndexName() == "6") cases->SetIndexName("1");
      if (cases->IndexName() == "5") cases->SetIndexName("4");
      SetCaseRange();
      cases->GotoCurrent(*DM->Case2_);
    } catch (const std::exception& e) {
      // Not shown on a case file another workstation's commit holds: the caller refuses the entry
      // in an office's words, and the user tries again.
      if (IsFailedRead(e)) throw;
      MessageDlg(kPositionError + PlainFailureReason(e), mtError, {mbOK}, 0);
    }
  }
  // The matter counts as shown even after a positioning error here.
  SetCaseShown(true);
}

void TClientCaseLookF::CheckClientName(TObject*, bool& Keep) {
  if (!ClientFilesOpen()) OpenClientFiles();
  if (!ClientFilesOpen()) return;
  if (ClientName->Modified()) {
    ClientCode->SetText("");
    CaseSuffix->SetText("");
    AlternateID->SetText("");
  }
  if (ClientNameRangePending) {
    DM->Client2_->CancelRange();
    DM->Client2_->Refresh();
    ClientNameRangePending = false;
  }
  // The combo's own search moves the name table; the match is then tested on the exact text,
  // untrimmed.
  ClientName->PerformSearch();
  const AnsiString text = ClientName->Text();
  if (DM->Client2_->IsEmpty() || client2LastCommaFirst_->AsString() != text) {
    if (Trim(text).empty()) {
      ClientCode->SetText("");
      return;
    }
    tellAt(ClientName, -20, "No such client or inactive.  Please select from the list.");
    Keep = false;
    focusAndSelect(ClientName);
    return;
  }
  const AnsiString code = Trim(client2Code_->AsString());
  // When the code already matches, InactiveClientChosen and the client table are left as they are.
  if (keyText(ClientCode->Text()) == code) return;
  ClientCode->SetText(code);
  try {
    // InactiveClientChosen is updated only when the client is found; otherwise it keeps its
    // earlier value.
    if (findNearest(DM->Client1_, {left7(code)}) && Trim(client1Code_->AsString()) == code)
      InactiveClientChosen = client1Unassigned_->AsString() > "777777";
  } catch (const EDatabaseError& error) {
    if (!IsFailedRead(error)) throw;
    refuseUnread(ClientName, "client", Keep);
    return;
  }
  Application->ProcessMessages();
}

void TClientCaseLookF::CheckAlternateID(TObject*, bool& Keep) {
  // An unchanged entry, or closed case files, are not checked.
  if (!AlternateID->Modified() || !CaseFilesOpen() || !DM->Case1_->Active()) return;
  const AnsiString text = Trim(AlternateID->Text());
  // While a matter is shown in case-lookup mode the alternate ID is edited, not looked up.
  if (CaseLookup() && CaseShown()) {
    if (!CalendarParameter && DM->Case1_->State() == dsBrowse && text != Trim(case1AlternateID_->AsString()) &&
        ActiveFileRights[2] == "Y")
      DM->Case1_->Edit();  // the change is saved with the matter
    return;
  }
  TdcTbTable* list = DM->Case2_;
  // The list table was moved by the combo; a mismatch means the typed ID names no listed matter.
  if (list->IsEmpty() || Trim(list->FieldByName("Alternate ID")->AsString()) != text) {
    if (text.empty()) {
      for (TdcDBLookupCombo* combo : {ClientCode, ClientName, CaseSuffix}) combo->SetText("");
      return;
    }
    if (ActiveFileRights[1] != "N" || CalendarParameter) {
      tellAt(AlternateID, -20, "No such Alternate Identifier.  Please select from the list.");
    } else {
      tellAt(AlternateID, -20, kNoAccess);
      AlternateID->SetText("");
    }
    TWinControl* active = Screen->ActiveControl();
    // Leaving the combo for the Save button keeps the entry, so saving is not blocked.
    if (!active || active->Name() != "SaveBitBtn") Keep = false;
    focusAndSelect(AlternateID);
    return;
  }
  if (CaseRangeActive) ClearLookupSelection();
  try {
    // A failure to follow the list is ignored here; the steps below move the list to the case
    // table's record.
    DM->Case1_->GotoCurrent(*list);
  } catch (const std::exception&) {
  }
  if (CaseListRangeActive) {
    list->CancelRange();
    CaseListRangeActive = false;
  }
  try {
    // The list is unfiltered and set back onto the case table's record before the matter's client
    // is located.
    list->SetFiltered(false);
    list->GotoCurrent(*DM->Case1_);
    LocateCaseClient(AlternateID);
  } catch (const EDatabaseError& error) {
    if (!IsFailedRead(error)) throw;
    refuseUnread(AlternateID, "case", Keep);
    return;
  }
  CaseSuffix->SetText(list->FieldByName("LeftJustCaseSuffix")->AsString());
  // In case-lookup mode the found matter fixes the header, so the lookup fields are locked.
  if (CaseLookup()) {
    LockLookupFields();
    LockAlternateID();
  }
}
