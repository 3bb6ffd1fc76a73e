/*
 * Loads the layout files one at a time, in three languages, and reports labels without text or cut
 * off, logged errors and files that fail to load. The test makes a new world and sets the
 * language, then Check builds a file under a root of its own and CheckLabels walks it. Faults
 * collect in a set, so one met again in a later pass is reported once.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/Widgets.h"
#include "game/ui/text/LanguageSelector.h"

namespace Pelvar {
namespace {

using Faults = std::set<std::string>;

/// Checks the labels as they stand, then those of each hidden part with only that part switched on.
void CheckLabels(Node& screen, Node& part, Faults& faults) {
    // Switching a part on can change sizes, and IsCutOff is asked right after, so the whole screen
    // is laid out again on each call.
    Gui::LayOut(screen);
    for (const Label* label : part.GetAllInChildren<Label>()) {
        const std::string path = label->GetNode().Path();
        if (label->IsKeyMissing()) {
            faults.insert(path + ": no text for \"" + label->Key() + '"');
        } else if (label->IsCutOff()) {
            faults.insert(path + ": \"" + label->Text() + "\" is cut off");
        }
    }
    // Active nodes are opened down to their children. A hidden one goes through CheckLabels
    // itself, which finds the hidden parts inside it in turn.
    for (std::vector<Node*> open = part.Children(); !open.empty();) {
        Node& node = *open.back();
        open.pop_back();
        if (node.ActiveSelf()) {
            open.insert(open.end(), node.Children().begin(), node.Children().end());
            continue;
        }
        node.SetActive(true);
        CheckLabels(screen, node, faults);
        node.SetActive(false);
    }
}

Faults Check(const std::string& file) {
    Faults faults;
    const Object listener;
    // A missing picture is a logged error.
    Log::Hook().Add(listener, [&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) faults.emplace(message);
    });

    // No component wakes: the nodes are gone before the hold ends.
    const ActivationHold hold;
    Node& screen = Node::Create("");
    screen.Add<Canvas>().Configure({});
    try {
        file.starts_with("scenes/") ? Layout::Load(file, &screen) : Layout::LoadAlone(file, &screen);
        CheckLabels(screen, screen, faults);
    } catch (const LayoutError& error) {
        // Caught here, so that a half-built screen is still destroyed below.
        faults.insert(error.what());
    }
    screen.Destroy();
    World::Current().RunFrame();
    return faults;
}

class EveryLayout : public testing::TestWithParam<Language> {};

TEST_P(EveryLayout, LoadsWithAllItsElementsTextsAndPictures) {
    World world;
    LanguageSelector::Install();
    LanguageSelector::ChangeLanguage(GetParam());
    const auto files = Layout::Files();
    // An empty list would let the test pass with nothing checked.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        for (const std::string& fault : Check(file)) ADD_FAILURE() << file << ": " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLayout,
                         testing::Values(Language::English, Language::Arabic, Language::Hindi),
                         [](const auto& test) {
                             return std::string(
                                 LanguageSelector::LanguageAbbriv[static_cast<int>(test.param)]);
                         });

}  // namespace
}  // namespace Pelvar
