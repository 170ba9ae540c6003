#pragma once
// The one-time conversion of a case-manager template's files for a new link: the case suffixes
// in its data records become right-justified, as the case file keeps them.
//
// Mngr<nnn>.dsc describes template nnn's fields (512-byte records read in key order of key 1:
// 7-31 the label; in the "Case suffix" record, which follows "Client code", 37-40 the suffix's
// position in the data records and 88 "Y" once they are converted). Mgrdt<nnn>.QCM holds the data
// records, the 7-character suffix at that position.
//
// Nothing is lost on the way: the data records are rewritten in one transaction of the
// record-file layer, then the description's converted flag in another, and only then is the link
// marked converted. A failure rolls its transaction back and leaves the link unmarked, so the
// next start converts again; suffixes already right-justified are not touched twice.

// Converts the files of template Number (nnn: three digits) and marks this workstation's link
// "%3s" + "*" (SetTemplateLink). Silent: a description file that will not open ends it at once,
// every other failure leaves the files as they were and the link unmarked.
void ConvertTemplateFiles(int Number);
