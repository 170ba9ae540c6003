/*
 * Checks CreateDialogButton for the OK, Cancel and Help kinds. Whether it makes a plain TButton or
 * a GlyphButton follows dcIntlDefaults->OKCancelBitmapped, and the size follows the screen's
 * pixels per inch. Caption, modal result and cancel role follow the kind and the caption defaults.
 * Glyph buttons are also checked for their layout, their dialog font and a caption that scales
 * with density, and one modal run shows Escape reaching the Cancel button. TearDown undoes what
 * each test writes, so every test starts from the same defaults.
 */
#include "datagrid/dialogs/DialogButton.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <utility>

#include "datagrid/Intl.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/painting/FontConversion.h"
#include "framework/ui/testing/QtTestApplication.h"

namespace {

// Each test changes the library's switches and the screen's resolution; both come back after it.
class DialogButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Qt application must exist before Screen is read on the next line.
    qn::ui::testing::qtApplication();
    // Kept so TearDown can put back whatever resolution the tests set with SetPixelsPerInch.
    savedPixelsPerInch = Screen->PixelsPerInch();
    form.SetBounds(100, 100, 300, 200);
  }
  void TearDown() override {
    Screen->SetPixelsPerInch(savedPixelsPerInch);
    // A fresh TdcIntl, connected, is what puts back the switches the tests write through
    // dcIntlDefaults; the resolution is restored just before it.
    TdcIntl defaults(nullptr);
    defaults.SetConnected(true);
  }

  int savedPixelsPerInch = 96;
  TForm form{nullptr};
};

TEST_F(DialogButtonTest, SizeAndClassFollowTheSwitchAndTheScreenResolution) {
  struct Row {
    bool bitmapped;
    int pixelsPerInch;
    int width, height;
  };
  // Sizes scale by pixels per inch over 96. At 96 the button is 77 by 24 plain and 77 by 27
  // bitmapped; at 120 these become 96 by 30 and 96 by 34, since 27 times 1.25 is 33.75 and the
  // table expects 34. Only the height depends on the switch.
  for (const Row& row : {Row{false, 96, 77, 24}, Row{true, 96, 77, 27}, Row{false, 120, 96, 30}, Row{true, 120, 96, 34}}) {
    dcIntlDefaults->OKCancelBitmapped = row.bitmapped;
    Screen->SetPixelsPerInch(row.pixelsPerInch);
    for (int kind : {dbkOK, dbkCancel, dbkHelp}) {
      SCOPED_TRACE(std::to_string(row.pixelsPerInch) + (row.bitmapped ? " bitmapped " : " plain ") + std::to_string(kind));
      TButton* button = CreateDialogButton(&form, kind);
      // The switch alone decides the class, and it does so for all three kinds.
      EXPECT_EQ(dynamic_cast<GlyphButton*>(button) != nullptr, row.bitmapped);
      EXPECT_EQ(button->Width(), row.width);
      EXPECT_EQ(button->Height(), row.height);
      EXPECT_FALSE(button->Visible());
      EXPECT_EQ(button->Owner(), &form);
      EXPECT_EQ(button->Parent(), &form);
      // Each of the twelve passes deletes its button, so buttons do not pile up on the form.
      delete button;
    }
  }
}

TEST_F(DialogButtonTest, EachKindTakesItsCaptionResultAndRole) {
  struct Row {
    int kind;
    const char* caption;
    TModalResult result;
    bool cancel;
    GlyphButtonKind glyph;
  };
  // Changed captions prove that OK and Cancel take theirs from the defaults, while Help keeps
  // "Help" in both styles.
  dcIntlDefaults->BtnOKCaption = "&Accept";
  dcIntlDefaults->BtnCancelCaption = "Drop";
  for (bool bitmapped : {false, true}) {
    dcIntlDefaults->OKCancelBitmapped = bitmapped;
    for (const Row& row : {Row{dbkOK, "&Accept", mrOk, false, gbkOK}, Row{dbkCancel, "Drop", mrCancel, true, gbkCancel},
                           Row{dbkHelp, "Help", mrNone, false, gbkHelp}}) {
      SCOPED_TRACE(row.caption);
      TButton* button = CreateDialogButton(&form, row.kind);
      EXPECT_EQ(button->Caption(), row.caption);
      EXPECT_EQ(button->ModalResult(), row.result);
      EXPECT_EQ(button->Cancel(), row.cancel);
      EXPECT_FALSE(button->Default());
      // Plain buttons have no glyph kind, so this check runs only in the bitmapped pass.
      if (auto* glyph = dynamic_cast<GlyphButton*>(button)) {
        EXPECT_EQ(glyph->Kind(), row.glyph);
      }
      delete button;
    }
  }
}

TEST_F(DialogButtonTest, AGlyphButtonTakesTheDialogLayoutAndFont) {
  dcIntlDefaults->DialogFontStyle = TFontStyles{fsBold};
  // OKCancelBitmapped is not set here, so the cast succeeds only because the defaults restored by
  // TearDown make glyph buttons.
  auto* button = dynamic_cast<GlyphButton*>(CreateDialogButton(&form, dbkOK));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Margin(), 2);
  EXPECT_EQ(button->Spacing(), -1);
  EXPECT_EQ(button->NumGlyphs(), 2);
  EXPECT_FALSE(button->Glyph()->Empty());
  EXPECT_EQ(button->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(button->Font()->Color(), clWindowText);
  EXPECT_EQ(button->Font()->Style(), TFontStyles{fsBold});
}

// The caption is drawn as large as the dialog's own 8-point text at every density: 11 pixels at 96
// dots per inch, 13 at 120.
TEST_F(DialogButtonTest, AGlyphButtonsCaptionGrowsWithTheScreensDensity) {
  dcIntlDefaults->OKCancelBitmapped = true;
  // Eight points is 8 x dpi / 72 pixels: 10.67, 13.33 and 16 at 96, 120 and 144, which the table
  // expects as 11, 13 and 16.
  for (const auto& [pixelsPerInch, pixels] : {std::pair{96, 11}, std::pair{120, 13}, std::pair{144, 16}}) {
    SCOPED_TRACE(pixelsPerInch);
    Screen->SetPixelsPerInch(pixelsPerInch);
    // The dialog made at that density, as the program makes it there.
    TForm dialog{nullptr};
    TFont dialogText;
    dialogText.SetSize(8);
    for (int kind : {dbkOK, dbkCancel, dbkHelp}) {
      std::unique_ptr<TButton> button(CreateDialogButton(&dialog, kind));
      EXPECT_EQ(qn::ui::fontPixelSize(*button->Font(), pixelsPerInch), pixels);
      // Compared with a plain 8-point font measured at the same density, so the button text
      // matches the dialog's own text.
      EXPECT_EQ(qn::ui::fontPixelSize(*button->Font(), pixelsPerInch), qn::ui::fontPixelSize(dialogText, pixelsPerInch));
    }
  }
}

// Focus is on OK, yet Escape ends the modal loop through the Cancel button: runModal returns its
// mrCancel and its OnClick runs exactly once.
TEST_F(DialogButtonTest, EscapeEndsTheDialogThroughItsCancelButton) {
  TButton* ok = CreateDialogButton(&form, dbkOK);
  TButton* cancel = CreateDialogButton(&form, dbkCancel);
  // Moved aside so the two buttons, both created at the same place, do not overlap.
  cancel->SetLeft(100);
  int cancelClicks = 0;
  cancel->OnClick = [&cancelClicks](TObject*) { ++cancelClicks; };
  ok->Show();
  cancel->Show();
  // Queued to run once runModal's loop is going. It waits for the form to become active before it
  // focuses OK and posts the key.
  qn::ui::postCall([this, ok] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Window()));
    ok->SetFocus();
    qn::ui::postKeyStroke(VK_ESCAPE);
  });
  EXPECT_EQ(form.runModal(), mrCancel);
  EXPECT_EQ(cancelClicks, 1);
}

}  // namespace
