#pragma once
// Opening a library the program names as the other system named it. A name "name.dll" (any letter
// case) stands for "libname.so", looked for in the program folder first, then in the folder of the
// file the process really runs (the same folder unless a test stands in another program path), then
// where the system looks for libraries; any other name (a path, a ".so") is handed to the system as
// it is. The record manager's loader, the field converters' optional library, the SQL interface and
// the spell engine open theirs this way.
#include <string>

// The file a "name.dll" stands for ("libname.so"); any other name as it is.
std::string ProgramLibraryFileName(const std::string& name);

// The library's handle, or nullptr when it cannot be opened.
void* OpenProgramLibrary(const std::string& name);
