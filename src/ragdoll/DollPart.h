/*
 * Gives the doll one limb to command and listen to: orders come in as damage, effect and spring
 * calls, and results go back through the Hit and Tear events. The doll pointer is handed in from
 * outside and not owned. References to the sprites, joint and sounds may be empty, and the code
 * tests them before use.
 */
#pragma once
// One body part of the ragdoll: turns impacts into damage, tints, bleeds, shows its bone when it
// breaks, and reports a torn-off limb once its hinge joint has been broken by the physics.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "audio/RandomAudio.h"
#include "platform/physics/HingeJoint.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "ragdoll/GroundDedector.h"

namespace rt {

class Doll;
class DontGoThroughThings;

class DollPart : public GroundDedector {
    RT_COMPONENT(DollPart)
public:
    void Fields(FieldVisitor& v) override;
    void Handlers(HandlerList& h) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnDestroy() override;

    // bloodAmount scales the blood alone; sound, score and bone break ignore it.
    void Damage(int damage, const std::vector<Vector3>& positions, float bloodAmount);
    void ShowBone();
    void ShowTear();
    void ShowDamage(const std::string& parameters);
    void ClearColorAndBoneVisibility();

    // Springs; all do nothing when the part keeps no joint.
    void ClearSpring();
    void SetSpring(const JointSpring& spring);
    void SetSpring(float springForce, float damper);
    // Repeats the springs in a loop, holding springs[i] for springsDurations[i]. Lists of
    // different length are refused with a warning, and empty ones change nothing.
    void SetSpring(const std::vector<JointSpring>& springs, const std::vector<float>& springsDurations);

    // Carries the damage after the multiplier, and is raised only when the raw damage reaches the
    // doll's minimum.
    Event<DollPart*, int> Hit;
    // Raised at most once per part, as _teared is not reset.
    Event<DollPart*> Tear;

    const std::string& Desc() const { return _desc; }
    float DamageMultiplier() const { return _damageMultiplier; }
    rt::Doll* Doll() const { return _doll; }
    // Call before Start, which needs the doll's blood template.
    void SetDoll(rt::Doll* doll) { _doll = doll; }
    HingeJoint* Joint() const { return _joint.Get(); }
    bool IsTeared() const { return _teared; }
    SpriteRenderer* Sprite() const { return _sprite.Get(); }
    SpriteRenderer* Bone() const { return _bone.Get(); }
    ParticleSystem* TearBlood() const { return _tearBlood.Get(); }
    ParticleSystem* ParentTearBlood() const { return _parentTearBlood.Get(); }

private:
    Routine SpringSequence(std::vector<JointSpring> springs, std::vector<float> durations);
    void StopSpringSequence();
    void Tint();
    void Record(const std::string& method, const std::string& parameter) const;
    ParticleSystem* MakeTearBlood(const std::string& name, float angle, Transform& attachTo) const;

    // Resting colour read in Awake, where the damage fade ends.
    Color _color = Color::White();
    Ref<SpriteRenderer> _sprite;
    Color _boneColor = Color::White();
    Ref<HingeJoint> _joint;
    // Authored spring state, restored by ClearSpring.
    bool _useSpring = false;
    JointSpring _spring;
    std::string _path;
    Ref<ParticleSystem> _tearBlood;
    // Attached to the neighbouring body, so it stays at the stump when the limb flies off.
    Ref<ParticleSystem> _parentTearBlood;
    bool _teared = false;
    std::string _desc;
    float _damageMultiplier = 1;
    Ref<SpriteRenderer> _bone;
    Ref<RandomAudio> _bodyHit;
    Ref<RandomAudio> _boneBreak;
    rt::Doll* _doll = nullptr;
    // Handles of started sequences, kept so that they can be stopped together.
    std::vector<RoutineHandle> _springRoutines;
};

}  // namespace rt
