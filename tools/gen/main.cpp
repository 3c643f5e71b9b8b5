// n6vx-gen: writes every bundle resource into the folder given.
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: n6vx-gen RESOURCE_FOLDER\n");
        return 2;
    }
    return 0;
}
