/*
 * Keeps typed preference values in memory and moves them to and from one text file. Opening a
 * store reads the file's bytes, splits them into entries and fields, unescapes and converts each
 * value, and builds an index from key to position. Typed reads and writes then work on that table
 * through one shared lookup and one shared insert. A flush turns the table back into text and
 * replaces the file, first copying the original bytes aside when a fault was found in them. The
 * changed flag, the kept original bytes and the backup and write-block flags decide what a flush
 * may do.
 */
#include "game/persistence/PrefsFile.hpp"

#include <array>
#include <charconv>
#include <functional>
#include <cmath>
#include <filesystem>

#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/RegularFile.hpp"

namespace {

constexpr std::string_view kIntType = "System.Int32";
constexpr std::string_view kBoolType = "System.Boolean";
constexpr std::string_view kStringType = "System.String";
constexpr std::string_view kFloatType = "System.Single";
// Parse strips one such mark and Serialise may add one, so both must use the same bytes.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Counts source bytes, not output characters: a byte shown as \xNN takes four, so 80 bytes can
// print as 320 characters.
constexpr size_t kQuoteLimit = 80;
constexpr size_t kProblemsShown = 10;

// Works in one pass from left to right and does not search the inserted text again, so a
// replacement that contains the searched text, such as ":" to "\:", still ends. The searched text
// must not be empty: an empty one would match at the same position forever.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (true) {
        const size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

// Returns at least one part, so empty input gives one empty part and a trailing separator gives an
// empty last one. The parts are views into the input, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    size_t pos = 0;
    while (true) {
        const size_t hit = text.find(separator, pos);
        if (hit == std::string_view::npos) break;
        parts.push_back(text.substr(pos, hit - pos));
        pos = hit + separator.size();
    }
    parts.push_back(text.substr(pos));
    return parts;
}

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || IsLineBreak(c);
}

// Moves only the ends of the view; the bytes stay where they are and blanks inside the text are
// kept.
std::string_view TrimIf(std::string_view text, bool (*drop)(char)) {
    while (!text.empty() && drop(text.front())) text.remove_prefix(1);
    while (!text.empty() && drop(text.back())) text.remove_suffix(1);
    return text;
}

// A piece of the file as a log line can show it: control and non-ASCII bytes as \xNN, long texts cut short.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    static const char* kHex = "0123456789ABCDEF";
    for (size_t i = 0; i < text.size() && i < kQuoteLimit; ++i) {
        // Going through unsigned char keeps bytes from 0x80 up positive where char is signed;
        // otherwise the shift below could index outside kHex.
        const auto c = static_cast<unsigned char>(text[i]);
        // The quote character is written as \x22, so a quote inside the text cannot be taken for
        // the closing one. A line feed becomes \x0A and the log entry stays on one line.
        if (c < 0x20 || c >= 0x7F || c == '"') {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kQuoteLimit) out += "...";
    out += "\"";
    return out;
}

// Int32 text as earlier builds wrote and read it: optional blanks, an optional sign, decimal digits.
std::optional<int32_t> ParseInt(std::string_view text) {
    text = TrimIf(text, IsBlank);
    // from_chars takes a minus sign but no plus, so one leading plus is removed by hand; "+7"
    // reads as 7 and "++7" is refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // Both checks are needed: "2147483648" fails with a range error, while "12a" parses 12 without
    // error but stops before the end of the text.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = TrimIf(text, IsBlank);
    auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            // Only the file's text is folded to lower case, so the word compared against must be
            // given in lower case. ValueText writes "True" and "False", which match this way.
            const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
            if (x != b[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase(text, "true")) return true;
    if (equalsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = TrimIf(text, IsBlank);
    // These spellings match exactly, including case, and cover the words FloatText writes for
    // values that are not finite.
    if (text == "NaN") return std::nanf("");
    if (text == "Infinity" || text == "+Infinity" || text == "\xE2\x88\x9E") return INFINITY;
    if (text == "-Infinity" || text == "-\xE2\x88\x9E") return -INFINITY;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    float value = 0;
    // from_chars ignores the locale, so the decimal separator is a point on every device. A number
    // too large for a float, such as "1e50", is a range error and gives no value.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float:
    // 0.1f becomes "0.1", not a long tail of digits.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The value of `text` read as `type`; nullopt for an unknown type name, monostate for a value that does not
// convert.
std::optional<PrefsFile::Value> Convert(std::string_view type, const std::string& text) {
    // Type names match exactly, including case. The two kinds of failure stay apart because Parse
    // reports an unknown name as an error and an unconvertible value as a warning; in both cases
    // the entry ends up with no value. Text is the one type that cannot fail to convert.
    if (type == kIntType) {
        if (auto v = ParseInt(text)) return PrefsFile::Value{*v};
        return PrefsFile::Value{};
    }
    if (type == kBoolType) {
        if (auto v = ParseBool(text)) return PrefsFile::Value{*v};
        return PrefsFile::Value{};
    }
    if (type == kFloatType) {
        if (auto v = ParseFloat(text)) return PrefsFile::Value{*v};
        return PrefsFile::Value{};
    }
    if (type == kStringType) return PrefsFile::Value{text};
    return std::nullopt;
}

template <class T>
constexpr std::string_view TypeNameOf() {
    if constexpr (std::is_same_v<T, int32_t>) return kIntType;
    if constexpr (std::is_same_v<T, bool>) return kBoolType;
    if constexpr (std::is_same_v<T, std::string>) return kStringType;
    if constexpr (std::is_same_v<T, float>) return kFloatType;
}

}  // namespace

std::string PrefsFile::Escape(std::string_view text) {
    // After this no ":" or ";" stands directly after a space, so neither " : " nor " ; " can occur
    // inside a key or value and splitting on them is unambiguous. "a : b" becomes "a \: b".
    return ReplaceAll(ReplaceAll(text, ":", "\\:"), ";", "\\;");
}

std::string PrefsFile::Unescape(std::string_view text) {
    // Takes away the one backslash that Escape put before each mark, so a backslash already there
    // survives: "a\:b" is written as "a\\:b" and reads back as "a\:b".
    return ReplaceAll(ReplaceAll(text, "\\:", ":"), "\\;", ";");
}

std::string_view PrefsFile::TypeName(const Value& value) {
    // The case numbers are the positions of the alternatives in Value. Reordering or inserting
    // alternatives there without changing these cases would save values under the wrong type name.
    switch (value.index()) {
        case 1:
            return kIntType;
        case 2:
            return kBoolType;
        case 3:
            return kStringType;
        case 4:
            return kFloatType;
        default:
            return {};
    }
}

std::string PrefsFile::ValueText(const Value& value) {
    if (auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* f = std::get_if<float>(&value)) return FloatText(*f);
    return {};
}

PrefsFile::ParseResult PrefsFile::Parse(std::string_view text) {
    ParseResult result;
    // A file of a million bad entries says so in a few lines: each kind of fault is shown kProblemsShown
    // times, then counted.
    enum Kind { kNoEntry, kFewFields, kManyFields, kNoConvert, kUnknownType, kRepeatedKey, kNulInKey, kKinds };
    // One counter per kind of fault, so a flood of one kind cannot hide the first reports of
    // another.
    std::array<size_t, kKinds> seen{};
    static const char* kSummary[kKinds] = {
        "", "had fewer than three fields and were skipped", "had more than three fields",
        "had a value that does not convert", "had an unknown type name", "repeated an earlier key",
        "had a NUL byte in the key and were skipped"};
    // Each report marks the text as damaged, even past the display limit. The message comes as a
    // function so that its text is built only when it will be shown.
    auto problem = [&](Kind kind, hs::LogLevel level, const std::function<std::string()>& message) {
        result.isDamaged = true;
        if (++seen[kind] <= kProblemsShown) result.problems.push_back({level, message()});
    };
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // An empty or blank file counts as damaged rather than fresh; a missing file is handled in
    // Open and does not come here.
    if (TrimIf(text, IsBlank).empty()) {
        problem(kNoEntry, hs::LogLevel::Warning, [] { return std::string("the file holds no entry"); });
        return result;
    }

    // Maps each key to its position in result.entries, which finds a repeated key without scanning
    // the list.
    std::unordered_map<std::string, size_t> index;
    const auto pieces = Split(text, kEntrySeparator);
    for (size_t n = 0; n < pieces.size(); ++n) {
        // Line breaks are not part of the format; an edited file may carry them around its entries.
        const std::string_view piece = TrimIf(pieces[n], IsLineBreak);
        // Entries are numbered from 1, and empty pieces count too, so the number is the position
        // among the separators in the file.
        auto where = [&] { return "entry " + std::to_string(n + 1) + " " + Quote(piece); };
        if (piece.empty()) continue;  // a stray separator: nothing is lost
        // Splitting comes before unescaping; the other way round, an escaped ":" between spaces
        // inside a value would turn into a field separator.
        const auto fields = Split(piece, kFieldSeparator);
        if (fields.size() < 3) {
            problem(kFewFields, hs::LogLevel::Warning,
                    [&] { return where() + " has fewer than three fields and is skipped"; });
            continue;
        }
        if (fields.size() > 3) {
            problem(kManyFields, hs::LogLevel::Warning,
                    [&] { return where() + " has more than three fields; the rest is ignored"; });
        }
        // The NUL check and the duplicate check below both use the unescaped key, the same form
        // the callers look up.
        Entry entry{Unescape(fields[0]), {}};
        // No key of ours holds a NUL; text after one would read as another key in C-string readers.
        if (entry.key.find('\0') != std::string::npos) {
            problem(kNulInKey, hs::LogLevel::Warning,
                    [&] { return where() + ": the key holds a NUL byte; the entry is skipped"; });
            continue;
        }
        const std::string_view type = TrimIf(fields[2], IsBlank);
        const std::string valueText = Unescape(fields[1]);
        if (auto value = Convert(type, valueText)) {
            entry.value = std::move(*value);
            if (std::holds_alternative<std::monostate>(entry.value)) {
                problem(kNoConvert, hs::LogLevel::Warning, [&] {
                    return where() + ": the value does not convert to " + std::string(type) +
                           "; the key is kept with no value";
                });
            }
        } else {
            problem(kUnknownType, hs::LogLevel::Error, [&] {
                return where() + ": unknown type name " + Quote(type) + "; the key is kept with no value";
            });
        }
        // The map takes its own copy of the key, since the entry is moved into the list next. The
        // size before the push is the position the new entry will get.
        const auto [it, isNew] = index.try_emplace(entry.key, result.entries.size());
        if (isNew) {
            result.entries.push_back(std::move(entry));
        } else {
            problem(kRepeatedKey, hs::LogLevel::Warning,
                    [&] { return where() + ": the key appears again; this later entry wins"; });
            // Only the value is replaced, so the key keeps its first place: "a : 1 : System.Int32
            // ; b : 2 : System.Int32 ; a : 3 : System.Int32" gives a = 3, then b = 2.
            result.entries[it->second].value = std::move(entry.value);
        }
    }
    // With 25 entries of one kind, ten were listed above and this adds a single line saying "and
    // 15 more entries".
    for (int kind = 0; kind < kKinds; ++kind) {
        if (seen[kind] <= kProblemsShown) continue;
        const hs::LogLevel level = kind == kUnknownType ? hs::LogLevel::Error : hs::LogLevel::Warning;
        result.problems.push_back(
            {level, "and " + std::to_string(seen[kind] - kProblemsShown) + " more entries " + kSummary[kind]});
    }
    return result;
}

std::string PrefsFile::Serialise(std::span<const Entry> entries) {
    std::string text;
    // Readers drop one byte-order mark at the start of the file; a key that begins with one keeps it when
    // the file opens with a mark of its own.
    for (const Entry& entry : entries) {
        // Only the first entry that will really be written matters here, since its key is what
        // stands at the start of the file.
        if (std::holds_alternative<std::monostate>(entry.value)) continue;
        if (entry.key.starts_with(kByteOrderMark)) text = kByteOrderMark;
        break;
    }
    // Measures from after a possible byte-order mark; comparing with zero would put a separator in
    // front of the first entry when a mark is present.
    const size_t start = text.size();
    for (const Entry& entry : entries) {
        if (std::holds_alternative<std::monostate>(entry.value)) continue;
        if (text.size() > start) text += kEntrySeparator;
        text += Escape(entry.key);
        text += kFieldSeparator;
        text += Escape(ValueText(entry.value));
        text += kFieldSeparator;
        text += TypeName(entry.value);
    }
    return text;
}

PrefsFile::PrefsFile(std::string path) : path_(std::move(path)) {
    Open();
}

void PrefsFile::Open() {
    if (path_.empty()) {
        hs::Log::Warning(
            "PlayerPrefs: no persistent data folder is set; the saved state lives in memory only");
        return;
    }
    hs::FileReadResult file = hs::RegularFile::Read(path_);
    // Leaves the store empty and writable, so the first flush with a change creates the file. Any
    // other read failure blocks writing instead, because the file may hold data that an almost
    // empty table would replace.
    if (file.status == hs::FileReadStatus::Missing) return;  // a fresh install
    if (!file.ok()) {
        isWriteBlocked_ = true;
        hs::Log::Error("PlayerPrefs: the saved state cannot be read: " + file.error +
                       "; it is left untouched and not saved over");
        return;
    }
    // Kept before parsing because KeepBackup needs the exact bytes, including those of entries
    // that Parse skips.
    original_ = std::move(file.text);

    ParseResult parsed = Parse(*original_);
    for (const Problem& p : parsed.problems)
        hs::Log::Write(p.level, "PlayerPrefs: '" + path_ + "': " + p.text);
    isBackupDue_ = parsed.isDamaged;
    entries_ = std::move(parsed.entries);
    // Parse has already merged repeated keys, so each position gets its own key. Entries are not
    // removed or reordered afterwards, which keeps these positions valid.
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].key, i);
}

// All writes go through here, so the list and the index grow together. The changed flag is set
// even when the new value equals the old one. An existing key keeps its place in the file and may
// change type.
void PrefsFile::Put(const std::string& key, Value value) {
    isChanged_ = true;
    const auto [it, isNew] = index_.try_emplace(key, entries_.size());
    if (isNew) {
        entries_.push_back({key, std::move(value)});
    } else {
        entries_[it->second].value = std::move(value);
    }
}

void PrefsFile::SetInt(const std::string& key, int32_t value) {
    Put(key, value);
}
void PrefsFile::SetBool(const std::string& key, bool value) {
    Put(key, value);
}
void PrefsFile::SetString(const std::string& key, std::string value) {
    Put(key, std::move(value));
}
void PrefsFile::SetFloat(const std::string& key, float value) {
    Put(key, value);
}

template <class T>
T PrefsFile::Get(const std::string& key, T fallback) {
    const auto it = index_.find(key);
    // A key whose value could not be read is filled with the fallback in its old position, so the
    // next flush writes it again with a proper value.
    if (it == index_.end() || std::holds_alternative<std::monostate>(entries_[it->second].value)) {
        Put(key, fallback);
        return fallback;
    }
    const Value& value = entries_[it->second].value;
    // A type mismatch does not touch the table: a key saved as a bool and asked for as an int
    // gives the fallback, and the bool is still written back until a setter replaces it.
    if (const T* stored = std::get_if<T>(&value)) return *stored;
    hs::Log::Warning("PlayerPrefs: key " + Quote(key) + " holds a " + std::string(TypeName(value)) +
                     ", read as " + std::string(TypeNameOf<T>()) + "; the default is used");
    // The caller will likely store its own value over this one; keep the file's version aside first.
    if (original_) isBackupDue_ = true;
    return fallback;
}

int32_t PrefsFile::GetInt(const std::string& key, int32_t fallback) {
    return Get<int32_t>(key, fallback);
}
bool PrefsFile::GetBool(const std::string& key, bool fallback) {
    return Get<bool>(key, fallback);
}
std::string PrefsFile::GetString(const std::string& key, const std::string& fallback) {
    return Get<std::string>(key, fallback);
}
float PrefsFile::GetFloat(const std::string& key, float fallback) {
    return Get<float>(key, fallback);
}

bool PrefsFile::HasKey(const std::string& key) const {
    return index_.contains(key);
}

const PrefsFile::Value* PrefsFile::Find(const std::string& key) const {
    const auto it = index_.find(key);
    // An entry without a value gives a pointer to an empty variant, not null. The pointer goes
    // stale once a new key makes the list grow, which a Get on an absent key can also do.
    return it == index_.end() ? nullptr : &entries_[it->second].value;
}

// Needs original_ to be set, which Flush checks first. Returning false makes Flush give up, so the
// damaged file is not replaced before a copy exists.
bool PrefsFile::KeepBackup() {
    // The first free name, so an older copy is never replaced.
    std::string backup = path_ + ".bak";
    for (int n = 1;; ++n) {
        std::error_code ec;
        const bool isTaken = std::filesystem::exists(backup, ec);
        // When the system cannot tell whether the name is taken, stopping is the careful choice,
        // since writing could replace an older copy.
        if (ec) {
            hs::Log::Warning(
                "PlayerPrefs: could not keep a copy of the damaged file, so it is not saved over: " +
                ec.message());
            return false;
        }
        if (!isTaken) break;
        // The names run ".bak", ".bak1", ".bak2": the first pass tests the plain name and the
        // number is added from the second on.
        backup = path_ + ".bak" + std::to_string(n);
    }
    const hs::AtomicWriteResult result = hs::AtomicFile::Write(backup, *original_);
    if (!result.ok) {
        hs::Log::Warning("PlayerPrefs: could not keep a copy of the damaged file, so it is not saved over: " +
                         result.error);
        return false;
    }
    hs::Log::Info("PlayerPrefs: kept a copy of the damaged file as '" + backup + "'");
    // Cleared here as well as in Flush: if the main write then fails, the next flush does not make
    // a second copy of the same bytes.
    isBackupDue_ = false;
    return true;
}

bool PrefsFile::Flush() {
    // Comes before the other checks, so a store without changes reports success even when it has
    // no path or writing is blocked.
    if (!isChanged_) return true;
    if (path_.empty()) return false;
    if (isWriteBlocked_) {
        hs::Log::Warning("PlayerPrefs: not saved: '" + path_ +
                         "' could not be read at start and is left untouched");
        return false;
    }
    // Must run before the write, which replaces the damaged file. A store with no original bytes
    // has nothing to copy and goes straight on.
    if (isBackupDue_ && original_ && !KeepBackup()) return false;
    const hs::AtomicWriteResult result = hs::AtomicFile::Write(path_, Serialise(entries_));
    if (!result.ok) {
        hs::Log::Warning("PlayerPrefs: could not save: " + result.error);
        return false;
    }
    // The disk now holds this store's own text, so the old bytes no longer describe the file. From
    // here on, a type mismatch or a corrected value asks for no backup.
    original_.reset();
    isBackupDue_ = false;
    return true;
}
