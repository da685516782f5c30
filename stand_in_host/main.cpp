// A stand-in for the host application, for tests and the demo. It plays the
// host's part as far as the plugin relies on it, and nothing more.
#include "stand_in_host/document_model.h"
#include "stand_in_host/plugin_driver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace {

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

// The value after option, when argv holds it.
const char *optionValue(int argc, char **argv, const char *option) {
    for (int i = 3; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0) {
            return argv[i + 1];
        }
    }
    return nullptr;
}

int run(int argc, char **argv) {
    DocumentModel &model = documentModel();
    if (const char *vmr = optionValue(argc, argv, "--vmr")) {
        if (!std::ifstream(vmr)) {
            std::fprintf(stderr, "[stand-in host] no VMR file %s\n", vmr);
            return 2;
        }
        model.vmrOpen = true;
    }
    if (const char *list = optionValue(argc, argv, "--open-file")) {
        model.openFileAnswer = list;
    }
    const auto plugin = PluginDriver::load(argv[2]);
    if (!plugin) {
        return 2;
    }
    plugin->texts(); // a host reads them before it offers the plugin
    const auto executed = plugin->createAndExecute();
    if (!executed) {
        return 2;
    }
    return *executed ? 0 : 1;
}

int info(const char *library) {
    const auto plugin = PluginDriver::load(library);
    if (!plugin) {
        return 2;
    }
    const PluginTexts texts = plugin->texts();
    std::printf("name: %s\ndescription: %s\nauthor: %s\nhelp file: \"%s\"\n", texts.name.c_str(),
                texts.description.c_str(), texts.author.c_str(), texts.helpFile.c_str());
    return 0;
}

int makeVtc(int argc, char **argv) {
    const char *bytes = optionValue(argc, argv, "--voxel-bytes");
    const VtcFile vtc = exampleVtc(bytes != nullptr ? std::strtoul(bytes, nullptr, 10) : 4096);
    return vtc.save(argv[2]) ? 0 : 2;
}

int showProtocol(const char *path) {
    const auto vtc = VtcFile::load(path);
    if (!vtc) {
        std::fprintf(stderr, "[stand-in host] %s is no VTC file\n", path);
        return 2;
    }
    std::printf("%.*s\n", static_cast<int>(sizeof vtc->header.protocolName),
                vtc->header.protocolName);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
#if defined(_WIN32)
    // The log must reach the reader exactly as the plugin wrote it.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    if (argc < 3) {
        return usage();
    }
    const std::string command = argv[1];
    if (command == "run") {
        return run(argc, argv);
    }
    if (command == "info") {
        return info(argv[2]);
    }
    if (command == "make-vtc") {
        return makeVtc(argc, argv);
    }
    if (command == "show-protocol") {
        return showProtocol(argv[2]);
    }
    return usage();
}
