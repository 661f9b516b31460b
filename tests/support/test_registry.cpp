#include "support/test_registry.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Made on first use: registrations run as the program's statics are made,
// in no order that could be relied on.
std::map<std::string, TestMain, std::less<>>& Registry()
{
    static std::map<std::string, TestMain, std::less<>> tests;
    return tests;
}

// "folder/tst_name.cpp" → "tst_name"
std::string_view TestName(std::string_view file)
{
    const auto slash = file.find_last_of("/\\");
    if (slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    return file.substr(0, file.rfind('.'));
}

} // namespace

bool RegisterTest(const char* file, TestMain main)
{
    // Two files of one name in a program would leave one of them never run
    // while CTest reports it passed.
    const std::string name(TestName(file));
    if (!Registry().emplace(name, main).second) {
        std::fprintf(stderr, "two tests named %s in one program\n", name.c_str());
        std::abort();
    }
    return true;
}

int RunRegisteredTest(int argc, char* argv[])
{
    const auto found = argc < 2 ? Registry().end() : Registry().find(std::string_view(argv[1]));
    if (found == Registry().end()) {
        std::fprintf(stderr, "usage: %s TEST [test options]\ntests:\n", argc > 0 ? argv[0] : "tests");
        for (const auto& [name, main] : Registry())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The test sees the program's name and its own options, as when it was
    // a program of its own.
    std::vector<char*> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return found->second(int(arguments.size()) - 1, arguments.data());
}
