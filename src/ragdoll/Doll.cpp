/*
 * Runs the ragdoll character: gathers its parts on waking, sets them free when the run starts,
 * then drives pose, scoring and effects. StartSimulate ties the holders to bodies they touch and
 * releases the parts; FixedUpdate then reads Spine1 for rest, air time, flips and speed, and picks
 * a behaviour whose springs go onto the parts. Hits and tears come back as part events, which add
 * score and fill the broken and torn lists that the behaviour choice reads. Update watches the
 * grips and drops them all when one gives.
 */
#include "ragdoll/Doll.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "audio/RandomAudio.h"
#include "gameplay/Game.h"
#include "gameplay/ScorePanel.h"
#include "gameplay/goals/Goal.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "ragdoll/DollPart.h"
#include "ragdoll/DollPose.h"
#include "ragdoll/EffectEvents.h"
#include "ragdoll/Ground.h"
#include "ragdoll/Vehicle.h"
#include "ragdoll/VehiclePart.h"
#include "replay/ReplayManager.h"

namespace rt {

RT_REGISTER_COMPONENT(Doll)

namespace {

// Also the head speed above which a doll near the ground braces instead of going limp.
constexpr float kRestSpeed = 3;
constexpr float kAirInterval = 0.5f;
constexpr float kFlipDegrees = 360;
constexpr float kSpringStepSeconds = 0.5f;

// Springs are (spring, damper, target angle in degrees).
struct PartSpring {
    const char* part;
    JointSpring spring;
};

// The curled-up bracing pose. Left and right targets differ by 10 degrees on each limb, so the
// pose is not symmetric.
const PartSpring kDefence[] = {
    {Doll::ArmLU, {15, 0, 25}},   {Doll::ArmLL, {10, 0, 65}},   {Doll::ArmRU, {15, 0, 35}},
    {Doll::ArmRL, {10, 0, 55}},   {Doll::LegLU, {20, 0, 125}},  {Doll::LegLL, {20, 0, -95}},
    {Doll::LegRU, {20, 0, 115}},  {Doll::LegRL, {20, 0, -105}}, {Doll::FootL, {5, 0, 5}},
    {Doll::FootR, {5, 0, -5}},    {Doll::Spine2, {30, 0, -25}}, {Doll::Spine3, {30, 0, -25}},
    {Doll::Head, {20, 0, -25}},
};

struct FlailSpring {
    const char* part;
    JointSpring first, second;
};

// Left and right limbs hold the same two targets in opposite order, so they swing against each
// other: one upper arm goes from 90 to -30 while the other goes from -30 to 90.
const FlailSpring kFly[] = {
    {Doll::ArmLU, {20, 4, 90}, {20, 4, -30}},  {Doll::ArmLL, {20, 4, 60}, {20, 4, 0}},
    {Doll::ArmRU, {20, 4, -30}, {20, 4, 90}},  {Doll::ArmRL, {20, 4, 0}, {20, 4, 60}},
    {Doll::LegLU, {30, 6, -25}, {30, 6, 75}},  {Doll::LegLL, {30, 6, 0}, {30, 6, -60}},
    {Doll::LegRU, {30, 6, 75}, {30, 6, -25}},  {Doll::LegRL, {30, 6, -60}, {30, 6, 0}},
};
constexpr JointSpring kFlySpine{30, 6, -10};

// Pose-holding strength on a vehicle: factor of the vehicle's pose strength, and damper.
struct HoldSpring {
    const char* part;
    float factor, damper;
};

// Only the factor is multiplied by the vehicle's strength: at strength 2 an arm gets a spring of
// 20, with its damper still 1.
const HoldSpring kOnVehicle[] = {
    {Doll::ArmLU, 10, 1},  {Doll::ArmLL, 10, 1},  {Doll::ArmRU, 10, 1},  {Doll::ArmRL, 10, 1},
    {Doll::LegLU, 20, 2},  {Doll::LegLL, 20, 2},  {Doll::LegRU, 20, 2},  {Doll::LegRL, 20, 2},
    {Doll::FootL, 20, 2},  {Doll::FootR, 20, 2},  {Doll::Spine2, 30, 3}, {Doll::Spine3, 30, 3},
    {Doll::Head, 20, 2},
};

// Null while there is no Game, so callers have to check; the same goes for CurrentGoal.
ScorePanel* Panel() { return Game::Instanse ? Game::Instanse->ScorePanel() : nullptr; }

const Goal* CurrentGoal() { return Game::Instanse ? Game::Instanse->Goal() : nullptr; }

bool GoalIs(GoalType type) {
    const Goal* g = CurrentGoal();
    return g && g->Type() == type;
}

// Count 0 gives "air", count 2 gives "air x3".
std::string Label(const char* base, int count) {
    return count == 0 ? std::string(base) : std::string(base) + " x" + std::to_string(count + 1);
}

// True for the parts of any doll, found on the collider's object, above it or on the body it is
// attached to.
bool BelongsToDollPart(const Collider& c) {
    if (c.GetGameObject().GetComponentInParent<DollPart>()) return true;
    const Rigidbody* rb = c.AttachedRigidbody();
    return rb && rb->GetComponent<DollPart>();
}

}  // namespace

void Doll::Fields(FieldVisitor& v) {
    BaseShopElement::Fields(v);
    v("ArrowStart", _arrowStart);
    v("ArrowEnd", _arrowEnd);
    v("Holders", _holders);
    v("HoldersBreakForce", _holdersBreakForce);
    v("ScreamSound", _screamSound);
    v("ScreamSoundMinPitch", _screamSoundMinPitch);
    v("ScreamSoundMaxPitch", _screamSoundMaxPitch);
    v("OuchSound", _ouchSound);
    v("BloodParticlesName", _bloodParticlesName);
    v("BloodStrenght", _bloodStrenght);
    v("DamageColor", _damageColor);
    v("TearBloodTemplate", _tearBloodTemplate);
    v("MinForce", _minForce);
    v("MaxForce", _maxForce);
    v("MinDamage", _minDamage);
    v("DamageToBrake", _damageToBrake);
    v("HitBlinkTime", _hitBlinkTime);
    v("HitFadeTime", _hitFadeTime);
    v("BonesToSlowmo", _bonesToSlowmo);
    v("AirScore", _airScore);
    v("FlipScore", _flipScore);
    v("IsUseBehaviour", _isUseBehaviour);
    v("IsUseSlowMo", _isUseSlowMo);
}

// The names "SlowMo" and "Scream" are the ones passed to Record below.
void Doll::Handlers(HandlerList& h) {
    h.Add("SlowMo", this, &Doll::SlowMo);
    h.Add("Scream", this, &Doll::Scream);
    h.Add("StopScream", this, &Doll::StopScream);
}

// --- creation ---

void Doll::Awake() {
    // Taken before the object is renamed below; "Bob(Clone)" is kept as "Bob".
    _name = GetGameObject().Name();
    static const std::string kClone = "(Clone)";
    for (size_t at; (at = _name.find(kClone)) != std::string::npos;) _name.erase(at, kClone.size());
    // Replay paths of the doll and its parts are then the same for every character.
    GetGameObject().SetName("Doll");
    _brokenBones.clear();
    _tearedParts.clear();
    // The parts are collected while still nested, since FindParts follows the hierarchy. Moving
    // them during that walk would change the child lists being walked.
    FindParts(GetTransform());
    for (auto& [name, ref] : _parts) {
        DollPart* part = ref.Get();
        part->SetDoll(this);
        part->GetGameObject().SetParent(&GetGameObject(), true);
        part->Hit.Add(this, &Doll::PartOnHit);
        part->Tear.Add(this, &Doll::PartOnTear);
    }
    if (DollPart* spine1 = GetPart(Spine1)) _transformToFollow = &spine1->GetTransform();
}

void Doll::FindParts(Transform& parent) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        Transform* child = parent.GetChild(i);
        DollPart* part = child->GetComponent<DollPart>();
        // Only children that are parts are followed, so a part beneath a plain object is not
        // found.
        if (!part) continue;
        // Keyed by object name: a second part of the same name would replace the first.
        _parts[child->GetGameObject().Name()] = part;
        FindParts(*child);
    }
}

// Taken after Awake has renamed the object, so the path holds "Doll" and not the character's name.
void Doll::Start() { _path = ReplayManager::GetObjectPath(GetGameObject()); }

void Doll::OnDestroy() {
    // The slow-motion tween calls back into this object and must not outlive it.
    Tweens::Kill(this);
    for (auto& [name, ref] : _parts)
        if (DollPart* part = ref.Get()) {
            part->Hit.Remove(this, &Doll::PartOnHit);
            part->Tear.Remove(this, &Doll::PartOnTear);
        }
}

// Null for an unknown name and also for a part that no longer exists.
DollPart* Doll::GetPart(const std::string& name) const {
    const auto it = _parts.find(name);
    return it == _parts.end() ? nullptr : it->second.Get();
}

bool Doll::IsTeared(const std::string& partName) const {
    return std::find(_tearedParts.begin(), _tearedParts.end(), partName) != _tearedParts.end();
}

bool Doll::HeadOrUpperSpineTeared() const { return IsTeared(Head) || IsTeared(Spine3) || IsTeared(Spine2); }

void Doll::LinkJoints() const {
    // Reading a body settles the physics world, which links every pending joint.
    for (const auto& [name, ref] : _parts)
        if (DollPart* part = ref.Get(); part && part->Body()) {
            (void)part->Body()->Position();
            return;
        }
}

// --- the run ---

void Doll::StartSimulate(float amount) {
    // Set first, because AddArrowForce returns at once without it.
    _isSimulating = true;
    for (const Ref<Transform>& ref : _holders) {
        Transform* holder = ref.Get();
        if (!holder || !holder->Parent()) continue;
        Rigidbody* grip = nullptr;
        // Only the first collider that is not a doll part counts: if it has no rigidbody, this
        // holder gets no grip.
        for (Collider* c : Physics::OverlapSphere(holder->Position(), 0.15f)) {
            if (BelongsToDollPart(*c)) continue;
            grip = c->AttachedRigidbody();
            break;
        }
        // Holding on to static level geometry would pin the doll to the world.
        if (!grip) continue;
        // The holder is just a marker on a limb: the joint goes on its parent, anchored where the
        // marker sits.
        auto& joint = holder->Parent()->GetGameObject().AddComponent<FixedJoint>();
        joint.SetAnchor(holder->LocalPosition());
        joint.SetConnectedBody(grip);
        joint.SetBreakTorque(static_cast<float>(_holdersBreakForce));
        // A grip on a hinged limb carries hardly any torque: it is the pull that tears it loose.
        joint.SetBreakForce(static_cast<float>(_holdersBreakForce));
        if (auto* part = holder->Parent()->GetGameObject().GetComponent<GroundDedector>()) part->Link(joint);
        _holdersJoints.emplace_back(&joint);
        _isHoldVehicle = true;
    }
    // The bodies stay kinematic until the grips are in place, and must be free before the arrow's
    // impulse, which a kinematic body would ignore.
    for (auto& [name, ref] : _parts)
        if (DollPart* part = ref.Get(); part && part->Body()) part->Body()->SetIsKinematic(false);
    AddArrowForce(amount);
    // Starts the clock for a doll that begins in the air; FixedUpdate restarts it only on leaving
    // the ground or after an award.
    _startAirTime = Time::GameTime();
}

// Gives the starting push once: hiding the arrow's end afterwards makes later calls return early.
// When the tip touches nothing the arrow stays, so a later call can still push.
void Doll::AddArrowForce(float amount) {
    Transform* end = _arrowEnd.Get();
    Transform* start = _arrowStart.Get();
    if (!_isSimulating || !end || !end->GetGameObject().ActiveInHierarchy()) return;
    const std::vector<Collider*> found = Physics::OverlapSphere(end->Position(), 0.1f);
    if (found.empty()) return;
    // Maps 0..1 onto the range from MinForce to MaxForce: with 100 and 500, an amount of 0.5 gives
    // 300. Four colliders at the tip then get 75 each, give or take 10 percent.
    const float power = Mathf::Clamp(amount, 0.0f, 1.0f) * static_cast<float>(_maxForce - _minForce) +
                        static_cast<float>(_minForce);
    // Spread over everything the tip touches, the doll's parts or not.
    const float k = Random::Range(0.9f, 1.1f) * power / static_cast<float>(found.size());
    // Not normalised, so a longer arrow pushes harder. Without a start the direction is zero and
    // there is no push.
    const Vector3 direction = end->Position() - (start ? start->Position() : end->Position());
    for (Collider* c : found) {
        if (!BelongsToDollPart(*c)) continue;
        // Shares go by collider, so a body with two colliders at the tip is pushed twice.
        Rigidbody* rb = c->AttachedRigidbody();
        if (rb) rb->AddForceAtPosition(direction * k, end->Position(), ForceMode::Impulse);
    }
    end->GetGameObject().SetActive(false);
}

void Doll::FixedUpdate() {
    if (!_isSimulating) return;
    DollPart* spine1 = GetPart(Spine1);
    if (!spine1 || !spine1->Body()) return;
    Rigidbody& body = *spine1->Body();
    const float now = Time::GameTime();

    const float v = body.Velocity().Magnitude();
    // Acts on the change only: MoveEnd and MoveStart are called once per stop or start, not on
    // each step.
    if (v < kRestSpeed && !_sleep) {
        _sleep = true;
        MoveEnd();
    } else if (v >= kRestSpeed && _sleep) {
        _sleep = false;
        MoveStart();
    }

    const bool grounded = spine1->CheckForGrounded();
    // Each flight starts again with a full interval and the lowest award.
    if (_isGrounded && !grounded) {
        _startAirTime = now;
        _airCount = 0;
    }
    _isGrounded = grounded;

    if (!_isGrounded) {
        // Each further half second in one flight pays more: with an AirScore of 10, the awards are
        // 10, 20, 30, labelled "air", "air x2", "air x3".
        if (now - _startAirTime > kAirInterval) {
            _startAirTime = now;
            AddScore(_airScore * (_airCount + 1), ScoreType::Air, Label("air", _airCount));
            ++_airCount;
            // The count is drawn anew at each award, so a flight can pass without a scream.
            if (_airCount == Random::Range(2, 4) && _behaviour == DollBehaviourType::Fly)
                Scream(Random::Range(_screamSoundMinPitch, _screamSoundMaxPitch));
        }
        _totalAirTime += Time::FixedDeltaTime();
        if (GoalIs(GoalType::Air)) App::UserData().GoalValue.Add(Time::FixedDeltaTime());
    }

    // Summed per step, not per second, and never reset: spin one way then back cancels out.
    _rotation += body.AngularVelocity().z;
    // At a steady 10 radians per second the sum passes 360 on the 37th step; what lies above the
    // limit is dropped. With a torn spine no flip is scored.
    if (std::fabs(_rotation) > kFlipDegrees && !IsTeared(Spine3) && !IsTeared(Spine2)) {
        _rotation = 0;
        // Unlike the air award, this one keeps growing over the whole run.
        AddScore(_flipScore * (_totalFlipCount + 1), ScoreType::Flip, Label("flip", _totalFlipCount));
        ++_totalFlipCount;
        if (GoalIs(GoalType::Flips)) App::UserData().GoalValue.Add(1);
    }

    // A sum per step, so it depends on the step rate: at speed 10, 25 steps add 1.
    _totalMeters += body.Velocity().Magnitude() / 250;

    // Has to run before ChooseBehaviour, because it also updates whether the doll has left the
    // vehicle.
    const bool near = NearVehicle();
    SetBehaviour(ChooseBehaviour(near));

    if (Game::Instanse && !App::CustomLevel()) {
        // Shown speed is twice the physical one, rounded: 7.3 gives 15. Both the statistic and the
        // goal keep the highest value reached.
        const int s = Mathf::RoundToInt(2 * body.Velocity().Magnitude());
        if (s > UserData::GetStatistics(StatisticsName::MaxSpeed)) UserData::SetStatistics(StatisticsName::MaxSpeed, s);
        if (GoalIs(GoalType::Velocity) && App::UserData().GoalValue.Value() < static_cast<float>(s))
            App::UserData().GoalValue.Set(static_cast<float>(s));
    }
}

unsigned Doll::OthersMask() const {
    // The doll's own parts are neither ground nor vehicle: leave them out of its queries.
    const DollPart* spine1 = GetPart(Spine1);
    // Clears the one bit of Spine1's layer: layer 8 leaves all bits but bit 8. Parts on another
    // layer would still be found. The & 31 keeps the shift within 32 bits.
    return spine1 ? ~(1u << (spine1->GetGameObject().Layer() & 31)) : Physics::kAllLayers;
}

// More than a query: it remembers the vehicle found and marks the moment the doll leaves. Spine1
// is used unchecked, so the caller must have made sure it exists, as FixedUpdate does.
bool Doll::NearVehicle() {
    if (_leftVehicle) return false;
    const DollPart* spine1 = GetPart(Spine1);
    bool near = false;
    for (Collider* c : Physics::OverlapSphere(spine1->GetTransform().Position(), 2.4f, OthersMask())) {
        const GameObject& go = c->GetGameObject();
        VehiclePart* part = go.GetComponent<VehiclePart>();
        // Looks at the collider's own object and its direct parent, no higher.
        if (!part && go.Parent()) part = go.Parent()->GetComponent<VehiclePart>();
        if (!part) continue;
        near = true;
        // SetBehaviour falls back on this one when the game has no vehicle of its own.
        if (Vehicle* vehicle = go.GetComponentInParent<Vehicle>()) _nearVehicle = vehicle;
        break;
    }
    // A doll that still holds on has not left, however far the vehicle's parts are. One that
    // starts with no grip and no vehicle in reach is marked as having left on its first step.
    if (!near && !_isHoldVehicle) {
        _leftVehicle = true;
        BreakHolders();
    }
    return near && !_leftVehicle;
}

DollBehaviourType Doll::ChooseBehaviour(bool nearVehicle) const {
    // The order of the tests is their priority: a broken neck or a torn upper body goes limp even
    // on a vehicle.
    if (_brokenBones.contains(Head) || HeadOrUpperSpineTeared()) return DollBehaviourType::Relax;
    // Being near is enough only for a doll that had no grips. DestroyHolders leaves its entries in
    // the list, so a rider that lost its hold does not take up the riding pose again.
    if (nearVehicle && (_isHoldVehicle || _holdersJoints.empty())) return DollBehaviourType::OnVehicle;
    const DollPart* head = GetPart(Head);
    const DollPart* spine1 = GetPart(Spine1);
    bool groundAhead = _isGrounded;
    if (!groundAhead && head && spine1 && spine1->Body()) {
        // Looks half a second ahead along Spine1's velocity: at speed 10, the search is centred 5
        // units from the head.
        const Vector3 ahead = head->GetTransform().Position() + spine1->Body()->Velocity() * 0.5f;
        for (Collider* c : Physics::OverlapSphere(ahead, 1.6f, OthersMask()))
            if (c->GetComponent<Ground>() || (c->AttachedRigidbody() && c->AttachedRigidbody()->GetComponent<Ground>())) {
                groundAhead = true;
                break;
            }
    }
    if (!groundAhead) return DollBehaviourType::Fly;
    const float headSpeed = head && head->Body() ? head->Body()->Velocity().Magnitude() : 0.0f;
    return headSpeed > kRestSpeed ? DollBehaviourType::Defence : DollBehaviourType::Relax;
}

void Doll::SetBehaviour(DollBehaviourType behaviour) {
    // Springs are set only when the behaviour changes, which lets FixedUpdate call this on each
    // step.
    if (!_isUseBehaviour || behaviour == _behaviour) return;
    _behaviour = behaviour;
    // The tables cover different parts: Fly sets nothing on head and feet, which would otherwise
    // keep their springs from Defence.
    for (auto& [name, ref] : _parts)
        if (DollPart* part = ref.Get()) part->ClearSpring();
    switch (behaviour) {
        case DollBehaviourType::Relax:
            break;
        case DollBehaviourType::Defence:
            for (const PartSpring& s : kDefence)
                if (DollPart* part = GetPart(s.part)) part->SetSpring(s.spring);
            break;
        case DollBehaviourType::Fly:
            for (const FlailSpring& s : kFly)
                if (DollPart* part = GetPart(s.part))
                    part->SetSpring({s.first, s.second}, {kSpringStepSeconds, kSpringStepSeconds});
            for (const char* spine : {Spine2, Spine3})
                if (DollPart* part = GetPart(spine)) part->SetSpring(kFlySpine);
            break;
        case DollBehaviourType::OnVehicle: {
            // The game's vehicle comes first, then the last one found nearby; with neither, the
            // strength is 1.
            const Vehicle* vehicle = Game::Instanse && Game::Instanse->Vehicle() ? Game::Instanse->Vehicle() : _nearVehicle.Get();
            const float strength = vehicle ? vehicle->DollPoseStrength() : 1.0f;
            for (const HoldSpring& s : kOnVehicle)
                if (DollPart* part = GetPart(s.part)) part->SetSpring(strength * s.factor, s.damper);
            break;
        }
    }
}

void Doll::Update() {
    if (AudioSource* scream = _screamSound.Get()) {
        // The scream deepens with slow motion: a pitch of 1.5 at time scale 0.2 plays at 0.3.
        const float pitch = Time::TimeScale() * _screamPitch;
        if (scream->Pitch() != pitch) scream->SetPitch(pitch);
    }
    if (_isSimulating && _isHoldVehicle) {
        // The pending check catches grips dropped by Eject or a broken neck before the joints are
        // really gone.
        const auto gone = [](const Ref<FixedJoint>& j) { return !j.Get() || j->IsBroken() || j->IsDestroyPending(); };
        // Once one grip gives, the others cannot hold the rider alone: it lets go of them all.
        if (std::any_of(_holdersJoints.begin(), _holdersJoints.end(), gone)) {
            DestroyHolders();
            _isHoldVehicle = false;
        }
    }
}

// --- effects ---

float Doll::TimeScale() const { return Time::TimeScale(); }

void Doll::SetTimeScale(float scale) { Time::SetTimeScale(scale); }

void Doll::SlowMo() {
    if (!_isUseSlowMo) return;
    // Recorded before the user's setting is looked at, so the recording does not depend on it.
    Record("SlowMo", "");
    if (!App::UserData().SlowMo.Value()) return;
    // A new trigger starts over from 0.2; the earlier tween has to stop, or both would set the
    // time scale.
    Tweens::Kill(this);
    Time::SetTimeScale(0.2f);
    // On game time, so the way back to normal speed is itself slowed.
    Tween::To(
        this, "TimeScale", [this] { return TimeScale(); }, [this](float s) { SetTimeScale(s); }, 1.0f, 1.0f)
        .SetDelay(0.2f)
        .SetEase(Ease::OutExpo)
        .SetUpdate(TweenUpdate::Game);
}

void Doll::Scream(float pitch) {
    AudioSource* scream = _screamSound.Get();
    // A running scream is not cut short, and the repeated call is not recorded either.
    if (scream && scream->IsPlaying()) return;
    _screamPitch = pitch;
    // A time-scale follower on the same source would otherwise pull the pitch back to its own.
    if (scream)
        if (auto* follower = scream->GetComponent<TimeScaleDependedAudio>()) follower->Pitch = pitch;
    if (scream && App::UserData().Sound.Value()) {
        scream->SetPitch(Time::TimeScale() * pitch);
        scream->Play();
    }
    // Recorded even when the sound setting is off or there is no source.
    Record("Scream", std::to_string(pitch));
}

void Doll::StopScream() {
    if (AudioSource* scream = _screamSound.Get(); scream && scream->IsPlaying()) scream->Stop();
}

// Works once, and only before the doll has left the vehicle. The flag is set first and makes
// NearVehicle return false from then on. The force points along the world's axes, five times as
// strong upwards as sideways.
void Doll::Eject() {
    if (_leftVehicle) return;
    _leftVehicle = true;
    BreakHolders();
    DestroyHolders();
    if (DollPart* spine1 = GetPart(Spine1); spine1 && spine1->Body())
        spine1->Body()->AddForce({10000, 50000, 0}, ForceMode::Force);
}

// The list keeps its entries on purpose of two readers: Update sees the joints as gone, and
// ChooseBehaviour sees that there once were grips.
void Doll::DestroyHolders() {
    for (const Ref<FixedJoint>& j : _holdersJoints)
        if (FixedJoint* joint = j.Get()) Destroy(joint);
}

void Doll::SetPose(const DollPose& pose) { pose.Set(*this); }

void Doll::ClearPartsColor() {
    for (auto& [name, ref] : _parts)
        if (DollPart* part = ref.Get()) part->ClearColorAndBoneVisibility();
}

// --- part reports ---

void Doll::PartOnHit(DollPart* dollPart, int damageScore) {
    if (!_isSimulating || !dollPart) return;
    const std::string& name = dollPart->GetGameObject().Name();
    const float m = dollPart->DamageMultiplier();
    // The score already contains the part's multiplier; dividing it out gives a strength that
    // compares with the same limits for all parts: 300 at multiplier 2 is 150. A multiplier of 0
    // counts as no damage.
    const float r = m != 0 ? static_cast<float>(damageScore) / m : 0.0f;
    AddScore(damageScore, ScoreType::Regular, "");
    // A torn part still earns the regular score but no longer breaks.
    if (r > static_cast<float>(_damageToBrake) && !IsTeared(name)) {
        ++_totalBoneBreaksCount;
        if (!HeadOrUpperSpineTeared() &&
            std::find(_bonesToSlowmo.begin(), _bonesToSlowmo.end(), dollPart->Desc()) != _bonesToSlowmo.end())
            SlowMo();
        // A goal without a bone named in Additional counts any break.
        if (const Goal* g = CurrentGoal(); g && g->Type() == GoalType::Bones &&
                                           (g->Additional().empty() || g->Additional() == dollPart->Desc()))
            App::UserData().GoalValue.Add(1);
        if (!_brokenBones.contains(name)) {
            _brokenBones[name] = 0;
            if (name == Head) DestroyHolders();  // a broken neck lets go of the vehicle
        }
        // The bonus comes on top of the regular score above: for 100 points the first break of a
        // part adds 200, its second 300.
        const int breaks = ++_brokenBones[name];
        AddScore(damageScore * (breaks + 1), ScoreType::BoneBreak, "");
    }
    AudioSource* scream = _screamSound.Get();
    const bool screaming = scream && scream->IsPlaying();
    // The cry needs a hit on head or spine harder than MinDamage, and chance. The value handed to
    // Play reaches 1 at one and a half times MinDamage: with 100, a hit of 120 gives 0.8.
    if (!screaming && !_brokenBones.contains(Head) && r > static_cast<float>(_minDamage) &&
        _behaviour != DollBehaviourType::Relax && Random::Range(0, 2) == 1 &&
        (dollPart->Desc() == "Head" || dollPart->Desc() == "Spine"))
        if (RandomAudio* ouch = _ouchSound.Get())
            ouch->Play(Mathf::Clamp(r / (static_cast<float>(_minDamage) * 1.5f), 0.0f, 1.0f));
    PartHit(dollPart, damageScore);
}

void Doll::PartOnTear(DollPart* dollPart) {
    if (!dollPart) return;
    // Added before counting, so the first tear has n = 1: at multiplier 1 it pays 75 * 5 = 375,
    // the second 450.
    _tearedParts.push_back(dollPart->GetGameObject().Name());
    const int n = static_cast<int>(_tearedParts.size());
    AddScore(static_cast<int>(dollPart->DamageMultiplier() * 75.0f * static_cast<float>(n + 4)), ScoreType::Dismembered, "");
}

void Doll::AddScore(int amount, ScoreType type, const std::string& desc) const {
    // Without a panel the points are dropped, while the rest of the run goes on.
    if (ScorePanel* panel = Panel()) panel->AddScore(amount, type, desc, true);
}

// Events go under the path that Start stored.
void Doll::Record(const std::string& method, const std::string& parameter) const { RecordEvent(_path, method, parameter); }

}  // namespace rt
