#pragma once
// A call wired in a template: a named handler (Component::Handlers) on the components of a
// target object, with an optional text argument, so scenes can connect a button without code.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace rt {

struct UiCall {
    Ref<GameObject> target;
    std::string handler;
    std::string argument;  // empty: the handler gets no argument
    void Fields(FieldVisitor& v) {
        v("target", target);
        v("handler", handler);
        v("argument", argument);
    }
    void Invoke() const;
};

void InvokeAll(const std::vector<UiCall>& calls);

}  // namespace rt
