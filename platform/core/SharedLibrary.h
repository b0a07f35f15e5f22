#pragma once
// Libraries loaded when first needed (dlopen) instead of linked, so a start does not map and
// relocate them before its first frame: SDL_mixer with the sound device, FFmpeg at the first clip.
// A library opened here stays loaded to the end of the run. Safe from any thread.
#include <dlfcn.h>

#include <string>

namespace Platform::SharedLibrary {

// Opens `file` (a soname); nullptr when it cannot, with the reason in `error` unless `error`
// already holds an earlier one.
inline void* Open(const std::string& file, std::string& error) {
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library && error.empty()) error = "cannot load " + file + ": " + dlerror();
    return library;
}

// Points `slot` at the function `name` of `library` (nullptr when either is missing); true when
// it was found.
template <class F>
bool Bind(F& slot, void* library, const char* name) {
    slot = library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
    return slot != nullptr;
}

} // namespace Platform::SharedLibrary
