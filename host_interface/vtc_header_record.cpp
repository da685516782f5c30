/*
 * Copies a protocol name into the header record, accepting at most 255 bytes plus the terminator.
 */
#include "host_interface/vtc_header_record.h"

#include <cstring>

bool storeProtocolName(VtcHeaderRecord &header, const char *name) {
    const std::size_t length = std::strlen(name);
    if (length >= kProtocolNameCapacity) {
        return false;
    }
    std::memcpy(header.protocolName, name, length + 1);
    return true;
}
