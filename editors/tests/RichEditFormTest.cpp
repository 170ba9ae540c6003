// The full-window editor a rich edit opens: what OK and Cancel give back to a bound control, the
// commands, bars and keys of the form, closing, page set-up and printing.
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <QTest>
#include <fstream>
#include <QDir>
#include <QTimer>

#include "datagrid/Intl.h"
#include "editors/DBComboBox.h"
#include "editors/RichEditForm.h"
#include "editors/RulerPanel.h"
#include "framework/base/ClassRegistry.h"
#include "framework/ui/controls/BevelLine.h"
#include "editors/tests/RichEditFixture.h"
#include "framework/ui/HintService.h"
#include "framework/ui/kernel/KeyboardState.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/menus/PopupMenu.h"
#include "framework/ui/printing/Printer.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/StatusBar.h"
#include "framework/ui/testing/BitmapOnlyFont.h"
#include "framework/ui/testing/FakePrinter.h"
#include "framework/ui/testing/ScriptedDialogs.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "testing/TestDirs.h"

namespace richedittest {
namespace {

using qn::ui::testing::ScriptedDialogs;
using qn::ui::testing::ScriptedMessageBoxes;

// Adds a way to drive the modal editor form that Execute opens, and to type into that form's own
// control.
class RichEditFormTest : public RichEditTest {
 protected:
  // Opens the editor on edit and runs inside while it shows; unless inside closes the form, it
  // closes with OK (Save and Exit) afterwards.
  bool runEditor(TdcCustomRichEdit* edit, std::function<void(TdcRichEditForm&)> inside) {
    // OnCreateDialog receives the new form before it runs modally, and the work is posted so it
    // runs inside the modal loop while the form shows.
    edit->OnCreateDialog = [inside](TObject*, TForm* form) {
      auto* editor = static_cast<TdcRichEditForm*>(form);
      qn::ui::postCall([editor, inside] {
        inside(*editor);
        // When inside has set a result or hidden the form, nothing more is done here.
        if (editor->ModalResult() == mrNone && editor->Visible()) editor->SetModalResult(mrOk);
      });
    };
    // Execute returns true only when the form closed with OK, as the Save-and-Exit and Cancel
    // tests below expect.
    return edit->Execute();
  }
  // The editor's control is focused first so the key clicks reach it.
  static void typeInto(TdcRichEditForm& f, const char* text) {
    f.Editor()->SetFocus();
    QTest::keyClicks(f.Editor()->Window(), text);
  }
};

TEST_F(RichEditFormTest, OkAfterTypingWritesTheFieldFiresCloseOnceAndSetsModified) {
  auto* edit = bound("Notes");
  ASSERT_TRUE(show());
  paint(edit);
  int closes = 0;
  edit->OnCloseDialog = [&](TObject*, TForm*) { ++closes; };
  AnsiString shown;
  // The editor starts from the bound field's text, and OK writes the typing back as rich text.
  EXPECT_TRUE(runEditor(edit, [&](TdcRichEditForm& f) {
    shown = f.Editor()->Text();
    f.Editor()->SetSelStart(f.Editor()->TextLength());
    typeInto(f, " Regards");
    f.SetModalResult(mrOk);
  }));
  EXPECT_EQ(shown, "*Dear client,\r\nthe hearing is set.");
  // The close event fires once for the single closing.
  EXPECT_EQ(closes, 1);
  // OK marks the calling control as modified.
  EXPECT_TRUE(edit->Modified());
  const auto read = qn::ui::RtfReader().read(notes());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->plainText(), "*Dear client,\r\nthe hearing is set. Regards");
  EXPECT_TRUE(read->paragraphs[0].runs[0].attributes.bold) << "the formats came back with the text";
}

TEST_F(RichEditFormTest, CancelFiresCloseOnlyAndLeavesTheField) {
  auto* edit = bound("Notes");
  ASSERT_TRUE(show());
  paint(edit);
  const std::string before = notes();
  int closes = 0;
  edit->OnCloseDialog = [&](TObject*, TForm*) { ++closes; };
  ScriptedMessageBoxes boxes;
  // Closing after typing asks the exit warning, and the scripted No throws the typing away without
  // an OK result.
  boxes.expect(mtConfirmation, dcIntlDefaults->UserMessages()->RichEditExitWarning, mrNo);
  EXPECT_FALSE(runEditor(edit, [&](TdcRichEditForm& f) {
    typeInto(f, "x");
    f.Close();
  }));
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(edit->Modified());
  // The blob is byte for byte what it was before the editor opened.
  EXPECT_EQ(notes(), before);
}

TEST_F(RichEditFormTest, TheExitWarningYesClosesWithOkAndCancelKeepsTheFormOpen) {
  auto* edit = bound("Notes");
  ASSERT_TRUE(show());
  paint(edit);
  ScriptedMessageBoxes boxes;
  // The two answers are used in order: Cancel to the first close keeps the form open, and Yes to
  // the second saves and closes with OK.
  boxes.expect(mtConfirmation, dcIntlDefaults->UserMessages()->RichEditExitWarning, mrCancel);
  boxes.expect(mtConfirmation, dcIntlDefaults->UserMessages()->RichEditExitWarning, mrYes);
  bool openAfterCancel = false;
  // The query runs in the modal loop once the loop sees the result, which on a busy machine can be
  // after any fixed wait: the second close waits for the first answer.
  std::function<void()> closeAgainOnceAnswered;
  EXPECT_TRUE(runEditor(edit, [&](TdcRichEditForm& f) {
    typeInto(f, "x");
    f.Close();
    closeAgainOnceAnswered = [&] {
      if (boxes.shown().empty()) {
        QTimer::singleShot(20, closeAgainOnceAnswered);
        return;
      }
      // The form counts as still open only if it is visible and the first close set no modal
      // result.
      openAfterCancel = f.Visible() && f.ModalResult() == mrNone;
      f.Close();
    };
    QTimer::singleShot(20, closeAgainOnceAnswered);
  }));
  EXPECT_TRUE(openAfterCancel);
  // The saved RTF contains the typed x, which only Yes could have stored.
  EXPECT_NE(qn::ui::RtfReader().read(notes())->plainText().find('x'), std::string::npos) << "Yes saved the typing";
}

TEST_F(RichEditFormTest, MarginsChangedInPageSetupComeBackOnOk) {
  auto* edit = bound("Notes");
  ASSERT_TRUE(show());
  ScriptedDialogs dialogs;
  PageSetupChoice choice;
  // The values are in thousandths of an inch, as the request's units below show: 750 comes back as
  // a left margin of 0.75 and 500 as a bottom margin of 0.5.
  choice.margins = {750, 1000, 1000, 500};
  choice.orientation = TPrinterOrientation::poLandscape;
  choice.paperSize = 9;
  dialogs.expectPageSetup(choice);
  EXPECT_TRUE(runEditor(edit, [&](TdcRichEditForm& f) {
    f.PageSetup1->Click();
    f.SetModalResult(mrOk);
  }));
  ASSERT_EQ(dialogs.pageSetupRequests().size(), 1u);
  const PageSetupRequest& asked = dialogs.pageSetupRequests()[0];
  // The dialog is offered the control's current margins, 1 inch each, written as 1000 thousandths.
  EXPECT_EQ(asked.margins, (PageMargins{1000, 1000, 1000, 1000}));
  EXPECT_EQ(asked.units, MarginUnits::thousandthsOfInch);
  EXPECT_FALSE(asked.paperChoiceEnabled) << "paper only with the printer's width";
  EXPECT_DOUBLE_EQ(edit->PrintMargins()->Left, 0.75);
  EXPECT_DOUBLE_EQ(edit->PrintMargins()->Bottom, 0.5);
  EXPECT_EQ(Printer()->Orientation(), TPrinterOrientation::poLandscape);
  EXPECT_EQ(Printer()->PaperSize(), 9);
  // The printer's orientation and paper size are shared settings, so they are reset for the tests
  // that follow.
  Printer()->ResetSettings();
}

TEST_F(RichEditFormTest, CancelledPageSetupChangesNothing) {
  auto* edit = bound("Notes");
  ASSERT_TRUE(show());
  ScriptedDialogs dialogs;
  // An empty choice answers the page setup dialog as cancelled.
  dialogs.expectPageSetup(std::nullopt);
  EXPECT_TRUE(runEditor(edit, [&](TdcRichEditForm& f) {
    f.PageSetup1->Click();
    f.SetModalResult(mrOk);
  }));
  // The left margin keeps its starting value of 1 inch.
  EXPECT_DOUBLE_EQ(edit->PrintMargins()->Left, 1.0);
}

TEST_F(RichEditFormTest, PrintWithTwoCopiesPrintsTheDocumentTwiceUnderTheJobName) {
  auto* edit = bound("Notes");
  edit->PrintJobName = "Case notes";
  ASSERT_TRUE(show());
  ScriptedDialogs dialogs;
  PrintChoice two;
  two.copies = 2;
  dialogs.expectPrint(two);
  // The fake printer records each printed document instead of printing it.
  qn::ui::testing::FakePrinter printer;
  // Only the print command runs inside; runEditor then closes the form with OK.
  runEditor(edit, [&](TdcRichEditForm& f) { f.Print1->Click(); });
  ASSERT_EQ(dialogs.printRequests().size(), 1u);
  // The print dialog's request carries collate set.
  EXPECT_TRUE(dialogs.printRequests()[0].collate);
  // Two copies give two separate documents, and each is finished and titled with the job name.
  ASSERT_EQ(printer.documents().size(), 2u);
  for (const auto& document : printer.documents()) {
    EXPECT_EQ(document.settings.title, "Case notes");
    EXPECT_TRUE(document.finished);
  }
}

TEST_F(RichEditFormTest, F2OpensTheEditorOnlyWithPopupEdit) {
  auto* edit = bound("Notes");
  ASSERT_TRUE(show());
  int opened = 0;
  // Each opening is counted and then cancelled at once.
  edit->OnCreateDialog = [&](TObject*, TForm* form) {
    ++opened;
    qn::ui::postCall([form] { form->SetModalResult(mrCancel); });
  };
  edit->SetFocus();
  key(edit, Qt::Key_F2);
  EXPECT_EQ(opened, 1);
  // Without rpoPopupEdit in the options, F2 opens nothing and the count stays at 1.
  edit->PopupOptions.Exclude(rpoPopupEdit);
  key(edit, Qt::Key_F2);
  EXPECT_EQ(opened, 1);
}

TEST_F(RichEditFormTest, AReadOnlyCallerShowsNoFileOrFormatCommandsAndEscapeCloses) {
  auto* edit = place();
  edit->SetReadOnly(true);
  // Load and Save As are asked for, yet a read-only control still hides them, along with the
  // format commands and all bars.
  edit->EditorOptions.Include(reoShowLoad);
  edit->EditorOptions.Include(reoShowSaveAs);
  ASSERT_TRUE(show());
  bool checked = false;
  EXPECT_FALSE(runEditor(edit, [&](TdcRichEditForm& f) {
    EXPECT_FALSE(f.Load1->Visible);
    EXPECT_FALSE(f.SaveAs1->Visible);
    EXPECT_FALSE(f.SaveExit1->Visible);
    EXPECT_FALSE(f.Format1->Visible);
    EXPECT_FALSE(f.View1->Visible);
    EXPECT_FALSE(f.Toolbar->Visible());
    EXPECT_FALSE(f.FormatBar->Visible());
    EXPECT_FALSE(f.StatusBar1->Visible());
    EXPECT_FALSE(f.Ruler()->Visible());
    EXPECT_FALSE(f.NewButton->Visible());
    checked = true;
    // Escape sent to the editor's own control sets the Cancel result at once.
    QTest::keyClick(f.Editor()->Window(), Qt::Key_Escape);
    EXPECT_EQ(f.ModalResult(), mrCancel) << "Escape closed it";
  }));
  // This guards against the posted callback never running, which would pass every check inside
  // without testing anything.
  EXPECT_TRUE(checked);
}

TEST_F(RichEditFormTest, TheOptionsGiveTheVisibleCommandsAndSeparators) {
  // Each row gives the options and the expected visibility of every command. The file separators
  // show in the rows that have Print or Page Setup, not with Save As alone.
  struct Case {
    TRichEditorOptions options;
    bool load, saveAs, print, pageSetup, saveExit, separator1, separator2, toolbar, ruler;
  } cases[] = {
      {{reoShowLoad, reoShowPrint, reoShowToolBar}, true, false, true, false, false, true, true, true, false},
      {{reoShowSaveAs, reoShowRuler}, false, true, false, false, false, false, false, false, true},
      {{reoShowSaveExit, reoShowPageSetup}, false, false, false, true, true, true, true, false, false},
      {{}, false, false, false, false, false, false, false, false, false},
  };
  auto* edit = place();
  ASSERT_TRUE(show());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.Mask());
    // The same control is reused, and each row replaces the whole option set before the form
    // opens.
    edit->EditorOptions = c.options;
    runEditor(edit, [&](TdcRichEditForm& f) {
      EXPECT_EQ(f.Load1->Visible, c.load);
      EXPECT_EQ(f.LoadButton1->Visible(), c.load);
      EXPECT_EQ(f.SaveAs1->Visible, c.saveAs);
      EXPECT_EQ(f.Print1->Visible, c.print);
      EXPECT_EQ(f.PrintButton->Visible(), c.print);
      EXPECT_EQ(f.PageSetup1->Visible, c.pageSetup);
      EXPECT_EQ(f.SaveExit1->Visible, c.saveExit);
      EXPECT_EQ(f.FileSeparator1->Visible, c.separator1);
      EXPECT_EQ(f.FileSeparator2->Visible, c.separator2);
      EXPECT_EQ(f.Toolbar->Visible(), c.toolbar);
      // The Toolbar menu entry is checked exactly when the bar shows.
      EXPECT_EQ(f.Toolbar1->Checked(), c.toolbar);
      EXPECT_EQ(f.Ruler()->Visible(), c.ruler);
      // The insert-object command is hidden in every row.
      EXPECT_FALSE(f.Insert1->Visible) << "no embedded objects";
    });
  }
}

TEST_F(RichEditFormTest, NewAsksTheClearWarningAndOkClearsAndMarksModified) {
  auto* edit = bound("Notes");
  ASSERT_TRUE(show());
  paint(edit);
  ScriptedMessageBoxes boxes;
  // The first New is refused with Cancel and changes nothing; the second is accepted with OK,
  // which empties the text and marks the editor modified.
  boxes.expect(mtConfirmation, dcIntlDefaults->UserMessages()->RichEditClearWarning, mrCancel);
  boxes.expect(mtConfirmation, dcIntlDefaults->UserMessages()->RichEditClearWarning, mrOk);
  runEditor(edit, [&](TdcRichEditForm& f) {
    f.NewButton->Click();
    EXPECT_FALSE(f.Editor()->Text().empty());
    EXPECT_FALSE(f.Editor()->Modified());
    f.NewButton->Click();
    EXPECT_EQ(f.Editor()->Text(), "");
    EXPECT_TRUE(f.Editor()->Modified());
    f.SetModalResult(mrOk);
  });
}

TEST_F(RichEditFormTest, AFontNameNotInstalledShowsInRed) {
  auto* edit = place();
  ASSERT_TRUE(show());
  runEditor(edit, [&](TdcRichEditForm& f) {
    f.Editor()->SetText("abc");
    f.Editor()->SelectAll();
    f.Editor()->changeSelectionAttributes([](qn::ui::CharacterAttributes& a) { a.name = "No Such Face 123"; });
    // The toolbar is refreshed by hand after each format change so the font combo reads the
    // selection.
    f.RefreshToolbarState();
    EXPECT_EQ(f.FontNameCombo->Text(), "No Such Face 123");
    // A face name that is not in the combo's list is drawn in red; picking the first name the
    // combo offers brings back the normal window-text colour.
    EXPECT_EQ(f.FontNameCombo->Font()->Color(), clRed);
    ASSERT_GT(f.FontNameCombo->Items()->Count(), 0);
    const AnsiString installed = f.FontNameCombo->Items()->Get(0);
    f.Editor()->changeSelectionAttributes([&](qn::ui::CharacterAttributes& a) { a.name = installed; });
    f.RefreshToolbarState();
    EXPECT_EQ(f.FontNameCombo->Font()->Color(), clWindowText);
  });
}

TEST_F(RichEditFormTest, TheColourMenuAppliesRedAndTheAutomaticColour) {
  auto* edit = place();
  // The control's own font colour, navy, is what the Automatic entry later gives back.
  edit->Font()->SetColor(clNavy);
  ASSERT_TRUE(show());
  runEditor(edit, [&](TdcRichEditForm& f) {
    f.Editor()->SetText("abc");
    f.Editor()->SelectAll();
    TMenuItem* red = nullptr;
    // The Red entry is found by its caption among the popup menu's items, and it is drawn by its
    // owner.
    for (int i = 0; i < f.PopupMenu1->Items()->Count(); ++i)
      if (f.PopupMenu1->Items()->Items(i)->Caption() == "Red") red = f.PopupMenu1->Items()->Items(i);
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->ownerDrawn());
    red->Click();
    EXPECT_EQ(f.Editor()->selectionAttributes().color, 0x0000FF);
    f.AutomaticColour->Click();
    // Automatic takes the calling control's font colour, not a fixed default.
    EXPECT_EQ(f.Editor()->selectionAttributes().color, clNavy);
  });
}

TEST_F(RichEditFormTest, TheToolbarFollowsABoldCentredSelectionAndCtrlBTogglesBold) {
  auto* edit = place();
  ASSERT_TRUE(show());
  runEditor(edit, [&](TdcRichEditForm& f) {
    f.Editor()->SetText("plain");
    f.Editor()->SelectAll();
    f.BoldButton->Click();
    f.CenterButton->Click();
    // A one-character selection inside the bold, centred text: the refresh presses Bold and
    // Center, releases Left, and enables Cut.
    f.Editor()->SetSelStart(2);
    f.Editor()->SetSelLength(1);
    f.RefreshToolbarState();
    EXPECT_TRUE(f.BoldButton->Down());
    EXPECT_TRUE(f.CenterButton->Down());
    EXPECT_FALSE(f.LeftButton->Down());
    EXPECT_TRUE(f.CutButton->Enabled());
    // Ctrl+B turns the selection back to plain, and the Bold button follows without a manual
    // refresh.
    QTest::keyClick(f.Editor()->Window(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(f.Editor()->selectionAttributes().bold);
    EXPECT_FALSE(f.BoldButton->Down());
    QTest::keyClick(f.Editor()->Window(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(f.ModalResult(), mrOk) << "Ctrl+S saves and exits";
  });
}

TEST_F(RichEditFormTest, AtThePrintersWidthTheEditorKeepsTheRulersWidthWhenTheFormIsResized) {
  ASSERT_TRUE(show());
  for (const TRichEditWidth width : {rewWindowSize, rewPrinterSize}) {
    auto* edit = place();
    edit->SetEditWidth(width);
    runEditor(edit, [&](TdcRichEditForm& f) {
      for (const int formWidth : {500, 900}) {
        f.SetWidth(formWidth);
        // At window width the editor fills the client area less 8 pixels, so the 500 and 900 forms
        // give different widths. At printer width it matches the ruler whatever the form's width.
        const int expected = width == rewPrinterSize ? f.Ruler()->Width() : f.ClientWidth() - 8;
        EXPECT_EQ(f.Editor()->Width(), expected) << "width " << width << ", form " << formWidth;
      }
      if (width == rewPrinterSize) { EXPECT_GT(f.Ruler()->Width(), 500) << "a page is wider than the narrow form"; }
    });
    // Each pass deletes its control so the next pass starts with a fresh one.
    delete edit;
  }
}

TEST_F(RichEditFormTest, AtThePrintersWidthTheFontBoxOffersOnlyFamiliesThePrinterCanDraw) {
  // This supplies a font family that is not scalable, as the assertions below check.
  const qn::ui::testing::BitmapOnlyFont bitmapOnly;
  const QString bitmapFamily = bitmapOnly.family();
  ASSERT_FALSE(bitmapFamily.isEmpty());
  ASSERT_FALSE(QFontDatabase::isScalable(bitmapFamily));
  const QString outlineFamily = qn::ui::testing::someScalableFamily();
  ASSERT_FALSE(outlineFamily.isEmpty());
  ASSERT_TRUE(show());
  for (const TRichEditWidth width : {rewWindowSize, rewPrinterSize}) {
    auto* edit = place();
    edit->SetEditWidth(width);
    runEditor(edit, [&](TdcRichEditForm& f) {
      TStrings* offered = f.FontNameCombo->Items();
      // The bitmap-only family is offered only at window width, while the scalable one is offered
      // at both widths.
      EXPECT_EQ(offered->IndexOf(bitmapFamily.toStdString()) >= 0, width == rewWindowSize) << "width " << width;
      EXPECT_GE(offered->IndexOf(outlineFamily.toStdString()), 0) << "width " << width;
    });
    delete edit;
  }
}

TEST_F(RichEditFormTest, EveryBarButtonShowsAPictureOfItsOwnAndNoCaption) {
  auto* edit = place();
  ASSERT_TRUE(show());
  runEditor(edit, [&](TdcRichEditForm& f) {
    // These are the speed buttons whose pictures are compared with one another.
    const TSpeedButton* buttons[] = {f.NewButton,   f.LoadButton1,  f.SaveAsButton,    f.PrintButton, f.FindButton,
                                     f.CutButton,   f.CopyButton,   f.PasteButton,     f.UndoButton,  f.RedoButton,
                                     f.BoldButton,  f.ItalicButton, f.UnderlineButton, f.LeftButton,  f.CenterButton,
                                     f.RightButton, f.BulletButton, f.SpeedButton1};
    std::vector<QImage> pictures;
    for (const TSpeedButton* b : buttons) {
      EXPECT_EQ(b->Caption(), "") << b->Name();
      ASSERT_FALSE(b->Glyph()->Empty()) << b->Name();
      // Each picture fits within its button's height.
      EXPECT_LE(b->Glyph()->Height(), b->Height()) << b->Name();
      const QImage picture = b->Glyph()->image();
      // Each picture is compared with those of the buttons before it, so two identical glyphs fail
      // on the second one.
      EXPECT_EQ(std::count(pictures.begin(), pictures.end(), picture), 0) << b->Name() << " looks like another button";
      pictures.push_back(picture);
    }
  });
}

TEST_F(RichEditFormTest, AMenuEntryShowsItsHintInStatusPanelOneUntilItsMenuCloses) {
  auto* edit = place();
  ASSERT_TRUE(show());
  runEditor(edit, [&](TdcRichEditForm& f) {
    // The form's menu is reached as the QMenuBar child of its window.
    auto* bar = f.Window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QMenu* editMenu = nullptr;
    for (QAction* top : bar->actions())
      if (top->menu() && QString(top->text()).remove('&') == "Edit") editMenu = top->menu();
    ASSERT_NE(editMenu, nullptr);
    editMenu->popup(f.Window()->mapToGlobal(QPoint(10, 10)));
    QAction* cut = nullptr;
    QAction* selectAll = nullptr;
    for (QAction* entry : editMenu->actions()) {
      const QString text = QString(entry->text()).remove('&');
      if (text.startsWith("Cut")) cut = entry;
      if (text.startsWith("Select All")) selectAll = entry;
    }
    ASSERT_TRUE(cut && selectAll);
    // Hovering an entry puts its long hint in panel 0: Cut shares the toolbar button's hint, and
    // Select All takes the long part of the localized hint.
    cut->hover();
    EXPECT_EQ(f.StatusBar1->Panels()->Items(0)->Text(), "Cuts the selection and puts it on the Clipboard")
        << "the hint of the toolbar's button";
    selectAll->hover();
    EXPECT_EQ(f.StatusBar1->Panels()->Items(0)->Text(), qn::ui::GetLongHint(dcIntlDefaults->RichEdit()->SelectAllHint));
    EXPECT_FALSE(f.StatusBar1->Panels()->Items(0)->Text().empty());
    editMenu->hide();
    // Closing the menu clears the panel.
    EXPECT_EQ(f.StatusBar1->Panels()->Items(0)->Text(), "") << "a closed menu leaves no hint";
  });
}

TEST_F(RichEditFormTest, StatusPanelOneShowsAButtonsHintAndTheLockKeysShowAndClear) {
  auto* edit = place();
  bool caps = true, num = true;
  // The lock-key reader is replaced with one driven by the two flags; the previous reader is kept
  // so it can be restored at the end.
  const auto previous = qn::ui::setLockKeyReader([&](qn::ui::LockKey k) { return k == qn::ui::LockKey::CapsLock ? caps : num; });
  ASSERT_TRUE(show());
  runEditor(edit, [&](TdcRichEditForm& f) {
    // This tells the hint service the mouse is over the Cut button, at a point inside it in screen
    // coordinates.
    qn::ui::mouseIsOver(f.CutButton, f.CutButton->ClientToScreen({2, 2}));
    EXPECT_EQ(f.StatusBar1->Panels()->Items(0)->Text(), "Cuts the selection and puts it on the Clipboard");
    EXPECT_EQ(f.StatusBar1->Panels()->Items(1)->Text(), "CAP");
    EXPECT_EQ(f.StatusBar1->Panels()->Items(2)->Text(), "NUM");
    caps = num = false;
    // A key press, here Shift, makes the form read the lock keys again, and with both flags false
    // panels 1 and 2 clear.
    QTest::keyClick(f.Editor()->Window(), Qt::Key_Shift);
    EXPECT_EQ(f.StatusBar1->Panels()->Items(1)->Text(), "");
    EXPECT_EQ(f.StatusBar1->Panels()->Items(2)->Text(), "");
  });
  // The hover state is reset so no later test sees the Cut button as under the mouse.
  qn::ui::mouseIsOver(nullptr, {0, 0});
  qn::ui::setLockKeyReader(previous);
}

}  // namespace
}  // namespace richedittest

namespace richedittest {
namespace {

// The editor over a short letter, with its toolbar, format bar and ruler, saved as a picture
// under build/screenshots to look at; the ruler's white band with its marks must be on it.
TEST_F(RichEditFormTest, APictureOfTheEditorShowsItsBarsAndRuler) {
  auto* edit = bound("Notes");
  ASSERT_TRUE(show());
  paint(edit);
  QImage picture;
  QImage ruler;
  runEditor(edit, [&](TdcRichEditForm& f) {
    // Pending layout and paint events run before the grab.
    QApplication::processEvents();
    picture = f.Window()->grab().toImage();
    ruler = f.Ruler()->Window()->grab().toImage();
  });
  ASSERT_FALSE(picture.isNull());
  // The folder is ../screenshots, relative to the executable's own folder.
  const std::string folder = Application->ExeName().substr(0, Application->ExeName().rfind('/')) + "/../screenshots";
  QDir().mkpath(QString::fromStdString(folder));
  EXPECT_TRUE(picture.save(QString::fromStdString(folder + "/rich_editor.png")));
  ASSERT_FALSE(ruler.isNull());
  int white = 0, black = 0;
  // Scans the ruler's middle row: more than half its pixels must be pure white for the band, and
  // more than 10 must be dark, with gray below 80, for the marks and labels.
  for (int x = 0; x < ruler.width(); ++x) {
    const QRgb p = ruler.pixel(x, ruler.height() / 2);
    white += p == qRgb(255, 255, 255);
    black += qGray(p) < 80;
  }
  EXPECT_GT(white, ruler.width() / 2) << "the ruler band";
  EXPECT_GT(black, 10) << "its marks and labels";
}

}  // namespace
}  // namespace richedittest

namespace richedittest {
namespace {

class RichEditFormFileTest : public RichEditFormTest {
 protected:
  // Each test gets its own scratch folder for the files it writes.
  std::string folder = qn::testing::makeScratchDir("rich-editor-files");
};

TEST_F(RichEditFormFileTest, SaveAsOverAnExistingFileAsksAndNoWritesNothing) {
  auto* edit = bound("Notes");
  ASSERT_TRUE(show());
  paint(edit);
  const std::string path = folder + "/letter.rtf";
  { std::ofstream(path) << "old"; }
  ScriptedDialogs dialogs;
  dialogs.expectSaveFile(FileDialogAnswer{path, 1});
  ScriptedMessageBoxes boxes;
  // Answering No to the overwrite question leaves the old content in the file.
  boxes.expect(mtConfirmation, "OK to overwrite " + path, mrNo);
  runEditor(edit, [&](TdcRichEditForm& f) { f.SaveAs1->Click(); });
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  EXPECT_EQ(dialogs.fileRequests()[0].defaultExtension, "rtf");
  EXPECT_FALSE(dialogs.fileRequests()[0].overwritePrompt) << "the editor's own question is the only one";
}

TEST_F(RichEditFormFileTest, ATxtNameGetsTheSameRichTextAndLoadsBackWithItsFormats) {
  auto* edit = bound("Notes");
  ASSERT_TRUE(show());
  paint(edit);
  ScriptedDialogs dialogs;
  // Saves twice, as a.rtf and then as a.txt with another dialog choice, then opens a.txt again.
  dialogs.expectSaveFile(FileDialogAnswer{folder + "/a.rtf", 1});
  dialogs.expectSaveFile(FileDialogAnswer{folder + "/a.txt", 2});
  dialogs.expectOpenFile(FileDialogAnswer{folder + "/a.txt", 2});
  qn::ui::RichTextContent loaded;
  runEditor(edit, [&](TdcRichEditForm& f) {
    f.SaveAs1->Click();
    f.SaveAs1->Click();
    // The editor is emptied first so the loaded content can only come from the file.
    f.Editor()->SetText("");
    f.Load1->Click();
    loaded = f.Editor()->content(0, f.Editor()->TextLength());
    // Cancel with the modified flag cleared closes without the exit warning and leaves the field
    // untouched.
    f.SetModalResult(mrCancel);
    f.Editor()->SetModified(false);
  });
  const auto read = [](const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Both files hold identical RTF bytes, whatever the extension.
  EXPECT_EQ(read(folder + "/a.txt"), read(folder + "/a.rtf"));
  EXPECT_EQ(read(folder + "/a.txt").compare(0, 5, "{\\rtf"), 0);
  EXPECT_EQ(loaded.plainText(), "*Dear client,\r\nthe hearing is set.");
  EXPECT_TRUE(loaded.paragraphs[0].runs[0].attributes.bold);
}

TEST_F(RichEditFormFileTest, APlainWindows1252TextFileLoadsAsPlainText) {
  auto* edit = place();
  ASSERT_TRUE(show());
  const std::string path = folder + "/menu.txt";
  { std::ofstream(path, std::ios::binary) << "caf\xe9 au lait"; }
  ScriptedDialogs dialogs;
  dialogs.expectOpenFile(FileDialogAnswer{path, 2});
  AnsiString text;
  runEditor(edit, [&](TdcRichEditForm& f) {
    f.LoadButton1->Click();
    text = f.Editor()->Text();
  });
  EXPECT_EQ(text, "caf\xe9 au lait");
}

}  // namespace
}  // namespace richedittest

// A control whose sizing fails while told to: the editor's layout must survive it.
class FailingSizeRichEdit : public TdcCustomRichEdit {
  QN_CLASS(FailingSizeRichEdit, TdcCustomRichEdit)
 public:
  using TdcCustomRichEdit::TdcCustomRichEdit;
  // This switch is shared by every instance and is turned on only during the form's opening in the
  // test below.
  static inline bool failing = false;

 protected:
  void BoundsChanged() override {
    TdcCustomRichEdit::BoundsChanged();
    // The base handling has already run, and only a control named RichEdit1 throws, only while
    // failing is set.
    if (failing && Name() == "RichEdit1") throw EInvalidOperation("no room");
  }
};

namespace richedittest {
namespace {

TEST_F(RichEditFormTest, AFailingLayoutShowsErrorInResizeOnce) {
  // Registering the class lets the editor create its own control of the caller's class.
  RegisterClass<FailingSizeRichEdit>();
  auto* edit = place<FailingSizeRichEdit>();
  ASSERT_TRUE(show());
  ScriptedMessageBoxes boxes;
  // Exactly one "Error in resize" box is expected, even if more than one bounds change fails.
  boxes.expect(mtCustom, "Error in resize");
  // The sizing fails from the form's own layout on.
  edit->OnInitDialog = [](TObject*, TForm*) { FailingSizeRichEdit::failing = true; };
  bool sameClass = false;
  runEditor(edit, [&](TdcRichEditForm& f) {
    // The switch is cleared as soon as the form runs, so only its opening layout fails.
    FailingSizeRichEdit::failing = false;
    sameClass = dynamic_cast<FailingSizeRichEdit*>(f.Editor()) != nullptr;
  });
  // The switch is cleared again in case the callback never ran, since the static flag outlives the
  // test.
  FailingSizeRichEdit::failing = false;
  EXPECT_TRUE(sameClass) << "the editor's control is of the caller's class";
  EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(RichEditFormTest, TheUserButtonsShowOnTheToolbarAndGoBackHidden) {
  auto* edit = place();
  auto* own = new TSpeedButton(form.get());
  own->SetParent(form.get());
  own->SetBounds(5, 5, 23, 22);
  own->SetVisible(false);
  // The caller's hidden button is lent to the editor's toolbar while the form is open.
  edit->UserSpeedButton1 = own;
  ASSERT_TRUE(show());
  runEditor(edit, [&](TdcRichEditForm& f) {
    EXPECT_EQ(own->Parent(), f.Toolbar);
    EXPECT_TRUE(own->Visible());
    // The button sits 32 pixels right of the Undo button's right edge, at the same top, and the
    // bevel for user buttons shows.
    EXPECT_EQ(own->Left(), f.UndoButton->Left() + f.UndoButton->Width() + 32);
    EXPECT_EQ(own->Top(), f.UndoButton->Top());
    EXPECT_TRUE(f.UserButtonBevel->Visible());
  });
  // Once the editor closes, the button is back on the test form and hidden again.
  EXPECT_EQ(own->Parent(), form.get());
  EXPECT_FALSE(own->Visible());
}

}  // namespace
}  // namespace richedittest
