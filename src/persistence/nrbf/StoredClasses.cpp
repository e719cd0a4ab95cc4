/*
 * Builds the table of class descriptions that encoding and decoding share, once, on first use.
 * Small helpers turn names and kinds into member specs and spell out generic class names with
 * their library-qualified arguments; MakeList and MakeDictionary combine these into collection
 * classes. The constructor works bottom up: collections and comparers come first, because the game
 * classes copy their finished names into their own members. A last loop gives each listed spec its
 * index, which the decoder uses in its cache keys. A member's position in its spec matters as
 * well, since the decoder addresses members by it.
 */
#include "persistence/nrbf/StoredClasses.h"

#include "persistence/model/TypeReference.h"

namespace rt::nrbf {

namespace {

constexpr std::string_view LIST = "System.Collections.Generic.List`1";
constexpr std::string_view DICTIONARY = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view PAIR = "System.Collections.Generic.KeyValuePair`2";

// The names view string literals, so copies of these arguments kept in list and dictionary specs
// stay valid for the life of the program.
const TypeArg STRING{"System.String", false};
const TypeArg BOOLEAN{"System.Boolean", false};
const TypeArg INT32{"System.Int32", false};
const TypeArg INT32_ARRAY{"System.Int32[]", false};

MemberSpec Primitive(std::string name, PrimitiveType t) { return {std::move(name), BinaryType::Primitive, t, {}, false}; }
MemberSpec Text(std::string name) { return {std::move(name), BinaryType::String, PrimitiveType::None, {}, false}; }
// The true at the end marks the member's type as one from the game library; NeedsGameLibrary looks
// for it.
MemberSpec GameClass(std::string name, std::string type) {
    return {std::move(name), BinaryType::Class, PrimitiveType::None, std::move(type), true};
}
MemberSpec CoreClass(std::string name, std::string type) {
    return {std::move(name), BinaryType::SystemClass, PrimitiveType::None, std::move(type), false};
}
// The field name C# gives the storage of an auto-property: Auto("Coins") is
// <Coins>k__BackingField.
std::string Auto(std::string_view property) { return "<" + std::string(property) + ">k__BackingField"; }

// Each argument gets its own brackets inside the outer pair, because a qualified name contains
// commas itself. Two arguments A and B give Name[[A, lib],[B, lib]].
std::string Generic(std::string_view name, std::initializer_list<TypeArg> args) {
    std::string s(name);
    s += "[";
    bool first = true;
    for (const TypeArg& a : args) {
        if (!first) s += ",";
        first = false;
        s += "[" + a.Qualified() + "]";
    }
    return s + "]";
}

// A member whose value is written inline as a type-argument value: a primitive, a string, or a class.
MemberSpec ArgMember(std::string name, const TypeArg& t) {
    // Three core types are told apart by name and anything else becomes a game class, so a further
    // core type used as a key or value needs its own line here.
    if (t.Name == STRING.Name) return Text(std::move(name));
    if (t.Name == BOOLEAN.Name) return Primitive(std::move(name), PrimitiveType::Boolean);
    if (t.Name == INT32.Name) return Primitive(std::move(name), PrimitiveType::Int32);
    return GameClass(std::move(name), std::string(t.Name));
}

// The member order fixes the positions the decoder reads by: 0 is _items, 1 is _size, 2 is
// _version. The storage class is the element name plus [], so a list of System.Int32[] stores a
// System.Int32[][].
ListSpec MakeList(const TypeArg& element) {
    ListSpec l;
    l.Element = element;
    l.List.Name = Generic(LIST, {element});
    const MemberSpec items = element.GameLibrary ? GameClass("_items", std::string(element.Name) + "[]")
                                                 : CoreClass("_items", std::string(element.Name) + "[]");
    l.List.Members = {items, Primitive("_size", PrimitiveType::Int32), Primitive("_version", PrimitiveType::Int32)};
    return l;
}

// The comparer is kept by address and its name is copied, so it must already be named and must
// outlive the dictionary spec. The callers pass members of the same StoredClasses object.
DictionarySpec MakeDictionary(const TypeArg& key, const TypeArg& value, const ClassSpec& comparer) {
    DictionarySpec d;
    d.Key = key;
    d.Value = value;
    d.Comparer = &comparer;
    d.Empty.Name = Generic(DICTIONARY, {key, value});
    d.Pair.Name = Generic(PAIR, {key, value});
    d.PairArray = d.Pair.Name + "[]";
    d.Pair.Members = {ArgMember("key", key), ArgMember("value", value)};
    d.Empty.Members = {Primitive("Version", PrimitiveType::Int32), CoreClass("Comparer", comparer.Name),
                       Primitive("HashSize", PrimitiveType::Int32)};
    // Copied once Empty is complete, so both forms share the class name and the first three
    // members, and KeyValuePairs lands at position 3.
    d.Full = d.Empty;
    d.Full.Members.push_back(CoreClass("KeyValuePairs", d.PairArray));
    return d;
}

}  // namespace

std::string TypeArg::Qualified() const {
    return std::string(Name) + ", " + std::string(GameLibrary ? GAME_LIBRARY : CORE_LIBRARY);
}

// Types named only inside generic arguments do not count. The dictionary class of Replays mentions
// Replay in its name, yet its members are core classes and numbers, so the answer is false; its
// pair has a member of class Replay and gives true.
bool ClassSpec::NeedsGameLibrary() const {
    if (GameLibrary) return true;
    for (const MemberSpec& m : Members)
        if (m.GameLibrary) return true;
    return false;
}

const StoredClasses& StoredClasses::Get() {
    // The first caller builds it and concurrent callers wait for that. It is handed out by
    // reference because _all and the dictionary specs hold addresses inside this very object,
    // which a copy would still point to.
    static const StoredClasses classes;
    return classes;
}

StoredClasses::StoredClasses() {
    using P = PrimitiveType;
    const TypeArg customLevel{CUSTOM_LEVEL_CLASS, true};
    const TypeArg levelItemInfo{"LevelItemInfo", true};
    const TypeArg curve{"ReplaySystem.Models.ReplayCurve", true};
    const TypeArg event{"ReplaySystem.Models.ReplayEvent", true};
    const TypeArg key{"ReplaySystem.Models.ReplayKey", true};
    const TypeArg replay{REPLAY_CLASS, true};
    const TypeArg dismountData{DISMOUNT_DATA_CLASS, true};
    const TypeArg statisticsName{"StatisticsName", true};

    CustomLevelList = MakeList(customLevel);
    LevelItemInfoList = MakeList(levelItemInfo);
    CurveList = MakeList(curve);
    EventList = MakeList(event);
    KeyList = MakeList(key);
    IntArrayList = MakeList(INT32_ARRAY);

    // The default equality comparers: core-library classes without members.
    StringComparer.Name = Generic("System.Collections.Generic.GenericEqualityComparer`1", {STRING});
    StatisticsComparer.Name = Generic("System.Collections.Generic.EnumEqualityComparer`1", {statisticsName});
    // The holder of type objects. Readers know it by its "Data" and "AssemblyName" members, so
    // files whose holder class has another name read just as well.
    TypeHolder.Name = "System.RuntimeTypeHolder";
    TypeHolder.Members = {Text(std::string(TYPE_HOLDER_NAME_MEMBER)), Primitive("HolderKind", P::Int32),
                          Text(std::string(TYPE_HOLDER_LIBRARY_MEMBER))};

    // These come after the comparers, whose names they copy, and before Backup, which copies
    // theirs.
    ItemBuyStatus = MakeDictionary(STRING, BOOLEAN, StringComparer);
    LevelsRecords = MakeDictionary(STRING, INT32, StringComparer);
    Replays = MakeDictionary(STRING, replay, StringComparer);
    ReplaysData = MakeDictionary(STRING, dismountData, StringComparer);
    Statistics = MakeDictionary(statisticsName, INT32, StatisticsComparer);

    auto game = [](ClassSpec& c, std::string_view name, std::vector<MemberSpec> members) {
        c.Name = std::string(name);
        c.GameLibrary = true;
        c.Members = std::move(members);
    };
    const std::string vector3 = "CustomVector3";
    // The decoder reads these by number, from 0 for Coins to 9 for Statistics, so a member moved
    // here must move in ReadBackup too. Dictionary members take the name of the Empty form, which
    // the Full form shares.
    game(Backup, BACKUP_CLASS,
         {Primitive(Auto("Coins"), P::Int32), Primitive(Auto("GoalIndex"), P::Int32),
          Primitive(Auto("GoalValue"), P::Single), Primitive(Auto("PlayedTime"), P::Int32),
          CoreClass(Auto("ItemBuyStatus"), ItemBuyStatus.Empty.Name),
          CoreClass(Auto("Customlevels"), CustomLevelList.List.Name),
          CoreClass(Auto("LevelsRecords"), LevelsRecords.Empty.Name), CoreClass(Auto("Replays"), Replays.Empty.Name),
          CoreClass(Auto("ReplaysData"), ReplaysData.Empty.Name), CoreClass(Auto("Statistics"), Statistics.Empty.Name)});
    game(CustomLevel, CUSTOM_LEVEL_CLASS,
         {Text(Auto("Name")), {Auto("Image"), BinaryType::PrimitiveArray, P::Byte, {}, false},
          Primitive(Auto("Time"), P::DateTime), GameClass(Auto("StickmanZonePosition"), vector3),
          CoreClass(Auto("LevelItemsInfo"), LevelItemInfoList.List.Name), Primitive(Auto("IsValid"), P::Boolean),
          GameClass(Auto("CameraPosition"), vector3), Primitive(Auto("CameraOrtho"), P::Single)});
    game(CustomVector3, vector3,
         {Primitive(Auto("X"), P::Single), Primitive(Auto("Y"), P::Single), Primitive(Auto("Z"), P::Single)});
    game(LevelItemInfo, levelItemInfo.Name,
         {Text(Auto("Name")), GameClass(Auto("Position"), vector3), GameClass(Auto("Rotation"), vector3),
          GameClass(Auto("Scale"), vector3), Primitive(Auto("Speed"), P::Int32),
          Primitive(Auto("IsKinematic"), P::Boolean)});
    game(DismountData, DISMOUNT_DATA_CLASS,
         {Primitive(Auto("Time"), P::DateTime), Text(Auto("DollName")), Text(Auto("LevelName")),
          Primitive(Auto("PoseIndex"), P::Int32), Text(Auto("VehicleName")),
          {Auto("PropNames"), BinaryType::StringArray, P::None, {}, false}, Primitive(Auto("Score"), P::Int32),
          CoreClass(Auto("SpawnedIds"), IntArrayList.List.Name)});
    game(Replay, REPLAY_CLASS,
         {CoreClass(Auto("Curves"), CurveList.List.Name), CoreClass(Auto("Events"), EventList.List.Name),
          GameClass(Auto("CustomLevel"), std::string(CUSTOM_LEVEL_CLASS))});
    game(ReplayCurve, curve.Name,
         {Text(Auto("GameObjectPath")), CoreClass(Auto("Type"), TypeHolder.Name), Text(Auto("PropertyName")),
          CoreClass(Auto("Keys"), KeyList.List.Name)});
    game(ReplayKey, key.Name, {Primitive("Time", P::Single), Primitive("Value", P::Single)});
    // MethodParameter is declared as Object, so the class does not fix what it holds and the
    // reader has to look at each value.
    game(ReplayEvent, event.Name,
         {Primitive(Auto("Time"), P::Single), Text(Auto("GameObjectPath")), Text(Auto("MethodName")),
          {Auto("MethodParameter"), BinaryType::Object, P::None, {}, false}});
    // A .NET enum stored as an object has a single field, value__, which holds its number.
    game(StatisticsName, statisticsName.Name, {Primitive("value__", P::Int32)});

    // A new spec has to join this list: one left out would keep index 0 and share Backup's entries
    // in the decoder's caches. The 34 specs here get 0 to 33, which fits the 8 bits the decoder's
    // keys keep for the index.
    for (ClassSpec* c : {&Backup, &CustomLevel, &CustomVector3, &LevelItemInfo, &DismountData, &Replay, &ReplayCurve,
                         &ReplayKey, &ReplayEvent, &StatisticsName, &TypeHolder, &StringComparer, &StatisticsComparer,
                         &CustomLevelList.List, &LevelItemInfoList.List, &CurveList.List, &EventList.List,
                         &KeyList.List, &IntArrayList.List, &ItemBuyStatus.Empty, &ItemBuyStatus.Full,
                         &ItemBuyStatus.Pair, &LevelsRecords.Empty, &LevelsRecords.Full, &LevelsRecords.Pair,
                         &Replays.Empty, &Replays.Full, &Replays.Pair, &ReplaysData.Empty, &ReplaysData.Full,
                         &ReplaysData.Pair, &Statistics.Empty, &Statistics.Full, &Statistics.Pair}) {
        c->Index = static_cast<int>(_all.size());
        _all.push_back(c);
    }
}

}  // namespace rt::nrbf
