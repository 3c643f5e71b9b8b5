// n6vx-host: a small VST 2 host for the command line.
#include <cstdio>

int main(int, char**) {
    std::fprintf(stderr, "n6vx-host: not built yet\n");
    return 2;
}
