#pragma once
// The guide character's panel in the menu "GuideMenu", at the start of a level: it picks a face for the
// mood asked, types the level's description letter by letter with a key-press sound, and closes
// kCloseAfterText seconds after the last letter (or at once on its skip button), sliding out; kMenuDelay
// seconds later the menu "Shop" opens. `instance` is the guide of the boot scene's canvas.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/shell/GameEnums.hpp"

namespace hs {
class GameObject;
class Image;
class Sprite;
class Text;
class TransformTween;
}  // namespace hs

class Guide : public hs::Component {
  public:
    static constexpr float kLetterTime = 0.05f;  // s a letter
    static constexpr float kCloseAfterText = 3.0f;
    static constexpr float kMenuDelay = 1.0f;

    struct GuideExpressions {
        GuideExpressionsType guideExpressionType = GuideExpressionsType::NONE;
        std::vector<std::shared_ptr<hs::Sprite>> sprites;
    };

    static inline hs::Ref<Guide> instance;

    std::vector<GuideExpressions> guideExpressions;
    hs::Ref<hs::Text> txt;
    hs::Ref<hs::GameObject> ButttonSkip;
    hs::Ref<hs::Image> guide;
    hs::Ref<hs::TransformTween> guideAnimation;
    hs::Ref<hs::TransformTween> bgAnimation;

    void Awake() override;
    void OnEnable() override;

    void StartTypeWriter(std::string text, GuideExpressionsType type);
    void SetGuideExpression(GuideExpressionsType type);
    void SkipButtonEvent();
    void OnSkipButton();
    void InvokeMenu();
    bool isTyping() const { return isTyping_; }

  private:
    hs::Routine PlayText(std::string text);
    bool isTyping_ = false;
};
