/*
 * Tests of TextLabel placed on a hidden TTestForm at 10,10 with a 65x13 size. They cover
 * auto-sizing, word wrap, how the accelerator is picked from ampersands, painting read back from a
 * grab of the form, and following a focus control through its deletion. Alt+letter tests check
 * when a label hands focus to its control. The last group checks that a label on a hidden form
 * does no measuring until it is shown, and then ends at the bounds the same steps give on a shown
 * form, whichever size is read first.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <functional>
#include <QWidget>

#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

class TextLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    form = new TTestForm;
    label = new TextLabel(form);
    label->SetParent(form);
    label->SetBounds(10, 10, 65, 13);
  }
  void TearDown() override { delete form; }
  // The form is grabbed afresh on each call, so a pixel reflects any repaint since the last read.
  QRgb pixelAt(int x, int y) { return form->Window()->grab().toImage().pixel(x, y); }

  TTestForm* form;
  TextLabel* label;
};

// The width grows with a longer caption because auto-sizing is on by default; once it is off, the
// explicit width of 40 stays when the caption changes.
TEST_F(TextLabelTest, AutoSizeFitsTheCaptionAndFollowsItsChanges) {
  label->SetCaption("Short");
  const int shortWidth = label->Width();
  label->SetCaption("A much longer caption");
  EXPECT_GT(label->Width(), shortWidth);
  EXPECT_GT(label->Height(), 0);
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 40, 30);
  label->SetCaption("Short");
  EXPECT_EQ(label->Width(), 40);
}

// Wrapping keeps the set width of 40 and breaks the caption over more lines, so only the height
// grows.
TEST_F(TextLabelTest, WrappingAtWordsKeepsTheWidthAndGrowsTheHeight) {
  label->SetCaption("one two three four five six");
  const int oneLine = label->Height();
  label->SetWidth(40);
  label->SetWordWrap(true);
  EXPECT_EQ(label->Width(), 40);
  EXPECT_GT(label->Height(), oneLine);
}

TEST_F(TextLabelTest, TheAcceleratorIsTheLetterAfterASingleAmpersand) {
  struct Row {
    const char* caption;
    bool showAccel;
    char accelerator;
  };
  // "&&" is a literal ampersand, the letter after a single "&" is returned in upper case ("&le"
  // gives 'L'), and with accelerator marks off no letter is returned.
  for (const Row& row : {Row{"&Name", true, 'N'}, Row{"Fi&le no.", true, 'L'}, Row{"A && B", true, 0},
                         Row{"Tom && &Jerry", true, 'J'}, Row{"&Name", false, 0}, Row{"Name", true, 0}}) {
    SCOPED_TRACE(row.caption);
    label->SetShowAccelChar(row.showAccel);
    label->SetCaption(row.caption);
    EXPECT_EQ(label->AcceleratorChar(), row.accelerator);
  }
}

TEST_F(TextLabelTest, PaintsItsColourUnlessTransparent) {
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 60, 20);
  label->SetColor(clRed);
  label->SetCaption("");
  form->Show();
  // (50,25) lies inside the 60x20 label at 10,10; with an empty caption the whole area shows its
  // red.
  EXPECT_EQ(pixelAt(50, 25), qRgb(255, 0, 0));
  label->SetTransparent(true);
  // (150,150) lies outside the label, so it shows the form's own background for comparison.
  EXPECT_EQ(pixelAt(50, 25), pixelAt(150, 150)) << "the form shows through";
}

TEST_F(TextLabelTest, AFreedFocusControlIsForgotten) {
  auto* target = new TTestEdit(form, form);
  label->SetFocusControl(target);
  EXPECT_EQ(label->FocusControl(), target);
  // Deleting the control must clear the label's reference, or FocusControl would return a dangling
  // pointer.
  delete target;
  EXPECT_EQ(label->FocusControl(), nullptr);
}

TEST_F(TextLabelTest, OnlyAShownEnabledLabelOverAFocusableControlTakesItsAccelerator) {
  auto* first = new TTestEdit(form, form, "First");
  auto* named = new TTestEdit(form, form, "Named");
  named->SetTop(40);
  // A label inside a panel counts as well as one on the form.
  auto* panel = new TTestPanel(form, form, "Panel");
  panel->SetBounds(0, 100, 200, 60);
  label->SetParent(panel);
  label->SetCaption("&Named");
  label->SetFocusControl(named);
  form->Show();
  form->Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));

  struct Row {
    const char* what;
    std::function<void()> arrange;
    bool moves;
  };
  // Each row breaks exactly one condition after the loop below resets them all; only the last row
  // leaves every condition met.
  const std::vector<Row> rows{
      {"hidden label", [&] { label->Hide(); }, false},
      {"disabled label", [&] { label->SetEnabled(false); }, false},
      {"disabled control", [&] { named->SetEnabled(false); }, false},
      {"no accelerator marks", [&] { label->SetShowAccelChar(false); }, false},
      {"another letter", [&] { label->SetCaption("Na&med"); }, false},
      {"shown and enabled", [] {}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    label->Show();
    label->SetEnabled(true);
    label->SetShowAccelChar(true);
    label->SetCaption("&Named");
    named->SetEnabled(true);
    first->SetFocus();
    row.arrange();
    // Alt+N goes to the first edit, which holds focus, so the focus can only move if the label
    // passes it on.
    QTest::keyClick(first->lineEdit(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(named->Focused(), row.moves);
    EXPECT_EQ(first->Focused(), !row.moves);
  }
}

// Counts the label's moves and resizes.
class CountingLabel : public TextLabel {
 public:
  using TextLabel::TextLabel;
  int boundsChanges = 0;

 protected:
  void BoundsChanged() override {
    // Counted before the base class runs, so the count includes changes the base handler goes on
    // to cause.
    ++boundsChanges;
    TextLabel::BoundsChanged();
  }
};

// Steps on a label; a label on a form not shown must end where the same steps leave one on a
// shown form, whichever of its sizes is read first.
struct LabelSteps {
  const char* what;
  std::function<void(TextLabel*)> steps;
};

const std::vector<LabelSteps>& labelStepCases() {
  // Built once and shared; each entry gets a fresh label, so steps never carry over between cases.
  static const std::vector<LabelSteps> cases{
      {"caption", [](TextLabel* l) { l->SetCaption("A much longer caption than the default"); }},
      {"caption then bounds outright",
       [](TextLabel* l) {
         l->SetCaption("A much longer caption than the default");
         l->SetBounds(5, 6, 40, 30);
       }},
      {"bounds outright then caption",
       [](TextLabel* l) {
         l->SetBounds(5, 6, 40, 30);
         l->SetCaption("Wider than forty pixels for sure");
       }},
      {"caption then a new left",
       [](TextLabel* l) {
         l->SetCaption("A much longer caption than the default");
         l->SetLeft(33);
       }},
      {"caption then sizing ends",
       [](TextLabel* l) {
         l->SetCaption("A much longer caption than the default");
         l->SetAutoSize(false);
         l->SetCaption("x");
       }},
      {"wrapping at words",
       [](TextLabel* l) {
         l->SetCaption("one two three four five six seven");
         l->SetWidth(50);
         l->SetWordWrap(true);
       }},
      {"bigger font",
       [](TextLabel* l) {
         l->SetCaption("Some caption");
         l->Font()->SetSize(20);
       }},
  };
  return cases;
}

TEST_F(TextLabelTest, ALabelOnAHiddenFormHasTheSizeItWouldHaveShown) {
  form->Show();
  for (const LabelSteps& row : labelStepCases()) {
    SCOPED_TRACE(row.what);
    auto* shown = new TextLabel(form);
    shown->SetParent(form);
    row.steps(shown);
    // Cases 0 to 2 read width, height or the whole rect first, case 3 shows the hidden form first;
    // every case then compares the full rect.
    for (int readFirst = 0; readFirst < 4; ++readFirst) {
      SCOPED_TRACE(readFirst);
      // A new hidden form per pass, so one pass's reading cannot have fitted the label used by the
      // next.
      TTestForm hidden;
      auto* label = new TextLabel(&hidden);
      label->SetParent(&hidden);
      row.steps(label);
      switch (readFirst) {
        case 0: EXPECT_EQ(label->Width(), shown->Width()); break;
        case 1: EXPECT_EQ(label->Height(), shown->Height()); break;
        case 2: EXPECT_EQ(label->BoundsRect(), shown->BoundsRect()); break;
        default: hidden.Show(); break;
      }
      EXPECT_EQ(label->BoundsRect(), shown->BoundsRect());
    }
    // The shown label is deleted per case so the next case starts with only its own label on the
    // form.
    delete shown;
  }
}

TEST_F(TextLabelTest, AHiddenLabelFitsItsCaptionWhenItComesToShowNotAtEachChange) {
  auto* counted = new CountingLabel(form);
  counted->SetParent(form);
  counted->SetCaption("First");
  counted->SetCaption("The second caption");
  counted->Font()->SetSize(14);
  // Two caption changes and a font change on a hidden form leave the count at 0; showing fits once
  // (1), a change while shown fits at once (2).
  EXPECT_EQ(counted->boundsChanges, 0) << "nothing measured while the form is hidden";
  form->Show();
  EXPECT_EQ(counted->boundsChanges, 1) << "fitted once as the form shows";
  const TRect fitted = counted->BoundsRect();
  counted->SetCaption("A third caption, longer than the second");
  EXPECT_EQ(counted->boundsChanges, 2) << "a shown label fits at once";
  EXPECT_GT(counted->Width(), fitted.Width());

  // A label shown by its own Show, on a shown form, fits then too.
  counted->Hide();
  counted->SetCaption("x");
  // While the label is hidden, the "x" caption is not measured; showing it fits it (3) to a width
  // below the earlier one.
  EXPECT_EQ(counted->boundsChanges, 2);
  counted->Show();
  EXPECT_EQ(counted->boundsChanges, 3);
  EXPECT_LT(counted->Width(), fitted.Width());
}

TEST_F(TextLabelTest, ALabelFittedAsItsFormShowsPaintsItsWholeCaption) {
  label->SetColor(clRed);
  label->SetCaption("WWWWWWWWWWWWWWWWWWWWWWWW");
  form->Show();
  // 24 Ws far exceed the 65 it was made with, so a width above 85 shows the fitting took place
  // when the form appeared.
  ASSERT_GT(label->Width(), 65 + 20) << "wider than the size the label was made with";
  // Two pixels inside the fitted right edge must be red, so the paint covered the fitted width,
  // not the original 65.
  EXPECT_EQ(pixelAt(label->Left() + label->Width() - 2, label->Top() + 1), qRgb(255, 0, 0))
      << "its colour reaches its fitted right edge";
}

}  // namespace
}  // namespace qn::ui::testing
