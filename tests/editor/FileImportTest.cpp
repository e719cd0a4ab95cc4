// Files dropped on the game's window, through SDL's own drop event: each kind is imported under a
// free name and listed, a backup is restored only after the player agrees, and a file that does
// not decode or holds another kind is refused with its reason, changing nothing.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "../ui/MenuScene.h"
#include "editor/FileImport.h"
#include "localization/FormatText.h"
#include "persistence/nrbf/StoredObjects.h"
#include "platform/render/Window.h"
#include "platform/ui/Text.h"
#include "replay/ReplayManager.h"
#include "ui/MessageBox.h"

namespace rt::test {
namespace {

namespace fs = std::filesystem;

// Each test writes source files into a folder of its own, drops them through SDL's event queue and
// reads the message box that follows. The menu has to be loaded before watching starts, since the
// answers appear in its message box.
class FileImportTest : public MenuScene {
protected:
    void SetUp() override {
        MenuScene::SetUp();
        Window::SetEventHandler([](const SDL_Event& e) { Input::FeedEvent(e); });
        // The sources lie beside the data folder and not in it, so writing them never counts as a
        // change in DataFiles.
        outside = _folder + "-outside";
        fs::create_directories(outside);
        Load();
        FileImport::Watch();
    }
    void TearDown() override {
        // The handler is taken off again because the window outlives the test.
        Window::SetEventHandler(nullptr);
        fs::remove_all(outside);
        MenuScene::TearDown();
    }
    // As the desktop hands a drop to the window. A real window only for the drop: drawing
    // into one is slow where there is no display.
    void DropOnWindow(const std::string& path) {
        Window::Close();
        ASSERT_TRUE(Window::Open(WindowSettings{"drop", 64, 64, false, false})) << SDL_GetError();
        SDL_Event e{};
        e.type = SDL_DROPFILE;
        // SDL's drop event hands its string to the receiver, who releases it with SDL_free, so the
        // path must be a copy made by SDL's allocator.
        e.drop.file = SDL_strdup(path.c_str());
        // SDL_PushEvent returns 1 only when the event was queued; 0 means that a filter dropped
        // it.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        Window::PumpEvents();
        Window::Close();
        // The headless window comes back at its usual size before the frames run, and the 40
        // frames let the import finish and its box open.
        Window::OpenHeadless(1520, 720);
        Frames(40);
    }
    static std::string BoxText() {
        // A missing box gives a text that matches no message, so the comparison fails readably
        // instead of using a null instance.
        if (!MessageBox::IsShowing()) return "(no box)";
        return MessageBox::Instance()->GetGameObject().FindChild("Window/Text")->GetComponent<Text>()->GetText();
    }
    void Close(bool ok = true) {
        ok ? MessageBox::Instance()->PressOk() : MessageBox::Instance()->PressCancel();
        Frames(40);
    }
    std::string Write(const std::string& file, const std::vector<uint8_t>& bytes) {
        // The returned path is what gets dropped. Descriptions are written next to their replay
        // under the same stem and are never dropped themselves.
        const std::string path = outside + "/" + file;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    template <class T>
    static std::vector<uint8_t> Bytes(const T& value) {
        auto bytes = StoredObjects::Write(value);
        EXPECT_TRUE(bytes);
        return bytes.Value();
    }
    static Replay AReplay() {
        Replay r;
        r.Events.push_back({0.5f, "Doll", "Scream", std::string("1")});
        return r;
    }
    static DismountData ADescription() {
        DismountData d;
        d.DollName = "Simple";
        d.LevelName = "Simple Stairs";
        d.Score = 77;
        return d;
    }
    // Every file under the data folder, with its size: what "nothing changed" compares.
    std::set<std::pair<std::string, uintmax_t>> DataFiles() const {
        // An ordered set makes two listings comparable whatever order the directory is walked in.
        // The preferences database is left out, as it may change without an import.
        std::set<std::pair<std::string, uintmax_t>> files;
        for (const auto& e : fs::recursive_directory_iterator(_folder))
            if (e.is_regular_file() && e.path().filename() != "prefs.sqlite")
                files.emplace(fs::relative(e.path(), _folder).string(), e.file_size());
        return files;
    }
    std::string outside;
};

TEST_F(FileImportTest, AReplayWithItsDescriptionIsCopiedUnderAFreeNameAndListed) {
    // A replay with this name already exists, so the import has to move on to "Big Jump 2" and
    // leave the first one alone.
    ASSERT_TRUE(ReplayManager::SaveReplay("Big Jump", AReplay(), nullptr));
    const std::string rpl = Write("Big Jump.rpl", Bytes(AReplay()));
    Write("Big Jump.add", Bytes(ADescription()));
    DropOnWindow(rpl);
    EXPECT_EQ(BoxText(), FormatText(Sl::GetValue("ImportedReplayDialog"), {"Big Jump 2"}));
    Close();
    const auto loaded = ReplayManager::LoadReplay("Big Jump 2");
    // Two things are checked: the outer result says that reading worked, the inner value that
    // there was a replay to read.
    ASSERT_TRUE(loaded && loaded.Value());
    EXPECT_EQ(*loaded.Value(), AReplay());
    const auto description = ReplayManager::LoadReplayAdditionalData("Big Jump 2");
    ASSERT_TRUE(description && description.Value());
    EXPECT_EQ(description.Value()->Score, 77);
    // The replay must also appear in the app's list at once, without a restart, and with the
    // description's own data.
    const DismountData* listed = FindValue(App::ReplaysData(), std::string("Big Jump 2"));
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->LevelName, "Simple Stairs");
}

TEST_F(FileImportTest, ALevelIsCopiedIntoTheLevelsFolderAndListed) {
    CustomLevel level("Hill");
    level.IsValid = true;
    // The file's name plays no part: the level is stored as "Hill", the name inside it.
    DropOnWindow(Write("whatever.lvl", Bytes(level)));
    EXPECT_EQ(BoxText(), FormatText(Sl::GetValue("ImportedLevelDialog"), {"Hill"}));
    Close();
    EXPECT_TRUE(fs::exists(_folder + "/CustomLevels/Hill.lvl"));
    ASSERT_EQ(App::CustomLevels().size(), 1u);
    EXPECT_EQ(App::CustomLevels().front().Name, "Hill");

    // The same level dropped again collides with the first copy, so it is stored as "Hill 2".
    DropOnWindow(Write("again.lvl", Bytes(level)));
    Close();
    EXPECT_TRUE(fs::exists(_folder + "/CustomLevels/Hill 2.lvl")) << "an existing level is never overwritten";
}

TEST_F(FileImportTest, ABackupIsRestoredOnlyAfterThePlayerAgrees) {
    SetCoins(5);
    // The coins differ clearly from the 5 already there, so a restore that ran too early would
    // show after the cancel.
    Backup backup(4321, 3, 0, 0);
    const std::string bak = Write("Ragtumble.bak", Bytes(backup));
    DropOnWindow(bak);
    EXPECT_EQ(BoxText(), FormatText(Sl::GetValue("ImportBackupDialog"), {"Ragtumble.bak"}));
    Close(false);
    EXPECT_EQ(Coins(), 5) << "cancel changes nothing";

    // Cancelling ends the request, so the file has to be dropped a second time to be restored.
    DropOnWindow(bak);
    Close(true);
    EXPECT_EQ(Coins(), 4321);
    EXPECT_EQ(App::UserData().GoalIndex.Value(), 3);
}

TEST_F(FileImportTest, FilesThatDoNotHoldWhatTheirNameSaysAreRefusedAndNothingChanges) {
    const std::vector<uint8_t> replay = Bytes(AReplay());
    std::vector<uint8_t> fuzzed = replay;
    std::mt19937 random(11);
    // The fixed seed damages the same bytes on each run. The XOR value lies between 1 and 255 and
    // is never 0, so every hit really changes its byte.
    for (int i = 0; i < 40; ++i) fuzzed[random() % fuzzed.size()] ^= static_cast<uint8_t>(1 + random() % 255);
    // Damage could by chance leave a file that still decodes; the test stops here then, as the
    // case would prove nothing.
    ASSERT_FALSE(StoredObjects::Read(fuzzed)) << "the mutation must break the file for this case";
    std::vector<uint8_t> noise(300);
    for (auto& b : noise) b = static_cast<uint8_t>(random());
    const std::string kindReplay = Sl::GetValue("KindReplay"), kindLevel = Sl::GetValue("KindLevel");
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        std::string reason;
    };
    // Three files cannot be decoded, three decode but hold a kind their extension does not
    // promise, one replay lacks its description, and one extension is unknown. In the wrong-kind
    // message the kind found comes first and the expected one second.
    const Case cases[] = {
        {"noise.rpl", noise, Sl::GetValue("ImportUnreadable")},
        {"half.rpl", std::vector<uint8_t>(replay.begin(), replay.begin() + replay.size() / 2), Sl::GetValue("ImportUnreadable")},
        {"fuzzed.rpl", fuzzed, Sl::GetValue("ImportUnreadable")},
        {"replay.lvl", replay, FormatText(Sl::GetValue("ImportWrongKind"), {kindReplay, kindLevel})},
        {"level.rpl", Bytes(CustomLevel("L")), FormatText(Sl::GetValue("ImportWrongKind"), {kindLevel, kindReplay})},
        {"replay.bak", replay, FormatText(Sl::GetValue("ImportWrongKind"), {kindReplay, Sl::GetValue("KindBackup")})},
        {"alone.rpl", replay, Sl::GetValue("ImportNoDescription")},
        {"picture.png", replay, Sl::GetValue("ImportUnknownType")},
    };
    // Sides for the replays that need one, except the one dropped without.
    for (const char* side : {"noise.add", "half.add", "fuzzed.add", "level.add"}) Write(side, Bytes(ADescription()));
    // A replay already stored gives the imports something they could damage. It is saved without a
    // description and so is not expected in ReplaysData, which stays empty below.
    ASSERT_TRUE(ReplayManager::SaveReplay("Mine", AReplay(), nullptr));
    // The snapshot is taken after that save and reused for each case, so a leftover from one
    // refusal would also show in the later ones.
    const auto before = DataFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        DropOnWindow(Write(c.file, c.bytes));
        EXPECT_EQ(BoxText(), FormatText(Sl::GetValue("ImportRefusedDialog"), {c.file, c.reason}));
        // Closing only an open box lets the loop go on to the remaining cases when one of them
        // shows none.
        if (MessageBox::IsShowing()) Close();
        EXPECT_EQ(DataFiles(), before);
        EXPECT_TRUE(App::ReplaysData().empty());
        EXPECT_TRUE(App::CustomLevels().empty());
    }
}

TEST_F(FileImportTest, AReplayWhoseDescriptionIsAnotherKindIsRefused) {
    const std::string rpl = Write("odd.rpl", Bytes(AReplay()));
    // The description holds replay bytes: readable, but of the wrong kind, so the refusal names
    // the replay as found and the description as expected.
    Write("odd.add", Bytes(AReplay()));
    DropOnWindow(rpl);
    EXPECT_EQ(BoxText(), FormatText(Sl::GetValue("ImportRefusedDialog"),
                                    {"odd.rpl", FormatText(Sl::GetValue("ImportWrongKind"),
                                                           {Sl::GetValue("KindReplay"), Sl::GetValue("KindDescription")})}));
    // The replay itself was good, yet it must not be stored either: the pair is accepted or
    // refused as a whole.
    EXPECT_FALSE(ReplayManager::CheckReplayExist("odd"));
}

}  // namespace
}  // namespace rt::test
