/*
 * Connects a localized key to the Text component beside it; the component is looked up at each
 * SetValue, and without one the call only logs a warning.
 */
#include "localization/SlText.h"

#include "localization/Sl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace rt {

RT_REGISTER_COMPONENT(SlText)

void SlText::SetValue(const std::string& languageId, const std::string& key) {
    Text* text = GetComponent<Text>();
    if (!text) {
        Log::Warning("SlText on '" + Name() + "' has no text to show '" + key + "' in");
        return;
    }
    text->SetText(Sl::GetValue(languageId, key));
}

}  // namespace rt
