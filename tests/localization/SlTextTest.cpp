/*
 * Loads a label from a JSON template and checks that its SlText component writes the text for its
 * key into the Text component beside it, on creation and after each language switch, until the
 * label is destroyed.
 */
#include <gtest/gtest.h>

#include "localization/Sl.h"
#include "localization/SlText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TemplateLoader.h"
#include "platform/ui/Text.h"

namespace rt::test {

TEST(SlText, ShowsItsKeyAndFollowsSwitches) {
    Sl::Reset();
    Engine engine;
    engine.NewEmptyScene("T");
    const TemplateResult t = TemplateLoader::LoadText(R"({ "name": "Label",
        "components": [ { "type": "Text", "text": "?" }, { "type": "SlText", "_key": "OK" } ] })", "Label.json");
    ASSERT_NE(t.root, nullptr) << t.error;
    GameObject* label = Instantiate(*t.root);
    const Text& text = *label->GetComponent<Text>();
    // The "?" from the template has already been replaced, without a frame having run.
    EXPECT_EQ(text.GetText(), "确定");

    SlLanguage other("xx", "Other");
    other.SetValue("OK", "Okay");
    Sl::AddLanguage(other);
    Sl::ChangeLanguage("xx");
    EXPECT_EQ(text.GetText(), "Okay");

    Destroy(label);
    // Runs a frame after Destroy, so the switch that follows happens with the label gone.
    engine.Tick(0.02f);
    Sl::ChangeLanguage("en");  // the destroyed element is no longer called
    Sl::Reset();
}

}  // namespace rt::test
