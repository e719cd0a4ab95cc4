/*
 * Keeps one table of component factories, filled by static initialisers through
 * RT_REGISTER_COMPONENT and looked up by type name.
 */
#include "platform/core/ComponentRegistry.h"

#include <unordered_map>

namespace rt {
namespace {
// Built on first use, because registrations run during static initialisation, when a
// namespace-scope table might not be constructed yet.
std::unordered_map<std::string, ComponentRegistry::Factory>& Table() {
    static std::unordered_map<std::string, ComponentRegistry::Factory> table;
    return table;
}
}  // namespace

bool ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    // Registering a name again replaces its earlier factory.
    Table()[typeName] = std::move(factory);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    const auto it = Table().find(typeName);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& typeName) { return Table().count(typeName) != 0; }

}  // namespace rt
