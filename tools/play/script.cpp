/*
 * Turns the text of a play script into one flat list of commands, ready to run in order.
 * ReadScript fetches the text from a file or standard input and hands it to ParseScript, which
 * splits it line by line; an include line calls back into ReadScript, and the commands it returns
 * take that line's place. The first bad line throws, so a caller gets the whole script, includes
 * and all, or nothing.
 */
#include "script.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace nuppi::play {
namespace {

// How many words each command takes before its free text (-1: all words, no free text).
const std::map<std::string, int>& Arity() {
    // The numbers for expect and until serve only to make the names known: ParseScript works out
    // its own count from their first words.
    static const std::map<std::string, int> a = {
        {"wait", -1},  {"until", 2},   {"tap", -1},    {"drag", -1},    {"down", -1},
        {"move", -1},  {"up", -1},     {"cancel", -1}, {"go", -1},      {"back", -1},
        {"pause", -1}, {"resume", -1}, {"quit", -1},   {"look", -1},    {"expect", 1},
        {"shot", -1},  {"monkey", -1}, {"bench", -1},  {"include", -1}, {"allow", 0},
        {"scene", -1}, {"frames", -1}, {"memory", -1},
    };
    return a;
}

std::string Trim(const std::string& s) {
    // Stripping '\r' lets scripts with Windows line ends parse the same. A blank line finds no
    // first character and returns early, before substr could be given npos.
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

} // namespace

std::vector<Command> ParseScript(const std::string& text, const std::string& file,
                                 const std::string& dir) {
    std::vector<Command> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        // A '#' counts only as the first character after trimming; later in a line it stays part
        // of the words or text.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        Command c;
        c.file = file;
        c.line = lineNo;
        c.text = line;
        std::istringstream words(line);
        words >> c.name;
        auto it = Arity().find(c.name);
        if (it == Arity().end()) {
            throw std::runtime_error(file + ":" + std::to_string(lineNo) + ": unknown command '" +
                                     c.name + "'");
        }
        int fixed = it->second;
        // "expect log TEXT" and "expect FIELD VALUE" take one word then text; "expect key K TEXT"
        // and "expect animator OBJECT STATE" take two; "until S log TEXT" / "until S FIELD VALUE"
        // take two then text, "until S animator OBJECT STATE" three.
        if (c.name == "expect") {
            std::string first;
            words >> first;
            c.args.push_back(first);
            fixed = first == "key" || first == "animator" ? 1 : 0;
        }
        if (c.name == "until") {
            std::string seconds, first;
            words >> seconds >> first;
            c.args.push_back(seconds);
            c.args.push_back(first);
            // "until 5 log Door is open" gives the arguments 5, log and "Door is open"; "until 5
            // animator Nuppi Walk" gives 5, animator, Nuppi and Walk.
            fixed = first == "animator" ? 1 : 0;
        }
        std::string w;
        for (int i = 0; fixed < 0 || i < fixed; ++i) {
            if (!(words >> w)) {
                // A line with too few words is no error here: the command just carries fewer
                // arguments.
                break;
            }
            c.args.push_back(w);
        }
        if (fixed >= 0) {
            std::string rest;
            std::getline(words, rest);
            rest = Trim(rest);
            // An allow without text still gets one empty argument; for other commands an empty
            // text adds none.
            if (!rest.empty() || c.name == "allow") {
                c.args.push_back(rest);
            }
        }
        if (c.name == "include") {
            if (c.args.size() != 1) {
                throw std::runtime_error(file + ":" + std::to_string(lineNo) +
                                         ": include takes one file");
            }
            // An absolute path replaces dir in this join, so it is used as it stands.
            fs::path p = fs::path(dir) / c.args[0];
            if (!fs::exists(p)) {
                p = fs::current_path() / c.args[0];
            }
            // The included commands keep their own file and line, so a failure names the script
            // they were written in.
            auto sub = ReadScript(p.string());
            out.insert(out.end(), sub.begin(), sub.end());
            continue;
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<Command> ReadScript(const std::string& path) {
    std::string text;
    if (path == "-") {
        std::ostringstream ss;
        ss << std::cin.rdbuf();
        text = ss.str();
        return ParseScript(text, "-", fs::current_path().string());
    }
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read script '" + path + "'");
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    fs::path p(path);
    // A bare name such as "walk.txt" has no parent path, so its includes are looked up from ".".
    return ParseScript(ss.str(), path, p.has_parent_path() ? p.parent_path().string() : ".");
}

} // namespace nuppi::play
