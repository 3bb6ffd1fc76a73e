#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>
#include <string_view>

#include "apps/bench/Size.h"

namespace {

void SetOption(std::string option) {
    char name[] = "pelvar-bench";
    char* arguments[] = {name, option.data()};
    int count = 2;
    benchmark::Initialize(&count, arguments);
}

/// Those that the filter chooses, one a line.
std::stringstream ChosenNames() {
    std::stringstream names;
    benchmark::ConsoleReporter lister;
    lister.SetOutputStream(&names);
    SetOption("--benchmark_list_tests=true");
    benchmark::RunSpecifiedBenchmarks(&lister);
    SetOption("--benchmark_list_tests=false");
    return names;
}

/// The game keeps state for the whole process, and a first opening is only the first once.
bool RunInOwnProcess(const std::string& name) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        try {
            std::exit(benchmark::RunSpecifiedBenchmarks("^" + name + "$") == 0);
        } catch (const std::exception& error) {
            std::cerr << name << " failed: " << error.what() << '\n';
            std::exit(1);
        }
    }
    int status = 1;
    const bool finished = child > 0 && waitpid(child, &status, 0) == child && status == 0;
    if (!finished) std::cerr << "FAILED: " << name << '\n';
    // Setting up can take longer than what is timed.
    std::cerr << name << " took "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
              << " s in all\n";
    return finished;
}

}  // namespace

int main(int argc, char** argv) {
    // Ours, taken out before the library reads the rest.
    if (const auto quick = std::find(argv + 1, argv + argc, std::string_view("--quick"));
        quick != argv + argc) {
        bench::IsQuick = true;
        std::rotate(quick, quick + 1, argv + argc--);
    }
    const bool onlyLists = argc > 1 && std::string_view(argv[1]).starts_with("--benchmark_list_tests");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Those that repeat until their time is up stop at once.
    if (bench::IsQuick) SetOption("--benchmark_min_time=0.01");
    std::stringstream names = ChosenNames();
    if (onlyLists) std::cout << names.str();
    bool allRan = !names.str().empty();
    for (std::string name; !onlyLists && std::getline(names, name);) allRan &= RunInOwnProcess(name);
    return allRan ? 0 : 1;
}
