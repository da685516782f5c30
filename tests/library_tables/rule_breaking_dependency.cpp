// The library that the rule-breaking library needs: one of the build's own,
// which is no system library.
#include "tests/library_tables/rule_breaking_dependency.h"

int dependencyValue() {
    return 1;
}
