// The editor form as it shows: what it takes from its caller, which bars and commands the
// options leave, its texts, its layout, the colour menu's drawing and what closing gives back.
#include <algorithm>

#include "datagrid/Intl.h"
#include "editors/DBComboBox.h"
#include "editors/DcCustomRichEdit.h"
#include "editors/RichEditForm.h"
#include "editors/RulerPanel.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/BevelLine.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/painting/FontConversion.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/menus/PopupMenu.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/StatusBar.h"

// Must run before the form shows, because DoShow, applyOptions and LayoutForm use these pointers.
void TdcRichEditForm::setEditor(TdcCustomRichEdit* Caller, TdcCustomRichEdit* Editor, TdcRulerPanel* Ruler) {
  caller_ = Caller;
  editor_ = Editor;
  ruler_ = Ruler;
  // Selection changes refresh the toolbar only while the control is visible.
  editor_->OnSelectionChange = [this](TObject*) {
    if (editor_->Visible()) RefreshToolbarState();
  };
}

void TdcRichEditForm::DoShow() {
  // 1. The colour menu draws its colours; Automatic is the control's own.
  AutomaticColour->SetTag(static_cast<int>(editor_->Font()->Color()));
  for (int i = 0; i < PopupMenu1->Items()->Count(); ++i) {
    TMenuItem* entry = PopupMenu1->Items()->Items(i);
    // The handlers are set on every entry at each show, each one capturing its own entry for
    // measuring, drawing and clicking.
    entry->OnMeasure = [this, entry](TObject*, Canvas& c, int& w, int& h) { measureColourItem(entry, c, w, h); };
    entry->OnDraw = [this, entry](TObject*, Canvas& c, TRect r, bool selected) { drawColourItem(entry, c, r, selected); };
    entry->OnClick = [this, entry](TObject*) {
      const TColor colour = static_cast<TColor>(entry->Tag());
      // Automatic turns automatic colour back on only when the control's font colour is
      // clWindowText; otherwise it applies that font colour as an explicit one.
      if (entry == AutomaticColour && colour == clWindowText) {
        editor_->Edit();
        editor_->changeSelectionAttributes([](qn::ui::CharacterAttributes& a) { a.automaticColor = true; });
      } else {
        SetColour(colour);
      }
    };
  }
  // 2. The hint goes to the status bar while the form shows.
  savedHintHandler_ = Application->hintChanged;
  Application->hintChanged = [this](TObject*) {
    // The long part of "title | description" without the blank after the bar.
    const AnsiString& hint = Application->currentHint();
    // find_first_not_of gives npos for an all-blank hint, and taking the minimum with the size
    // then yields an empty text instead of an out-of-range start.
    StatusBar1->Panels()->Items(0)->SetText(hint.substr(std::min(hint.size(), hint.find_first_not_of(' '))));
  };
  // 3. The caller's content, keeping the caller's Modified.
  {
    // The copy goes through the caller, so the caller's Modified flag is read before it and put
    // back after.
    const bool callerModified = caller_->Modified();
    caller_->CopyRichTextTo(editor_);
    caller_->SetModified(callerModified);
  }
  Screen->SetCursor(crDefault);
  // 4. The fonts: at the printer's width, only those the printer can draw too.
  FontNameCombo->Items()->Clear();
  // At printer width the list offers printable families; otherwise it offers the installed ones.
  const bool printerWidth = editor_->EditWidth() == rewPrinterSize;
  for (const AnsiString& family : printerWidth ? qn::ui::printableFontFamilies() : qn::ui::installedFontFamilies())
    FontNameCombo->Items()->Add(family);
  // 5.
  RefreshLockPanels();
  RefreshToolbarState();
  // After the refresh, the copied content counts as unchanged, so CloseQuery asks only after an
  // edit.
  editor_->SetModified(false);
  applyOptions();
  borrowUserButtons();
  // 8. Raised buttons need a little more room.
  if (!editor_->EditorOptions.Contains(reoFlatButtons)) {
    // The toolbar grows by 4 and the format bar by 2. The cast skips the combos and dividers, so
    // only speed buttons are raised.
    Toolbar->SetHeight(Toolbar->Height() + 4);
    FormatBar->SetHeight(FormatBar->Height() + 2);
    for (TPanel* bar : {Toolbar, FormatBar})
      for (int i = 0; i < bar->ControlCount(); ++i)
        if (auto* b = dynamic_cast<TSpeedButton*>(bar->Controls(i))) b->SetFlat(false);
  }
  // 9.
  if (PixelsPerInch() != 96) {
    // Controls are designed for 96 dpi; at 120 the ratio is 1.25, and the status panels are scaled
    // in their own loop, a 300-pixel panel becoming 375.
    scaleByRatio(PixelsPerInch(), 96);
    for (int i = 0; i < StatusBar1->Panels()->Count(); ++i) {
      StatusPanel* panel = StatusBar1->Panels()->Items(i);
      panel->SetWidth(panel->Width() * PixelsPerInch() / 96);
    }
  }
  applyTexts();
  // 11.
  caller_->DoInitDialog(this);
  shown_ = true;
  LayoutForm();
  TForm::DoShow();
}

void TdcRichEditForm::applyOptions() {
  TRichEditorOptions& options = editor_->EditorOptions;
  const bool readOnly = editor_->GetReadOnly();
  // EditorOptions is a reference, so a read-only control loses these show options from its own
  // options, not from a copy.
  if (readOnly) {
    for (TRichEditorOption o : {reoShowLoad, reoShowSaveAs, reoShowSaveExit, reoShowFormatBar, reoShowToolBar,
                                reoShowStatusBar, reoShowRuler})
      options.Exclude(o);
  }
  // Read-only also hides the Format and View menus and the New button.
  Format1->Visible = View1->Visible = !readOnly;
  NewButton->SetVisible(!readOnly);
  const auto has = [&options](TRichEditorOption o) { return options.Contains(o); };
  Load1->Visible = has(reoShowLoad);
  LoadButton1->SetVisible(Load1->Visible);
  SaveAs1->Visible = has(reoShowSaveAs);
  SaveAsButton->SetVisible(SaveAs1->Visible);
  Print1->Visible = has(reoShowPrint);
  PrintButton->SetVisible(Print1->Visible);
  PageSetup1->Visible = has(reoShowPageSetup);
  SaveExit1->Visible = has(reoShowSaveExit);
  // FileSeparator1 shows with Load or Save and Exit, and FileSeparator2 shows with Print or Page
  // Setup.
  FileSeparator1->Visible = Load1->Visible || SaveExit1->Visible;
  FileSeparator2->Visible = Print1->Visible || PageSetup1->Visible;
  StatusBar1->SetVisible(has(reoShowStatusBar));
  FormatBar->SetVisible(has(reoShowFormatBar));
  FormatBarBevel->SetVisible(FormatBar->Visible());
  Toolbar->SetVisible(has(reoShowToolBar));
  ToolBarBevel->SetVisible(Toolbar->Visible());
  ruler_->SetVisible(has(reoShowRuler));
  RulerBevel->SetVisible(ruler_->Visible());
  // The View checks start from the bars' visibility, so ToggleBar flips them the right way.
  StatusBar2->SetChecked(StatusBar1->Visible());
  FormatBar1->SetChecked(FormatBar->Visible());
  Toolbar1->SetChecked(Toolbar->Visible());
  Ruler1->SetChecked(ruler_->Visible());
  // The bar shows the top entries left visible.
  qn::ui::showMainMenu(this, MainMenu1);
}

void TdcRichEditForm::borrowUserButtons() {
  TSpeedButton* buttons[2] = {caller_->UserSpeedButton1, caller_->UserSpeedButton2};
  // The first user button starts 32 pixels right of Undo. With Undo at 208 and 23 wide, it lands
  // at 263, past the divider at 257.
  int left = UndoButton->Left() + UndoButton->Width() + 32;
  bool any = false;
  for (int i = 0; i < 2; ++i) {
    TSpeedButton* b = buttons[i];
    if (!b) continue;
    any = true;
    // The old parent is kept so that returnUserButtons can give the button back.
    userButtonParents_[i] = b->Parent();
    b->SetParent(Toolbar);
    b->SetVisible(true);
    b->SetFlat(editor_->EditorOptions.Contains(reoFlatButtons));
    // Takes Undo's top and height but keeps its own width; the second button follows right after
    // the first.
    b->SetBounds(left, UndoButton->Top(), b->Width(), UndoButton->Height());
    left += b->Width();
  }
  UserButtonBevel->SetVisible(any);
}

void TdcRichEditForm::returnUserButtons() {
  TSpeedButton* buttons[2] = {caller_->UserSpeedButton1, caller_->UserSpeedButton2};
  for (int i = 0; i < 2; ++i) {
    // Skips a slot with no button or no saved parent, and clears the parent afterwards, so a
    // second call does nothing.
    if (!buttons[i] || !userButtonParents_[i]) continue;
    buttons[i]->SetVisible(false);
    buttons[i]->SetParent(userButtonParents_[i]);
    userButtonParents_[i] = nullptr;
  }
}

void TdcRichEditForm::applyTexts() {
  const TdcDBRichEditIntl* t = dcIntlDefaults->RichEdit();
  const bool hints = editor_->EditorOptions.Contains(reoShowHints);
  const std::pair<TControl*, AnsiString> controls[] = {
      {FontNameCombo, t->FontNameComboHint}, {FontSizeCombo, t->FontSizeComboHint}, {NewButton, t->NewButtonHint},
      {LoadButton1, t->LoadButtonHint},      {SaveAsButton, t->SaveAsButtonHint},   {PrintButton, t->PrintButtonHint},
      {FindButton, t->FindButtonHint},       {CutButton, t->CutButtonHint},         {CopyButton, t->CopyButtonHint},
      {UndoButton, t->UndoButtonHint},       {PasteButton, t->PasteButtonHint},     {BoldButton, t->BoldButtonHint},
      {UnderlineButton, t->UnderlineButtonHint}, {ItalicButton, t->ItalicButtonHint}, {LeftButton, t->LeftButtonHint},
      {CenterButton, t->CenterButtonHint},   {RightButton, t->RightButtonHint},     {BulletButton, t->BulletButtonHint}};
  for (const auto& [control, hint] : controls) {
    // Without reoShowHints, every hint is cleared and hints are not shown.
    control->SetHint(hints ? hint : AnsiString());
    control->SetShowHint(hints);
  }
  // This also drops the status-bar hint handler set in DoShow; DoClose still restores the saved
  // one.
  if (!hints) Application->hintChanged = nullptr;
  const std::pair<TMenuItem*, AnsiString> menuHints[] = {
      {Load1, t->LoadButtonHint},     {SaveAs1, t->SaveAsButtonHint},   {SaveExit1, t->SaveExitHint},
      {Print1, t->PrintButtonHint},   {PageSetup1, t->PageSetupHint},   {Exit1, t->ExitHint},
      {Undo1, t->UndoButtonHint},     {Cut1, t->CutButtonHint},         {Copy1, t->CopyButtonHint},
      {Paste1, t->PasteButtonHint},   {Clear1, t->ClearHint},           {SelectAll1, t->SelectAllHint},
      {Find1, t->FindButtonHint},     {FindNext1, t->FindNextHint},     {Replace1, t->ReplaceHint},
      {InsertObject1, t->InsertObjectHint}, {Toolbar1, t->ToolbarHint}, {FormatBar1, t->FormatBarHint},
      {StatusBar2, t->ViewStatusBarHint}, {Options1, t->OptionsHint},   {Font1, t->FontHint},
      {BulletStyle1, t->BulletButtonHint}, {Paragraph1, t->ParagraphHint}, {Tabs1, t->TabsHint}};
  // Menu entries get the same hint texts, or none.
  for (const auto& [entry, hint] : menuHints) entry->Hint = hints ? hint : AnsiString();
  const TdcRichEditMenuLabels* m = t->MenuLabels();
  const std::pair<TMenuItem*, AnsiString> captions[] = {
      {File1, m->FileCaption},         {Load1, m->LoadCaption},
      {SaveAs1, m->SaveAsCaption},     {SaveExit1, m->SaveExitCaption + "\tCtrl+S"},
      {Print1, m->PrintCaption + "\tCtrl+P"}, {PageSetup1, m->PageSetupCaption},
      {Exit1, m->ExitCaption},         {Edit1, m->EditCaption},
      {Undo1, m->UndoCaption + "\tCtrl+Z"}, {Cut1, m->CutCaption + "\tCtrl+X"},
      {Copy1, m->CopyCaption + "\tCtrl+C"}, {Paste1, m->PasteCaption + "\tCtrl+V"},
      {Clear1, m->ClearCaption},       {SelectAll1, m->SelectallCaption + "\tCtrl+A"},
      {Find1, m->FindCaption + "\tCtrl+F"}, {FindNext1, m->FindNextCaption + "\tF3"},
      {Replace1, m->ReplaceCaption + "\tCtrl+H"}, {InsertObject1, m->InsertObjectCaption},
      {View1, m->ViewCaption},         {Toolbar1, m->ToolbarCaption},
      {FormatBar1, m->FormatBarCaption}, {StatusBar2, m->ViewStatusBarCaption},
      {Options1, m->OptionsCaption},   {Format1, m->FormatCaption},
      {Font1, m->FontCaption},         {BulletStyle1, m->BulletStyleCaption},
      {Paragraph1, m->ParagraphCaption}, {Tabs1, m->TabsCaption},
      {Help1, m->HelpCaption}};
  // Shortcut text follows a tab in each caption. Redo takes a fixed caption rather than one from
  // the labels.
  for (const auto& [entry, caption] : captions) entry->SetCaption(caption);
  Redo1->SetCaption("&Redo\tCtrl+Y");
}

// ---- layout ----

void TdcRichEditForm::BoundsChanged() {
  TForm::BoundsChanged();
  // Only a shown form is laid out, and not while LayoutForm itself is moving controls.
  if (shown_ && !resizing_) LayoutForm();
}

void TdcRichEditForm::LayoutForm() {
  if (!editor_ || resizing_) return;
  // The flag stops LayoutForm from re-entering through BoundsChanged as it moves things.
  resizing_ = true;
  const int width = ClientWidth();
  try {
    const bool printerWidth = editor_->EditWidth() == rewPrinterSize;
    if (!printerWidth) ruler_->SetWidth(width - 8);
    // Panel 0 gets the width less 90 pixels, scaled, leaving room for the panels to its right.
    StatusBar1->Panels()->Items(0)->SetWidth(width - 90 * PixelsPerInch() / 96);
    int top = 0;
    // Visible bars stack from the top, each followed by its 2-pixel line: a 24-high toolbar puts
    // the format bar at 26.
    if (Toolbar->Visible()) {
      Toolbar->SetBounds(0, top, width, Toolbar->Height());
      ToolBarBevel->SetBounds(0, top + Toolbar->Height(), width, 2);
      top += Toolbar->Height() + 2;
    }
    if (FormatBar->Visible()) {
      FormatBar->SetBounds(0, top, width, FormatBar->Height());
      FormatBarBevel->SetBounds(0, top + FormatBar->Height(), width, 2);
      top += FormatBar->Height() + 2;
    }
    if (ruler_->Visible()) {
      RulerBevel->SetBounds(0, top, width, 2);
      ruler_->SetTop(top + 2);
      top += ruler_->Height() + 2;
    }
    const int statusHeight = StatusBar1->Visible() ? StatusBar1->Height() : 0;
    // The control fills what is left above the status bar, and never less than 0 high.
    const int height = std::max(0, ClientHeight() - statusHeight - top);
    const int listWidth = EditorList->Visible() ? width / 3 : 0;
    // At the printer's width the control is as wide as the ruler's page, whatever the form's width.
    const int editorWidth = printerWidth ? ruler_->Width() : width - 8 - listWidth;
    // The control keeps its left edge. At a width of 602 with no list, it is 594 wide.
    editor_->SetBounds(editor_->Left(), top, editorWidth, height);
    if (listWidth > 0) EditorList->SetBounds(width - listWidth, top, listWidth, height);
    ruler_->PlaceIconsFromParagraph();
    // The status bar spans the control's width, not the form's.
    StatusBar1->SetBounds(0, ClientHeight() - statusHeight, editor_->Width(), statusHeight);
  } catch (const Exception&) {
    // On failure the flag is still cleared, so later layouts can run.
    editor_->UpdateFormattingRect();
    resizing_ = false;
    ShowMessage("Error in resize");
    return;
  }
  // The formatting rectangle follows the new size before the control repaints.
  editor_->UpdateFormattingRect();
  resizing_ = false;
  editor_->Invalidate();
}

// ---- the colour menu ----

void TdcRichEditForm::measureColourItem(TMenuItem* Item, Canvas& ACanvas, int& Width, int& Height) {
  Height = ACanvas.textHeight(Item->Caption()) + 2;
  // The caption's size plus 2 for height and 45 for width, which leaves room for the swatch.
  Width = ACanvas.textWidth(Item->Caption()) + 45;
}

void TdcRichEditForm::drawColourItem(TMenuItem* Item, Canvas& ACanvas, TRect Rect, bool Selected) {
  ACanvas.Brush.Style = BrushStyle::solid;
  ACanvas.Brush.Color = Selected ? clHighlight : clBtnFace;
  ACanvas.fillRect(Rect);
  // The swatch is 40 pixels wide, from 3 to 43, inset 2 at top and bottom, and framed in black.
  const TRect swatch = ::Rect(Rect.Left + 3, Rect.Top + 2, Rect.Left + 43, Rect.Bottom - 2);
  ACanvas.Brush.Color = static_cast<TColor>(Item->Tag());
  ACanvas.fillRect(swatch);
  ACanvas.Brush.Color = clBlack;
  ACanvas.frameRect(swatch);
  // A clear brush keeps the caption from painting over the background just filled.
  ACanvas.Brush.Style = BrushStyle::clear;
  ACanvas.Font()->SetColor(Selected ? clHighlightText : clWindowText);
  // Centres the caption vertically in the item.
  const int textTop = Rect.Top + (Rect.Height() - ACanvas.textHeight(Item->Caption())) / 2;
  ACanvas.drawText(swatch.Right + 3, textTop, Item->Caption());
}

// ---- closing ----

void TdcRichEditForm::DoClose(TCloseAction& Action) {
  TForm::DoClose(Action);
  // Only a close after DoShow restores the hint handler and returns the buttons, and it does so
  // once.
  if (!shown_) return;
  shown_ = false;
  Application->hintChanged = savedHintHandler_;
  returnUserButtons();
}
