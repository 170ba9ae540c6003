// The general-ledger files the audit trail needs beside it: the control file the ledger programs
// create, and this workstation's interface file, made from the program folder's model.
#include "core/Constants.h"
#include "core/DM.h"
#include "core/EngineRefusals.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "framework/base/FormatText.h"
#include "platform/os/Files.h"

namespace {

const AnsiString CreateControlFileHint =
    "Go to Interfaces/General Ledger/Create Control File and create your file before you continue.";

}  // namespace

bool TDM::OpenGLControl() {
  // An open table is taken as ready, without checking the file or its control record again.
  if (GL2TB->Active()) return true;
  const AnsiString path = DataDir + "\\Gl.qc";
  if (!qn::os::fileExists(path)) {
    ShowErrorBox("Your General Ledger control file has not been created.\r\r" + CreateControlFileHint);
    return false;
  }
  try {
    GL2TB->SetTableName(path + ";RES:GL2");
    GL2TB->Open();
  } catch (const std::exception& e) {
    // A read that another workstation's commit kept from the file becomes a passing warning; any
    // other failure shows the message with the reason and the support text.
    TellFileFailure(e, "general ledger control", "Unable to open " + path + "\r" + PlainFailureReason(e) + CallSupportText);
    return false;
  }
  try {
    GL2TB->SetIndexName("1");
  } catch (const std::exception&) {
    // Each failure after the open closes the table, so the next call does not return early on
    // Active and checks again.
    GL2TB->Close();
    ShowErrorBox("Unable to open index 1 for " + path + ".");
    return false;
  }
  // %5s right-aligns the letter, so the key sought is four blanks then B; the control file counts
  // as created only when that record exists.
  if (!GL2TB->FindKey({Format("%5s", {AnsiString("B")})})) {
    GL2TB->Close();
    ShowErrorBox("Your General Ledger control file has not been fully created.\r\rYou must do so before you continue.\r\r" +
                 CreateControlFileHint);
    return false;
  }
  return true;
}

bool TDM::OpenGLInterface() {
  if (GlacTB->Active()) return true;
  const AnsiString path = DataDir + "\\Glac" + WorkstationId;
  // Only a missing file is copied from the model; an existing workstation file is opened as it
  // stands.
  if (!qn::os::fileExists(path)) {
    const AnsiString model = ProgramDir + "\\Glac.clo";
    if (!qn::os::fileExists(model)) {
      ShowErrorBox("The file, " + model + " is missing.");
      return false;
    }
    if (!qn::os::copyFile(model, path, true)) {
      ShowErrorBox("The file  " + path + "  can't be created.");
      return false;
    }
  }
  try {
    GlacTB->SetTableName(path + ";RES:Glac");
    GlacTB->Open();
  } catch (const std::exception& e) {
    TellFileFailure(e, "general ledger interface", "Unable to open " + path + "\r" + PlainFailureReason(e));
    return false;
  }
  return true;
}
