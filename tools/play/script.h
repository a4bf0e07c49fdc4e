// Play scripts: one command a line, '#' starts a comment, `include FILE` reuses another script
// (looked up beside the including script, then in the working directory).
#pragma once

#include <string>
#include <vector>

namespace nuppi::play {

struct Command {
    std::string name;              // "tap", "wait", ...
    std::vector<std::string> args; // words; a trailing TEXT argument is kept whole
    std::string file;
    int line = 0;
    std::string text; // the whole line, for messages
};

// Reads a script and everything it includes; throws std::runtime_error with file and line.
std::vector<Command> ReadScript(const std::string& path);
std::vector<Command> ParseScript(const std::string& text, const std::string& file,
                                 const std::string& dir);

} // namespace nuppi::play
