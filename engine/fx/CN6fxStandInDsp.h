// Placeholder for an effect type whose algorithm is not built yet: it keeps
// the whole parameter contract of its type (triples, defaults, balances,
// switch, the change-over flags) so that the type can be selected, edited and
// routed, but it passes its input pair through unchanged.
#pragma once

#include "engine/fx/CN6fxTypeDsp.h"

class CN6fxStandInDsp : public CN6fxTypeDsp {
public:
    CN6fxStandInDsp(void* ram, long events, int type);
    ~CN6fxStandInDsp() override;

    void processReplacing(float** in, float** out, long frames, int channel) override;
};
