/*
 * Applies the first matching rule to the promotion panel on enabling and leaves it alone if none
 * matches.
 */
#include "game/services/CPEnable.hpp"

#include "game/services/CPManager.hpp"
#include "game/shell/Variables.hpp"

void CPEnable::OnEnable() {
    if (!useThisScript) return;
    hs::GameObject* panel = crossPromotion.Get();
    if (!panel) return;
    const CPManager* manager = CPManager::Instance.Get();
    const int level = Variables::selectedLevel + 1;
    if (manager && manager->IsDisableCP()) {
        panel->SetActive(false);
    } else if (showEveryTime) {
        panel->SetActive(true);
    } else if (showAfterSpecificLevels) {
        panel->SetActive(level > levelToShowAfter);
    } else if (showOnceAfterCertainLevels) {
        // With 3, levels 3, 6 and 9 show it; testing for at least 1 first avoids a division by
        // zero.
        panel->SetActive(noToShowAfter >= 1 && level % noToShowAfter == 0);
    }
}
