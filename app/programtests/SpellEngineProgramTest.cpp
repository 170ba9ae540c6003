// The spell engine as the program loads it: the spell unit has installed its dialogs, so a check
// through the engine's entry point stops on an unknown word.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <fstream>

#include "core/SpellEngine.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/richtext/RichEdit.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "platform/os/ExecutablePath.h"
#include "platform/os/RegistryKey.h"
#include "platform/spellengine/SystemDictionaries.h"
#include "spell/DialogControl.h"
#include "spell/SpellEngineComponent.h"
#include "spell/VorlexSpell.h"
#include "testing/TestDirs.h"

namespace {

TEST(SpellEngineInProgram, ACheckThroughTheLoadedEngineStopsOnAnUnknownWord) {
  qn::ui::testing::qtApplication();
  const SpellEngineCalls* engine = LoadedSpellEngine();
  ASSERT_NE(engine, nullptr);
  ASSERT_NE(engine->InstallDialogs, nullptr);
  TVorlexSpell* spell = SpellEngineComponent();
  ASSERT_NE(spell, nullptr) << "the spell unit started with the program's units";

  // The scratch folder stands in as the program's folder, and the en_US system dictionary is
  // written into it as the main lexicon that the registry values below name.
  const std::string folder = qn::testing::makeScratchDir("spell-program");
  qn::os::ExecutablePathOverride program(folder + "/qncases");
  const auto aff = qn::spellengine::systemDictionary("en_US");
  ASSERT_TRUE(aff);
  std::ofstream(folder + "/ssceam.tlx") << *aff << "\n";
  const std::string key = "Software\\Vantor\\Quillon\\SpellingCheckTest";
  qn::os::RegistryKey values(qn::os::HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(values.OpenKey(key, true));
  values.WriteString("MainLexPath", folder);
  values.WriteString("MainLexFiles", "ssceam.tlx");
  values.WriteString("UserLexPath", folder);
  values.WriteString("UserLexFiles", "userdic.tlx");
  // The engine's current tree name is kept (empty when the engine offers no getter), so that the
  // tree can be set back once the check is done.
  const std::string told = engine->RegistryTree ? engine->RegistryTree() : "";
  engine->SetRegTreeName(("HKEY_LOCAL_MACHINE\\" + key).c_str());

  std::vector<AnsiString> stops;
  // The handler records each word the check stops on and queues a cancel through a zero-delay
  // timer, so the dialog's cancel runs from the event loop after the handler has returned; the
  // check is expected to stop once, on "ful", and cancelling leaves the text unchanged.
  spell->OnMisspelledWord = [&](TObject*) {
    stops.push_back(spell->CurrentWord());
    QTimer::singleShot(0, QCoreApplication::instance(), [spell] { spell->DialogControl()->DoAction(daCancel); });
  };
  TForm form(nullptr);
  auto* rich = new TRichEdit(&form);
  rich->SetParent(&form);
  rich->SetText("The docket is ful");
  engine->CheckCtrlDlg(form.Handle(), rich->Handle(), 0);
  // The handler and tree name are restored before the expectations, so later code sees neither.
  spell->OnMisspelledWord = nullptr;
  engine->SetRegTreeName(told.c_str());
  EXPECT_EQ(stops, (std::vector<AnsiString>{"ful"}));
  EXPECT_EQ(rich->Text(), "The docket is ful");
}

}  // namespace
