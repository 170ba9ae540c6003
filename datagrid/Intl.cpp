/*
 * Keeps the library's one shared TdcIntl and lets placed TdcIntl components pass their texts into
 * it. The unit registration creates dcIntlDefaults, owned by Application, when the unit starts and
 * deletes it when the unit stops. The destructor clears the global, so that later delete sees
 * null. A placed instance copies itself into dcIntlDefaults through CopyToDefaults, either when
 * Connected is set or from Loaded if Connected was set while streaming in. The check-box style is
 * also passed on separately each time it changes.
 */
#include "datagrid/Intl.h"

#include "framework/base/ClassRegistry.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/kernel/Application.h"

TdcIntl* dcIntlDefaults = nullptr;

const EnumerationType kCheckBoxInGridStyleType{"TdcCheckBoxInGridStyle",
                                               {"cbStyleAuto", "cbStyleCheckmark", "cbStyleXmark"}};

namespace {

UnitRegistration unit(
    "datagrid/Intl", {"framework/ui/Application"},
    [] {
      RegisterClass<TdcIntl>();
      dcIntlDefaults = new TdcIntl(Application);
    },
    [] { delete dcIntlDefaults; });

}  // namespace

void TdcIntl::PublishProperties(PropertyPublisher<TdcIntl>& publish) {
  // The text objects are published with a getter only and held by const pointers, so they are
  // never replaced; only their texts change.
  publish.Object("Navigator", &TdcIntl::Navigator);
  publish.Object("SearchDialog", &TdcIntl::SearchDialog);
  publish.Object("LocateDialog", &TdcIntl::LocateDialog);
  publish.Object("MonthCalendar", &TdcIntl::MonthCalendar);
  publish.Object("FilterDialog", &TdcIntl::FilterDialog);
  publish.Object("RichEdit", &TdcIntl::RichEdit);
  publish.Object("UserMessages", &TdcIntl::UserMessages);
  publish.Boolean("OKCancelBitmapped", &TdcIntl::OKCancelBitmapped, &TdcIntl::OKCancelBitmapped);
  publish.String("BtnOKCaption", &TdcIntl::BtnOKCaption, &TdcIntl::BtnOKCaption);
  publish.String("BtnCancelCaption", &TdcIntl::BtnCancelCaption, &TdcIntl::BtnCancelCaption);
  publish.Enumeration("CheckBoxInGridStyle", kCheckBoxInGridStyleType, &TdcIntl::CheckBoxInGridStyle,
                      &TdcIntl::SetCheckBoxInGridStyle);
  publish.Integer("FilterMemoSize", &TdcIntl::FilterMemoSize, &TdcIntl::FilterMemoSize);
  publish.Boolean("UseLocateMethodForSearch", &TdcIntl::UseLocateMethodForSearch, &TdcIntl::UseLocateMethodForSearch);
  publish.Set("DialogFontStyle", kFontStyleType, &TdcIntl::DialogFontStyle, &TdcIntl::DialogFontStyle);
  publish.Integer("DefaultEpochYear", &TdcIntl::DefaultEpochYear, &TdcIntl::DefaultEpochYear);
  // ReopenTableOnCancelRange has no entry here, so stored forms never set it, though
  // CopyToDefaults still copies it.
  publish.Boolean("Connected", &TdcIntl::Connected, &TdcIntl::SetConnected);
}

TdcIntl::TdcIntl(TComponent* AOwner)
    : TComponent(AOwner),
      navigator_(std::make_unique<TdcDBNavigatorIntl>()),
      searchDialog_(std::make_unique<TdcSearchDialogIntl>()),
      locateDialog_(std::make_unique<TdcLocateDialogIntl>()),
      monthCalendar_(std::make_unique<TdcMonthCalendarIntl>()),
      filterDialog_(std::make_unique<TdcFilterDialogIntl>()),
      richEdit_(std::make_unique<TdcDBRichEditIntl>()),
      userMessages_(std::make_unique<TdcUserMessagesIntl>()) {}

TdcIntl::~TdcIntl() {
  // Once cleared, the unit's final delete of dcIntlDefaults deletes null, which does nothing.
  if (dcIntlDefaults == this) dcIntlDefaults = nullptr;
}

void TdcIntl::SetCheckBoxInGridStyle(TdcCheckBoxInGridStyle Value) {
  checkBoxInGridStyle_ = Value;
  // The check against this stops dcIntlDefaults from forwarding to itself, which also keeps the
  // call in CopyToDefaults from coming back here.
  if (connected_ && dcIntlDefaults && dcIntlDefaults != this) dcIntlDefaults->SetCheckBoxInGridStyle(Value);
}

void TdcIntl::SetConnected(bool Value) {
  connected_ = Value;
  // While being loaded the rest of the texts are not read yet: Loaded copies them all.
  if (Value && !ComponentState().Contains(csLoading)) CopyToDefaults();
}

void TdcIntl::Loaded() {
  TComponent::Loaded();
  // Runs after every published value has been read, so the copy carries the loaded texts.
  if (connected_) CopyToDefaults();
}

void TdcIntl::CopyToDefaults() {
  TdcIntl* target = dcIntlDefaults;
  // This also returns when dcIntlDefaults is null, that is, before the unit starts or after it
  // stops.
  if (!target || target == this) return;
  // Assign is called on the shared instance's own text objects, which are never replaced, so no
  // object is shared between instances.
  target->Navigator()->Assign(Navigator());
  target->SearchDialog()->Assign(SearchDialog());
  target->LocateDialog()->Assign(LocateDialog());
  target->MonthCalendar()->Assign(MonthCalendar());
  target->FilterDialog()->Assign(FilterDialog());
  target->RichEdit()->Assign(RichEdit());
  target->UserMessages()->Assign(UserMessages());
  target->BtnOKCaption = BtnOKCaption;
  target->BtnCancelCaption = BtnCancelCaption;
  target->OKCancelBitmapped = OKCancelBitmapped;
  // Goes through the setter rather than the field; on dcIntlDefaults itself the setter does not
  // forward any further.
  target->SetCheckBoxInGridStyle(CheckBoxInGridStyle());
  target->DialogFontStyle = DialogFontStyle;
  target->UseLocateMethodForSearch = UseLocateMethodForSearch;
  target->ReopenTableOnCancelRange = ReopenTableOnCancelRange;
  target->DefaultEpochYear = DefaultEpochYear;
  target->FilterMemoSize = FilterMemoSize;
}
