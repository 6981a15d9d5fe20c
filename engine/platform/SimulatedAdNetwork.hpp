#pragma once
// An honest stand-in for a phone ad network on the desktop: the same operations and notices as AdNetwork,
// with fill and load time set by settings or the driver instead of an auction. Nothing is fetched; what the
// player sees of an ad is drawn by the game's ad screen from Showing().
//
// Rules:
// - Load(format) takes loadSeconds of real time (Tick), then the format is ready when its fill is on, or
//   fails with code 204 "No fill". Time passes only through Tick, so tests and the driver are exact.
// - SetHeld(format, true) makes the format ready now and its fill on; false drops a ready ad and turns the
//   fill off. A closed full-screen ad starts loading the next one, as the networks preload.
// - One full-screen ad is on screen at a time (a Show while one is up shows nothing); the banner is apart.
// - Finish ends the full-screen ad on screen: watchedToEnd pays a rewarded video, otherwise nothing is paid.
#include <array>
#include <optional>
#include <string>

#include "engine/platform/AdNetwork.hpp"

namespace hs {

class SimulatedAdNetwork final : public AdNetwork {
  public:
    static constexpr int kNoFillCode = 204;

    explicit SimulatedAdNetwork(std::string name) : name_(std::move(name)) {}

    std::string_view NetworkName() const override { return name_; }
    void Initialize(std::string_view appKey) override;
    bool IsInitialized() const override { return isInitialized_; }
    void SetPaused(bool paused) override { isPaused_ = paused; }
    bool isPaused() const { return isPaused_; }

    void Load(AdFormat format) override;
    bool IsReady(AdFormat format) const override;
    bool Show(AdFormat format) override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool IsBannerShowing() const override { return isBannerShowing_; }
    bool IsAppOpenAvailable() const override;
    bool IsAppOpenClosed() const override { return isAppOpenClosed_; }
    std::vector<AdNotice> TakeNotices() override;

    // Simulation controls.
    void SetFill(AdFormat format, bool fill) { Of(format).fill = fill; }
    bool Fill(AdFormat format) const { return Of(format).fill; }
    void SetHeld(AdFormat format, bool held);
    // An app-open ad on screen now (true), or the one on screen closed (false).
    void SetAppOpenShowing(bool showing);
    void SetLoadSeconds(float seconds) { loadSeconds_ = seconds; }
    void Tick(float realSeconds);
    // The full-screen format on screen, if any.
    std::optional<AdFormat> FullScreenShowing() const { return fullScreen_; }
    bool Finish(bool watchedToEnd);

  private:
    enum class Stage { Empty, Loading, Ready };
    struct Slot {
        bool fill = true;
        Stage stage = Stage::Empty;
        float remaining = 0;
    };
    Slot& Of(AdFormat f) { return slots_[static_cast<size_t>(f)]; }
    const Slot& Of(AdFormat f) const { return slots_[static_cast<size_t>(f)]; }
    void Notify(AdNotice::Kind kind, AdFormat format, int code = 0, std::string description = {});

    std::string name_;
    bool isInitialized_ = false;
    bool isPaused_ = false;
    float loadSeconds_ = 1.0f;
    std::array<Slot, 4> slots_;
    bool isBannerShowing_ = false;
    bool isAppOpenClosed_ = true;
    std::optional<AdFormat> fullScreen_;
    std::vector<AdNotice> notices_;
};

}  // namespace hs
