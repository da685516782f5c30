// Feeds arbitrary lists, from memory, to the whole linking run behind the fake host.
// After every input: exactly the complete, usable pairs were saved, each with
// its own PRT token's file name, and no header byte outside protocolName moved.
#include "fuzz/check.h"
#include "fuzz/list_oracle.h"
#include "list_format/byte_source.h"
#include "protocol_linker/linking_run.h"
#include "tests/fake_host/fake_host.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void checkHeader(const FakeHost::SavedVtc &saved, const std::string &name) {
    // Whole ranges at a time: a check per byte would spend the fuzzer's time
    // on comparisons that tell it nothing.
    const VtcHeaderRecord filled = FakeHost::headerOf(saved.path);
    const auto *before = reinterpret_cast<const unsigned char *>(&filled);
    const auto *after = reinterpret_cast<const unsigned char *>(&saved.header);
    const std::size_t fieldEnd = kProtocolNameOffset + name.size() + 1;
    check(std::memcmp(after + kProtocolNameOffset, name.c_str(), name.size() + 1) == 0,
          "protocolName holds the PRT file name and its terminator");
    check(std::memcmp(after, before, kProtocolNameOffset) == 0 &&
              std::memcmp(after + fieldEnd, before + fieldEnd, sizeof filled - fieldEnd) == 0,
          "no other header byte changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string list(reinterpret_cast<const char *>(data), size);
    FakeHost host;
    host.recordsConversation = false;
    host.chosenListFile = "C:\\fuzzing\\lists\\fuzzed list.txt";
    MemoryByteSource source(data, size);

    check(runProtocolLinkingFrom(source), "the run reaches its end");

    const auto expected = expectedSaves(list, *host.chosenListFile);
    check(host.saved.size() == expected.size(), "exactly the complete, usable pairs are saved");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        check(host.saved[i].path == expected[i].first, "each save goes to its pair's VTC");
        checkHeader(host.saved[i], expected[i].second);
    }
    check(host.log.back() == "Finished.\n", "the run logs its end");
    return 0;
}
