#pragma once
// Pictures for people to look at: with RAGTUMBLE_TEST_SHOTS=<folder> set, tests save what the
// main camera sees, centred on a point. Without it nothing is drawn (and the tests stay quick).
#include <cstdlib>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace rt::test {

inline const char* ShotFolder() { return std::getenv("RAGTUMBLE_TEST_SHOTS"); }

// Opens the headless screen when shots are wanted; call before the engine is made.
inline bool OpenShotWindow() { return ShotFolder() && Window::OpenHeadless(960, 540); }

inline void Shot(const std::string& name, Vector3 centre, float size = 4) {
    if (!ShotFolder()) return;
    Camera* cam = Camera::Main();
    if (!cam) return;
    cam->GetTransform().SetPosition({centre.x, centre.y, -10});
    cam->SetOrthographicSize(size);
    Renderer::Get().Screenshot().SavePng(std::string(ShotFolder()) + "/" + name + ".png");
}

}  // namespace rt::test
