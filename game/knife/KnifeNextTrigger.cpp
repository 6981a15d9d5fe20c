/*
 * Calls the controller's Next whenever this component is enabled, if a controller exists.
 */
#include "game/knife/KnifeNextTrigger.hpp"

#include "game/knife/GameManagerKnifeUp.hpp"

void KnifeNextTrigger::OnEnable() {
    if (GameManagerKnifeUp* game = GameManagerKnifeUp::Instance.Get()) game->Next();
}
