#pragma once
// Whole-file reads and atomic writes for stored files: a write goes to a temporary file in the same
// folder, is flushed, and is renamed over the old file, so a failed write leaves the old one intact.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "persistence/nrbf/Result.h"

namespace rt {

class StoredFile {
public:
    // Fails for a missing or unreadable file and for one larger than the decoder accepts.
    static Result<std::vector<uint8_t>> ReadAll(const std::string& path);
    static Status WriteAtomically(const std::string& path, std::span<const uint8_t> bytes);
};

}  // namespace rt
