#pragma once

#include "host_interface/plugin_export.h"
#include "host_interface/stzr_plugin_interface.h"

// The plugin object the host creates through createPlugin and then owns. It
// holds no state: each execute binds the host afresh and performs one run.
class STZR_PLUGIN_EXPORT ProtocolLinker : public STZRPluginInterface {
public:
    ProtocolLinker();
    ProtocolLinker(const ProtocolLinker &) = delete;
    ProtocolLinker &operator=(const ProtocolLinker &) = delete;
    ProtocolLinker(ProtocolLinker &&) = delete;
    ProtocolLinker &operator=(ProtocolLinker &&) = delete;
    // Comes after the two interface slots, so the host's view is unchanged.
    virtual ~ProtocolLinker();

    bool execute() override;
    bool isAvailable() const override;
};

// Before a run: true when every host function the run calls was bound;
// otherwise tells the user which one is missing, when it can.
bool hostOffersRunFunctions();
