/*
 * Turns JSON text into a value or into a fault with a line, a column and a reason. Parse first
 * scans the raw text for nesting that goes too deep, then feeds it to the library's SAX parser,
 * whose events build the value. A fault from any of these stages goes through one exit, which
 * clears the half-built value and converts a byte offset into a place.
 */
#include "engine/data/JsonReader.hpp"

#include <algorithm>
#include <exception>

namespace hs {
namespace {

using Json = nlohmann::json;

// Builds the value as the library's own reader does, but keeps the position and reason of a fault instead
// of throwing it.
class FaultKeepingSax {
  public:
    // The false turns off throwing in the library's DOM builder. The value is built straight into
    // `out`, so `out` must outlive this object and may hold a partial value after a fault.
    explicit FaultKeepingSax(Json& out) : dom_(out, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return dom_.number_float(v, s); }
    bool string(Json::string_t& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) { return dom_.start_object(n); }
    bool key(Json::string_t& v) { return dom_.key(v); }
    bool end_object() { return dom_.end_object(); }
    bool start_array(std::size_t n) { return dom_.start_array(n); }
    bool end_array() { return dom_.end_array(); }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        isFaulty = true;
        // The position is just past the offending token; point at its start. The token shows each control
        // byte as "<U+XXXX>".
        size_t length = token.size();
        // Each escape is 8 characters long but stands for one byte, so 7 come off per escape: a
        // quote, an "a" and "<U+000A>" make 10 characters but 3 bytes. The min keeps the unsigned
        // length from wrapping below zero.
        for (size_t at = token.find("<U+"); at != std::string::npos; at = token.find("<U+", at + 1))
            length -= std::min<size_t>(length, 7);
        faultPosition = position >= length ? position - length : 0;
        faultReason = ex.what();
        // Returning false stops the parse at the first fault.
        return false;
    }

    bool isFaulty = false;
    size_t faultPosition = 0;
    std::string faultReason;

  private:
    nlohmann::detail::json_sax_dom_parser<Json> dom_;
};

// The library's message without its "[json.exception.parse_error.101] parse error at line 1, column 2: "
// prefix: we name the place ourselves.
std::string PlainReason(const std::string& what) {
    // For "[json.exception.out_of_range.406] number overflow" only the bracket goes; a syntax
    // error also loses its text up to the first ": ". A message of another form is returned
    // unchanged.
    std::string text = what;
    if (text.rfind("[json.exception.", 0) == 0) {
        size_t close = text.find("] ");
        if (close != std::string::npos) text = text.substr(close + 2);
    }
    if (text.rfind("parse error", 0) == 0) {
        size_t colon = text.find(": ");
        if (colon != std::string::npos) text = text.substr(colon + 2);
    }
    return text;
}

}  // namespace

std::string JsonParseResult::Where() const {
    if (ok) return {};
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

std::pair<size_t, size_t> JsonReader::LineAndColumn(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return {line, offset - lineStart + 1};
}

size_t JsonReader::FindTooDeep(std::string_view text, bool allowComments, size_t maxDepth) {
    size_t depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Brackets inside a string are not nesting. A backslash skips the byte after it, so an
            // escaped quote does not end the string.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
        } else if (allowComments && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (allowComments && c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) return std::string_view::npos;
            i = end + 1;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" returns offset 2, the first bracket that goes too deep.
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

JsonParseResult JsonReader::Parse(std::string_view text, bool allowComments, size_t maxDepth) {
    JsonParseResult result;
    auto fail = [&](size_t offset, std::string reason) {
        // Drops whatever the parser had built before the fault, so a failed result holds null.
        result.value = nullptr;
        std::tie(result.line, result.column) = LineAndColumn(text, offset);
        result.reason = std::move(reason);
        return result;
    };
    if (size_t deep = FindTooDeep(text, allowComments, maxDepth); deep != std::string_view::npos)
        return fail(deep, "values nest deeper than " + std::to_string(maxDepth) + " levels");

    FaultKeepingSax sax(result.value);
    try {
        Json::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json, true,
                        allowComments);
    } catch (const Json::exception& e) {
        return fail(text.size(), PlainReason(e.what()));
    }
    if (sax.isFaulty) return fail(sax.faultPosition, PlainReason(sax.faultReason));
    result.ok = true;
    return result;
}

}  // namespace hs
