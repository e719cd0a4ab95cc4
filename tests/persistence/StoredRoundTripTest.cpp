// Every root class through the encoder and back, with the shapes the stream takes on the way.
#include <gtest/gtest.h>

#include <algorithm>

#include "StoredSamples.h"
#include "persistence/nrbf/NrbfDocument.h"
#include "persistence/nrbf/StoredObjects.h"

namespace rt {
namespace {

// Checks three things at once: the value can be written, it reads back as T, and a second write is
// byte for byte the first. It uses EXPECT because ASSERT cannot be used in a function that returns
// a value, and gives back a default T on failure. Callers still have to compare the result with
// their input, which is not done here.
template <class T>
T RoundTrip(const T& value, std::vector<uint8_t>* bytesOut = nullptr) {
    const auto bytes = StoredObjects::Write(value);
    EXPECT_TRUE(bytes) << bytes.Error();
    if (!bytes) return {};
    if (bytesOut) *bytesOut = bytes.Value();
    auto back = StoredObjects::ReadAs<T>(bytes.Value());
    EXPECT_TRUE(back) << back.Error();
    if (!back) return {};
    // Writing what was read gives the same bytes again.
    const auto again = StoredObjects::Write(back.Value());
    EXPECT_TRUE(again && again.Value() == bytes.Value());
    return std::move(back).Value();
}

// The parsed objects of one class, to look at the stream's shape.
std::vector<const nrbf::Object*> ObjectsOfClass(const nrbf::Document& d, std::string_view prefix) {
    // The pointers lead into the document's own object list, so the document must outlive the
    // result. For a class object Info is an index into Layouts. The name is matched by prefix
    // because generic class names go on with their type arguments.
    std::vector<const nrbf::Object*> out;
    for (const nrbf::Object& o : d.Objects)
        if (o.Kind == nrbf::ObjectKind::Class && d.Text(d.Layouts[o.Info].ClassName).starts_with(prefix)) out.push_back(&o);
    return out;
}

// Counts string objects and not references to them, so a result of 1 for a text used in several
// places shows that it was written once and shared.
size_t CountStrings(const nrbf::Document& d, std::string_view text) {
    return std::count_if(d.Objects.begin(), d.Objects.end(), [&](const nrbf::Object& o) {
        return o.Kind == nrbf::ObjectKind::String && d.StringOf(o) == text;
    });
}

TEST(StoredRoundTrip, CustomLevelsWithAndWithoutPicture) {
    // The three cases are a full level with an image, one with items but an empty name and no
    // image, and one as its constructor leaves it.
    for (const CustomLevel& level : {test::SampleLevel("Mine", true), test::SampleLevel("", false), CustomLevel("New")}) {
        EXPECT_EQ(RoundTrip(level), level);
    }
}

TEST(StoredRoundTrip, ListOfFiveHasStorageOfEightWithNullsOrZeroKeysPastItsSize) {
    std::vector<uint8_t> bytes;
    const CustomLevel level = test::SampleLevel("Mine", true);
    EXPECT_EQ(RoundTrip(level, &bytes).LevelItemsInfo.size(), 5u);
    auto doc = nrbf::Parse(bytes);
    ASSERT_TRUE(doc);
    // Keeps the last array of references found. That is enough here because a level holds just
    // one, the storage of its items.
    const nrbf::Object* storage = nullptr;
    for (const nrbf::Object& o : doc.Value().Objects)
        if (o.Kind == nrbf::ObjectKind::ReferenceArray) storage = &o;
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->Length, 8u);
    // Length counts elements and Count counts parsed values, in which a run of nulls is a single
    // value. Five items in a storage of eight therefore end with one null value whose payload is
    // the run length, 8 - 5 = 3.
    const nrbf::Value last = doc.Value().Values[storage->First + storage->Count - 1];
    EXPECT_TRUE(last.IsNull());
    EXPECT_EQ(last.Payload(), 3u);

    Replay r;
    // Five keys need a storage of eight, like the items above. Keys are values and cannot be null,
    // so the spare places hold zero keys.
    r.Curves.push_back({"Doll", {}, "x", {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}});
    const auto replayBytes = StoredObjects::Write(r);
    ASSERT_TRUE(replayBytes);
    auto replayDoc = nrbf::Parse(replayBytes.Value());
    ASSERT_TRUE(replayDoc);
    for (const nrbf::Object& o : replayDoc.Value().Objects) {
        if (o.Kind != nrbf::ObjectKind::ReferenceArray || o.Length == 0) continue;
        // For an array of references Info is an index into Members, not into Layouts as it is for
        // a class object. The check passes over the storages of the replay's other lists.
        if (replayDoc.Value().Text(replayDoc.Value().Members[o.Info].TypeName) != "ReplaySystem.Models.ReplayKey") continue;
        EXPECT_EQ(o.Length, 8u);
        EXPECT_EQ(o.Count, 8u);  // eight key records, the last three zero
    }
    EXPECT_EQ(RoundTrip(r), r);
}

TEST(StoredRoundTrip, ReplaysOfBuiltInAndCustomLevels) {
    const Replay builtIn = test::SampleReplay(false);
    std::vector<uint8_t> bytes;
    const Replay back = RoundTrip(builtIn, &bytes);
    EXPECT_EQ(back, builtIn);
    EXPECT_FALSE(back.CustomLevel.has_value());
    // Event parameters keep their form: float, string, null, empty string.
    ASSERT_EQ(back.Events.size(), 4u);
    EXPECT_EQ(std::get<float>(back.Events[0].MethodParameter), 0.25f);
    EXPECT_EQ(std::get<std::string>(back.Events[1].MethodParameter), "3.5_1;2;0");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(back.Events[2].MethodParameter));
    EXPECT_EQ(std::get<std::string>(back.Events[3].MethodParameter), "");

    // Equal values alone would not show whether strings are shared, so the parsed stream is
    // examined too. "Doll/head" serves two curves and two events and must still be there only
    // once. The two type holders are those of the transform and score curves; the curve without a
    // type adds none.
    auto doc = nrbf::Parse(bytes);
    ASSERT_TRUE(doc);
    // Property names shared by several curves are written once, then referred to.
    EXPECT_EQ(CountStrings(doc.Value(), "localPosition.x"), 1u);
    EXPECT_EQ(CountStrings(doc.Value(), "Doll/head"), 1u);
    // All curves of one component kind refer to one type holder.
    EXPECT_EQ(ObjectsOfClass(doc.Value(), "System.RuntimeTypeHolder").size(), 2u);

    const Replay custom = test::SampleReplay(true);
    const Replay customBack = RoundTrip(custom);
    EXPECT_EQ(customBack, custom);
    ASSERT_TRUE(customBack.CustomLevel);
    EXPECT_FALSE(customBack.CustomLevel->Image);
    EXPECT_FALSE(customBack.CustomLevel->Time.IsSet());
}

TEST(StoredRoundTrip, DismountDataWithAndWithoutSpawns) {
    // Without spawns the list must come back unset, not empty, and the vehicle name likewise, so
    // both forms of each optional member are covered.
    for (const bool spawns : {false, true}) {
        const DismountData d = test::SampleDismount(spawns);
        const DismountData back = RoundTrip(d);
        EXPECT_EQ(back, d);
        EXPECT_EQ(back.SpawnedIds.has_value(), spawns);
        // A null name and an empty one are different values, and the sample has them side by side
        // so that mixing them up shows.
        EXPECT_FALSE(back.PropNames[1].has_value());
        EXPECT_EQ(back.PropNames[2], std::optional<std::string>(""));
    }
}

TEST(StoredRoundTrip, BackupWithEverythingIncludingAReplayThatWasMissing) {
    const Backup b = test::SampleBackup();
    std::vector<uint8_t> bytes;
    const Backup back = RoundTrip(b, &bytes);
    EXPECT_EQ(back, b);
    ASSERT_EQ(back.Replays.size(), 3u);
    // A missing replay is stored as a null value under its key. The pair has to stay in the list,
    // or the later entries would move up and the name would be lost.
    EXPECT_FALSE(back.Replays[1].second.has_value());
    EXPECT_FALSE(back.ReplaysData[2].second.has_value());

    auto doc = nrbf::Parse(bytes);
    ASSERT_TRUE(doc);
    // A filled dictionary has four members, the last its pairs.
    for (const nrbf::Object* o : ObjectsOfClass(doc.Value(), "System.Collections.Generic.Dictionary`2"))
        EXPECT_EQ(doc.Value().Layouts[o->Info].MemberCount, 4u);
}

TEST(StoredRoundTrip, EmptyBackupHasThreeMemberDictionariesAndReadsBackEmpty) {
    const Backup b(100, 0, 0, 0);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(RoundTrip(b, &bytes), b);
    auto doc = nrbf::Parse(bytes);
    ASSERT_TRUE(doc);
    const auto dictionaries = ObjectsOfClass(doc.Value(), "System.Collections.Generic.Dictionary`2");
    // All five dictionaries are written even when empty. Each has three members because the one
    // for the pairs is left out, where a filled one has four.
    EXPECT_EQ(dictionaries.size(), 5u);
    for (const nrbf::Object* o : dictionaries) EXPECT_EQ(doc.Value().Layouts[o->Info].MemberCount, 3u);
}

TEST(StoredRoundTrip, EmptyListsShareOneEmptyStorage) {
    Backup b;
    // Three levels without items give three empty lists. They may all refer to a single array of
    // length zero, because nothing is ever stored in it.
    b.Customlevels = {CustomLevel("a"), CustomLevel("b"), CustomLevel("c")};
    std::vector<uint8_t> bytes;
    EXPECT_EQ(RoundTrip(b, &bytes), b);
    auto doc = nrbf::Parse(bytes);
    ASSERT_TRUE(doc);
    size_t emptyArrays = 0;
    for (const nrbf::Object& o : doc.Value().Objects)
        if (o.Kind == nrbf::ObjectKind::ReferenceArray && o.Length == 0) ++emptyArrays;
    EXPECT_EQ(emptyArrays, 1u);
}

TEST(StoredRoundTrip, OddValuesSurvive) {
    Replay r;
    const float nan = std::nanf("");
    // The keys cover negative zero, a value near the float maximum, the smallest denormal and a
    // tiny negative number. Negative zero equals zero, so a sign lost in reading would pass the
    // equality check and show only in the byte comparison of RoundTrip.
    r.Curves.push_back({"Ωμέγα/日本", {}, "m_Color.a", {{-0.0f, 3.4e38f}, {1e-45f, -1e-30f}}});
    // 300 characters exceed the 127 that fit in a one-byte length, so the prefix takes two bytes,
    // 0xAC 0x02.
    r.Events.push_back({-1, std::string(300, 'x'), "Play", 1e-45f});
    std::vector<uint8_t> bytes;
    EXPECT_EQ(RoundTrip(r, &bytes), r);
    r.Events[0].MethodParameter = nan;  // NaN keeps its bits, though it equals nothing
    // Writes and reads without RoundTrip, because an equality check on the whole replay would fail
    // on the NaN even when it survived.
    const auto written = StoredObjects::Write(r);
    ASSERT_TRUE(written);
    const auto back = StoredObjects::ReadAs<Replay>(written.Value());
    ASSERT_TRUE(back);
    EXPECT_TRUE(std::isnan(std::get<float>(back.Value().Events[0].MethodParameter)));

    DismountData d;
    d.DollName = "bad \xFF utf8";  // written as the replacement character, as the reference writer does
    const auto db = StoredObjects::Write(d);
    ASSERT_TRUE(db);
    const auto dback = StoredObjects::ReadAs<DismountData>(db.Value());
    ASSERT_TRUE(dback) << dback.Error();
    // The one invalid byte has become the three bytes of U+FFFD, and the text around it is
    // unchanged. The result differs from the input, so an equality check would not fit here
    // either.
    EXPECT_EQ(dback.Value().DollName, "bad \xEF\xBF\xBD utf8");
}

TEST(StoredRoundTrip, AnyRootReadsBackAsItsOwnClass) {
    const StoredObject roots[] = {test::SampleLevel("x", true), test::SampleReplay(true), test::SampleDismount(true),
                                  test::SampleBackup()};
    for (const StoredObject& root : roots) {
        const auto bytes = StoredObjects::Write(root);
        ASSERT_TRUE(bytes);
        // Nothing tells the untyped read which class to expect. It must find that in the stream,
        // and the equal variant index confirms the choice before the values are compared.
        const auto back = StoredObjects::Read(bytes.Value());
        ASSERT_TRUE(back) << back.Error();
        EXPECT_EQ(back.Value().index(), root.index());
        EXPECT_TRUE(back.Value() == root);
    }
}

TEST(StoredRoundTrip, WritingADictionaryWithAKeyTwiceFails) {
    Backup b;
    // The model keeps dictionaries as lists of pairs, so a repeated key can exist in memory. The
    // writer has to refuse it with an error, as the reader does with such a file.
    b.LevelsRecords = {{"Level 1", 1}, {"Level 1", 2}};
    const auto bytes = StoredObjects::Write(b);
    EXPECT_FALSE(bytes);
    EXPECT_NE(bytes.Error().find("twice"), std::string::npos);
}

}  // namespace
}  // namespace rt
