#include "host_interface/stzr_plugin_interface.h"

// Defined here, not inline, so that the library exports them.
STZRPluginInterface::STZRPluginInterface() = default;

STZRPluginInterface::STZRPluginInterface(const STZRPluginInterface & /*other*/) = default;

STZRPluginInterface &
STZRPluginInterface::operator=(const STZRPluginInterface & /*other*/) = default;
