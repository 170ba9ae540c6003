/*
 * Builds the one image strip the navigator's buttons share when the navigator's unit starts, and
 * frees it when the unit stops; navButtonImages hands it out. The same start step registers the
 * button class and two dialog classes by name, so a button can create a missing dialog from its
 * class name.
 */
#include "datagrid/controls/NavButtonImages.h"

#include <memory>

#include "datagrid/filter/FilterDialog.h"
#include "datagrid/dialogs/LocateDialog.h"
#include "datagrid/controls/NavButton.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/TextCase.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/painting/ImageStrip.h"

namespace qn::datagrid {

namespace {

std::unique_ptr<ImageStrip>& sharedStrip() {
  static std::unique_ptr<ImageStrip> strip;
  return strip;
}

void addImage(ImageStrip& strip, const AnsiString& name) {
  BitmapImage bitmap;
  bitmap.LoadFromResourceName(name);
  strip.addMasked(bitmap, bitmap.TransparentColor());
}

std::unique_ptr<ImageStrip> loadStrip() {
  auto strip = std::make_unique<ImageStrip>(18, 18);
  // Two images per style in enum order from nbsFirst through nbsSearchDialog, so style s has its
  // enabled image at 2s and its disabled one at 2s + 1; nbsCustom gets none.
  for (int style = nbsFirst; style <= nbsSearchDialog; ++style) {
    const AnsiString prefix = "DC_DBN_" + UpperCase(navStyleName(static_cast<TdcNavButtonStyle>(style)));
    addImage(*strip, prefix + "_ENABLED");
    addImage(*strip, prefix + "_DISABLED");
  }
  return strip;
}

// The dialogs are found by class name, so the buttons can make the one their place lacks.
UnitRegistration unit(
    "datagrid/DBNavigator", {},
    [] {
      sharedStrip() = loadStrip();
      RegisterClass<TdcNavButton>();
      RegisterClass<TdcLocateDialog>();
      RegisterClass<TdcFilterDialog>();
    },
    [] { sharedStrip().reset(); });

}  // namespace

ImageStrip* navButtonImages() { return sharedStrip().get(); }

}  // namespace qn::datagrid
