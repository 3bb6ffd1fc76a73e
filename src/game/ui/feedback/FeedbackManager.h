#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/Widgets.h"
#include "engine/text/TextStyle.h"
#include "game/foundation/Instancer.h"
#include "game/ui/feedback/Feedback.h"
#include "game/ui/feedback/FeedbackBanner.h"

namespace Pelvar {

/// Feedback that does not block: banners, the red flash of a field, and labels that count to a new number.
/// It lives across scenes.
class FeedbackManager : public InstancerPersistant<FeedbackManager> {
public:
    static constexpr Color OnlineColor{0.16f, 0.85f, 0.64f, 1};
    static constexpr Color OfflineColor{1, 0.11f, 0, 1};
    static constexpr Color InRoomColor{1, 0.53f, 0, 1};

    static Sprite DefaultAdminAvatar() { return Sprite::Load("avatars/admin"); }
    static Sprite DefaultProfileAvatar() { return Sprite::Load("avatars/default"); }
    static Sprite DefaultCPUAvatar() { return Sprite::Load("avatars/cpu"); }
    static Sprite DefaultThumbnail() { return Sprite::Load("items/thumbnail"); }
    static Sprite CoinSprite() { return Sprite::Load("items/coin"); }
    /// The styles in which wrapped Arabic is measured.
    static TextStyle DefaultTMPFont(float size);
    static TextStyle DefaultBoldTMPFont(float size);

    /// `text` is ready for display, as from `Translation::Get`.
    void ShowSuccess(Feedback::FeedbackType feedbackType, const std::string& text, bool vibrate = true);
    void ShowFaliure(Feedback::FeedbackType feedbackType, const std::string& text, bool vibrate = true);

    /// The failure banner that only says that something went wrong.
    static void ShowGeneralError();
    /// For a refusal of something done too often of late.
    static void ShowTooManyTries();
    static void InputFieldWarning(InputField& inputField);

    // A new number for a label ends the count that was running on it.

    /// In the short form, such as "12.5k".
    static void UpdateNumbers(std::int64_t oldValue, std::int64_t newValue, Label& textBox, bool instant);
    /// With every digit, such as "12,500".
    static void UpdateFullNumbers(std::int64_t oldValue, std::int64_t newValue, Label& textBox, bool instant);
    /// Counts on from the number that the label shows, or from 0 if that is not a plain integer.
    static void UpdateCoins(std::int64_t coinsToAdd, Label& textBox, bool useKFormat);

    void Start() override;

private:
    struct FlashedGraphic {
        Ref<Tinted> Target;
        Color Rest;
        Color Warning;
    };

    using NumberFormat = std::string (*)(std::int64_t);
    struct Count {
        Ref<Label> TextBox;
        std::int64_t Target = 0;
        Job Running;
    };

    /// Ends the label's count, and returns the number that it was heading for.
    static std::optional<std::int64_t> StopCount(const Label& textBox);
    static void StartCount(std::int64_t from, std::int64_t to, Label& textBox, NumberFormat format);
    static Step RunCount(std::int64_t from, std::int64_t to, Ref<Label> textBox, NumberFormat format);

    void ShowBanner(FeedbackBanner& banner, Feedback::FeedbackType type, const std::string& text,
                    FeedbackBanner::Motion motion, Action onDrop);
    void RefreshCanvas();
    Step Flash();
    void PaintWarning(bool warning);

    Element<Canvas> _feedbackCanvas{this, "."};
    Element<FeedbackBanner> _successPopUp{this, "SuccessBanner"};
    Element<FeedbackBanner> _faliurePopUp{this, "FailureBanner"};
    std::vector<FlashedGraphic> _flashed;
    Job _flash;
    std::vector<Count> _counts;
};

}  // namespace Pelvar
