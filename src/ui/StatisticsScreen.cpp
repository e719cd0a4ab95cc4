/*
 * Builds the statistics list by copying a template row for each known statistic and filling in its
 * localized name and stored value.
 */
#include "ui/StatisticsScreen.h"

#include "persistence/prefs/StatisticsName.h"
#include "persistence/prefs/UserData.h"
#include "localization/Sl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace rt {

RT_REGISTER_COMPONENT(StatisticsScreen)

void StatisticsScreen::Fields(FieldVisitor& v) {
    BaseMenuScreen::Fields(v);
    v("_statItem", _statItem);
}

// Values are read once here, so a statistic that changes later leaves its row as it was.
void StatisticsScreen::Awake() {
    if (!_statItem) return;
    GameObject& row = _statItem->GetGameObject();
    GameObject* parent = row.Parent();
    for (StatisticsName stat : AllStatistics()) {
        GameObject* copy = Instantiate(row, parent);
        if (!copy) continue;
        // The same text serves as object name and localization key.
        copy->SetName(StatisticsNameText(stat));
        copy->SetActive(true);
        copy->GetComponent<Text>()->SetText(Sl::GetValue(StatisticsNameText(stat)));
        // A row without children shows the name alone.
        if (!copy->Children().empty())
            if (auto* value = copy->Children().front()->GetComponent<Text>())
                value->SetText(std::to_string(UserData::GetStatistics(stat)));
    }
}

}  // namespace rt
