#include "acceptance/formcheck/KnownFormFaults.h"

namespace formcheck {

// The form check's findings still to mend, by the case-screen and calendar issues: each goes when
// its fault is mended. Found by the check as it learnt to see lists, titles and captions:
// - the calendar search's item filter (CaseDescriptionF.ComboBox1) gets only the band's rest and
//   shows a chosen code, not its items' names;
// - the electronic billing codes dialog (EBF2F) is narrower than its title at 120 dots per inch.
const std::vector<KnownFormFault>& knownFormFaults() {
  static const std::vector<KnownFormFault> faults = {
  {"calendar", "calendar month view", 120, 1024, "CaseDescriptionF.ComboBox1", "narrower than its longest item"},
  {"calendar", "calendar month view", 120, 1280, "CaseDescriptionF.ComboBox1", "narrower than its longest item"},
  {"calendar", "calendar month view", 96, 1024, "CaseDescriptionF.ComboBox1", "narrower than its longest item"},
  {"calendar", "calendar month view", 96, 1280, "CaseDescriptionF.ComboBox1", "narrower than its longest item"},
  {"calendar", "calendar search", 120, 1024, "CaseDescriptionF.ComboBox1", "narrower than its longest item"},
  {"calendar", "calendar search", 120, 1280, "CaseDescriptionF.ComboBox1", "narrower than its longest item"},
  {"calendar", "calendar search", 96, 1024, "CaseDescriptionF.ComboBox1", "narrower than its longest item"},
  {"calendar", "calendar search", 96, 1280, "CaseDescriptionF.ComboBox1", "narrower than its longest item"},
  {"case screen", "case screen with a dummy", 120, 1024, "EBF2F", "title longer than its bar"},
  {"case screen", "case screen with a dummy", 120, 1280, "EBF2F", "title longer than its bar"},
  {"case screen", "case screen with a matter", 120, 1024, "EBF2F", "title longer than its bar"},
  {"case screen", "case screen with a matter", 120, 1280, "EBF2F", "title longer than its bar"},
  {"case screen", "case screen with addresses", 120, 1024, "EBF2F", "title longer than its bar"},
  {"case screen", "case screen with addresses", 120, 1280, "EBF2F", "title longer than its bar"},
  {"case screen", "case screen", 120, 1024, "EBF2F", "title longer than its bar"},
  {"case screen", "case screen", 120, 1280, "EBF2F", "title longer than its bar"},
  };
  return faults;
}

}  // namespace formcheck
