#pragma once
// Reads a stored file of any name as the class it must hold (imports, the command line).
#include <string>

#include "persistence/nrbf/StoredFile.h"
#include "persistence/nrbf/StoredObjects.h"

namespace rt {

template <class T>
Result<T> ReadStoredFileAs(const std::string& path) {
    auto bytes = StoredFile::ReadAll(path);
    if (!bytes) return Result<T>::Failure(bytes.Error());
    auto value = StoredObjects::ReadAs<T>(bytes.Value());
    if (!value) return Result<T>::Failure(path + ": " + value.Error());
    return value;
}

}  // namespace rt
