/*
 * Plays the foul banner frame by frame in three languages and compares the visible bounds of the
 * caption with those of its plate. Two measures are needed: the bounds left after masking, for the
 * whole animation, and the caption's full width once it is near its resting place.
 */
#include "engine/gui/Gui.h"
#include "engine/gui/Widgets.h"
#include "game/MatchTest.h"
#include "game/match/banners/FoulBanner.h"
#include "game/ui/text/LanguageSelector.h"

namespace Pelvar {
namespace {

class FoulBannerTest : public MatchTest, public testing::WithParamInterface<Language> {};

/// What the player sees of a node: its bounds on the screen less what masks cut away; nothing when hidden.
std::optional<Rect> Seen(std::string_view name) {
    for (const Gui::VisibleElement& element : Gui::VisibleElements()) {
        if (element.Target->Name == name) return element.Bounds;
    }
    return std::nullopt;
}

TEST_P(FoulBannerTest, TheCaptionNeverLeavesItsPlate) {
    StartMatch(GameplayState::Bot);
    LanguageSelector::ChangeLanguage(GetParam());
    Driver.Step();
    bool done = false;
    FindNode("FoulBanner")->Get<FoulBanner>()->Show(std::nullopt, [&] { done = true; });

    const Label& caption = *FindNode("FoulText")->Get<Label>();
    int framesShown = 0;
    for (int frame = 0; !done; ++frame) {
        ASSERT_LT(frame, 150) << "the banner did not end";
        Driver.Step();
        const auto plate = Seen("RedBorder");
        const auto text = Seen("FoulText");
        // Frames in which either part is hidden or the caption is fully transparent have nothing
        // to compare.
        if (!plate || !text || caption.Alpha() == 0) continue;
        ++framesShown;
        EXPECT_GE(text->Min.x, plate->Min.x - 0.5f) << "frame " << frame;
        EXPECT_LE(text->Max.x, plate->Max.x + 0.5f) << "frame " << frame;

        // Whole, too: the letters themselves stay inside once the caption has arrived.
        const Node& node = caption.GetNode();
        if (std::abs(node.AnchoredPosition().x) < 150) {
            // Masked bounds would look fine even with letters cut off, so the width the text asks
            // for is laid around its centre instead.
            const float half = caption.Preferred(Axis::Horizontal) / 2;
            const float centre = node.WorldRect().Center().x;
            EXPECT_GE(centre - half, plate->Min.x) << "frame " << frame;
            EXPECT_LE(centre + half, plate->Max.x) << "frame " << frame;
        }
    }
    // Without a minimum, a banner that was never visible would pass with nothing compared.
    EXPECT_GT(framesShown, 15);
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, FoulBannerTest,
                         testing::Values(Language::English, Language::Arabic, Language::Hindi));

}  // namespace
}  // namespace Pelvar
