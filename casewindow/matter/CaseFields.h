#pragma once
#include <string_view>
// The case record's fields the main window edits, one row each in kCaseFields (CaseFields.cpp):
// every fact the window keeps of such a field is there, and the save's list, the snapshot, the
// screen's read, the audit trail's rows and a dummy's values for its receptors are drawn from it.
// A new field of the matter is a row here, its place in the record's catalogue (ycase.json) and
// its control on its panel: the screen's values and the snapshot hold a value for every row
// (CaseFieldValues.h).
#include <optional>
#include <vector>

#include "casewindow/panels/HostedPanels.h"
#include "framework/base/AnsiString.h"

class TControl;
class TForm;

// How the save puts the screen's value into the record.
enum class StoredAs {
  Padded,   // the text left-justified in the field's width ("%-Ns")
  OwnStep,  // a step of its own in CaseSaveMapping.cpp (keys, packed codes, blanks, dates, amounts)
};

// How the audit trail notes a change of the field.
enum class AuditedAs {
  NotNoted,
  Text,           // the texts, compared trimmed
  Amount,         // the amounts, compared as numbers
  Attorney,       // the codes compared, "code  name" printed
  CodePicker,     // the codes compared, the description printed
  TransferCodes,  // the packed transfer code as its words
  FinanceCharge,  // a line of its own: whether finance charges are on
};

// The snapshot's form of a record date: the picker's display date, "%-8s", one blank for none.
inline constexpr const char* kDisplayDate = "date";
// By its text: each unit may hold its own copy of the literal, so the pointers need not be equal.
inline bool IsDisplayDateForm(const char* Form) { return Form && std::string_view(Form) == kDisplayDate; }

struct CaseFieldFacts {
  const char* name;  // the case record's field
  int width;         // its width in the record, for the text fields; 0 for numbers
  StoredAs stored;
  // The snapshot's form ("%-Ns", kDisplayDate): how the audit trail and a dummy's receptors compare
  // it, always trimmed; nullptr when the snapshot keeps no value of it.
  const char* compared;
  std::optional<HostedPanel> panel;     // the panel that shows it; none: no control shows it
  // That panel's control of it, whose text the screen's value is (and, for a picker, whose name or
  // description shown beside the code is the screen's picked value); nullptr: several boxes make it.
  TControl* (*control)(TForm& Panel);
  bool saved;  // whether the save writes it: a field set from the screen but not saved is put back
  AuditedAs audited;
  const char* auditLabel;  // the trail's label of its line
  int auditTurn;           // the place of its line in the trail's entry, from 0
  bool toReceptors;        // a dummy's change of it goes to its receptors
};

// Every row, in the order the save compares and writes the fields.
const std::vector<CaseFieldFacts>& CaseFields();
// The row of the field of that name; nullptr when the window does not edit it.
const CaseFieldFacts* CaseFieldNamed(const AnsiString& Name);
