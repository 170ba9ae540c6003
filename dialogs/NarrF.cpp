/*
 * Builds the narrative code picker on top of the code lookup form and links it to the description
 * editor MemoF. Its tabs switch the lookup between narrative, task and activity codes. On the
 * narrative tab, Insert puts a code token into the description at the caret, and Expand toggles
 * the description between its tokens and the text they stand for. The expanded text comes from
 * NarrativeList, which is read from the narrative records of YTABLE on the first expansion. It is
 * cleared whenever a picker is destroyed. DescriptionExpanded and UnexpandedDescription carry the
 * toggle's state between clicks, and Insert is refused while the description is expanded.
 */
#include "dialogs/NarrF.h"

#include "core/Globals.h"
#include "core/LayoutFields.h"
#include "core/TransactionEntry.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/MemoF.h"
#include "dialogs/NarrativeCodes.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/Exception.h"
#include "framework/base/FormVariables.h"
#include "framework/base/StringList.h"
#include "framework/base/StringUtils.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/Field.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/kernel/PlaceControl.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/TabStrip.h"
#include "framework/ui/controls/TextLabel.h"

// The picker MemoF's neighbours reach. The destructor clears it only when it points to the object
// being destroyed.
TNarrF* NarrF = nullptr;

namespace {

// Registers the class and the NarrF form variable once the application unit is set up.
UnitRegistration unit("dialogs/NarrF", {"framework/ui/Application"}, [] {
  RegisterClass<TNarrF>();
  RegisterFormVariable(NarrF);
});

constexpr const char* kNarrativeTab = "Narr. code      Narr. description  ";

// Every label made here starts hidden, at a fixed size of 200 by 14.
TextLabel* makeLabel(TComponent* owner, TWinControl* parent, const char* name, const char* caption, int left, int top) {
  auto* label = PlaceControl<TextLabel>(owner, parent, left, top, 200, 14);
  label->SetName(name);
  label->SetCaption(caption);
  label->SetVisible(false);
  return label;
}

}  // namespace

TNarrF::TNarrF(TComponent* AOwner) : TCodeLookF(AOwner) {
  SetName("NarrF");
  SetTag(400);
  SetClientHeight(56);
  // codecalc is a four-character calculated field that Codes1_CalcFields fills with the trimmed
  // code.
  AddCalculatedText(Codes1_, "codecalc", 4);
  // The narrative table is owned by the form and opened only while BuildNarrativeList reads it.
  NarrCodes_ = new TdcTbTable(this);
  NarrCodes_->SetName("NarrCodes_");
  NarrCodes_->SetDatabaseName("QNWIN");
  // The four fields BuildNarrativeList reads, by these names.
  DeclareLayoutFields(NarrCodes_, {"code", "type code", "Description", "transaction type"});

  TabControl1 = PlaceControl<TabStrip>(this, this, 0, 0, 460, 22);
  TabControl1->SetName("TabControl1");
  TabControl1->SetTag(400);
  TabControl1->Tabs()->Add(kNarrativeTab);
  TabControl1->Tabs()->Add("Task");
  TabControl1->Tabs()->Add("Activity");
  TabControl1->SetTabIndex(0);
  TabPanel = PlaceControl<TPanel>(this, this, 0, 22, 460, 10);
  TabPanel->SetName("TabPanel");
  TabPanel->SetBevelOuter(bvNone);
  LabelEBF = makeLabel(this, TabPanel, "LabelEBF", "Electronic billing code(s) required", 4, 0);
  LabelNDesc = makeLabel(this, this, "LabelNDesc", "Narrative Description", 100, 22);
  PanelCover = PlaceControl<TPanel>(this, TabPanel, 300, 0, 10, 10);
  PanelCover->SetName("PanelCover");
  PanelCover->SetBevelOuter(bvNone);

  LabelCode->SetVisible(false);
  TableCode->SetTag(410);
  TableCode->SetBounds(4, 32, 60, 22);
  StringList columns;
  columns.Add("codecalc\t4\tcodecalc\tF");
  columns.Add("Description\t120\tDescription\tF");
  TableCode->SetSelected(&columns);
  // The code box shows and matches the calculated code, so a padded stored code is looked up by
  // its trimmed text.
  TableCode->SetLookupField("codecalc");
  TableCode->SetMaxLength(3);
  TableDesc->SetTag(420);
  // The description box is skipped by Tab, so Tab leaves the code box straight for the buttons.
  TableDesc->SetTabStop(false);
  TableDesc->SetBounds(68, 32, 250, 22);

  InsertBitBtn = PlaceControl<GlyphButton>(this, this, 324, 31, 60, 24);
  InsertBitBtn->SetName("InsertBitBtn");
  InsertBitBtn->SetCaption("&Insert");
  ExpandBitBtn = PlaceControl<GlyphButton>(this, this, 388, 31, 66, 24);
  ExpandBitBtn->SetName("ExpandBitBtn");
  ExpandBitBtn->SetCaption("E&xpand");
  ExpandBitBtn->SetHint("Expand/contract the narrative codes in the description");
  ExpandBitBtn->SetShowHint(true);

  TabControl1->OnChange = [this](TObject* Sender) { TabControl1Change(Sender); };
  InsertBitBtn->OnClick = [this](TObject* Sender) { InsertBitBtnClick(Sender); };
  ExpandBitBtn->OnClick = [this](TObject* Sender) { ExpandBitBtnClick(Sender); };
  // A double click in either box inserts the chosen code.
  for (TdcDBLookupCombo* combo : {TableCode, TableDesc})
    combo->OnDblClick = [this](TObject* Sender) { TableCodeDblClick(Sender); };
  OnActivate = [this](TObject* Sender) { FormActivate(Sender); };

  // The picker opens on narrative codes, matching tab 0.
  SetTypeCode('N');
  // At any density other than 120 pixels per inch, the first tab is widened by eight blanks, the
  // boxes move down 3 pixels, and the tab panel grows from 10 to 13.
  if (Screen->PixelsPerInch() != 120) {
    TabControl1->Tabs()->Put(0, AnsiString(kNarrativeTab) + "        ");
    for (TdcDBLookupCombo* combo : {TableCode, TableDesc}) combo->SetTop(combo->Top() + 3);
    TabPanel->SetHeight(13);
  }
}

TNarrF::~TNarrF() {
  // The next picker builds the list again instead of reusing this one's.
  NarrativeList.clear();
  NarrativeListBuilt = false;
  if (NarrF == this) NarrF = nullptr;
}

void TNarrF::FormActivate(TObject*) {
  if (TransactionEntry.MarkNarrativeActivation) TransactionEntry.NarrativePickerActivated = true;
}

void TNarrF::Codes1_CalcFields(TDataSet* DataSet) {
  TCodeLookF::Codes1_CalcFields(DataSet);
  // The base class's calculation runs first, then codecalc is overwritten with the trimmed code
  // when the field exists.
  if (TField* code = DataSet->FindField("codecalc")) code->SetAsString(Trim(DataSet->FieldByName("code")->AsString()));
}

void TNarrF::OpenNarrativeCodes() {
  // Only the first call opens the tables; later calls return at once.
  if (opened_) return;
  opened_ = true;
  ++PanelInitStep;
  SetTypeCode('N');
  OpenCodeTables();
}

void TNarrF::BuildNarrativeList() {
  // The hourglass is shown for the whole build and restored when the function returns or throws.
  const HourglassCursor hourglass;
  try {
    NarrCodes_->SetTableName(LookupDataDir + "\\YTABLE.QF;RES:SIMPLECD");
    NarrCodes_->SetIndexName("1");
    NarrCodes_->Open();
  } catch (const std::exception&) {
    MessageDlg("Unable to open the Narrative Description file.\rPlease Call Vantor, Inc. for assistance.", mtWarning,
               {mbOK}, 0);
    // When the table cannot be opened, NarrativeListBuilt stays unchanged and the list is not
    // touched.
    return;
  }
  try {
    StringList entries;
    // Positions at the first key at or after "N". Only consecutive records whose type code is "N"
    // are taken.
    NarrCodes_->FindNearest({AnsiString("N")});
    // The nearest key may already be past the narrative codes when there are none.
    for (; !NarrCodes_->Eof() && NarrCodes_->FieldByName("type code")->AsString() == "N"; NarrCodes_->Next())
      entries.Add(NarrativeListEntry(NarrCodes_->FieldByName("code")->AsString(),
                                     NarrCodes_->FieldByName("Description")->AsString(),
                                     NarrCodes_->FieldByName("transaction type")->AsString()));
    // Sorted before being copied, so NarrativeList is in the string order of its entries.
    entries.Sort();
    NarrativeList.clear();
    for (int i = 0; i < entries.Count(); ++i) NarrativeList.push_back(entries.Strings(i));
    // Set only after a full read, so a failed read leaves the flag as it was.
    NarrativeListBuilt = true;
    NarrCodes_->Close();
  } catch (const EAbort&) {
    NarrCodes_->Close();
    throw;
  } catch (const std::exception&) {
    NarrCodes_->Close();
    // Told here: the abort that stops the operation wanting the list is silent.
    MessageDlg(AnsiString("A database error was encountered while attempting to") + "\r\n" +
                   "create a narrative code list. " + "Please contact Vantor, Inc. for assistance.",
               mtError, {mbOK}, 0);
    // Ends the caller's operation, so ExpandBitBtnClick never goes on to expand with a list that
    // was not read.
    Abort();
  }
}

void TNarrF::TableCodeEnter(TObject*) {}

void TNarrF::TableCodeDblClick(TObject*) {
  // A double click on a blank code, or while Insert is disabled during expansion, does nothing.
  if (!Trim(TableCode->Text()).empty() && InsertBitBtn->Enabled()) InsertBitBtnClick(InsertBitBtn);
}

void TNarrF::TableCodeCloseUp(TObject*, TDataSet*, TDataSet*, bool) {
  if (!TransactionEntry.InsertOnCloseUp) return;
  // The flag is cleared before inserting, so each set flag causes one insertion at most.
  TransactionEntry.InsertOnCloseUp = false;
  InsertBitBtnClick(InsertBitBtn);
}

void TNarrF::InsertBitBtnClick(TObject*) {
  TMemoF* memo = MemoF;
  if (!memo) return;
  // While expanded, the message is shown and the focus still returns to the description below.
  if (DescriptionExpanded) {
    MessageDlg("Unable to insert a narrative code\rwhen the narrative description is expanded.", mtInformation, {mbOK},
               0);
  } else if (!Trim(TableCode->Text()).empty()) {
    const NarrativeInsertion inserted =
        InsertNarrativeToken(memo->Description->Text(), memo->Description->SelStart(), Trim(TableCode->Text()));
    memo->Description->SetText(inserted.text);
    // Kept as the unexpanded text, so a later contraction starts from the description with the new
    // token.
    UnexpandedDescription = inserted.text;
    // Entering the description selects its text; the caret is put after the token once there.
    if (memo->Description->CanFocus()) memo->Description->SetFocus();
    memo->Description->SetSelStart(inserted.caret);
    memo->Description->SetSelLength(0);
    return;
  }
  // Reached after the expanded message or with a blank code; only the focus moves.
  if (memo->Description->CanFocus()) memo->Description->SetFocus();
}

// Only the token is kept; nothing is put into the description here.
void TNarrF::Copy1Click(TObject*) { copiedToken_ = NarrativeToken(Trim(TableCode->Text())); }

void TNarrF::ExpandBitBtnClick(TObject*) {
  TMemoF* memo = MemoF;
  if (!memo) return;
  TdcDBRichEdit* description = memo->Description;
  if (DescriptionExpanded) {
    DescriptionExpanded = false;
    // In view-only mode the description stays read-only and Insert stays disabled after
    // contraction.
    if (!NarrativeViewOnly) description->SetReadOnly(false);
    // The saved tokens come back in maroon in calendar mode and in black otherwise, and the length
    // label is cleared.
    memo->ShowDescription(UnexpandedDescription, CalendarParameter ? clMaroon : clBlack);
    memo->LabelDescLen->SetColor(clBtnFace);
    memo->LabelDescLen->SetCaption("");
    if (!NarrativeViewOnly) {
      InsertBitBtn->SetEnabled(true);
      if (description->CanFocus()) description->SetFocus();
    }
    return;
  }
  // The list is read once and reused until a picker is destroyed.
  if (!NarrativeListBuilt) BuildNarrativeList();
  InsertBitBtn->SetEnabled(false);
  DescriptionExpanded = true;
  // The token text is saved before the display is replaced, and the contraction restores it
  // unchanged.
  UnexpandedDescription = description->Text();
  const AnsiString expanded = ExpandedDescription(UnexpandedDescription, NarrativeList);
  memo->ShowDescription(expanded, clGreen);
  memo->LabelDescLen->SetCaption(ExpandedLengthText(expanded));
  memo->LabelDescLen->SetColor(clWhite);
  memo->LabelDescLen->SetVisible(true);
  // The expanded text is read-only, so edits can only be made to the tokens.
  description->SetReadOnly(true);
  description->SetSelStart(0);
  if (!NarrativeViewOnly && description->CanFocus()) description->SetFocus();
}

void TNarrF::TabControl1Change(TObject*) {
  const int tab = TabControl1->TabIndex();
  // The code length, the type code and the shown buttons follow the tab. Insert and Expand exist
  // only on tab 0.
  TableCode->SetMaxLength(NarrativeTabMaxLength(tab));
  InsertBitBtn->SetVisible(tab == 0);
  ExpandBitBtn->SetVisible(tab == 0);
  // TabIndex can be -1, in which case no tab caption is read.
  SetTypeCode(NarrativeTabTypeCode(tab, tab >= 0 ? TabControl1->Tabs()->Strings(tab) : AnsiString(), TransactionEntry.Kind));
  TableCode->SetText("");
  TableDesc->SetText("");
  // Both tables are refreshed if active, so the lists show the new type code's records.
  for (TdcTbTable* table : {Codes1_, Codes2_})
    if (table->Active()) table->Refresh();
  // The focus goes to the code box when it can be used, and to the description box otherwise.
  TdcDBLookupCombo* target = TableCode->Enabled() && TableCode->Visible() ? TableCode : TableDesc;
  if (!target->CanFocus()) return;
  target->SetFocus();
  // On the task and activity tabs the list drops open at once.
  if (tab > 0) target->DropDown();
}
