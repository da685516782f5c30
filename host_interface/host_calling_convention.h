#pragma once

// Every host function is cdecl: the caller removes the arguments. On 32-bit
// Windows a mismatch with the host would corrupt the stack silently.
#if defined(_WIN32)
#define ZR_CDECL __cdecl
#else
#define ZR_CDECL
#endif
