/*
 * Fills the inherited combo's items from the drive map, both on construction and on each Update.
 * letters_ is kept parallel to the items, so line i holds drive letters_[i]. Drive and SetDrive
 * convert between letters and item indexes. Change sends the chosen drive's root to the linked
 * folder list before OnChange. Notification drops that link when the folder list is freed.
 */
#include "framework/ui/controls/DriveBox.h"

#include <algorithm>
#include <cctype>

#include "framework/base/Exception.h"
#include "platform/os/DriveMap.h"
#include "platform/os/Paths.h"

namespace {

AnsiString driveRoot(char letter) { return AnsiString(1, letter) + ":\\"; }

}  // namespace

DriveBox::DriveBox(TComponent* AOwner) : ComboBox(AOwner) {
  SetStyle(csDropDownList);
  Update();
}

// letters_ and the items share one order, so the item index selects the letter.
char DriveBox::Drive() const { return ItemIndex() >= 0 ? letters_[ItemIndex()] : 0; }

void DriveBox::SetDrive(char Value) {
  // 'c' is looked up as 'C'.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(Value)));
  auto found = std::find(letters_.begin(), letters_.end(), letter);
  if (found == letters_.end()) throw EListError("The drive map has no drive " + AnsiString(1, letter) + ":");
  const int index = static_cast<int>(found - letters_.begin());
  // The drive already chosen runs no OnChange.
  if (index == ItemIndex()) return;
  SetItemIndex(index);
  Change();
}

void DriveBox::SetFolderList(::FolderList* Value) {
  // Free notification moves with the link, so the box hears when the list it points to is freed.
  if (folderList_) folderList_->RemoveFreeNotification(this);
  folderList_ = Value;
  if (folderList_) folderList_->FreeNotification(this);
}

void DriveBox::Update() {
  // Read before the items are cleared, since clearing them resets ItemIndex.
  const char kept = Drive();
  std::vector<std::pair<char, std::string>> drives;
  try {
    drives = qn::os::mappedDrives();
  } catch (const qn::os::PathError&) {
    // A damaged map offers no drive; the path service names the fault when a path uses one.
  }
  letters_.clear();
  TStrings* items = Items();
  items->BeginUpdate();
  items->Clear();
  for (const auto& [letter, folder] : drives) {
    letters_.push_back(letter);
    items->Add(AnsiString(1, letter) + ": [" + folder + "]");
  }
  items->EndUpdate();
  auto found = std::find(letters_.begin(), letters_.end(), kept);
  // If the kept drive is 'D' and the map now holds C and E, index 0 (C) is chosen. An empty map
  // gives -1, so Drive() returns 0. SetItemIndex runs no OnChange, so rereading the map never
  // moves the folder list.
  SetItemIndex(found != letters_.end() ? static_cast<int>(found - letters_.begin()) : (letters_.empty() ? -1 : 0));
}

void DriveBox::Change() {
  // With no drive (0), the folder list is left alone.
  if (folderList_ && Drive()) folderList_->SetDirectory(driveRoot(Drive()));
  ComboBox::Change();
}

void DriveBox::Notification(TComponent* AComponent, TOperation Operation) {
  ComboBox::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == folderList_) folderList_ = nullptr;
}
