// ragtumble-save: look into, check and write the game's stored files (custom levels, replays,
// replay descriptions, backups) through JSON.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "StoredJson.h"
#include "persistence/nrbf/StoredFile.h"

namespace {

constexpr const char* USAGE =
    "usage: ragtumble-save COMMAND ARGS\n"
    "\n"
    "Reads and writes the game's stored files: custom levels (.lvl), replays (.rpl), replay\n"
    "descriptions (.add) and backups (.bak).\n"
    "\n"
    "commands:\n"
    "  inspect FILE      print the stored object as JSON\n"
    "  pack JSON OUT     write a stored file from JSON in the form inspect prints\n"
    "  check FILE        say whether FILE is readable, and why not\n"
    "  --help            show this text\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, 2 for wrong usage.\n";

int Fail(const std::string& reason, int status = 1) {
    std::cerr << "ragtumble-save: " << reason << "\n";
    return status;
}

rt::Result<rt::StoredObject> Load(const std::string& path) {
    const auto bytes = rt::StoredFile::ReadAll(path);
    if (!bytes) return rt::Result<rt::StoredObject>::Failure(bytes.Error());
    auto root = rt::StoredObjects::Read(bytes.Value());
    if (!root) return rt::Result<rt::StoredObject>::Failure(path + " is unreadable: " + root.Error());
    return root;
}

std::string Summary(const rt::StoredObject& root) {
    std::ostringstream s;
    if (const auto* l = std::get_if<rt::CustomLevel>(&root)) {
        s << "a custom level \"" << l->Name << "\" with " << l->LevelItemsInfo.size() << " items";
    } else if (const auto* r = std::get_if<rt::Replay>(&root)) {
        size_t keys = 0;
        for (const auto& c : r->Curves) keys += c.Keys.size();
        s << "a replay with " << r->Curves.size() << " curves, " << keys << " keys and " << r->Events.size() << " events"
          << (r->CustomLevel ? " on a custom level" : "");
    } else if (const auto* d = std::get_if<rt::DismountData>(&root)) {
        s << "a replay description of " << d->DollName << " on " << d->LevelName << ", score " << d->Score;
    } else if (const auto* b = std::get_if<rt::Backup>(&root)) {
        s << "a backup with " << b->Coins << " coins, " << b->Customlevels.size() << " custom levels and "
          << b->Replays.size() << " replays";
    }
    return s.str();
}

int Inspect(const std::string& path) {
    const auto root = Load(path);
    if (!root) return Fail(root.Error());
    std::cout << rt::StoredToJson(root.Value()).dump(2) << "\n";
    return 0;
}

int Check(const std::string& path) {
    const auto root = Load(path);
    if (!root) {
        std::cout << root.Error() << "\n";
        return 1;
    }
    std::cout << path << " is readable: " << Summary(root.Value()) << "\n";
    return 0;
}

int Pack(const std::string& jsonPath, const std::string& out) {
    std::ifstream in(jsonPath);
    if (!in) return Fail("cannot open " + jsonPath);
    rt::Json json = rt::Json::parse(in, nullptr, false);
    if (json.is_discarded()) return Fail(jsonPath + " is not valid JSON");
    const auto root = rt::StoredFromJson(json);
    if (!root) return Fail(jsonPath + ": " + root.Error());
    const auto bytes = rt::StoredObjects::Write(root.Value());
    if (!bytes) return Fail("cannot encode " + jsonPath + ": " + bytes.Error());
    const auto written = rt::StoredFile::WriteAtomically(out, bytes.Value());
    if (!written) return Fail(written.Error());
    std::cout << "wrote " << out << ": " << Summary(root.Value()) << " (" << bytes.Value().size() << " bytes)\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << USAGE;
        return 0;
    }
    if (command == "inspect" && argc == 3) return Inspect(argv[2]);
    if (command == "check" && argc == 3) return Check(argv[2]);
    if (command == "pack" && argc == 4) return Pack(argv[2], argv[3]);
    if (command.empty()) return Fail("no command given (try --help)", 2);
    return Fail("wrong command or arguments: " + command + " (try --help)", 2);
}
