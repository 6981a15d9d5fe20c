#pragma once
// The one way our code turns JSON text into a value: scenes, templates, tables, settings, the engine's
// preference store and driver lines all go through Parse, which never throws.
//
// Rules:
// - Any fault the JSON library can raise (a syntax error, a number beyond double range such as 1e400,
//   ill-formed UTF-8) comes back as a result that names the line and column (both from 1) and the reason.
// - Values nest at most kMaxDepth arrays and objects deep. Deeper text is refused before it is parsed,
//   at the place where it goes too deep, so no later walk, copy or dump of the value can exhaust the stack.
// - Comments (// and /* */) are allowed only when asked for (content files and settings, not the
//   machine-written preference store or driver lines).
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hs {

struct JsonParseResult {
    bool ok = false;
    nlohmann::json value;  // null when !ok
    size_t line = 0;       // where the fault is; 0 when ok
    size_t column = 0;
    std::string reason;    // "syntax error while parsing value - unexpected '}'", "nests deeper than 256 levels"

    // "line 3, column 7: <reason>"; empty when ok.
    std::string Where() const;
};

class JsonReader {
  public:
    static constexpr size_t kMaxDepth = 256;

    static JsonParseResult Parse(std::string_view text, bool allowComments, size_t maxDepth = kMaxDepth);

    // The byte offset where `text` first nests deeper than `maxDepth`, or npos. Strings and comments are
    // skipped; malformed text is left for the parser to report.
    static size_t FindTooDeep(std::string_view text, bool allowComments, size_t maxDepth);
    // Line and column (from 1) of the byte at `offset`.
    static std::pair<size_t, size_t> LineAndColumn(std::string_view text, size_t offset);
};

}  // namespace hs
