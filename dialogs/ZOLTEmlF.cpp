/*
 * Edits the suite's e-mail settings. LoadSettings parses the stored report and statement strings
 * into the program grid, the radio groups and the memos. FormShow then fills the sender, host and
 * port from the Host settings or from the desktop mail account. Save validates the port, rebuilds
 * the strings through the Value methods and writes every value in one call. It closes with mrOk
 * only if that call succeeds. The custom-text memos show a greyed placeholder, which customText
 * turns back into an empty string.
 */
#include "dialogs/ZOLTEmlF.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/MessageBoxes.h"
#include "core/Settings.h"
#include "core/SettingKeys.h"
#include "dialogs/PrintRegistry.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringList.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "platform/os/RegistryError.h"
#include "platform/os/RegistryKey.h"

namespace {

// customText compares against this exact text, so the placeholder is never saved; a typed text
// identical to it also reads as empty.
const AnsiString kPlaceholder = "  <Enter email text here>";
const AnsiString kPortText =
    "The outgoing email port setting must be a positive number.  Please consult with your ISP Host if you are unsure "
    "of the correct setting.";
const AnsiString kAccountKey = "\\Software\\Microsoft\\Internet Account Manager\\Accounts\\00000001";
// Used both when the stored limit is missing and when it does not parse as a number.
constexpr int kDefaultLogLimit = 150;

struct Program {
  char letter;
  const char* name;
};
// The stored report value holds these letters: upper case for an allowed program, lower case for
// one that is not. Programs the value omits are added in this table's order.
constexpr Program kPrograms[] = {{'E', "Quillon Emailer"},
                                 {'I', "Microsoft compliant Email Program (Outlook, Eureka, others)"},
                                 {'O', "Mozilla Thunderbird (open source download)"}};

// The letter is compared upper-cased, so 'e' and 'E' both find the first entry; the caller tells
// allowed from not allowed by comparing the raw letter.
const Program* programOf(char letter) {
  for (const Program& p : kPrograms)
    if (p.letter == UpperCase(AnsiString(1, letter))[0]) return &p;
  return nullptr;
}
// Grid rows hold only names, so this maps a row back to its letter; an unknown name gives null and
// that row is skipped.
const Program* programNamed(const AnsiString& name) {
  for (const Program& p : kPrograms)
    if (name == p.name) return &p;
  return nullptr;
}

void setItems(RadioButtonGroup* group, std::initializer_list<const char*> items) {
  StringList lines;
  for (const char* item : items) lines.Add(item);
  group->SetItems(&lines);
}

TextLabel* label(TForm* form, int left, int top, int width, const char* caption) {
  auto* text = PlaceControl<TextLabel>(form, form, left, top, width, 13);
  text->SetCaption(caption);
  return text;
}

// The account the mail program of the desktop keeps; empty when there is none.
AnsiString accountValue(const char* name) {
  // A RegistryError ends in the same empty result as a missing key or value, so FormShow falls
  // back to the suite's own settings.
  try {
    qn::os::RegistryKey registry(qn::os::HKEY_CURRENT_USER, qn::os::KEY_READ);
    if (registry.OpenKeyReadOnly(kAccountKey) && registry.ValueExists(name)) return registry.ReadString(name);
  } catch (const qn::os::RegistryError&) {
  }
  return "";
}

}  // namespace

TZOLTEmlF::TZOLTEmlF(TComponent* AOwner) : TForm(AOwner) {
  SetDesignPixelsPerInch(96);
  SetName("ZOLTEmlF");
  SetCaption("Quillon Email Setup");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(560);
  SetClientHeight(470);

  ProgramGrid = PlaceControl<EmailProgramGrid>(this, this, 8, 8, 500, 80);
  ProgramGrid->Font()->SetName("Arial");
  ProgramGrid->Font()->SetSize(7);
  // One header row plus one row for each program, so program rows are numbered 1 to 3.
  ProgramGrid->setRowCount(1 + static_cast<int>(std::size(kPrograms)));
  ProgramGrid->setDefaultRowHeight(16);
  ProgramGrid->setColumnWidth(EmailProgramGrid::NameColumn, 476);
  ProgramGrid->setCellText(EmailProgramGrid::NameColumn, 0, "Email ZOLT Reports using:");
  ProgramSpinButton = PlaceControl<TdcSpinButton>(this, this, 516, 8, 20, 40);

  ReportTextRadioGroup = PlaceControl<RadioButtonGroup>(this, this, 8, 100, 260, 84);
  ReportTextRadioGroup->SetCaption("Report email text");
  setItems(ReportTextRadioGroup,
           {"Use the report header comment", "Prompt me for each report", "Insert custom text as indicated below"});
  ReportTextMemo = PlaceControl<TMemo>(this, this, 8, 188, 260, 70);

  label(this, 280, 100, 270, "Statement subject line");
  SubjectEdit = PlaceControl<TEdit>(this, this, 280, 116, 272, 21);
  StatementTextRadioGroup = PlaceControl<RadioButtonGroup>(this, this, 280, 140, 272, 54);
  StatementTextRadioGroup->SetCaption("Statement email text");
  setItems(StatementTextRadioGroup, {"Prompt me for each statement", "Insert custom text as indicated below"});
  StatementTextMemo = PlaceControl<TMemo>(this, this, 280, 198, 272, 60);

  SenderRadioGroup = PlaceControl<RadioButtonGroup>(this, this, 8, 268, 260, 64);
  SenderRadioGroup->SetCaption("Sender (Quillon Emailer)");
  setItems(SenderRadioGroup, {"Prompt me when needed", "From:"});
  SenderEdit = PlaceControl<TEdit>(this, this, 70, 306, 190, 21);

  label(this, 280, 268, 160, "Outgoing mail (SMTP) host");
  HostEdit = PlaceControl<TEdit>(this, this, 280, 284, 272, 21);
  label(this, 280, 312, 60, "Port");
  PortEdit = PlaceControl<TEdit>(this, this, 280, 328, 60, 21);
  // The length limit only stops typing; portAccepted still checks the range.
  PortEdit->SetMaxLength(5);
  label(this, 8, 346, 260, "Statement email log entries kept");
  LogLimitSpinEdit = PlaceControl<TdcDBSpinEdit>(this, this, 8, 362, 80, 21);
  LogLimitSpinEdit->SetMinValue(1);
  LogLimitSpinEdit->SetMaxValue(9999);

  SaveBitBtn = PlaceControl<GlyphButton>(this, this, 180, 430, 90, 27);
  SaveBitBtn->SetKind(gbkOK);
  // mrNone keeps Save from closing the form itself; SaveBitBtnClick sets mrOk only after the write
  // succeeds.
  SaveBitBtn->SetModalResult(mrNone);
  SaveBitBtn->SetCaption("&Save");
  ExitBitBtn = PlaceControl<GlyphButton>(this, this, 290, 430, 90, 27);
  ExitBitBtn->SetKind(gbkCancel);
  ExitBitBtn->SetCaption("E&xit");
  ExitBitBtn->SetCancel(true);

  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  SaveBitBtn->OnClick = [this](TObject* Sender) { SaveBitBtnClick(Sender); };
  PortEdit->OnExit = [this](TObject* Sender) { PortEditExit(Sender); };
  ProgramGrid->OnCheckToggled = [this](int Row) { ProgramChecked(Row); };
  // Moving the current row changes the program order that ReportEmailValue writes.
  ProgramSpinButton->OnUpClick = [this](TObject*) { ProgramGrid->moveRow(ProgramGrid->Row(), -1); };
  ProgramSpinButton->OnDownClick = [this](TObject*) { ProgramGrid->moveRow(ProgramGrid->Row(), 1); };
  ReportTextRadioGroup->OnClick = [this](TObject* Sender) { TextChoiceClick(Sender); };
  StatementTextRadioGroup->OnClick = [this](TObject* Sender) { TextChoiceClick(Sender); };
  SenderRadioGroup->OnClick = [this](TObject* Sender) { SenderRadioGroupClick(Sender); };
  // Empty values load the built-in defaults until the caller loads the stored ones.
  LoadSettings("", "", "");
}

void TZOLTEmlF::LoadSettings(const AnsiString& ReportEmail, const AnsiString& Sender, const AnsiString& StatementEmail) {
  saved_ = false;
  LogLimitSpinEdit->SetEnabled(true);
  LogLimitSpinEdit->SetColor(clWindow);
  const AnsiString limitText = RegReadHostValue("StatementEmailLogLimit");
  // A missing limit is written back as 150, while a present but unparsable one is only shown as
  // 150.
  if (limitText.empty()) WriteSetting("StatementEmailLogLimit", IntToStr(kDefaultLogLimit));
  int limit = 0;
  LogLimitSpinEdit->SetValue(TryStrToInt(Trim(limitText), limit) ? limit : kDefaultLogLimit);

  // Letters after the first "|", the text choice, a "0", then the custom text.
  AnsiString report = ReportEmail.empty() ? AnsiString("|Eoi20") : ReportEmail;
  const std::size_t bar = report.find('|');
  report = bar == AnsiString::npos ? report : report.substr(bar + 1);
  std::vector<const Program*> order;
  std::vector<bool> allowed;
  // Only the first three characters are letters. Unknown characters, such as the '0' padding that
  // ReportEmailValue adds, are skipped, and so are repeats.
  for (std::size_t i = 0; i < 3 && i < report.size(); ++i) {
    const Program* p = programOf(report[i]);
    if (!p || std::find(order.begin(), order.end(), p) != order.end()) continue;
    order.push_back(p);
    allowed.push_back(report[i] == p->letter);
  }
  // Programs the value omits are appended unchecked, so the grid always lists all three.
  for (const Program& p : kPrograms)
    if (std::find(order.begin(), order.end(), &p) == order.end()) {
      order.push_back(&p);
      allowed.push_back(false);
    }
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    ProgramGrid->setCellText(EmailProgramGrid::NameColumn, row, order[i]->name);
    ProgramGrid->setAllowed(row, allowed[i]);
  }
  ProgramGrid->moveCurrentCell(EmailProgramGrid::NameColumn, 1);
  // A missing choice digit, or one outside '0' to '2', falls back to custom text.
  const int choice = report.size() > 3 && report[3] >= '0' && report[3] <= '2' ? report[3] - '0' : ReportCustom;
  ReportTextRadioGroup->SetItemIndex(choice);
  // The custom text starts at index 5, after the fixed "0" at index 4 that ReportEmailValue
  // writes.
  AnsiString custom = choice == ReportCustom && report.size() > 5 ? report.substr(5) : AnsiString();
  // A text of a single character is treated as no text.
  if (custom.size() == 1) custom.clear();
  showCustomText(ReportTextMemo, choice == ReportCustom, custom);

  SenderRadioGroup->SetItemIndex(Sender.empty() ? SenderPrompt : SenderFrom);
  SenderEdit->SetText(Sender);
  // The sender controls are enabled only while the Quillon Emailer row is allowed.
  enableSender(ProgramGrid->allowed(suiteSenderRow()));

  // Subject "|" choice "|" custom text.
  AnsiString statement = StatementEmail.empty() ? AnsiString("Quillon statement|0|") : StatementEmail;
  const std::size_t first = statement.find('|');
  // With no bar, substr(0, npos) takes the whole string as the subject.
  SubjectEdit->SetText(statement.substr(0, first));
  const AnsiString rest = first == AnsiString::npos ? AnsiString() : statement.substr(first + 1);
  const int statementChoice = !rest.empty() && rest[0] == '1' ? StatementCustom : StatementPrompt;
  StatementTextRadioGroup->SetItemIndex(statementChoice);
  const std::size_t second = rest.find('|');
  // Everything after the second bar is the custom text, including any further bars.
  showCustomText(StatementTextMemo, statementChoice == StatementCustom,
                 statementChoice == StatementCustom && second != AnsiString::npos ? rest.substr(second + 1)
                                                                                  : AnsiString());
}

void TZOLTEmlF::FormShow(TObject*) {
  // The desktop mail program's account gives the defaults; the suite's own values come after.
  AnsiString address = accountValue("SMTP Email Address");
  AnsiString host = accountValue("SMTP Server");
  // The sender is filled only when LoadSettings left it empty. The desktop account's address comes
  // before ZOLT_AutoEmailFrom, while for the host the suite's own value wins.
  if (SenderEdit->Text().empty()) SenderEdit->SetText(address.empty() ? RegReadHostValue("ZOLT_AutoEmailFrom") : address);
  const AnsiString ownHost = RegReadHostValue("ZOLT_AutoEmailHost");
  HostEdit->SetText(ownHost.empty() ? host : ownHost);
  PortEdit->SetText(RegReadHostValue("ZOLT_AutoEmailPort"));
  // This is recomputed after the filling above; the edit stays enabled only for "From:" in an
  // enabled group.
  SenderEdit->SetEnabled(SenderRadioGroup->Enabled() && SenderRadioGroup->ItemIndex() == SenderFrom);
  fitGrid();
}

void TZOLTEmlF::fitGrid() {
  // The 4 pixels cover the border. With a line width of 1, four rows of 16 give 4 + 4 × 17 = 72.
  int height = 4;
  for (int row = 0; row < ProgramGrid->rowCount(); ++row) height += ProgramGrid->rowHeight(row) + ProgramGrid->lineWidth();
  ProgramGrid->SetHeight(height);
}

// The rows move, so the Quillon Emailer row is found by its name; row 1 is the fallback when it is
// not found.
int TZOLTEmlF::suiteSenderRow() const {
  for (int row = 1; row < ProgramGrid->rowCount(); ++row)
    if (const Program* p = programNamed(ProgramGrid->cellText(EmailProgramGrid::NameColumn, row)); p && p->letter == 'E')
      return row;
  return 1;
}

void TZOLTEmlF::enableSender(bool enabled) {
  SenderRadioGroup->SetEnabled(enabled);
  // Disabling the group also resets it to prompt and clears the address, so SenderValue then gives
  // empty.
  if (!enabled) {
    SenderRadioGroup->SetItemIndex(SenderPrompt);
    SenderEdit->SetText("");
  }
  SenderEdit->SetEnabled(enabled && SenderRadioGroup->ItemIndex() == SenderFrom);
}

void TZOLTEmlF::ProgramChecked(int Row) {
  // Only toggling the Quillon Emailer row affects the sender controls.
  if (Row == suiteSenderRow()) enableSender(ProgramGrid->allowed(Row));
}

void TZOLTEmlF::SenderRadioGroupClick(TObject*) { SenderEdit->SetEnabled(SenderRadioGroup->ItemIndex() == SenderFrom); }

void TZOLTEmlF::TextChoiceClick(TObject* Sender) {
  // The current text passes back through customText, so typed text survives switching the choice,
  // and the placeholder never becomes real text.
  if (Sender == ReportTextRadioGroup)
    showCustomText(ReportTextMemo, ReportTextRadioGroup->ItemIndex() == ReportCustom, customText(ReportTextMemo));
  else
    showCustomText(StatementTextMemo, StatementTextRadioGroup->ItemIndex() == StatementCustom,
                   customText(StatementTextMemo));
}

void TZOLTEmlF::showCustomText(TMemo* memo, bool enabled, const AnsiString& text) {
  // An empty text shows the invitation, greyed; a chosen custom text is typed over it.
  const bool invitation = text.empty() && !enabled;
  memo->SetText(invitation ? kPlaceholder : text);
  memo->Font()->SetColor(invitation ? clGrayText : clNavy);
  memo->Font()->SetStyle(invitation ? TFontStyles{fsItalic} : TFontStyles{});
  memo->SetEnabled(enabled);
}

AnsiString TZOLTEmlF::customText(const TMemo* memo) {
  return memo->Text() == kPlaceholder ? AnsiString() : memo->Text();
}

bool TZOLTEmlF::portAccepted() {
  const AnsiString port = Trim(PortEdit->Text());
  int value = 0;
  // A port is a whole number the protocol can carry; five digits alone would let 99999 through.
  if (port.empty() || (TryStrToInt(port, value) && value >= 0 && value <= 65535 &&
                       port.find_first_not_of("0123456789") == AnsiString::npos))
    return true;
  ShowInformationBox(kPortText);
  // Focus returns to the port edit so the user can correct it.
  if (PortEdit->CanFocus()) PortEdit->SetFocus();
  return false;
}

void TZOLTEmlF::PortEditExit(TObject*) {
  // No check runs when focus leaves for Exit, so cancelling never raises the port message.
  if (!ExitBitBtn->Focused()) portAccepted();
}

AnsiString TZOLTEmlF::ReportEmailValue() const {
  AnsiString letters;
  for (int row = 1; row < ProgramGrid->rowCount(); ++row) {
    const Program* p = programNamed(ProgramGrid->cellText(EmailProgramGrid::NameColumn, row));
    if (!p) continue;
    // Example: an allowed Quillon Emailer first, then Thunderbird and the Microsoft program both
    // unchecked, gives "Eoi".
    letters += ProgramGrid->allowed(row) ? p->letter : static_cast<char>(p->letter - 'A' + 'a');
  }
  while (letters.size() < 3) letters.insert(letters.begin(), '0');
  const int choice = ReportTextRadioGroup->ItemIndex();
  // Laid out as "|", three letters, the choice digit, "0", then the custom text only when the
  // choice is custom, matching LoadSettings' indexes 3 and 5.
  return "|" + letters + IntToStr(choice) + "0" + (choice == ReportCustom ? customText(ReportTextMemo) : AnsiString());
}

AnsiString TZOLTEmlF::StatementEmailValue() const {
  const int choice = StatementTextRadioGroup->ItemIndex();
  return SubjectEdit->Text() + "|" + IntToStr(choice) + "|" +
         (choice == StatementCustom ? customText(StatementTextMemo) : AnsiString());
}

AnsiString TZOLTEmlF::SenderValue() const {
  // "From:" with a blank address saves empty, which LoadSettings reads back as prompt.
  return SenderRadioGroup->ItemIndex() == SenderFrom && !Trim(SenderEdit->Text()).empty() ? SenderEdit->Text()
                                                                                           : AnsiString();
}

void TZOLTEmlF::SaveBitBtnClick(TObject*) {
  // An invalid port stops the save before anything is written.
  if (!portAccepted()) return;
  std::vector<std::pair<AnsiString, AnsiString>> values = {
      {"ZOLT_Email", ReportEmailValue()},           {"Statement_Email", StatementEmailValue()},
      {"ZOLT_AutoEmailFrom", SenderValue()},        {"ZOLT_AutoEmailHost", HostEdit->Text()},
      {"ZOLT_AutoEmailPort", Trim(PortEdit->Text())},
  };
  if (LogLimitSpinEdit->Enabled())
    values.emplace_back("StatementEmailLogLimit", IntToStr(static_cast<int>(LogLimitSpinEdit->Value())));
  // Written together: a failure leaves every stored value as it was (a half-saved set would mix
  // old and new settings), and the settings writer has told the user; the form stays.
  if (!WriteSettings(values)) return;
  // Saved becomes true only after every value is written.
  saved_ = true;
  SetModalResult(mrOk);
}
