// The program parameter dispatch table: the setter and getter of every
// program parameter id, one row per id, in id order.
#include "plugin/CN6Host.h"

const CN6Host::tagProgParamRow CN6Host::sm_amProgParamDispatch[kProgParamCount] = {
#define N6_PROG_PARAM(Name) {&CN6Host::SetProgParam##Name, &CN6Host::GetProgParam##Name},
#include "model/params/N6ProgParamList.h"
#undef N6_PROG_PARAM
};
