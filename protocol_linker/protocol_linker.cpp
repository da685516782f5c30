/*
 * Starts a linking run only after the host's functions are bound and the ones the run needs are
 * present; execute chains these checks and stops at the first that fails.
 */
#include "protocol_linker/protocol_linker.h"

#include "host_interface/host_binding.h"
#include "host_interface/host_function_table.h"
#include "protocol_linker/linking_run.h"
#include "protocol_linker/run_log.h"

#include <cstdio>

ProtocolLinker::ProtocolLinker() = default;

ProtocolLinker::~ProtocolLinker() = default;

bool ProtocolLinker::execute() {
    // Outside the host the binding fails, and nothing may be called.
    if (!bindHostFunctions()) {
        return false;
    }
    return hostOffersRunFunctions() && runProtocolLinking();
}

bool ProtocolLinker::isAvailable() const {
    return true;
}

bool hostOffersRunFunctions() {
    const char *missing = firstMissingRunFunction();
    if (missing == nullptr) {
        return true;
    }
    // The message box may itself be the missing function, so its pointer is tested first; without
    // it the false result is all that is reported.
    if (HostFunctionTable::zrMessageBox != nullptr) {
        char message[kLogLineSize] = {};
        static_cast<void>(std::snprintf(
            message, sizeof message,
            "This version of Stellomir ZR lacks the host function %s that the Protocol "
            "to VTC linker needs.",
            missing));
        HostFunctionTable::zrMessageBox(message);
    }
    return false;
}
