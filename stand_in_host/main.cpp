// A stand-in for the host application, for tests and the demo. It plays the
// host's part as far as the plugin relies on it, and nothing more.
#include "stand_in_host/document_model.h"
#include "stand_in_host/plugin_driver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// The commands and options are spelled again in main and in the functions below; a change to one
// must be made in both.
const char kUsage[] =
    "usage:\n"
    "  VazidiredIZ.exe run PLUGIN [--vmr FILE] [--open-file PATH]\n"
    "      loads the plugin library and executes it; each logged text goes to standard\n"
    "      output and each message box to standard error, followed by a line break.\n"
    "      Exit status 0 when execute returned true,\n"
    "      1 when it returned false, 2 when the plugin could not be run.\n"
    "  VazidiredIZ.exe info PLUGIN\n"
    "      prints the plugin's name, description, author and help file\n"
    "  VazidiredIZ.exe make-vtc PATH [--voxel-bytes N]\n"
    "      writes an example VTC file\n"
    "  VazidiredIZ.exe show-protocol PATH\n"
    "      prints the protocol name in a VTC file's header\n";

int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

using Arguments = std::vector<std::string>;

// The value after option, when the arguments after the command's own hold it.
const char *optionValue(const Arguments &arguments, const char *option) {
    // Places 0 to 2 hold the program, the command and its operand. An option that comes last has
    // no value and is not found; of two alike, the first counts. The pointer returned belongs to
    // arguments and lasts only as long as they do.
    for (std::size_t i = 3; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == option) {
            return arguments[i + 1].c_str();
        }
    }
    return nullptr;
}

// The model is filled before the plugin is loaded, because the exported host functions answer from
// it while the plugin runs.
int run(const Arguments &arguments) {
    DocumentModel &model = documentModel();
    if (const char *vmr = optionValue(arguments, "--vmr")) {
        // Only whether the file opens is tested; nothing in it is read.
        if (!std::ifstream(vmr)) {
            std::fprintf(stderr, "[stand-in host] no VMR file %s\n", vmr);
            return 2;
        }
        model.vmrOpen = true;
    }
    if (const char *list = optionValue(arguments, "--open-file")) {
        // Without this option the answer stays unset, and the plugin sees a cancelled dialog.
        model.openFileAnswer = list;
    }
    const auto plugin = PluginDriver::load(arguments[2]);
    if (!plugin) {
        return 2;
    }
    plugin->texts(); // a host reads them before it offers the plugin
    // Two results in one: no value means that the plugin could not be run, status 2, while a value
    // is execute's own answer, status 0 or 1.
    const auto executed = plugin->createAndExecute();
    if (!executed) {
        return 2;
    }
    return *executed ? 0 : 1;
}

int info(const std::string &library) {
    const auto plugin = PluginDriver::load(library);
    if (!plugin) {
        return 2;
    }
    const PluginTexts texts = plugin->texts();
    // The quotes make an empty help file name visible.
    std::printf("name: %s\ndescription: %s\nauthor: %s\nhelp file: \"%s\"\n", texts.name.c_str(),
                texts.description.c_str(), texts.author.c_str(), texts.helpFile.c_str());
    return 0;
}

int makeVtc(const Arguments &arguments) {
    const char *bytes = optionValue(arguments, "--voxel-bytes");
    // Text that does not start with a number gives 0 here, and "12x" gives 12; only a missing
    // option gives 4096.
    const VtcFile vtc = exampleVtc(bytes != nullptr ? std::strtoul(bytes, nullptr, 10) : 4096);
    return vtc.save(arguments[2]) ? 0 : 2;
}

int showProtocol(const std::string &path) {
    const auto vtc = VtcFile::load(path);
    if (!vtc) {
        std::fprintf(stderr, "[stand-in host] %s is no VTC file\n", path.c_str());
        return 2;
    }
    // The precision stops the print at the field's end, as a name that fills the field has no
    // closing zero byte.
    std::printf("%.*s\n", static_cast<int>(sizeof vtc->header.protocolName),
                vtc->header.protocolName);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
#if defined(_WIN32)
    // The log must reach the reader exactly as the plugin wrote it.
    _setmode(_fileno(stdout), _O_BINARY);
    // In text mode the C run-time would turn each "\n" into "\r\n".
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    const Arguments arguments(argv, argv + argc);
    // Every command needs an operand, so from here on arguments[2] exists.
    if (arguments.size() < 3) {
        return usage();
    }
    const std::string &command = arguments[1];
    if (command == "run") {
        return run(arguments);
    }
    if (command == "info") {
        return info(arguments[2]);
    }
    if (command == "make-vtc") {
        return makeVtc(arguments);
    }
    if (command == "show-protocol") {
        return showProtocol(arguments[2]);
    }
    return usage();
}
