#pragma once
// The encoder and decoder of the game's stored files (custom levels, replays, replay descriptions,
// backups): each file is one MS-NRBF message whose root is one of the four classes, written with the
// records, names and layouts the reference binary formatter uses for them, so files move between the
// two both ways. Decoding treats every input as untrusted: a broken file gives an error, never a
// crash, and memory stays within a small multiple of the input's size.
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "persistence/model/Backup.h"
#include "persistence/model/CustomLevel.h"
#include "persistence/model/DismountData.h"
#include "persistence/model/Replay.h"
#include "persistence/nrbf/Result.h"

namespace rt {

using StoredObject = std::variant<CustomLevel, Replay, DismountData, Backup>;

class StoredObjects {
public:
    // Fails only for what the format cannot hold: a dictionary with a key twice, a count beyond 2^31.
    static Result<std::vector<uint8_t>> Write(const CustomLevel& level);
    static Result<std::vector<uint8_t>> Write(const Replay& replay);
    static Result<std::vector<uint8_t>> Write(const DismountData& data);
    static Result<std::vector<uint8_t>> Write(const Backup& backup);
    static Result<std::vector<uint8_t>> Write(const StoredObject& root);

    // Decodes a message whose root is any of the four classes.
    static Result<StoredObject> Read(std::span<const uint8_t> bytes);
    // Decodes a message whose root must be a T (CustomLevel, Replay, DismountData or Backup).
    template <class T>
    static Result<T> ReadAs(std::span<const uint8_t> bytes);

    // The stored class name of the root ("CustomLevel", "ReplaySystem.Models.Replay", ...).
    static std::string_view ClassName(const StoredObject& root);
};

}  // namespace rt
