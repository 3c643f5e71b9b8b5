// The ways an effect block can be computed: the scalar reference routines,
// and the vector forms at each instruction set this processor runs. Tests
// render through each and expect the same bits.
#pragma once

#include "engine/fx/CN6fxDsp.h"
#include "engine/fx/CN6fxREVLanes.h"

#include <string>
#include <vector>

namespace fxtest {

struct Route {
    std::string name;
    bool reference;
    int level;  // cap on the vector forms' instruction set
};

inline std::vector<Route> Routes()
{
    std::vector<Route> routes{ { "scalar", true, -1 }, { "vector/baseline", false, CN6fxREVLanes::kBaseline } };
    if (CN6fxREVLanes::BestLevel() >= CN6fxREVLanes::kAvx2)
        routes.push_back({ "vector/avx2", false, CN6fxREVLanes::kAvx2 });
    if (CN6fxREVLanes::BestLevel() >= CN6fxREVLanes::kAvx512)
        routes.push_back({ "vector/avx512", false, CN6fxREVLanes::kAvx512 });
    return routes;
}

// Selects a route for its lifetime; the default (vector forms at their best)
// comes back after.
class RouteScope {
public:
    explicit RouteScope(const Route& route)
    {
        CN6fxDsp::UseReferenceRoutines(route.reference);
        CN6fxREVLanes::CapLevel(route.level);
    }
    ~RouteScope()
    {
        CN6fxDsp::UseReferenceRoutines(false);
        CN6fxREVLanes::CapLevel(-1);
    }
    RouteScope(const RouteScope&) = delete;
    RouteScope& operator=(const RouteScope&) = delete;
};

}  // namespace fxtest
