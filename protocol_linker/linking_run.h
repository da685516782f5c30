#pragma once

// The plugin's one action: links each PRT-VTC pair of a list file that the
// user picks, through the host functions of HostFunctionTable. False when no
// VMR document is available; true when the run reached its end, also when the
// user cancelled or the list was faulty (the log says which).
bool runProtocolLinking();
