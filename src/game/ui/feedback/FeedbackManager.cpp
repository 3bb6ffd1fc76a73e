/*
 * Gives the player short feedback in three ways: banners, a flashing input field and labels that
 * count up or down. Banners report back when they leave, so that the canvas is enabled just while
 * one is active. Flashes and counts run as steps on the single instance, which remembers the
 * colours to restore and the number each label is heading for. A new flash or count first stops
 * the one it replaces, since two at once would overwrite each other.
 */
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/text/Translation.h"

#include "base/Format.h"
#include "game/foundation/Extensions.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/popups/DiskFullNotice.h"
#include "hosted/device/Haptics.h"

namespace Pelvar {
namespace {

using hosted::Haptics::Pulse;

Action Vibration(bool vibrate, Pulse pulse) {
    // The banner runs this as it starts to move; without vibration it gets an empty action.
    return vibrate ? Action([pulse] { hosted::Haptics::Play(pulse); }) : Action();
}

std::string Plain(std::int64_t number) {
    return std::to_string(number);
}

std::string Grouped(std::int64_t number) {
    return Extensions::ToFullFormat(number);
}

/// A label at rest has room for one more decimal of billions than a counting one.
std::string ShortAtRest(std::int64_t number) {
    // From a billion up, three decimals are kept: 1,234,567,890 gives 1.235b and 2,000,000,000
    // gives 2b.
    if (number < 1'000'000'000) return Extensions::ToKFormat(number);
    return base::Format("{0:0.###}b", static_cast<float>(number) / 1e9f);
}

}  // namespace

REGISTER_COMPONENT(FeedbackManager);

TextStyle FeedbackManager::DefaultTMPFont(float size) {
    return {.Size = size, .Weight = FontWeight::Regular};
}

TextStyle FeedbackManager::DefaultBoldTMPFont(float size) {
    return {.Size = size, .Weight = FontWeight::ExtraBold};
}

void FeedbackManager::Start() {
    RefreshCanvas();
}

// Banners

void FeedbackManager::ShowSuccess(Feedback::FeedbackType feedbackType, const std::string& text,
                                  bool vibrate) {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::Success);
    ShowBanner(*_successPopUp, feedbackType, text, {.WidenDelay = 0.2f, .StaySeconds = 2.5f},
               Vibration(vibrate, Pulse::Success));
}

void FeedbackManager::ShowFaliure(Feedback::FeedbackType feedbackType, const std::string& text,
                                  bool vibrate) {
    // The popup that names the full disk says more about the same failure.
    if (DiskFullNotice::IsOpen() && text == Translation::Get("General-Error-Occurred-Title")) return;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::Error);
    ShowBanner(*_faliurePopUp, feedbackType, text, {.Shakes = true, .WidenDelay = 0.5f, .StaySeconds = 3.5f},
               Vibration(vibrate, Pulse::Failure));
}

void FeedbackManager::HideFaliure() {
    _faliurePopUp->Dismiss();
}

void FeedbackManager::ShowBanner(FeedbackBanner& banner, Feedback::FeedbackType type, const std::string& text,
                                 FeedbackBanner::Motion motion, Action onDrop) {
    banner.Play(type, text, motion, std::move(onDrop), Guard([this] { RefreshCanvas(); }));
    // Play has already activated the banner, so this turns the canvas on.
    RefreshCanvas();
}

void FeedbackManager::RefreshCanvas() {
    // Looks at both banners, so one that leaves does not switch the canvas off under the other.
    _feedbackCanvas->SetEnabled(_successPopUp->GetNode().ActiveSelf() ||
                                _faliurePopUp->GetNode().ActiveSelf());
}

// Field warnings

void FeedbackManager::ShowGeneralError() {
    Instance()->ShowFaliure(Feedback::FeedbackType::Fail, Translation::Get("General-Error-Occurred-Title"));
}

void FeedbackManager::ShowTooManyTries() {
    Instance()->ShowFaliure(Feedback::FeedbackType::Fail, Translation::Get("Too-Many-Tries"));
}

void FeedbackManager::InputFieldWarning(InputField& inputField) {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::Error);
    if (!Instance()) return;
    FeedbackManager& self = *Instance();
    // Restores the resting colours before they are read again below. Otherwise a second warning
    // during a flash would record red as the field's own colour.
    if (self._flash) self.PaintWarning(false);
    self._flash.Stop();

    self._flashed.clear();
    const auto flash = [&self](Tinted* graphic, Color warning) {
        // The field's node may have no image; then the two labels flash alone.
        if (graphic) self._flashed.push_back({graphic, graphic->GetColor(), warning});
    };
    flash(inputField.GetNode().Get<Image>(), {1, 0, 0, 1});
    flash(&inputField.TextLabel(), Color::White());
    flash(&inputField.Placeholder(), Color::White());
    self._flash = self.StartStep(self.Flash());
}

Step FeedbackManager::Flash() {
    // Warning, rest, warning at 0.05 s each; the resting colours return for good after about 0.15
    // s.
    for (const bool warning : {true, false, true}) {
        PaintWarning(warning);
        co_await Seconds(0.05);
    }
    PaintWarning(false);
    hosted::Haptics::Play(Pulse::Failure);
}

void FeedbackManager::PaintWarning(bool warning) {
    for (const FlashedGraphic& graphic : _flashed) {
        // The field can disappear during a flash, so each target is tested again.
        if (graphic.Target) graphic.Target->SetColor(warning ? graphic.Warning : graphic.Rest);
    }
}

// Counters

void FeedbackManager::UpdateNumbers(std::int64_t oldValue, std::int64_t newValue, Label& textBox,
                                    bool instant) {
    // A count still running would write over the new text in the next frame.
    StopCount(textBox);
    if (instant) return textBox.SetText(ShortAtRest(newValue));
    StartCount(oldValue, newValue, textBox, Extensions::ToKFormat);
}

void FeedbackManager::UpdateFullNumbers(std::int64_t oldValue, std::int64_t newValue, Label& textBox,
                                        bool instant) {
    StopCount(textBox);
    // With equal ends the count skips its loop and writes just the final number.
    StartCount(instant ? newValue : oldValue, newValue, textBox, Grouped);
}

void FeedbackManager::UpdateCoins(std::int64_t coinsToAdd, Label& textBox, bool useKFormat) {
    const std::int64_t shown = base::ParseInt64(textBox.Text()).value_or(0);
    // Adds to the pending target, not to the number on display. A label showing 130 on its way to
    // 150 goes on to 170 when 20 are added. Text that does not parse counts as 0.
    const std::int64_t target = StopCount(textBox).value_or(shown) + coinsToAdd;
    StartCount(shown, target, textBox, useKFormat ? Extensions::ToKFormat : Plain);
}

std::optional<std::int64_t> FeedbackManager::StopCount(const Label& textBox) {
    if (!Instance()) return std::nullopt;
    std::vector<Count>& counts = Instance()->_counts;
    // Drops finished counts first, so that a target reached long ago is not taken for a pending
    // one.
    std::erase_if(counts, [](const Count& count) { return !count.Running; });
    for (const Count& count : counts) {
        if (count.TextBox.Get() != &textBox) continue;
        count.Running.Stop();
        // The caller gets the number that the stopped count had not yet reached.
        return count.Target;
    }
    return std::nullopt;
}

void FeedbackManager::StartCount(std::int64_t from, std::int64_t to, Label& textBox, NumberFormat format) {
    // Without an instance there is nothing to run the steps, so the final number appears at once.
    if (!Instance()) return textBox.SetText(format(to));
    const Job running = Instance()->StartStep(RunCount(from, to, textBox, format));
    Instance()->_counts.push_back({textBox, to, running});
}

Step FeedbackManager::RunCount(std::int64_t from, std::int64_t to, Ref<Label> textBox, NumberFormat format) {
    const auto target = static_cast<float>(to);
    auto value = static_cast<float>(from);
    // The share of the remaining distance grows by 0.01 a frame, so the count speeds up. From 0 to
    // 1000 it shows 0, 10, 29 and so on. A distance of 10 or less is not counted through: 100 to
    // 108 jumps.
    for (float share = 0; std::abs(target - value) > 10; share += 0.01f) {
        co_await NextFrame();
        // The label may have been destroyed during the wait.
        if (!textBox) co_return;
        value = std::trunc(Lerp(value, target, share));
        textBox->SetText(format(static_cast<std::int64_t>(value)));
    }
    // Written from the integer, because a float cannot hold every large number: 123,456,789 would
    // become 123,456,792.
    textBox->SetText(format(to));
}

}  // namespace Pelvar
