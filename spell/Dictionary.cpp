/*
 * Opens a main dictionary after resolving its path to a trie file or a Hunspell dictionary, then
 * answers whether words are known and gathers suggestions. Open chooses the loader by the resolved
 * kind and records damage when a file exists but fails to load. IsKnownWord and GetSuggestions use
 * Hunspell when it is loaded and the tries otherwise. Trie suggestions try edits of the word, one
 * method per set bit of methods_. Every candidate goes through offer, which drops unknown and
 * repeated ones and ends the search once the list holds more than maxSuggestions_ lines.
 */
#include "spell/Dictionary.h"

#include <exception>

#include "platform/os/AtomicFile.h"
#include "platform/os/Paths.h"
#include "platform/spellengine/HunspellDictionary.h"
#include "spell/DictionaryFormat.h"
#include "spell/LexiconPointer.h"

namespace {

// Longer words are neither known nor given suggestions.
constexpr std::size_t kLongestWord = 255;

// A read that throws becomes nullopt, so openTries fails rather than throwing.
std::optional<std::string> fileBytes(const AnsiString& path) {
  try {
    return qn::os::readWholeFile(qn::os::resolvePath(path));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

TDictionary::TDictionary(const AnsiString& Path) : path_(Path) {}

TDictionary::~TDictionary() = default;

bool TDictionary::Open() {
  // Calling Open on an open dictionary neither reloads it nor changes damaged_.
  if (open_) return true;
  const LexiconTarget target = ResolveLexicon(path_);
  // An Empty target, a pointer whose line is empty, passes both kind tests. It opens with no tries
  // and no Hunspell and knows no word. An Invalid target fails.
  const bool opened = target.kind != LexiconKind::Invalid &&
                      (target.kind != LexiconKind::Trie || openTries(target.path)) &&
                      (target.kind != LexiconKind::Hunspell || openHunspell(target.path));
  // Damage is judged on the pointer's own path when the pointer itself is invalid, and on the
  // named file otherwise. A file that is missing is never counted as damaged.
  damaged_ = !opened && LexiconFileExists(target.kind == LexiconKind::Invalid ? path_ : target.path);
  open_ = opened;
  return opened;
}

bool TDictionary::openTries(const AnsiString& path) {
  const std::optional<std::string> bytes = fileBytes(path);
  // The file must reach the letters offset before its header bytes are read.
  if (!bytes || bytes->size() < kDctLettersOffset) return false;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
  const unsigned char* end = data + bytes->size();
  // The counts are single bytes, so a file holds at most 255 tries and 255 letters.
  const unsigned trieCount = data[kDctTrieCountOffset];
  const unsigned letterCount = data[kDctLetterCountOffset];
  if (bytes->size() < kDctLettersOffset + letterCount) return false;
  std::vector<TSubDictionary> tries;
  // Tries are read in turn from just after the letters. One that fails to read fails the whole
  // open.
  const unsigned char* p = data + kDctLettersOffset + letterCount;
  for (unsigned i = 0; i < trieCount; ++i) {
    std::optional<TSubDictionary> trie = TSubDictionary::Read(p, end);
    if (!trie) return false;
    tries.push_back(std::move(*trie));
  }
  // tries_, the title and the letters change only after every trie has been read, so a failed open
  // leaves them as they were.
  tries_ = std::move(tries);
  title_ = DctTitleText(std::string_view(*bytes).substr(kDctTitleOffset, kDctTitleSize));
  letters_.assign(reinterpret_cast<const char*>(data + kDctLettersOffset), letterCount);
  return true;
}

bool TDictionary::openHunspell(const AnsiString& path) {
  std::shared_ptr<qn::spellengine::HunspellDictionary> dictionary;
  try {
    dictionary = qn::spellengine::HunspellDictionary::load(qn::os::resolvePath(path));
  } catch (const std::exception&) {
  }
  // A load that throws, or returns no dictionary, fails the open.
  if (!dictionary) return false;
  hunspell_ = std::move(dictionary);
  title_ = hunspell_->title();
  letters_ = hunspell_->letters();
  return true;
}

void TDictionary::Close() {
  // Close leaves title_, letters_ and damaged_ as they are.
  tries_.clear();
  hunspell_.reset();
  open_ = false;
}

bool TDictionary::IsKnownWord(const AnsiString& Word) const {
  // A closed dictionary knows no word.
  if (!open_ || Word.empty() || Word.size() > kLongestWord) return false;
  if (hunspell_) return hunspell_->knows(Word);
  for (const TSubDictionary& trie : tries_)
    if (trie.Contains(Word)) return true;
  return false;
}

bool TDictionary::offer(const AnsiString& Word, const AnsiString& Candidate, bool known, StringList& List) const {
  // The word itself is never offered. Repeats are found by a linear search of List.
  if (known && Candidate != Word) {
    bool listed = false;
    for (int i = 0; i < List.Count() && !listed; ++i) listed = List[i] == Candidate;
    if (!listed) List.Add(Candidate);
  }
  // The answer is true once List has more than maxSuggestions_ lines, even when nothing was added.
  // With the default of 30, the search stops at 31 lines.
  return List.Count() > maxSuggestions_;
}

// Hunspell suggests pairs of words too; such a pair counts when each of its words is known.
bool TDictionary::knownPhrase(const AnsiString& Candidate) const {
  // For example, "a lot" counts only when both "a" and "lot" are known. A double space yields an
  // empty part, which IsKnownWord rejects.
  std::size_t start = 0;
  for (std::size_t space; (space = Candidate.find(' ', start)) != AnsiString::npos; start = space + 1)
    if (!IsKnownWord(Candidate.substr(start, space - start))) return false;
  return IsKnownWord(Candidate.substr(start));
}

void TDictionary::GetSuggestions(const AnsiString& Word, StringList& List) const {
  // A list that is already full gets nothing more.
  if (!open_ || Word.empty() || Word.size() > kLongestWord || List.Count() > maxSuggestions_) return;
  if (hunspell_) {
    for (const AnsiString& candidate : hunspell_->suggest(Word))
      if (offer(Word, candidate, knownPhrase(candidate), List)) return;
    return;
  }
  const std::size_t n = Word.size();
  auto tryWord = [&](const AnsiString& candidate) { return offer(Word, candidate, IsKnownWord(candidate), List); };

  // Bit 0x01 flips the case of one ASCII letter at a time; any other character is skipped.
  if (methods_ & 0x01)
    for (std::size_t i = 0; i < n; ++i) {
      AnsiString c = Word;
      if (c[i] >= 'a' && c[i] <= 'z')
        c[i] = static_cast<char>(c[i] - 'a' + 'A');
      else if (c[i] >= 'A' && c[i] <= 'Z')
        c[i] = static_cast<char>(c[i] - 'A' + 'a');
      else
        continue;
      if (tryWord(c)) return;
    }
  // Bit 0x02 swaps neighbouring characters, so "teh" gives "eth" and "the".
  if (methods_ & 0x02)
    for (std::size_t i = 0; i + 1 < n; ++i) {
      AnsiString c = Word;
      std::swap(c[i], c[i + 1]);
      if (tryWord(c)) return;
    }
  // Bit 0x04 deletes one character at a time.
  if (methods_ & 0x04)
    for (std::size_t i = 0; i < n; ++i)
      if (tryWord(AnsiString(Word).erase(i, 1))) return;
  // Bit 0x08 inserts each of letters_ at offsets 1 to n. At n the letter is appended; nothing is
  // inserted before the first character.
  if (methods_ & 0x08)
    for (std::size_t at = 1; at <= n; ++at)
      for (char letter : letters_)
        if (tryWord(AnsiString(Word).insert(at, 1, letter))) return;
  // Bit 0x10 puts each of letters_ in each place. A letter that equals the one already there
  // yields Word, which offer drops.
  if (methods_ & 0x10)
    for (std::size_t i = 0; i < n; ++i)
      for (char letter : letters_) {
        AnsiString c = Word;
        c[i] = letter;
        if (tryWord(c)) return;
      }
  // Bit 0x20 swaps characters two apart, so "tsar" gives "astr" and "tras".
  if ((methods_ & 0x20) && n > 2)
    for (std::size_t i = 0; i + 2 < n; ++i) {
      AnsiString c = Word;
      std::swap(c[i], c[i + 2]);
      if (tryWord(c)) return;
    }
  // Bit 0x40 deletes two characters, i before j. Erasing j first keeps i in its place. This runs
  // only for words of more than 4 characters.
  if ((methods_ & 0x40) && n > 4)
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j)
        if (tryWord(AnsiString(Word).erase(j, 1).erase(i, 1))) return;
  // Bit 0x80 splits the word into two parts of at least two characters each, so "alot" gives only
  // "al ot". The pair is offered only when both halves are known.
  if ((methods_ & 0x80) && n > 3)
    for (std::size_t k = 2; k + 2 <= n; ++k) {
      const AnsiString left = Word.substr(0, k), right = Word.substr(k);
      if (offer(Word, left + " " + right, IsKnownWord(left) && IsKnownWord(right), List)) return;
    }
}
