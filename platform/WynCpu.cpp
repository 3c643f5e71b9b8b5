/*
 * Tests vector support from widest to narrowest, once, and keeps the first level that matches.
 */
#include "platform/WynCpu.h"

WynCpuLevel WynGetCpuLevel() {
    static const WynCpuLevel level = [] {
#if defined(__x86_64__)
        __builtin_cpu_init();
        // All four are needed; with avx512f alone the narrower tests below decide.
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
            __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
            return kWynCpuAvx512;
        if (__builtin_cpu_supports("avx2")) return kWynCpuAvx2;
        if (__builtin_cpu_supports("avx")) return kWynCpuAvx;
#endif
        return kWynCpuBaseline;
    }();
    return level;
}
