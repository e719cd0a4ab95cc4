/*
 * Turns impacts on one limb into sounds, a colour flash, blood and scored hits, detects when the
 * limb has come off, and drives its hinge springs. A collision becomes a damage number in
 * OnCollisionEnter and goes through Damage, which starts the effects, records them and raises Hit
 * last. The effects are recorded under the names registered in Handlers, so they can be run again
 * from name and text without working out damage or score. The doll supplies the thresholds and
 * must be set before Start, or no tear jets are made and FixedUpdate reports no tear.
 */
#include "ragdoll/DollPart.h"

#include <algorithm>
#include <cmath>

#include "audio/RandomAudio.h"
#include "gameplay/Game.h"
#include "hazards/ParticleElement.h"
#include "hazards/ParticlesManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "ragdoll/Doll.h"
#include "ragdoll/DollPart.h"
#include "ragdoll/DontGoThroughThings.h"
#include "ragdoll/EffectEvents.h"
#include "replay/ReplayManager.h"

namespace rt {

RT_REGISTER_COMPONENT(DollPart)

namespace {

// The tween keeps a reference to the sprite, so it must be killed before the sprite goes away;
// OnDestroy does that.
Tween TweenColor(SpriteRenderer& sprite, Color end, float duration) {
    return Tween::To(
        &sprite, "m_Color", [&sprite] { return sprite.GetColor(); }, [&sprite](Color c) { sprite.SetColor(c); }, end,
        duration);
}

}  // namespace

void DollPart::Fields(FieldVisitor& v) {
    v("_sprite", _sprite);
    v("_joint", _joint);
    v("_desc", _desc);
    v("_damageMultiplier", _damageMultiplier);
    v("_bone", _bone);
    v("_bodyHit", _bodyHit);
    v("_boneBreak", _boneBreak);
}

// These names must match the strings passed to Record in Damage and FixedUpdate. ShowDamage gets
// the text built by EffectText, the other two need no data.
void DollPart::Handlers(HandlerList& h) {
    h.Add("ShowBone", this, &DollPart::ShowBone);
    h.Add("ShowTear", this, &DollPart::ShowTear);
    h.Add("ShowDamage", this, &DollPart::ShowDamage);
}

// --- creation ---

void DollPart::Awake() {
    InitDetection();
    if (!_sprite) _sprite = GetComponent<SpriteRenderer>();
    if (SpriteRenderer* sprite = _sprite.Get()) _color = sprite->GetColor();
    SpriteRenderer* bone = _bone.Get();
    if (!bone) {
        // Without a bone picture the part has no joint of its own to care about.
        _joint = nullptr;
        return;
    }
    bone->SetEnabled(false);
    _boneColor = bone->GetColor();
    // A joint set through the fields wins over one found on the same object.
    if (!_joint) _joint = GetComponent<HingeJoint>();
    if (HingeJoint* joint = _joint.Get()) {
        // Kept so that ClearSpring can return to the authored spring after behaviours have changed
        // it.
        _useSpring = joint->UseSpring();
        _spring = joint->Spring();
        // Scales the authored limit, so 1000 becomes 850. This must run once per joint, as a
        // second pass would scale the reduced value again.
        joint->SetBreakForce(joint->BreakForce() * 0.85f);
        joint->SetBreakTorque(joint->BreakTorque() * 0.85f);
    }
}

void DollPart::Start() {
    // Cached once: later records carry this path even if the object is renamed or moved in the
    // hierarchy.
    _path = ReplayManager::GetObjectPath(GetGameObject());
    HingeJoint* joint = _joint.Get();
    // Leaving here keeps _tearBlood null, which FixedUpdate takes as "do not watch for a tear".
    if (!joint || !_doll || !_doll->TearBloodTemplate()) return;
    const float z = GetTransform().EulerAngles().z;
    // For a leg at 30 degrees the limb's own jet gets 30 and the neighbour's 210; for other limbs
    // the two are swapped.
    const bool leg = _desc == "Leg";
    // Each jet points away from the wound: along the limb on one side, against it on the other.
    _tearBlood = MakeTearBlood("tear blood", leg ? z : z + 180, GetTransform());
    if (Rigidbody* parent = joint->ConnectedBody())
        _parentTearBlood = MakeTearBlood(GetGameObject().Name() + " tear blood", leg ? z + 180 : z, parent->GetTransform());
}

// Turns the template by angle on top of its own rotation and attaches the copy to attachTo.
// Returns null when the copy fails or has no particle system.
ParticleSystem* DollPart::MakeTearBlood(const std::string& name, float angle, Transform& attachTo) const {
    const GameObject& original = _doll->TearBloodTemplate()->GetGameObject();
    const Quaternion rotation = Quaternion::Euler(0, 0, angle) * original.GetTransform().Rotation();
    GameObject* copy = Instantiate(original, GetTransform().Position(), rotation, nullptr);
    if (!copy) return nullptr;
    copy->SetName(name);
    copy->GetTransform().SetParent(&attachTo, true);
    ParticleSystem* jet = copy->GetComponent<ParticleSystem>();
    // Kept silent until ShowTear plays it.
    if (jet) jet->Stop(true, true);
    return jet;
}

// --- each step ---

void DollPart::FixedUpdate() {
    // The play plane: only x, y and the z angle, relative to the doll. Written only when off it, so
    // the physics is not told of a move that did not happen.
    Transform& t = GetTransform();
    const Vector3 p = t.LocalPosition();
    if (p.z != 0) t.SetLocalPosition({p.x, p.y, 0});
    const Quaternion q = t.LocalRotation();
    // A small tolerance is used here because rounding can leave tiny x and y parts, and an exact
    // test could rewrite the rotation on every step.
    if (std::fabs(q.x) > 1e-6f || std::fabs(q.y) > 1e-6f) t.SetLocalRotation(Quaternion::Euler(0, 0, q.ZAngle()));

    if (!_doll || !_doll->IsSimulating() || !_tearBlood || _teared) return;
    const HingeJoint* joint = _joint.Get();
    // _tearBlood exists only if there was a joint at Start, so an empty joint here means it has
    // since been destroyed and counts as torn, just like a broken one or one waiting for
    // destruction.
    if (joint && !joint->IsBroken() && !joint->IsDestroyPending()) return;
    // Set before Tear is raised, so listeners asking IsTeared get true, and the check above lets
    // this block run once.
    _teared = true;
    if (DontGoThroughThings* guard = GetComponent<DontGoThroughThings>()) guard->SetEnabled(false);
    ShowTear();
    Tear(this);
    Record("ShowTear", "");
}

// --- impacts ---

void DollPart::OnCollisionEnter(const Collision& collision) {
    ContactBegin(collision);
    if (!_doll) return;
    // The fraction is dropped: a speed of 10 gives 15, below the default minimum of 20, while 13.4
    // gives 20 and counts as a hit.
    const int damage = static_cast<int>(collision.relativeVelocity.Magnitude() * 1.5f);
    std::vector<Vector3> positions;
    positions.reserve(collision.contacts.size());
    for (const ContactPoint& c : collision.contacts) positions.push_back(c.point);
    Damage(damage, positions, 1);
}

// Sound and bone break go by the raw damage, blood and score by the damage times the part's
// multiplier. A limb the doll already lists as torn takes no more damage.
void DollPart::Damage(int damage, const std::vector<Vector3>& positions, float bloodAmount) {
    if (!_doll || _doll->IsTeared(GetGameObject().Name())) return;
    const float toBreak = static_cast<float>(_doll->DamageToBrake());
    // With a break limit of 100, damage 17 gives 0.102 and is heard, 16 gives 0.096 and stays
    // silent.
    const float hitVolume = static_cast<float>(damage) * 0.6f / toBreak;
    if (hitVolume > 0.1f)
        if (RandomAudio* hit = _bodyHit.Get()) hit->Play(hitVolume);
    if (static_cast<float>(damage) > toBreak) {
        if (RandomAudio* crack = _boneBreak.Get()) crack->Play(static_cast<float>(damage) * 0.4f / toBreak);
        ShowBone();
        Record("ShowBone", "");
    }
    // A hit equal to the minimum still counts; a weaker one raises no Hit and leaves no tint.
    if (damage < _doll->MinDamage()) return;
    Tint();
    const int damageScore = Mathf::RoundToInt(static_cast<float>(damage) * _damageMultiplier);
    std::string parameter;
    // Damage 60 with multiplier 2 scores 120 and bleeds at a limit of 100, although the raw 60
    // broke no bone. With blood factors of 1 the strength is 120 * 3 / 10000 = 0.036.
    if (static_cast<float>(damageScore) > toBreak)
        if (ParticleElement* blood = ParticlesManager::Get(_doll->BloodParticlesName())) {
            const float strength = _doll->BloodStrenght() * bloodAmount * static_cast<float>(damageScore) *
                                   (_damageMultiplier + 1) / 10000;
            for (const Vector3& p : positions) blood->Emit(p, 0, strength);
            parameter = EffectText(strength, positions);
        }
    // The parameter is empty when no blood was emitted; ShowDamage still tints then.
    Record("ShowDamage", parameter);
    Hit(this, damageScore);
}

// Jumps to the damage colour, holds it for the blink time, then fades to the colour saved in
// Awake. Fading to the saved colour, not the current one, keeps overlapping hits from leaving a
// permanent stain. The older fade is killed so that two tweens do not write the same sprite.
void DollPart::Tint() {
    SpriteRenderer* sprite = _sprite.Get();
    if (!sprite || !_doll) return;
    sprite->SetColor(_doll->DamageColor());
    Tweens::Kill(sprite);
    TweenColor(*sprite, _color, _doll->HitFadeTime()).SetDelay(_doll->HitBlinkTime()).SetEase(Ease::OutExpo);
}

// --- effects ---

void DollPart::ShowBone() {
    SpriteRenderer* bone = _bone.Get();
    if (!bone) return;
    bone->SetEnabled(true);
    bone->SetColor({_boneColor.r, _boneColor.g, _boneColor.b, 0});
    Tweens::Kill(bone);
    // Half the blink time goes to each direction: 0.5 gives 0.25 seconds in and 0.25 out.
    const float blink = _doll ? _doll->HitBlinkTime() : 0.5f;
    // Fades in and out again.
    TweenColor(*bone, _boneColor, blink * 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([this] {
        if (SpriteRenderer* b = _bone.Get()) b->SetEnabled(false);
    });
    // A broken head silences the scream, also when ShowBone is called through its handler.
    if (_doll && GetGameObject().Name() == Doll::Head) _doll->StopScream();
}

// Plays effects only; _teared and the Tear event belong to FixedUpdate, so calling this by name
// does not change the limb's state.
void DollPart::ShowTear() {
    if (!_doll) return;
    if (ParticleElement* blood = ParticlesManager::Get(_doll->BloodParticlesName()))
        blood->Emit(GetTransform().Position(), 0, _doll->BloodStrenght() * 0.5f);
    if (ParticleSystem* jet = _tearBlood.Get()) jet->Play();
    if (ParticleSystem* jet = _parentTearBlood.Get()) jet->Play();
}

// Repeats the look of a recorded hit without sound, score or Hit. The parsed strength already
// includes the doll's blood factor and must not be scaled again.
void DollPart::ShowDamage(const std::string& parameters) {
    Tint();
    float strength = 0;
    std::vector<Vector3> points;
    if (!_doll || !ParseEffectText(parameters, strength, points)) return;
    if (ParticleElement* blood = ParticlesManager::Get(_doll->BloodParticlesName()))
        for (const Vector3& p : points) blood->Emit(p, 0, strength);
}

void DollPart::ClearColorAndBoneVisibility() {
    if (SpriteRenderer* sprite = _sprite.Get()) {
        // The fade must be killed first, or its next update would overwrite the restored colour.
        Tweens::Kill(sprite);
        sprite->SetColor(_color);
    }
    if (SpriteRenderer* bone = _bone.Get()) {
        Tweens::Kill(bone);
        bone->SetEnabled(false);
    }
}

// --- springs ---

void DollPart::StopSpringSequence() {
    // A running sequence would overwrite a spring set directly as soon as its wait ends, so
    // ClearSpring and the single-spring setters call this first.
    for (RoutineHandle h : _springRoutines) StopRoutine(h);
    _springRoutines.clear();
}

void DollPart::ClearSpring() {
    HingeJoint* joint = _joint.Get();
    if (!joint) return;
    StopSpringSequence();
    joint->SetUseSpring(_useSpring);
    joint->SetSpring(_spring);
}

void DollPart::SetSpring(const JointSpring& spring) {
    HingeJoint* joint = _joint.Get();
    if (!joint) return;
    StopSpringSequence();
    joint->SetUseSpring(true);
    joint->SetSpring(spring);
}

void DollPart::SetSpring(float springForce, float damper) {
    HingeJoint* joint = _joint.Get();
    if (!joint) return;
    StopSpringSequence();
    joint->SetUseSpring(true);
    // The target is the current angle, so the joint stiffens in the posture it has now.
    joint->SetSpring({springForce, damper, joint->Angle()});
}

// Sequences already running are left going; call ClearSpring first to replace them.
void DollPart::SetSpring(const std::vector<JointSpring>& springs, const std::vector<float>& springsDurations) {
    if (!_joint) return;
    if (springs.size() != springsDurations.size()) {
        Log::Warning("Springs count not equals durations count!");
        return;
    }
    // The routine reads springs[0] and takes the index modulo the size, so an empty list must not
    // reach it.
    if (springs.empty()) return;
    if (RoutineHandle h = StartRoutine(SpringSequence(springs, springsDurations))) _springRoutines.push_back(h);
}

// The lists are taken by value because the coroutine outlives the call that started it. It loops
// until the joint is gone or the routine is stopped: three springs run 0, 1, 2, 0 and so on.
Routine DollPart::SpringSequence(std::vector<JointSpring> springs, std::vector<float> durations) {
    if (HingeJoint* joint = _joint.Get()) joint->SetUseSpring(true);
    for (size_t i = 0;; i = (i + 1) % springs.size()) {
        // Looked up again after each wait, since the joint may have been destroyed meanwhile.
        HingeJoint* joint = _joint.Get();
        if (!joint || joint->IsBroken()) co_return;  // torn off
        joint->SetSpring(springs[i]);
        co_await Wait(durations[i]);
    }
}

void DollPart::Record(const std::string& method, const std::string& parameter) const { RecordEvent(_path, method, parameter); }

void DollPart::OnDestroy() {
    GroundDedector::OnDestroy();
    // The tweens hold this sprite, and the bone's completion callback holds this part, so neither
    // may outlive them.
    if (SpriteRenderer* sprite = _sprite.Get()) Tweens::Kill(sprite);
    if (SpriteRenderer* bone = _bone.Get()) Tweens::Kill(bone);
}

}  // namespace rt
