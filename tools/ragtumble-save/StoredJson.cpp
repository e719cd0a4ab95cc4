/*
 * Converts stored game objects to JSON and back, and parses JSON text within a depth limit. On the
 * way out, overloads of ToJson build the tree from the inside out, and StoredToJson wraps it with
 * the name of its class. On the way in, StoredFromJson picks a reader by that name, and the
 * readers walk the tree through In, which knows the path of each value. A value that does not fit
 * throws with that path, and StoredFromJson turns the exception into a failed Result. Writer and
 * reader must agree on field names and on the special forms for null and non-finite floats.
 */
#include "StoredJson.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace rt {

namespace {

// [writing]

constexpr std::string_view KIND_NAMES[] = {"Unspecified", "Utc", "Local", "LocalAmbiguousDst"};
// A character's position in this text is its 6-bit value; Base64 indexes it and Base64Value
// searches it.
constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// JSON has no numbers for NaN and the infinities, so they become strings, which In::Float turns
// back. Widening a finite float to double loses nothing.
Json Number(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(f);
}

Json Text(const std::optional<std::string>& s) { return s ? Json(*s) : Json(nullptr); }

// Packs three bytes into 24 bits and cuts them into four 6-bit characters. Missing bytes at the
// end count as zero, and their characters become '='. The single byte 0x4D gives n = 0x4D0000, the
// values 19 and 16, and so "TQ==".
std::string Base64(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t n = (uint32_t{bytes[i]} << 16) | (i + 1 < bytes.size() ? uint32_t{bytes[i + 1]} << 8 : 0) |
                           (i + 2 < bytes.size() ? uint32_t{bytes[i + 2]} : 0);
        out += BASE64[(n >> 18) & 63];
        out += BASE64[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? BASE64[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? BASE64[n & 63] : '=';
    }
    return out;
}

// The mask keeps the index inside the four names, whatever number the kind holds.
Json ToJson(const DateTime& t) { return {{"ticks", t.Ticks}, {"kind", KIND_NAMES[static_cast<int>(t.Kind) & 3]}}; }
Json ToJson(const CustomVector3& v) { return Json::array({Number(v.X), Number(v.Y), Number(v.Z)}); }

Json ToJson(const LevelItemInfo& i) {
    return {{"Name", i.Name}, {"Position", ToJson(i.Position)}, {"Rotation", ToJson(i.Rotation)},
            {"Scale", ToJson(i.Scale)}, {"Speed", i.Speed}, {"IsKinematic", i.IsKinematic}};
}

// A level without a picture gets null, while an empty picture gets an empty string, so LevelFrom
// can tell them apart.
Json ToJson(const CustomLevel& l) {
    Json items = Json::array();
    for (const LevelItemInfo& i : l.LevelItemsInfo) items.push_back(ToJson(i));
    return {{"Name", l.Name},
            {"Image", l.Image ? Json(Base64(*l.Image)) : Json(nullptr)},
            {"Time", ToJson(l.Time)},
            {"StickmanZonePosition", ToJson(l.StickmanZonePosition)},
            {"LevelItemsInfo", std::move(items)},
            {"IsValid", l.IsValid},
            {"CameraPosition", ToJson(l.CameraPosition)},
            {"CameraOrtho", Number(l.CameraOrtho)}};
}

// A parameter's float that JSON cannot hold goes in an object, so that it is not read as a string.
Json ToJson(const ReplayParameter& p) {
    if (const float* f = std::get_if<float>(&p)) return std::isfinite(*f) ? Number(*f) : Json{{"float", Number(*f)}};
    if (const std::string* s = std::get_if<std::string>(&p)) return *s;
    return nullptr;
}

// Each key becomes a [time, value] pair to keep long curves short. A curve whose type has no
// FullName gets null for the whole type, and ReplayFrom then leaves the type at its default.
Json ToJson(const Replay& r) {
    Json curves = Json::array(), events = Json::array();
    for (const ReplayCurve& c : r.Curves) {
        Json keys = Json::array();
        for (const ReplayKey& k : c.Keys) keys.push_back(Json::array({Number(k.Time), Number(k.Value)}));
        curves.push_back({{"ObjectPath", c.ObjectPath},
                          {"Type", c.Type.FullName.empty()
                                       ? Json(nullptr)
                                       : Json{{"FullName", c.Type.FullName}, {"AssemblyName", c.Type.AssemblyName}}},
                          {"PropertyName", c.PropertyName},
                          {"Keys", std::move(keys)}});
    }
    for (const ReplayEvent& e : r.Events)
        events.push_back({{"Time", Number(e.Time)}, {"ObjectPath", e.ObjectPath}, {"MethodName", e.MethodName},
                          {"MethodParameter", ToJson(e.MethodParameter)}});
    return {{"Curves", std::move(curves)}, {"Events", std::move(events)},
            {"CustomLevel", r.CustomLevel ? ToJson(*r.CustomLevel) : Json(nullptr)}};
}

Json ToJson(const DismountData& d) {
    Json props = Json::array();
    for (const auto& p : d.PropNames) props.push_back(Text(p));
    // Null means that there is no list at all, which differs from a list that is present but
    // empty; DismountFrom restores both cases.
    Json spawned = nullptr;
    if (d.SpawnedIds) {
        spawned = Json::array();
        for (const auto& ids : *d.SpawnedIds) spawned.push_back(ids);
    }
    return {{"Time", ToJson(d.Time)},        {"DollName", d.DollName},  {"LevelName", d.LevelName},
            {"PoseIndex", d.PoseIndex},      {"VehicleName", Text(d.VehicleName)},
            {"PropNames", std::move(props)}, {"Score", d.Score},        {"SpawnedIds", std::move(spawned)}};
}

template <class V, class F>
Json MapToJson(const OrderedMap<std::string, V>& map, F&& value) {
    Json out = Json::object();
    // A JSON object holds a key once, so if the map had the same key twice, the later value would
    // win.
    for (const auto& [k, v] : map) out[k] = value(v);
    return out;
}

Json ToJson(const Backup& b) {
    Json levels = Json::array();
    for (const CustomLevel& l : b.Customlevels) levels.push_back(ToJson(l));
    Json statistics = Json::object();
    for (const auto& [name, value] : b.Statistics) {
        // A number outside the enumeration (a newer game's statistic) keeps its number.
        const auto n = static_cast<int32_t>(name);
        // Known statistics are written by name. A number that is negative or at least
        // STATISTICS_COUNT becomes decimal text, which BackupFrom parses back into the same
        // number.
        statistics[n >= 0 && n < STATISTICS_COUNT ? StatisticsNameText(name) : std::to_string(n)] = value;
    }
    return {{"Coins", b.Coins},
            {"GoalIndex", b.GoalIndex},
            {"GoalValue", Number(b.GoalValue)},
            {"PlayedTime", b.PlayedTime},
            {"ItemBuyStatus", MapToJson(b.ItemBuyStatus, [](bool v) { return Json(v); })},
            {"Customlevels", std::move(levels)},
            {"LevelsRecords", MapToJson(b.LevelsRecords, [](int32_t v) { return Json(v); })},
            {"Replays", MapToJson(b.Replays, [](const std::optional<Replay>& r) { return r ? ToJson(*r) : Json(nullptr); })},
            {"ReplaysData", MapToJson(b.ReplaysData,
                                      [](const std::optional<DismountData>& d) { return d ? ToJson(*d) : Json(nullptr); })},
            {"Statistics", std::move(statistics)}};
}

// [reading]

struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A JSON value with the path that leads to it, for errors that say where.
class In {
public:
    In(const Json& j, std::string path) : _j(j), _path(std::move(path)) {}

    // Ends the whole reading, since the exception travels up to StoredFromJson. Because it never
    // returns, the checks below can go straight on to use the value.
    [[noreturn]] void Fail(const std::string& what) const { throw JsonError(_path + ": " + what); }
    const Json& Raw() const { return _j; }
    bool IsNull() const { return _j.is_null(); }

    // A missing field is an error even where null is allowed, so optional values have to be
    // present as null. The path grows with each step, for example to $.value.Time.ticks.
    In operator[](const char* key) const {
        if (!_j.is_object()) Fail("expected an object");
        const auto it = _j.find(key);
        if (it == _j.end()) Fail(std::string("missing field \"") + key + "\"");
        return In(*it, _path + "." + key);
    }
    // Does not check the type or the index. Callers ask Size first, which refuses anything but an
    // array.
    In At(size_t i) const { return In(_j[i], _path + "[" + std::to_string(i) + "]"); }
    // The argument only words the error, so that a caller can say what kind of array it wanted.
    size_t Size(const char* what = "an array") const {
        if (!_j.is_array()) Fail(std::string("expected ") + what);
        return _j.size();
    }
    template <class F>
    void Each(F&& f) const {
        const size_t n = Size();
        for (size_t i = 0; i < n; ++i) f(At(i));
    }
    template <class F>
    void EachField(F&& f) const {
        if (!_j.is_object()) Fail("expected an object");
        // Keys appear quoted in the path, as in $.value.Replays["x"], because they are data and
        // may contain dots.
        for (const auto& [k, v] : _j.items()) f(k, In(v, _path + "[\"" + k + "\"]"));
    }

    std::string String() const {
        if (!_j.is_string()) Fail("expected a string");
        return _j.get<std::string>();
    }
    std::optional<std::string> OptionalString() const {
        if (_j.is_null()) return std::nullopt;
        return String();
    }
    bool Bool() const {
        if (!_j.is_boolean()) Fail("expected true or false");
        return _j.get<bool>();
    }
    int32_t Int() const { return Integer<int32_t>("a 32-bit integer"); }
    int64_t Long() const { return Integer<int64_t>("a 64-bit integer"); }
    float Float() const {
        // Accepts the three strings that Number writes. Any other string falls through to the
        // number check and is refused there.
        if (_j.is_string()) {
            const std::string s = _j.get<std::string>();
            if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
            if (s == "Infinity") return std::numeric_limits<float>::infinity();
            if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
        }
        if (!_j.is_number()) Fail("expected a number");
        // Past this a double rounds to infinity as a float.
        static constexpr double FLOAT_LIMIT = 0x1.ffffffp127;
        const double d = _j.get<double>();
        // Values between the largest float and the limit still round down to that float. The limit
        // itself is refused, being a tie that rounds to infinity, and the negated comparison would
        // refuse a NaN as well.
        if (!(std::fabs(d) < FLOAT_LIMIT)) Fail(_j.dump() + " is beyond the range of a 32-bit float");
        return static_cast<float>(d);
    }

private:
    // A number that does not fit is refused rather than wrapped; JSON holds large positive
    // integers unsigned.
    template <class T>
    T Integer(const char* what) const {
        // A number written with a fraction or exponent, such as 5.0, is refused even if its value
        // is whole.
        if (!_j.is_number_integer()) Fail("expected an integer");
        // The unsigned case is compared as unsigned, because 2^63 read as a signed 64-bit number
        // would turn negative and pass for a valid one. For a 32-bit target, 3000000000 fails
        // here, as it exceeds 2147483647.
        const bool fits = _j.is_number_unsigned()
                              ? _j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                              : _j.get<int64_t>() >= std::numeric_limits<T>::min() &&
                                    _j.get<int64_t>() <= std::numeric_limits<T>::max();
        if (!fits) Fail(_j.dump() + " is beyond the range of " + what);
        return static_cast<T>(_j.get<int64_t>());
    }

    // Only a reference: the document must outlive every In made from it, including those returned
    // by operator[] and At.
    const Json& _j;
    std::string _path;
};

int Base64Value(char c) {
    const char* p = std::strchr(BASE64, c);
    // strchr also finds the terminating zero of the table, so a zero character is excluded
    // separately; it would otherwise yield 64.
    return c && p ? static_cast<int>(p - BASE64) : -1;
}

// Reverses Base64: four characters give 24 bits and up to three bytes. The length check comes
// first, so that reading whole groups of four stays inside the text.
std::vector<uint8_t> FromBase64(const In& in) {
    const std::string s = in.String();
    if (s.size() % 4) in.Fail("base64 text of a length that is not a multiple of 4");
    std::vector<uint8_t> out;
    out.reserve(s.size() / 4 * 3);
    for (size_t i = 0; i < s.size(); i += 4) {
        int v[4];
        for (int k = 0; k < 4; ++k) {
            // '=' counts as zero only in the last two places of the last group. Anywhere else
            // Base64Value returns -1 for it, and the text is refused.
            v[k] = s[i + k] == '=' && i + 4 == s.size() && k >= 2 ? 0 : Base64Value(s[i + k]);
            if (v[k] < 0) in.Fail("not base64 text");
        }
        const uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<uint8_t>(n >> 16));
        // A padded place adds no byte: "TQ==" gives n = 0x4D0000, and only 0x4D is stored.
        if (s[i + 2] != '=') out.push_back(static_cast<uint8_t>(n >> 8));
        if (s[i + 3] != '=') out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

DateTime TimeFrom(const In& in) {
    DateTime t;
    t.Ticks = in["ticks"].Long();
    if (t.Ticks < 0 || t.Ticks > DateTime::MAX_TICKS) in["ticks"].Fail("ticks out of range");
    const std::string kind = in["kind"].String();
    for (int k = 0; k < 4; ++k)
        if (KIND_NAMES[k] == kind) t.Kind = static_cast<DateTimeKind>(k);
    // An unknown name matches nothing in the loop and leaves the default kind in place. Comparing
    // the name once more reveals that, without a separate flag.
    if (KIND_NAMES[static_cast<int>(t.Kind)] != kind) in["kind"].Fail("unknown kind \"" + kind + "\"");
    return t;
}

CustomVector3 VectorFrom(const In& in) {
    // Size refuses a value that is not an array, the comparison an array of the wrong length; both
    // give the same message.
    if (in.Size("an array of three numbers") != 3) in.Fail("expected an array of three numbers");
    return {in.At(0).Float(), in.At(1).Float(), in.At(2).Float()};
}

// Looks every field up by name, so their order in the text does not matter. The first one that is
// missing or of the wrong type ends the reading.
CustomLevel LevelFrom(const In& in) {
    CustomLevel l;
    l.Name = in["Name"].String();
    if (!in["Image"].IsNull()) l.Image = FromBase64(in["Image"]);
    l.Time = TimeFrom(in["Time"]);
    l.StickmanZonePosition = VectorFrom(in["StickmanZonePosition"]);
    in["LevelItemsInfo"].Each([&](const In& i) {
        // The constructor takes speed and the kinematic flag before the three vectors, unlike the
        // order in which ToJson lists the fields.
        l.LevelItemsInfo.emplace_back(i["Name"].String(), i["Speed"].Int(), i["IsKinematic"].Bool(),
                                      VectorFrom(i["Position"]), VectorFrom(i["Rotation"]), VectorFrom(i["Scale"]));
    });
    l.IsValid = in["IsValid"].Bool();
    l.CameraPosition = VectorFrom(in["CameraPosition"]);
    l.CameraOrtho = in["CameraOrtho"].Float();
    return l;
}

// Rebuilds curves, events and the optional level. A null type or level leaves the member as it was
// constructed.
Replay ReplayFrom(const In& in) {
    Replay r;
    in["Curves"].Each([&](const In& c) {
        ReplayCurve curve;
        curve.ObjectPath = c["ObjectPath"].String();
        if (!c["Type"].IsNull()) curve.Type = {c["Type"]["FullName"].String(), c["Type"]["AssemblyName"].String()};
        curve.PropertyName = c["PropertyName"].String();
        c["Keys"].Each([&](const In& k) {
            if (k.Size("a [time, value] pair") != 2) k.Fail("expected a [time, value] pair");
            curve.Keys.push_back({k.At(0).Float(), k.At(1).Float()});
        });
        r.Curves.push_back(std::move(curve));
    });
    in["Events"].Each([&](const In& e) {
        ReplayEvent event{e["Time"].Float(), e["ObjectPath"].String(), e["MethodName"].String(), std::monostate{}};
        const In p = e["MethodParameter"];
        // The JSON type decides which alternative is stored: a string stays a string, an object
        // holds a float under "float", null leaves the parameter empty, and anything else must be
        // a number. That is why the text "NaN" and the float NaN remain distinct.
        if (p.Raw().is_string()) event.MethodParameter = p.String();
        else if (p.Raw().is_object()) event.MethodParameter = p["float"].Float();
        else if (!p.IsNull()) event.MethodParameter = p.Float();
        r.Events.push_back(std::move(event));
    });
    if (!in["CustomLevel"].IsNull()) r.CustomLevel = LevelFrom(in["CustomLevel"]);
    return r;
}

DismountData DismountFrom(const In& in) {
    DismountData d;
    d.Time = TimeFrom(in["Time"]);
    d.DollName = in["DollName"].String();
    d.LevelName = in["LevelName"].String();
    d.PoseIndex = in["PoseIndex"].Int();
    d.VehicleName = in["VehicleName"].OptionalString();
    // Single entries may be null, but the list itself must be an array.
    in["PropNames"].Each([&](const In& p) { d.PropNames.push_back(p.OptionalString()); });
    d.Score = in["Score"].Int();
    if (!in["SpawnedIds"].IsNull()) {
        // Creates the list before filling it, so that an empty array gives an empty list instead
        // of none.
        d.SpawnedIds.emplace();
        in["SpawnedIds"].Each([&](const In& ids) {
            auto& out = d.SpawnedIds->emplace_back();
            ids.Each([&](const In& id) { out.push_back(id.Int()); });
        });
    }
    return d;
}

// Reads the maps as key and value pairs, appended in the order in which the fields are visited. A
// null replay or dismount keeps its key with an empty value, so the entry is not lost.
Backup BackupFrom(const In& in) {
    Backup b(in["Coins"].Int(), in["GoalIndex"].Int(), in["GoalValue"].Float(), in["PlayedTime"].Int());
    in["ItemBuyStatus"].EachField([&](const std::string& k, const In& v) { b.ItemBuyStatus.emplace_back(k, v.Bool()); });
    in["Customlevels"].Each([&](const In& l) { b.Customlevels.push_back(LevelFrom(l)); });
    in["LevelsRecords"].EachField([&](const std::string& k, const In& v) { b.LevelsRecords.emplace_back(k, v.Int()); });
    in["Replays"].EachField([&](const std::string& k, const In& v) {
        b.Replays.emplace_back(k, v.IsNull() ? std::nullopt : std::optional<Replay>(ReplayFrom(v)));
    });
    in["ReplaysData"].EachField([&](const std::string& k, const In& v) {
        b.ReplaysData.emplace_back(k, v.IsNull() ? std::nullopt : std::optional<DismountData>(DismountFrom(v)));
    });
    in["Statistics"].EachField([&](const std::string& k, const In& v) {
        // Tries the known names first and a number second, matching the two forms that ToJson
        // writes.
        std::optional<StatisticsName> name;
        for (const StatisticsName s : AllStatistics())
            if (StatisticsNameText(s) == k) name = s;
        if (!name) {
            try {
                size_t used = 0;
                const int n = std::stoi(k, &used);
                // stoi stops at the first character it cannot use and would take "12abc" as 12.
                // Comparing the length refuses that, and the throw lands in the handler below,
                // where overflow and text without digits end up too.
                if (used != k.size()) throw std::invalid_argument(k);
                name = static_cast<StatisticsName>(n);
            } catch (const std::exception&) {
                v.Fail("unknown statistic");
            }
        }
        b.Statistics.emplace_back(*name, v.Int());
    });
    return b;
}

}  // namespace

// Checks the nesting depth in a plain scan before the parser sees the text. The scan judges
// nothing else; whether the text is valid JSON is left to the parser, whose exceptions become a
// failed Result.
Result<Json> ParseJson(std::string_view text) {
    // Measured without recursion, so that no depth can overflow the stack here or in the parser.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string. Brackets inside
            // strings must not count towards the depth.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_JSON_DEPTH)
                return Result<Json>::Failure("nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels");
        } else if (c == ']' || c == '}') {
            // Surplus closing brackets can take the depth below zero, which does no harm: the
            // parser stops at the first of them.
            --depth;
        }
    }
    try {
        return Result<Json>::Success(Json::parse(text));
    } catch (const Json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." without its tag.
        const std::string what = e.what();
        const size_t tag = what.find("] ");
        // Cuts after the first "] ", and keeps the whole message if there is no such tag.
        return Result<Json>::Failure("not valid JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2)));
    }
}

// NAMES is indexed by the variant's alternative, so its order must follow that of the types in
// StoredObject. The same names are compared in StoredFromJson, and a new type needs an entry in
// both places.
Json StoredToJson(const StoredObject& root) {
    static constexpr const char* NAMES[] = {"CustomLevel", "Replay", "DismountData", "Backup"};
    return {{"class", NAMES[root.index()]}, {"value", std::visit([](const auto& r) { return ToJson(r); }, root)}};
}

// Expects an object with "class" and "value", and fetches both before choosing the reader. Errors
// name the place by a path that starts at "$".
Result<StoredObject> StoredFromJson(const Json& json) {
    try {
        const In root(json, "$");
        const std::string cls = root["class"].String();
        const In value = root["value"];
        if (cls == "CustomLevel") return Result<StoredObject>::Success(LevelFrom(value));
        if (cls == "Replay") return Result<StoredObject>::Success(ReplayFrom(value));
        if (cls == "DismountData") return Result<StoredObject>::Success(DismountFrom(value));
        if (cls == "Backup") return Result<StoredObject>::Success(BackupFrom(value));
        // Fail throws into the handler below, so an unknown class comes back as a failed Result
        // and no return is needed here.
        root["class"].Fail("unknown class \"" + cls + "\" (CustomLevel, Replay, DismountData or Backup)");
    } catch (const JsonError& e) {
        return Result<StoredObject>::Failure(e.what());
    }
}

}  // namespace rt
