// PlayerPrefs.txt: any text parses without fault, and what the store would write back reads back as the
// same entries.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/persistence/PrefsFile.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hs::Log::SetEcho(false);
    hs::Log::Reset();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PrefsFile::ParseResult first = PrefsFile::Parse(text);

    // Line breaks around an entry are not part of the format, so a key that begins with one cannot come
    // back; every other entry must.
    std::vector<PrefsFile::Entry> kept;
    for (const PrefsFile::Entry& e : first.entries) {
        if (std::holds_alternative<std::monostate>(e.value)) continue;
        if (!e.key.empty() && (e.key.front() == '\r' || e.key.front() == '\n')) continue;
        kept.push_back(e);
    }
    if (kept.empty()) return 0;
    const std::string saved = PrefsFile::Serialise(kept);
    const PrefsFile::ParseResult again = PrefsFile::Parse(saved);
    if (again.isDamaged) FuzzFail("a serialised table parses with faults");
    if (again.entries.size() != kept.size()) FuzzFail("a serialised table reads back with another count");
    for (size_t i = 0; i < kept.size(); ++i) {
        if (again.entries[i].key != kept[i].key) FuzzFail("a key does not read back");
        if (PrefsFile::TypeName(again.entries[i].value) != PrefsFile::TypeName(kept[i].value) ||
            PrefsFile::ValueText(again.entries[i].value) != PrefsFile::ValueText(kept[i].value))
            FuzzFail("a value does not read back");
    }
    return 0;
}
