// One drawn frame on the headless software path at 1280 x 720: 2,000 sprites (a quarter of them
// turned), 1,000 particles and 200 world texts (target: under 16 ms per frame on one core).
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Window.h"

namespace rt {
namespace {

// One generator with a fixed seed places the sprites and then the texts, so a build gets the same
// layout on each run. A random draw added or removed in the sprite loop shifts everything placed
// after it, the texts included, and the timings then no longer compare with earlier ones.
void BuildScene() {
    RandomGenerator rnd(7);
    GameObject* cam = GameObject::Create("Camera");
    cam->GetTransform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>().SetOrthographicSize(5);
    const char* art[] = {"Sprites/Saw", "Sprites/Bomb", "Sprites/Crate", "Sprites/Circle", "Sprites/Square", "Sprites/Limb"};
    for (int i = 0; i < 2000; ++i) {
        GameObject* go = GameObject::Create("s");
        go->GetTransform().SetPosition({rnd.Range(-8.5f, 8.5f), rnd.Range(-4.8f, 4.8f), 0});
        // Indices 0, 4, 8 and so on make 500 turned sprites. For these i % 6 is 0, 4 or 2, so
        // saws, squares and crates get turned while the other three pictures stay upright.
        if (i % 4 == 0) go->GetTransform().SetRotation(Quaternion::Euler(0, 0, rnd.Range(0.0f, 360.0f)));
        const float s = rnd.Range(0.25f, 0.6f);
        go->GetTransform().SetLocalScale({s, s, 1});
        auto& sr = go->AddComponent<SpriteRenderer>();
        sr.SetSprite(Sprite::Load(art[i % 6]));
        sr.SetColor(Color::FromBytes(static_cast<uint8_t>(rnd.Range(100, 256)), static_cast<uint8_t>(rnd.Range(100, 256)), 255));
        // The order follows from the picture, as 3 divides 6: order 0 holds saws and circles, 1
        // bombs and squares, 2 crates and limbs.
        sr.SetSortingOrder(i % 3);
    }
    for (int i = 0; i < 10; ++i) {
        GameObject* go = GameObject::Create("fx");
        go->GetTransform().SetPosition({-7.5f + i * 1.6f, -2, 0});
        auto& ps = go->AddComponent<ParticleSystem>();
        // With no rate and no looping, the particles come from Emit below: 10 systems of 100 each.
        // The lifetime of 1000 far outlasts the single 1/60 s tick, so none run out before the
        // measured frames.
        ps.SetRateOverTime(0);
        ps.SetStartLifetime(1000);
        ps.SetStartSpeed(0.5f);
        ps.SetStartSize(0.2f);
        ps.SetLooping(false);
        ps.SetPlayOnAwake(false);
        ps.SetShape(ParticleShape::Circle, 0, 1.5f);
        ps.Emit(100);
    }
    const char* words[] = {"+250", "BONE BREAK", "开始游戏", "x2 FLIP", "<color=#ffd23f>AIR</color> 120"};
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("t");
        go->GetTransform().SetPosition({rnd.Range(-7.5f, 7.5f), rnd.Range(-4.5f, 4.5f), 0});
        auto& t = go->AddComponent<TextMesh>();
        t.SetText(words[i % 5]);
        t.SetCharacterSize(0.35f);
        t.SetSortingOrder(10);
    }
}

void BM_RenderFrame(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Error);
    if (!Window::OpenHeadless(1280, 720)) {
        state.SkipWithError("no headless device");
        return;
    }
    Engine engine;
    engine.NewEmptyScene("Bench");
    BuildScene();
    // The scene is ticked once, here. The measured loop draws the same unmoving scene again and
    // again, so the figure holds drawing alone.
    engine.Tick(1.0f / 60);
    Renderer& renderer = Renderer::Get();
    renderer.DrawFrame();  // rasterise sprites and glyphs once, as the first frame of a scene does
    for (auto _ : state) renderer.DrawFrame();
    const RenderStats& s = renderer.LastStats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["quads"] = s.quads;
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rt

BENCHMARK_MAIN();
