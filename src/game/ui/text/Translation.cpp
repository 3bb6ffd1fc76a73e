/*
 * Looks up texts by key in a table loaded once, and hands them out raw, shaped or straight to a
 * label. The static lookups go through `Instance` and `Find`, then choose the column by the
 * current language at the time of the call. The strings they return do not follow a later change
 * of language.
 */
#include "game/ui/text/Translation.h"

#include <fmt/format.h>

#include "base/Files.h"
#include "base/TextTable.h"
#include "engine/core/Log.h"
#include "engine/gui/Label.h"
#include "game/ui/text/LanguageSelector.h"

namespace Pelvar {

const std::string& LocalizedString::In(Language language) const {
    return language == Language::Arabic ? Arabic : language == Language::Hindi ? Hindi : English;
}

Translation::Translation(const std::filesystem::path& folder) {
    using base::TextTable;
    const TextTable table(folder);
    for (const auto& [key, row] : table.Rows()) {
        // `emplace` leaves an existing entry alone, which is how the first row with a key wins.
        LocalizedWords.emplace(key, LocalizedString{.Arabic = row[TextTable::Arabic],
                                                    .English = row[TextTable::English],
                                                    .Hindi = row[TextTable::Hindi]});
    }
}

const Translation& Translation::Instance() {
    // Read from disk on the first call and kept until the program ends, so pointers from `Find`
    // into this table stay valid.
    static const Translation table(base::AssetPath("text"));
    return table;
}

const LocalizedString* Translation::Find(std::string_view key) const {
    // The map's `std::less<>` allows the search without building a `std::string`.
    const auto found = LocalizedWords.find(key);
    return found == LocalizedWords.end() ? nullptr : &found->second;
}

LocalizedString Translation::GetLocalized(std::string_view key) {
    if (const LocalizedString* row = Instance().Find(key)) return *row;
    Log::Error(fmt::format("Dude you forgot to add \"{}\" to the Languages array", key));
    const std::string fallback(key);
    // A missing key stands in for all three languages, so callers need no special case.
    return {fallback, fallback, fallback};
}

std::string Translation::GetRaw(std::string_view key) {
    return GetLocalized(key).In(LanguageSelector::CurrentLanguage());
}

std::string Translation::Get(std::string_view key) {
    // Only a real row is shaped; a missing key is returned exactly as written, after `GetRaw` has
    // logged it.
    return Instance().Find(key) ? StringExtension::FixRtlLetters(GetRaw(key)) : GetRaw(key);
}

void SetLocalizedText(Label& label, const LocalizedString& text, bool changeAlignment, bool invertAlignment) {
    // The label gets the unshaped words here, so a result of `Get`, which is already in drawing
    // order, must not be passed in.
    label.SetUnshapedText(text.In(LanguageSelector::CurrentLanguage()));
    if (changeAlignment) LanguageSelector::AlignToLanguage(label, invertAlignment);
}

void SetLocalizedText(Label& label, std::string_view key, bool changeAlignment, bool invertAlignment) {
    SetLocalizedText(label, Translation::GetLocalized(key), changeAlignment, invertAlignment);
}

void SetLocText(Label& label, std::string english, std::string arabic, bool changeAlignment) {
    // The order follows the struct's fields: Arabic, English, Hindi.
    SetLocalizedText(label, LocalizedString{std::move(arabic), english, english}, changeAlignment);
}

}  // namespace Pelvar
