// Feeds arbitrary list files to the whole linking run behind the fake host.
// After every input: exactly the complete, usable pairs were saved, each with
// its own PRT token's file name, and no header byte outside protocolName moved.
#include "fuzz/check.h"
#include "fuzz/list_oracle.h"
#include "protocol_linker/linking_run.h"
#include "tests/fake_host/fake_host.h"
#include "tests/support/temp_folder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void checkHeader(const FakeHost::SavedVtc &saved, const std::string &name) {
    const VtcHeaderRecord filled = FakeHost::headerOf(saved.path);
    const auto *before = reinterpret_cast<const unsigned char *>(&filled);
    const auto *after = reinterpret_cast<const unsigned char *>(&saved.header);
    for (std::size_t i = 0; i < sizeof filled; ++i) {
        const std::size_t inField = i - kProtocolNameOffset;
        if (i >= kProtocolNameOffset && inField <= name.size()) {
            check(after[i] ==
                      (inField < name.size() ? static_cast<unsigned char>(name[inField]) : 0),
                  "protocolName holds the PRT file name and its terminator");
        } else {
            check(after[i] == before[i], "no other header byte changed");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const TempFolder folder;
    const std::string list(reinterpret_cast<const char *>(data), size);
    FakeHost host;
    host.chosenListFile = folder.write("fuzzed list.txt", list);

    check(runProtocolLinking(), "the run reaches its end");

    const auto expected = expectedSaves(list, *host.chosenListFile);
    check(host.saved.size() == expected.size(), "exactly the complete, usable pairs are saved");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        check(host.saved[i].path == expected[i].first, "each save goes to its pair's VTC");
        checkHeader(host.saved[i], expected[i].second);
    }
    check(host.log.back() == "Finished.\n", "the run logs its end");
    return 0;
}
