/*
 * Lets code create a component knowing only its type name. A component's .cpp file registers a
 * factory through the macro, and Create runs that factory and gives the caller ownership.
 */
#pragma once
// Maps a component type name to its factory, for templates and copies.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace rt {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool Register(const std::string& typeName, Factory factory);
    // Null when the name is not registered.
    static std::unique_ptr<Component> Create(const std::string& typeName);
    static bool Has(const std::string& typeName);
};

// Type needs RT_COMPONENT for kTypeName and a default constructor. Write it unqualified, since it
// is pasted into an identifier. The bool from Register exists to initialise that constant.
#define RT_REGISTER_COMPONENT(Type)                                                  \
    namespace {                                                                      \
    [[maybe_unused]] const bool kRegistered_##Type = ::rt::ComponentRegistry::Register( \
        Type::kTypeName, [] { return std::unique_ptr<::rt::Component>(new Type()); }); \
    }

}  // namespace rt
