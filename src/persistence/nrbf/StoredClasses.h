#pragma once
// The classes the stored files are made of: class names, member names, order and types, shared by the
// encoder (which writes exactly these records) and the decoder (which checks a file against them).
#include <string>
#include <string_view>
#include <vector>

#include "persistence/nrbf/NrbfTypes.h"

namespace rt::nrbf {

struct MemberSpec {
    std::string Name;
    BinaryType Type = BinaryType::Primitive;
    PrimitiveType Primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string TypeName;                           // SystemClass and Class
    bool GameLibrary = false;                       // Class: the type is in the game library
};

struct ClassSpec {
    int Index = 0;  // position in StoredClasses::All()
    std::string Name;
    bool GameLibrary = false;  // written with the game library, else as a core-library class
    std::vector<MemberSpec> Members;
    bool NeedsGameLibrary() const;  // the class or one of its member types is in the game library
};

// The element type of a list or the key and value types of a dictionary, with its library.
struct TypeArg {
    std::string_view Name;
    bool GameLibrary;
    std::string Qualified() const;  // "Name, <library display name>"
};

// One kind of list: the list class and its storage array's element type.
struct ListSpec {
    ClassSpec List;
    TypeArg Element;
};

// One kind of dictionary: written without pairs when empty (three members) or with them (four).
struct DictionarySpec {
    ClassSpec Empty;
    ClassSpec Full;
    ClassSpec Pair;         // the key-value pair, written inline in the pair array
    std::string PairArray;  // class name of the pair array ("...KeyValuePair`2[[..],[..]]")
    const ClassSpec* Comparer = nullptr;
    TypeArg Key;
    TypeArg Value;
};

class StoredClasses {
public:
    static const StoredClasses& Get();

    // Game classes.
    ClassSpec Backup, CustomLevel, CustomVector3, LevelItemInfo, DismountData, Replay, ReplayCurve, ReplayKey,
        ReplayEvent, StatisticsName;
    // Core-library classes.
    ClassSpec TypeHolder, StringComparer, StatisticsComparer;
    ListSpec CustomLevelList, LevelItemInfoList, CurveList, EventList, KeyList, IntArrayList;
    DictionarySpec ItemBuyStatus, LevelsRecords, Replays, ReplaysData, Statistics;

    const std::vector<const ClassSpec*>& All() const { return _all; }

private:
    StoredClasses();
    std::vector<const ClassSpec*> _all;
};

// Class names of the root objects.
inline constexpr std::string_view BACKUP_CLASS = "Backup";
inline constexpr std::string_view CUSTOM_LEVEL_CLASS = "CustomLevel";
inline constexpr std::string_view DISMOUNT_DATA_CLASS = "DismountData";
inline constexpr std::string_view REPLAY_CLASS = "ReplaySystem.Models.Replay";

// The holder of a type reference is recognised by these two members, whatever its class name.
inline constexpr std::string_view TYPE_HOLDER_NAME_MEMBER = "Data";
inline constexpr std::string_view TYPE_HOLDER_LIBRARY_MEMBER = "AssemblyName";

}  // namespace rt::nrbf
