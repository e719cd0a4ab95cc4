// The engine's systems run in one declared order, not in the order something first used them.
#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"

namespace rt::test {

// Each round makes the same seven systems in a different order and expects the same list from
// Systems(). Comparing whole vectors also catches a missing, doubled or extra system.
TEST(SystemOrder, SystemsRunInTheDeclaredOrderWhateverCameFirst) {
    const std::vector<std::type_index> expected = {typeid(InputSystem), typeid(PhysicsWorld), typeid(UiSystem),
                                                   typeid(TweenSystem), typeid(AnimationSystem), typeid(Audio), typeid(Renderer)};
    // Every round has its own engine, since systems already made would hide the effect of the
    // order of the calls. One round goes exactly backwards and the other is mixed.
    for (bool reversed : {false, true}) {
        Engine engine;
        engine.NewEmptyScene("Order");
        if (reversed) {
            engine.System<Renderer>();
            engine.System<Audio>();
            engine.System<AnimationSystem>();
            engine.System<TweenSystem>();
            engine.System<UiSystem>();
            engine.System<PhysicsWorld>();
            engine.System<InputSystem>();
        } else {
            engine.System<TweenSystem>();
            engine.System<InputSystem>();
            engine.System<Renderer>();
            engine.System<PhysicsWorld>();
            engine.System<Audio>();
            engine.System<AnimationSystem>();
            engine.System<UiSystem>();
        }
        std::vector<std::type_index> got;
        // typeid on the dereferenced pointer gives the actual class of the system and not
        // EngineSystem, because the base is polymorphic.
        for (EngineSystem* s : engine.Systems()) got.emplace_back(typeid(*s));
        EXPECT_EQ(got, expected) << (reversed ? "made last to first" : "made in a scramble");
        // Frames must also run with systems made in this order.
        engine.RunFrames(2);
    }
}

}  // namespace rt::test
