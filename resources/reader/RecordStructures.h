#pragma once
// The record structures of the record-file layer, by two-letter structure code: the bare buffer
// length an open creates and, for the codes that have one, the field schema (1-based offsets)
// from which an open with field descriptors builds its structure. Read from structures.json; a
// schema given as a layout of the catalogue is built from that layout's fields, so that a record
// file's fields are written in one place.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/reader/CatalogueEntry.h"

namespace qn::catalogue {

enum class StructureFieldKind { Text, Packed, Date };

struct StructureField {
  std::string name;
  int offset = 0;  // 1-based position of the first byte
  int size = 0;
  StructureFieldKind kind = StructureFieldKind::Text;
  int decimals = 0;  // packed fields only
  int control = 5;   // 0 date picker, 1 text control, 4 formatted number, 5 none
};

struct StructureCode {
  std::string code;
  std::optional<int> bareLength;  // nothing: an open without field descriptors creates no buffer
  bool hasSchema = false;
  int recordLength = 0;            // schema only: the stated record length
  std::optional<int> bufferLength; // schema only: replaces the sum of the field sizes
  std::vector<StructureField> fields;
};

// The codes in lookup order. A schema {"layout": NAME} is the fields of the layout of that name
// among `entries`, in offset order: each under its structure name (else its own), its offset
// counted from 1, packed for a decimal, a date where the layout says so, else text; the control
// follows the kind (none for the auto-increment number). A bare length of "recordLength" is the
// schema's record length. Throws CatalogueError naming `source` on malformed text or a layout
// no entry has.
std::vector<StructureCode> parseRecordStructures(std::string_view json, const std::string& source,
                                                 const std::vector<CatalogueEntry>& entries);

// The code's entry, compared exactly (codes are case-sensitive), or null.
const StructureCode* findStructure(const std::vector<StructureCode>& codes, std::string_view code);

}  // namespace qn::catalogue
