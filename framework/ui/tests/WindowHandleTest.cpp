/*
 * Checks that a form's handle is the id the OS window registry lists for it under its class name
 * and caption. Each control's handle is stable and distinct and leads back to its control through
 * FindControlByHandle. After a control is deleted, its handle finds nothing, while the other
 * controls' handles still resolve.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/ui/kernel/Application.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/richtext/RichEdit.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "platform/os/WindowRegistry.h"

namespace {

class THandleForm : public TForm {
  QN_CLASS(THandleForm, TForm)
 public:
  using TForm::TForm;
};

TEST(WindowHandleTest, AFormsHandleIsItsRegistryIdAndAControlsIsItsOwnUntilItGoes) {
  qn::ui::testing::qtApplication();
  // The application is initialised before a form exists, so the form's handle can be registered.
  Application->Initialize();
  THandleForm form(nullptr);
  form.SetCaption("Handles");
  const qn::os::WindowId formHandle = form.Handle();
  // The lookup uses the class name from QN_CLASS and the caption just set.
  const auto entry = qn::os::windowRegistry::find("THandleForm", "Handles");
  ASSERT_TRUE(entry);
  EXPECT_EQ(formHandle, entry->id);
  EXPECT_EQ(FindControlByHandle(formHandle), &form);

  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  auto* rich = new TRichEdit(&form);
  rich->SetParent(&form);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  const qn::os::WindowId editHandle = edit->Handle();
  EXPECT_EQ(edit->Handle(), editHandle) << "stable";
  const std::set<qn::os::WindowId> all = {formHandle, editHandle, rich->Handle(), button->Handle()};
  EXPECT_EQ(all.size(), 4u) << "each distinct";
  EXPECT_EQ(FindControlByHandle(editHandle), edit);
  EXPECT_EQ(FindControlByHandle(rich->Handle()), rich);
  // Zero and a number far above any handle given out both map to no control.
  EXPECT_EQ(FindControlByHandle(0), nullptr);
  EXPECT_EQ(FindControlByHandle(editHandle + 1000000), nullptr) << "never given here";

  const qn::os::WindowId richHandle = rich->Handle();
  delete rich;
  // The deleted rich edit's handle no longer resolves, while the edit's handle still finds the
  // edit.
  EXPECT_EQ(FindControlByHandle(richHandle), nullptr);
  EXPECT_EQ(FindControlByHandle(editHandle), edit);
}

}  // namespace
