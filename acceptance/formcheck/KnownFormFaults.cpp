#include "acceptance/formcheck/KnownFormFaults.h"

#include <iterator>
#include <string>
#include <utility>

namespace formcheck {

// The form check's findings still to mend, each going when its fault is mended:
// - a matter's notes (NotesF, ADAMS-1 has some) cover part of the main window. The window stands
//   centred at its designed size and the notes keep their width, so on a 1280x1024 screen no side
//   of the window has the room for them at either density (nor on 1024x768, which the window nearly
//   fills): they come up in the corner where they cover the least of it, clear of its buttons and
//   the matter's client and suffix (NotesPlacement.h). Notes short enough for the room under the
//   window would show a handful of lines at 120 dots per inch; a window placed off centre changes
//   what the window's layout says.
// - at 120 dots per inch on 1024x768 the window leaves the notes no place clear of both its buttons
//   and the matter's suffix: they keep the buttons clear.
// - the matter's sales-tax and retainer-transfer frames hold their boxes' captions on the line
//   under the frame's caption, on every screen that shows a matter: the frames are as tall as the
//   window's layout makes their panels, and the room below the caption is one box high. Mending
//   it takes panels taller than that layout gives them, or frames without a caption.
namespace {

void addTheMattersFramedBoxes(std::vector<KnownFormFault>& faults) {
  const std::pair<const char*, const char*> framed[] = {
      {"FCSalesTaxF.LabelCBFees", "GroupBoxTax"},         {"FCSalesTaxF.LabelCBDirectCosts", "GroupBoxTax"},
      {"FCSalesTaxF.LabelCBIndirectCosts", "GroupBoxTax"}, {"FCSalesTaxF.Label1", "GBFinanceCharge"},
      {"BillingBoxF.LabelRTFees", "RTGroupBox"},          {"BillingBoxF.LabelRTDirectCosts", "RTGroupBox"},
      {"BillingBoxF.LabelRTIndirectCosts", "RTGroupBox"}, {"BillingBoxF.LabelRTFinanceCharges", "RTGroupBox"},
      {"BillingBoxF.LabelRTSalesTax", "RTGroupBox"},
  };
  static const std::vector<std::string> lines = [&] {
    std::vector<std::string> what;
    for (const auto& [where, frame] : framed) what.push_back(std::string("against the line of its frame ") + frame);
    return what;
  }();
  for (const char* screen : {"case screen with a matter", "case screen with addresses", "case screen with a dummy",
                             "case screen with the case grid", "case screen with the billing codes"})
    for (int dotsPerInch : {96, 120})
      for (int screenWidth : {1280, 1024})
        for (std::size_t i = 0; i < std::size(framed); ++i)
          faults.push_back({"case screen", screen, dotsPerInch, screenWidth, framed[i].first, lines[i].c_str()});
}

}  // namespace

const std::vector<KnownFormFault>& knownFormFaults() {
  static const std::vector<KnownFormFault> faults = [] {
    std::vector<KnownFormFault> all = {
  {"case screen", "case screen with the billing codes", 120, 1024, "NotesF", "covers the main window"},
  {"case screen", "case screen with the billing codes", 120, 1024, "NotesF", "covers the main window's CaseSuffix"},
  {"case screen", "case screen with the billing codes", 120, 1280, "NotesF", "covers the main window"},
  {"case screen", "case screen with the billing codes", 96, 1024, "NotesF", "covers the main window"},
  {"case screen", "case screen with the billing codes", 96, 1280, "NotesF", "covers the main window"},
  {"case screen", "case screen with the case grid", 120, 1024, "NotesF", "covers the main window"},
  {"case screen", "case screen with the case grid", 120, 1024, "NotesF", "covers the main window's CaseSuffix"},
  {"case screen", "case screen with the case grid", 120, 1280, "NotesF", "covers the main window"},
  {"case screen", "case screen with the case grid", 96, 1024, "NotesF", "covers the main window"},
  {"case screen", "case screen with the case grid", 96, 1280, "NotesF", "covers the main window"},
    };
    addTheMattersFramedBoxes(all);
    return all;
  }();
  return faults;
}

}  // namespace formcheck
