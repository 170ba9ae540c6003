#pragma once
// A complete demo setup in one folder: DIR/root, the machine root the program is started with
// (QN_ROOT=DIR/root), and DIR/data, a data folder holding every record file the program opens,
// seeded from the demo fixture where it needs data and empty elsewhere.
#include <filesystem>
#include <string>

#include "tools/Catalogue.h"

namespace qn::seed {

inline constexpr const char* kDemoWorkstationId = "01";

struct DemoSource {
  std::filesystem::path fixture;        // the demo's fixture folder
  std::filesystem::path programFolder;  // where the program and its templates live
};

// Refuses (SeedError) a folder that already holds a demo's root or data. Points this process's
// machine root at DIR/root while it writes the registry and the Windows folder.
void seedDemo(const tools::Catalogue& catalogue, const std::filesystem::path& dir, const DemoSource& source);

// Another workstation of the demo in DIR, as an office's second machine is set up: its machine
// root DIR/root<ID> naming the demo's data folder, with workstation id ID (two characters, not the
// demo's own), and its link to the demo's case-manager template. The files the program keeps per
// workstation in the data folder are left for the program to make, as on a new machine. Refuses
// (SeedError) a folder without a demo, a root that is not empty and an id that is not two
// characters. The root's path.
std::filesystem::path seedWorkstation(const std::filesystem::path& dir, const std::string& workstationId,
                                      const DemoSource& source);

}  // namespace qn::seed
