/*
 * Tests for the engine's list types: TKorvoCollection holding TBapiListItem objects, and
 * TSortedCollection. CountedItem records each destruction in a map that the test owns, and it can
 * delete other items of the same list from its own destructor. The tests use it to show that
 * freeing a list frees each item exactly once, even while items leave the list during that
 * teardown. They also show that Remove, Delete and Clear only unlink items, while FreeItem deletes
 * one. The last tests show where a sorted list puts an equal key, both with duplicates allowed and
 * without.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/base/Exception.h"
#include "recordmgr/engine/BapiListItem.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/engine/KorvoCollection.h"

namespace {

// An engine object that counts its destructions and may free others of its list on its way.
class CountedItem : public TBapiListItem {
 public:
  // Passing a list to the base constructor enters the item into that list, so the tests never call
  // Add for these items; a null list leaves the item loose.
  CountedItem(std::map<const CountedItem*, int>& freed, TKorvoCollection* list) : TBapiListItem(nullptr, list), freed_(freed) {}
  // Counts first and then deletes the others, so deleting the list exercises items that vanish
  // from the list while the list is still freeing its own.
  ~CountedItem() override {
    ++freed_[this];
    for (CountedItem* other : alsoFrees) delete other;
  }
  std::vector<CountedItem*> alsoFrees;

 private:
  // A reference into the test's map, so the map must outlive every item that refers to it.
  std::map<const CountedItem*, int>& freed_;
};

TEST(KorvoCollectionTest, FreeingTheListFreesEachObjectOnceWhenObjectsFreeOthers) {
  std::map<const CountedItem*, int> freed;
  auto* list = new TKorvoCollection;
  std::vector<CountedItem*> items;
  for (int i = 0; i < 6; ++i) items.push_back(new CountedItem(freed, list));
  items[5]->alsoFrees = {items[0], items[2]};  // the first one freed takes two others with it
  items[3]->alsoFrees = {items[1]};            // and a later one the last that is left
  // The list's destructor frees the items it still holds; because a deleted item leaves the list,
  // items 0, 2 and 1 must not be freed a second time.
  delete list;
  // One map entry per item shows nothing was missed, and a count of 1 for each shows nothing was
  // freed twice.
  ASSERT_EQ(freed.size(), items.size());
  for (CountedItem* item : items) EXPECT_EQ(freed[item], 1);
}

TEST(KorvoCollectionTest, AnObjectLeavesItsListWhenFreedAlone) {
  std::map<const CountedItem*, int> freed;
  TKorvoCollection list;
  auto* first = new CountedItem(freed, &list);
  auto* second = new CountedItem(freed, &list);
  EXPECT_EQ(second->IndexInList(), 1);
  delete first;
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.At(0), second);
  // The remaining item's index follows the list, dropping from 1 to 0 once the item before it is
  // gone.
  EXPECT_EQ(second->IndexInList(), 0);
  // An item that belongs to no list reports index 0.
  TBapiListItem loose(nullptr, nullptr);
  EXPECT_EQ(loose.IndexInList(), 0);
}

TEST(KorvoCollectionTest, AtAnswersNilOutsideTheListAndItemsRaises) {
  TKorvoCollection list;
  TObject item;
  list.Add(&item);
  EXPECT_EQ(list.At(0), &item);
  // At answers nullptr for an index past either end, while Items with the same index throws
  // EListError.
  EXPECT_EQ(list.At(1), nullptr);
  EXPECT_EQ(list.At(-1), nullptr);
  EXPECT_THROW(list.Items(1), EListError);
  list.Clear();  // the item is not the list's to free
}

TEST(KorvoCollectionTest, RemovingDeletingAndClearingFreeNothing) {
  std::map<const CountedItem*, int> freed;
  TKorvoCollection list;
  // Loose items are entered by hand, so they can be placed at chosen positions.
  auto* a = new CountedItem(freed, nullptr);
  auto* b = new CountedItem(freed, nullptr);
  auto* c = new CountedItem(freed, nullptr);
  list.Add(a);
  list.Insert(0, b);
  list.Add(c);
  // Add a gives [a], Insert(0, b) gives [b, a] and Add c gives [b, a, c], so a sits at index 1.
  EXPECT_EQ(list.IndexOf(a), 1);
  // Delete(0) drops b and Remove(c) drops c, leaving [a]; neither destroys the item.
  list.Delete(0);
  list.Remove(c);
  EXPECT_EQ(list.Count(), 1);
  list.Clear();
  EXPECT_TRUE(freed.empty());
  // FreeItem with nullptr does nothing, and FreeItem(a) deletes a; the deletes of b and c bring
  // the count to 3.
  list.FreeItem(nullptr);
  list.FreeItem(a);
  delete b;
  delete c;
  EXPECT_EQ(freed.size(), 3u);
}

TEST(BapiListItemTest, AClassReferenceCreatesAnObjectOfItsClassIntoTheList) {
  struct Session : TBapiListItem {
    Session(TBapiListItem* owner, const char* directory, const char* name, TKorvoCollection* list)
        : TBapiListItem(owner, list), Directory(directory) {}
    AnsiString Directory;
  };
  TKorvoCollection list;
  TBapiListItem owner(nullptr, nullptr);
  // A TBapiListItemClass points to a factory that takes the owner, a directory, a name and a list,
  // and builds the chosen subclass.
  TBapiListItemClass sessionClass = &CreateBapiListItem<Session>;
  TBapiListItem* made = sessionClass(&owner, "C:\\DATA", "Main", &list);
  EXPECT_EQ(made->Owner(), &owner);
  EXPECT_EQ(made->List(), &list);
  EXPECT_EQ(list.At(0), made);
  // The factory builds the subclass itself, not just a base item, so the constructor's directory
  // argument reaches the Session field.
  ASSERT_NE(dynamic_cast<Session*>(made), nullptr);
  EXPECT_EQ(dynamic_cast<Session*>(made)->Directory, "C:\\DATA");
}

TEST(BapiListItemTest, TheBaseSupportsNoProperty) {
  TBapiListItem item(nullptr, nullptr);
  uint16_t length = 0;
  uint32_t value = 0;
  try {
    // The base item answers every property read with EKorvoEngineError carrying
    // DBIERR_NOTSUPPORTED and some extra text.
    item.GetProperty(1, &value, length, sizeof value);
    FAIL();
  } catch (const EKorvoEngineError& error) {
    EXPECT_EQ(error.ErrorCode(), DBIERR_NOTSUPPORTED);
    EXPECT_FALSE(error.ExtraText().empty());
  }
  // Setting and checking a property on the base item must not throw, or the test fails.
  item.SetProperty(1, 5);
  item.CheckProperty(1, true);
}

// Items sorted by a number; each knows the order it was made in.
struct Numbered : TObject {
  Numbered(int key, int serial) : key(key), serial(serial) {}
  int key;
  int serial;
};

// A sorted collection keyed by Numbered::key, in ascending order.
class NumberedCollection : public TSortedCollection {
 public:
  const void* KeyOf(TObject* item) const override { return &static_cast<Numbered*>(item)->key; }
  int Compare(const void* key1, const void* key2) const override {
    // The sign of the difference gives the order: comparing 10 with 30 gives -20, so 10 sorts
    // first.
    return *static_cast<const int*>(key1) - *static_cast<const int*>(key2);
  }
  // Lists the (key, serial) pairs in list order, so a test can see both the sorting and which
  // equal key landed where.
  std::vector<std::pair<int, int>> Contents() const {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < Count(); ++i) out.emplace_back(static_cast<Numbered*>(At(i))->key, static_cast<Numbered*>(At(i))->serial);
    return out;
  }
};

TEST(SortedCollectionTest, WithoutDuplicatesAnEqualKeyIsIgnoredAndNotFreed) {
  NumberedCollection list;
  list.Duplicates = false;
  for (auto [key, serial] : {std::pair{30, 1}, {10, 2}, {20, 3}}) list.Add(new Numbered(key, serial));
  Numbered second(20, 4);
  // With Duplicates off, a key equal to one already present is not inserted, and the list neither
  // takes nor frees the object; here the object lives on the stack.
  list.Add(&second);
  EXPECT_EQ(list.Contents(), (std::vector<std::pair<int, int>>{{10, 2}, {20, 3}, {30, 1}}));
  EXPECT_EQ(second.key, 20);  // still whole: the list neither took nor freed it
  int index = -1;
  // Search reports the found position through index: key 20 sits between 10 and 30, at 1.
  EXPECT_TRUE(list.Search(&second.key, index));
  EXPECT_EQ(index, 1);
  const int missing = 25;
  // For a missing key, Search returns false and sets index to the insertion point: 25 would go
  // before 30, at 2.
  EXPECT_FALSE(list.Search(&missing, index));
  EXPECT_EQ(index, 2);
}

TEST(SortedCollectionTest, WithDuplicatesAnEqualKeyGoesBeforeThePresentOnes) {
  NumberedCollection list;
  // Duplicates are allowed when the flag is left alone.
  for (auto [key, serial] : {std::pair{20, 1}, {10, 2}, {20, 3}, {30, 4}, {20, 5}}) list.Add(new Numbered(key, serial));
  // Each new 20 goes in front of the equal keys already present, so serials 5, 3, 1 come out in
  // the reverse order of adding.
  EXPECT_EQ(list.Contents(), (std::vector<std::pair<int, int>>{{10, 2}, {20, 5}, {20, 3}, {20, 1}, {30, 4}}));
}

}  // namespace
