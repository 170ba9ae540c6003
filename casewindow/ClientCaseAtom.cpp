/*
 * Builds the suite's client/case key by fixed-width formatting, and splits a received key back
 * into its fields at fixed offsets.
 */
#include "casewindow/ClientCaseAtom.h"

#include "framework/base/FormatText.h"

namespace {

// The receiver's buffer for the key's text.
constexpr std::size_t kLongestText = 255;
// The key's full width: 7 + 72 + 7 + 20 = 106 positions.
constexpr std::size_t kKeyLength = 106;

}  // namespace

AnsiString MakeClientCaseAtom(const AnsiString& ClientCode, const AnsiString& ClientName, const AnsiString& CaseSuffix,
                              const AnsiString& AlternateID) {
  return Format("%-7s%-72s%7s%-20s", {ClientCode, ClientName, CaseSuffix, AlternateID});
}

ClientCaseAtomFields ReadClientCaseAtom(const AnsiString& Text) {
  const AnsiString received = Text.substr(0, kLongestText);
  AnsiString key = received;
  // Padded to 106 so the substrings below stay inside the text: a 10-character text reads its last
  // 96 positions as blanks. nameToEnd is taken from the unpadded copy, so it keeps the text's own
  // length.
  if (key.size() < kKeyLength) key.resize(kKeyLength, ' ');
  ClientCaseAtomFields fields;
  fields.clientCode = key.substr(0, 7);
  fields.clientName = key.substr(7, 72);
  fields.caseSuffix = key.substr(79, 7);
  fields.alternateID = key.substr(86, 20);
  fields.nameToEnd = received.size() > 7 ? received.substr(7) : AnsiString();
  return fields;
}
