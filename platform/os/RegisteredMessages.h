#pragma once
// Window messages registered by name, shared by the programs of one desktop: every program that
// registers a name gets the same number, from 0xC000 up, whatever the order of registration.
// Names compare without regard to case and hold at most longestMessageName bytes. The table is a
// file in the runtime folder that a registration appends one line to, under a lock; a line a
// registration left unfinished is no registration, and the next one cuts it off before its own.
// Each process remembers what it has looked up. Only a registration adds a name: a program that
// merely receives a message by name looks it up.
#include <cstddef>
#include <optional>
#include <string>

namespace qn::os {

constexpr unsigned firstRegisteredMessage = 0xC000;
constexpr unsigned lastRegisteredMessage = 0xFFFF;
constexpr std::size_t longestMessageName = 255;

// The name's number, registering it when it is new; 0 when the name is empty, too long or holds a
// line end, or the table is full or cannot be written.
unsigned registerWindowMessage(const std::string& name);

// The number of a name some program has registered; 0 when none has.
unsigned registeredMessageNumber(const std::string& name);

// The name registered under number, with the spelling of its first registration.
std::optional<std::string> registeredMessageName(unsigned number);

}  // namespace qn::os
