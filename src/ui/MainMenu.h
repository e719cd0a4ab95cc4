#pragma once
// The menu scene's controller: the live background crash behind the screens (a character on a
// vehicle at ten times speed that all but freezes at its first hit), the menu music, the
// player's colours, and starting levels.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class AudioSource;
class CameraFollow;
class CustomLevel;
class Doll;
class DollPart;
class Vehicle;

class MainMenu : public Component {
    RT_COMPONENT(MainMenu)
public:
    static MainMenu* Instance;
    // The first menu of the process has not started yet.
    static bool _firstTime;

    rt::Doll* Doll() const { return _doll.Get(); }
    GameObject* ShownProp() const { return _shownProp; }

    void LoadLevel(const std::string& levelName);
    void LoadCustomLevel(const rt::CustomLevel& level);

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The live background's reaction to a hit (bombs blowing up call it with no part).
    void OnPartHit(DollPart* part, int damage);

private:
    Routine Ride();
    void LeaveFor(const std::string& levelName, std::shared_ptr<rt::CustomLevel> custom);

    Ref<rt::Doll> _doll;
    Ref<Vehicle> _vehicle;
    std::vector<Ref<GameObject>> _props;
    Ref<GameObject> _level;
    Ref<CameraFollow> _cameraFollow;
    Ref<AudioSource> BGM;
    GameObject* _shownProp = nullptr;
};

}  // namespace rt
