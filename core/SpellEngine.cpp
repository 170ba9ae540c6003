/*
 * Loads the spell engine library on first use and keeps its entry points in function statics for
 * the rest of the run. CheckSpellingOf checks that the main lexicon file is present, gets those
 * cached calls, and runs the engine's modal check on a rich edit while the control shows its
 * selection and both scroll bars.
 */
#include "core/SpellEngine.h"

#include <dlfcn.h>

#include "core/Globals.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/richtext/RichEdit.h"
#include "framework/ui/kernel/Screen.h"
#include "platform/os/Files.h"
#include "recordmgr/ProgramLibrary.h"

const SpellEngineCalls* LoadedSpellEngine() {
  static SpellEngineCalls calls;
  static bool loaded = false;
  // Only a load that found all four required calls sets loaded; after a failure the statics stay
  // as they were, so the next call opens the library again.
  if (loaded) return &calls;
  // Never closed: the engine's dialogs may run until the program ends.
  void* library = OpenProgramLibrary("ssce5432.dll");
  if (!library) return nullptr;
  SpellEngineCalls found;
  found.SetRegTreeName = reinterpret_cast<SSCE_SetRegTreeNameFn>(dlsym(library, "SSCE_SetRegTreeName"));
  found.CheckCtrlDlg = reinterpret_cast<SSCE_CheckCtrlDlgFn>(dlsym(library, "SSCE_CheckCtrlDlg"));
  found.EditLexDlg = reinterpret_cast<SSCE_EditLexDlgFn>(dlsym(library, "SSCE_EditLexDlg"));
  found.OptionsDlg = reinterpret_cast<SSCE_OptionsDlgFn>(dlsym(library, "SSCE_OptionsDlg"));
  found.RegistryTree = reinterpret_cast<SpellEngineRegistryTreeFn>(dlsym(library, "SpellEngineRegistryTree"));
  found.InstallDialogs = reinterpret_cast<SpellEngineInstallDialogsFn>(dlsym(library, "SpellEngineInstallDialogs"));
  // The two program-specific calls are not required: when the library lacks them they stay null,
  // so a caller must test them before use.
  if (!found.SetRegTreeName || !found.CheckCtrlDlg || !found.EditLexDlg || !found.OptionsDlg) return nullptr;
  calls = found;
  loaded = true;
  return &calls;
}

AnsiString SpellFilesMissingText() {
  return "Quillon cannot find the spell checker files that it needs.\r\r"
         "They may be downloaded from the Vantor, Inc. web site, unzipped and placed in the program folder: " +
         ProgramDir + ".\r\rThe Spell Checker will not function until this is accomplished.";
}

void CheckSpellingOf(TWinControl* Parent, TCustomRichEdit* Control) {
  if (!qn::os::fileExists(ProgramDir + "\\ssceam.tlx")) {
    MessageDlg(SpellFilesMissingText(), mtWarning, {mbOK}, 0);
    return;
  }
  const SpellEngineCalls* engine = LoadedSpellEngine();
  // Without the engine the check ends silently; only the missing lexicon file is reported to the
  // user.
  if (!engine) return;
  // The check shows what it marks: the selection and both scroll bars, until it is done.
  const auto checking = [Control](bool On) {
    Control->SetHideSelection(!On);
    Control->SetScrollBars(On ? ssBoth : ssVertical);
  };
  checking(true);
  {
    const HourglassCursor hourglass;
    try {
      engine->CheckCtrlDlg(static_cast<std::uint32_t>(Parent->Handle()), static_cast<std::uint32_t>(Control->Handle()), 0);
    } catch (...) {
      checking(false);
      throw;
    }
  }
  checking(false);
}
