/*
 * Answers the host's plain C calls: one makes the plugin object, the others return fixed texts
 * about the plugin.
 */
#include "protocol_linker/plugin_exports.h"

#include "protocol_linker/protocol_linker.h"

#include <new>

namespace {

const char *const pluginDescription =
    "~~~ protocol to vtc linker ~~~<BR>Run first the createFileList_PRT_VTC.qs script<BR>to "
    "obtain the prtvtcfilelist.txt that contains the prt-vtc pairs.<BR>Have fun!";

} // namespace

// The nothrow form turns a failed allocation into a null result instead of an exception thrown
// into the host.
STZRPluginInterface *ZR_CDECL createPlugin() {
    // The host owns the object from here on.
    return new (std::nothrow) ProtocolLinker();
}

const char *ZR_CDECL getPluginName() {
    return "Protocol to VTC linker";
}

const char *ZR_CDECL getPluginDescription() {
    return pluginDescription;
}

const char *ZR_CDECL getAuthor() {
    return "<i>Protocol to VTC linker contributors</i>";
}

const char *ZR_CDECL getHelpFile() {
    return "";
}
