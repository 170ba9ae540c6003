/*
 * Shows the chain of folders from the root down to the current folder, then its sorted subfolders.
 * paths_ and depths_ are kept parallel to the items so that drawing and opening can find each
 * item's whole path and depth. SetDirectory tidies the path through foldersDownTo, rebuilds the
 * items, passes the folder to a linked FileList and runs OnChange. Enter and double click reach
 * SetDirectory through OpenCurrent. The free notification clears the link when the FileList goes
 * away.
 */
#include "framework/ui/controls/FolderList.h"

#include <algorithm>

#include "framework/base/ListIndex.h"
#include "framework/base/TextCompare.h"
#include "framework/ui/controls/FolderPaths.h"
#include "framework/ui/kernel/HandlerCall.h"
#include "framework/ui/controls/ItemLists.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "platform/os/DirectoryListing.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

namespace {

// Each level of depth moves an item's text this far right.
constexpr int kIndentPerLevel = 8;

// A folder the path service cannot reach does not exist for the list.
bool folderExists(const AnsiString& folder) {
  try {
    return qn::os::directoryExists(folder);
  } catch (const qn::os::PathError&) {
    return false;
  }
}

}  // namespace

void FolderList::PublishProperties(PropertyPublisher<FolderList>& publish) {
  publish.String("Directory", &FolderList::Directory, &FolderList::SetDirectory);
  publish.Event("OnChange", &FolderList::OnChange, &FolderList::OnChange);
}

FolderList::FolderList(TComponent* AOwner) : ListBox(AOwner) { SetStyle(lbOwnerDrawFixed); }

void FolderList::SetDirectory(const AnsiString& Value) {
  // An empty value means the current folder. Rebuilding the path from its steps tidies it:
  // "C:/data//sub" becomes "C:\data\sub". steps is empty only when folder is.
  const AnsiString folder = Value.empty() ? AnsiString(qn::os::currentDirectory()) : Value;
  const std::vector<qn::ui::FolderStep> steps = qn::ui::foldersDownTo(folder);
  directory_ = steps.empty() ? folder : steps.back().path;
  Update();
  // The FileList is moved before OnChange runs, so a handler sees both controls on the new folder.
  if (fileList_) fileList_->SetDirectory(directory_);
  qn::ui::callChangeHandler(OnChange, this);
}

void FolderList::SetFileList(::FileList* Value) {
  // The old list stops reporting its destruction to this one. The new list then registers and is
  // told this list's folder at once.
  if (fileList_) fileList_->RemoveFreeNotification(this);
  fileList_ = Value;
  if (!fileList_) return;
  fileList_->FreeNotification(this);
  fileList_->SetDirectory(directory_);
}

AnsiString FolderList::FolderAt(int Index) const {
  CheckListIndex(Index, static_cast<int>(paths_.size()));
  return paths_[Index];
}

void FolderList::OpenCurrent() {
  // Opening the folder already shown is skipped, so Enter on the current item runs no OnChange.
  if (ItemIndex() >= 0 && FolderAt(ItemIndex()) != directory_) SetDirectory(FolderAt(ItemIndex()));
}

// The last chain entry is the current folder and becomes the chosen item. For "/srv/data" the
// items are "/", "srv" and "data" at depths 0, 1 and 2, current is 2, and each subfolder gets
// depth 3. A missing folder leaves all three lists empty and current at -1.
void FolderList::Update() {
  paths_.clear();
  depths_.clear();
  std::vector<AnsiString> names;
  int current = -1;
  if (folderExists(directory_)) {
    for (const qn::ui::FolderStep& step : qn::ui::foldersDownTo(directory_)) {
      paths_.push_back(step.path);
      depths_.push_back(++current);
      names.push_back(step.name);
    }
    std::vector<AnsiString> children;
    for (const qn::os::DirectoryEntry& entry : qn::os::listDirectory(qn::ui::joinFolderAndName(directory_, "*")))
      if (entry.isDirectory && entry.name[0] != '.') children.push_back(entry.name);
    // The stable sort keeps the listing order among names that are equal without case.
    std::stable_sort(children.begin(), children.end(),
                     [](const AnsiString& a, const AnsiString& b) { return AnsiCompareText(a, b) < 0; });
    for (const AnsiString& child : children) {
      paths_.push_back(qn::ui::joinFolderAndName(directory_, child));
      depths_.push_back(current + 1);
      names.push_back(child);
    }
  }
  TStrings* items = Items();
  items->BeginUpdate();
  items->Clear();
  for (const AnsiString& name : names) items->Add(name);
  items->EndUpdate();
  SetItemIndex(current);
}

void FolderList::KeyDown(WORD& Key, TShiftState Shift) {
  ListBox::KeyDown(Key, Shift);
  // The list box handles the key first. Enter is then consumed by setting Key to 0, and it opens
  // the chosen item.
  if (Key != VK_RETURN) return;
  Key = 0;
  OpenCurrent();
}

void FolderList::DblClick() {
  ListBox::DblClick();
  OpenCurrent();
}

void FolderList::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  // A program's own OnDrawItem takes over drawing. Otherwise the text is indented 8 pixels per
  // level, so depth 3 starts 24 pixels in. An index past depths_ is drawn unindented.
  if (OnDrawItem) return ListBox::DrawItem(Index, Rect, State);
  const int depth = Index < static_cast<int>(depths_.size()) ? depths_[Index] : 0;
  drawItemText(Index, Rect, depth * kIndentPerLevel);
}

void FolderList::Notification(TComponent* AComponent, TOperation Operation) {
  ListBox::Notification(AComponent, Operation);
  // The pointer is dropped when the FileList is being removed, so it is never used after that list
  // is gone.
  if (Operation == opRemove && AComponent == fileList_) fileList_ = nullptr;
}
