/*
 * Turns each listed word into a regular expression that allows repeated letters, look-alike signs
 * and fillers, then tests or masks text with it. The expressions are built once and shared by all
 * calls. The calls without a list strip the vowel marks first and then go through the lists in
 * order, and masking hands each list the text that the one before has left.
 */
#include "records/ProfanityFilter.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "base/Files.h"
#include "base/Regex.h"
#include "base/Utf8.h"

namespace Pelvar::ProfanityFilter {
namespace {

struct WordList {
    const char* File;
    /// Any word boundary will do, rather than only white space.
    bool Exact;
};

// `List` values index this array, so both must keep the same order: `ArabicExact` is 1 and picks
// "arabic-exact".
constexpr std::array<WordList, 6> Lists{{{"arabic", false},
                                         {"arabic-exact", true},
                                         {"arabeezy", false},
                                         {"arabeezy-exact", true},
                                         {"english", false},
                                         {"other", false}}};

/// Neither a letter of our three scripts nor a digit.
constexpr std::string_view Filler =
    R"([^a-zA-Z0-9\x{600}-\x{6FF}\x{750}-\x{77F}\x{900}-\x{97F}\x{FB50}-\x{FC3F}\x{FE70}-\x{FEFC}])";

// Gives a bracket class with the letter, its upper case and its look-alikes: "s" becomes "[sS$5]".
// The keys are lower case, so a capital in a word list gets no look-alikes.
std::string LetterClass(char32_t letter) {
    static const std::map<char32_t, std::string> lookAlikes{
        {U'a', "@4"}, {U'e', "3"},  {U'g', "9"},   {U'i', "1!"}, {U'l', "1"},
        {U'o', "0"},  {U's', "$5"}, {U'ا', "أإآ"}, {U'ي', "ىی"}, {U'ك', "ک"}};
    const std::string text = base::ToUtf8(letter);
    const auto alike = lookAlikes.find(letter);
    return "[" + base::Regex::Escape(text + base::ToUpper(text)) +
           (alike == lookAlikes.end() ? "" : alike->second) + "]";
}

/// Each letter may repeat, among fillers. A sign such as "$" is both a filler and a letter, so the pattern
/// moves on at the first chance and never goes back: trying each reading takes seconds on a run of signs.
std::string WordPattern(const std::string& word, bool exact) {
    const std::u32string letters = base::ToCodePoints(word);
    std::string pattern;
    for (std::size_t i = 0; i + 1 < letters.size(); ++i) {
        // For "ab", the loop takes further a's and fillers until something from b's class comes
        // next. In "a--ab" it takes "--a" and stops before the "b".
        pattern += fmt::format("{0}(?:(?!{2})(?:{0}|{1}))*+", LetterClass(letters[i]), Filler,
                               LetterClass(letters[i + 1]));
    }
    // The last letter has no next one to stop at, so its repeats are taken lazily, only until the
    // closing boundary fits. `back` needs at least one letter, which `Expressions` ensures by
    // skipping blank lines.
    pattern += fmt::format("{0}(?>{0}|{1})*?", LetterClass(letters.back()), Filler);
    // In "x.ab" the word "ab" is found when exact, as the dot makes a word boundary, but not
    // otherwise, as the dot is no white space.
    return exact ? fmt::format(R"(\b{}\b)", pattern) : fmt::format(R"((?<!\S){}(?!\S))", pattern);
}

/// One for each word, compiled on first use.
const std::vector<base::Regex>& Expressions(List list) {
    static const auto compiled = [] {
        std::array<std::vector<base::Regex>, Lists.size()> all;
        for (std::size_t i = 0; i < Lists.size(); ++i) {
            const auto words =
                base::ReadFile(base::AssetPath(fmt::format("profanity/{}.txt", Lists[i].File)));
            // A file that cannot be read leaves its list without words, so that list matches
            // nothing.
            for (const std::string& line : base::Split(words.value_or(""), '\n')) {
                if (const std::string word = base::Trim(line); !word.empty())
                    all[i].emplace_back(WordPattern(word, Lists[i].Exact));
            }
        }
        return all;
    }();
    return compiled.at(static_cast<std::size_t>(list));
}

}  // namespace

std::string StripTashkeel(std::string_view text) {
    std::u32string characters = base::ToCodePoints(text);
    // The marks take two bytes each in UTF-8, so they are removed as code points.
    std::erase_if(characters,
                  [](char32_t c) { return (c >= 0x0617 && c <= 0x061A) || (c >= 0x064B && c <= 0x0652); });
    return base::ToUtf8(characters);
}

bool ContainsProfanity(std::string_view text, List list) {
    return std::ranges::any_of(Expressions(list),
                               [text](const base::Regex& word) { return word.IsMatch(text); });
}

std::string ReplaceProfanity(std::string_view text, List list) {
    std::string cleaned(text);
    // Each word is sought in the result of the one before, masks included.
    for (const base::Regex& word : Expressions(list)) cleaned = word.Replace(cleaned, "@#$%");
    return cleaned;
}

bool ContainsProfanity(std::string_view text) {
    // Stripped once here, because the call for a single list takes the text as it is.
    const std::string plain = StripTashkeel(text);
    for (std::size_t list = 0; list < Lists.size(); ++list) {
        if (ContainsProfanity(plain, static_cast<List>(list))) return true;
    }
    return false;
}

std::string ReplaceProfanity(std::string_view text) {
    std::string cleaned = StripTashkeel(text);
    for (std::size_t list = 0; list < Lists.size(); ++list)
        cleaned = ReplaceProfanity(cleaned, static_cast<List>(list));
    return cleaned;
}

}  // namespace Pelvar::ProfanityFilter
