// Program entry of keld-calc.
#include "main/KeldCalcCli.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return keld::RunKeldCalc(args, std::cout, std::cerr);
}
