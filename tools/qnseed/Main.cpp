// qnseed: builds data folders, the program's templates and the demo setup from the record-file
// catalogue the program carries and readable fixtures.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "resources/reader/CatalogueEntry.h"
#include "tools/Catalogue.h"
#include "tools/qnseed/DataSeeding.h"
#include "tools/qnseed/Demo.h"
#include "tools/qnseed/SpellFiles.h"
#include "tools/qnseed/Templates.h"
#include "platform/os/ExecutablePath.h"
#include "platform/spellengine/SystemDictionaries.h"

namespace {

namespace fs = std::filesystem;

// The text goes to stdout for --help and -h, and to stderr when run matches no command.
constexpr const char* usage =
    "usage: qnseed COMMAND ...\n"
    "  data DIR FIXTURE              make the record files of a fixture (a folder of *.seed files,\n"
    "                                or one such file) in the data folder DIR\n"
    "  demo DIR [--fixture FIXTURE]  a complete demo setup in DIR: DIR/root (start the program\n"
    "                                with QN_ROOT=DIR/root) and DIR/data\n"
    "  workstation DIR ID            another workstation of the demo in DIR: its machine root\n"
    "                                DIR/rootID (start the program with QN_ROOT=DIR/rootID),\n"
    "                                workstation id ID\n"
    "  templates DIR                 the empty templates (*.clo) the program copies from its folder,\n"
    "                                and the spell checker's files\n"
    "  --help                        this text\n";

fs::path programFolder() { return fs::path(qn::os::runningProgramFolder()); }

// Each command is chosen by its name together with its exact argument count, so a known command
// with a missing or extra argument falls through to the usage text and exit status 1. Errors from
// the seeding calls are not caught here; they reach main as exceptions.
int run(const std::vector<std::string>& args) {
  const std::string& command = args[0];
  if (command == "data" && args.size() == 3) {
    const auto catalogue = qn::tools::loadCarriedCatalogue();
    // seedData takes the fixture (args[2]) before the data folder (args[1]), the reverse of the
    // command line; each name it answers goes on a line of its own.
    for (const std::string& name : qn::seed::seedData(catalogue, args[2], args[1])) std::cout << name << "\n";
    return 0;
  }
  // Only "demo DIR" and "demo DIR --fixture FIXTURE" match; three arguments, or another word in
  // place of --fixture, is a usage error.
  if (command == "demo" && (args.size() == 2 || (args.size() == 4 && args[2] == "--fixture"))) {
    // Without --fixture the fixture is seed/demo beside the running program, e.g.
    // /opt/qn/bin/seed/demo for a program in /opt/qn/bin.
    const qn::seed::DemoSource source{args.size() == 4 ? fs::path(args[3]) : programFolder() / "seed" / "demo", programFolder()};
    qn::seed::seedDemo(qn::tools::loadCarriedCatalogue(), args[1], source);
    // The message names the normalized absolute folder, so "x/../demo" given in /tmp prints as
    // /tmp/demo, and it is printed only after seedDemo returned.
    const fs::path dir = fs::absolute(args[1]).lexically_normal();
    std::cout << "Demo seeded in " << dir.string() << ": start the program with QN_ROOT=" << (dir / "root").string()
              << "; its data folder is " << (dir / "data").string() << "\n";
    return 0;
  }
  if (command == "workstation" && args.size() == 3) {
    // This command has no --fixture option and always uses the fixture beside the program.
    const fs::path root = qn::seed::seedWorkstation(args[1], args[2], {programFolder() / "seed" / "demo", programFolder()});
    std::cout << "Workstation " << args[2] << " seeded: start the program with QN_ROOT=" << root.string() << "\n";
    return 0;
  }
  if (command == "templates" && args.size() == 2) {
    qn::seed::writeTemplates(qn::tools::loadCarriedCatalogue(), qn::seed::TemplateHome::ProgramFolder, args[1]);
    // A missing en_US dictionary only warns on stderr; the templates are already written by then.
    qn::seed::writeSpellFiles(args[1], qn::spellengine::systemDictionary("en_US"), std::cerr);
    return 0;
  }
  std::cerr << usage;
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << usage;
    // Asking for help exits 0; no arguments at all prints the same text but exits 1.
    return args.empty() ? 1 : 0;
  }
  try {
    return run(args);
  } catch (const qn::catalogue::CatalogueError& e) {
    std::cerr << "qnseed: the record-file catalogue: " << e.what() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "qnseed: " << e.what() << "\n";
  }
  // Reached only after a caught exception, with the same status as a usage error.
  return 1;
}
