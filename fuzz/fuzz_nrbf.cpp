// Any input either decodes or is refused with a reason; whatever decodes writes again, and that
// output reads back to the same bytes.
#include <cstdint>
#include <cstdlib>

#include "persistence/nrbf/StoredObjects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto read = rt::StoredObjects::Read(std::span(data, size));
    if (!read) {
        if (read.Error().empty()) std::abort();
        return 0;
    }
    const auto written = rt::StoredObjects::Write(read.Value());
    if (!written) std::abort();
    const auto back = rt::StoredObjects::Read(written.Value());
    if (!back) std::abort();
    const auto again = rt::StoredObjects::Write(back.Value());
    if (!again || again.Value() != written.Value()) std::abort();
    return 0;
}
