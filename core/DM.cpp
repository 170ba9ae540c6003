/*
 * Builds the data module that owns the case screen's tables: each table is named, bound to the
 * QNWIN alias and paired with a data source, and the two are kept at the same index in two lists
 * that SourceOf searches. Code, case-type and employee tables get a calculated display field with
 * a calculation, and the code and case-type ones also get a record filter. The fee, bill and
 * transaction-description tables share the lock-retry error handlers. The first module constructed
 * becomes the global DM, and its destructor clears it. The Close helpers close a table and forget
 * its file and index, while the destroy handler only closes tables.
 */
#include "core/DM.h"

#include <algorithm>

#include "core/Globals.h"
#include "core/CommitCheckedTable.h"
#include "core/HeldEditTable.h"
#include "core/LastCommaFirst.h"
#include "core/LayoutFields.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/FormVariables.h"
#include "framework/base/Exception.h"
#include "framework/base/StringUtils.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/Field.h"
#include "framework/db/StringField.h"

// Set by the first TDM constructed while it is null, and reset to null by that same module's
// destructor.
TDM* DM = nullptr;
// Reset to zero each time the module's OnCreate handler (DMCreate) runs.
std::uint32_t LockRetryDeadline = 0;

namespace {

// Registers the TDM class and the DM form variable when the unit starts, with datagrid/DcTbTable
// listed as the unit it depends on.
UnitRegistration unit("core/DM", {"datagrid/DcTbTable"}, [] {
  RegisterClass<TDM>();
  RegisterFormVariable(DM);
});

const AnsiString DatabaseAlias = "QNWIN";
// The code tables' display field: the description, then the code in brackets.
constexpr int DescCodeSize = 124;
// Last name, ", ", first name: of the employee file and of the client file.
constexpr int EmployeeNameSize = 25 + 2 + 20;
constexpr int ClientNameSize = 40 + 2 + 30;

// Drops one trailing underscore before adding Src: "Fee_" gives "FeeSrc", "CaseDescsSave" gives
// "CaseDescsSaveSrc", and an empty name gives "Src".
AnsiString sourceName(const AnsiString& tableName) {
  const AnsiString stem = !tableName.empty() && tableName.back() == '_' ? tableName.substr(0, tableName.size() - 1) : tableName;
  return stem + "Src";
}

}  // namespace

TDM::TDM(TComponent* AOwner) : TDataModule(AOwner) {
  SetName("DM");
  // Both tables of each pair get the same type code, so both pass the same records through the
  // filter.
  OffCodes1_ = addCodeTable("OffCodes1_", 'O');
  OffCodes2_ = addCodeTable("OffCodes2_", 'O');
  ClTypeOne1_ = addCodeTable("ClTypeOne1_", 'L');
  ClTypeOne2_ = addCodeTable("ClTypeOne2_", 'L');
  ClTypeTwo1_ = addCodeTable("ClTypeTwo1_", 'L');
  ClTypeTwo2_ = addCodeTable("ClTypeTwo2_", 'L');
  DeptCodes1_ = addCodeTable("DeptCodes1_", 'D');
  DeptCodes2_ = addCodeTable("DeptCodes2_", 'D');
  // These tables filter on 'A' for the case-type list and on the second code while
  // CalendarParameter is set; CaTypeTwo2_ is a plain code table of type 'L' instead.
  CaTypeOne1_ = addCaseTypeTable("CaTypeOne1_", 'A', 'I');
  CaTypeOne2_ = addCaseTypeTable("CaTypeOne2_", 'A', 'I');
  CaTypeTwo1_ = addCaseTypeTable("CaTypeTwo1_", 'A', 'I');
  CaTypeTwo2_ = addCodeTable("CaTypeTwo2_", 'L');
  CaTypeThree1_ = addCaseTypeTable("CaTypeThree1_", 'A', 'P');
  CaTypeThree2_ = addCaseTypeTable("CaTypeThree2_", 'A', 'P');
  StMsg1_ = addCodeTable("StMsg1_", 'S');
  StMsg2_ = addCodeTable("StMsg2_", 'S');
  RAOne1_ = addEmployeeTable("RAOne1_");
  RATwo1_ = addEmployeeTable("RATwo1_");
  RAThree1_ = addEmployeeTable("RAThree1_");
  RAOne2_ = addEmployeeTable("RAOne2_");
  RATwo2_ = addEmployeeTable("RATwo2_");
  RAThree2_ = addEmployeeTable("RAThree2_");
  Client1_ = addTable("Client1_");
  Client2_ = addTable("Client2_");
  // Has to run after Client1_ and Client2_ exist, since it adds fields and calculations to both.
  addClientFields();
  ClientSave_ = addTable("ClientSave_");
  // The case screen's matter: edited while other workstations may hold or delete it.
  Case1_ = adoptTable(new THeldEditTable(this), "Case1_");
  Case2_ = addTable("Case2_");
  CaseSave_ = addTable("CaseSave_");
  CaseDescs_ = addTable("CaseDescs_");
  CaseDescsSave = addTable("CaseDescsSave");
  for (TdcTbTable* t : {CaseDescs_, CaseDescsSave})
    DeclareLayoutFields(t, {"ClientCode", "CaseSuffix", "DescNum", "autoincrement", "Descr"});
  // Made here instead of through addTable, so the commit-checked type still gets adoptTable's
  // name, alias and data source; no BeforeCommit is set here, so its posts are plain writes until
  // one is set.
  CaseAddresses = new TCommitCheckedTable(this);
  adoptTable(CaseAddresses, "CaseAddresses");
  addCaseAddressCalculations();
  CaseAddrSave = addTable("CaseAddrSave");
  // The cast gives the braced list a single element type, TdcTbTable*.
  for (TdcTbTable* t : {static_cast<TdcTbTable*>(CaseAddresses), CaseAddrSave})
    DeclareLayoutFields(t, {"Client Code", "Case Suffix", "AutoIncr", "Address Type", "Name1", "Name2", "AddressLine1",
                            "AddressLine2", "City", "StateZipCountry", "Phone1", "Phone2"});
  FeeSplits_ = addTable("FeeSplits_");
  FeeSplitSave = addTable("FeeSplitSave");
  Fee_ = addTable("Fee_");
  Fee2_ = addTable("Fee2_");
  for (TdcTbTable* t : {Fee_, Fee2_})
    DeclareLayoutFields(t, {"Client Code", "Case Suffix", "Type", "Transaction Date", "Sub Type", "HNDR",
                            "Actual Hours", "Actual $", "Billable Hours", "Billable $", "Invoice Number",
                            "Sequence Number", "Employee Code", "Group Code", "Bill Enp Code", "autoinc", "Entry Date",
                            "Fixed Fee"});
  Bill_ = addTable("Bill_");
  Bill2_ = addTable("Bill2_");
  TrDesc_ = addTable("TrDesc_");
  DeclareLayoutFields(TrDesc_, {"AutoIncr", "SequenceNumber", "SequenceSuffix", "Description"});
  EmpRates_ = addTable("EmpRates_");
  GroupRates_ = addTable("GroupRates_");
  addBatchTables();
  Tran1_ = addTable("Tran1_");
  DeclareLayoutFields(Tran1_, {"AutoInc",       "Audit",          "Type",          "ClientCode",     "CaseSuffix",
                               "StringTransDate", "SubType",      "ActEmp",        "StringEntryDate", "HNDR",
                               "GroupingCode",  "FForPHB",        "ActualHours",   "ActualAmount",   "BillableEmpCode",
                               "BillableHours", "BillableAmount", "Fees",          "DirectCosts",    "IndirectCosts",
                               "FinanceCharges", "SalesTaxes",    "Retainers",     "InvoiceNumber",  "SequenceNumber",
                               "Unassigned"});
  Tran2_ = addTable("Tran2_");
  DeclareLayoutFields(Tran2_, {"AutoInc", "audit", "description", "Unassigned", "SeqNumber", "Unassigned2"});
  GL2TB = addTable("GL2TB");
  GlacTB = addTable("GlacTB");
  RepDat_ = addTable("RepDat_");

  // Edit, post and delete errors of these five tables all go to Fee_EditError; each table gets its
  // own copy of the lambda.
  for (TdcTbTable* t : {Fee_, Fee2_, Bill_, Bill2_, TrDesc_}) {
    const auto lockRetry = [this](TDataSet* d, EDatabaseError& e, TDataAction& a) { Fee_EditError(d, e, a); };
    t->OnEditError = lockRetry;
    t->OnPostError = lockRetry;
    t->OnDeleteError = lockRetry;
  }
  for (TdcTbTable* t : {Fee_, Fee2_}) t->BeforeDelete = [this](TDataSet* d) { Fee_BeforeDelete(d); };
  TrDesc_->BeforeDelete = [this](TDataSet* d) { TrDesc_BeforeDelete(d); };
  Fee_->BeforeEdit = [this](TDataSet* d) { Fee_BeforeEdit(d); };
  Fee_->BeforeInsert = [this](TDataSet* d) { Fee_BeforeInsert(d); };

  OnCreate = [this](TObject* Sender) { DMCreate(Sender); };
  OnDestroy = [this](TObject* Sender) { DataModule1Destroy(Sender); };
  // A later module leaves DM pointing at the first one.
  if (!DM) DM = this;
}

TDM::~TDM() {
  if (DM == this) DM = nullptr;
}

TdcTbTable* TDM::addTable(const char* name) { return adoptTable(new TdcTbTable(this), name); }

// The data source is created with the module as owner and pushed in the same step as the table,
// which keeps the indices in tables_ and sources_ aligned for SourceOf.
TdcTbTable* TDM::adoptTable(TdcTbTable* table, const char* name) {
  table->SetName(name);
  table->SetDatabaseName(DatabaseAlias);
  auto* source = new TDataSource(this);
  source->SetName(sourceName(name));
  source->SetDataSet(table);
  tables_.push_back(table);
  sources_.push_back(source);
  return table;
}

// A linear search; a table this module never adopted gives null.
TDataSource* TDM::SourceOf(const TdcTbTable* table) const {
  const auto at = std::find(tables_.begin(), tables_.end(), table);
  return at == tables_.end() ? nullptr : sources_[static_cast<std::size_t>(at - tables_.begin())];
}

TdcTbTable* TDM::addCodeTable(const char* name, char typeCode) {
  return addCaseTypeTable(name, typeCode, typeCode);
}

// DescCode joins the trimmed description and code, for example description "Probate " and code
// "PR" give "Probate  (PR)", with two spaces before the bracket.
TdcTbTable* TDM::addCaseTypeTable(const char* name, char caseTypeCode, char calendarCode) {
  TdcTbTable* table = addTable(name);
  AddCalculatedText(table, "DescCode", DescCodeSize);
  DeclareLayoutFields(table, {"code", "type code", "Description", "transaction type"});
  table->OnCalcFields = [](TDataSet* t) {
    t->FieldByName("DescCode")
        ->SetAsString(Trim(t->FieldByName("Description")->AsString()) + "  (" + Trim(t->FieldByName("code")->AsString()) + ")");
  };
  // Read at every record: the calendar flag may change while the table is open.
  table->SetOnFilterRecord([caseTypeCode, calendarCode](TDataSet* t, bool& accept) {
    // The field is compared with a one-character string, so only a value that is exactly the
    // wanted letter passes.
    const char wanted = CalendarParameter ? calendarCode : caseTypeCode;
    accept = t->FieldByName("type code")->AsString() == AnsiString(1, wanted);
  });
  // The filter callback takes effect only once the table is marked filtered.
  table->SetFiltered(true);
  return table;
}

// Employee tables get a LastCommaFirst field of 47 characters (25 + 2 + 20), filled from the last
// and first name fields.
TdcTbTable* TDM::addEmployeeTable(const char* name) {
  TdcTbTable* table = addTable(name);
  AddCalculatedText(table, "LastCommaFirst", EmployeeNameSize);
  DeclareLayoutFields(table, {"Employee Code", "AutoIncrement", "Employee First Name", "Employee Last Name"});
  table->OnCalcFields = LastCommaFirstCalc("Employee Last Name", "Employee First Name");
  return table;
}

void TDM::addClientFields() {
  for (TdcTbTable* t : {Client1_, Client2_}) {
    AddCalculatedText(t, "LastCommaFirst", ClientNameSize);
    t->OnCalcFields = LastCommaFirstCalc("Client Last Name", "Client First Name");
  }
  // The callback sets field handlers on Client1_ only; Client2_ gets the name field and its
  // calculation but no text handlers.
  TdcTbTable* client = Client1_;
  DeclareLayoutFields(client,
                      {"City", "Client Code", "Client First Name", "Client Last Name", "First 6 Last Name",
                       "AutoIncrement", "Second Name Line", "Address Line 1", "Address Line 2", "State Zip Country",
                       "Phone 1", "Phone 2", "Office Code", "CCA", "Client Type 1", "Client Type 2",
                       "Billing Rate Code", "Sales Tax", "Finance Charge", "Alt Billing Format", "Threshhold",
                       "Unassigned"},
                      [client] {
                        // Typed text never reaches these two fields; the forms set them themselves.
                        for (const char* name : {"Sales Tax", "Unassigned"})
                          client->FieldByName(name)->OnSetText = [](TField*, const AnsiString&) {};
                        // A blank or all-space value shows as "0"; any other value shows as
                        // stored, untrimmed.
                        client->FieldByName("Sales Tax")->OnGetText = [](TField* field, AnsiString& text, bool) {
                          text = field->AsString();
                          if (Trim(text).empty()) text = "0";
                        };
                      });
  // Client2_ declares only the city, code, name and unassigned fields.
  DeclareLayoutFields(Client2_, {"City", "Client Code", "Client First Name", "Client Last Name", "Unassigned"});
}

void TDM::DMCreate(TObject*) { LockRetryDeadline = 0; }

namespace {

// Closed, and told to forget its file and index.
void closeAndForget(TdcTbTable* table) {
  if (table->Active()) table->Close();
  table->SetIndexName("");
  table->SetTableName("");
}

}  // namespace

// Each helper closes and forgets exactly one table, so a caller can reset that table's file and
// index without touching the rest.
void TDM::CloseFee() { closeAndForget(Fee_); }
void TDM::CloseFee2() { closeAndForget(Fee2_); }
void TDM::CloseBill() { closeAndForget(Bill_); }
void TDM::CloseBill2() { closeAndForget(Bill2_); }
void TDM::CloseTrDesc() { closeAndForget(TrDesc_); }
void TDM::CloseTran1() { closeAndForget(Tran1_); }
void TDM::CloseTran2() { closeAndForget(Tran2_); }
void TDM::CloseEmpRates() { closeAndForget(EmpRates_); }
void TDM::CloseGroupRates() { closeAndForget(GroupRates_); }

// The second group, which includes Tran1_ and Tran2_, is closed only when OffCodes1_ is active.
void TDM::DataModule1Destroy(TObject*) {
  try {
    for (TdcTbTable* t : {CaseSave_, EmpRates_, GroupRates_, Bill_, Bill2_, Fee_, Fee2_, TrDesc_, Batch_, BatchDesc_, GlacTB})
      t->Close();
    if (OffCodes1_->Active())
      for (TdcTbTable* t : {OffCodes1_, OffCodes2_, ClTypeOne1_, ClTypeOne2_, ClTypeTwo1_, ClTypeTwo2_, Tran1_, Tran2_})
        t->Close();
  } catch (const std::exception& e) {
    // Any std::exception raised while closing comes out as EAbort carrying the same message.
    throw EAbort(e.what());
  }
}
