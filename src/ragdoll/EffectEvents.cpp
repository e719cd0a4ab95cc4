/*
 * Turns an effect's strength and emission points into one text and back, and passes such calls to
 * the replay recorder. A strength of 0.5 at (1, 2, 0) becomes "0.5_1;2;0", so writer and parser
 * must agree on both separators.
 */
#include "ragdoll/EffectEvents.h"

#include <cstdlib>
#include <sstream>

#include "gameplay/Game.h"
#include "replay/ReplayManager.h"

namespace rt {

namespace {
// Stream formatting keeps six significant digits: 12.34567 is written as 12.3457.
std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Empty pieces are kept and at least one piece comes back even for empty text, which is why the
// parser can read pieces[0] unchecked.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}
}  // namespace

std::string EffectText(float strength, const std::vector<Vector3>& points) {
    std::string out = Number(strength);
    for (const Vector3& p : points) out += "_" + Number(p.x) + ";" + Number(p.y) + ";" + Number(p.z);
    return out;
}

bool ParseEffectText(const std::string& text, float& strength, std::vector<Vector3>& points) {
    points.clear();
    // Only empty text fails; points is already cleared by then, while strength keeps the caller's
    // value.
    if (text.empty()) return false;
    const std::vector<std::string> pieces = Split(text, '_');
    strength = std::strtof(pieces[0].c_str(), nullptr);
    for (size_t i = 1; i < pieces.size(); ++i) {
        const std::vector<std::string> xyz = Split(pieces[i], ';');
        if (xyz.size() != 3) continue;
        points.push_back({std::strtof(xyz[0].c_str(), nullptr), std::strtof(xyz[1].c_str(), nullptr),
                          std::strtof(xyz[2].c_str(), nullptr)});
    }
    return true;
}

void RecordEvent(const std::string& path, const std::string& method, const std::string& parameter) {
    if (!Game::Instanse) return;
    ReplayManager* replay = Game::Instanse->ReplayManager();
    if (replay && replay->IsRecording()) replay->AddEvent(path, method, parameter);
}

}  // namespace rt
