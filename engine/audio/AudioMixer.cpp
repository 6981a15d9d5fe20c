/*
 * Reads a mixer definition from JSON and works out group volumes while snapshots blend and
 * parameters override them. Parse lays the values out in one flat list of slots, groups first in
 * listed order, then parameters that drive no group; snapshots, current, from, to and isOverridden
 * share that indexing. TransitionTo sets the two ends of a blend and Update moves the slots along
 * it. SetFloat pins a slot so that blends pass over it until ClearFloat releases it.
 */
#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/data/JsonReader.hpp"

namespace hs {
namespace {

using Json = nlohmann::json;

// A missing key gives the fallback, but a value of the wrong type throws, so a typing mistake in
// the definition is reported by Parse and not replaced by a default.
float NumberOr(const Json& object, const char* key, float fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw std::runtime_error(std::string("'") + key + "' must be a number");
    return it->get<float>();
}

std::string TextOr(const Json& object, const char* key, std::string fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_string()) throw std::runtime_error(std::string("'") + key + "' must be a text");
    return it->get<std::string>();
}

}  // namespace

float DecibelsToGain(float db) {
    // At the floor the gain is exactly 0, where the formula would leave a faint rest. Above it, 20
    // dB is a factor of ten: -20 gives 0.1 and 0 gives 1.
    if (db <= kSilentDb) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

AudioMixerLoad AudioMixer::Load(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return AudioMixerLoad{std::nullopt, filePath + ": cannot open the mixer definition"};
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), filePath);
}

AudioMixerLoad AudioMixer::Parse(std::string_view text, const std::string& source) {
    AudioMixer m;
    // Errors below are thrown, including the one at() raises for a missing key, and end in the
    // single catch. The half-built mixer is then dropped, so a caller gets either a complete mixer
    // or a message.
    try {
        JsonParseResult parsed = JsonReader::Parse(text, true);
        if (!parsed.ok) throw std::runtime_error("malformed JSON at " + parsed.Where());
        Json root = std::move(parsed.value);
        if (!root.is_object()) throw std::runtime_error("the definition must be an object");
        m.name = TextOr(root, "name", "Mixer");

        const Json& groups = root.at("groups");
        if (!groups.is_array() || groups.empty())
            throw std::runtime_error("'groups' must list at least one group");
        for (const Json& g : groups) {
            AudioMixerGroup group{TextOr(g, "name", ""), TextOr(g, "parent", ""),
                                  NumberOr(g, "volumeDb", 0.0f)};
            if (group.name.empty()) throw std::runtime_error("a group has no name");
            if (m.groupIndex.contains(group.name))
                throw std::runtime_error("group '" + group.name + "' twice");
            int parent = -1;
            if (m.groups.empty()) {
                if (!group.parent.empty())
                    throw std::runtime_error("the first group is the root and has no parent");
            } else {
                // The parent must already be in the index, which rules out cycles and gives it a
                // lower slot than its child. An empty parent fails too, since no group has an
                // empty name, so there is a single root.
                auto it = m.groupIndex.find(group.parent);
                if (it == m.groupIndex.end()) {
                    throw std::runtime_error("group '" + group.name +
                                             "' needs a parent listed before it (got '" + group.parent +
                                             "')");
                }
                parent = static_cast<int>(it->second);
            }
            // The size is taken before the push, so it equals the slot the group is about to get.
            m.groupIndex[group.name] = m.groups.size();
            m.groups.push_back(group);
            m.parentOf.push_back(parent);
        }
        std::vector<float> defaults;
        for (const auto& g : m.groups) defaults.push_back(g.defaultDb);

        if (root.contains("parameters")) {
            for (const Json& p : root.at("parameters")) {
                AudioMixerParameter param{TextOr(p, "name", ""), TextOr(p, "group", ""), 0.0f,
                                          NumberOr(p, "min", kSilentDb), NumberOr(p, "max", 20.0f)};
                if (param.name.empty()) throw std::runtime_error("a parameter has no name");
                // The search through the parameters is needed for those that drive a group, as
                // they have no entry in standaloneSlot.
                if (m.groupIndex.contains(param.name) || m.standaloneSlot.contains(param.name) ||
                    std::any_of(m.parameters.begin(), m.parameters.end(),
                                [&](const AudioMixerParameter& q) { return q.name == param.name; })) {
                    throw std::runtime_error("parameter '" + param.name + "' clashes with another name");
                }
                if (param.minValue > param.maxValue) {
                    throw std::runtime_error("parameter '" + param.name + "' has min above max");
                }
                if (!param.group.empty()) {
                    auto it = m.groupIndex.find(param.group);
                    if (it == m.groupIndex.end()) {
                        throw std::runtime_error("parameter '" + param.name + "' drives unknown group '" +
                                                 param.group + "'");
                    }
                    // Without a default of its own the parameter takes the group's. Its default
                    // then replaces the group's in the slot: a group at -6 with a parameter
                    // default of -3 starts every snapshot at -3 unless the snapshot sets it.
                    param.defaultValue = NumberOr(p, "default", m.groups[it->second].defaultDb);
                    defaults[it->second] = param.defaultValue;
                } else {
                    param.defaultValue = NumberOr(p, "default", 0.0f);
                    // Slots continue after the groups: with 3 groups the first parameter of this
                    // kind gets slot 3.
                    m.standaloneSlot[param.name] = defaults.size();
                    defaults.push_back(param.defaultValue);
                }
                // This also checks a default taken over from the group, so a group at -6 cannot be
                // driven by a parameter whose range starts at 0.
                if (param.defaultValue < param.minValue || param.defaultValue > param.maxValue) {
                    throw std::runtime_error("parameter '" + param.name +
                                             "' has its default outside its range");
                }
                m.parameters.push_back(param);
            }
        }

        const Json& snapshots = root.at("snapshots");
        if (!snapshots.is_array() || snapshots.empty()) {
            throw std::runtime_error("'snapshots' must list at least one snapshot");
        }
        for (const Json& s : snapshots) {
            // Each snapshot starts as a full copy of the defaults and lists just what differs. The
            // parameters must be read before this, since they give the list its final length.
            AudioMixerSnapshot snapshot{TextOr(s, "name", ""), defaults};
            if (snapshot.name.empty()) throw std::runtime_error("a snapshot has no name");
            if (m.FindSnapshot(snapshot.name))
                throw std::runtime_error("snapshot '" + snapshot.name + "' twice");
            if (s.contains("groups")) {
                for (const auto& [group, db] : s.at("groups").items()) {
                    auto it = m.groupIndex.find(group);
                    if (it == m.groupIndex.end() || !db.is_number()) {
                        throw std::runtime_error("snapshot '" + snapshot.name + "' sets unknown group '" +
                                                 group + "' or a value that is not a number");
                    }
                    snapshot.values[it->second] = db.get<float>();
                }
            }
            if (s.contains("parameters")) {
                for (const auto& [param, value] : s.at("parameters").items()) {
                    // Only parameters with their own slot are found here; one that drives a group
                    // is set through the snapshot's groups.
                    auto it = m.standaloneSlot.find(param);
                    if (it == m.standaloneSlot.end() || !value.is_number()) {
                        throw std::runtime_error("snapshot '" + snapshot.name + "' sets unknown parameter '" +
                                                 param + "' or a value that is not a number");
                    }
                    snapshot.values[it->second] = value.get<float>();
                }
            }
            m.snapshots.push_back(std::move(snapshot));
        }
        std::string start = TextOr(root, "startSnapshot", m.snapshots.front().name);
        const AudioMixerSnapshot* first = m.FindSnapshot(start);
        if (first == nullptr) throw std::runtime_error("start snapshot '" + start + "' is not defined");
        m.current = first->values;
        // With both ends at the start values, ClearFloat has a value to return to even before the
        // first transition.
        m.from = m.current;
        m.to = m.current;
        m.isOverridden.assign(m.current.size(), false);
        m.currentSnapshot = first->name;
    } catch (const std::exception& e) {
        return AudioMixerLoad{std::nullopt, source + ": " + e.what()};
    }
    return AudioMixerLoad{std::move(m), {}};
}

// The group's own level, without its parents; GroupGain includes them.
std::optional<float> AudioMixer::GroupVolumeDb(std::string_view group) const {
    auto it = groupIndex.find(std::string(group));
    if (it == groupIndex.end()) return std::nullopt;
    return current[it->second];
}

std::optional<float> AudioMixer::GroupGain(std::string_view group) const {
    auto it = groupIndex.find(std::string(group));
    if (it == groupIndex.end()) return std::nullopt;
    float gain = 1.0f;
    // Walks up to the root, whose parent is -1. A group at -20 dB under a root at -20 dB gives 0.1
    // * 0.1 = 0.01, and a silent parent silences everything below it.
    for (int i = static_cast<int>(it->second); i >= 0; i = parentOf[static_cast<size_t>(i)]) {
        gain *= DecibelsToGain(current[static_cast<size_t>(i)]);
    }
    return gain;
}

const AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view snapshotName) const {
    for (const auto& s : snapshots) {
        if (s.name == snapshotName) return &s;
    }
    return nullptr;
}

bool AudioMixer::TransitionTo(std::string_view snapshotName, float seconds) {
    const AudioMixerSnapshot* snapshot = FindSnapshot(snapshotName);
    if (snapshot == nullptr) return false;
    TransitionTo(*snapshot, seconds);
    return true;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    // Starting from the current values lets a new transition take over in the middle of another
    // without a jump.
    from = current;
    to = snapshot.values;
    // Keeps the slot loops within bounds if the snapshot passed in has a different number of
    // values.
    to.resize(current.size(), 0.0f);
    currentSnapshot = snapshot.name;
    elapsed = 0.0;
    duration = std::max(0.0, static_cast<double>(seconds));
    // Set before Settle, which clears it again. Zero or negative times settle here, so Update does
    // not divide by a zero duration.
    isTransitioning = true;
    if (duration == 0.0) Settle();
}

void AudioMixer::Update(double unscaledDt) {
    if (!isTransitioning) return;
    elapsed += std::max(0.0, unscaledDt);
    if (elapsed + 1e-9 >= duration) {  // sums of frame steps fall a hair short of whole seconds
        Settle();
        return;
    }
    double t = elapsed / duration;
    for (size_t i = 0; i < current.size(); ++i) {
        // Group slots blend linearly in decibels, not in gain: from -20 to 0 over 2 seconds, the
        // value after 0.5 seconds is -15.
        if (!isOverridden[i]) current[i] = static_cast<float>(from[i] + (to[i] - from[i]) * t);
    }
}

void AudioMixer::Settle() {
    for (size_t i = 0; i < current.size(); ++i) {
        // An overridden slot keeps its value, while its target stays in `to` for ClearFloat.
        if (!isOverridden[i]) current[i] = to[i];
    }
    isTransitioning = false;
}

size_t AudioMixer::SlotOfParameter(const AudioMixerParameter& p) const {
    // A parameter that drives a group has no slot of its own and writes straight into the group's.
    // Parse has entered both kinds of name in their maps, so at() finds them.
    if (!p.group.empty()) return groupIndex.at(p.group);
    return standaloneSlot.at(p.name);
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    for (const auto& p : parameters) {
        if (p.name != parameter) continue;
        size_t slot = SlotOfParameter(p);
        // Out-of-range values are clamped, not refused: with a range of -40 to 0, 5 becomes 0 and
        // the call still returns true. The override belongs to the slot, so parameters driving the
        // same group share it.
        current[slot] = std::clamp(value, p.minValue, p.maxValue);
        isOverridden[slot] = true;
        return true;
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float* value) const {
    for (const auto& p : parameters) {
        if (p.name != parameter) continue;
        // Reads the live value, which may be partway through a blend. Passing null just asks
        // whether the parameter exists.
        if (value != nullptr) *value = current[SlotOfParameter(p)];
        return true;
    }
    return false;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    for (const auto& p : parameters) {
        if (p.name != parameter) continue;
        size_t slot = SlotOfParameter(p);
        isOverridden[slot] = false;
        // Goes to the value of the latest snapshot asked for, not to the one the slot had before
        // SetFloat.
        current[slot] = to[slot];
        return true;
    }
    return false;
}

}  // namespace hs
