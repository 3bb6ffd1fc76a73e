/*
 * Decides whether a display name may be used and whether the player may still rename. `Judge` only
 * classifies, while `Accept` also tells the player the reason and returns the cleaned text, which
 * is what callers should send. `MayRename` and `BuyRename` handle the allowance separately, so a
 * name should be accepted before a rename is bought for it.
 */
#include "game/account/details/PlayerNameRule.h"

#include "base/Utf8.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"
#include "records/ProfanityFilter.h"

namespace Pelvar::PlayerNameRule {
namespace {

// Counted in UTF-16 units after cleaning: "ab" is too short, but a letter and an emoji of two
// units make 3 and pass.
constexpr int ShortestName = 3;

void Warn(InputField& field, std::string_view key) {
    FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Warning, Translation::Get(key));
    FeedbackManager::InputFieldWarning(field);
}

/// What would be stored: the server keeps no character that no screen draws.
std::string Cleaned(std::string_view name) {
    return base::Trim(base::WithoutUndrawable(name));
}

}  // namespace

Verdict Judge(std::string_view name) {
    const std::string trimmed = Cleaned(name);
    // A name of invisible characters is as good as none.
    if (base::Utf16Length(trimmed) < ShortestName || base::IsBlank(trimmed)) return Verdict::TooShort;
    if (ProfanityFilter::ContainsProfanity(trimmed)) return Verdict::Profane;
    return GameStatics::Data().IsNameReserved(trimmed) ? Verdict::Reserved : Verdict::Accepted;
}

std::optional<std::string> Accept(InputField& field) {
    // The field itself keeps its text as typed; only the returned copy is cleaned.
    switch (Judge(field.Text())) {
        case Verdict::Accepted:
            // The warning about an earlier try would stand over what comes next.
            FeedbackManager::Instance()->HideFaliure();
            return Cleaned(field.Text());
        case Verdict::TooShort: Warn(field, "Short-or-Empty"); break;
        case Verdict::Profane: Warn(field, "Profanity-Found"); break;
        case Verdict::Reserved:
            GenericPopUp::ShowMessage("Reserved-Name-Title", "Reserved-Name-Message");
            break;
    }
    return std::nullopt;
}

bool MayRename(Action buy) {
    if (PelvarPlayer::LocalStats().DisplayNameChanges > 0) return true;
    GenericPopUp::SimpleMessagePopUp()
        .SetTitle(Translation::Get("Change-Name-Limit-Reached-Title"))
        .SetMessage(Translation::GetRaw("Change-Name-Limit-Reached-Message"))
        .OnSubmit(Translation::Get("Okay"), std::move(buy))
        .Show();
    return false;
}

void BuyRename(Action rename) {
    GenericPopUp::ShowLoading();
    // `BuyRenameProduct` must have been set by now, as calling an empty `std::function` throws.
    BuyRenameProduct(std::move(rename));
}

}  // namespace Pelvar::PlayerNameRule
