// Who the layout fields of a table belong to: its owner's, or the table's own when nobody owns it,
// so that a table made on its own leaves none behind when it goes.
#include "core/LayoutFields.h"

#include <gtest/gtest.h>

#include <set>

#include "core/tests/DataModuleFixture.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/db/Field.h"
#include "framework/db/StringField.h"

namespace {

// Hears which of the components it watches are freed.
struct TFreedFields : TComponent {
  TFreedFields() : TComponent(nullptr) {}
  void watch(TComponent* component) { component->FreeNotification(this); }
  std::set<TComponent*> freed;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    if (operation == opRemove) freed.insert(component);
  }
};

class LayoutFields : public core_test::DataModuleFixture {};

TEST_F(LayoutFields, TheFieldsEndWithTheTableWhenNobodyOwnsItAndWithTheOwnerOtherwise) {
  for (const bool owned : {false, true}) {
    SCOPED_TRACE(owned ? "owned" : "ownerless");
    auto owner = std::make_unique<TComponent>(nullptr);
    TFreedFields heard;
    auto* table = new TdcTbTable(owned ? owner.get() : nullptr);
    table->SetDatabaseName("QNWIN");
    TField* calculated = AddCalculatedText(table, "LastCommaFirst", 30);
    DeclareLayoutFields(table, {"Employee Code", "Employee Last Name"});
    table->SetTableName(dataDir + "\\yempl.qf;RES:EMP");
    table->Open();
    ASSERT_EQ(table->FieldCount(), 3);
    std::vector<TField*> fields = {calculated, table->FieldByName("Employee Code"),
                                   table->FieldByName("Employee Last Name")};
    for (TField* field : fields) heard.watch(field);
    table->Close();
    EXPECT_TRUE(heard.freed.empty()) << "the fields outlive closing";

    delete table;
    for (TField* field : fields) EXPECT_EQ(heard.freed.count(field), owned ? 0u : 1u);
    owner.reset();
    for (TField* field : fields) EXPECT_EQ(heard.freed.count(field), 1u) << "every field ends by the owner's end";
  }
}

}  // namespace
