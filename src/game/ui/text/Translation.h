#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Format.h"
#include "game/ui/text/Language.h"
#include "game/ui/text/StringExtension.h"

namespace engine {
class Label;
}

namespace Pelvar {

/// The Arabic is in typing order, unshaped.
struct LocalizedString {
    std::string Arabic;
    std::string English;
    std::string Hindi;

    const std::string& In(Language language) const;
};

/// The text table: every `assets/text/*.json`, each `{"Key": ["English", "Arabic", "Hindi"]}`.
/// A lookup of a missing key logs an error and gives the key.
class Translation {
public:
    /// Reads the files in the order of their names; the first row with a key wins.
    explicit Translation(const std::filesystem::path& folder);
    static const Translation& Instance();

    /// In the current language, ready for `Label::SetText`.
    static std::string Get(std::string_view key);
    /// In the current language, unshaped: for popups, and for filling in before `FixRtlLetters`.
    static std::string GetRaw(std::string_view key);
    static LocalizedString GetLocalized(std::string_view key);
    /// Fills the text's {0}, {1}, ... with unshaped values, and makes the result ready for a label.
    template <class... Arguments>
    static std::string Format(std::string_view key, const Arguments&... arguments) {
        return StringExtension::FixFilledText(
            base::Format(StringExtension::IsolateValues(GetRaw(key)), arguments...));
    }

    /// The same for each `Language` in turn, as `LanguageSelector` takes them.
    template <class... Arguments>
    static std::vector<std::string> InEveryLanguage(std::string_view key, const Arguments&... arguments) {
        const LocalizedString text = GetLocalized(key);
        std::vector<std::string> texts;
        for (const Language language : {Language::English, Language::Arabic, Language::Hindi}) {
            texts.push_back(StringExtension::FixFilledText(
                base::Format(StringExtension::IsolateValues(text.In(language)), arguments...)));
        }
        return texts;
    }

    /// Nothing, and no error, for a missing key.
    const LocalizedString* Find(std::string_view key) const;

    std::map<std::string, LocalizedString, std::less<>> LocalizedWords;
};

/// `changeAlignment` moves the text to the side on which the language starts, or with `invertAlignment` ends.
void SetLocalizedText(engine::Label& label, const LocalizedString& text, bool changeAlignment = false,
                      bool invertAlignment = false);
void SetLocalizedText(engine::Label& label, std::string_view key, bool changeAlignment = false,
                      bool invertAlignment = false);
/// For a text that exists in two languages; Hindi shows the English.
void SetLocText(engine::Label& label, std::string english, std::string arabic, bool changeAlignment = false);

}  // namespace Pelvar
