#pragma once
// Base of an element that shows the text of one key and follows language switches. The component
// system will call Awake on creation; until then its owner does.
#include <string>
#include <utility>

namespace rt {

class SlItem {
public:
    SlItem(const SlItem&) = delete;
    SlItem& operator=(const SlItem&) = delete;
    virtual ~SlItem();

    const std::string& LocalizationKey() const { return _key; }

    // Puts the text of key in languageId on screen.
    virtual void SetValue(const std::string& languageId, const std::string& key) = 0;

    // Shows the current text when enabled and auto-set, then registers, also when disabled, so a
    // hidden element is up to date when it is shown after a switch.
    void Awake(bool enabled);

protected:
    SlItem(std::string key, bool autoSetKeyValue) : _key(std::move(key)), _autoSetKeyValue(autoSetKeyValue) {}

private:
    std::string _key;
    bool _autoSetKeyValue;
};

}  // namespace rt
