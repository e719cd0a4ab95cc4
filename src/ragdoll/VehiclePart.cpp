/*
 * Handles the moment a vehicle part comes off, live and in replay. Awake sets up ground detection
 * and stores where the joint's middle lies; when the joint breaks, OnJointBreak turns force and
 * mass into one strength that drives the particles, the score and the sound. The strength and
 * point are also recorded under the path from Start. ShowCrash later feeds that text to
 * ShowEffect, which repeats only the particles, so a replay adds no score.
 */
#include "ragdoll/VehiclePart.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "gameplay/Game.h"
#include "gameplay/ScorePanel.h"
#include "gameplay/goals/Goal.h"
#include "hazards/ParticleElement.h"
#include "hazards/ParticlesManager.h"
#include "persistence/prefs/UserData.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "ragdoll/Vehicle.h"
#include "replay/ReplayManager.h"

namespace rt {

namespace {
// Writes the shortest text that reads back as the same float. to_chars adds no terminating zero,
// so the string is built from the returned end pointer.
std::string Decimal(float value) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}
}  // namespace

void VehiclePart::Handlers(HandlerList& h) { h.Add("ShowCrash", this, &VehiclePart::ShowCrash); }

void VehiclePart::Awake() {
    // This override replaces the base Awake, so without the call the part would have no id or
    // links and would drop out of the ground search.
    InitDetection();
    const Joint* joint = GetComponent<Joint>();
    // Kept as a world-space offset from the part, because the connected body may have moved away
    // by the time the joint breaks. It does not turn with the part.
    if (joint && joint->ConnectedBody())
        _breakPosition = (joint->ConnectedBody()->GetTransform().Position() - GetTransform().Position()) * 0.5f;
}

void VehiclePart::Start() { _path = ReplayManager::GetObjectPath(GetGameObject()); }

void VehiclePart::FixedUpdate() {
    // Keep to the play plane; written only when something pushed the part out of it.
    Transform& t = GetTransform();
    const Vector3 p = t.LocalPosition();
    if (p.z != 0) t.SetLocalPosition({p.x, p.y, 0});
    const Vector3 e = t.LocalEulerAngles();
    if (e.x != 0 || e.y != 0) t.SetLocalEulerAngles({0, 0, e.z});
}

float VehiclePart::CrashStrength(float breakForce, float mass) {
    // Force counts only above 1.1 billion. At 1.2 billion and mass 4 the result is (120 - 110) * 2
    // + 1 = 21; a weaker break leaves just the mass share, here 1.
    return std::max(0.0f, breakForce / 10000000.0f - 110.0f) * 2.0f + mass * 0.25f;
}

void VehiclePart::OnJointBreak(float breakForce) {
    // From here on the vehicle's AddForce skips this part and its broken count includes it.
    _isBroken = true;
    const Rigidbody* body = GetComponent<Rigidbody>();
    const float s = CrashStrength(breakForce, body ? body->Mass() : 0.0f);
    const Vector3 point = GetTransform().Position() + _breakPosition;
    const rt::Vehicle* vehicle = _vehicle.Get();
    const std::string particle = vehicle ? vehicle->CrashParticleName() : std::string("Crash");
    if (ParticleElement* fx = ParticlesManager::Get(particle)) fx->Emit(point, 0, s);

    Game* game = Game::Instanse;
    // Score and goal progress need a running game; the particles above and the sound below do not.
    // A strength of 21 is worth 2100 points.
    if (game) {
        if (ScorePanel* score = game->ScorePanel())
            score->AddScore(Mathf::RoundToInt(s * 100.0f), ScoreType::VehicleBreak, "", true);
        if (const Goal* goal = game->Goal(); goal && goal->Type() == GoalType::VehicleParts)
            UserData::Instance().GoalValue.Add(1);
    }
    if (RandomAudio* audio = _crashAudio.Get()) audio->Play(s * 0.125f);
    if (game && game->ReplayManager() && game->ReplayManager()->IsRecording())
        game->ReplayManager()->AddEvent(_path, "ShowCrash", EffectParameter(s, point));
}

void VehiclePart::ShowCrash(const std::string& parameters) {
    const rt::Vehicle* vehicle = _vehicle.Get();
    ShowEffect(vehicle ? vehicle->CrashParticleName() : std::string("Crash"), parameters);
}

std::string VehiclePart::EffectParameter(float strength, Vector3 point) {
    return Decimal(strength) + "_" + Decimal(point.x) + ";" + Decimal(point.y) + ";" + Decimal(point.z);
}

void VehiclePart::ShowEffect(const std::string& particleName, const std::string& parameters) {
    const size_t split = parameters.find('_');
    // Without the separator there is no point to emit at, so the text is ignored.
    if (split == std::string::npos) return;
    // strtof stops at the underscore, so the strength can be read without cutting the text.
    const float strength = std::strtof(parameters.c_str(), nullptr);
    Vector3 point;
    const char* p = parameters.c_str() + split + 1;
    char* end = nullptr;
    point.x = std::strtof(p, &end);
    // Each coordinate is read only if a semicolon follows the one before, so short text leaves the
    // remaining ones at their defaults instead of reading past the end.
    if (*end == ';') point.y = std::strtof(end + 1, &end);
    if (*end == ';') point.z = std::strtof(end + 1, &end);
    if (ParticleElement* fx = ParticlesManager::Get(particleName)) fx->Emit(point, 0, strength);
}

RT_REGISTER_COMPONENT(VehiclePart)

}  // namespace rt
