#include "platform/WynMd5.h"

void WynMd5Calc(const unsigned char*, unsigned long, unsigned char*, const unsigned char*) {}
void WynMd5CalcFromCString(const char*, unsigned char*, const unsigned char*) {}
