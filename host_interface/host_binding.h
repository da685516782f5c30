#pragma once

// Fills HostFunctionTable from the host's executable module, which must
// already be loaded. True when the module is there and offers the probe
// function; a name the host does not export leaves its pointer null.
bool bindHostFunctions();

// The first function, in table order, that the linking run calls but the last
// binding left null; null when all of them are there.
const char *firstMissingRunFunction();

// True when (a1, a2, a3) >= (b1, b2, b3) in lexicographic order.
bool isTripleAtLeast(int a1, int a2, int a3, int b1, int b2, int b3);
