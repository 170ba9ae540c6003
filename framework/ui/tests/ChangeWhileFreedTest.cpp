// A form part that is freed tells its handlers of no change its going children make: a data-aware
// edit clears its text as its link lets go, and its change handler would read controls of the
// part already freed (the children go the last first).
#include <gtest/gtest.h>

#include <functional>

#include "framework/ui/controls/Edit.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/tests/FormTestSupport.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

// An edit that empties itself as it goes, as a data-aware edit does when its link lets go.
class TEmptiedAsItGoes : public TEdit {
  QN_CLASS(TEmptiedAsItGoes, TEdit)
 public:
  using TEdit::TEdit;
  ~TEmptiedAsItGoes() override { SetText(""); }
};

// A windowless control that empties a sibling edit as it goes.
class TEmptiesEditAsItGoes : public TTestGraphic {
  QN_CLASS(TEmptiesEditAsItGoes, TTestGraphic)
 public:
  TEmptiesEditAsItGoes(TComponent* owner, TWinControl* parent, TEdit* edit) : TTestGraphic(owner, parent), edit_(edit) {}
  ~TEmptiesEditAsItGoes() override { edit_->SetText(""); }

 private:
  TEdit* edit_;
};

// A shown form: a panel holding the edit and, created after it and so freed before it, whatever
// the case adds, then a speed-button-like control the edit's handler reads.
struct FormPart {
  TTestForm* form = new TTestForm;
  TTestPanel* panel = new TTestPanel(form, form, "Panel1");
  TEdit* edit = nullptr;
  TTestGraphic* button = nullptr;
  int changes = 0;
  int buttonLeftSeen = 0;

  // After the case has placed its edit (and what else it needs).
  void finish() {
    button = new TTestGraphic(form, panel);
    edit->OnChange = [this](TObject*) {
      ++changes;
      buttonLeftSeen = button->Left();
    };
    EXPECT_TRUE(showActive(*form));
  }
};

TEST(ChangeWhileFreedTest, ChangesMadeWhileAFormPartGoesReachNoneOfItsHandlers) {
  qtApplication();
  const struct {
    const char* name;
    std::function<void(FormPart&)> build;
  } cases[] = {
      {"the edit empties itself as it goes",
       [](FormPart& part) {
         part.edit = new TEmptiedAsItGoes(part.form);
         part.edit->SetParent(part.panel);
       }},
      {"a sibling freed before it empties the edit",
       [](FormPart& part) {
         part.edit = new TEdit(part.form);
         part.edit->SetParent(part.panel);
         new TEmptiesEditAsItGoes(part.form, part.panel, part.edit);
       }},
  };
  for (const auto& c : cases) {
    FormPart part;
    c.build(part);
    part.finish();
    // While the part lives its handler hears every change.
    part.edit->SetText("typed");
    ASSERT_EQ(part.changes, 1) << c.name;
    delete part.form;
    EXPECT_EQ(part.changes, 1) << c.name;
  }
}

}  // namespace
}  // namespace qn::ui::testing
