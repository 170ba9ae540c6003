/*
 * Lists a matter's own addresses from the shared case address table, limited to that matter, and
 * lets the user add, edit, delete, copy and paste them. The grid and the navigator act on the
 * table, and adding or editing always ends in the record view opened by editInView. Saving passes
 * through CaseAddressesBeforePost and then the table's commit check, which are wired up in
 * openAddresses and removed in FormDestroy. When the matter has no rows, showClientAddress appends
 * an unsaved substitute row filled from the client's address, and showsClient_ marks that state.
 * pasting_ lets the paste path reuse the insert path without appending a second row.
 */
#include "dialogs/CaseAddressF.h"

#include <cctype>
#include <exception>

#include "core/CommitCheckedTable.h"
#include "core/DM.h"
#include "core/EngineRefusals.h"
#include "core/Globals.h"
#include "core/MatterStored.h"
#include "core/NewMatterRows.h"
#include "core/MessageBoxes.h"
#include "datagrid/grid/DBGrid.h"
#include "datagrid/controls/DBNavigator.h"
#include "datagrid/datasets/DcDataSource.h"
#include "datagrid/datasets/DcTbTable.h"
#include "datagrid/grid/IndicatorButton.h"
#include "datagrid/controls/NavButton.h"
#include "datagrid/controls/NavButtons.h"
#include "datagrid/dialogs/RecordViewDialog.h"
#include "datagrid/dialogs/RecordViewForm.h"
#include "editors/DBComboBox.h"
#include "dialogs/CaptionedNavigator.h"
#include "dialogs/PasteF.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/Exception.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/kernel/PlaceControl.h"

namespace {

const AnsiString kThisAddress = "This address";
const AnsiString kNoAccess = "Sorry, you don't have access to this function.";
const AnsiString kAddressesFor = "Addresses for ";
const AnsiString kClientShown = "Client Address shown. Use 'Edit Address' to modify && save as a matter-level address.";
const AnsiString kSubstituteShown = "(Substitute Address is shown in ";
const AnsiString kSecondSubstitute =
    "A Substitute Address already exists for this matter\rand only one is allowed.  To make this the\rSubstitute "
    "Address, first uncheck the Substitute\rAddress box for the current Substitute Address.";
const AnsiString kIdenticalSubstitute =
    "Do you really mean to save this matter's substitute address even though it's identical to your client's "
    "address?";

// The navigator's buttons in their order, with the captions the form gives them.
constexpr int kFirst = 0, kPrior = 1, kNext = 2, kLast = 3, kAdd = 4, kEdit = 5, kDelete = 6;
// navButton takes an index into the navigator's button list, so the k* constants above hold only
// while this array keeps this order and ShowCaptionedButtons adds the buttons in it.
const std::array<std::pair<TdcNavButtonStyle, const char*>, 7> kButtons = {{{nbsFirst, "&First"},
                                                                           {nbsPrior, "&Previous"},
                                                                           {nbsNext, "&Next"},
                                                                           {nbsLast, "&Last"},
                                                                           {nbsInsert, "&Add New Address"},
                                                                           {nbsEdit, "&Edit Address"},
                                                                           {nbsDelete, "&Delete Address"}}};

AnsiString field(TDataSet* d, const char* name) { return d->FieldByName(name)->AsString(); }

// The record's type, whatever blanks the file pads it with.
AnsiString typeOf(TDataSet* d) { return Trim(field(d, "Address Type")); }

// Nothing when the matter is still stored; else what tells the user that it is not, or that the
// case file could not be read.
TCommitCheckedTable::TellRefusal matterGone(const CaseKey& Key) {
  try {
    if (MatterStillStored(Key)) return {};
    return [Key] { ShowWarningBox(MatterGoneMessage("This address was", Key)); };
  } catch (const std::exception&) {
    // The caught exception is kept as an exception_ptr and rethrown inside the callback, so
    // TellFileFailure still receives it as a std::exception once the commit is refused.
    return [failure = std::current_exception()] {
      try {
        std::rethrow_exception(failure);
      } catch (const std::exception& e) {
        TellFileFailure(e, "case", "Quillon was unable to read the case file.");
      }
    };
  }
}

}  // namespace

// The order has to match ClipboardAddress::FieldNames, because fill and BitBtnCopyClick pair each
// part with its field by index.
std::array<AnsiString, ClipboardAddress::PartCount> CaseAddressMatter::Parts() const {
  return {ClientName, SecondName, AddressLine1, AddressLine2, City, StateZipCountry, Phone1, Phone2};
}

// Example: Text "ny" with Key '1' gives Text "NY1" and Caret 3. Text "n" or the key 'x' gives
// nothing, and the key is then typed as usual.
std::optional<TypedField> StateZipCountryKey(const AnsiString& Text, char Key) {
  if (Text.size() != 2 || !std::isdigit(static_cast<unsigned char>(Key))) return std::nullopt;
  return TypedField{UpperCase(Text) + AnsiString(1, Key), 3};
}

TCaseAddressF::TCaseAddressF(TComponent* AOwner) : TForm(AOwner) {
  SetDesignPixelsPerInch(96);
  SetName("CaseAddressF");
  SetCaption(" Quillon Case Addresses");
  SetBorderStyle(bsDialog);
  SetClientWidth(760);
  SetClientHeight(338);
  Label1 = PlaceControl<TextLabel>(this, this, 8, 8, 420, 16);
  Label1->SetName("Label1");
  LabelBoldBlack = PlaceControl<TextLabel>(this, this, 170, 8, 80, 16);
  LabelBoldBlack->SetCaption("bold black)");
  LabelBoldBlack->Font()->SetStyle(TFontStyles{fsBold});
  // It finishes the substitute's sentence, and shows with it.
  LabelBoldBlack->SetVisible(false);
  // The matter stands on the legend's line, well apart: after the sentence above it read as its
  // last words.
  LabelIDData = PlaceControl<TextLabel>(this, this, 360, 28, 392, 16);
  LabelIDData->SetName("LabelIDData");
  LabelAdditional = PlaceControl<TextLabel>(this, this, 8, 28, 150, 16);
  LabelAdditional->SetCaption("Additional addresses");
  LabelAdditional->Font()->SetColor(clGreen);
  LabelHidden = PlaceControl<TextLabel>(this, this, 170, 28, 150, 16);
  LabelHidden->SetCaption("Hidden addresses");
  LabelHidden->Font()->SetColor(clPurple);

  dcDBComboBox1 = PlaceControl<TdcDBComboBox>(this, this, 8, 300, 300, 21);
  dcDBComboBox1->SetName("dcDBComboBox1");
  dcDBComboBox1->SetVisible(false);
  // Each item is "text\tcode", so the combo shows the text and stores S, X or Z in Address Type,
  // the codes that typeOf is compared with.
  dcDBComboBox1->SetMapList(true);
  for (const char* item : {"substitute this address for the client address\tS", "make this an additional address\tX",
                           "hide this address on statements\tZ"})
    dcDBComboBox1->Items()->Add(item);
  // The same control spec is added to both the grid and the record view, so Address Type is edited
  // through dcDBComboBox1 in each of them.
  const AnsiString typeControl = "Address Type;Combo;dcDBComboBox1";

  CaseAddressSource = new TdcDataSource(this);
  CaseAddressGrid = PlaceControl<TdcDBGrid>(this, this, 8, 48, 744, 200);
  CaseAddressGrid->SetName("CaseAddressGrid");
  CaseAddressGrid->SetUseTFields(false);
  // Name, address and phones are two and three lines each.
  CaseAddressGrid->SetRowHeightPercent(300);
  // "Case Identifier" is titled on two lines, which the title row must hold.
  CaseAddressGrid->SetTitleLines(2);
  // Each entry is field, width, title and "F", tab-separated. "~" splits "Case~Identifier" across
  // the two title lines set just above.
  for (const char* column : {"Name\t40\tName\tF", "Address\t40\tAddress\tF", "Phone\t30\tPhones\tF",
                             "CaseID\t8\tCase~Identifier\tF", "SubsOrAdd\t2\t \tF", "Address Type\t200\tAddress Type\tF"})
    CaseAddressGrid->Selected().Add(column);
  CaseAddressGrid->LayoutColumns();
  CaseAddressGrid->SetControlInfoInDataset(false);
  CaseAddressGrid->ControlType()->Add(typeControl);
  CaseAddressGrid->SetHint(
      "This is the client address.  Choose Edit Address and make any desired changes to save it as a case-level "
      "address.");
  // Colours each cell. The blue given to StateZipCountry lasts only while a row is being inserted,
  // because the branches below set the font colour again in every other case. The client row is
  // blue bold italic, the substitute black bold, hidden (Z) purple and every other type green,
  // matching the legend labels.
  CaseAddressGrid->OnCalcCellColors = [this](TObject*, TField* Field, GridCellStates State, bool, TFont* Font,
                                             CanvasBrush& Brush) {
    TDataSet* d = table();
    if (State.Contains(cellSelected)) Brush.Color = clYellow;
    if (Field && Field->FieldName() == "StateZipCountry") Font->SetColor(clBlue);
    if (showsClient_) {
      Font->SetColor(clBlue);
      Font->SetStyle(TFontStyles{fsBold, fsItalic});
      return;
    }
    // An inserted row's type is not yet what the user will save, so it keeps the colours set so
    // far.
    if (d->State() == dsInsert) return;
    const AnsiString type = typeOf(d);
    if (type == "S") {
      Font->SetColor(clBlack);
      Font->SetStyle(TFontStyles{fsBold});
    } else {
      Font->SetColor(type == "Z" ? clPurple : clGreen);
    }
  };

  // The grid's corner button opens the record view on the address, as Edit Address does.
  dcDBGrid1IButton = new TdcIButton(this);
  dcDBGrid1IButton->SetName("dcDBGrid1IButton");
  dcDBGrid1IButton->SetParent(CaseAddressGrid);
  dcDBGrid1IButton->SetBounds(0, 0, 20, 20);
  dcDBGrid1IButton->SetHint("View and edit this address");
  dcDBGrid1IButton->OnClick = [this](TObject* Sender) { EditAddressClick(Sender); };
  CaseAddressGrid->SetIndicatorButton(dcDBGrid1IButton);

  dcDBNavigator1 = PlaceControl<TdcDBNavigator>(this, this, 8, 254, 744, 40);
  dcDBNavigator1->SetName("dcDBNavigator1");
  ShowCaptionedButtons(dcDBNavigator1, kButtons);
  // The navigator's own actions are replaced. Moving acts on the table directly, and Add, Edit and
  // Delete go through this form's checks on rights and on the client row.
  navButton(kFirst)->OnClick = [this](TObject*) { table()->First(); };
  navButton(kPrior)->OnClick = [this](TObject*) { table()->Prior(); };
  navButton(kNext)->OnClick = [this](TObject*) { table()->Next(); };
  navButton(kLast)->OnClick = [this](TObject*) { table()->Last(); };
  navButton(kAdd)->OnClick = [this](TObject* Sender) { dcDBNavigator1InsertClick(Sender); };
  navButton(kEdit)->OnClick = [this](TObject* Sender) { EditAddressClick(Sender); };
  navButton(kDelete)->OnClick = [this](TObject* Sender) { DeleteAddressClick(Sender); };

  CaseAddressRecordViewDialog = new TdcRecordViewDialog(this);
  CaseAddressRecordViewDialog->SetName("CaseAddressRecordViewDialog");
  CaseAddressRecordViewDialog->SetDataSource(CaseAddressSource);
  CaseAddressRecordViewDialog->ControlInfoInDataset = false;
  CaseAddressRecordViewDialog->ControlType.Add(typeControl);
  CaseAddressRecordViewDialog->Options.Include(rvoHideCalculated);
  CaseAddressRecordViewDialog->Options.Include(rvoHideNavigator);
  // The key fields are left out of the record view because CaseAddressesBeforePost writes them
  // from the matter. AutoIncr is hidden as well.
  CaseAddressRecordViewDialog->OnBeforeCreateControl = [](TdcRecordViewForm*, TField* Field, bool& Accept) {
    const AnsiString name = Field->FieldName();
    Accept = name != "Client Code" && name != "Case Suffix" && name != "AutoIncr";
  };
  // Only the StateZipCountry edit gets the StateZipCountryKey rule. Setting Key to 0 swallows the
  // digit, which has already been placed in the text.
  CaseAddressRecordViewDialog->OnAfterCreateControl = [](TdcRecordViewForm*, TField* Field, TControl* Control) {
    auto* edit = dynamic_cast<TCustomEdit*>(Control);
    if (!edit || Field->FieldName() != "StateZipCountry") return;
    edit->OnKeyPress = [edit](TObject*, char& Key) {
      const auto typed = StateZipCountryKey(edit->Text(), Key);
      if (!typed) return;
      edit->SetText(typed->Text);
      edit->SetSelStart(typed->Caret);
      Key = 0;
    };
  };
  CaseAddressRecordViewDialog->OnInitDialog = [this](TdcRecordViewForm* View) {
    View->SetCaption("Address for " + Trim(matter_.Client) + "-" + Trim(matter_.Suffix));
    // Centres the view across the form and lines its bottom edge up with the form's bottom edge.
    View->SetLeft(Left() + (Width() - View->Width()) / 2);
    View->SetTop(Top() + Height() - View->Height());
  };

  BitBtn1 = PlaceControl<GlyphButton>(this, this, 8, 302, 100, 27);
  BitBtn1->SetKind(gbkOK);
  BitBtn1->SetCaption("&OK");
  BitBtnCopy = PlaceControl<GlyphButton>(this, this, 540, 302, 100, 27);
  BitBtnCopy->SetCaption("&Copy");
  BitBtnCopy->SetVisible(false);
  BitBtnPaste = PlaceControl<GlyphButton>(this, this, 652, 302, 100, 27);
  BitBtnPaste->SetCaption("Pa&ste");
  BitBtnPaste->SetVisible(false);
  BitBtnCopy->OnClick = [this](TObject* Sender) { BitBtnCopyClick(Sender); };
  BitBtnPaste->OnClick = [this](TObject* Sender) { BitBtnPasteClick(Sender); };

  SetKeyPreview(true);
  // KeyPreview lets FormKeyDown see the Ctrl shortcuts before the focused control does.
  OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
}

// FormDestroy runs here so the shared table's handlers, which capture this form, are removed
// before the form goes away.
TCaseAddressF::~TCaseAddressF() { FormDestroy(this); }

// The table belongs to the data module and outlives this form, which is why its handlers are set
// on every show and cleared on destroy.
TCommitCheckedTable* TCaseAddressF::table() const { return DM->CaseAddresses; }

TdcNavButton* TCaseAddressF::navButton(int Index) const { return dcDBNavigator1->Buttons()->GetButton(Index); }

// Changes are allowed only when the rights entry at index 2 equals "Y".
bool TCaseAddressF::mayChange() const { return ActiveFileRights[2] == "Y"; }

void TCaseAddressF::FormShow(TObject*) {
  pasting_ = false;
  // If the file cannot be opened, the grid and navigator stay unbound and the form shows no rows.
  if (!openAddresses()) return;
  CaseAddressSource->SetDataSet(table());
  CaseAddressGrid->SetDataSource(CaseAddressSource);
  dcDBNavigator1->SetDataSource(CaseAddressSource);
  // An empty range means the matter has no addresses of its own, so the client's address is shown
  // in their place.
  if (table()->IsEmpty())
    showClientAddress();
  else
    showMatterAddresses();
  prepareClipboard();
}

void TCaseAddressF::FormActivate(TObject*) { prepareClipboard(); }

void TCaseAddressF::FormDestroy(TObject*) {
  if (!DM || !table()->Active()) return;
  try {
    if (table()->State() == dsEdit || table()->State() == dsInsert) table()->Cancel();
    table()->Close();
  } catch (...) {
    // The form goes away either way; a table left open is closed by the next user.
  }
  table()->BeforePost = nullptr;
  table()->AfterPost = nullptr;
  table()->BeforeCommit = nullptr;
}

bool TCaseAddressF::openAddresses() {
  TCommitCheckedTable* t = table();
  try {
    if (t->Active()) t->Close();
    // Calculated fields stay off while the table opens and its range is set, then are turned back
    // on and computed once by Refresh. The catch turns them back on as well, so a failure does not
    // leave them off.
    t->SetAutoCalcFields(false);
    t->SetTableName(LookupDataDir + "\\caseaddr.QF;RES:CASEADDR");
    t->Open();
    t->SetIndexName("1");
    // Limits the rows to this matter under index "1", taking the third key part from empty up to
    // "Z".
    t->SetRange({matter_.Client, matter_.Suffix, ""}, {matter_.Client, matter_.Suffix, "Z"});
    t->SetAutoCalcFields(true);
    t->Refresh();
  } catch (const Exception&) {
    t->SetAutoCalcFields(true);
    ShowErrorBox("Quillon was unable to open the case address file.");
    return false;
  }
  // The handlers are attached only after the open succeeds, so a failed open leaves none behind
  // that capture this form.
  t->BeforePost = [this](TDataSet* d) { CaseAddressesBeforePost(d); };
  // A new matter given up takes along the addresses written for it here.
  t->AfterPost = [this](TDataSet* d) {
    if (!matter_.NotInserting) NewMatterWrites.Written(NewMatterFile::Addresses, *d);
  };
  // A new matter's addresses are kept before the matter is; a stored matter must still be there
  // once the address is written, or the write is rolled back and the view keeps the typing.
  t->BeforeCommit = [this](TDataSet*) {
    return matter_.NotInserting ? matterGone(CaseKey(matter_.Client, matter_.Suffix))
                                : TCommitCheckedTable::TellRefusal();
  };
  return true;
}

void TCaseAddressF::showClientAddress() {
  showsClient_ = true;
  // The appended row stays in insert state and unsaved. Leaving it (Cancel) empties the table
  // again, which editInView and DeleteAddressClick detect with IsEmpty.
  table()->Append();
  fill(matter_.Parts(), "S");
  CaseAddressGrid->SetShowHint(true);
  enableEditAndDelete();
  Label1->SetCaption(kClientShown);
  LabelBoldBlack->SetVisible(false);
}

void TCaseAddressF::enableEditAndDelete() {
  // Also over the client's address: Edit Address is the way the label names to make it the
  // matter's, and Delete Address says there is none to delete.
  navButton(kEdit)->SetEnabled(mayChange());
  navButton(kDelete)->SetEnabled(true);
}

void TCaseAddressF::showMatterAddresses() {
  showsClient_ = false;
  CaseAddressGrid->SetShowHint(false);
  enableEditAndDelete();
  Label1->SetCaption(kSubstituteShown);
  // Putting LabelBoldBlack at Label1's right edge makes "(Substitute Address is shown in " and
  // "bold black)" read as one sentence.
  LabelBoldBlack->SetLeft(Label1->Left() + Label1->Width());
  LabelBoldBlack->SetVisible(true);
  CaseAddressGrid->Invalidate();
}

// Writes the matter's key, the type, and then the parts in ClipboardAddress::FieldNames order to
// the current record. The caller must already have put the table into insert or edit.
void TCaseAddressF::fill(const std::array<AnsiString, ClipboardAddress::PartCount>& Parts, const AnsiString& Type) {
  TDataSet* d = table();
  d->FieldByName("Client Code")->SetAsString(matter_.Client);
  d->FieldByName("Case Suffix")->SetAsString(matter_.Suffix);
  d->FieldByName("Address Type")->SetAsString(Type);
  for (int i = 0; i < ClipboardAddress::PartCount; ++i)
    d->FieldByName(ClipboardAddress::FieldNames[static_cast<std::size_t>(i)])->SetAsString(Parts[static_cast<std::size_t>(i)]);
}

bool TCaseAddressF::editInView() {
  TDataSet* d = table();
  // Recorded before the view opens so that CaseAddressesBeforePost can tell a record that was
  // already the substitute from one being made the substitute.
  wasSubstitute_ = d->State() != dsInsert && typeOf(d) == "S";
  // The record is read again with its lock before the user changes it; the save writes only
  // what the user changed from what the grid showed.
  if (d->State() == dsBrowse && !shown_.EditShown(d, kThisAddress)) {
    if (d->IsEmpty()) showClientAddress();
    return false;
  }
  // Counts as saved only when the view returned true and the record was posted back to browse. A
  // view closed with the record still in edit or insert is then cancelled just below.
  const bool saved = CaseAddressRecordViewDialog->Execute() && d->State() == dsBrowse;
  shown_.Forget();
  if (d->State() == dsEdit || d->State() == dsInsert) d->Cancel();
  if (!saved) {
    // Leaving the client's address unsaved shows it again.
    if (d->IsEmpty()) showClientAddress();
    return false;
  }
  // Once the client's row has been saved as the matter's own, the form switches to the
  // matter-address view and its legend.
  if (showsClient_) showMatterAddresses();
  navButton(kEdit)->Font()->SetColor(clBlue);
  navButton(kDelete)->Font()->SetColor(clBlue);
  CaseAddressGrid->Invalidate();
  return true;
}

void TCaseAddressF::dcDBNavigator1InsertClick(TObject*) {
  if (!mayChange()) {
    ShowInformationBox(kNoAccess);
    return;
  }
  TDataSet* d = table();
  // The client's address shown in place of none is no insert of the user's: it is already the
  // client's address the new one starts from.
  if (!pasting_ && !showsClient_) {
    // An insert already in progress is left alone rather than starting a second one.
    if (d->State() == dsInsert) return;
    d->Append();
    fill(matter_.Parts(), "S");
  }
  // Every address added here starts as an additional address, including one that starts from the
  // client's address or from a paste.
  d->FieldByName("Address Type")->SetAsString("X");
  // Reset before the view opens so that only this one insert skips the append.
  pasting_ = false;
  editInView();
}

void TCaseAddressF::EditAddressClick(TObject*) {
  if (!mayChange()) {
    ShowInformationBox(kNoAccess);
    return;
  }
  editInView();
}

void TCaseAddressF::DeleteAddressClick(TObject*) {
  TDataSet* d = table();
  if (showsClient_) {
    ShowInformationBox("No addresses currently exist!");
    return;
  }
  // An unsaved new row and an empty table have nothing stored to delete.
  if (d->State() == dsInsert || d->IsEmpty()) return;
  if (!mayChange()) {
    ShowInformationBox(kNoAccess);
    return;
  }
  if (!AskYesNo("Are you sure you want to delete this address?")) return;
  shown_.DeleteShown(d, kThisAddress);
  // Deleting the last address brings back the client's address as the unsaved substitute row.
  if (d->IsEmpty()) showClientAddress();
}

void TCaseAddressF::CaseAddressesBeforePost(TDataSet* DataSet) {
  // Merges the user's changes into the record as ShownRow read it, following the note in
  // editInView, before this handler's own checks run.
  shown_.MergeBeforePost(DataSet, kThisAddress);
  // The key fields are always written from the matter, since the record view hides them.
  DataSet->FieldByName("Client Code")->SetAsString(matter_.Client);
  DataSet->FieldByName("Case Suffix")->SetAsString(matter_.Suffix);
  const bool substitute = typeOf(DataSet) == "S";
  if (substitute) {
    bool identical = true;
    const auto client = matter_.Parts();
    // Compares the first six parts, name through StateZipCountry, trimmed, and leaves out the
    // phones. A substitute that matches the client on all six needs the user's confirmation, and
    // Abort cancels the post.
    for (int i = 0; i < 6; ++i)
      identical = identical && Trim(field(DataSet, ClipboardAddress::FieldNames[static_cast<std::size_t>(i)])) ==
                                   Trim(client[static_cast<std::size_t>(i)]);
    if (identical && !AskYesNo(kIdenticalSubstitute)) Abort();
  }
  // Only a record that newly becomes the substitute is checked against the file. It is then saved
  // as additional (X) rather than refused. For example, a second address saved with S while the
  // file already holds an S is posted with X after the message.
  if (!wasSubstitute_ && substitute && substituteStored()) {
    ShowInformationBox(kSecondSubstitute);
    DataSet->FieldByName("Address Type")->SetAsString("X");
  }
}

// Read from the file, not from the rows this dialog read: another workstation may have made the
// matter's substitute address since.
bool TCaseAddressF::substituteStored() const {
  try {
    TdcTbTable addresses(nullptr);
    addresses.SetTableName(LookupDataDir + "\\caseaddr.QF;RES:CASEADDR");
    addresses.SetReadOnly(true);
    addresses.Open();
    addresses.SetIndexName("1");
    addresses.SetRange({matter_.Client, matter_.Suffix, ""}, {matter_.Client, matter_.Suffix, "Z"});
    // Any row of the matter whose type is S counts, whatever its position in the range.
    for (addresses.First(); !addresses.Eof(); addresses.Next())
      if (typeOf(&addresses) == "S") return true;
    return false;
  } catch (const std::exception& e) {
    TellFileFailure(e, "case address", "Quillon was unable to open the case address file.");
    // Abort raises EAbort, so a post that called this stops there after the user has been told
    // why.
    Abort();
  }
}

void TCaseAddressF::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  if (!Shift.Contains(ssCtrl)) return;
  switch (Key) {
    case 'A': dcDBNavigator1InsertClick(Sender); break;
    case 'D': DeleteAddressClick(Sender); break;
    case 'E':
      // Without rights, Ctrl+E is ignored quietly and leaves the key unhandled, where the Edit
      // button would show the no-access message.
      if (!mayChange()) return;
      EditAddressClick(Sender);
      break;
    case 'F': table()->First(); break;
    case 'L': table()->Last(); break;
    case 'N': table()->Next(); break;
    case 'P': table()->Prior(); break;
    default: return;
  }
  // Only a handled shortcut is consumed. Other keys, and Ctrl with other letters, pass on to the
  // focused control.
  Key = 0;
}

// Runs on every show and activation, so an address copied elsewhere into the clipboard file can be
// pasted once this form is active again. Paste is enabled only when the file yields an address.
void TCaseAddressF::prepareClipboard() {
  BitBtnCopy->SetVisible(true);
  BitBtnPaste->SetVisible(true);
  const AnsiString file = AddressClipboardFile();
  if (!PrepareAddressClipboard(file)) {
    BitBtnPaste->SetEnabled(false);
    ShowErrorBox("Unable to create the file " + file);
    return;
  }
  clipboard_ = ReadAddressClipboard(file);
  BitBtnPaste->SetEnabled(clipboard_.has_value());
}

void TCaseAddressF::BitBtnCopyClick(TObject*) {
  TDataSet* d = table();
  // Copies the current row's parts in clipboard order, even when that row is the unsaved client
  // row.
  std::array<AnsiString, ClipboardAddress::PartCount> parts;
  for (int i = 0; i < ClipboardAddress::PartCount; ++i)
    parts[static_cast<std::size_t>(i)] = field(d, ClipboardAddress::FieldNames[static_cast<std::size_t>(i)]);
  const ClipboardAddress address = ClipboardAddress::of(parts);
  const AnsiString file = AddressClipboardFile();
  if (!WriteAddressClipboard(file, address)) {
    ShowErrorBox("Unable to create the file " + file);
    return;
  }
  clipboard_ = address;
  BitBtnPaste->SetEnabled(true);
}

void TCaseAddressF::BitBtnPasteClick(TObject* Sender) {
  if (!clipboard_ || !PasteF) return;
  if (!mayChange()) {
    ShowInformationBox(kNoAccess);
    return;
  }
  PasteF->ShowClipboard(*clipboard_);
  PasteF->runModal();
  if (!PasteF->PasteChosen) return;
  TDataSet* d = table();
  // A pending edit or insert is given up first, which also drops an unsaved client row. Clearing
  // showsClient_ keeps the insert path from taking the pasted row for the client's.
  if (d->State() == dsEdit || d->State() == dsInsert) d->Cancel();
  showsClient_ = false;
  d->Append();
  fill(PasteF->Chosen(*clipboard_).Parts, "X");
  // Tells dcDBNavigator1InsertClick that the row is already appended and filled, so it only sets
  // the type and opens the view.
  pasting_ = true;
  dcDBNavigator1InsertClick(Sender);
}

namespace {
// Registers the form's class once the application unit is ready.
UnitRegistration unit("dialogs/CaseAddressF", {"framework/ui/Application"}, [] {
  RegisterClass<TCaseAddressF>();
});
}  // namespace
