#pragma once
// The case manager's templates as the template chooser lists them: master.dsc in the case-manager
// folder, read in key order of key 1 through the record-file layer (file number 1).
class ListBox;

// Fills List with each template's name (record positions 5-34) and TemplateNumbers with its
// number (35-37, trimmed; -1 when it is no number) at the same index. A file whose records are
// shorter than 37 bytes lists each record with a blank name and number -1. Failures are shown
// in error boxes: master.dsc missing (the list's selection then none), its open given up or
// refused, a record that cannot be read (what was read stays listed). The file is closed in every
// case.
void LoadTemplateList(ListBox& List);

// CaseManagerDir + "\master.dsc".
bool TemplateMasterFileExists();
