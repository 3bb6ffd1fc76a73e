/*
 * Brings the driver's world to a starting point, either the whole game or a single layout for a
 * look at it. Both run frames before they return, so that commands find something on the screen.
 */
#include "driver/Driver.h"
#include "engine/core/Scenes.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Layout.h"
#include "game/Game.h"

namespace driver {
namespace {

using namespace engine;

/// Also takes a path such as "assets/layouts/home/Home.xml".
std::string LayoutName(std::string_view file) {
    constexpr std::string_view Folder = "layouts/";
    // Cuts through the last "layouts/", and the ending goes next: "assets/layouts/home/Home.xml"
    // becomes "home/Home". A plain layout name passes unchanged.
    if (const std::size_t at = file.rfind(Folder); at != file.npos) file.remove_prefix(at + Folder.size());
    if (file.ends_with(".xml")) file.remove_suffix(4);
    return std::string(file);
}

}  // namespace

void Driver::StartGame() {
    Pelvar::StartGame();
    // Stops as soon as loading is done, and after a second of game time in any case.
    WaitUntil([] { return !Scenes::IsLoading(); }, 1);
}

void Driver::OpenLayout(const std::string& name) {
    Pelvar::PrepareGame();
    Layout::Define("preview-ground",
                   R"(<Layout><Canvas name="PreviewGround" order="-1000"><Ground/></Canvas></Layout>)");
    Layout::Load("preview-ground");
    Node& screen = Node::Create("Preview");
    screen.Add<Canvas>();
    for (Node* root : Layout::LoadAlone(LayoutName(name), &screen)) root->SetActive(true);
    Step();
}

}  // namespace driver
