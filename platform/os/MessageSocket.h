#pragma once
// The Unix datagram sockets programs receive bus messages on, named by their path in the
// runtime folder.
#include <sys/un.h>

#include <string>

namespace qn::os {

// A new address in the runtime folder's "bus" folder for a socket of this process: its process
// id, its start time (so a later process with the same id never takes it for its own) and a
// count.
std::string newMessageSocketPath();

// Whether path is a socket the bus made: in the "bus" folder, named as newMessageSocketPath
// names them, and a socket (not a link, not a file of another kind). Only such a file may be
// removed on the word of a window entry, which any program of the desktop can write.
bool isMessageSocketPath(const std::string& path);

// The address of the socket at path; std::system_error when the path is too long for one.
sockaddr_un messageSocketAddress(const std::string& path);

// False only when the socket file is there but no program receives on it any more, so it may be
// removed; a running program may have bound the address again since its last owner ended.
bool messageSocketInUse(const std::string& path);

}  // namespace qn::os
