#include "game/persistence/UserPrefs.hpp"

#include <memory>

#include "game/persistence/PrefsFile.hpp"

namespace {

constexpr std::array<bool, 6> kWomenDressDefault = {true, true, true, false, false, false};
constexpr std::array<int32_t, 2> kUnlockedLevelsDefault = {0, 0};

std::string& FolderSetting() {
    static std::string folder;
    return folder;
}

std::unique_ptr<PrefsFile>& OpenStore() {
    static std::unique_ptr<PrefsFile> store;
    return store;
}

std::string Indexed(const char* base, size_t index) {
    return base + std::to_string(index);
}

}  // namespace

bool UserPrefs::firstTimeGameLaunch = true;
bool UserPrefs::isPolicyAccepted = false;
bool UserPrefs::isIgnoreAds = false;
bool UserPrefs::IsSurvivalModeUnlocked = false;
bool UserPrefs::isTutorialFinished = false;
bool UserPrefs::isSound = true;
bool UserPrefs::isMusic = true;
bool UserPrefs::isRatesUS = true;
bool UserPrefs::isUserSuggestion = true;
bool UserPrefs::isCookingModeUnlocked = true;
int32_t UserPrefs::totalCoins = 200;
std::array<bool, 6> UserPrefs::womenDress = kWomenDressDefault;
int32_t UserPrefs::womenCloth = 0;
std::array<int32_t, 2> UserPrefs::unlockedLevelsPerEp = kUnlockedLevelsDefault;

void UserPrefs::SetFolder(std::string folder) {
    FolderSetting() = std::move(folder);
    OpenStore().reset();
}

const std::string& UserPrefs::Folder() {
    return FolderSetting();
}

std::string UserPrefs::FilePath() {
    const std::string& folder = FolderSetting();
    return folder.empty() ? std::string() : folder + "/" + kFileName;
}

PrefsFile& UserPrefs::Store() {
    std::unique_ptr<PrefsFile>& store = OpenStore();
    if (!store) store = std::make_unique<PrefsFile>(FilePath());
    return *store;
}

void UserPrefs::LoadWomenStats() {
    PrefsFile& store = Store();
    for (size_t i = 0; i < womenDress.size(); ++i) {
        womenDress[i] = store.GetBool(Indexed("womendress", i), womenDress[i]);
    }
    womenCloth = store.GetInt("cloth", womenCloth);
}

void UserPrefs::Load() {
    LoadWomenStats();
    PrefsFile& store = Store();
    totalCoins = store.GetInt("totalCoins", totalCoins);
    isIgnoreAds = store.GetBool("isIgnoreAds", isIgnoreAds);
    isSound = store.GetBool("isSound", isSound);
    isMusic = store.GetBool("isMusic", isMusic);
    isCookingModeUnlocked = store.GetBool("isCookingModeUnlocked", isCookingModeUnlocked);
    IsSurvivalModeUnlocked = store.GetBool("IsSurvivalModeUnlocked", IsSurvivalModeUnlocked);
    isRatesUS = store.GetBool("isRatesUS", isRatesUS);
    isUserSuggestion = store.GetBool("isUserSuggestion", isUserSuggestion);
    isPolicyAccepted = store.GetBool("isPolicyAccepted", isPolicyAccepted);
    isTutorialFinished = store.GetBool("isTutorialFinished", isTutorialFinished);
    firstTimeGameLaunch = store.GetBool("firstTimeGameLaunch", firstTimeGameLaunch);
    for (size_t i = 0; i < unlockedLevelsPerEp.size(); ++i) {
        unlockedLevelsPerEp[i] = store.GetInt(Indexed("unlockedLevelsPerEp", i), unlockedLevelsPerEp[i]);
    }
}

void UserPrefs::SaveWomenStats() {
    PrefsFile& store = Store();
    for (size_t i = 0; i < womenDress.size(); ++i) store.SetBool(Indexed("womendress", i), womenDress[i]);
    store.SetInt("cloth", womenCloth);
}

void UserPrefs::Save() {
    SaveWomenStats();
    PrefsFile& store = Store();
    store.SetBool("isIgnoreAds", isIgnoreAds);
    store.SetInt("totalCoins", totalCoins);
    store.SetBool("isMusic", isMusic);
    store.SetBool("isSound", isSound);
    store.SetBool("IsSurvivalModeUnlocked", IsSurvivalModeUnlocked);
    store.SetBool("isCookingModeUnlocked", isCookingModeUnlocked);
    store.SetBool("isRatesUS", isRatesUS);
    store.SetBool("isUserSuggestion", isUserSuggestion);
    store.SetBool("isTutorialFinished", isTutorialFinished);
    // Any later launch is not the first one, whatever this run still believes.
    store.SetBool("firstTimeGameLaunch", false);
    store.SetBool("isPolicyAccepted", isPolicyAccepted);
    for (size_t i = 0; i < unlockedLevelsPerEp.size(); ++i) {
        store.SetInt(Indexed("unlockedLevelsPerEp", i), unlockedLevelsPerEp[i]);
    }
    store.Flush();
}

void UserPrefs::Reset() {
    firstTimeGameLaunch = true;
    isPolicyAccepted = false;
    isIgnoreAds = false;
    IsSurvivalModeUnlocked = false;
    isTutorialFinished = false;
    isSound = true;
    isMusic = true;
    isRatesUS = true;
    isUserSuggestion = true;
    isCookingModeUnlocked = true;
    totalCoins = 200;
    womenDress = kWomenDressDefault;
    womenCloth = 0;
    unlockedLevelsPerEp = kUnlockedLevelsDefault;
    FolderSetting().clear();
    OpenStore().reset();
}
