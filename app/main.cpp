/*
 * Passes the command line, without the program name, to the client's run.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/ClientApp.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::RunClient(args, std::cout, std::cerr);
}
