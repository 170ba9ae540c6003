/*
 * Lists a folder's files by splitting Mask at ';' and reading the folder once for each piece into
 * the list box, which is kept sorted from construction. Setting Directory or Mask rereads at once,
 * and FileName joins the folder with whichever item is chosen. Choosing an item runs OnChange
 * after the list box's own click handling.
 */
#include "framework/ui/controls/FileList.h"

#include "framework/ui/controls/FolderPaths.h"
#include "framework/ui/kernel/HandlerCall.h"
#include "platform/os/DirectoryListing.h"
#include "platform/os/Paths.h"

void FileList::PublishProperties(PropertyPublisher<FileList>& publish) {
  publish.String("Directory", &FileList::Directory, &FileList::SetDirectory);
  publish.String("Mask", &FileList::Mask, &FileList::SetMask);
  publish.String("FileName", &FileList::FileName);
  publish.Event("OnChange", &FileList::OnChange, &FileList::OnChange);
}

FileList::FileList(TComponent* AOwner) : ListBox(AOwner) { SetSorted(true); }

void FileList::SetDirectory(const AnsiString& Value) {
  directory_ = Value;
  Update();
}

void FileList::SetMask(const AnsiString& Value) {
  mask_ = Value;
  Update();
}

AnsiString FileList::FileName() const {
  return ItemIndex() < 0 ? AnsiString() : qn::ui::joinFolderAndName(directory_, Items()->Get(ItemIndex()));
}

// Empty pieces, from ";;" or a trailing ';', are skipped. "*.txt;*.log" (size 11) reads the folder
// twice: first "*.txt" from 0 to the ';' at 5, then "*.log" from 6, where find gives npos and end
// becomes 11.
void FileList::Update() {
  TStrings* items = Items();
  items->BeginUpdate();
  items->Clear();
  size_t begin = 0;
  while (begin <= mask_.size()) {
    size_t end = mask_.find(';', begin);
    if (end == AnsiString::npos) end = mask_.size();
    const AnsiString mask = mask_.substr(begin, end - begin);
    try {
      if (!mask.empty())
        for (const qn::os::DirectoryEntry& entry : qn::os::listDirectory(qn::ui::joinFolderAndName(directory_, mask)))
          if (!entry.isDirectory) items->Add(entry.name);
    } catch (const qn::os::PathError&) {
      // A folder the path service cannot reach has no files to list.
    }
    // This steps past the separator. After the last piece, begin passes the size, which ends the
    // loop.
    begin = end + 1;
  }
  items->EndUpdate();
  // No item is chosen after a reread, so FileName stays empty until the user picks one.
  SetItemIndex(-1);
}

void FileList::Click() {
  ListBox::Click();
  qn::ui::callChangeHandler(OnChange, this);
}
