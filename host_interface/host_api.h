#pragma once

#include "host_interface/host_calling_convention.h"
#include "host_interface/vtc_header_record.h"

// The host functions the linking run calls, as the host exports them. Strings
// are NUL-terminated ANSI; the host keeps nothing the plugin passes.

// Shows the host's log tab.
using ZrShowLogTabFunction = void(ZR_CDECL *)();
// Appends text to the host's log.
using ZrLogTextFunction = void(ZR_CDECL *)(const char *text);
// Non-zero when a VMR document is available and selected; the three outputs
// may be filled by the host and mean nothing to the plugin.
using ZrGetCurrentVMRFunction = int(ZR_CDECL *)(int *first, int *second, int *third);
// Shows text to the user.
using ZrMessageBoxFunction = void(ZR_CDECL *)(const char *text);
// Non-zero when the user chose a file; its path is then in the 256-byte buffer,
// which the host may fill to the last byte.
using ZrGetOpenFileNameFunction = int(ZR_CDECL *)(const char *caption, const char *initial,
                                                  const char *filter, char *path);
// Exactly 1 when the VTC is now linked to the current VMR; anything else fails.
using ZrLinkVTCToCurrentVMRFunction = int(ZR_CDECL *)(const char *vtcPath, int option);
// Non-zero when the host filled the record with the linked VTC's header.
using ZrGetVTCOfCurrentVMRFunction = int(ZR_CDECL *)(VtcHeaderRecord *header);
// The host takes the record as the linked VTC's new header.
using ZrSetVTCParametersOfCurrentVMRFunction = void(ZR_CDECL *)(VtcHeaderRecord *header);
// The host writes the linked VTC, with its current header, to vtcPath.
using ZrSaveVTCOfCurrentVMRFunction = void(ZR_CDECL *)(const char *vtcPath);

// Host functions the plugin never calls: their signatures are the host's own.
using ZrUncalledFunction = void(ZR_CDECL *)();

constexpr int kHostPathBufferSize = 256;
constexpr int kLinkToCurrentVMROption = 1;
constexpr int kLinkSucceeded = 1;
