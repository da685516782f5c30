// Linked into the handed-out Linux plugin only, with the linker's --wrap for
// each function below: it binds what the plugin and its static C++ runtime
// call to the oldest versions glibc still offers, so that the library loads on
// any glibc from 2.17 on. glibc 2.34 moved the dl and pthread functions into
// libc under new versions, and a build on a newer glibc binds to those.
#include <dlfcn.h>
#include <link.h>
#include <pthread.h>

#include <cerrno>
#include <cstddef>

// The names are glibc's and the runtime's, reserved identifiers all.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
extern "C" {

// The versions before the move: in libdl and libpthread up to glibc 2.33, kept
// in libc under the same versions since.
void *old_dlopen(const char *file, int mode);
void *old_dlsym(void *handle, const char *name);
int old_dlclose(void *handle);
int old_dladdr1(const void *address, Dl_info *info, void **extra, int flags);
int old_dlinfo(void *handle, int request, void *argument);
// Weak, as the runtime refers to them: before glibc 2.34 a process without
// libpthread has neither.
int old_pthread_once(pthread_once_t *once, void (*init)()) __attribute__((weak));
int old_pthread_key_create(pthread_key_t *key, void (*destructor)(void *)) __attribute__((weak));
}

__asm__(".symver old_dlopen, dlopen@GLIBC_2.2.5");
__asm__(".symver old_dlsym, dlsym@GLIBC_2.2.5");
__asm__(".symver old_dlclose, dlclose@GLIBC_2.2.5");
__asm__(".symver old_dladdr1, dladdr1@GLIBC_2.3.3");
__asm__(".symver old_dlinfo, dlinfo@GLIBC_2.3.3");
__asm__(".symver old_pthread_once, pthread_once@GLIBC_2.2.5");
__asm__(".symver old_pthread_key_create, __pthread_key_create@GLIBC_2.2.5");

extern "C" {

void *__wrap_dlopen(const char *file, int mode) {
    return old_dlopen(file, mode);
}

void *__wrap_dlsym(void *handle, const char *name) {
    return old_dlsym(handle, name);
}

int __wrap_dlclose(void *handle) {
    return old_dlclose(handle);
}

int __wrap_dladdr1(const void *address, Dl_info *info, void **extra, int flags) {
    return old_dladdr1(address, info, extra, flags);
}

int __wrap_dlinfo(void *handle, int request, void *argument) {
    return old_dlinfo(handle, request, argument);
}

// A process without libpthread runs on one thread: the unwinder's one-time
// set-up may then simply run once, here.
int __wrap_pthread_once(pthread_once_t *once, void (*init)()) {
    if (old_pthread_once != nullptr) {
        return old_pthread_once(once, init);
    }
    if (*once == PTHREAD_ONCE_INIT) {
        *once = PTHREAD_ONCE_INIT + 1;
        init();
    }
    return 0;
}

int __wrap___pthread_key_create(pthread_key_t *key, void (*destructor)(void *)) {
    return old_pthread_key_create != nullptr ? old_pthread_key_create(key, destructor) : ENOSYS;
}

// The unwinder asks glibc 2.35 and newer for a code address's frame tables.
// The plugin lets no exception out, and reaches the unwinder only on its way
// to std::terminate; where glibc lacks the call, "not found" ends it the same.
int __wrap__dl_find_object(void *address, struct dl_find_object *result) {
    using Find = int (*)(void *, struct dl_find_object *);
    auto *const find = reinterpret_cast<Find>(old_dlsym(RTLD_DEFAULT, "_dl_find_object"));
    return find != nullptr ? find(address, result) : -1;
}

// glibc 2.32 and newer tell the C++ runtime whether the process has one
// thread; it skips atomic reference counts then. This copy always says "more
// than one", which is correct on every glibc, and only costs a little time.
__attribute__((visibility("hidden"))) char __libc_single_threaded = 0;
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp,readability-identifier-naming)
