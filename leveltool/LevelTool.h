// The command line of lumorisle-levels: validate, play and report.
#pragma once

#include <iosfwd>
#include <string>

namespace lumorisle::levels {

class LevelTool {
public:
    // Runs one command; the exit code: 0 done (validate: no problem), 1 problems or refused levels,
    // 2 a usage error. `defaultLevelFile` is the shipped level file.
    static int Run(int argc, const char* const* argv, const std::string& defaultLevelFile, std::ostream& out,
        std::ostream& err);
    static std::string Usage();
};

} // namespace lumorisle::levels
