// Decoding untrusted input: other valid record orders and forms are read, anything that breaks the
// format is refused with a reason, and no input makes the decoder crash or allocate without bound.
#include <gtest/gtest.h>

#include <functional>

#include "AllocationCounter.h"
#include "StoredSamples.h"
#include "StreamBuilder.h"
#include "platform/core/Random.h"
#include "persistence/nrbf/StoredObjects.h"

namespace rt {
namespace {

using test::Auto;
using test::CORE_LIB;
using test::GAME_LIB;
using test::Member;
using test::StreamBuilder;
using Values = std::function<void(StreamBuilder&)>;

// A DismountData with the given member values (header, library and class record included).
std::vector<uint8_t> Dismount(const Values& values, std::vector<Member> members = test::DismountDataMembers(2)) {
    // The header names object 1 as the root and the class record takes id 1 and library 2, so the
    // member values follow at once. The callback must write them in the order of the member list,
    // since the stream carries no names beside the values. A test that changes the list has to
    // change its values to match, and the ids 1 and 2 are taken.
    StreamBuilder s;
    s.Header(1).Library(2).Class(1, "DismountData", members, 2);
    values(s);
    return s.End().Bytes();
}
// The eight values in member order are time, doll name, level name, pose, vehicle name, prop
// names, score and spawned ids. The strings define ids 3 and 4. A score of 7 and nulls for the
// optional members give a complete object, so a case built on it fails only through what it
// changes.
void PlainDismountValues(StreamBuilder& s) {
    s.I64(0).Str(3, "Doll").Str(4, "Level").I32(0).Null().Null().I32(7).Null();
}

// A custom level whose item list has the given size and whose storage (id 7) the callback writes.
std::vector<uint8_t> Level(int32_t size, const Values& storage) {
    // The first vector is written in full as object -4, and the camera position reuses its layout
    // through ClassWithId(-6, -4). The list object comes after the level that refers to it as 5.
    // Its three values are the storage reference, the size and a version number, so size and
    // storage can be made to disagree. Ids 1 to 5 and 7 are taken, which leaves 8 and up for the
    // callback.
    StreamBuilder s;
    s.Header(1).Library(2).Class(1, "CustomLevel", test::CustomLevelMembers(2), 2);
    s.Str(3, "L").Null().I64(0).Class(-4, "CustomVector3", test::Vector3Members(), 2).F32(0).F32(5).F32(0);
    s.Ref(5).Bool(false).ClassWithId(-6, -4).F32(0).F32(0).F32(0).F32(14);
    s.Class(5, test::ListOf("LevelItemInfo", GAME_LIB), test::ListMembers("LevelItemInfo[]", 2), -1);
    s.Ref(7).I32(size).I32(0);
    storage(s);
    return s.End().Bytes();
}
void Item(StreamBuilder& s, int32_t id) {
    // Works only inside the storage callback of Level, because its three vectors reuse the layout
    // that object -4 defines there. The other ids are derived from the item's own to stay
    // distinct: item 8 gets name 1008 and vectors -2008, -3008 and -4008.
    s.Class(id, "LevelItemInfo", test::LevelItemInfoMembers(2), 2).Str(id + 1000, "Saw");
    s.ClassWithId(-(id + 2000), -4).F32(1).F32(2).F32(3).ClassWithId(-(id + 3000), -4).F32(0).F32(0).F32(0);
    s.ClassWithId(-(id + 4000), -4).F32(1).F32(1).F32(1).I32(3).Bool(true);
}

std::vector<Member> BackupMembers() {
    // Builds a generic type name whose two arguments are each bracketed with their library, so
    // that key and value types can come from different libraries.
    auto dict = [](std::string_view k, std::string_view kl, std::string_view v, std::string_view vl) {
        return "System.Collections.Generic.Dictionary`2[[" + test::Q(k, kl) + "],[" + test::Q(v, vl) + "]]";
    };
    // BackupSharingOneLevel writes its values in exactly this order: four numbers, then six
    // references. Moving an entry here shifts the meaning of every value after it.
    return {Member::Prim(Auto("Coins"), test::INT32), Member::Prim(Auto("GoalIndex"), test::INT32),
            Member::Prim(Auto("GoalValue"), test::SINGLE), Member::Prim(Auto("PlayedTime"), test::INT32),
            Member::Core(Auto("ItemBuyStatus"), dict("System.String", CORE_LIB, "System.Boolean", CORE_LIB)),
            Member::Core(Auto("Customlevels"), test::ListOf("CustomLevel", GAME_LIB)),
            Member::Core(Auto("LevelsRecords"), dict("System.String", CORE_LIB, "System.Int32", CORE_LIB)),
            Member::Core(Auto("Replays"), dict("System.String", CORE_LIB, "ReplaySystem.Models.Replay", GAME_LIB)),
            Member::Core(Auto("ReplaysData"), dict("System.String", CORE_LIB, "DismountData", GAME_LIB)),
            Member::Core(Auto("Statistics"), dict("StatisticsName", GAME_LIB, "System.Int32", CORE_LIB))};
}

// A backup whose custom level list holds `references` references to one level with an image.
std::vector<uint8_t> BackupSharingOneLevel(int32_t references, int32_t imageSize) {
    // The level is object 5, written once with its image, and each list element is a five-byte
    // reference to it. With 20000 references and an image of 100000 bytes the file is about 200
    // KB, while a copy of the level for each element would need about 2 GB for the images alone.
    StreamBuilder s;
    s.Header(1).Library(2).Class(1, "Backup", BackupMembers(), 2);
    // The only container present is the custom level list, the sixth member, as a reference to
    // object 3. The other five are null, which the decoder has to read as empty.
    s.I32(5).I32(0).F32(0).I32(0).Null().Ref(3).Null().Null().Null().Null();
    s.Class(3, test::ListOf("CustomLevel", GAME_LIB), test::ListMembers("CustomLevel[]", 2), -1);
    s.Ref(4).I32(references).I32(references);
    s.ClassArray(4, references, "CustomLevel", 2);
    for (int32_t i = 0; i < references; ++i) s.Ref(5);
    s.Class(5, "CustomLevel", test::CustomLevelMembers(2), 2);
    s.Str(6, "Shared").Ref(7).I64(0).Class(-8, "CustomVector3", test::Vector3Members(), 2).F32(0).F32(5).F32(0);
    s.Null().Bool(true).ClassWithId(-9, -8).F32(0).F32(0).F32(0).F32(14);
    // Record type 15 is an array of primitives: id, length, element type, then the raw elements.
    // It has the id 7 that the level's image member refers to.
    s.U8(15).I32(7).I32(imageSize).U8(test::BYTE);
    for (int32_t i = 0; i < imageSize; ++i) s.U8(static_cast<uint8_t>(i));
    return s.End().Bytes();
}

// Changes the first match only, so the pattern must be long enough to hit the intended place. The
// offset is kept as a number because erasing invalidates the iterator, and the two byte runs may
// differ in length. A failed ASSERT leaves just this helper, not the test that called it, and
// needs a function returning void.
void Replace(std::vector<uint8_t>& bytes, const std::vector<uint8_t>& from, const std::vector<uint8_t>& to) {
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    ASSERT_NE(at, bytes.end());
    const auto offset = at - bytes.begin();
    bytes.erase(at, at + static_cast<ptrdiff_t>(from.size()));
    bytes.insert(bytes.begin() + offset, to.begin(), to.end());
}

TEST(StoredDecode, SpawnListStorageReadsInJaggedAndInSingleForm) {
    // Array type 1 is the jagged form and 0 the single form. Both describe the same
    // one-dimensional array of arrays here, so one set of expectations serves for both.
    for (const uint8_t arrayType : {1, 0}) {
        StreamBuilder s;
        s.Header(1).Library(2).Class(1, "DismountData", test::DismountDataMembers(2), 2);
        s.I64(0).Str(3, "Doll").Str(4, "Level").I32(1).Str(5, "Bike").Ref(6).I32(10).Ref(7);
        // The first prop name refers back to the vehicle name's string, object 5, and the second
        // is null. The result must therefore be "Bike" and an unset name, not an empty one.
        s.StringArray(6, 2).Ref(5).Null();
        s.Class(7, test::ListOf("System.Int32[]", CORE_LIB), test::ListMembers("System.Int32[][]", -1), -1);
        // The list has size 2 and its storage length 4. The two references fill the used part and
        // a run of two nulls covers the spare capacity, which must not show up in the result.
        s.Ref(8).I32(2).I32(2);
        s.IntArrayArray(8, 4, arrayType).Ref(9).Ref(10).Nulls256(2);
        s.Ints(9, {1, 2, 3}).Ints(10, {});
        const auto d = StoredObjects::ReadAs<DismountData>(s.End().Bytes());
        ASSERT_TRUE(d) << d.Error();
        EXPECT_EQ(d.Value().SpawnedIds, (std::vector<std::vector<int32_t>>{{1, 2, 3}, {}}));
        EXPECT_EQ(d.Value().PropNames, (std::vector<std::optional<std::string>>{"Bike", std::nullopt}));
    }
}

TEST(StoredDecode, AnyRecordOrderMemberOrderAndLibraryPlacementIsRead) {
    // Reversing the members makes the values arrive from last to first, so the test passes only if
    // the decoder matches members by name and not by position.
    std::vector<Member> members = test::DismountDataMembers(2);
    std::reverse(members.begin(), members.end());
    StreamBuilder s;
    s.Header(1).Library(2);
    s.Ints(9, {4});  // objects before the root, and before anything refers to them
    s.Class(7, test::ListOf("System.Int32[]", CORE_LIB), test::ListMembers("System.Int32[][]", -1), -1);
    s.Ref(8).I32(1).I32(1);
    s.IntArrayArray(8, 1, 1).Ref(9);
    s.StringArray(6, 1).Ref(4);  // a string that is defined further on
    s.Class(1, "DismountData", members, 2);
    // These are the values in reversed order: spawned ids, score 5, prop names, no vehicle, pose
    // 2. The level name, doll name and time follow the library record, which must not be counted
    // as a member value.
    s.Ref(7).I32(5).Ref(6).Null().I32(2);
    s.Library(50, "Other, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");  // between members
    s.Str(4, "Level").Str(3, "Doll").I64(0);
    const auto d = StoredObjects::ReadAs<DismountData>(s.End().Bytes());
    ASSERT_TRUE(d) << d.Error();
    EXPECT_EQ(d.Value().DollName, "Doll");
    EXPECT_EQ(d.Value().LevelName, "Level");
    EXPECT_EQ(d.Value().PoseIndex, 2);
    EXPECT_EQ(d.Value().Score, 5);
    EXPECT_EQ(d.Value().PropNames, (std::vector<std::optional<std::string>>{"Level"}));
    EXPECT_EQ(d.Value().SpawnedIds, (std::vector<std::vector<int32_t>>{{4}}));
}

TEST(StoredDecode, SharedObjectsAreReadAsCopiesAndMissingContainersAsEmpty) {
    // Three references lead to one stored level with an image of 10 bytes. The model has no
    // sharing, so each list element has to come out as a complete level with its own image.
    const auto b = StoredObjects::ReadAs<Backup>(BackupSharingOneLevel(3, 10));
    ASSERT_TRUE(b) << b.Error();
    ASSERT_EQ(b.Value().Customlevels.size(), 3u);
    EXPECT_EQ(b.Value().Customlevels[0], b.Value().Customlevels[2]);
    EXPECT_EQ(b.Value().Customlevels[1].Image->size(), 10u);
    EXPECT_TRUE(b.Value().Customlevels[0].LevelItemsInfo.empty());  // a null list reads as empty
    EXPECT_TRUE(b.Value().ItemBuyStatus.empty());
}

// The error is a part of the expected message, not the whole of it, so a case can leave out
// wording that it does not test. Both pointers are meant for string literals, which outlive the
// vector of cases.
struct BadCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;
};

// A case should be broken in one way only, because the decoder reports a single reason and an
// earlier fault would hide the one under test. Many cases therefore start from a complete object
// and change one value, or stop right after the bad record, where reading ends anyway.
std::vector<BadCase> BadCases() {
    std::vector<BadCase> cases;
    auto add = [&](const char* name, std::vector<uint8_t> bytes, const char* error) {
        cases.push_back({name, std::move(bytes), error});
    };
    add("empty", {}, "file ends inside the header");
    add("not a header", {5, 1, 2, 3}, "does not start with a serialization header");
    // The header is written by hand to set its version: record type 0, root id 1, header id -1,
    // then major 2 and minor 0.
    add("version", StreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).Bytes(), "unsupported format version 2.0");
    auto noEnd = Dismount(PlainDismountValues);
    // The end record is the single last byte, so dropping it leaves a file whose objects are all
    // complete. Only the check for the end itself can refuse it.
    noEnd.pop_back();
    add("no end", noEnd, "no MessageEnd");
    auto trailing = Dismount(PlainDismountValues);
    trailing.push_back(0);
    add("trailing", trailing, "data after the end of the message");
    add("untyped class record", Dismount([](StreamBuilder& s) { s.I64(0).U8(2); }), "record type 2 (SystemClassWithMembers)");
    add("object array", Dismount([](StreamBuilder& s) { s.I64(0).U8(16).I32(3).I32(0); }), "record type 16 (ArraySingleObject)");
    add("unknown record", StreamBuilder().Header().U8(99).Bytes(), "record type 99");
    add("reference outside", StreamBuilder().Header().Ref(1).End().Bytes(), "MemberReference record outside an object");
    // Object 77 stands as the vehicle name and is never defined. References may point forward, so
    // this can be decided only when the whole stream has been read.
    add("unresolved", Dismount([](StreamBuilder& s) { s.I64(0).Str(3, "D").Str(4, "L").I32(0).Ref(77).Null().I32(0).Null(); }),
        "reference to object 77");
    // Unlike a plain reference, a record that borrows a layout cannot point forward: without the
    // layout of class 5 the reader does not know how many bytes of values follow.
    add("class id first", StreamBuilder().Header().ClassWithId(1, 5).End().Bytes(), "not defined before it");
    add("id twice", Dismount([](StreamBuilder& s) { s.I64(0).Str(3, "D").Str(3, "L").I32(0).Null().Null().I32(0).Null(); }),
        "object id 3 is used twice");
    add("missing root", StreamBuilder().Header(8).End().Bytes(), "root object 8 is missing");
    add("foreign root", StreamBuilder().Header().Library(2).Class(1, "Foo", {}, 2).End().Bytes(), "none of the stored classes");
    auto wrongKind = test::DismountDataMembers(2);
    // Index 6 is the score. Single and Int32 both take four bytes, so the stream still parses to
    // its end and the refusal has to come from comparing the declared member type.
    wrongKind[6].Primitive = test::SINGLE;
    add("wrong member kind", Dismount(PlainDismountValues, wrongKind),
        "member <Score>k__BackingField of DismountData is Primitive Single, expected Primitive Int32");
    // The last member goes from the list and its value from the callback, which keeps the stream
    // itself well formed. Only the mapping to DismountData can notice the gap.
    auto missing = test::DismountDataMembers(2);
    missing.pop_back();
    add("missing member", Dismount([](StreamBuilder& s) { s.I64(0).Str(3, "D").Str(4, "L").I32(0).Null().Null().I32(0); }, missing),
        "DismountData has no member <SpawnedIds>k__BackingField");
    add("string is an array", Dismount([](StreamBuilder& s) { s.I64(0).Ints(3, {1}).Str(4, "L").I32(0).Null().Null().I32(0).Null(); }),
        "member <DollName>k__BackingField: expected a string, found an array of Int32");
    add("null run as member", Dismount([](StreamBuilder& s) { s.I64(0).Nulls256(2); }), "ObjectNullMultiple256 outside an array");
    // The prop names are an array of length 2 followed by a run of 3 nulls. Accepting the run
    // would write one element past the end of the array.
    add("null run too long", Dismount([](StreamBuilder& s) {
            s.I64(0).Str(3, "D").Str(4, "L").I32(0).Null().Ref(5).I32(0).Null().StringArray(5, 2).Nulls256(3);
        }),
        "run of nulls longer than the rest of its array");
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is not a continuation byte. The length of 2
    // is correct, so only the text check can refuse the string.
    add("not utf8", Dismount([](StreamBuilder& s) { s.I64(0).U8(6).I32(3).U8(2).U8(0xC3).U8(0x28); }), "text is not UTF-8");
    // A string length is stored seven bits to a byte, with the high bit saying that more follows.
    // A 32-bit length fits in five bytes, so a fifth byte with that bit still set can never be
    // valid.
    add("bad string length", Dismount([](StreamBuilder& s) { s.I64(0).U8(6).I32(3).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF); }),
        "bad string length");
    // The top two bits of a stored time are its kind and the low 62 its ticks. With all 62 set the
    // ticks are about 4.6e18, beyond the .NET maximum of about 3.16e18.
    add("time range", Dismount([](StreamBuilder& s) { s.I64(INT64_C(0x3FFFFFFFFFFFFFFF)).Str(3, "D").Str(4, "L").I32(0).Null().Null().I32(0).Null(); }),
        "time out of range");
    // Written by hand as record type 7 with array type 2, rank 2 and one length for each
    // dimension.
    add("rectangular", Dismount([](StreamBuilder& s) {
            s.I64(0).Str(3, "D").Str(4, "L").I32(0).Null().Null().I32(0).Ref(5);
            s.U8(7).I32(5).U8(2).I32(2).I32(1).I32(1).U8(7).U8(test::INT32);
        }),
        "array type 2 is not used");
    // The class record claims a million members and the file ends right after the count. The count
    // has to be compared with the bytes left before anything is reserved for it.
    add("huge member count", StreamBuilder().Header().Library(2).U8(5).I32(1).Text("X").I32(1000000).Bytes(),
        "member count larger than the file");
    // INT32_MAX four-byte elements would need about 8 GB, but a single one follows. The length
    // must be checked against the input before storage is allocated.
    add("huge array", Dismount([](StreamBuilder& s) { s.I64(0).U8(15).I32(3).I32(INT32_MAX).U8(test::INT32).I32(1); }),
        "file ends inside the elements of an array");
    add("undeclared library", StreamBuilder().Header().Class(1, "DismountData", test::DismountDataMembers(9), 9).Bytes(),
        "undeclared library 9");
    add("list larger than storage", Level(3, [](StreamBuilder& s) { s.ClassArray(7, 2, "LevelItemInfo", 2).Nulls256(2); }),
        "size 3 exceeds its storage of 2");
    add("negative list size", Level(-1, [](StreamBuilder& s) { s.ClassArray(7, 0, "LevelItemInfo", 2); }), "negative size");
    // Size 2 makes both elements count. The first refers to a complete item that follows the
    // array, so the refusal is about the second, whose index in the message is 1 because counting
    // starts at zero. A null beyond the list's size would be fine.
    add("null item", Level(2, [](StreamBuilder& s) { s.ClassArray(7, 2, "LevelItemInfo", 2).Ref(8).Null(); Item(s, 8); }),
        "item 1 is null");
    // Object 3 is the level's name, a string that exists and resolves, so the fault is its kind
    // and not a dangling reference.
    add("item of another class", Level(1, [](StreamBuilder& s) { s.ClassArray(7, 1, "LevelItemInfo", 2).Ref(3); }),
        "a level item: expected an object, found a string");
    // The one element is null, yet the expected reason is the array's declared element type and
    // not the null.
    add("storage of another type", Level(1, [](StreamBuilder& s) { s.ClassArray(7, 1, "CustomLevel", 2).Null(); }),
        "its storage is an array");
    {
        auto bytes = Level(0, [](StreamBuilder& s) { s.ClassArray(7, 0, "LevelItemInfo", 2); });
        // The level's IsValid byte follows the list reference (09 05 00 00 00).
        Replace(bytes, {9, 5, 0, 0, 0, 0}, {9, 5, 0, 0, 0, 2});
        add("boolean", bytes, "Boolean value other than 0 or 1");
    }
    {
        // The event's parameter is a primitive record: 8, then 11 for Single, then the bytes of
        // 1.0f, which is 0x3F800000 in little-endian order. The replacement has the same length
        // and declares Int32 with the value 1, so nothing after it shifts.
        Replay r;
        r.Events.push_back({0, "a", "b", 1.0f});
        auto bytes = StoredObjects::Write(r).Value();
        Replace(bytes, {8, 11, 0, 0, 128, 63}, {8, 8, 1, 0, 0, 0});
        add("event parameter", bytes, "expected a Single, a string or null, found a primitive Int32 value");
    }
    {
        // The writer refuses a repeated key, so the duplicate has to be made in the finished
        // bytes. The pattern is the length prefix 1 and the letter, which turns the key "b" into a
        // second "a".
        Backup b;
        b.LevelsRecords = {{"a", 1}, {"b", 2}};
        auto bytes = StoredObjects::Write(b).Value();
        auto twice = bytes;
        Replace(twice, {1, 'b'}, {1, 'a'});
        add("key twice", twice, "a key is there twice");
        auto nullKey = bytes;
        const std::vector<uint8_t> text = {1, 'b'};
        const auto at = std::search(nullKey.begin(), nullKey.end(), text.begin(), text.end());
        const auto record = at - 5;  // the record type and the string's id come before its text
        // The string record takes seven bytes: five before the text, then the length and the
        // letter. All seven are erased and one ObjectNull byte goes in their place, so the pair
        // still has exactly one record for its key.
        nullKey.insert(nullKey.erase(record, at + 2), 10);  // ObjectNull in its place
        add("null key", nullKey, "a dictionary key is null");
    }
    {
        Backup b;
        b.Replays = {{"r", Replay{}}};
        auto bytes = StoredObjects::Write(b).Value();
        // Point the pair's value back at the backup itself.
        const std::vector<uint8_t> key = {1, 'r', 9};
        // The pattern is the key's text followed by 9, the type byte of the reference that holds
        // the pair's value. The four bytes after it are the object id, and overwriting them in
        // place keeps the length of the file.
        const auto at = std::search(bytes.begin(), bytes.end(), key.begin(), key.end());
        const int32_t root = 1;
        std::memcpy(&*(at + 3), &root, 4);
        add("cycle", bytes, "cyclic reference back to object 1");
    }
    {
        // Each record is the "next" value of the one before it, with ids from -2 down to -101, and
        // borrows the layout of object 1. The chain never closes and has no end record, because
        // the limit of 64 must stop the reader before it gets there.
        StreamBuilder s;
        s.Header().Library(2).Class(1, "Deep", {Member::Game("next", "Deep", 2)}, 2);
        for (int i = 0; i < 100; ++i) s.ClassWithId(-2 - i, 1);
        add("deep", s.Bytes(), "nested more than 64 deep");
    }
    return cases;
}

TEST(StoredDecode, BrokenStreamsAreRefusedWithTheirReason) {
    for (const BadCase& c : BadCases()) {
        // Uses the untyped read, so that the refusal comes from the stream or the model and not
        // from asking for a certain root class.
        const auto r = StoredObjects::Read(c.bytes);
        ASSERT_FALSE(r) << c.name;
        EXPECT_NE(r.Error().find(c.error), std::string::npos) << c.name << ": " << r.Error();
    }
}

TEST(StoredDecode, AFileOfAnotherRootClassIsRefusedByTypedRead) {
    const auto bytes = StoredObjects::Write(test::SampleDismount(false)).Value();
    const auto r = StoredObjects::ReadAs<Replay>(bytes);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.Error(), "the file holds a DismountData, not a ReplaySystem.Models.Replay");
    // The same bytes read well as their own class, which shows that the refusal above was about
    // the requested type alone.
    EXPECT_TRUE(StoredObjects::ReadAs<DismountData>(bytes));
}

TEST(StoredDecode, EveryTruncationIsRefused) {
    const auto bytes = StoredObjects::Write(test::SampleBackup()).Value();
    // Runs from the empty file to the file without its last byte. That byte is the end record, so
    // even the longest prefix is incomplete, and no cut at a record boundary may pass as a shorter
    // valid file.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const auto r = StoredObjects::Read(std::span(bytes.data(), n));
        ASSERT_FALSE(r) << n;
        ASSERT_FALSE(r.Error().empty());
    }
}

TEST(StoredDecode, DamagedFilesNeverCrashAndWhatReadsWritesAgain) {
    const StoredObject roots[] = {test::SampleLevel("x", true), test::SampleReplay(true), test::SampleDismount(true),
                                  test::SampleBackup()};
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced. Four
    // roots with 1500 rounds each give 6000 damaged files.
    RandomGenerator random(7);
    int readable = 0;
    for (const StoredObject& root : roots) {
        const auto original = StoredObjects::Write(root).Value();
        for (int round = 0; round < 1500; ++round) {
            auto bytes = original;
            const int changes = random.Range(1, 5);
            for (int c = 0; c < changes; ++c) {
                const auto at = static_cast<size_t>(random.Range(0, static_cast<int>(bytes.size())));
                bytes[at] = static_cast<uint8_t>(random.Next());
            }
            const auto r = StoredObjects::Read(bytes);
            // A refusal is a good outcome here. What counts is that the call returns, and that
            // anything accepted passes the stricter checks below.
            if (!r) continue;
            ++readable;
            // Whatever the reader accepts must also be writable, so the two have to agree on their
            // rules, such as the one against repeated dictionary keys.
            const auto again = StoredObjects::Write(r.Value());
            ASSERT_TRUE(again) << again.Error();
            const auto back = StoredObjects::Read(again.Value());
            ASSERT_TRUE(back) << back.Error();
            // Compares bytes rather than objects, because damage can turn a float into NaN, which
            // is not equal to itself. The comparison is with the first rewrite and not with the
            // damaged input, which may be readable without being in the writer's own form.
            ASSERT_EQ(StoredObjects::Write(back.Value()).Value(), again.Value());
        }
    }
    // Without this the checks in the loop could pass because every damaged file was refused and
    // none of them ever ran.
    EXPECT_GT(readable, 0);  // some damage only changes values
}

TEST(StoredDecode, MemoryStaysWithinASmallMultipleOfTheFile) {
    struct Bomb {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    std::vector<Bomb> bombs = {
        {"shared level", BackupSharingOneLevel(20000, 100000), "more than 16 times the size of the file"},
        {"null prop names", Dismount([](StreamBuilder& s) {
             // One short record of nulls stands for INT32_MAX elements, so a file of well under a
             // kilobyte asks for billions of optional strings. The amount to be built has to be
             // limited, not just the length compared with the input.
             s.I64(0).Str(3, "D").Str(4, "L").I32(0).Null().Ref(5).I32(0).Null().StringArray(5, INT32_MAX).Nulls(INT32_MAX);
         }),
         "more than 16 times"},
        {"null items", Level(INT32_MAX, [](StreamBuilder& s) { s.ClassArray(7, INT32_MAX, "LevelItemInfo", 2).Nulls(INT32_MAX); }),
         "more than 16 times"},
        {"long key storage", Level(0, [](StreamBuilder& s) {
             // The array claims INT32_MAX elements and holds only the start of one, without its
             // two floats. Reserving key storage from the claimed length would fail long before
             // the end of the file is noticed.
             s.ClassArray(7, INT32_MAX, "ReplaySystem.Models.ReplayKey", 2);
             s.Class(-8, "ReplaySystem.Models.ReplayKey", {Member::Prim("Time", test::SINGLE), Member::Prim("Value", test::SINGLE)}, 2);
         }),
         "file ends"},
    };
    // One byte of input per member value is the parser's densest case.
    StreamBuilder flags;
    // A thousand flags in each of 1001 objects make about a million values of one byte each. The
    // stream is well formed and is refused only for its root class, so the peak covers a complete
    // parse.
    std::vector<Member> booleans;
    for (int i = 0; i < 1000; ++i) booleans.push_back(Member::Prim("b" + std::to_string(i), test::BOOLEAN));
    flags.Header().Library(2).Class(1, "Flags", booleans, 2);
    for (int i = 0; i < 1000; ++i) flags.Bool(false);
    for (int o = 0; o < 1000; ++o) {
        flags.ClassWithId(2 + o, 1);
        for (int i = 0; i < 1000; ++i) flags.Bool(true);
    }
    bombs.push_back({"flags", flags.End().Bytes(), "none of the stored classes"});
    for (const Bomb& b : bombs) {
        // The peak starts after the input has been built, so that only the read is measured. The
        // limit is 24 times the file plus 2 MiB, and that fixed part covers small files, where
        // constant costs outweigh any multiple of the size.
        test::AllocationPeak peak;
        const auto r = StoredObjects::Read(b.bytes);
        ASSERT_FALSE(r) << b.name;
        EXPECT_NE(r.Error().find(b.error), std::string::npos) << b.name << ": " << r.Error();
        EXPECT_LT(peak.Peak(), 24 * b.bytes.size() + (size_t{2} << 20)) << b.name;
    }
    // A real replay of about ten megabytes decodes within a few times its size.
    Replay big;
    // 600 keys round up to a storage of 1024 for each curve, which makes 614,400 key records of 17
    // bytes (a type, two ids and two floats), about 10.4 MB. Ten curves share each path, as the
    // curves of one part do.
    for (int c = 0; c < 600; ++c) {
        ReplayCurve curve{"Doll/part" + std::to_string(c / 10), TypeReference::GameType("Vehicle"), "localPosition.x", {}};
        for (int k = 0; k < 600; ++k) curve.Keys.push_back({k / 15.0f, static_cast<float>(k)});
        big.Curves.push_back(std::move(curve));
    }
    const auto bytes = StoredObjects::Write(big).Value();
    test::AllocationPeak peak;
    const auto back = StoredObjects::ReadAs<Replay>(bytes);
    ASSERT_TRUE(back);
    // The limit is much tighter than for the hostile files and has no fixed part, so keeping a
    // bulky intermediate form of each key would already break it.
    EXPECT_LT(peak.Peak(), 4 * bytes.size());
}

}  // namespace
}  // namespace rt
