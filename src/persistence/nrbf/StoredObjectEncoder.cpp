// Writing: the root first, then every object it refers to in first-in-first-out order, each object's
// members in class order. References take the next id when first met and are written later;
// strings and inline values are written where they are met.
#include <algorithm>
#include <climits>
#include <unordered_map>

#include "persistence/nrbf/NrbfWriter.h"
#include "persistence/nrbf/StoredClasses.h"
#include "persistence/nrbf/StoredObjects.h"

namespace rt {

using namespace nrbf;

namespace {

// A job selects both the writer that runs in Write(const Pending&) and the type its untyped object
// pointer is cast back to. Queueing a pointer of another type under a job compiles, but makes the
// cast wrong.
enum class Job : uint8_t {
    Backup, CustomLevel, Replay, DismountData, LevelItemInfo, Curve, Event, TypeHolder, Comparer,
    List, ListItems, EmptyItems, Dictionary, Pairs, Bytes, Strings, Ints,
};
// The values index the tables in ListOf and _emptyItems, so their order must match ListOf.
// LIST_KINDS stays last because it sizes _emptyItems. VisitList maps each kind to the vector type
// behind the pointer.
enum ListKind : uint8_t { CUSTOM_LEVELS, LEVEL_ITEMS, CURVES, EVENTS, KEYS, INT_ARRAYS, LIST_KINDS };
// The values index the table in DictionaryOf and pick the map type in DictionarySize and
// WritePairs, so a new kind has to be added in all three places.
enum DictionaryKind : uint8_t { ITEM_BUY_STATUS, LEVELS_RECORDS, REPLAYS, REPLAYS_DATA, STATISTICS, DICTIONARY_KINDS };

// One object whose id has already been handed out but whose record is still to be written. The
// pointer is not owned: it points into the caller's data, or at a class description for a
// comparer, and must stay valid until the job is taken. For lists and dictionaries the job alone
// does not tell the type, so kind completes it.
struct Pending {
    Job job;
    uint8_t kind;  // list or dictionary kind
    int32_t id;
    const void* object;
};

// A list's storage grows as items are added one by one: 4, then doubling.
int64_t ListCapacity(size_t size) {
    // An empty list has no storage of its own, which is why WriteList uses a shared empty array
    // for it. Otherwise 1 to 4 items give 4, 5 give 8 and 9 give 16.
    if (size == 0) return 0;
    int64_t capacity = 4;
    while (capacity < static_cast<int64_t>(size)) capacity *= 2;
    // Doubling runs in 64 bits and can pass the int32 range, so the result is cut to what an array
    // length can hold. It still covers the size, since List has checked that against the same
    // limit.
    return std::min<int64_t>(capacity, INT32_MAX);
}

// Trial division by odd numbers up to the square root. The product d * d is computed in 64 bits,
// so it cannot overflow for the int32-sized values HashSize asks about.
bool IsPrime(int64_t n) {
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    for (int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

// The hash table size of a dictionary filled by adding its entries one by one: the smallest size the
// runtime reaches from 3 by growing to the next table prime above twice the count.
int32_t HashSize(size_t count) {
    static constexpr int32_t PRIMES[] = {
        3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761, 919, 1103,
        1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591, 17519, 21023, 25229,
        30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363, 156437, 187751, 225307, 270371, 324449,
        389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249,
        3471899, 4166287, 4999559, 5999471, 7199369};
    // Returns the first table entry that is at least min. Above the table it tries odd numbers,
    // skipping primes that are one more than a multiple of 101. If none is left below INT32_MAX it
    // returns min itself.
    auto getPrime = [](int64_t min) -> int64_t {
        for (int32_t p : PRIMES)
            if (p >= min) return p;
        for (int64_t i = min | 1; i < INT32_MAX; i += 2)
            if (IsPrime(i) && (i - 1) % 101 != 0) return i;
        return min;
    };
    if (count == 0) return 0;
    // Each step doubles the current size, not the count, and takes the next prime from there: 3,
    // 7, 17, 37, 89. So 3 entries give 3, 4 give 7 and 10 give 17. Picking the first prime above
    // the count would give 11 for 10 entries, a size this growth does not pass through.
    int64_t size = 3;
    while (size < static_cast<int64_t>(count)) size = getPrime(2 * size);
    return static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX));
}

// Holds the state of one encoding: the output, the queue of objects still to write, and the ids of
// shared objects. Run takes the finished buffer out of the writer and resets nothing, so each file
// needs a new Encoder.
class Encoder {
public:
    explicit Encoder(size_t expectedSize) : _w(expectedSize), _classes(StoredClasses::Get()) {}

    // Drains the queue until it is empty or an error is recorded. Writing one job may append more,
    // which gives the breadth-first order. The queue keeps addresses inside root, so root must not
    // change or move during the call. After an error the partial bytes are dropped and only the
    // message is returned.
    template <class T>
    Result<std::vector<uint8_t>> Run(Job rootJob, const T& root) {
        // The root takes its id before anything else, because the header names it and it is also
        // the first job in the queue.
        const int32_t rootId = _w.NextId();
        _w.Header(rootId);
        _queue.push_back({rootJob, 0, rootId, &root});
        while (_head < _queue.size() && _error.empty()) {
            // The job is copied, not referenced: Write appends to _queue, and a reallocation would
            // leave a reference dangling.
            const Pending p = _queue[_head++];
            Write(p);
        }
        if (_error.empty()) _w.MessageEnd();
        if (!_error.empty()) return Result<std::vector<uint8_t>>::Failure(_error);
        return Result<std::vector<uint8_t>>::Success(_w.Take());
    }

private:
    // [members]
    void Later(Job job, const void* object, uint8_t kind = 0) {
        const int32_t id = NewId();
        _queue.push_back({job, kind, id, object});
        _w.Reference(id);
    }
    // After a failure this returns 0 without drawing further ids from the writer. The current job
    // may still run to its end with such ids, but Run discards its output.
    int32_t NewId() {
        if (_overflow) return 0;
        const int32_t id = _w.NextId();
        if (id == INT32_MAX) Fail("too many objects for one file");
        return id;
    }
    // Keeps the first message, since later ones may only follow from it. Any failure sets
    // _overflow, not just running out of ids. Nothing is thrown: the current job continues, and
    // Run stops before the next one.
    void Fail(std::string error) {
        if (_error.empty()) _error = std::move(error);
        _overflow = true;
    }
    // Lengths are written as int32, so this check is what makes the later casts of sizes lossless.
    // When it returns false the caller leaves its member out, which is harmless only because the
    // failure makes Run drop the whole output.
    bool CheckCount(size_t n, const char* what) {
        if (n <= static_cast<size_t>(INT32_MAX)) return true;
        Fail(std::string("too many entries in ") + what);
        return false;
    }
    void Text(std::string_view s) {
        if (CheckCount(s.size(), "a string")) _w.String(s);
    }
    void OptionalText(const std::optional<std::string>& s) {
        if (s) Text(*s); else _w.Null();
    }
    // Packs the kind into the top two bits and the ticks into the low 62. Kind 1 with 5 ticks
    // becomes 0x4000000000000005. The mask keeps high bits of the tick count from altering the
    // kind.
    void Time(const DateTime& t) {
        _w.I64(static_cast<int64_t>((static_cast<uint64_t>(t.Kind) << 62) |
                                    (static_cast<uint64_t>(t.Ticks) & 0x3FFFFFFFFFFFFFFFull)));
    }
    // The vector is a value inside its owner, so its record is written on the spot with an inline
    // id and never enters the queue.
    void Vector3(const CustomVector3& v) {
        _w.ClassRecord(_classes.CustomVector3, _w.NextInlineId());
        _w.F32(v.X);
        _w.F32(v.Y);
        _w.F32(v.Z);
    }
    // Queues the vector itself, not a copy, so items must be part of the caller's data and not a
    // temporary. The kind must match T, because VisitList later relies on it alone to restore the
    // type.
    template <class T>
    void List(const std::vector<T>& items, ListKind kind) {
        if (CheckCount(items.size(), "a list")) Later(Job::List, &items, kind);
    }
    // As with List, the map is queued by address and kind must agree with K and V. The size is
    // checked here, so WriteDictionary and WritePairs can cast it to int32.
    template <class K, class V>
    void Dictionary(const OrderedMap<K, V>& map, DictionaryKind kind) {
        if (CheckCount(map.size(), "a dictionary")) Later(Job::Dictionary, &map, kind);
    }

    // [objects]
    void Write(const Pending& p);
    void WriteBackup(const Pending& p);
    void WriteCustomLevel(const Pending& p);
    void WriteLevelItemInfo(const Pending& p);
    void WriteReplay(const Pending& p);
    void WriteCurve(const Pending& p);
    void WriteEvent(const Pending& p);
    void WriteDismountData(const Pending& p);
    void WriteTypeHolder(const Pending& p);
    void WriteList(const Pending& p);
    void WriteListItems(const Pending& p);
    void WriteEmptyItems(const Pending& p);
    void WriteDictionary(const Pending& p);
    void WritePairs(const Pending& p);
    template <class T>
    void WriteListItems(const std::vector<T>& items, int32_t id, ListKind kind);
    template <class K, class V, class KeyWriter, class ValueWriter>
    void WritePairs(const OrderedMap<K, V>& map, int32_t id, const DictionarySpec& spec, KeyWriter&& key,
                    ValueWriter&& value);
    template <class Map>
    size_t MapSize(const Pending& p) const { return static_cast<const Map*>(p.object)->size(); }
    // Calls f with the list a pending job points at, as its own type.
    template <class F>
    static void VisitList(const Pending& p, F&& f) {
        // The default branch stands for INT_ARRAYS. A new list kind without its own case would be
        // read as a vector of int vectors.
        switch (static_cast<ListKind>(p.kind)) {
            case CUSTOM_LEVELS: f(*static_cast<const std::vector<CustomLevel>*>(p.object)); break;
            case LEVEL_ITEMS: f(*static_cast<const std::vector<LevelItemInfo>*>(p.object)); break;
            case CURVES: f(*static_cast<const std::vector<ReplayCurve>*>(p.object)); break;
            case EVENTS: f(*static_cast<const std::vector<ReplayEvent>*>(p.object)); break;
            case KEYS: f(*static_cast<const std::vector<ReplayKey>*>(p.object)); break;
            default: f(*static_cast<const std::vector<std::vector<int32_t>>*>(p.object)); break;
        }
    }
    size_t DictionarySize(const Pending& p) const;
    template <class K, class V>
    bool UniqueKeys(const OrderedMap<K, V>& map);

    // The table must follow the order of ListKind. The array is local, but the returned reference
    // is to a member of _classes and outlives the call.
    const ListSpec& ListOf(ListKind k) const {
        const ListSpec* lists[] = {&_classes.CustomLevelList, &_classes.LevelItemInfoList, &_classes.CurveList,
                                   &_classes.EventList, &_classes.KeyList, &_classes.IntArrayList};
        return *lists[k];
    }
    // The table must follow the order of DictionaryKind, because the kind is used as the index.
    const DictionarySpec& DictionaryOf(DictionaryKind k) const {
        const DictionarySpec* dictionaries[] = {&_classes.ItemBuyStatus, &_classes.LevelsRecords, &_classes.Replays,
                                                &_classes.ReplaysData, &_classes.Statistics};
        return *dictionaries[k];
    }

    NrbfWriter _w;
    const StoredClasses& _classes;
    // Jobs are not removed once taken; _head moves past them. The vector therefore grows to one
    // entry for every queued object of the file.
    std::vector<Pending> _queue;
    size_t _head = 0;
    std::string _error;
    bool _overflow = false;
    // Holds the id of each shared array. 0 means that none has been queued yet for that kind.
    int32_t _emptyItems[LIST_KINDS] = {};  // empty lists of one element type share one empty array
    std::unordered_map<int, int32_t> _comparers;  // one default comparer object per key type
    std::unordered_map<std::string, int32_t> _typeHolders;  // one holder per named type
};

void Encoder::Write(const Pending& p) {
    switch (p.job) {
        case Job::Backup: WriteBackup(p); break;
        case Job::CustomLevel: WriteCustomLevel(p); break;
        case Job::Replay: WriteReplay(p); break;
        case Job::DismountData: WriteDismountData(p); break;
        case Job::LevelItemInfo: WriteLevelItemInfo(p); break;
        case Job::Curve: WriteCurve(p); break;
        case Job::Event: WriteEvent(p); break;
        case Job::TypeHolder: WriteTypeHolder(p); break;
        // A comparer has no members, so its class record is the whole object. Here the object
        // pointer is the class description itself rather than data.
        case Job::Comparer: _w.ClassRecord(*static_cast<const ClassSpec*>(p.object), p.id); break;
        case Job::List: WriteList(p); break;
        case Job::ListItems: WriteListItems(p); break;
        case Job::EmptyItems: WriteEmptyItems(p); break;
        case Job::Dictionary: WriteDictionary(p); break;
        case Job::Pairs: WritePairs(p); break;
        case Job::Bytes: {
            const auto& bytes = *static_cast<const std::vector<uint8_t>*>(p.object);
            _w.PrimitiveArray(p.id, PrimitiveType::Byte, bytes.data(), static_cast<int32_t>(bytes.size()));
            break;
        }
        case Job::Ints: {
            const auto& ints = *static_cast<const std::vector<int32_t>*>(p.object);
            _w.PrimitiveArray(p.id, PrimitiveType::Int32, ints.data(), static_cast<int32_t>(ints.size()));
            break;
        }
        case Job::Strings: {
            const auto& strings = *static_cast<const std::vector<std::optional<std::string>>*>(p.object);
            _w.StringArrayHeader(p.id, static_cast<int32_t>(strings.size()));
            for (const auto& s : strings) {
                // Missing names are reported as nulls and flushed before the next string, so they
                // keep their place in the array. The flush after the loop covers nulls at the end:
                // for "a", null, null no string follows to trigger it.
                if (!s) { _w.ArrayNulls(1); continue; }
                _w.FlushNulls();
                Text(*s);
            }
            _w.FlushNulls();
            break;
        }
    }
}

// The reader assigns values by position, so these calls must keep the order of the class members.
// Their order also decides which list or dictionary is queued first.
void Encoder::WriteBackup(const Pending& p) {
    const auto& b = *static_cast<const Backup*>(p.object);
    _w.ClassRecord(_classes.Backup, p.id);
    _w.I32(b.Coins);
    _w.I32(b.GoalIndex);
    _w.F32(b.GoalValue);
    _w.I32(b.PlayedTime);
    Dictionary(b.ItemBuyStatus, ITEM_BUY_STATUS);
    List(b.Customlevels, CUSTOM_LEVELS);
    Dictionary(b.LevelsRecords, LEVELS_RECORDS);
    Dictionary(b.Replays, REPLAYS);
    Dictionary(b.ReplaysData, REPLAYS_DATA);
    Dictionary(b.Statistics, STATISTICS);
}

void Encoder::WriteCustomLevel(const Pending& p) {
    const auto& l = *static_cast<const CustomLevel*>(p.object);
    _w.ClassRecord(_classes.CustomLevel, p.id);
    Text(l.Name);
    // A missing image is written as null, while an image of zero bytes still gets its own array of
    // length 0, so the two stay distinct.
    if (!l.Image) {
        _w.Null();
    } else if (CheckCount(l.Image->size(), "an image")) {
        Later(Job::Bytes, &*l.Image);
    }
    Time(l.Time);
    Vector3(l.StickmanZonePosition);
    List(l.LevelItemsInfo, LEVEL_ITEMS);
    _w.Bool(l.IsValid);
    Vector3(l.CameraPosition);
    _w.F32(l.CameraOrtho);
}

void Encoder::WriteLevelItemInfo(const Pending& p) {
    const auto& i = *static_cast<const LevelItemInfo*>(p.object);
    _w.ClassRecord(_classes.LevelItemInfo, p.id);
    Text(i.Name);
    Vector3(i.Position);
    Vector3(i.Rotation);
    Vector3(i.Scale);
    _w.I32(i.Speed);
    _w.Bool(i.IsKinematic);
}

void Encoder::WriteReplay(const Pending& p) {
    const auto& r = *static_cast<const Replay*>(p.object);
    _w.ClassRecord(_classes.Replay, p.id);
    List(r.Curves, CURVES);
    List(r.Events, EVENTS);
    // The level inside a replay is queued with the same job as a root level, so both are written
    // by WriteCustomLevel.
    if (r.CustomLevel) Later(Job::CustomLevel, &*r.CustomLevel); else _w.Null();
}

void Encoder::WriteCurve(const Pending& p) {
    const auto& c = *static_cast<const ReplayCurve*>(p.object);
    _w.ClassRecord(_classes.ReplayCurve, p.id);
    Text(c.ObjectPath);
    // An empty type name means the curve has no type; it is written as null and takes no holder.
    if (c.Type.FullName.empty()) {
        _w.Null();
    } else {
        // Every curve of one component kind refers to one holder.
        std::string key = c.Type.FullName;
        // The separator keeps different pairs apart: without it "ab" with "c" and "a" with "bc"
        // would give the same key and share a holder.
        key += '\n';
        key += c.Type.AssemblyName;
        const auto it = _typeHolders.find(key);
        if (it != _typeHolders.end()) {
            _w.Reference(it->second);
        } else {
            // The id is recorded before the holder is written, so later curves can refer to it
            // while it still waits in the queue. Three curves of one type give three references
            // and one TypeHolder job, which uses the first curve's Type.
            const int32_t id = NewId();
            _typeHolders.emplace(std::move(key), id);
            _queue.push_back({Job::TypeHolder, 0, id, &c.Type});
            _w.Reference(id);
        }
    }
    Text(c.PropertyName);
    List(c.Keys, KEYS);
}

void Encoder::WriteEvent(const Pending& p) {
    const auto& e = *static_cast<const ReplayEvent*>(p.object);
    _w.ClassRecord(_classes.ReplayEvent, p.id);
    _w.F32(e.Time);
    Text(e.ObjectPath);
    Text(e.MethodName);
    // This member can hold different types, so a float is written together with its primitive
    // type, unlike the bare F32 used for fixed members. A string is its own record, and any other
    // alternative becomes null.
    if (const float* f = std::get_if<float>(&e.MethodParameter)) {
        _w.PrimitiveTyped(*f);
    } else if (const std::string* s = std::get_if<std::string>(&e.MethodParameter)) {
        Text(*s);
    } else {
        _w.Null();
    }
}

void Encoder::WriteDismountData(const Pending& p) {
    const auto& d = *static_cast<const DismountData*>(p.object);
    _w.ClassRecord(_classes.DismountData, p.id);
    Time(d.Time);
    Text(d.DollName);
    Text(d.LevelName);
    _w.I32(d.PoseIndex);
    OptionalText(d.VehicleName);
    // The names are a plain string array, not a list object, so they are queued directly and have
    // no capacity, size or modification count.
    if (CheckCount(d.PropNames.size(), "the prop names")) Later(Job::Strings, &d.PropNames);
    _w.I32(d.Score);
    // Null and an empty list are different values here: a missing list writes null, an empty one
    // still writes a list object.
    if (d.SpawnedIds) List(*d.SpawnedIds, INT_ARRAYS); else _w.Null();
}

void Encoder::WriteTypeHolder(const Pending& p) {
    const auto& t = *static_cast<const TypeReference*>(p.object);
    _w.ClassRecord(_classes.TypeHolder, p.id);
    Text(t.FullName);
    _w.I32(4);  // the holder kind of a plain type
    Text(t.AssemblyName);
}

// Writes the list object: a reference to its storage, then the size and the modification count.
// The storage is a separate object queued here. A list of 5 items writes 5 and 5, and its storage
// array later has length 8.
void Encoder::WriteList(const Pending& p) {
    const auto kind = static_cast<ListKind>(p.kind);
    size_t size = 0;
    VisitList(p, [&](const auto& items) { size = items.size(); });
    _w.ClassRecord(ListOf(kind).List, p.id);
    if (size == 0) {
        if (_emptyItems[kind]) {
            _w.Reference(_emptyItems[kind]);
        } else {
            // The id is stored at once, so the next empty list of this kind finds it even though
            // the array is not written yet. The job carries no object, because WriteEmptyItems
            // needs only the kind.
            _emptyItems[kind] = NewId();
            _queue.push_back({Job::EmptyItems, kind, _emptyItems[kind], nullptr});
            _w.Reference(_emptyItems[kind]);
        }
    } else {
        const int32_t id = NewId();
        _queue.push_back({Job::ListItems, kind, id, p.object});
        _w.Reference(id);
    }
    _w.I32(static_cast<int32_t>(size));
    _w.I32(static_cast<int32_t>(size));  // one modification per added item
}

// The header must describe the same element type as the one in WriteListItems for this kind; only
// the length differs, being 0. No elements follow.
void Encoder::WriteEmptyItems(const Pending& p) {
    const ListSpec& list = ListOf(static_cast<ListKind>(p.kind));
    if (p.kind == INT_ARRAYS) {
        _w.BinaryArrayHeader(p.id, ArrayType::Jagged, 0, BinaryType::PrimitiveArray, {}, false, PrimitiveType::Int32);
    } else {
        _w.BinaryArrayHeader(p.id, ArrayType::Single, 0, BinaryType::Class, list.Element.Name, true);
    }
}

void Encoder::WriteListItems(const Pending& p) {
    VisitList(p, [&](const auto& items) { WriteListItems(items, p.id, static_cast<ListKind>(p.kind)); });
}

// Writes the storage array at its full capacity, not just the items, so each branch must fill
// capacity - size extra slots. With 5 items the array has 8 slots and 3 are filler. The element
// type decides whether items are queued or written in place.
template <class T>
void Encoder::WriteListItems(const std::vector<T>& items, int32_t id, ListKind kind) {
    const auto capacity = static_cast<int32_t>(ListCapacity(items.size()));
    const ListSpec& list = ListOf(kind);
    if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
        // A storage array of int arrays is jagged: the reference reader misreads it as a single array.
        _w.BinaryArrayHeader(id, ArrayType::Jagged, capacity, BinaryType::PrimitiveArray, {}, false, PrimitiveType::Int32);
        for (const auto& ints : items) {
            // Returning here leaves the array short of its declared length, which does not matter
            // because the failure discards the output.
            if (!CheckCount(ints.size(), "a spawn list")) return;
            Later(Job::Ints, &ints);
        }
        _w.ArrayNulls(static_cast<uint32_t>(capacity - items.size()));
        _w.FlushNulls();
    } else if constexpr (std::is_same_v<T, ReplayKey>) {
        _w.BinaryArrayHeader(id, ArrayType::Single, capacity, BinaryType::Class, list.Element.Name, true);
        const ClassSpec& spec = _classes.ReplayKey;
        for (const ReplayKey& k : items) {
            // Keys are values, so they are stored in the array itself and take no reference and no
            // job. For 6 keys the loop writes 6 records and the one below adds 2 more to reach 8.
            _w.ClassRecord(spec, _w.NextInlineId());
            _w.F32(k.Time);
            _w.F32(k.Value);
        }
        // Unused storage of a value-type list holds zero-valued records.
        for (auto i = static_cast<int32_t>(items.size()); i < capacity; ++i) {
            _w.ClassRecord(spec, _w.NextInlineId());
            _w.F32(0);
            _w.F32(0);
        }
    } else {
        _w.BinaryArrayHeader(id, ArrayType::Single, capacity, BinaryType::Class, list.Element.Name, true);
        // CustomLevel is the starting value and the other element types replace it. A new element
        // type needs its own line here, or its items would be queued as custom levels.
        Job job = Job::CustomLevel;
        if constexpr (std::is_same_v<T, LevelItemInfo>) job = Job::LevelItemInfo;
        if constexpr (std::is_same_v<T, ReplayCurve>) job = Job::Curve;
        if constexpr (std::is_same_v<T, ReplayEvent>) job = Job::Event;
        // The items are queued by address, which holds because the vector is const and not changed
        // while encoding.
        for (const T& item : items) Later(job, &item);
        _w.ArrayNulls(static_cast<uint32_t>(capacity - items.size()));
        _w.FlushNulls();
    }
}

// The pending pointer has no type, so the count has to be read through the exact map type of the
// kind. The default branch stands for STATISTICS.
size_t Encoder::DictionarySize(const Pending& p) const {
    switch (static_cast<DictionaryKind>(p.kind)) {
        case ITEM_BUY_STATUS: return MapSize<OrderedMap<std::string, bool>>(p);
        case LEVELS_RECORDS: return MapSize<OrderedMap<std::string, int32_t>>(p);
        case REPLAYS: return MapSize<OrderedMap<std::string, std::optional<Replay>>>(p);
        case REPLAYS_DATA: return MapSize<OrderedMap<std::string, std::optional<DismountData>>>(p);
        default: return MapSize<OrderedMap<StatisticsName, int32_t>>(p);
    }
}

// Writes the modification count, comparer, hash size and, if there are entries, the pairs. Four
// entries give 4, a comparer reference, 7 and a reference to an array of 4 pairs. An empty
// dictionary gives 0, the comparer and 0.
void Encoder::WriteDictionary(const Pending& p) {
    const DictionarySpec& spec = DictionaryOf(static_cast<DictionaryKind>(p.kind));
    const size_t count = DictionarySize(p);
    // The two class descriptions must match the members written below: the pairs reference at the
    // end is written only when there are entries, so an empty dictionary needs the description
    // without it.
    _w.ClassRecord(count ? spec.Full : spec.Empty, p.id);
    _w.I32(static_cast<int32_t>(count));  // one modification per added entry
    // The comparer is found by the index of its class, so dictionaries with the same comparer
    // class share one object, and only the first queues it.
    const auto it = _comparers.find(spec.Comparer->Index);
    if (it != _comparers.end()) {
        _w.Reference(it->second);
    } else {
        const int32_t id = NewId();
        _comparers.emplace(spec.Comparer->Index, id);
        _queue.push_back({Job::Comparer, 0, id, spec.Comparer});
        _w.Reference(id);
    }
    _w.I32(HashSize(count));
    if (count) Later(Job::Pairs, p.object, p.kind);
}

template <class K, class V>
bool Encoder::UniqueKeys(const OrderedMap<K, V>& map) {
    if (!HasDuplicateKeys(map)) return true;
    Fail("a dictionary holds a key twice");
    return false;
}

template <class K, class V, class KeyWriter, class ValueWriter>
void Encoder::WritePairs(const OrderedMap<K, V>& map, int32_t id, const DictionarySpec& spec, KeyWriter&& key,
                         ValueWriter&& value) {
    if (!UniqueKeys(map)) return;
    // Unlike list storage, the pair array has exactly one element per entry and no spare slots;
    // the hash size is stored separately in the dictionary.
    _w.BinaryArrayHeader(id, ArrayType::Single, static_cast<int32_t>(map.size()), BinaryType::SystemClass, spec.Pair.Name,
                         false);
    for (const auto& [k, v] : map) {
        // Each pair is an inline record, so key and value must write exactly one member each, in
        // that order. A value that is an object writes only its reference here and follows later
        // through the queue.
        _w.ClassRecord(spec.Pair, _w.NextInlineId());
        key(k);
        value(v);
    }
}

void Encoder::WritePairs(const Pending& p) {
    const auto kind = static_cast<DictionaryKind>(p.kind);
    const DictionarySpec& spec = DictionaryOf(kind);
    auto text = [this](const std::string& s) { Text(s); };
    switch (kind) {
        case ITEM_BUY_STATUS:
            WritePairs(*static_cast<const OrderedMap<std::string, bool>*>(p.object), p.id, spec, text,
                       [this](bool b) { _w.Bool(b); });
            break;
        case LEVELS_RECORDS:
            WritePairs(*static_cast<const OrderedMap<std::string, int32_t>*>(p.object), p.id, spec, text,
                       [this](int32_t i) { _w.I32(i); });
            break;
        case REPLAYS:
            WritePairs(*static_cast<const OrderedMap<std::string, std::optional<Replay>>*>(p.object), p.id, spec, text,
                       [this](const std::optional<Replay>& r) {
                           // An entry without a replay keeps its key and gets a null value, so it
                           // still counts towards the dictionary's size.
                           if (r) Later(Job::Replay, &*r); else _w.Null();
                       });
            break;
        case REPLAYS_DATA:
            WritePairs(*static_cast<const OrderedMap<std::string, std::optional<DismountData>>*>(p.object), p.id, spec,
                       text, [this](const std::optional<DismountData>& d) {
                           if (d) Later(Job::DismountData, &*d); else _w.Null();
                       });
            break;
        default:
            WritePairs(*static_cast<const OrderedMap<StatisticsName, int32_t>*>(p.object), p.id, spec,
                       [this](StatisticsName s) {
                           // An enumeration value is an inline record of its class with one member.
                           _w.ClassRecord(_classes.StatisticsName, _w.NextInlineId());
                           _w.I32(static_cast<int32_t>(s));
                       },
                       [this](int32_t i) { _w.I32(i); });
            break;
    }
}

// Rough sizes, so the output buffer is allocated once.
size_t Estimate(const CustomLevel& l) {
    return 600 + (l.Image ? l.Image->size() : 0) + l.LevelItemsInfo.size() * 120;
}
size_t Estimate(const Replay& r) {
    size_t n = 1200 + r.Events.size() * 64 + (r.CustomLevel ? Estimate(*r.CustomLevel) : 0);
    // Uses the capacity, not the number of keys, because unused key slots are written as full
    // records too. A curve with 5 keys counts 8 slots: 160 + 8 * 17 = 296.
    for (const ReplayCurve& c : r.Curves) n += 160 + static_cast<size_t>(ListCapacity(c.Keys.size())) * 17;
    return n;
}
size_t Estimate(const DismountData& d) { return 700 + d.PropNames.size() * 24; }
// Comes after the other overloads because it calls them for its levels, replays and replay data.
// An entry without a value still counts 16 bytes.
size_t Estimate(const Backup& b) {
    size_t n = 4000 + b.ItemBuyStatus.size() * 40 + b.LevelsRecords.size() * 40 + b.Statistics.size() * 20;
    for (const CustomLevel& l : b.Customlevels) n += Estimate(l);
    for (const auto& [name, r] : b.Replays) n += r ? Estimate(*r) : 16;
    for (const auto& [name, d] : b.ReplaysData) n += d ? Estimate(*d) : 16;
    return n;
}

}  // namespace

Result<std::vector<uint8_t>> StoredObjects::Write(const CustomLevel& level) {
    return Encoder(Estimate(level)).Run(Job::CustomLevel, level);
}
Result<std::vector<uint8_t>> StoredObjects::Write(const Replay& replay) {
    return Encoder(Estimate(replay)).Run(Job::Replay, replay);
}
Result<std::vector<uint8_t>> StoredObjects::Write(const DismountData& data) {
    return Encoder(Estimate(data)).Run(Job::DismountData, data);
}
Result<std::vector<uint8_t>> StoredObjects::Write(const Backup& backup) {
    return Encoder(Estimate(backup)).Run(Job::Backup, backup);
}
Result<std::vector<uint8_t>> StoredObjects::Write(const StoredObject& root) {
    // The visitor calls the overload for the type the variant holds, so each alternative needs its
    // own Write above.
    return std::visit([](const auto& r) { return Write(r); }, root);
}

std::string_view StoredObjects::ClassName(const StoredObject& root) {
    // The cases follow the order of the alternatives in StoredObject. Reordering them there
    // without changing this switch would return the wrong class name with no compile error.
    switch (root.index()) {
        case 0: return CUSTOM_LEVEL_CLASS;
        case 1: return REPLAY_CLASS;
        case 2: return DISMOUNT_DATA_CLASS;
        default: return BACKUP_CLASS;
    }
}

}  // namespace rt
