// The record view dialog built on a dataset of clients: which fields it shows and where, the
// controls it makes or borrows, and how it closes.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <vector>

#include "datagrid/dialogs/DisplayRefresh.h"
#include "datagrid/tests/RecordViewDialogFixture.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/db/DatabaseError.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

using qn::ui::testing::ScriptedMessageBoxes;
using recordviewtest::RecordViewDialogTest;
using recordviewtest::TdcDBEdit;
using recordviewtest::TextWidthIn;

namespace {

// With no Selected lines the dialog shows every field of the dataset in dataset order. Run returns
// false here because the script leaves the form open and Run then ends it with Cancel.
TEST_F(RecordViewDialogTest, WithoutSelectedEveryFieldShowsInOrderWithItsLabelAndWidth) {
  std::vector<AnsiString> captions, fields;
  std::vector<int> widths;
  EXPECT_FALSE(Run([&](TdcRecordViewForm& form) {
    for (auto* label : Labels(form)) captions.push_back(label->Caption());
    for (TControl* control : dialog->CreatedControls()) {
      fields.push_back(ReadStringProperty(control, "DataField").value_or(""));
      widths.push_back(control->Width());
    }
  }));
  // A tilde in a display label is shown as a space, so City's "Home~Town" becomes "Home Town".
  EXPECT_EQ(captions, (std::vector<AnsiString>{"Code", "Name", "Home Town", "Active", "Notes"}));
  EXPECT_EQ(fields, (std::vector<AnsiString>{"Code", "Name", "City", "Active", "Notes"}));
  // Only the first three widths are compared. Each is EditWidth of the field's display width: for
  // "0" 7 pixels wide, Code's 6 gives 7 × 7 + 3 = 52.
  ASSERT_EQ(widths.size(), 5u);
  EXPECT_EQ(widths[0], EditWidth(6));
  EXPECT_EQ(widths[1], EditWidth(30));
  EXPECT_EQ(widths[2], EditWidth(15));
  EXPECT_EQ(dialog->Form(), nullptr) << "the modal form is gone after Execute";
}

// "Nowhere" names no field, so three rows are laid out: Code, Client name and City.
TEST_F(RecordViewDialogTest, VerticalLayoutPutsTheEditColumnRightOfTheWidestTitle) {
  dialog->Selected.Add("Code\t6\tCode");
  dialog->Selected.Add("Name\t30\tClient~name");
  dialog->Selected.Add("Nowhere\t5\tGone");
  dialog->Selected.Add("City\t10\tCity");
  Run([&](TdcRecordViewForm& form) {
    // The label column is as wide as the widest title after the tilde becomes a space, here
    // "Client name".
    const int labelColumn = TextWidthIn(dialog->LabelFont(), "Client name");
    const int editLeft = dialog->Margin.LeftOffset + labelColumn + dialog->EditSpacing.VerticalView.BetweenLabelEdit;
    std::vector<TextLabel*> labels = Labels(form);
    ASSERT_EQ(labels.size(), 3u) << "a line naming no field is skipped";
    EXPECT_EQ(labels[1]->Caption(), "Client name");
    int top = dialog->Margin.TopOffset;
    for (size_t i = 0; i < labels.size(); ++i) {
      TControl* control = dialog->CreatedControls()[i];
      EXPECT_EQ(labels[i]->Width(), labelColumn);
      EXPECT_EQ(labels[i]->Alignment(), taRightJustify);
      // Each label sits 4 pixels below the top of its edit, on the same row.
      EXPECT_EQ(labels[i]->Top(), top + 4);
      EXPECT_EQ(control->Left(), editLeft);
      EXPECT_EQ(control->Top(), top);
      // The next row starts below this control by the control's height plus the vertical view's
      // row spacing.
      top += control->Height() + dialog->EditSpacing.VerticalView.BetweenRow;
    }
    // The skipped line leaves index 2 to City. Its width uses 10 from the Selected line, not the
    // field's display width of 15.
    EXPECT_EQ(dialog->CreatedControls()[2]->Width(), EditWidth(10)) << "the width comes from the Selected line";
    // The room right of the edit column is the form width less the edit's left, the right margin
    // and a further 20 pixels. Name's 30 characters must not reach past it.
    const int available = form.Width() - editLeft - dialog->Margin.RightOffset - 20;
    EXPECT_LE(dialog->CreatedControls()[1]->Width(), available);
  });
}

// The margins, row spacing and edit heights are sizes at 96 dots per inch: on a denser screen they
// grow with the text, so the last row keeps its margin above the panel's edge.
TEST_F(RecordViewDialogTest, VerticalLayoutGrowsWithTheScreensDensity) {
  // Expected sizes at each density. At 120 dpi, 1.25 times 96, the 21-pixel edit becomes 26 and
  // the 2-pixel row gap becomes 3 after rounding.
  struct Row {
    int pixelsPerInch;
    int editHeight, firstTop, betweenRows, bottomMargin;
  };
  // The density is set on the shared Screen, and TearDown does not reset it, so it is restored
  // once both rows have run.
  const int saved = Screen->PixelsPerInch();
  dialog->Selected.Add("Code\t6\tCode");
  dialog->Selected.Add("Name\t30\tClient~name");
  dialog->Selected.Add("City\t10\tCity");
  // Each row runs the dialog afresh, so the form is built at that row's density.
  for (const Row& row : {Row{96, 21, 5, 2, 5}, Row{120, 26, 6, 3, 6}}) {
    SCOPED_TRACE(row.pixelsPerInch);
    Screen->SetPixelsPerInch(row.pixelsPerInch);
    Run([&](TdcRecordViewForm& form) {
      const std::vector<TControl*>& controls = dialog->CreatedControls();
      ASSERT_EQ(controls.size(), 3u);
      EXPECT_EQ(controls[0]->Top(), row.firstTop);
      for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(controls[i]->Height(), row.editHeight);
        if (i > 0) EXPECT_EQ(controls[i]->Top(), controls[i - 1]->Top() + row.editHeight + row.betweenRows);
      }
      // The gap between the last edit's bottom and the scroll box's client height must be at least
      // the expected bottom margin.
      EXPECT_GE(form.ScrollBox->ClientHeight() - controls.back()->BoundsRect().Bottom, row.bottomMargin);
    });
  }
  Screen->SetPixelsPerInch(saved);
}

// Code has no width column, Name has an empty one and City has "abc". Each of these falls back to
// the field's display width (6, 30 and 15), while Active keeps its given 4.
TEST_F(RecordViewDialogTest, ASelectedLineWithoutAUsableWidthTakesTheDisplayWidth) {
  dialog->Selected.Add("Code");
  dialog->Selected.Add("Name\t\tName");
  dialog->Selected.Add("City\tabc\tCity");
  dialog->Selected.Add("Active\t4\tActive");
  std::vector<AnsiString> captions;
  Run([&](TdcRecordViewForm& form) {
    for (auto* label : Labels(form)) captions.push_back(label->Caption());
    for (const char* name : {"Code", "Name", "City"}) {
      SCOPED_TRACE(name);
      TControl* control = ControlOf(name);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->Width(), EditWidth(clients.FieldByName(name)->DisplayWidth()));
    }
    ASSERT_NE(ControlOf("Active"), nullptr);
    EXPECT_EQ(ControlOf("Active")->Width(), EditWidth(4)) << "a width given is kept";
  });
  // Code, given no title, is labelled "Code".
  EXPECT_EQ(captions, (std::vector<AnsiString>{"Code", "Name", "City", "Active"})) << "a missing title is the label";
}

// From Code, Enter moves to Name and then Notes. Enter in the memo Notes still moves on to City.
// Shift+Enter and Shift+Tab step back, and Tab steps forward again.
TEST_F(RecordViewDialogTest, WithEnterToTabEnterAndTabMoveBetweenTheControls) {
  dialog->Options.Include(rvoEnterToTab);
  for (const char* line : {"Code\t6\tCode", "Name\t20\tName", "Notes\t20\tNotes", "City\t10\tCity"})
    dialog->Selected.Add(line);
  struct Step {
    WORD key;
    TShiftState shift;
    const char* focusedAfter;
  };
  const std::vector<Step> steps{{VK_RETURN, {}, "Name"},        {VK_RETURN, {}, "Notes"}, {VK_RETURN, {}, "City"},
                                {VK_RETURN, {ssShift}, "Notes"}, {VK_TAB, {ssShift}, "Name"}, {VK_TAB, {}, "Notes"}};
  std::vector<AnsiString> focused;
  // Starts true, so a script that stops before the Ctrl+Enter check also fails the last
  // expectation.
  bool closedByCtrlEnter = true;
  // Nothing is typed, Ctrl+Enter included: the record is as shown, and the view closes without asking.
  ScriptedMessageBoxes none;
  EXPECT_FALSE(Run([&](TdcRecordViewForm& form) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
    // Focus starts on Code; the cast reaches SetFocus, which the TControl pointer from ControlOf
    // lacks.
    dynamic_cast<TWinControl*>(ControlOf("Code"))->SetFocus();
    for (const Step& step : steps) {
      // Each key is posted and processed before the focused control is read. "?" stands for an
      // active control with no DataField.
      qn::ui::postKeyStroke(step.key, step.shift);
      Application->ProcessMessages();
      focused.push_back(ReadStringProperty(form.ActiveControl(), "DataField").value_or("?"));
    }
    qn::ui::postKeyStroke(VK_RETURN, TShiftState{ssCtrl});
    Application->ProcessMessages();
    closedByCtrlEnter = form.ModalResult() != mrNone;
  }));
  std::vector<AnsiString> expected;
  for (const Step& step : steps) expected.push_back(step.focusedAfter);
  EXPECT_EQ(focused, expected) << "the memo passes Enter on; Shift goes back";
  EXPECT_FALSE(closedByCtrlEnter) << "Ctrl+Enter does not close when Enter moves";
}

// Four controls are made: Code, City, Active and Name, with Nowhere skipped.
TEST_F(RecordViewDialogTest, HorizontalLayoutWrapsByTheAvailableWidthAndAtAMissingField) {
  dialog->Style = rvsHorizontal;
  dialog->Selected.Add("Code\t6\tCode");
  dialog->Selected.Add("City\t6\tCity");
  dialog->Selected.Add("Nowhere\t5\tGone");
  dialog->Selected.Add("Active\t1\tActive");
  dialog->Selected.Add("Name\t60\tName");
  Run([&](TdcRecordViewForm&) {
    const std::vector<TControl*>& c = dialog->CreatedControls();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0]->Top(), c[1]->Top()) << "Code and City share the first row";
    // City begins to the right of Code's right edge, so the two do not overlap.
    EXPECT_GT(c[1]->Left(), c[0]->Left() + c[0]->Width());
    EXPECT_GT(c[2]->Top(), c[1]->Top()) << "the missing field starts a new row";
    // The row after the missing field starts at the left margin.
    EXPECT_EQ(c[2]->Left(), dialog->Margin.LeftOffset);
    EXPECT_GT(c[3]->Top(), c[2]->Top()) << "Name does not fit beside Active";
  });
}

// A work area 200 pixels high, with twelve rows titled "Name 0" to "Name 11", is too short for the
// content.
TEST_F(RecordViewDialogTest, ContentTallerThanTheWorkAreaLimitsTheFormAndScrolls) {
  ScreenFacts facts;
  facts.workArea = Rect(0, 0, 1024, 200);
  qn::ui::setScreenFacts(facts);
  for (int i = 0; i < 12; ++i) dialog->Selected.Add("Name\t10\tName " + std::to_string(i));
  Run([&](TdcRecordViewForm& form) {
    // The form is limited to 188 pixels, 12 less than the work area's height.
    EXPECT_EQ(form.Height(), 200 - 12);
    ScrollAreaBar* bar = form.ScrollBox->VertScrollBar();
    TControl* last = dialog->CreatedControls().back();
    // The scroll range reaches the last edit's bottom plus the bottom margin.
    EXPECT_EQ(bar->Range(), last->Top() + last->Height() + dialog->Margin.BottomOffset);
    EXPECT_TRUE(bar->IsScrollBarVisible());
  });
}

// With ControlInfoInDataset false, the ControlType lines decide the controls.
// "Active;CheckBox;Y;N" names the field, the kind, the checked value and the unchecked value.
TEST_F(RecordViewDialogTest, ACheckBoxLineGivesACheckBoxWithItsTwoValues) {
  dialog->ControlInfoInDataset = false;
  dialog->ControlType.Add("Active;CheckBox;Y;N");
  TdcDBCheckBox* box = nullptr;
  EXPECT_TRUE(Run([&](TdcRecordViewForm& form) {
    box = dynamic_cast<TdcDBCheckBox*>(ControlOf("Active"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ValueChecked, "Y");
    EXPECT_EQ(box->ValueUnchecked, "N");
    EXPECT_EQ(box->Width(), 17);
    EXPECT_TRUE(box->Checked()) << "the field holds Y";
    // Clicking turns Y into N, and OKClick ends the form with OK, so Run returns true.
    box->Click();
    dialog->OKClick();
    (void)form;
  }));
  EXPECT_EQ(clients.FieldByName("Active")->AsString(), "N");
  EXPECT_EQ(clients.State(), dsBrowse) << "OK posts";
}

// "city" in lower case still finds the field City, and the edit is bound with the field's own
// spelling. PlainEdit is a TEdit, which publishes no DataField, so it is taken but cannot be
// bound.
TEST_F(RecordViewDialogTest, ANamedEditIsBorrowedBoundAndGoesBackWithItsBounds) {
  auto* home = new TdcDBEdit(&ownerForm);
  home->SetName("CityEdit");
  home->SetParent(&ownerForm);
  home->SetBounds(11, 22, 33, 21);
  auto* plain = new TEdit(&ownerForm);
  plain->SetName("PlainEdit");
  plain->SetParent(&ownerForm);
  plain->SetBounds(40, 50, 60, 21);
  dialog->ControlInfoInDataset = false;
  dialog->ControlType.Add("city;CustomEdit;CityEdit");
  dialog->ControlType.Add("Name;CustomEdit;PlainEdit");
  Run([&](TdcRecordViewForm& form) {
    EXPECT_EQ(home->Parent(), form.ScrollBox);
    EXPECT_EQ(ReadStringProperty(home, "DataField"), "City");
    EXPECT_EQ(ReadObjectProperty(home, "DataSource"), &source);
    EXPECT_EQ(home->Text(), "Boston");
    // While borrowed, the edit gets City's display width of 15 in place of its own 33.
    EXPECT_EQ(home->Width(), EditWidth(15));
    EXPECT_EQ(plain->Parent(), form.ScrollBox) << "taken even though it cannot be bound";
    EXPECT_EQ(plain->BoundsRect(), Rect(40, 50, 100, 71)) << "and given no place";
  });
  EXPECT_EQ(home->Parent(), &ownerForm);
  // Its bounds are given back as set: left 11, top 22, width 33 and height 21, so right 44 and
  // bottom 43.
  EXPECT_EQ(home->BoundsRect(), Rect(11, 22, 44, 43));
  EXPECT_FALSE(home->Visible());
  EXPECT_EQ(plain->Parent(), &ownerForm);
  // PlainEdit's 60 × 21 at 40,50 is never moved, so its rectangle is 40, 50, 100, 71 throughout.
  EXPECT_EQ(plain->BoundsRect(), Rect(40, 50, 100, 71));
}

// A lookup combo as the record view knows it: by class name, refreshing its display text.
class TdcDBCustomLookupCombo : public TdcDBEdit, public DisplayRefresh {
  QN_CLASS(TdcDBCustomLookupCombo, TdcDBEdit)
 public:
  using TdcDBEdit::TdcDBEdit;
  // Records the DataField at each refresh, so "Code" in the list shows the combo was bound before
  // it refreshed.
  void RefreshDisplayValue() override { refreshed.push_back(DataField()); }
  std::vector<AnsiString> refreshed;
};

// Only CodeCombo, of the lookup combo class, is refreshed; CityEdit is a plain TdcDBEdit.
TEST_F(RecordViewDialogTest, ABorrowedLookupComboOnAPlainFieldRefreshesItsDisplayOnce) {
  auto* combo = new TdcDBCustomLookupCombo(&ownerForm);
  combo->SetName("CodeCombo");
  combo->SetParent(&ownerForm);
  auto* plain = new TdcDBEdit(&ownerForm);
  plain->SetName("CityEdit");
  plain->SetParent(&ownerForm);
  dialog->ControlInfoInDataset = false;
  dialog->ControlType.Add("Code;LookupCombo;CodeCombo");
  dialog->ControlType.Add("City;CustomEdit;CityEdit");
  Run([&](TdcRecordViewForm& form) {
    EXPECT_EQ(combo->Parent(), form.ScrollBox);
    EXPECT_EQ(combo->refreshed, (std::vector<AnsiString>{"Code"})) << "bound first, then refreshed once";
    EXPECT_EQ(plain->Parent(), form.ScrollBox) << "another class is only bound";
  });
}

// A fourth column of T marks the field read-only and F leaves it editable.
TEST_F(RecordViewDialogTest, ReadOnlyFieldsTakeTheReadOnlyColourAndNoTabStop) {
  dialog->Selected.Add("Code\t6\tCode\tT");
  dialog->Selected.Add("Name\t20\tName\tF");
  Run([&](TdcRecordViewForm&) {
    auto* code = dynamic_cast<TWinControl*>(ControlOf("Code"));
    auto* name = dynamic_cast<TWinControl*>(ControlOf("Name"));
    ASSERT_TRUE(code && name);
    EXPECT_EQ(code->Color(), dialog->ReadOnlyColor);
    EXPECT_FALSE(code->TabStop());
    EXPECT_FALSE(code->Enabled());
    EXPECT_NE(name->Color(), dialog->ReadOnlyColor);
    EXPECT_TRUE(name->TabStop());
    // Name's Selected width is 20, yet MaxLength is 30, the size of the Name field.
    EXPECT_EQ(ReadIntegerProperty(name, "MaxLength"), 30) << "a string field's size";
  });
}

// Cancel after a change asks; the answer decides what becomes of the record and the form.
TEST_F(RecordViewDialogTest, CancelAfterAChangeAsksYesNoOrCancel) {
  // Each case pairs the answer given to the question with Execute's result and the Name left
  // stored.
  struct Case {
    TModalResult answer;
    bool result;
    const char* stored;
  };
  // Yes saves "Baker" and Execute returns true. No keeps "Adams" and Execute returns false.
  for (Case c : {Case{mrYes, true, "Baker"}, Case{mrNo, false, "Adams"}}) {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, "Changes have been made!  Do you wish to save your changes?", c.answer);
    EXPECT_EQ(Run([&](TdcRecordViewForm& form) {
                Type(form, dynamic_cast<TCustomEdit*>(ControlOf("Name")), "Baker");
                dialog->CancelClick();
              }),
              c.result);
    EXPECT_EQ(clients.FieldByName("Name")->AsString(), c.stored);
    EXPECT_EQ(clients.State(), dsBrowse);
    // Puts Adams back so the next case starts from the same record.
    clients.Edit();
    clients.FieldByName("Name")->SetAsString("Adams");
    clients.Post();
  }
}

// The first question is answered Cancel and the second No, in the order the boxes are shown.
TEST_F(RecordViewDialogTest, CancelInTheWarningKeepsTheFormOpen) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, "Changes have been made!  Do you wish to save your changes?", mrCancel);
  boxes.expect(mtConfirmation, "Changes have been made!  Do you wish to save your changes?", mrNo);
  bool keptOpen = false;
  // False because the closing answer, No, discards the typed name.
  EXPECT_FALSE(Run([&](TdcRecordViewForm& form) {
    auto* name = dynamic_cast<TCustomEdit*>(ControlOf("Name"));
    Type(form, name, "Baker");
    dialog->CancelClick();
    // The close query the modal loop runs next; Cancel in the box refuses the close. The loop then
    // asks again, and No closes.
    keptOpen = !form.CloseQuery() && dialog->Form() == &form && form.Visible();
  }));
  EXPECT_TRUE(keptOpen);
  EXPECT_EQ(clients.FieldByName("Name")->AsString(), "Adams");
}

// A record opened for editing or added, left as the view showed it, is cancelled without the word
// that changes were made; a field the program changed meanwhile is a change, and is asked about.
TEST_F(RecordViewDialogTest, CancelAsksOnlyWhenTheRecordDiffersFromHowItWasShown) {
  struct Case {
    const char* name;
    std::function<void()> before;
    std::function<void()> whileShown;
    bool asked;
  };
  const Case cases[] = {
      {"edited, untouched", [&] { clients.Edit(); }, [] {}, false},
      {"added with values, untouched",
       [&] {
         clients.Append();
         clients.FieldByName("Code")->SetAsString("C2");
       },
       [] {}, false},
      {"edited, a field changed by the program", [&] { clients.Edit(); },
       [&] { clients.FieldByName("City")->SetAsString("Salem"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedMessageBoxes boxes;
    if (c.asked) boxes.expect(mtConfirmation, "Changes have been made!  Do you wish to save your changes?", mrNo);
    c.before();
    EXPECT_FALSE(Run([&](TdcRecordViewForm&) {
      c.whileShown();
      dialog->CancelClick();
    }));
    EXPECT_EQ(clients.State(), dsBrowse);
    EXPECT_EQ(clients.RecordCount(), 1);
    EXPECT_EQ(clients.FieldByName("City")->AsString(), "Boston");
  }
}

// Confirming Cancel is switched off, so the only box is the error. With rvokAutoPostRec, OK posts
// the record, and here that post is refused.
TEST_F(RecordViewDialogTest, AnAutoPostTheDataSetRefusesShowsTheErrorAndKeepsTheFormOpenWithWhatWasTyped) {
  struct Case {
    const char* name;
    std::function<void()> refuse;
    const char* message;
  };
  const Case cases[] = {
      {"BeforePost raises",
       [&] { clients.BeforePost = [](TDataSet*) { throw EDatabaseError("Posting refused"); }; },
       "Posting refused"},
      {"a required field left empty",
       [&] {
         // City is blanked and posted before it becomes required, so this post succeeds and only
         // the dialog's later post is refused.
         clients.Edit();
         clients.FieldByName("City")->SetAsString("");
         clients.Post();
         clients.FieldByName("City")->SetRequired(true);
       },
       "Field 'City' must have a value"},
  };
  dialog->Options.Exclude(rvoConfirmCancel);
  dialog->OKCancelOptions = TdcRecordViewOKCancelOptions{rvokShowOKCancel, rvokAutoPostRec};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.refuse();
    ScriptedMessageBoxes boxes;
    boxes.expect(mtError, c.message);
    bool keptOpen = false;
    AnsiString shown;
    // Once the modal loop has tried to close with OK: whether the refused post left the form open.
    std::function<void()> check = [&] {
      TdcRecordViewForm* form = dialog->Form();
      if (form == nullptr) return;  // closed: the typed values went with it
      // While the modal result is still OK, the close attempt has not yet been handled, so the
      // check queues itself again.
      if (form->ModalResult() == mrOk) return qn::ui::postCall(check);
      keptOpen = form->Visible() && form->ModalResult() == mrNone;
      shown = dynamic_cast<TCustomEdit*>(ControlOf("Name"))->Text();
      // Cancel ends the form without a question because rvoConfirmCancel is excluded, and the
      // typed "Brown" is dropped.
      dialog->CancelClick();
    };
    EXPECT_FALSE(Run([&](TdcRecordViewForm& form) {
      Type(form, dynamic_cast<TCustomEdit*>(ControlOf("Name")), "Brown");
      dialog->OKClick();
      qn::ui::postCall(check);
    }, true));
    QCoreApplication::processEvents();  // a check still queued finds the form gone
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(shown, "Brown");
    EXPECT_EQ(boxes.shown().size(), 1u) << "the error reached the user";
    // The refused post may leave the dataset in edit, which would carry over to the next case.
    if (clients.State() != dsBrowse) clients.Cancel();
    EXPECT_EQ(clients.FieldByName("Name")->AsString(), "Adams");
    // Clears the raising handler so the next case is refused only by its own required field.
    clients.BeforePost = nullptr;
  }
}

// Escape after typing leaves the form open, and Ctrl+Enter then ends it with OK, so Execute
// returns true.
TEST_F(RecordViewDialogTest, EscapeInAChangedEditStaysAndCtrlEnterClosesWithOK) {
  bool openAfterEscape = false;
  EXPECT_TRUE(Run([&](TdcRecordViewForm& form) {
    auto* name = dynamic_cast<TCustomEdit*>(ControlOf("Name"));
    Type(form, name, "Baker");
    qn::ui::postKeyStroke(VK_ESCAPE);
    // Queued after the Escape keystroke. It records whether the form outlived the Escape, then
    // posts Ctrl+Enter.
    qn::ui::postCall([&, form = &form] {
      openAfterEscape = dialog->Form() == form && form->ModalResult() == mrNone;
      qn::ui::postKeyStroke(VK_RETURN, TShiftState{ssCtrl});
    });
  }, true));
  EXPECT_TRUE(openAfterEscape);
  EXPECT_EQ(clients.FieldByName("Name")->AsString(), "Baker") << "OK posts what was typed";
}

// A combo's list as the record view sees it: while open, the combo takes Escape, which closes it.
class TOpenListEdit : public TdcDBEdit {
  QN_CLASS(TOpenListEdit, TdcDBEdit)
 public:
  using TdcDBEdit::TdcDBEdit;
  bool open = false;
  // Asking for Escape while the list is open keeps the key in the combo, so the form does not
  // treat it as Cancel.
  TWantedKeys WantedKeys() const override { return open ? TWantedKeys{wkEscape} : TWantedKeys{}; }

 protected:
  void KeyDown(WORD& Key, TShiftState Shift) override {
    if (Key == VK_ESCAPE && open) {
      open = false;
      // Zeroing the key after closing the list stops it from going any further.
      Key = 0;
    }
    TdcDBEdit::KeyDown(Key, Shift);
  }
};

// Escape with a combo's list open closes the list and leaves the form open; the next Escape,
// with nothing changed, closes the form with Cancel.
TEST_F(RecordViewDialogTest, EscapeInAComboWithItsListOpenClosesOnlyTheList) {
  // "City;Combo;CityList" borrows the list edit for City.
  auto* list = new TOpenListEdit(&ownerForm);
  list->SetName("CityList");
  list->SetParent(&ownerForm);
  dialog->ControlInfoInDataset = false;
  dialog->ControlType.Add("City;Combo;CityList");
  bool openAfterFirstEscape = false;
  EXPECT_FALSE(Run([&](TdcRecordViewForm& form) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
    list->SetFocus();
    list->open = true;
    qn::ui::postKeyStroke(VK_ESCAPE);
    qn::ui::postCall([&, form = &form] {
      // After the first Escape the same form must still be up with no modal result, and the list
      // must be closed.
      openAfterFirstEscape = dialog->Form() == form && form->ModalResult() == mrNone && !list->open;
      qn::ui::postKeyStroke(VK_ESCAPE);
    });
  }, true));
  EXPECT_TRUE(openAfterFirstEscape);
}

// Shown on a record nobody is editing, its first edit takes the keyboard; OK pressed at once
// closes the form, and the untouched record has nothing for the edit to hand over.
TEST_F(RecordViewDialogTest, OKOnARecordLeftAsShownClosesWithoutAnError) {
  // The record is in browse state before the view opens, so the view shows a record nobody is
  // editing.
  ASSERT_EQ(clients.State(), dsBrowse);
  ScriptedMessageBoxes boxes;
  EXPECT_TRUE(Run([&](TdcRecordViewForm& form) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
    EXPECT_EQ(form.ActiveControl(), ControlOf("Code"));
    dialog->OKClick();
  }, true));
  // No box was shown, the dataset stayed in browse, and Name is unchanged.
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(clients.State(), dsBrowse);
  EXPECT_EQ(clients.FieldByName("Name")->AsString(), "Adams");
}

// Without rvoModalForm, Execute shows the form and returns true at once. A second Execute while it
// is open returns false and keeps the first form.
TEST_F(RecordViewDialogTest, ExecuteWhileAModelessFormIsOpenShowsItAndAnswersFalse) {
  dialog->Options.Exclude(rvoModalForm);
  EXPECT_TRUE(dialog->Execute());
  TdcRecordViewForm* form = dialog->Form();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(dialog->Execute());
  EXPECT_EQ(dialog->Form(), form) << "no second form";
  dialog->CancelClick();
  // CancelClick closes the modeless form, and the dialog then holds no form.
  EXPECT_EQ(dialog->Form(), nullptr);
}

TEST_F(RecordViewDialogTest, WithoutAnActiveDataSetItWarnsAndBuildsNothing) {
  // The dialog made here has no data source, so Execute gives the first warning.
  TdcRecordViewDialog bare(nullptr);
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, "DataSource or DataSource.DataSet not defined.");
  EXPECT_FALSE(bare.Execute());
  EXPECT_EQ(bare.Form(), nullptr);
  // With the fixture's dataset closed, the dialog that does have a source gives the second
  // warning. No form is built in either case.
  clients.Close();
  boxes.expect(mtWarning, "DataSet must be active.");
  EXPECT_FALSE(dialog->Execute());
  EXPECT_EQ(dialog->Form(), nullptr);
}

}  // namespace
