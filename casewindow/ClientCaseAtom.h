#pragma once
// The client/case key the suite's programs hand each other with their messages: client code in
// positions 1-7, client name 8-79, case suffix right-justified in 80-86, alternate identifier
// 87-106, each blank-padded. A field longer than its width is not cut (it shifts the fields after
// it); the header's controls keep them within their widths.
#include "framework/base/AnsiString.h"

// The key as the sender builds it ("%-7s%-72s%7s%-20s").
AnsiString MakeClientCaseAtom(const AnsiString& ClientCode, const AnsiString& ClientName, const AnsiString& CaseSuffix,
                              const AnsiString& AlternateID);

// The key as a receiver reads it: at most 255 characters of the text count, and a text shorter
// than the key reads as blanks past its end. Nothing is trimmed.
struct ClientCaseAtomFields {
  AnsiString clientCode;   // positions 1-7
  AnsiString clientName;   // positions 8-79
  AnsiString caseSuffix;   // positions 80-86
  AnsiString alternateID;  // positions 87-106
  AnsiString nameToEnd;    // position 8 to the end of the text (the client program sends no more)
};
ClientCaseAtomFields ReadClientCaseAtom(const AnsiString& Text);
