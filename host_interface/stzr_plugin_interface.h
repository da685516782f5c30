#pragma once

#include "host_interface/plugin_export.h"

// The interface through which the host drives the plugin. The host, built by
// another compiler, calls exactly two vtable slots: execute, then isAvailable.
// A virtual destructor would add slots before or after them, so there is none.
class STZR_PLUGIN_EXPORT STZRPluginInterface {
public:
    STZRPluginInterface();
    STZRPluginInterface(const STZRPluginInterface &other);
    STZRPluginInterface &operator=(const STZRPluginInterface &other);

    virtual bool execute() = 0;
    virtual bool isAvailable() const = 0;

protected:
    // Not virtual, and not for the host: it never destroys the plugin through
    // this interface.
    ~STZRPluginInterface() = default;
};
