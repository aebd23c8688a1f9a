#include <iostream>
#include <string>
#include <vector>

#include "app/batch.h"

int main(int argc, char* argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--batch") return beam::RunBatch(args, std::cout, std::cerr);
    std::cerr << "Окно калькулятора ещё не собрано. Используйте: beam --batch ФАЙЛ.beam --json\n";
    return 2;
}
