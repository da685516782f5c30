#pragma once

class ByteSource;

// The plugin's one action: links each PRT-VTC pair of a list file that the
// user picks, through the host functions of HostFunctionTable. False when no
// VMR document is available; true when the run reached its end, also when the
// user cancelled or the list was faulty (the log says which).
bool runProtocolLinking();

// The same run with the list's bytes taken from list instead of the chosen
// file, whose path still gives the folder of relative VTC paths. Tests and
// fuzzers read lists from memory through it.
bool runProtocolLinkingFrom(ByteSource &list);
