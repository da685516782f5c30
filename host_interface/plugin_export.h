#pragma once

// Marks what the library exports; everything else stays inside it.
#if defined(_WIN32)
#define STZR_PLUGIN_EXPORT __declspec(dllexport)
#else
#define STZR_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif
