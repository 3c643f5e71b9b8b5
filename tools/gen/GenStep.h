// Each resource family of the bundle registers one generation step; n6vx-gen
// runs them all, in name order, into the resource folder it is given.
#pragma once

#include <string>

namespace n6gen {

using GenFunction = bool (*)(const std::string& resourceDir);

struct GenStepRegistrar {
    GenStepRegistrar(const char* name, GenFunction run);
};

// Writes bytes to dir/name through a temporary file and a rename.
bool WriteResourceFile(const std::string& dir, const std::string& name, const void* data,
                       size_t size);

}  // namespace n6gen

#define N6GEN_STEP(name, function) \
    static const ::n6gen::GenStepRegistrar n6gen_registrar_##function(name, function)
