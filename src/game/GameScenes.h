#pragma once

#include "engine/World.h"
#include "game/GameOptions.h"

namespace qv {

// Registers the "Loading" and "Game" scenes with the World.
void RegisterGameScenes(World& world, const GameOptions& options = {});
// Opens the loading scene, as the app does at launch; the game scene follows by itself. Throws
// ContentError when the shipped content is broken: the game does not start on it.
void StartGame(World& world, const GameOptions& options = {});
// Runs frames of `dt` until the game scene is the active one; false if it did not get there in time, or
// when the consent screen waits for the player. While the screen waits for the country, frames keep pace
// with the wall clock, so its 5 s are real seconds for an answer on the way.
bool RunUntilGameScene(World& world, float dt, float maxSeconds = 30.0f);
// The loading scene's consent screen is up, waiting for the player.
bool ConsentIsAsked(World& world);
// A player's clicks on the consent screen: the toggle, a frame, then OK. False when the screen does not ask.
bool AcceptConsent(World& world, float dt);

}  // namespace qv
