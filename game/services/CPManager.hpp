#pragma once
// The cross-promotion list of the maker's other games: shortly after start it downloads "cp.json" into the
// persistent data folder, reads which game this one should promote (its slot, CPIndex[1]) and downloads that
// game's banner pictures. One per scene, `Instance` (the last created). Every step sends an analytics design
// event whose text begins with "CP : ".
//
// The file is checked before anything in it is used: a JSON object whose "cp" is a list of records with the
// texts gameName, smallCpLink, largeCpLink and bundleID (a bundle id of letters, digits, dots and underscores
// only, as a store address needs), and whose "CPIndex" is a list of at least two whole numbers whose slot 1
// is -2 (no promotion), -1 (a random built-in entry) or an index into "cp". Anything else takes the "CP :
// UnableToDeserializeJson" road and the panels show the built-in list. The file replaces the old one only
// once it has arrived whole and passed that check.
//
// Downloads run on worker threads (HttpsDownload) and are polled once a frame; pictures are PNG or JPEG of at
// most kMaxPicturePixels. The address is jsonLink, else the crossPromotionUrl setting.
//
// Scene data: jsonLink (may be empty), disableCrossPromotion.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace hs {
class HttpsDownload;
class Sprite;
}  // namespace hs

class CPManager : public hs::Component {
  public:
    struct CP {
        std::string gameName;
        std::string smallCpLink;
        std::string largeCpLink;
        std::string bundleID;
    };

    static constexpr int CP_GAME_INDEX = 1;
    static constexpr const char* kFileName = "cp.json";
    static constexpr float kStartDelay = 3.0f;  // s of game time before the list is fetched
    static constexpr size_t kMaxJsonBytes = 64 * 1024;
    static constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;
    static constexpr int64_t kMaxPicturePixels = 2048 * 2048;

    static inline hs::Ref<CPManager> Instance;

    std::string jsonLink;
    bool disableCrossPromotion = false;
    std::shared_ptr<hs::Sprite> smallCP;
    std::shared_ptr<hs::Sprite> largeCP;
    std::vector<CP> crossPromotionData;
    std::vector<int> CPIndex;
    int gameToPromote = 0;
    bool isRandomCrossPromotion = false;

    void Awake() override;
    void Start() override;

    hs::Routine DownloadFile(std::string url);
    bool DeserializeJson(std::string path);
    hs::Routine LoadLargeCP(std::string url);
    hs::Routine LoadSmallCP(std::string url);
    bool IsLargeCPLoaded() const { return largeCP && !isRandomCrossPromotion; }
    bool IsSmallCPLoaded() const { return smallCP && !isRandomCrossPromotion; }
    bool ShowRandomCrossPromotion() const { return isRandomCrossPromotion; }
    bool IsDisableCP() const { return disableCrossPromotion; }
    void SetDisableCP(bool value) { disableCrossPromotion = value; }
    std::shared_ptr<hs::Sprite> GetLargeCP() const { return largeCP; }
    std::shared_ptr<hs::Sprite> GetSmallCP() const { return smallCP; }
    std::string GetBundleId() const;
    std::string GetGameName() const;
    // On a phone: whether the promoted game is installed. The desktop has no package manager to ask, which
    // counts as not installed.
    bool IsGameInstalled() const { return false; }

    // A bundle id that may go into a store address: letters, digits, dots and underscores, not empty.
    static bool IsBundleId(const std::string& id);

  private:
    hs::Routine LoadPicture(std::string url, bool isLarge);
};
