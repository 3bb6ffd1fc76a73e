/*
 * Keeps the interface in step with one stored language. A change is stored first, then
 * `updateLanguage` runs its listeners, which read the language back from the store, and the layout
 * event follows last. Plain labels get their words through the translator set by `Install`, while
 * nodes with their own texts, pictures or children each carry a selector that picks its entry by
 * the language's number.
 */
#include "game/ui/text/LanguageSelector.h"

#include "engine/gui/Image.h"
#include "engine/gui/Label.h"
#include "engine/gui/Layout.h"
#include "game/foundation/StoredSettings.h"
#include "game/ui/text/LTRUI.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {

REGISTER_COMPONENT(LanguageSelector);

Language LanguageSelector::CurrentLanguage() {
    const int stored = StoredSettings::CurrentLanguage();
    // A stored number outside 0 to 2, such as -1 or 3, reads as English, so the result is a real
    // enumerator and can serve as an index.
    return stored >= 0 && stored < std::ssize(LanguageAbbriv) ? static_cast<Language>(stored)
                                                              : Language::English;
}

void LanguageSelector::SetCurrentLanguage(Language language) {
    StoredSettings::SetCurrentLanguage(static_cast<int>(language));
}

void LanguageSelector::ChangeLanguage(Language language) {
    SetCurrentLanguage(language);
    updateLanguage();
    LTRUI_Base::updateLayout();
}

void LanguageSelector::Install() {
    // The language is read at each call and not captured, so the same translator serves after a
    // change.
    Label::SetTranslator([](std::string_view key) -> std::optional<std::string> {
        const LocalizedString* row = Translation::Instance().Find(key);
        if (!row) return std::nullopt;
        return row->In(CurrentLanguage());
    });
    updateLanguage.Replace(World::Current().Service<Object>(), RefreshInterface);
    // The event covers later changes only, so the language already stored is applied once here.
    RefreshInterface();
}

void LanguageSelector::RefreshInterface() {
    Node::SetRightToLeft(!IsLTR());
    Label::Retranslate();
}

void LanguageSelector::AlignToLanguage(Label& label, bool invert) {
    // English without `invert` gives left and Arabic gives right; `invert` swaps the two.
    label.Horizontal = IsLTR() != invert ? Align::Left : Align::Right;
}

void LanguageSelector::Configure(const Attributes& attributes) {
    // Shaped once here; the later `FixLetters` in `UpdateLanguage` leaves base letters as they
    // are, so folding twice does no harm.
    for (const Attributes& item : attributes.Items())
        texts.push_back(StringExtension::FixRtlLetters(item.Text("text")));
    for (const std::string& name : attributes.Words("sprites")) sprites.push_back(Sprite::Load(name));
    changeAlignment = attributes.Flag("changeAlignment");
    invertAlignment = attributes.Flag("invertAlignment");
}

void LanguageSelector::Start() {
    // The first match wins: an image without sprites falls through to the label, then to the
    // objects.
    if (GetNode().Get<Image>() && !sprites.empty()) {
        type = Type::Image;
    } else if (GetNode().Get<Label>()) {
        type = Type::Text;
    } else if (!objects.empty()) {
        type = Type::SetActive;
    }
    updateLanguage.Add(*this, [this] { UpdateLanguage(); });
    UpdateLanguage();
}

void LanguageSelector::ShowTexts(Label& label, std::vector<std::string> texts) {
    auto& selector = label.GetNode().GetOrAdd<LanguageSelector>();
    selector.type = Type::Text;
    selector.texts = std::move(texts);
    selector.UpdateLanguage();
    // A label that is switched off has not started yet.
    updateLanguage.Replace(selector, [&selector] { selector.UpdateLanguage(); });
}

// `Pick` needs a non-empty list, since it subtracts one from the size. The first two cases test
// for that, and in the last an empty list never enters the loop. With two objects, Hindi (2) is
// cut to index 1, so Arabic and Hindi share the second.
void LanguageSelector::UpdateLanguage() {
    if (auto* image = GetNode().Get<Image>(); image && type == Type::Image && !sprites.empty()) {
        image->SetSprite(Pick(sprites));
    } else if (auto* label = GetNode().Get<Label>(); label && type == Type::Text) {
        if (!texts.empty()) label->SetText(StringExtension::FixLetters(Pick(texts)));
        if (changeAlignment) AlignToLanguage(*label, invertAlignment);
    } else if (type == Type::SetActive) {
        for (const auto& object : objects) object->SetActive(object == Pick(objects));
    }
}

}  // namespace Pelvar
