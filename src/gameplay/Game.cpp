#include "gameplay/Game.h"

#include "platform/core/ComponentRegistry.h"

namespace rt {

Game* Game::Instanse = nullptr;

void Game::Awake() { Instanse = this; }

void Game::OnDestroy() {
    if (Instanse == this) Instanse = nullptr;
}

RT_REGISTER_COMPONENT(Game)

}  // namespace rt
