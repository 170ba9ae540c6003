/*
 * Builds the spell checker's settings dialog, with a dictionaries page and an options page, over a
 * working TConfiguration. Every edit goes into that working copy, and changed() marks it modified.
 * Each list row shows the entry at the same index in working_.Mains() or working_.Users(), and
 * each add, remove and move updates the vector and the list together. The active-user combo is
 * rebuilt from the user list after every change that can affect it. TVorlexSpell::Configure builds
 * the working copy, runs the dialog, and only after OK with changes copies it back, saves it,
 * reopens the dictionaries and rechecks the text.
 */
#include "spell/ConfigDialog.h"

#include <algorithm>
#include <optional>

#include "framework/ui/kernel/Application.h"
#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/dialogs/FileDialogs.h"
#include "framework/ui/HelpService.h"
#include "framework/ui/kernel/Screen.h"
#include "platform/os/FileNames.h"
#include "platform/os/Files.h"
#include "framework/base/TextCase.h"
#include "spell/CaptionWidth.h"
#include "spell/Dictionary.h"
#include "spell/DictionaryTitle.h"
#include "spell/Languages.h"
#include "spell/UserDictionary.h"
#include "spell/PlaceControl.h"
#include "spell/VorlexSpell.h"

namespace {

// The width of the check-box column at the left of each row. A click with X below 14 toggles the
// entry, and the row's text starts at 18.
constexpr int kBoxPixels = 14;
constexpr int kPageWidth = 329;
// Option bits 0 to 13; OptionBoxes is indexed by bit and holds null for any bit that is not shown.
constexpr int kOptionCount = 14;
// The options page's groups: their caption text and their options' bits, in order.
struct OptionGroup {
  int caption;
  std::vector<int> bits;
};
// Caption texts 35, 36 and 37 with bits 0–4, 5–6 and 7–13, so the three groups cover all 14 bits.
const OptionGroup kGroups[] = {{35, {0, 1, 2, 3, 4}}, {36, {5, 6}}, {37, {7, 8, 9, 10, 11, 12, 13}}};
// The caption text of option bit n is 40 + n.
constexpr int kFirstOptionText = 40;

void setArrow(GlyphButton* button, const char* name) {
  BitmapImage bitmap;
  bitmap.LoadFromResourceName(name);
  button->SetGlyph(bitmap);
}

// Swaps the selected row with the row `by` places away, in both the vector and the list, so the
// two keep the same order. With no selection, or a target outside the list (for example row 0
// moved by -1), nothing changes. Callers detect that by comparing the selection before and after.
template <class Entry>
void swapEntries(std::vector<Entry>& entries, ListBox* list, int by) {
  const int index = list->ItemIndex();
  const int other = index + by;
  if (index < 0 || other < 0 || other >= static_cast<int>(entries.size())) return;
  std::swap(entries[static_cast<size_t>(index)], entries[static_cast<size_t>(other)]);
  list->Items()->Exchange(index, other);
  list->SetItemIndex(other);
}

// The path of an existing file the user picks, or nothing when none is picked.
std::optional<AnsiString> pickExistingFile(const AnsiString& title, const AnsiString& filter, const char* extension) {
  FileDialogRequest request;
  request.title = title;
  request.filter = filter;
  request.defaultExtension = extension;
  request.fileMustExist = true;
  const auto answer = qn::ui::showOpenFileDialog(request);
  // The file's existence is checked again after the dialog, so a cancelled dialog and a vanished
  // file both give nothing.
  if (!answer || !qn::os::fileExists(answer->fileName)) return std::nullopt;
  return answer->fileName;
}

// Flips whether a listed dictionary is used; one whose file is gone is told about and stays unused
// (false).
template <class Entry>
bool toggleActive(Entry& entry, const AnsiString& missingMessage) {
  // Only switching an entry on checks its file; switching one off always succeeds.
  if (!entry.Active && !qn::os::fileExists(entry.Path)) {
    MessageDlg(ExpandLineMarks(missingMessage) + "\r\n\r\n" + entry.Path, mtInformation, {mbOK}, 0);
    return false;
  }
  entry.Active = !entry.Active;
  return true;
}

}  // namespace

// The pages are built before the buttons, because the button column's place depends on the pages'
// width. Each button is at least 71 pixels wide, or as wide as the widest of captions 25, 26 and
// 15 plus 22; for example, a 60-pixel caption gives 82.
TConfigDialog::TConfigDialog(TComponent* AOwner, TVorlexSpell& Spell, TConfiguration& Working)
    : TForm(AOwner), spell_(Spell), working_(Working) {
  SetName("ConfigDialog");
  SetBorderStyle(bsDialog);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  SetPosition(poScreenCenter);
  SetCaption(text(stConfigCaption));

  // The height given here is provisional; SetBounds below sets the final height once the options
  // page has measured itself.
  Pages = placeControl<PageControl>(this, this, "Pages", 8, 8, kPageWidth, 240);
  DictionariesPage = Pages->AddPage(text(23));
  DictionariesPage->SetName("DictionariesPage");
  OptionsPage = Pages->AddPage(text(24));
  OptionsPage->SetName("OptionsPage");
  buildDictionariesPage();
  buildOptionsPage();

  int buttonWidth = 71;
  for (int id : {25, 26, 15}) buttonWidth = std::max(buttonWidth, captionWidth(Font(), text(id)) + 22);
  const int pageWidth = std::max(kPageWidth, Pages->Width());
  const int column = 8 + pageWidth + 8;
  OKButton = placeControl<TButton>(this, this, "OKButton", column, 8, buttonWidth, 25);
  OKButton->SetCaption(text(25));
  OKButton->SetHelpContext(816);
  OKButton->SetDefault(true);
  OKButton->SetModalResult(mrOk);
  CancelButton = placeControl<TButton>(this, this, "CancelButton", column, 36, buttonWidth, 25);
  CancelButton->SetCaption(text(26));
  CancelButton->SetHelpContext(817);
  CancelButton->SetCancel(true);
  CancelButton->SetModalResult(mrCancel);
  HelpButton = placeControl<TButton>(this, this, "HelpButton", column, 64, buttonWidth, 25);
  HelpButton->SetCaption(text(stHelp));
  HelpButton->OnClick = [this](TObject*) {
    // The help topic follows the page currently showing: the first page uses HelpContextConfig1,
    // any other page HelpContextConfig2.
    const int context = Pages->PageIndex() == 0 ? spell_.HelpContextConfig1 : spell_.HelpContextConfig2;
    qn::ui::showHelp(HelpRequest{spell_.HelpFile, context});
  };
  HelpButton->SetVisible(spell_.HelpUsable());

  // The dictionaries page needs 300.
  const int height = optionsHeight_ >= 245 ? optionsHeight_ + 55 : 300;
  // The 16 pixels taken off are the 8-pixel margins above and below the pages. For example, an
  // options page needing 423 gives a dialog 478 high with pages 462 high.
  Pages->SetBounds(8, 8, pageWidth, height - 16);
  SetClientWidth(column + buttonWidth + 8);
  SetClientHeight(height);
  // Called last, when every control the lists and the combo need exists.
  fillLists();
}

AnsiString TConfigDialog::text(int Id) const { return spell_.Text(Id); }

void TConfigDialog::buildDictionariesPage() {
  TWinControl* page = DictionariesPage;
  MainGroup = placeControl<GroupFrame>(this, page, "MainGroup", 6, 4, kPageWidth - 16, 96);
  MainGroup->SetCaption(text(27));
  MainList = placeControl<ListBox>(this, MainGroup, "MainList", 8, 18, 210, 70);
  MainAdd = placeControl<TButton>(this, MainGroup, "MainAdd", 224, 18, 75, 23);
  MainAdd->SetCaption(text(28));
  MainRemove = placeControl<TButton>(this, MainGroup, "MainRemove", 224, 44, 75, 23);
  MainRemove->SetCaption(text(29));
  MainUp = placeControl<GlyphButton>(this, MainGroup, "MainUp", 224, 70, 36, 20);
  setArrow(MainUp, "VX_UP");
  MainDown = placeControl<GlyphButton>(this, MainGroup, "MainDown", 263, 70, 36, 20);
  setArrow(MainDown, "VX_DOWN");

  UserGroup = placeControl<GroupFrame>(this, page, "UserGroup", 6, 104, kPageWidth - 16, 124);
  UserGroup->SetCaption(text(30));
  UserList = placeControl<ListBox>(this, UserGroup, "UserList", 8, 18, 210, 98);
  UserAdd = placeControl<TButton>(this, UserGroup, "UserAdd", 224, 18, 75, 23);
  UserAdd->SetCaption(text(31));
  UserRemove = placeControl<TButton>(this, UserGroup, "UserRemove", 224, 44, 75, 23);
  UserRemove->SetCaption(text(32));
  UserNew = placeControl<TButton>(this, UserGroup, "UserNew", 224, 70, 75, 23);
  UserNew->SetCaption(text(33));
  UserUp = placeControl<GlyphButton>(this, UserGroup, "UserUp", 224, 96, 36, 20);
  setArrow(UserUp, "VX_UP");
  UserDown = placeControl<GlyphButton>(this, UserGroup, "UserDown", 263, 96, 36, 20);
  setArrow(UserDown, "VX_DOWN");

  ActiveUserLabel = placeControl<TextLabel>(this, page, "ActiveUserLabel", 8, 240, 100, 13);
  ActiveUserLabel->SetCaption(text(34));
  ActiveUser = placeControl<ComboBox>(this, page, "ActiveUser", 112, 236, 200, 21);
  ActiveUser->SetStyle(csDropDownList);
  // The caption's letter takes the keyboard to the list it names.
  ActiveUserLabel->SetFocusControl(ActiveUser);

  // Fixed 16-pixel owner-drawn rows, so that drawRow can paint each row's box.
  for (ListBox* list : {MainList, UserList}) {
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemHeight(16);
  }
  MainList->OnDrawItem = [this](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
    // A row with no matching entry is drawn with a red box instead of reading past the vector.
    const bool has = index < static_cast<int>(working_.Mains().size());
    drawRow(MainList, has && working_.Mains()[static_cast<size_t>(index)].Active, has, index, rect, state);
  };
  UserList->OnDrawItem = [this](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
    const bool has = index < static_cast<int>(working_.Users().size());
    drawRow(UserList, has && working_.Users()[static_cast<size_t>(index)].Active, has, index, rect, state);
  };
  MainList->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int x, int y) {
    // Only the left button counts, and the click handler ignores indices that do not name an
    // entry.
    if (button == mbLeft) MainListClickAt(MainList->ItemAtPos(TPoint{x, y}, true), x);
  };
  UserList->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int x, int y) {
    if (button == mbLeft) UserListClickAt(UserList->ItemAtPos(TPoint{x, y}, true), x);
  };
  MainAdd->OnClick = [this](TObject*) { AddMain(); };
  MainRemove->OnClick = [this](TObject*) { RemoveMain(); };
  MainUp->OnClick = [this](TObject*) { MoveMain(-1); };
  MainDown->OnClick = [this](TObject*) { MoveMain(1); };
  // Either list's selection decides whether its Remove button is enabled.
  for (ListBox* list : {MainList, UserList}) list->OnClick = [this](TObject*) { showWhatActsOnTheChosenRows(); };
  UserAdd->OnClick = [this](TObject*) { AddUser(); };
  UserRemove->OnClick = [this](TObject*) { RemoveUser(); };
  UserNew->OnClick = [this](TObject*) { NewUser(); };
  UserUp->OnClick = [this](TObject*) { MoveUser(-1); };
  UserDown->OnClick = [this](TObject*) { MoveUser(1); };
  ActiveUser->OnChange = [this](TObject*) {
    const int chosen = ActiveUser->ItemIndex();
    if (chosen < 0) return;
    // Each combo item carries its entry's index in working_.Users(), stored as the item's object
    // by fillActiveUser. Choosing the entry already active changes nothing and does not mark the
    // copy modified.
    const int entry = static_cast<int>(reinterpret_cast<std::intptr_t>(ActiveUser->Items()->GetObject(chosen)));
    if (entry != working_.UserIndex()) {
      working_.SetUserIndex(entry);
      changed();
    }
  };
}

void TConfigDialog::buildOptionsPage() {
  // Every bit starts as null, so a bit hidden by VisibleOptions has no box.
  OptionBoxes.assign(kOptionCount, nullptr);
  int top = 4;
  int group = 0;
  for (const OptionGroup& spec : kGroups) {
    std::vector<int> shown;
    for (int bit : spec.bits)
      if (spell_.VisibleOptions & (1u << bit)) shown.push_back(bit);
    if (shown.empty()) continue;
    // 20 pixels for the caption plus 20 per box; two boxes give 60. The next group starts height +
    // 6 lower.
    const int height = 20 + 20 * static_cast<int>(shown.size());
    // The numbering counts only the groups shown, and the three known captions then rename their
    // frames.
    const AnsiString name = "OptionGroup" + AnsiString(std::to_string(group++));
    auto* frame = placeControl<GroupFrame>(this, OptionsPage, name.c_str(), 6, top, kPageWidth - 16, height);
    frame->SetCaption(text(spec.caption));
    if (spec.caption == 35) frame->SetName("IgnoreGroup");
    if (spec.caption == 36) frame->SetName("SuggestGroup");
    if (spec.caption == 37) frame->SetName("GeneralGroup");
    int row = 18;
    for (int bit : shown) {
      const AnsiString boxName = "Option" + AnsiString(std::to_string(bit));
      auto* box = placeControl<CheckBox>(this, frame, boxName.c_str(), 10, row, kPageWidth - 40, 17);
      box->SetCaption(text(kFirstOptionText + bit));
      box->SetChecked(working_.Options() & (1u << bit));
      // Sets or clears just this box's bit in the working options. A click that leaves the set
      // unchanged neither writes it nor marks it modified.
      box->OnClick = [this, box, bit](TObject*) {
        SpellOptionSet options = working_.Options();
        if (box->Checked()) options |= static_cast<SpellOptionSet>(1u << bit);
        else options &= static_cast<SpellOptionSet>(~(1u << bit));
        if (options == working_.Options()) return;
        working_.SetOptions(options);
        changed();
      };
      OptionBoxes[static_cast<size_t>(bit)] = box;
      row += 20;
    }
    top += height + 6;
  }
  ResetIgnoreAll = placeControl<TButton>(this, OptionsPage, "ResetIgnoreAll", 6, top + 4, 150, 25);
  ResetIgnoreAll->SetCaption(text(38));
  // Both reset buttons clear lists held by the spell checker itself, not by the working copy, and
  // they do not mark the copy modified.
  ResetIgnoreAll->OnClick = [this](TObject*) { spell_.IgnoreAllList().Clear(); };
  ResetChangeAll = placeControl<TButton>(this, OptionsPage, "ResetChangeAll", 163, top + 4, 150, 25);
  ResetChangeAll->SetCaption(text(39));
  ResetChangeAll->OnClick = [this](TObject*) {
    spell_.ChangeAllWords().Clear();
    spell_.ChangeAllReplacements().Clear();
  };
  // The page's own height: its controls, its tab row and margins.
  optionsHeight_ = top + 4 + 25 + 8 + 24;
}

// Paints the row background in the highlight or window colour, then an 11-pixel sunken box 2
// pixels inside the row. The box is filled red when the row has no entry, filled when the entry is
// active, and left empty when it is inactive. The text is drawn with a clear brush so that the
// background shows through, and the brush is set back to solid afterwards.
void TConfigDialog::drawRow(ListBox* List, bool Active, bool HasEntry, int Index, TRect Rect, TOwnerDrawState State) {
  Canvas& canvas = List->canvas();
  const bool selected = State.Contains(odSelected);
  canvas.Brush.Color = selected ? clHighlight : clWindow;
  canvas.fillRect(Rect);
  TRect inside{Rect.Left + 2, Rect.Top + 2, Rect.Left + 2 + 11, Rect.Top + 2 + 11};
  canvas.drawEdge(inside, edgeSunken, sidesAll | sideAdjust);
  if (!HasEntry) {
    canvas.Brush.Color = clRed;
    canvas.fillRect(inside);
  } else if (Active) {
    canvas.Brush.Color = selected ? clHighlight : clBtnFace;
    canvas.fillRect(inside);
  }
  canvas.Brush.Style = BrushStyle::clear;
  canvas.Font()->SetColor(selected ? clHighlightText : clWindowText);
  canvas.drawText(Rect.Left + kBoxPixels + 4, Rect.Top + 1, (*List->Items())[Index]);
  canvas.Brush.Style = BrushStyle::solid;
}

// Rows are added in vector order, so a row's index is its entry's index. The click, remove and
// move handlers all rely on that.
void TConfigDialog::fillLists() {
  MainList->Items()->Clear();
  for (const TMain& entry : working_.Mains()) MainList->Items()->Add(entry.Title);
  UserList->Items()->Clear();
  for (const TUser& entry : working_.Users())
    UserList->Items()->Add(AnsiString(qn::os::extractFileName(entry.Path)));
  fillActiveUser();
  showWhatActsOnTheChosenRows();
}

void TConfigDialog::showWhatActsOnTheChosenRows() {
  MainRemove->SetEnabled(MainList->ItemIndex() >= 0);
  UserRemove->SetEnabled(UserList->ItemIndex() >= 0);
}

// Lists only the active user dictionaries that are not ".dic" files, each carrying its index in
// working_.Users(). The current choice is selected by its position in the combo. For example, with
// users a.udt, b.dic and c.udt all active and UserIndex 2, the combo shows a.udt and c.udt with
// the second one selected.
void TConfigDialog::fillActiveUser() {
  ActiveUser->Items()->Clear();
  int chosen = -1;
  for (size_t i = 0; i < working_.Users().size(); ++i) {
    const TUser& entry = working_.Users()[i];
    // Every user dictionary but a plain ".dic" list takes words (userdic.tlx is one).
    if (!entry.Active || UpperCase(AnsiString(qn::os::extractFileExt(entry.Path))) == ".DIC") continue;
    if (static_cast<int>(i) == working_.UserIndex()) chosen = ActiveUser->Items()->Count();
    ActiveUser->Items()->AddObject(AnsiString(qn::os::extractFileName(entry.Path)),
                                   reinterpret_cast<TObject*>(static_cast<std::intptr_t>(i)));
  }
  if (chosen < 0) {
    // The previous choice is gone: the first one left, or none.
    const int entry = ActiveUser->Items()->Count() > 0
                          ? static_cast<int>(reinterpret_cast<std::intptr_t>(ActiveUser->Items()->GetObject(0)))
                          : -1;
    if (entry != working_.UserIndex()) {
      working_.SetUserIndex(entry);
      // Marked modified directly rather than through changed(): the choice changed on its own, so
      // there is no row state to refresh.
      working_.SetModified(true);
    }
    chosen = entry >= 0 ? 0 : -1;
  }
  ActiveUser->SetItemIndex(chosen);
}

void TConfigDialog::changed() {
  working_.SetModified(true);
  showWhatActsOnTheChosenRows();
}

// Only clicks inside the box column toggle an entry; clicks on the text just select the row.
void TConfigDialog::MainListClickAt(int Index, int X) {
  if (Index < 0 || Index >= static_cast<int>(working_.Mains().size()) || X >= kBoxPixels) return;
  if (!toggleActive(working_.Mains()[static_cast<size_t>(Index)], text(stMissingDictionaryFile))) return;
  changed();
  MainList->Invalidate();
}

void TConfigDialog::UserListClickAt(int Index, int X) {
  if (Index < 0 || Index >= static_cast<int>(working_.Users().size()) || X >= kBoxPixels) return;
  if (!toggleActive(working_.Users()[static_cast<size_t>(Index)], text(stMissingDictionaryFile))) return;
  changed();
  UserList->Invalidate();
  // Switching a user dictionary on or off changes which entries the combo may offer.
  fillActiveUser();
}

void TConfigDialog::AddMain() {
  const auto path = pickExistingFile(text(55), text(54) + "|*.dct;*.aff;*.tlx", "dct");
  if (!path) return;
  TMain entry;
  entry.Path = *path;
  entry.Title = DictionaryTitle(entry.Path);
  // Only a dictionary added to an empty list starts active; every later one is added inactive.
  entry.Active = working_.Mains().empty();
  working_.Mains().push_back(entry);
  MainList->Items()->Add(entry.Title);
  MainList->SetItemIndex(MainList->Items()->Count() - 1);
  changed();
}

void TConfigDialog::AddUser() {
  const auto path = pickExistingFile(text(57), text(56) + "|*.udt;*.dic", "udt");
  if (!path) return;
  TUser entry;
  entry.Path = *path;
  entry.Active = working_.Users().empty();
  working_.Users().push_back(entry);
  UserList->Items()->Add(AnsiString(qn::os::extractFileName(entry.Path)));
  UserList->SetItemIndex(UserList->Items()->Count() - 1);
  changed();
  // The combo is rebuilt because the new entry may be active.
  fillActiveUser();
}

void TConfigDialog::NewUser() {
  FileDialogRequest request;
  request.title = text(59);
  request.filter = text(58) + "|*.udt";
  request.defaultExtension = "udt";
  // The save dialog opens in the folder of the configuration file.
  request.initialDir = qn::os::extractFileDir(working_.Path());
  request.overwritePrompt = true;
  const auto answer = qn::ui::showSaveFileDialog(request);
  if (!answer || answer->fileName.empty()) return;
  TUser entry;
  entry.Path = answer->fileName;
  entry.Active = false;  // the file comes into being when words are first saved to it
  working_.Users().push_back(entry);
  UserList->Items()->Add(AnsiString(qn::os::extractFileName(entry.Path)));
  UserList->SetItemIndex(UserList->Items()->Count() - 1);
  // The new entry is inactive, and the combo lists only active entries, so it is not rebuilt here.
  changed();
}

void TConfigDialog::RemoveMain() {
  const int index = MainList->ItemIndex();
  if (index < 0 || index >= static_cast<int>(working_.Mains().size())) return;
  working_.Mains().erase(working_.Mains().begin() + index);
  MainList->Items()->Delete(index);
  // The selection moves to the row now at the same place, or to the last row. Removing the last of
  // three rows selects row 1; removing the only row leaves none.
  MainList->SetItemIndex(std::min(index, MainList->Items()->Count() - 1));
  changed();
}

void TConfigDialog::RemoveUser() {
  const int index = UserList->ItemIndex();
  if (index < 0 || index >= static_cast<int>(working_.Users().size())) return;
  working_.Users().erase(working_.Users().begin() + index);
  // Entries after the removed one move up by one: removing entry 1 while UserIndex is 3 makes
  // UserIndex 2. Removing the active entry clears the choice, and fillActiveUser then picks the
  // first usable entry.
  if (working_.UserIndex() == index) working_.SetUserIndex(-1);
  else if (working_.UserIndex() > index) working_.SetUserIndex(working_.UserIndex() - 1);
  UserList->Items()->Delete(index);
  UserList->SetItemIndex(std::min(index, UserList->Items()->Count() - 1));
  changed();
  fillActiveUser();
}

void TConfigDialog::MoveMain(int By) {
  const int before = MainList->ItemIndex();
  swapEntries(working_.Mains(), MainList, By);
  // A move that could not happen leaves the selection where it was and marks nothing.
  if (MainList->ItemIndex() != before) changed();
}

void TConfigDialog::MoveUser(int By) {
  const int before = UserList->ItemIndex();
  swapEntries(working_.Users(), UserList, By);
  const int after = UserList->ItemIndex();
  if (after == before) return;
  // The active entry keeps its place in the list it moved in.
  if (working_.UserIndex() == before) working_.SetUserIndex(after);
  else if (working_.UserIndex() == after) working_.SetUserIndex(before);
  changed();
  fillActiveUser();
}

bool TConfigDialog::CloseQuery() {
  if (!TForm::CloseQuery()) return false;
  // Closing with OK, or with nothing changed, needs no question; otherwise the dialog asks whether
  // to leave without saving, and only Yes closes it.
  if (ModalResult() == mrOk || !working_.Modified()) return true;
  return MessageDlg(text(stExitWithoutSaving), mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
}

bool TVorlexSpell::Configure(int Page, TComponent* Owner) {
  if (!config_) ReloadConfiguration();
  // The copy takes the configuration's defaults and section, then its contents. Marking it
  // unmodified means that only edits made in the dialog count.
  TConfiguration working("", config_->DefaultOptions(), config_->DefaultUser(), config_->DefaultMain(),
                         config_->Section());
  working.Assign(*config_);
  working.SetModified(false);
  bool ok = false;
  {
    // Made on the heap and owned by the form: a form freed while the dialog runs (the checker
    // with it, when it sits on that form) takes the dialog along, and nothing below touches
    // what went.
    const std::shared_ptr<bool> alive = alive_;
    auto* dialog = new TConfigDialog(Owner ? Owner : this, *this, working);
    // Tells whether the dialog still exists after running, so that it is deleted only once.
    const ControlRef dialogLives(dialog);
    // Page 1 opens on the options page; any other value opens on the dictionaries page.
    dialog->Pages->SetPageIndex(Page == 1 ? 1 : 0);
    dialog->DictionariesPage->SetHelpContext(HelpContextConfig1);
    dialog->OptionsPage->SetHelpContext(HelpContextConfig2);
    applyHelp(dialog, Page == 1 ? HelpContextConfig2 : HelpContextConfig1);
    TForm* form = dialog;
    // The handler gets the built form before it is shown.
    if (OnSetupCreate) OnSetupCreate(this, form);
    configuring_ = true;
    try {
      ok = dialog->runModal() == mrOk;
    } catch (...) {
      // On an exception the flag is reset only while the object lives, and the dialog is deleted
      // only if it still exists; the exception then passes on.
      if (*alive) configuring_ = false;
      if (dialogLives) delete dialog;
      throw;
    }
    // When the flag reads false after the dialog, the function returns at once without touching
    // any member.
    if (!*alive) return false;
    configuring_ = false;
    if (!dialogLives) return false;
    delete dialog;
    if (HelpUsable() && HelpSeparate) Application->SetHelpFile(savedHelpFile_);
  }
  // Only OK with changes writes back and saves; Cancel, or OK with nothing changed, leaves the
  // stored configuration as it was.
  if (ok && working.Modified()) {
    config_->Assign(working);
    config_->SetModified(true);
    config_->Save();
  }
  working.SetModified(false);
  // The dictionary list is rebuilt even after Cancel. If the dictionaries were open, any main
  // dictionary not open is opened, each one that fails is reported, and every user dictionary is
  // reloaded.
  BuildDictionaryList();
  if (dictionariesOpen_) {
    for (auto& main : mains_)
      if (!main->IsOpen() && !main->Open()) reportUnopened(*main);
    for (auto& user : users_) user->Load();
  }
  // The text being checked is rechecked against the updated dictionaries.
  if (parser_) recheckWith(*parser_);
  return ok;
}
