#pragma once

#include "engine/World.h"
#include "game/GameOptions.h"

namespace qv {

// Registers the "Loading" and "Game" scenes with the World.
void RegisterGameScenes(World& world, const GameOptions& options = {});
// Opens the loading scene, as the app does at launch; the game scene follows by itself. Throws
// ContentError when the shipped content is broken: the game does not start on it.
void StartGame(World& world, const GameOptions& options = {});
// Runs frames of `dt` until the game scene is the active one; false if it did not get there in time.
bool RunUntilGameScene(World& world, float dt, float maxSeconds = 30.0f);

}  // namespace qv
