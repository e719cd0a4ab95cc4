// ragtumble-save: look into, check and write the game's stored files (custom levels, replays,
// replay descriptions, backups) through JSON.
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "StoredJson.h"
#include "StoredKind.h"
#include "ToolFiles.h"
#include "persistence/nrbf/NrbfDocument.h"

namespace {

using namespace rt::savetool;

constexpr const char* USAGE =
    "usage: ragtumble-save COMMAND [--as KIND] ARGS\n"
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
    "A file must hold the kind its name promises: a .lvl file a custom level, a .rpl file a replay,\n"
    "a .add file a replay description, a .bak file a backup; a file of another name may hold any.\n"
    "--as KIND (level, replay, description or backup) reads or writes a file of any name as that kind.\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, 2 for wrong usage.\n";

// JSON is several times larger than the binary it describes.
constexpr size_t MAX_JSON_SIZE = 4 * rt::nrbf::MAX_MESSAGE_SIZE;

// Returns the status so that a caller can report and leave in one statement; wrong usage passes 2.
int Fail(const std::string& reason, int status = 1) {
    std::cerr << "ragtumble-save: " << reason << "\n";
    return status;
}

// Standard output is part of the result: a full disk there is a failure too.
int Finish() { return FlushStandardOutput() ? 0 : 1; }

// --as outranks the extension. When neither names a kind the result is empty, and callers then
// accept whatever kind the object has.
std::optional<Kind> Expected(const std::string& path, const std::optional<Kind>& as) {
    return as ? as : KindOfName(path);
}

// Reads, decodes and then checks the kind, stopping at the first failure. Inspect and Check share
// it, so both refuse the same files for the same reasons.
rt::Result<rt::StoredObject> Load(const std::string& path, const std::optional<Kind>& as) {
    using R = rt::Result<rt::StoredObject>;
    const auto bytes = ReadRegularFile(path, rt::nrbf::MAX_MESSAGE_SIZE);
    if (!bytes) return R::Failure(bytes.Error());
    auto root = rt::StoredObjects::Read(bytes.Value());
    if (!root) return R::Failure(path + " is unreadable: " + root.Error());
    // A level stored in "a.rpl" has kind 0 where the name promises 1, so it is refused unless --as
    // level is given.
    if (const auto kind = Expected(path, as); kind && KindOf(root.Value()) != *kind)
        return R::Failure(path + " is unreadable: " + Mismatch(root.Value(), *kind, as.has_value()));
    return root;
}

std::string Summary(const rt::StoredObject& root) {
    std::ostringstream s;
    if (const auto* l = std::get_if<rt::CustomLevel>(&root)) {
        s << "a custom level \"" << l->Name << "\" with " << l->LevelItemsInfo.size() << " items";
    } else if (const auto* r = std::get_if<rt::Replay>(&root)) {
        // Keys are held per curve, so the total is a sum: curves of 3 and 5 keys count as 8.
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

int Inspect(const std::string& path, const std::optional<Kind>& as) {
    const auto root = Load(path, as);
    if (!root) return Fail(root.Error());
    std::cout << rt::StoredToJson(root.Value()).dump(2) << "\n";
    return Finish();
}

int Check(const std::string& path, const std::optional<Kind>& as) {
    const auto root = Load(path, as);
    if (!root) {
        // For this command the reason is the answer asked for, so it goes to standard output and
        // not through Fail().
        std::cout << root.Error() << "\n";
        // The status is 1 either way, so the result is dropped; the call still reports output that
        // could not be written.
        Finish();
        return 1;
    }
    std::cout << path << " is readable: " << Summary(root.Value()) << "\n";
    return Finish();
}

// The output is touched only by ReplaceFile(), after parsing, conversion, the kind check and
// encoding have all succeeded. Bad input therefore leaves an existing file as it was.
int Pack(const std::string& jsonPath, const std::string& out, const std::optional<Kind>& as) {
    const auto text = ReadRegularFile(jsonPath, MAX_JSON_SIZE);
    if (!text) return Fail(text.Error());
    // The view points into text's buffer without copying it, so text must stay alive while it is
    // parsed.
    const auto json = rt::ParseJson(std::string_view(reinterpret_cast<const char*>(text.Value().data()), text.Value().size()));
    if (!json) return Fail(jsonPath + " is " + json.Error());
    const auto root = rt::StoredFromJson(json.Value());
    if (!root) return Fail(jsonPath + ": " + root.Error());
    // The kind is judged by the output's name, not the JSON's: packing a replay into "x.lvl" is
    // refused, while "x.dat" takes any kind.
    if (const auto kind = Expected(out, as); kind && KindOf(root.Value()) != *kind)
        return Fail("will not write " + out + ": " + Mismatch(root.Value(), *kind, as.has_value()));
    const auto bytes = rt::StoredObjects::Write(root.Value());
    if (!bytes) return Fail("cannot encode " + jsonPath + ": " + bytes.Error());
    const auto written = ReplaceFile(out, bytes.Value());
    if (!written) return Fail(written.Error());
    // The file is already in place here, so if this line cannot be written the exit status is 1
    // although the new file exists.
    std::cout << "wrote " << out << ": " << Summary(root.Value()) << " (" << bytes.Value().size() << " bytes)\n";
    return Finish();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << USAGE;
        return Finish();
    }
    if (command.empty()) return Fail("no command given (try --help)", 2);

    std::optional<Kind> as;
    std::vector<std::string> args;
    // Starts after the program name and the command. --as may stand anywhere among the arguments,
    // and the last one counts: "pack a.json out.dat --as replay" leaves two arguments and the kind
    // Replay.
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a != "--as") {
            args.push_back(a);
            continue;
        }
        // The check must come before ++i below, which steps onto the kind's name and so keeps it
        // out of args.
        if (i + 1 >= argc) return Fail("--as needs a kind: level, replay, description or backup", 2);
        as = KindNamed(argv[++i]);
        if (!as) return Fail(std::string("unknown kind \"") + argv[i] + "\" (level, replay, description or backup)", 2);
    }
    if (command == "inspect" && args.size() == 1) return Inspect(args[0], as);
    if (command == "check" && args.size() == 1) return Check(args[0], as);
    if (command == "pack" && args.size() == 2) return Pack(args[0], args[1], as);
    // Reached by an unknown command and by a known one with the wrong number of arguments, such as
    // pack with a single file.
    return Fail("wrong command or arguments: " + command + " (try --help)", 2);
}
