#pragma once
// Calls one hook of a component; an exception is logged with the object and never escapes a frame.
#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rt {

template <class F>
void CallHook(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " of " + c.TypeName() + " on '" + c.Name() + "' failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(hook) + " of " + c.TypeName() + " on '" + c.Name() + "' failed");
    }
}

}  // namespace rt
