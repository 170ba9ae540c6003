// Checking a long text in a rich edit, as the calendar's description editor holds it: 8 KB and
// 64 KB of known words in lines of about sixty characters, the dialog never shown. The walk over
// the text must stay linear (ratio long_text_64k_8k: the rate over 64 KB against the rate over
// 8 KB, 1.0 when linear).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "framework/ui/richtext/RichEdit.h"
#include "platform/os/ExecutablePath.h"
#include "spell/VorlexSpell.h"
#include "spell/bench/SpellBenchText.h"
#include "testing/Benchmarks.h"

namespace {

AnsiString longText(size_t bytes) {
  const std::vector<AnsiString>& words = BenchProseWords();
  AnsiString text;
  size_t lineLength = 0;
  for (size_t i = 0; text.size() < bytes && !words.empty(); ++i) {
    const AnsiString& word = words[i % words.size()];
    if (lineLength > 60) {
      text += "\r\n";
      lineLength = 0;
    } else if (!text.empty()) {
      text += " ";
      ++lineLength;
    }
    text += word;
    lineLength += word.size();
  }
  return text;
}

void BM_CheckLongText(benchmark::State& state) {
  if (BenchAffPath().empty()) return state.SkipWithError("no en_US dictionary");
  const std::string folder = qn::testing::benchScratchFolder("spell-long-bench-");
  std::filesystem::create_directories(folder);
  {
    qn::os::ExecutablePathOverride program(folder + "/qncases");
    TVorlexSpell spell(nullptr);
    spell.EndShowMessage = emNever;
    spell.BackgroundSuggestions = false;
    spell.ReloadConfiguration();
    TConfiguration& config = *spell.Configuration();
    config.Mains() = {{BenchAffPath(), true, "Hunspell en_US"}};
    config.Users().clear();
    config.SetUserIndex(-1);
    config.SetOptions(0);
    config.SetModified(true);
    config.Save();
    spell.ReloadConfiguration();
    TRichEdit edit(nullptr);
    edit.SetText(longText(static_cast<size_t>(state.range(0)) * 1024));
    int64_t words = 0;
    for (auto _ : state) {
      spell.CheckRichEdit(&edit);
      words += spell.WordCount();
    }
    state.SetItemsProcessed(words);
  }
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_CheckLongText)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
