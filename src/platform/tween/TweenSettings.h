#pragma once
// Process-wide defaults of the tweening library; the game sets them once at start-up.
#include "platform/core/Log.h"
#include "platform/tween/Ease.h"

namespace rt {

// Which clock drives a tween: game time (follows the time scale, stops at 0), unscaled frame time
// (menus and dialogs that must move while the game is paused), or the physics step (0.02 s per
// step, for tweens that move kinematic bodies).
enum class TweenUpdate : int { Game = 0, Unscaled = 1, PhysicsStep = 2 };

// Restart jumps back to the start value for the next loop; Yoyo plays the loop backwards.
enum class LoopType : int { Restart = 0, Yoyo = 1 };

struct TweenSettings {
    Ease DefaultEase = Ease::OutQuad;
    // Finished tweens are removed; without it they stay (complete) until killed or restarted.
    bool DefaultAutoKill = true;
    TweenUpdate DefaultUpdate = TweenUpdate::Game;
    LoopType DefaultLoopType = LoopType::Restart;
    // A new tween of a target's property kills the one already running on that property.
    bool ReplaceSameProperty = true;
    // Library messages below this level are dropped (Info also reports replaced tweens and
    // tweens stopped because their target went away).
    LogLevel MinLogLevel = LogLevel::Warning;
    // Room reserved for running tweens; more are allowed, the list grows (logged at Info).
    int Capacity = 200;
};

}  // namespace rt
