/*
 * Places its entity at the hero's position plus the offset, searching for the hero whenever the
 * handle is empty.
 */
#include "characters/player_follower.h"

#include "characters/player_script.h"
#include "platform/scene/scene.h"

namespace vesk {

void PlayerFollower::OnLateUpdate() {
    if (!_player) _player = GetScene().FindComponent<PlayerScript>();
    if (PlayerScript* player = _player.Get()) GetTransform().SetPosition(player->Position() + offset);
}

}  // namespace vesk
