// n6vx-host: a small VST 2 host for the command line.
#include <iostream>
#include <string>
#include <vector>

#include "tools/host/HostCommands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const int rc = n6host::HostCommands::Main(args, std::cout, std::cerr);
    std::cout.flush();
    return rc;
}
