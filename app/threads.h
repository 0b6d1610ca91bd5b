// Thread naming: every thread of the program is called "TL " plus its role
// so that it can be told apart in a debugger and in top -H.
#pragma once

#include <string>

namespace Utility::Threads {

// Names the calling thread. Linux keeps at most 15 characters; longer names
// are cut rather than refused.
void SetName(const char* name);

// The calling thread's name ("" when it cannot be read).
std::string GetName();

} // namespace Utility::Threads
