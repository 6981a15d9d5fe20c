#pragma once
// A mixer: a tree of groups whose volumes (in decibels) scale what is routed through them, named
// snapshots that each hold a whole mix, and exposed float parameters addressed by name.
//
// Rules:
// - Group volumes are in dB; -80 dB and below count as silence. A group's gain multiplies its own
//   volume with every parent's up to the root (the first group, "Master" by custom).
// - A snapshot holds a value for every group and every standalone parameter (values a definition
//   leaves out are the defaults). TransitionTo moves the mix from where it is now to the snapshot,
//   linearly in dB, over the given seconds of unscaled time advanced by Update; zero seconds is
//   immediate. The transition ends exactly on the snapshot's values.
// - An exposed parameter either drives a group's volume or stands alone. SetFloat overrides it:
//   from then on snapshots no longer move it, until ClearFloat hands it back to the snapshots.
//   Values are clamped to the parameter's range.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hs {

constexpr float kSilentDb = -80.0f;
float DecibelsToGain(float db);

struct AudioMixerGroup {
    std::string name;
    std::string parent;  // empty for the root
    float defaultDb = 0.0f;
};

struct AudioMixerParameter {
    std::string name;
    std::string group;  // the group whose volume it drives; empty for a standalone value
    float defaultValue = 0.0f;
    float minValue = kSilentDb;
    float maxValue = 20.0f;
};

struct AudioMixerSnapshot {
    std::string name;
    std::vector<float> values;  // one per mixer slot: groups first, then standalone parameters
};

struct AudioMixerLoad;

class AudioMixer {
  public:
    // Reads a mixer definition (JSON, see content/audio/MainMixer.json for the shape).
    static AudioMixerLoad Load(const std::string& filePath);
    static AudioMixerLoad Parse(std::string_view text, const std::string& source);

    const std::string& Name() const { return name; }
    const std::vector<AudioMixerGroup>& Groups() const { return groups; }
    const std::string& RootGroup() const { return groups.front().name; }
    bool HasGroup(std::string_view group) const { return groupIndex.contains(std::string(group)); }
    // Current volume of one group, in dB; nullopt for an unknown group.
    std::optional<float> GroupVolumeDb(std::string_view group) const;
    // Linear gain through the group and all its parents; nullopt for an unknown group.
    std::optional<float> GroupGain(std::string_view group) const;

    const std::vector<AudioMixerSnapshot>& Snapshots() const { return snapshots; }
    const AudioMixerSnapshot* FindSnapshot(std::string_view snapshotName) const;
    // False (and nothing changes) when the mixer has no snapshot of that name.
    bool TransitionTo(std::string_view snapshotName, float seconds);
    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    // The snapshot most recently transitioned to (the start snapshot at first).
    const std::string& CurrentSnapshot() const { return currentSnapshot; }
    bool IsTransitioning() const { return isTransitioning; }
    void Update(double unscaledDt);

    const std::vector<AudioMixerParameter>& Parameters() const { return parameters; }
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float* value) const;
    bool ClearFloat(std::string_view parameter);

  private:
    AudioMixer() = default;
    size_t SlotOfParameter(const AudioMixerParameter& p) const;
    void Settle();

    std::string name;
    std::vector<AudioMixerGroup> groups;
    std::vector<int> parentOf;  // index into groups, -1 for the root
    std::vector<AudioMixerParameter> parameters;
    std::vector<AudioMixerSnapshot> snapshots;
    std::unordered_map<std::string, size_t> groupIndex;
    std::unordered_map<std::string, size_t> standaloneSlot;

    // Slot values: groups' volumes first, then standalone parameters.
    std::vector<float> current;
    std::vector<float> from;
    std::vector<float> to;
    std::vector<bool> isOverridden;
    std::string currentSnapshot;
    bool isTransitioning = false;
    double elapsed = 0.0;
    double duration = 0.0;
};

struct AudioMixerLoad {
    std::optional<AudioMixer> mixer;
    std::string error;  // names the file and the fault; empty on success
};

}  // namespace hs
