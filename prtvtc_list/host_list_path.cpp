/*
 * Converts the path in a fixed buffer and turns each kind of failure into a message naming it;
 * host is assigned only on success.
 */
#include "prtvtc_list/host_list_path.h"

#include "host_interface/host_code_page.h"
#include "list_format/list_reader.h"
#include "prtvtc_list/messages.h"

bool hostListPathOf(const std::string &utf8, std::string &host) {
    // One byte more than the longest token, for the terminating null.
    char converted[kMaxTokenLength + 1];
    switch (hostTextFromUtf8(utf8.c_str(), utf8.size(), converted, sizeof converted)) {
    case HostText::Converted:
        host = converted;
        return true;
    case HostText::OutsideCodePage:
        complain(utf8 + ": the host cannot open a list there: its path has characters outside "
                        "the system code page");
        return false;
    case HostText::TooLong:
        break;
    }
    complain(utf8 + ": the host cannot open a list there: its path is too long");
    return false;
}
