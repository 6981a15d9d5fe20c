#pragma once
// HS_ASSERT: a check of the program's own invariants, for conditions that only a bug in our code can
// break (a list slot that must be in its list, a handle the runtime itself handed out). It is not for
// content: bad scene data gets a located fault from the reader and leaves the feature inert, and the
// conditions the game expects (a missing menu, an ad that did not load) are logged where they happen.
//
// A failed assert names the condition, the message, the file and the line. A debug build (no NDEBUG)
// stops there, so the bug is seen where it happens; a release build writes it to the log as an error and
// the caller carries on along the path that follows the assert, which must stay safe.
#include <string_view>

namespace hs {

// Reports a failed assert as described above. Returns in release builds only.
void AssertFailed(std::string_view condition, std::string_view message, const char* file, int line);

}  // namespace hs

#define HS_ASSERT(condition, message)                                                 \
    do {                                                                              \
        if (!(condition)) [[unlikely]]                                                \
            ::hs::AssertFailed(#condition, (message), __FILE__, __LINE__);            \
    } while (false)
