/*
 * Exports the function whose call makes the rule-breaking library need this one.
 */
#pragma once

#include "host_interface/plugin_export.h"

STZR_PLUGIN_EXPORT int dependencyValue();
