/*
 * Translates between a stored object's kind and the names, extensions and phrases that describe
 * it, all through one table. A kind is cast to a row number and a row number back to a kind, so
 * the rows, the enum and StoredObject's alternatives must keep one order. Both lookups scan four
 * rows, a bound that has to grow with the table.
 */
#include "StoredKind.h"

namespace rt::savetool {

namespace {

struct KindInfo {
    const char* name;
    const char* extension;
    const char* description;  // with its article
};

constexpr KindInfo KINDS[] = {
    {"level", "lvl", "a custom level"},
    {"replay", "rpl", "a replay"},
    {"description", "add", "a replay description"},
    {"backup", "bak", "a backup"},
};

const KindInfo& Info(Kind k) { return KINDS[static_cast<int>(k)]; }

}  // namespace

std::optional<Kind> KindOfName(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "saves.lvl/game" has its dot at 5 and its
    // slash at 9, so it promises no kind.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    const std::string extension = path.substr(dot + 1);
    for (int k = 0; k < 4; ++k)
        if (extension == KINDS[k].extension) return static_cast<Kind>(k);
    return std::nullopt;
}

std::optional<Kind> KindNamed(const std::string& name) {
    for (int k = 0; k < 4; ++k)
        if (name == KINDS[k].name || name == KINDS[k].extension) return static_cast<Kind>(k);
    return std::nullopt;
}

Kind KindOf(const StoredObject& root) { return static_cast<Kind>(root.index()); }

std::string Mismatch(const StoredObject& root, Kind wanted, bool byOption) {
    const std::string found = std::string("it holds ") + Info(KindOf(root)).description;
    if (byOption) return found + ", not " + Info(wanted).description + " (--as " + Info(wanted).name + ")";
    return found + ", but a ." + Info(wanted).extension + " file holds " + Info(wanted).description;
}

}  // namespace rt::savetool
