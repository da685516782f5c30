/*
 * Copies a name into the record's fixed field, refusing any that leaves no byte for the
 * terminator.
 */
#include "host_interface/vtc_header_record.h"

#include <cstring>

bool storeProtocolName(VtcHeaderRecord &header, std::string_view name) {
    if (name.size() >= kProtocolNameCapacity) {
        return false;
    }
    std::memcpy(header.protocolName, name.data(), name.size());
    header.protocolName[name.size()] = '\0';
    return true;
}
