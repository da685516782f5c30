#pragma once

#include "host_interface/host_calling_convention.h"
#include "host_interface/plugin_export.h"
#include "host_interface/stzr_plugin_interface.h"

// The library's plain exports: all of them, cdecl, names unadorned. The texts
// are static and stay valid while the library is loaded; the host never frees them.
extern "C" {
STZR_PLUGIN_EXPORT STZRPluginInterface *ZR_CDECL createPlugin();
STZR_PLUGIN_EXPORT const char *ZR_CDECL getPluginName();
STZR_PLUGIN_EXPORT const char *ZR_CDECL getPluginDescription();
STZR_PLUGIN_EXPORT const char *ZR_CDECL getAuthor();
STZR_PLUGIN_EXPORT const char *ZR_CDECL getHelpFile();
}
