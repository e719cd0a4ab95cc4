// The encoder's output compared byte for byte with streams built by hand from the format's rules.
#include <gtest/gtest.h>

#include "StreamBuilder.h"
#include "persistence/nrbf/StoredObjects.h"

namespace rt {
namespace {

using test::Auto;
using test::Member;
using test::StreamBuilder;

// Points at the first differing byte, so a failure says where the streams part.
void ExpectSameBytes(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected) {
    size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
    EXPECT_EQ(actual.size(), expected.size());
    EXPECT_EQ(i, expected.size()) << "first difference at byte " << i;
}

TEST(StoredBytes, DismountDataWithNullsInItsStringArray) {
    DismountData d;
    d.Time = {638000000000000000, DateTimeKind::Local};
    d.DollName = "Stick";
    d.LevelName = "Level 1";
    d.PoseIndex = 2;
    d.PropNames = {"Cone", std::nullopt, std::nullopt, "Cone"};
    d.Score = 1234;

    StreamBuilder s;
    s.Header(1).Library(2);  // the game library takes the id after the root
    s.Class(1, "DismountData", test::DismountDataMembers(2), 2);
    s.I64(static_cast<int64_t>(638000000000000000ull | (2ull << 62)));
    s.Str(3, "Stick").Str(4, "Level 1").I32(2).Null().Ref(5).I32(1234).Null();
    s.StringArray(5, 4).Str(6, "Cone").Nulls256(2).Ref(6);  // a string met again is a reference
    s.End();

    const auto bytes = StoredObjects::Write(d);
    ASSERT_TRUE(bytes) << bytes.Error();
    ExpectSameBytes(bytes.Value(), s.Bytes());
}

TEST(StoredBytes, SecondObjectOfAClassIsClassWithIdAndInlineValuesHaveNegativeIds) {
    CustomLevel l("L");
    l.StickmanZonePosition = {1, 2, 3};
    l.IsValid = true;
    l.LevelItemsInfo = {LevelItemInfo("Saw", 1, true, {4, 5, 6}, {0, 0, 90}, {1, 1, 1}),
                        LevelItemInfo("Saw", 2, false, {7, 8, 9}, {0, 0, 0}, {2, 2, 2})};

    StreamBuilder s;
    s.Header(1).Library(2);
    s.Class(1, "CustomLevel", test::CustomLevelMembers(2), 2);
    s.Str(3, "L").Null().I64(0);
    // The first CustomVector3 carries its class; the next ones point at it. Inline ids are negative.
    s.Class(-4, "CustomVector3", test::Vector3Members(), 2).F32(1).F32(2).F32(3);
    s.Ref(5).Bool(true);
    s.ClassWithId(-6, -4).F32(-2).F32(-3).F32(-100);
    s.F32(14);
    // The list, then its storage of capacity 4: two references and a run of two nulls.
    s.Class(5, test::ListOf("LevelItemInfo", test::GAME_LIB), test::ListMembers("LevelItemInfo[]", 2), -1);
    s.Ref(7).I32(2).I32(2);
    s.ClassArray(7, 4, "LevelItemInfo", 2).Ref(8).Ref(9).Nulls256(2);
    s.Class(8, "LevelItemInfo", test::LevelItemInfoMembers(2), 2);
    s.Str(10, "Saw");
    s.ClassWithId(-11, -4).F32(4).F32(5).F32(6);
    s.ClassWithId(-12, -4).F32(0).F32(0).F32(90);
    s.ClassWithId(-13, -4).F32(1).F32(1).F32(1);
    s.I32(1).Bool(true);
    s.ClassWithId(9, 8).Ref(10);
    s.ClassWithId(-14, -4).F32(7).F32(8).F32(9);
    s.ClassWithId(-15, -4).F32(0).F32(0).F32(0);
    s.ClassWithId(-16, -4).F32(2).F32(2).F32(2);
    s.I32(2).Bool(false);
    s.End();

    const auto bytes = StoredObjects::Write(l);
    ASSERT_TRUE(bytes) << bytes.Error();
    ExpectSameBytes(bytes.Value(), s.Bytes());
}

TEST(StoredBytes, EmptyDictionariesHaveThreeMembersAndShareTheirComparer) {
    const Backup b(5, 0, 0, 0);
    const auto bytes = StoredObjects::Write(b);
    ASSERT_TRUE(bytes) << bytes.Error();

    const std::string dictionary = "System.Collections.Generic.Dictionary`2[[" + test::Q("System.String", test::CORE_LIB) +
                                   "],[" + test::Q("System.Boolean", test::CORE_LIB) + "]]";
    const std::string comparer = "System.Collections.Generic.GenericEqualityComparer`1[[" +
                                 test::Q("System.String", test::CORE_LIB) + "]]";
    StreamBuilder s;
    s.Class(3, dictionary,
            {Member::Prim("Version", test::INT32), Member::Core("Comparer", comparer), Member::Prim("HashSize", test::INT32)},
            -1);
    s.I32(0).Ref(9).I32(0);
    const auto& out = bytes.Value();
    const auto& want = s.Bytes();
    // The first dictionary follows the Backup record and its ten members.
    const auto at = std::search(out.begin(), out.end(), want.begin(), want.end());
    EXPECT_NE(at, out.end());
    // The four dictionaries keyed by string refer to one comparer object, written once with no members.
    StreamBuilder c;
    c.Class(9, comparer, {}, -1);
    const auto& wantComparer = c.Bytes();
    EXPECT_NE(std::search(out.begin(), out.end(), wantComparer.begin(), wantComparer.end()), out.end());
}

}  // namespace
}  // namespace rt
