#pragma once
// The tool's own file access, for inputs and outputs a user may point anywhere: only regular files
// are read (a device or pipe would never end), reads stop at a size limit, and an output is replaced
// through a hidden temporary of a name unique to the writing process.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "persistence/nrbf/Result.h"

namespace rt::savetool {

// The whole regular file at path; fails for anything else or past maxBytes.
Result<std::vector<uint8_t>> ReadRegularFile(const std::string& path, size_t maxBytes);

// Writes bytes to path, which must be a new name or a writable regular file (not a link, folder or
// device). Temporaries of earlier runs that were killed are removed first.
Status ReplaceFile(const std::string& path, std::span<const uint8_t> bytes);

// Flushes standard output; false (said on standard error) when it could not be written.
bool FlushStandardOutput();

}  // namespace rt::savetool
