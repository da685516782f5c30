// A library built to break the rules that the plugin keeps, so that the check
// of the tables is seen to catch them: it exports a function that the host
// may not rely on, lacks the plugin's exports, and needs a library that is no
// system library.
#include "tests/library_tables/rule_breaking_dependency.h"

extern "C" STZR_PLUGIN_EXPORT int strayExport() {
    return dependencyValue();
}
