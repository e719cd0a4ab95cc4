/*
 * Keeps the program's shared state in one State object, which Get() builds on first use and the
 * App accessors hand out by reference. Building it fills the colour tables, picks the language,
 * reads the four shop catalogs, marks free items as bought and sets up goals and tweens. Callers
 * change the state straight through those references, so they must not be held across
 * ResetForTests(). The remaining functions list and sort replays and custom levels, colour a level
 * from the user's settings and count what the user's coins can buy.
 */
#include "app/App.h"

#include <algorithm>

#include "app/BaseShopElement.h"
#include "gameplay/goals/GoalSequence.h"
#include "hazards/Bouncy.h"
#include "hazards/ParticleElement.h"
#include "hazards/ParticlesManager.h"
#include "hazards/Piston.h"
#include "localization/Sl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Prefs.h"
#include "platform/services/SystemLanguage.h"
#include "ragdoll/Ground.h"

namespace rt {

// Get() calls this once for each State it builds, so it runs again after ResetForTests().
void ConfigureTweens();  // Slides.cpp

namespace {

// Two parallel lists: prices[i] belongs to names[i], cheapest first. App hands each list out
// separately and writable, so a caller that adds, removes or reorders entries must do the same to
// both; AvailableCount indexes prices by the length of names.
struct Catalog {
    std::vector<std::string> names;
    std::vector<int> prices;
};

// Get() fills the colours, catalogs and goals. The rest starts empty, null or false and is set by
// callers through App's references.
struct State {
    std::array<Color, App::COLOR_COUNT> backGroundColors;
    std::array<Color, App::COLOR_COUNT> groundColors;
    Catalog levels, props, vehicles, dolls;
    std::vector<Goal> goals;
    std::string currentLevelName;
    std::shared_ptr<CustomLevel> customLevel;
    std::vector<CustomLevel> customLevels;
    std::shared_ptr<Replay> replay;
    std::shared_ptr<DismountData> replayData;
    bool replayFromMenu = false;
    OrderedMap<std::string, DismountData> replaysData;
};

// A static inside a function is made on first call, so this works whatever order other files'
// globals are set up in. The pointer itself is returned so that Get() can fill it and
// ResetForTests() can empty it.
std::unique_ptr<State>& StatePtr() {
    static std::unique_ptr<State> state;
    return state;
}

void BuildColorTables(State& s) {
    static constexpr int kBackdrop[App::COLOR_COUNT][3] = {
        {200, 200, 200}, {175, 200, 200}, {150, 175, 200}, {175, 175, 200}, {200, 175, 200},
        {200, 175, 175}, {200, 175, 150}, {200, 200, 175}, {175, 200, 175}};
    for (int i = 0; i < App::COLOR_COUNT; ++i) {
        const int* c = kBackdrop[i];
        s.backGroundColors[i] = {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1};
        // Each ground colour is its backdrop less 100 in every channel.
        s.groundColors[i] = {(c[0] - 100) / 255.0f, (c[1] - 100) / 255.0f, (c[2] - 100) / 255.0f, 1};
    }
}

// Switches to "ru" or leaves the current language alone; no other locale is acted on here.
void ChooseLanguage() {
    const SystemLanguage lang = GetSystemLocale().Language;
    const bool russianSpeaking = lang == SystemLanguage::Russian || lang == SystemLanguage::Ukrainian ||
                                 lang == SystemLanguage::Belarusian;
    if (russianSpeaking && Sl::IsLanguageExist("ru")) Sl::ChangeLanguage("ru");
}

Catalog BuildCatalog(const std::string& folder) {
    struct Item {
        std::string name;
        int price;
        int order;
    };
    std::vector<Item> items;
    for (GameObject* root : Resources::LoadAll(folder)) {
        const auto* shop = root->GetComponent<BaseShopElement>();
        if (!shop) {
            Log::Warning(folder + root->Name() + " is not a shop item; left out of the catalog");
            continue;
        }
        items.push_back({root->Name(), shop->Price(), shop->CatalogOrder()});
    }
    // Items of equal price keep the catalog's own order, then their file name order, on every start.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // For example, (price 100, order 2), (0, 5), (100, 1) sort to (0, 5), (100, 1), (100, 2).
        return a.price != b.price ? a.price < b.price : a.order < b.order;
    });
    Catalog c;
    for (const Item& it : items) {
        c.names.push_back(it.name);
        c.prices.push_back(it.price);
        // Free items count as owned from the start, which also keeps them out of AvailableCount.
        // This is repeated each time the catalog is built, so a newly added free item is covered
        // too.
        if (it.price < 1) UserData::SetAndSaveItemBuyStatus(it.name, true);
    }
    return c;
}

State& Get() {
    auto& s = StatePtr();
    if (s) return *s;
    // The pointer is set before the building starts, so an App accessor called from any step below
    // gets the partly filled State instead of starting a second build without end.
    s = std::make_unique<State>();
    BuildColorTables(*s);
    ChooseLanguage();
    // The result is dropped. The call stands before the catalogs because BuildCatalog writes buy
    // statuses through UserData.
    UserData::Instance();
    s->levels = BuildCatalog("Levels/");
    s->props = BuildCatalog("Props/");
    s->vehicles = BuildCatalog("Vehicles/");
    s->dolls = BuildCatalog("Dolls/");
    // Templates stay loaded: scenes hold references into them, and they are small.
    Prefs::Save();
    s->goals = BuildGoalSequence();
    ConfigureTweens();
    return *s;
}

// Counts items not yet bought whose price the coins cover, each taken alone. With 100 coins and
// prices of 40, 70 and 100 the answer is 3, though buying one may put the others out of reach.
int AvailableCount(const Catalog& c) {
    const int coins = UserData::Instance().Coins.Value();
    int n = 0;
    for (size_t i = 0; i < c.names.size(); ++i)
        if (!UserData::GetItemBuyStatus(c.names[i]) && coins >= c.prices[i]) ++n;
    return n;
}

}  // namespace

void App::Init() { Get(); }
void App::ResetForTests() { StatePtr().reset(); }

UserData& App::UserData() {
    // Builds the state first, so the free items are already marked as bought when the caller reads
    // the data.
    Get();
    // Before "::" the compiler looks up types and namespaces only, so this names the class and not
    // the function it stands in.
    return UserData::Instance();
}
std::vector<std::string>& App::LevelNames() { return Get().levels.names; }
std::vector<int>& App::LevelPrices() { return Get().levels.prices; }
std::vector<std::string>& App::PropNames() { return Get().props.names; }
std::vector<int>& App::PropPrices() { return Get().props.prices; }
std::vector<std::string>& App::VehicleNames() { return Get().vehicles.names; }
std::vector<int>& App::VehiclePrices() { return Get().vehicles.prices; }
std::vector<std::string>& App::DollNames() { return Get().dolls.names; }
std::vector<int>& App::DollPrices() { return Get().dolls.prices; }
std::vector<Goal>& App::Goals() { return Get().goals; }
std::string& App::CurrentLevelName() { return Get().currentLevelName; }
std::shared_ptr<CustomLevel>& App::CustomLevel() { return Get().customLevel; }
std::vector<CustomLevel>& App::CustomLevels() { return Get().customLevels; }
std::shared_ptr<Replay>& App::Replay() { return Get().replay; }
std::shared_ptr<DismountData>& App::ReplayData() { return Get().replayData; }
bool& App::ReplayFromMenu() { return Get().replayFromMenu; }
OrderedMap<std::string, DismountData>& App::ReplaysData() { return Get().replaysData; }
const std::array<Color, App::COLOR_COUNT>& App::BackGroundColors() { return Get().backGroundColors; }
const std::array<Color, App::COLOR_COUNT>& App::GroundColors() { return Get().groundColors; }

// The first entry under a name wins; a repeat is logged and dropped. New entries go at the end, so
// call SortReplaysData() afterwards where order matters.
void App::AddReplayData(const std::string& name, const DismountData& data) {
    auto& map = Get().replaysData;
    if (FindValue(map, name)) {
        Log::Warning("Replay data '" + name + "' is already listed");
        return;
    }
    map.emplace_back(name, data);
}

// Smallest Time first, the reverse of SortCustomLevelsInfos(). Entries with equal times keep their
// listed order in both.
void App::SortReplaysData() {
    auto& map = Get().replaysData;
    std::stable_sort(map.begin(), map.end(), [](const auto& a, const auto& b) { return a.second.Time < b.second.Time; });
}

void App::SortCustomLevelsInfos() {
    auto& list = Get().customLevels;
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return b.Time < a.Time; });
}

namespace {
// The colour settings come from the customization screen, but the store is outside input.
int ColorIndex(int stored) { return std::clamp(stored, 0, App::COLOR_COUNT - 1); }
}  // namespace

// Either argument may be null. Without a level just the backdrop is set, and the floor and dust
// keep their colours.
void App::SetLevelColors(Camera* cam, GameObject* level) {
    State& s = Get();
    auto& data = UserData::Instance();
    if (cam) cam->SetBackgroundColor(s.backGroundColors[ColorIndex(data.BackGroundColor.Value())]);
    if (!level) return;
    const Color c = s.groundColors[ColorIndex(data.GroundColor.Value())];
    for (Ground* g : level->GetComponentsInChildren<Ground>()) {
        GameObject& go = g->GetGameObject();
        // Bouncy and piston grounds keep the colours they came with.
        if (go.GetComponent<Bouncy>() || go.GetComponent<Piston>()) continue;
        if (auto* sprite = go.GetComponent<SpriteRenderer>()) sprite->SetColor(c);
    }
    // Looked up by name through GameObject::Find, not among the level's children.
    if (GameObject* floor = GameObject::Find("floor")) {
        if (auto* sprite = floor->GetComponent<SpriteRenderer>()) sprite->SetColor(c);
    } else {
        Log::Warning("The scene has no object named \"floor\" to colour");
    }
    for (const char* effect : {"Dust", "WheelDust"}) {
        ParticleElement* e = ParticlesManager::Get(effect);
        if (!e || !e->Particle()) continue;
        const float alpha = e->Particle()->StartColor().a;
        // Dust is the ground colour at double brightness with its own alpha kept. Ground channels
        // reach at most 100 / 255, so the doubled value stays at or below 0.784.
        e->Particle()->SetStartColor({2 * c.r, 2 * c.g, 2 * c.b, alpha});
    }
}

int App::GetAvailableLevelsCount() { return AvailableCount(Get().levels); }
int App::GetAvailableVehiclesCount() { return AvailableCount(Get().vehicles); }
int App::GetAvailablePropsCount() { return AvailableCount(Get().props); }
int App::GetAvailableDollsCount() { return AvailableCount(Get().dolls); }

// Asks for the object's ActiveSelf() and checks neither its parents nor a switch on the component
// itself.
bool App::IsNullOrDisabled(const Component* component) {
    return !component || !component->GetGameObject().ActiveSelf();
}

}  // namespace rt
