#include "acceptance/formcheck/KnownFormFaults.h"

namespace formcheck {

// The form check's findings still to mend, by the case-screen and calendar issues: each goes when
// its fault is mended. Found by the check as it learnt to see lists, titles and captions:
// - the narrative chooser's list (NarrDscF.ListBox1) cuts its longest narratives;
// - while ADAMS-3's addresses are open the header shows Edit1 to Edit3 over its own boxes (not yet
//   looked into).
const std::vector<KnownFormFault>& knownFormFaults() {
  static const std::vector<KnownFormFault> faults = {
  {"case screen", "case screen with a matter", 120, 1024, "NarrDscF.ListBox1", "narrower than its longest item"},
  {"case screen", "case screen with a matter", 120, 1280, "NarrDscF.ListBox1", "narrower than its longest item"},
  {"case screen", "case screen with a matter", 96, 1024, "NarrDscF.ListBox1", "narrower than its longest item"},
  {"case screen", "case screen with a matter", 96, 1280, "NarrDscF.ListBox1", "narrower than its longest item"},
  {"case screen", "case screen with addresses", 120, 1024, "ClientCaseLookF1.CaseSuffix", "overlaps Edit3"},
  {"case screen", "case screen with addresses", 120, 1024, "ClientCaseLookF1.ClientCode", "overlaps Edit1"},
  {"case screen", "case screen with addresses", 120, 1024, "ClientCaseLookF1.ClientName", "overlaps Edit2"},
  {"case screen", "case screen with addresses", 120, 1280, "ClientCaseLookF1.CaseSuffix", "overlaps Edit3"},
  {"case screen", "case screen with addresses", 120, 1280, "ClientCaseLookF1.ClientCode", "overlaps Edit1"},
  {"case screen", "case screen with addresses", 120, 1280, "ClientCaseLookF1.ClientName", "overlaps Edit2"},
  {"case screen", "case screen with addresses", 96, 1024, "ClientCaseLookF1.CaseSuffix", "overlaps Edit3"},
  {"case screen", "case screen with addresses", 96, 1024, "ClientCaseLookF1.ClientCode", "overlaps Edit1"},
  {"case screen", "case screen with addresses", 96, 1024, "ClientCaseLookF1.ClientName", "overlaps Edit2"},
  {"case screen", "case screen with addresses", 96, 1280, "ClientCaseLookF1.CaseSuffix", "overlaps Edit3"},
  {"case screen", "case screen with addresses", 96, 1280, "ClientCaseLookF1.ClientCode", "overlaps Edit1"},
  {"case screen", "case screen with addresses", 96, 1280, "ClientCaseLookF1.ClientName", "overlaps Edit2"},
  };
  return faults;
}

}  // namespace formcheck
