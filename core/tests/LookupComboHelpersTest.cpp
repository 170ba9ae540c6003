// The lookup-combo helpers on a stand-in combo that publishes what the real one publishes.
#include "core/LookupComboHelpers.h"

#include <gtest/gtest.h>

#include "framework/base/PublishedProperties.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/kernel/WinControl.h"
#include "framework/ui/testing/QtTestApplication.h"

namespace {

using qn::ui::testing::qtApplication;

// This stands in for the combo's search-option set. It starts at 3, and the helper turns it to 0
// for off and 1 for on.
const EnumerationType SearchOptionType{"TSeqSearchOption", {"ssoEnabled", "ssoCaseSensitive"}};

// Stand-ins named as the lookup combo's own classes, so the helpers find them by class name.
class TdcDBCustomLookupCombo : public TWinControl {
  QN_PUBLISHED_CLASS(TdcDBCustomLookupCombo, TWinControl)
 public:
  // The list starts visible so the key test can see the helper hide it.
  explicit TdcDBCustomLookupCombo(TComponent* owner) : TWinControl(owner) { list->SetVisible(true); }
  // The list has no owner, so the combo frees it.
  ~TdcDBCustomLookupCombo() override { delete list; }
  bool showMatchText = true, autoDropDown = true;
  std::uint64_t searchOptions = 3;
  TWinControl* list = new TWinControl(nullptr);
};

// The helper sets these values through their published names, so the names must match the real
// combo's.
void TdcDBCustomLookupCombo::PublishProperties(PropertyPublisher<TdcDBCustomLookupCombo>& publish) {
  publish.Boolean("ShowMatchText", &TdcDBCustomLookupCombo::showMatchText, &TdcDBCustomLookupCombo::showMatchText);
  publish.Boolean("AutoDropDown", &TdcDBCustomLookupCombo::autoDropDown, &TdcDBCustomLookupCombo::autoDropDown);
  publish.Set("SeqSearchOptions", SearchOptionType, &TdcDBCustomLookupCombo::searchOptions,
              &TdcDBCustomLookupCombo::searchOptions);
  publish.Object("DropDownList", &TdcDBCustomLookupCombo::list);
}

// Only this class, not its base, is coloured by HighlightLookupCombos, as the last test checks.
class TdcDBLookupCombo : public TdcDBCustomLookupCombo {
  QN_CLASS(TdcDBLookupCombo, TdcDBCustomLookupCombo)
 public:
  using TdcDBCustomLookupCombo::TdcDBCustomLookupCombo;
};

TEST(LookupComboHelpers, MatchStateGoesOnAndOffAndTag210ClearsTheMatchPair) {
  qtApplication();
  // Tag 210 also zeroes both characters of LookupComboMatchPair when the match goes off; tag 0
  // leaves 'A' and 'B' in place.
  for (int tag : {0, 210}) {
    TdcDBLookupCombo combo(nullptr);
    combo.SetTag(tag);
    LookupComboMatchPair[0] = 'A';
    LookupComboMatchPair[1] = 'B';
    SetLookupComboMatch(&combo, false);
    EXPECT_FALSE(combo.showMatchText);
    EXPECT_FALSE(combo.autoDropDown);
    EXPECT_EQ(combo.searchOptions, 0u);
    EXPECT_EQ(LookupComboMatchPair[0], tag == 210 ? 0 : 'A') << tag;
    EXPECT_EQ(LookupComboMatchPair[1], tag == 210 ? 0 : 'B') << tag;
    SetLookupComboMatch(&combo, true);
    EXPECT_TRUE(combo.showMatchText);
    EXPECT_TRUE(combo.autoDropDown);
    EXPECT_EQ(combo.searchOptions, 1u);
  }
}

TEST(LookupComboHelpers, EditingAndMovingKeysTurnTheMatchOffAndHideTheList) {
  qtApplication();
  const struct {
    WORD key;
    const char* text;
    bool off;
  } cases[] = {
      {VK_BACK, "AB", true}, {VK_DELETE, "AB", true}, {VK_LEFT, "AB", true}, {VK_HOME, "AB", true},
      {VK_RIGHT, "AB", true}, {VK_END, "AB", true},  {0, "  ", true},       {0, "AB", false},
      {'A', "", false},
  };
  // Backspace, Delete and the Left, Right, Home and End keys turn the match off and hide the list.
  // A key of 0 does so only when the text is blank, and 'A' on empty text does not. The key itself
  // is never changed.
  for (const auto& c : cases) {
    TdcDBLookupCombo combo(nullptr);
    combo.SetText(c.text);
    WORD key = c.key;
    LookupComboKeyPress(&combo, key);
    EXPECT_EQ(combo.showMatchText, !c.off) << c.key << " '" << c.text << "'";
    EXPECT_EQ(combo.list->Visible(), !c.off) << c.key << " '" << c.text << "'";
    EXPECT_EQ(key, c.key);
  }
}

TEST(LookupComboHelpers, OnlyTheFormsLookupCombosAreHighlighted) {
  qtApplication();
  TForm form(nullptr);
  auto* lookup = new TdcDBLookupCombo(&form);
  auto* custom = new TdcDBCustomLookupCombo(&form);
  HighlightLookupCombos(&form);
  EXPECT_EQ(lookup->list->Color(), clYellow);
  EXPECT_EQ(lookup->list->Font()->Color(), clMaroon);
  EXPECT_NE(custom->list->Color(), clYellow);
}

}  // namespace
