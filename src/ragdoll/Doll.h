#pragma once
// The player's character: fourteen jointed body parts that decide each physics step whether they
// rest or move, fly or lie, ride or have left the vehicle, and which muscle behaviour to follow.
//
// A character template ("Dolls/<Name>") is laid out like this:
//   root "<Name>": Doll (+ fields below), nothing else physical
//     "spine1" ... "footR": the fourteen parts, nested or flat (the doll flattens them under the
//       root when it is created). Each has Rigidbody, a collider, DollPart, DontGoThroughThings and,
//       except spine1, a HingeJoint whose connectedBody is the neighbouring part's Rigidbody.
//       DollPart._sprite -> the part's SpriteRenderer (on the part or a child);
//       DollPart._bone   -> a child SpriteRenderer with the bone picture (drawn above the part);
//       DollPart._bodyHit, _boneBreak -> RandomAudio objects (shared ones on the root are fine).
//       Holder points are plain children of parts (hands, feet, seat) listed in Doll.Holders.
//     "arrow": Doll.ArrowEnd, with the arrow picture; its child "start" is Doll.ArrowStart. The tip
//       must lie within 0.1 of the part the launch pushes.
//     "Scream": AudioSource (+TimeScaleDependedAudio), Doll.ScreamSound
//     "Ouch": AudioSource + RandomAudio, Doll.OuchSound
//   Doll.TearBloodTemplate names a particle template ("Effects/TearBlood"); without it a limb whose
//   joint breaks is never reported torn. Poses ("Poses/NoVehicle/") are laid out by
//   tools/ragtumble-poses; they fit any character whose hinges join its parts.
#include <map>
#include <string>
#include <vector>

#include "app/BaseShopElement.h"
#include "audio/RandomAudio.h"
#include "gameplay/ScoreType.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/FixedJoint.h"
#include "platform/render/ParticleSystem.h"
#include "ragdoll/DollBehaviourType.h"
#include "ragdoll/Vehicle.h"

namespace rt {

class DollPart;
class DollPose;

class Doll : public BaseShopElement {
    RT_COMPONENT(Doll)
public:
    static constexpr const char* Head = "head";
    static constexpr const char* Spine1 = "spine1";
    static constexpr const char* Spine2 = "spine2";
    static constexpr const char* Spine3 = "spine3";
    static constexpr const char* ArmLU = "armLU";
    static constexpr const char* ArmLL = "armLL";
    static constexpr const char* ArmRU = "armRU";
    static constexpr const char* ArmRL = "armRL";
    static constexpr const char* LegLU = "legLU";
    static constexpr const char* LegLL = "legLL";
    static constexpr const char* LegRU = "legRU";
    static constexpr const char* LegRL = "legRL";
    static constexpr const char* FootL = "footL";
    static constexpr const char* FootR = "footR";

    void Fields(FieldVisitor& v) override;
    void Handlers(HandlerList& h) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    // amount: launch power in [0, 1].
    void StartSimulate(float amount);
    void Eject();
    void SetPose(const DollPose& pose);
    void SetBehaviour(DollBehaviourType behaviour);
    void SlowMo();
    void Scream(float pitch);
    void StopScream();
    void ClearPartsColor();
    void PartOnHit(DollPart* dollPart, int damageScore);
    void PartOnTear(DollPart* dollPart);

    Event<> MoveStart;
    Event<> MoveEnd;
    Event<> BreakHolders;
    Event<DollPart*, int> PartHit;

    // The catalog name (the object is renamed "Doll" so replay paths match for every character).
    const std::string& Name() const { return _name; }
    const std::map<std::string, int>& BrokenBones() const { return _brokenBones; }
    const std::vector<std::string>& TearedParts() const { return _tearedParts; }
    int TotalBoneBreaksCount() const { return _totalBoneBreaksCount; }
    int TotalFlipCount() const { return _totalFlipCount; }
    float TotalAirTime() const { return _totalAirTime; }
    float TotalMeters() const { return _totalMeters; }
    bool IsGrounded() const { return _isGrounded; }
    bool IsSimulating() const { return _isSimulating; }
    bool IsHoldVehicle() const { return _isHoldVehicle; }
    DollBehaviourType Behaviour() const { return _behaviour; }
    Transform* TransformToFollow() const { return _transformToFollow; }
    bool IsAlive() const { return !_brokenBones.contains(Head); }
    // The engine's global time scale, so that a tween can animate it.
    float TimeScale() const;
    void SetTimeScale(float scale);
    int HoldersBreakForce() const { return _holdersBreakForce; }
    void SetHoldersBreakForce(int force) { _holdersBreakForce = force; }

    DollPart* GetPart(const std::string& name) const;
    const std::map<std::string, Ref<DollPart>>& Parts() const { return _parts; }
    // Links the joints now, so hinge angles and limits count from the authored layout even when a
    // pose is applied before the first physics step.
    void LinkJoints() const;
    bool IsTeared(const std::string& partName) const;
    const std::vector<Ref<FixedJoint>>& HoldersJoints() const { return _holdersJoints; }

    // Tuning read by the parts and the hazards.
    const std::string& BloodParticlesName() const { return _bloodParticlesName; }
    float BloodStrenght() const { return _bloodStrenght; }
    Color DamageColor() const { return _damageColor; }
    ParticleSystem* TearBloodTemplate() const { return _tearBloodTemplate.Get(); }
    int MinDamage() const { return _minDamage; }
    int DamageToBrake() const { return _damageToBrake; }
    float HitBlinkTime() const { return _hitBlinkTime; }
    float HitFadeTime() const { return _hitFadeTime; }
    void SetUseBehaviour(bool use) { _isUseBehaviour = use; }
    void SetUseSlowMo(bool use) { _isUseSlowMo = use; }
    Transform* ArrowStart() const { return _arrowStart.Get(); }
    Transform* ArrowEnd() const { return _arrowEnd.Get(); }

private:
    void FindParts(Transform& parent);
    void AddArrowForce(float amount);
    void AddScore(int amount, ScoreType type, const std::string& desc) const;
    bool HeadOrUpperSpineTeared() const;
    bool NearVehicle();
    unsigned OthersMask() const;
    DollBehaviourType ChooseBehaviour(bool nearVehicle) const;
    void DestroyHolders();
    void Record(const std::string& method, const std::string& parameter) const;

    std::map<std::string, Ref<DollPart>> _parts;
    std::vector<Ref<FixedJoint>> _holdersJoints;
    float _startAirTime = 0;
    int _airCount = 0;
    float _rotation = 0;
    bool _sleep = false;
    bool _leftVehicle = false;
    std::string _path;
    float _screamPitch = 0;

    Ref<Transform> _arrowStart;
    Ref<Transform> _arrowEnd;
    std::vector<Ref<Transform>> _holders;
    int _holdersBreakForce = 3100;
    Ref<AudioSource> _screamSound;
    float _screamSoundMinPitch = 0.75f;
    float _screamSoundMaxPitch = 1;
    Ref<RandomAudio> _ouchSound;
    std::string _bloodParticlesName = "Blood";
    float _bloodStrenght = 1;
    Color _damageColor{0.5f, 0.2f, 0.2f, 1};
    Ref<ParticleSystem> _tearBloodTemplate;
    int _minForce = 50;
    int _maxForce = 600;
    int _minDamage = 20;
    int _damageToBrake = 100;
    float _hitBlinkTime = 0.5f;
    float _hitFadeTime = 2;
    std::vector<std::string> _bonesToSlowmo{"Head", "Spine"};
    int _airScore = 100;
    int _flipScore = 200;
    bool _isUseBehaviour = true;
    bool _isUseSlowMo = true;

    std::string _name;
    std::map<std::string, int> _brokenBones;
    std::vector<std::string> _tearedParts;
    int _totalBoneBreaksCount = 0;
    int _totalFlipCount = 0;
    float _totalAirTime = 0;
    float _totalMeters = 0;
    bool _isGrounded = false;
    bool _isSimulating = false;
    bool _isHoldVehicle = false;
    DollBehaviourType _behaviour = DollBehaviourType::Relax;
    Transform* _transformToFollow = nullptr;
    Ref<Vehicle> _nearVehicle;  // the vehicle last seen within reach, for scenes without a controller
};

}  // namespace rt
