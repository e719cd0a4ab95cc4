#pragma once
// Base of a component that shows the text of one key and follows language switches.
#include <string>
#include <utility>

#include "platform/core/Component.h"

namespace rt {

class SlItem : public Component {
public:
    ~SlItem() override;

    const char* TypeName() const override { return "SlItem"; }
    const std::string& LocalizationKey() const { return _key; }

    // Puts the text of key in languageId on screen.
    virtual void SetValue(const std::string& languageId, const std::string& key) = 0;

    // Creation: shows the current text when enabled and auto-set, then registers, also when
    // disabled, so a hidden element is up to date when it is shown after a switch.
    void Awake() override { Awake(Enabled()); }
    void Awake(bool enabled);
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;

protected:
    SlItem() = default;
    SlItem(std::string key, bool autoSetKeyValue) : _key(std::move(key)), _autoSetKeyValue(autoSetKeyValue) {}

    std::string _key;
    bool _autoSetKeyValue = true;
};

}  // namespace rt
