// The second program of the shared user-dictionary tests: adds the words it is given one at a
// time, loading and saving the dictionary for each, as a workstation does while its user adds
// words. With --runtime it runs on a runtime folder of its own, as a program of another desktop
// or workstation does.
//   qn-spell-user-dictionary-child [--runtime <folder>] <dictionary> <word>...
// Exits 1 when a save failed.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "spell/UserDictionary.h"

int main(int argc, char** argv) {
  int first = 1;
  if (argc > 2 && std::string_view(argv[1]) == "--runtime") {
    setenv("QN_RUNTIME_DIR", argv[2], 1);
    first = 3;
  }
  if (argc < first + 2) {
    std::fprintf(stderr, "usage: %s [--runtime <folder>] <dictionary> <word>...\n", argv[0]);
    return 2;
  }
  const char* path = argv[first];
  bool saved = true;
  for (int i = first + 1; i < argc; ++i) {
    TUserDictionary dictionary(path);
    dictionary.AddWord(argv[i]);
    if (!dictionary.Save()) saved = false;
  }
  return saved ? 0 : 1;
}
