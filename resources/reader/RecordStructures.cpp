/*
 * Reads the structures JSON into a list of StructureCode in the order the codes appear, stopping
 * at the first fault with a CatalogueError that names the source, the code and, where there is
 * one, the field. Each code needs a bare length, which may be a whole number, null or the word
 * "recordLength". A schema holding a "layout" key is built from the catalogue entries through
 * layoutNamed and structureFieldOf. Any other schema lists its own fields, whose offsets are taken
 * as written. The bare length "recordLength" is resolved only once the schema has been read,
 * because only then is the record length known.
 */
#include "resources/reader/RecordStructures.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "resources/reader/CatalogueEntry.h"
#include "resources/reader/JsonWholeNumber.h"

namespace qn::catalogue {
namespace {

using nlohmann::json;

// Every message has the form "source: where: what", for example "structures.json: code AB field
// NAME: no kind".
[[noreturn]] void fail(const std::string& source, const std::string& where, const std::string& what) {
  throw CatalogueError(source + ": " + where + ": " + what);
}

// Fails on an absent key and on any value that wholeNumberValue returns nothing for, so callers
// get a plain int without checking it.
int wholeNumber(const json& object, const char* name, const std::string& source, const std::string& where) {
  auto it = object.find(name);
  const std::optional<int> value = it == object.end() ? std::nullopt : wholeNumberValue(*it);
  if (!value)
    fail(source, where, std::string("\"") + name + "\" is missing or not a whole number of a usable size");
  return *value;
}

// Accepts only these three exact lowercase names; fail never returns, so no value is needed after
// it.
StructureFieldKind kindFromName(const std::string& name, const std::string& source, const std::string& where) {
  if (name == "text") return StructureFieldKind::Text;
  if (name == "packed") return StructureFieldKind::Packed;
  if (name == "date") return StructureFieldKind::Date;
  fail(source, where, "unknown kind \"" + name + "\"");
}

// Both pointers stay null when no layout matches. Otherwise they point into the caller's entries
// vector and are valid only while that vector is unchanged.
struct NamedLayout {
  const CatalogueEntry* entry = nullptr;
  const std::vector<FieldDefinition>* fields = nullptr;
};

// The layout of that name among the entries, letter case ignored.
NamedLayout layoutNamed(const std::vector<CatalogueEntry>& Entries, const std::string& Name) {
  // Compares lengths and then each byte with std::toupper, so "Stock" matches "STOCK" but not
  // "STOCKS".
  const auto same = [](const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
  };
  // The first match wins: entries are searched in order, and within each entry its own layout
  // comes before its additional ones.
  for (const CatalogueEntry& entry : Entries) {
    if (same(entry.layout, Name)) return {&entry, &entry.fields};
    for (const LayoutDefinition& extra : entry.additionalLayouts)
      if (same(extra.name, Name)) return {&entry, &extra.fields};
  }
  return {};
}

// Converts one catalogue field to a structure field, moving the 0-based offset to 1-based; for
// example, offset 0 becomes 1.
StructureField structureFieldOf(const FieldDefinition& Field) {
  StructureField out;
  out.name = Field.structureName.empty() ? Field.name : Field.structureName;
  out.offset = Field.offset + 1;
  out.size = Field.size;
  // The decimal type takes precedence over the date flag: a decimal field marked as a date is
  // still packed, with control 4.
  if (Field.type == FieldType::Decimal) {
    out.kind = StructureFieldKind::Packed;
    out.decimals = Field.decimals;
    out.control = 4;
  } else if (Field.date) {
    out.kind = StructureFieldKind::Date;
    out.control = 0;
  } else {
    // Text is the default kind. The auto-increment type gets control 5, and every other text field
    // gets control 1.
    out.control = Field.type == FieldType::AutoInc ? 5 : 1;
  }
  return out;
}

void schemaOfLayout(StructureCode& Code, const json& Schema, const std::vector<CatalogueEntry>& Entries,
                    const std::string& source, const std::string& where) {
  // The caller calls this only when the schema contains "layout", so the lookup here does not add
  // a key.
  if (!Schema["layout"].is_string()) fail(source, where, "\"layout\" is not a name");
  const std::string name = Schema["layout"].get<std::string>();
  const NamedLayout layout = layoutNamed(Entries, name);
  if (!layout.entry) fail(source, where, "no catalogue entry has the layout " + name);
  // The record length always comes from the entry that owns the layout, even when the layout is
  // one of its additional ones.
  Code.recordLength = layout.entry->recordLength;
  std::vector<FieldDefinition> inOrder = *layout.fields;
  // A stable sort, so fields that share an offset keep the order the layout gives them.
  std::stable_sort(inOrder.begin(), inOrder.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
  for (const FieldDefinition& field : inOrder) Code.fields.push_back(structureFieldOf(field));
}

}  // namespace

std::vector<StructureCode> parseRecordStructures(std::string_view text, const std::string& source,
                                                 const std::vector<CatalogueEntry>& entries) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    throw CatalogueError(source + ": not JSON: " + e.what());
  }
  // The top level must be an object whose "codes" key is an array; anything else is rejected
  // before any code is read.
  if (!root.is_object() || !root.contains("codes") || !root["codes"].is_array())
    fail(source, "structures", "no list of codes");

  std::vector<StructureCode> out;
  for (const json& item : root["codes"]) {
    if (!item.is_object() || !item.contains("code") || !item["code"].is_string())
      fail(source, "structures", "an entry without a code");
    StructureCode code;
    code.code = item["code"].get<std::string>();
    std::string where = "code " + code.code;
    // Duplicates are found by an exact, case-sensitive match against the codes already read, so
    // "ab" and "AB" count as two codes.
    if (findStructure(out, code.code)) fail(source, where, "listed twice");
    // The key is required, but null is allowed and leaves bareLength empty.
    if (!item.contains("bareLength")) fail(source, where, "\"bareLength\" is missing");
    const bool bareIsRecord = item["bareLength"] == "recordLength";
    if (!item["bareLength"].is_null() && !bareIsRecord) code.bareLength = wholeNumber(item, "bareLength", source, where);

    // A schema with a "layout" key takes the catalogue branch, and any other keys it has are
    // ignored.
    if (auto schema = item.find("schema"); schema != item.end() && schema->contains("layout")) {
      code.hasSchema = true;
      schemaOfLayout(code, *schema, entries, source, where);
    } else if (schema != item.end()) {
      code.hasSchema = true;
      code.recordLength = wholeNumber(*schema, "recordLength", source, where);
      // When bufferLength is absent it stays empty.
      if (schema->contains("bufferLength")) code.bufferLength = wholeNumber(*schema, "bufferLength", source, where);
      // A schema without a fields array is rejected, but an empty array is accepted.
      if (!schema->contains("fields") || !(*schema)["fields"].is_array()) fail(source, where, "no fields");
      for (const json& f : (*schema)["fields"]) {
        StructureField field;
        if (!f.is_object() || !f.contains("name") || !f["name"].is_string()) fail(source, where, "a field without a name");
        field.name = f["name"].get<std::string>();
        std::string at = where + " field " + field.name;
        field.offset = wholeNumber(f, "offset", source, at);
        field.size = wholeNumber(f, "size", source, at);
        if (!f.contains("kind") || !f["kind"].is_string()) fail(source, at, "no kind");
        field.kind = kindFromName(f["kind"].get<std::string>(), source, at);
        // Decimals and control are optional. Absent ones keep the defaults 0 and 5, so a text
        // field with no control gets none.
        if (f.contains("decimals")) field.decimals = wholeNumber(f, "decimals", source, at);
        if (f.contains("control")) field.control = wholeNumber(f, "control", source, at);
        code.fields.push_back(std::move(field));
      }
    }
    // For example, a layout whose entry has record length 512 gives bareLength 512. Without a
    // schema there is no length to copy, so this fails.
    if (bareIsRecord) {
      if (!code.hasSchema) fail(source, where, "a bare length of the record length needs a schema");
      code.bareLength = code.recordLength;
    }
    out.push_back(std::move(code));
  }
  return out;
}

// A linear scan in list order; the result points into `codes` and is null when no code matches.
const StructureCode* findStructure(const std::vector<StructureCode>& codes, std::string_view code) {
  for (const StructureCode& candidate : codes)
    if (candidate.code == code) return &candidate;
  return nullptr;
}

}  // namespace qn::catalogue
