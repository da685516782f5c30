#pragma once

#include <cstddef>
#include <string_view>

// The host's record for a VTC header. Only protocolName is the plugin's
// concern; every other byte goes back to the host exactly as it filled it.
constexpr std::size_t kVtcHeaderRecordSize = 832;
constexpr std::size_t kProtocolNameOffset = 309;
// The host does not state the field's capacity. 256 bytes hold any Windows
// file name (at most 255 characters) and stay well inside the record.
constexpr std::size_t kProtocolNameCapacity = 256;

struct VtcHeaderRecord {
    char beforeProtocolName[kProtocolNameOffset];
    char protocolName[kProtocolNameCapacity];
    char afterProtocolName[kVtcHeaderRecordSize - kProtocolNameOffset - kProtocolNameCapacity];
};

static_assert(sizeof(VtcHeaderRecord) == kVtcHeaderRecordSize, "the host expects 832 bytes");
static_assert(offsetof(VtcHeaderRecord, protocolName) == kProtocolNameOffset,
              "the host reads protocolName at byte 309");
static_assert(alignof(VtcHeaderRecord) == 1, "the record is plain bytes");

// Stores name with its terminator when it fits the field; otherwise leaves the
// record untouched and returns false. Nothing else in the record changes.
bool storeProtocolName(VtcHeaderRecord &header, std::string_view name);
