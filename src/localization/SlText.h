#pragma once
// Shows the text of its key in the UI text on the same object, in the current language.
#include "localization/SlItem.h"

namespace rt {

class SlText : public SlItem {
    RT_COMPONENT(SlText)
public:
    SlText() = default;
    void SetValue(const std::string& languageId, const std::string& key) override;
};

}  // namespace rt
