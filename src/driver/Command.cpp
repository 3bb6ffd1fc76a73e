/*
 * Takes a command line apart and finds commands by name. Command objects enter themselves in a
 * shared table as they are constructed, and lookups and the summary read it afterwards. Arguments
 * are consumed from the left, so handlers must read them in the order of the usage text.
 */
#include "driver/Command.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <utility>

#include "base/Format.h"

namespace driver {
namespace {

constexpr std::string_view Spaces = " \t";

// A static inside the function is made at its first use, so commands in several files can register
// in whatever order those files are initialised.
std::map<std::string, const Command*, std::less<>>& Commands() {
    static std::map<std::string, const Command*, std::less<>> commands;
    return commands;
}

std::string_view WithoutLeadingSpaces(std::string_view text) {
    return text.substr(std::min(text.size(), text.find_first_not_of(Spaces)));
}

}  // namespace

bool Arguments::AtEnd() const {
    return WithoutLeadingSpaces(_text).empty();
}

std::string Arguments::Word() {
    if (AtEnd()) throw Failure("an argument is missing");
    _text = WithoutLeadingSpaces(_text);
    const bool quoted = _text.front() == '"';
    if (quoted) _text.remove_prefix(1);
    const std::string_view word = _text.substr(0, _text.find_first_of(quoted ? "\"" : Spaces));
    // Also drops the space or closing quote after the word; min covers a word that ends the text.
    // From "a b" c the word is a b, and what remains is a space and c.
    _text.remove_prefix(std::min(_text.size(), word.size() + 1));
    return std::string(word);
}

double Arguments::Number() {
    const std::string word = Word();
    const auto number = base::ParseDouble(word);
    // Written as a negated less-than so that NaN, for which the comparison is false, is refused
    // too.
    if (!number || !(std::abs(*number) < 1e15)) throw Failure(fmt::format("\"{}\" is not a number", word));
    return *number;
}

int Arguments::Integer() {
    const std::string word = Word();
    const auto number = base::ParseInt(word);
    if (!number) throw Failure(fmt::format("\"{}\" is not a whole number", word));
    return *number;
}

std::string Arguments::Rest() {
    return std::string(WithoutLeadingSpaces(std::exchange(_text, {})));
}

Command::Command(std::string usage, Handler handler) : Usage(std::move(usage)), Run(std::move(handler)) {
    // The table keeps the address, so the command has to outlive the lookups. Of two with the same
    // name, the first stays.
    Commands().emplace(Arguments(Usage).Word(), this);
}

const Command* Command::Find(std::string_view name) {
    const auto found = Commands().find(name);
    return found == Commands().end() ? nullptr : found->second;
}

std::string Command::Summary() {
    std::string summary;
    for (const auto& [name, command] : Commands()) summary += "  " + command->Usage + "\n";
    return summary;
}

}  // namespace driver
