/*
 * Builds the borderless entry panel for a transaction: hours, rate and amount spin edits, task,
 * activity and expense code combos, and a rich-edit description. PlaceInCaseWindow reduces it to
 * the description only for the docked calendar view. The description's handlers share state with
 * the rest of the program through TransactionEntry flags, PreviousDescription, BillableFields and
 * CalendarParameter. '=' in an empty description copies the previous one, and F1 or the "+" button
 * opens the large editor. After the editor closes with an entry pending, a 500 ms timer posts Tab
 * and Return. The constructor wires every handler and then calls FormCreate, and FormShow adds the
 * popup items once.
 */
#include "dialogs/MemoF.h"

#include "core/DockedForms.h"
#include "core/Globals.h"
#include "core/SpellEngine.h"
#include "core/TransactionEntry.h"
#include "dialogs/NarrF.h"
#include "dialogs/NarrativeCodes.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/TextCase.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/dialogs/FontDialog.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/menus/PopupMenu.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/VirtualKeys.h"

TMemoF* MemoF = nullptr;
// Shared billable values, reset to "0.00" with Hold and NoBill cleared each time a form is
// created.
BillableFieldValues BillableFields;
// The text that '=' puts into an empty description.
AnsiString PreviousDescription;

namespace {

UnitRegistration unit("dialogs/MemoF", {"framework/ui/Application"}, [] {
  RegisterClass<TMemoF>();
  RegisterFormVariable(MemoF);
});

// Past this many characters in calendar mode, each change shows a warning. Nothing is cut off.
constexpr int kCalendarDescriptionLimit = 491;

TextLabel* makeLabel(TMemoF* form, TWinControl* parent, const char* name, const char* caption, int left, int top) {
  auto* label = PlaceControl<TextLabel>(form, parent, left, top, 60, 16);
  label->SetName(name);
  label->SetCaption(caption);
  return label;
}

// Every value edit sits in the top row (y 4) at 74 by 22 and starts as "0.00".
TdcDBSpinEdit* makeValue(TMemoF* form, TWinControl* parent, const char* name, int tag, int left) {
  auto* edit = PlaceControl<TdcDBSpinEdit>(form, parent, left, 4, 74, 22);
  edit->SetName(name);
  edit->SetTag(tag);
  edit->SetText("0.00");
  return edit;
}

// Every code combo sits in the second row (y 32), accepts at most 4 characters and starts with
// "<blank>" as its only item.
BillingCodeCombo* makeCodeCombo(TMemoF* form, TWinControl* parent, const char* name, int tag, int left) {
  auto* combo = PlaceControl<BillingCodeCombo>(form, parent, left, 32, 80, 22);
  combo->SetName(name);
  combo->SetTag(tag);
  combo->SetMaxLength(4);
  combo->SetButtonStyle(cbsDownArrow);
  combo->Items()->Add("<blank>");
  return combo;
}

TSpeedButton* makeSpeedButton(TMemoF* form, TWinControl* parent, const char* name, const char* hint, const char* caption,
                              int left, int top) {
  auto* button = PlaceControl<TSpeedButton>(form, parent, left, top, 22, 22);
  button->SetName(name);
  button->SetHint(hint);
  button->SetShowHint(true);
  button->SetCaption(caption);
  return button;
}

}  // namespace

BillingCodeCombo::BillingCodeCombo(TComponent* AOwner) : TdcDBComboBox(AOwner) {}

// The base class opens the list first, so OnListOpened fires with the list already down. CloseUp
// below follows the same order and passes Accept through unchanged.
void BillingCodeCombo::DropDown() {
  TdcDBComboBox::DropDown();
  if (OnListOpened) OnListOpened(this);
}

void BillingCodeCombo::CloseUp(bool Accept) {
  TdcDBComboBox::CloseUp(Accept);
  if (OnListClosed) OnListClosed(this);
}

// descriptionFont_ must exist before FormCreate, at the end of the constructor, copies the
// description's font into it.
TMemoF::TMemoF(TComponent* AOwner) : TForm(AOwner), descriptionFont_(std::make_unique<TFont>()) {
  SetName("MemoF");
  SetTag(500);
  SetBorderStyle(bsNone);
  SetClientWidth(760);
  SetClientHeight(116);
  Panel1 = PlaceControl<TPanel>(this, this, 0, 0, 760, 116);
  Panel1->SetName("Panel1");
  Panel1->SetTag(500);
  Panel1->SetBevelOuter(bvNone);
  Panel1->SetAlign(alClient);

  LabelHours = makeLabel(this, Panel1, "LabelHours", "Hours", 8, 8);
  Hours = makeValue(this, Panel1, "Hours", 540, 52);
  LabelRate = makeLabel(this, Panel1, "LabelRate", "Rate", 136, 8);
  Rate = makeValue(this, Panel1, "Rate", 550, 172);
  LabelAmount = makeLabel(this, Panel1, "LabelAmount", "Amount", 256, 8);
  Amount = makeValue(this, Panel1, "Amount", 560, 308);
  OptFieldsBitBtn = PlaceControl<GlyphButton>(this, Panel1, 392, 3, 140, 25);
  OptFieldsBitBtn->SetName("OptFieldsBitBtn");
  OptFieldsBitBtn->SetCaption("&BILLABLE FIELDS");
  RateInfoBitBtn = PlaceControl<GlyphButton>(this, Panel1, 536, 3, 25, 25);
  RateInfoBitBtn->SetName("RateInfoBitBtn");
  RateInfoBitBtn->SetCaption("?");
  RateInfoBitBtn->SetVisible(false);
  CBNonApplied = PlaceControl<CheckBox>(this, Panel1, 568, 6, 188, 18);
  CBNonApplied->SetName("CBNonApplied");
  CBNonApplied->SetTag(565);
  CBNonApplied->SetCaption("Non-Applied  (minus adds to balance)");
  CBNonApplied->SetVisible(false);
  // Placed on the same spot as CBNonApplied, and both start hidden.
  ToggleTrTypeCB = PlaceControl<CheckBox>(this, Panel1, 568, 6, 188, 18);
  ToggleTrTypeCB->SetName("ToggleTrTypeCB");
  ToggleTrTypeCB->SetCaption("change to indirect ");
  ToggleTrTypeCB->SetVisible(false);

  LabelTask = makeLabel(this, Panel1, "LabelTask", "Task", 8, 36);
  ComboBoxTask = makeCodeCombo(this, Panel1, "ComboBoxTask", 1, 52);
  LabelActivity = makeLabel(this, Panel1, "LabelActivity", "Activity", 140, 36);
  ComboBoxActivity = makeCodeCombo(this, Panel1, "ComboBoxActivity", 2, 192);
  LabelExpense = makeLabel(this, Panel1, "LabelExpense", "Expense", 280, 36);
  LabelExpense->SetVisible(false);
  ComboBoxExpense = makeCodeCombo(this, Panel1, "ComboBoxExpense", 3, 332);
  LabelDescLen = makeLabel(this, Panel1, "LabelDescLen", "", 560, 36);
  LabelDescLen->SetWidth(120);
  LabelDescLen->SetVisible(false);
  SBDescFont = makeSpeedButton(this, Panel1, "SBDescFont", "Change description font", "F", 730, 32);
  SpeedButton1 = makeSpeedButton(this, Panel1, "SpeedButton1", "Expand description entry and edit box", "+", 7, 63);

  Description = PlaceControl<TdcDBRichEdit>(this, Panel1, 34, 60, 722, 52);
  Description->SetName("Description");
  Description->SetTag(570);
  // Entering keeps the caret where the narrative picker or the user put it.
  Description->SetAutoSelect(false);
  // The horizontal bar shows only while the spell check marks its words; it leaves the vertical one.
  Description->SetScrollBars(ssVertical);
  // The timer stays disabled until SpeedButton1Click enables it, and Timer1Timer disables it after
  // one tick.
  Timer1 = new IntervalTimer(this);
  Timer1->SetName("Timer1");
  Timer1->SetInterval(500);
  Timer1->SetEnabled(false);

  Description->OnKeyPress = [this](TObject* Sender, char& Key) { DescriptionKeyPress(Sender, Key); };
  Description->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { DescriptionKeyDown(Sender, Key, Shift); };
  Description->OnChange = [this](TObject* Sender) { DescriptionChange(Sender); };
  Description->OnEnter = [this](TObject* Sender) { DescriptionEnter(Sender); };
  for (BillingCodeCombo* combo : {ComboBoxTask, ComboBoxActivity, ComboBoxExpense}) {
    combo->OnEnter = [this](TObject* Sender) { ComboBoxEnter(Sender); };
    combo->OnExit = [this](TObject* Sender) { ComboBoxExit(Sender); };
    combo->OnListOpened = [this](TObject* Sender) { ComboBoxDropDown(Sender); };
    combo->OnListClosed = [this](TObject* Sender) { ComboBoxCloseUp(Sender); };
  }
  for (TdcDBSpinEdit* value : {Hours, Rate, Amount})
    value->OnChange = [this](TObject* Sender) { TransactionFieldChange(Sender); };
  Hours->OnExit = [this](TObject* Sender) { HoursExit(Sender); };
  Amount->OnExit = [this](TObject* Sender) { AmountExit(Sender); };
  ToggleTrTypeCB->OnClick = [this](TObject* Sender) { ToggleTrTypeCBClick(Sender); };
  RateInfoBitBtn->OnClick = [this](TObject* Sender) { RateInfoBitBtnClick(Sender); };
  OptFieldsBitBtn->OnClick = [this](TObject* Sender) { OptFieldsBitBtnClick(Sender); };
  SBDescFont->OnClick = [this](TObject* Sender) { SBDescFontClick(Sender); };
  SpeedButton1->OnClick = [this](TObject* Sender) { SpeedButton1Click(Sender); };
  Timer1->OnTimer = [this](TObject* Sender) { Timer1Timer(Sender); };
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  // Called last, once every control exists, because it sets the value edits and reads the
  // description's font.
  FormCreate(this);
}

TMemoF::~TMemoF() {
  // The global is cleared only if it still points at this instance.
  if (MemoF == this) MemoF = nullptr;
}

void TMemoF::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  StripFormFrame(Params);
}

void TMemoF::FormCreate(TObject*) {
  scrollBarWidth_ = Screen->metrics().verticalScrollBarWidth;
  // Integer arithmetic. At 96 dpi with a 17-pixel scroll bar: 9*96/120 = 7, and 7+17-6 = 18. At
  // 120 dpi the result is 9+17-6 = 20.
  comboOffset_ = 9 * PixelsPerInch() / 120 + scrollBarWidth_ - 6;
  for (TdcDBSpinEdit* value : {Hours, Rate, Amount}) value->SetText("0.00");
  BillableFields.Hours = BillableFields.Rate = BillableFields.Amount = "0.00";
  BillableFields.Hold = BillableFields.NoBill = false;
  // Keeps the starting font, which DescriptionEnter and the font dialog use from then on.
  descriptionFont_->Assign(Description->Font());
}

void TMemoF::FormShow(TObject*) {
  // The popup items are added on the first show only, so later shows do not add them again.
  if (!shown_) {
    shown_ = true;
    addPopupItems();
  }
  placeExpandButton();
  // EBFSetup runs on every show except in calendar mode.
  if (!CalendarParameter) EBFSetup();
}

void TMemoF::placeExpandButton() {
  // The button is kept square (height equals width) and sits 3 pixels below the description's top.
  // Its left edge is 11 at 120 dpi and 7 otherwise.
  const int left = PixelsPerInch() == 120 ? 11 : 7;
  SpeedButton1->SetBounds(left, Description->Top() + 3, SpeedButton1->Width(), SpeedButton1->Width());
}

void TMemoF::PlaceInCaseWindow(int Top, int FormWidth) {
  // The height of 0 is passed on as given, and the width leaves 15 pixels of the given form width
  // unused.
  SetBounds(1, Top, FormWidth - 15, 0);
  // Docked in the main window it is the calendar item's description only, whichever screen the
  // program starts on: the billing fields stay out of it.
  for (TControl* c : std::initializer_list<TControl*>{Hours, Rate, Amount, LabelHours, LabelRate, LabelAmount,
                                                     RateInfoBitBtn, CBNonApplied, ToggleTrTypeCB, OptFieldsBitBtn,
                                                     LabelTask, LabelActivity, ComboBoxTask, ComboBoxActivity,
                                                     ComboBoxExpense})
    c->SetVisible(false);
  // The description takes the panel between its two tools, the large editor's "+" in the column
  // it was made beside and the font's "F" in as wide a column at the right, and grows with it.
  const int column = Description->Left();
  // With the description's left at 34 and a panel 760 wide, the description spans 34 to 726, and
  // SBDescFont starts at 760-34+1 = 727.
  Description->SetBounds(column, 0, Panel1->ClientWidth() - 2 * column, Panel1->ClientHeight());
  Description->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  placeExpandButton();
  SBDescFont->SetBounds(Panel1->ClientWidth() - column + 1, SpeedButton1->Top(), SBDescFont->Width(),
                        SBDescFont->Height());
  SBDescFont->SetAnchors(TAnchors{akTop, akRight});
  Description->Font()->SetColor(clMaroon);
  SetColor(clScrollBar);
  Panel1->SetColor(clScrollBar);
}

void TMemoF::ShowDescription(const AnsiString& Text, TColor Colour) {
  Description->SetText(Text);
  // The colour is applied both as a character attribute on the whole text and as the font colour.
  // The caret then goes to the end with nothing selected.
  Description->SelectAll();
  Description->changeSelectionAttributes([&](qn::ui::CharacterAttributes& a) {
    a.automaticColor = false;
    a.color = Colour;
  });
  Description->Font()->SetColor(Colour);
  Description->SetSelStart(Description->TextLength());
  Description->SetSelLength(0);
}

// ---- the description's popup menu ----

void TMemoF::addPopupItems() {
  auto* popup = dynamic_cast<TPopupMenu*>(Description->PopupMenu());
  // Without a popup menu attached to the description, none of these items exist.
  if (!popup) return;
  auto add = [&](const AnsiString& caption, std::function<void(TObject*)> click) {
    auto* item = new TMenuItem(popup);
    item->SetCaption(caption);
    item->OnClick = std::move(click);
    popup->Items()->Add(item);
    return item;
  };
  // Both case items call the same handler, which tells them apart only by the name "UpperCase1",
  // so these names must stay.
  add("Change selection to &upper case\tCtrl+U", [this](TObject* Sender) { ChangeSelectionCase(Sender); })
      ->SetName("UpperCase1");
  add("Change selection to &lower case\tCtrl+L", [this](TObject* Sender) { ChangeSelectionCase(Sender); })
      ->SetName("LowerCase1");
  if (!CalendarParameter) add("&Spell check", [this](TObject* Sender) { SBSpellCheckClick(Sender); })->SetName("SpellCheck1");
  // The rich edit prepares its own entries each time the menu opens; these changes follow.
  auto prepare = popup->OnPopup;
  // The earlier OnPopup handler runs first so that adjustPopup works on the entries it has just
  // rebuilt.
  popup->OnPopup = [this, prepare](TObject* Sender) {
    if (prepare) prepare(Sender);
    adjustPopup();
  };
  adjustPopup();
}

void TMemoF::adjustPopup() {
  auto* popup = dynamic_cast<TPopupMenu*>(Description->PopupMenu());
  if (!popup) return;
  TMenuItem* items = popup->Items();
  // Needs entries 10, 11, 15 and 16 to exist. Entry 10 is pointed at the font dialog. The shortcut
  // text is appended only when a caption has no tab yet, so repeated openings do not add it twice.
  if (items->Count() <= 16) return;
  items->Items(11)->Visible = true;
  items->Items(10)->OnClick = [this](TObject* Sender) { SBDescFontClick(Sender); };
  for (auto [index, key] : {std::pair{15, "\tCtrl+F"}, std::pair{16, "\tCtrl+R"}}) {
    TMenuItem* item = items->Items(index);
    if (item->Caption().find('\t') == AnsiString::npos) item->SetCaption(item->Caption() + key);
  }
}

void TMemoF::ChangeSelectionCase(TObject* Sender) {
  const AnsiString selected = Description->SelText();
  if (selected.empty()) {
    MessageDlg("Nothing to do!  Please select some text.", mtError, {mbOK}, 0);
    return;
  }
  if (selected.find('+') != AnsiString::npos) {
    MessageDlg("Text to be edited cannot contain a '+'.", mtError, {mbOK}, 0);
    return;
  }
  const auto* item = dynamic_cast<const TComponent*>(Sender);
  // Any sender not named "UpperCase1", a null sender included, gets lower case.
  const bool upper = item && item->Name() == "UpperCase1";
  Description->SetSelText(upper ? AnsiUpperCase(selected) : AnsiLowerCase(selected));
}

void TMemoF::SBDescFontClick(TObject*) {
  // Selecting all makes the chosen font apply to the whole text. Sizes are stored in half points,
  // so 10 pt becomes 20. If the dialog is cancelled the font is unchanged, but the caret still
  // moves to the end.
  Description->SelectAll();
  if (const auto chosen = qn::ui::showFontDialog({FontChoice::of(*descriptionFont_)})) {
    chosen->applyTo(*descriptionFont_);
    Description->changeSelectionAttributes([&](qn::ui::CharacterAttributes& a) {
      a.name = chosen->name;
      a.halfPoints = chosen->size * 2;
      a.bold = chosen->style.Contains(fsBold);
      a.italic = chosen->style.Contains(fsItalic);
      a.underline = chosen->style.Contains(fsUnderline);
    });
  }
  Description->SetSelStart(Description->TextLength());
  Description->SetSelLength(0);
}

// ---- spell check and the large editor ----

void TMemoF::SBSpellCheckClick(TObject*) {
  // The spell check is refused while the description is expanded.
  if (DescriptionExpanded) {
    MessageDlg(AnsiString("Please 'unexpand' your description") + "\r\n" + "before running the spell checker.",
               mtInformation, {mbOK}, 0);
    return;
  }
  CheckSpellingOf(this, Description);
}

void TMemoF::SpeedButton1Click(TObject*) {
  const auto* main = dynamic_cast<const TForm*>(Application->MainForm());
  const int clientWidth = main ? main->ClientWidth() : ClientWidth();
  const int height = main ? main->Height() : Height();
  // The editor is widened by a third of the main form's width and height for option 0, by a
  // seventh for option 1, and not at all otherwise. A client width of 900 gives 1200 under option
  // 0 and 1028 under option 1.
  const int divisor = FormSizeOption == 0 ? 3 : FormSizeOption == 1 ? 7 : 0;
  Description->EditorPosition.Left = main ? main->Left() : Left();
  Description->EditorPosition.Top = Description->ClientToScreen({0, 0}).Y;
  Description->EditorPosition.Width = clientWidth + (divisor ? clientWidth / divisor : 0);
  Description->EditorPosition.Height = height + (divisor ? height / divisor : 0);
  // The narrative list is built at most once, before its lines go to the editor.
  if (!NarrativeListBuilt && NarrF) NarrF->BuildNarrativeList();
  Description->EditorListLines = NarrativeEditorLines(NarrativeList);
  // The editor opens read-only while the description is expanded. The text comes back in green if
  // expanded and in black otherwise.
  Description->SetReadOnly(DescriptionExpanded);
  Description->Execute();
  ShowDescription(Description->Text(), DescriptionExpanded ? clGreen : clBlack);
  // Only with an entry pending does the description get the focus and the timer start the commit.
  if (!TransactionEntry.EntryPending) return;
  if (Description->CanFocus()) Description->SetFocus();
  Timer1->SetEnabled(true);
}

void TMemoF::Timer1Timer(TObject*) {
  // The commit flag is set before Tab and Return are posted, so the handlers that receive those
  // keys already see it.
  TransactionEntry.CommitPending = true;
  qn::ui::postKeyStroke(VK_TAB);
  qn::ui::postKeyStroke(VK_RETURN);
  Timer1->SetEnabled(false);
}

// ---- the description's keys ----

void TMemoF::DescriptionKeyPress(TObject*, char& Key) {
  // The '=' key is swallowed, the previous description is loaded, and the caret goes to its end.
  // The code flags are set only when the previous description carried codes.
  if (Key == '=' && Description->Text().empty()) {
    Key = 0;
    Description->SetText(PreviousDescription);
    Description->SetSelStart(Description->TextLength());
    if (TransactionEntry.PreviousDescriptionHadCodes)
      TransactionEntry.PreviousDescriptionCopied = TransactionEntry.CopiedDescriptionCodes = true;
    return;
  }
  // Each typed character is upper-cased on its own as it arrives.
  if (TransactionEntry.CapitaliseDescription) Key = AnsiUpperCase(AnsiString(1, Key))[0];
}

void TMemoF::DescriptionKeyDown(TObject*, WORD& Key, TShiftState) {
  // F1 is swallowed and acts exactly like clicking "+".
  if (Key != VK_F1) return;
  Key = 0;
  SpeedButton1Click(SpeedButton1);
}

void TMemoF::DescriptionChange(TObject*) {
  if (CalendarParameter) {
    if (Description->TextLength() > kCalendarDescriptionLimit)
      ShowMessage("you have reached the maximum number of characters that you may enter here.");
  } else if (Description->Text().empty()) {
    // Emptying the description outside calendar mode also clears UnexpandedDescription.
    UnexpandedDescription.clear();
  }
}

void TMemoF::DescriptionEnter(TObject*) {
  // Only the stored font's name and size are applied to the current selection, not its style. If
  // the flag is set, F1 is then posted so the large editor opens.
  const FontChoice font = FontChoice::of(*descriptionFont_);
  Description->changeSelectionAttributes([&](qn::ui::CharacterAttributes& a) {
    a.name = font.name;
    a.halfPoints = font.size * 2;
  });
  if (TransactionEntry.OpenEditorOnEnter) qn::ui::postKeyStroke(VK_F1);
}
