#include "tools/qnseed/Demo.h"

#include <cstdlib>
#include <fstream>

#include "tools/qnseed/DataSeeding.h"
#include "tools/qnseed/DemoMachine.h"
#include "tools/qnseed/RecordFiles.h"
#include "tools/qnseed/SeedError.h"
#include "tools/qnseed/Templates.h"

namespace qn::seed {
namespace fs = std::filesystem;
namespace {

bool holdsSomething(const fs::path& dir) { return fs::exists(dir) && !fs::is_empty(dir); }

// The files the fixture leaves out, made empty, so every file the program opens is there.
void addEmptyFiles(const tools::Catalogue& catalogue, const fs::path& data) {
  for (const catalogue::CatalogueEntry& entry : catalogue.entries)
    for (const std::string& pattern : entry.files)
      if (std::optional<std::string> name = concreteFileName(pattern, kDemoWorkstationId);
          name && !recordFileExists(data / *name)) {
        fs::create_directories((data / *name).parent_path());
        createRecordFile(catalogue, entry, data / *name, false);
      }
}

// A workstation's case-manager link, added to the demo's: template 1, its files already
// converted, so the program neither asks for a template nor rewrites the case-manager files on
// its first run.
void addTemplateLink(const fs::path& cmdata, const std::string& workstationId) {
  std::ofstream out(cmdata / "CLCA.IDX", std::ios::binary | std::ios::app);
  out << workstationId << "   " << "  1" << "*\n";
  if (!out) throw SeedError("cannot write " + (cmdata / "CLCA.IDX").string());
}

DemoFolders demoFolders(const fs::path& absolute, const DemoSource& source) {
  return {absolute / "data", absolute / "reports", absolute / "history", fs::absolute(source.programFolder)};
}

// The machine root of the workstation, pointed at by this process's QN_ROOT while it is written.
void writeMachineRoot(const fs::path& root, const DemoFolders& folders, const std::string& workstationId) {
  fs::create_directories(root);
  ::setenv("QN_ROOT", root.c_str(), 1);
  writeDemoMachine(folders, workstationId);
}

}  // namespace

void seedDemo(const tools::Catalogue& catalogue, const fs::path& dir, const DemoSource& source) {
  const fs::path absolute = fs::absolute(dir).lexically_normal();
  const fs::path root = absolute / "root";
  const DemoFolders folders = demoFolders(absolute, source);
  for (const fs::path& part : {root, folders.data})
    if (holdsSomething(part)) throw SeedError(part.string() + " is not empty; a demo is seeded into a new folder only");

  seedData(catalogue, source.fixture, folders.data);
  addEmptyFiles(catalogue, folders.data);
  writeTemplates(catalogue, TemplateHome::DataFolder, folders.data);
  addTemplateLink(folders.data / "cmdata", kDemoWorkstationId);
  fs::create_directories(folders.reports);
  fs::create_directories(folders.history);
  writeMachineRoot(root, folders, kDemoWorkstationId);
}

fs::path seedWorkstation(const fs::path& dir, const std::string& workstationId, const DemoSource& source) {
  const fs::path absolute = fs::absolute(dir).lexically_normal();
  const DemoFolders folders = demoFolders(absolute, source);
  if (workstationId.size() != 2 || workstationId == kDemoWorkstationId)
    throw SeedError("a workstation id is two characters other than the demo's " + std::string(kDemoWorkstationId));
  if (!fs::is_directory(folders.data / "cmdata")) throw SeedError(absolute.string() + " holds no demo");
  const fs::path root = absolute / ("root" + workstationId);
  if (holdsSomething(root)) throw SeedError(root.string() + " is not empty; a workstation is seeded into a new folder only");
  addTemplateLink(folders.data / "cmdata", workstationId);
  writeMachineRoot(root, folders, workstationId);
  return root;
}

}  // namespace qn::seed
