/*
 * Turns the tree of nodes into one frame. `Collect` lists the layers and the drawables outside
 * them, `Render` sorts the list by stage and order and has each item draw itself through one
 * shared `Painter`, and then the raster cache ends its frame. `Screenshot` does the same with a
 * surface and a cache of its own, so the window's are left alone.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Layer.h"
#include "engine/render/Painter.h"
#include "engine/render/SoftwareSurface.h"

namespace engine {
namespace {

// The sort compares these values, so their order here is the order of drawing.
enum class Stage { Under, Board, Over };

struct Item {
    Stage When;
    int Order;
    Layer* Canvas = nullptr;
    Drawable* Piece = nullptr;
};

// Parents come before their children. A node that is not active hides its whole subtree.
void Collect(const Node& node, bool inLayer, std::vector<Item>& items) {
    if (!node.ActiveSelf()) return;
    if (Layer* layer = node.Get<Layer>()) {
        // Set even for a disabled layer, so that the drawables under it do not show up on the
        // board by themselves.
        inLayer = true;
        const int order = layer->DrawOrder();
        // Off the board, an order of -1 goes under it, and 0 or more goes over it.
        const Stage stage = layer->IsOnBoard() ? Stage::Board : order < 0 ? Stage::Under : Stage::Over;
        if (layer->IsActiveAndEnabled()) items.push_back({stage, order, layer});
    }
    if (!inLayer) {
        for (const auto& component : node.Components()) {
            auto* piece = dynamic_cast<Drawable*>(component.get());
            if (piece && piece->IsActiveAndEnabled())
                items.push_back({Stage::Board, piece->SortingOrder, nullptr, piece});
        }
    }
    for (const Node* child : node.Children()) Collect(*child, inLayer, items);
}

}  // namespace

const Texture& Renderer::Render(Vec2 pixels) {
    std::vector<Item> items;
    for (const Node* root : World::Current().Roots()) Collect(*root, false, items);
    // Stable, so that items of equal order keep the order of the tree and later ones are drawn on
    // top.
    std::ranges::stable_sort(items, {}, [](const Item& item) { return std::pair(item.When, item.Order); });

    Painter painter(_surface, _rasters, pixels);
    const Texture& frame = painter.Target();
    const Matrix view = Camera::MainView();
    for (const Item& item : items) {
        // Only the board is seen through the camera. View and opacity are set for every item, so
        // that nothing carries over from the one before.
        painter.SetView(item.When == Stage::Board ? std::optional(view) : std::nullopt);
        painter.SetOpacity(1);
        RunLogged([&] {
            if (item.Canvas) return item.Canvas->Draw(painter);
            painter.SetTransform(item.Piece->GetNode().LocalToWorld());
            item.Piece->Draw(painter);
        });
    }
    // Comes after the last item, since it may drop rasters and starts the count of the next frame.
    _rasters.EndFrame();
    return frame;
}

base::Picture Renderer::Screenshot(int width, int height) {
    SoftwareSurface surface;
    Renderer renderer(surface);
    // There is only this one frame, so no size could settle and no raster from another thread
    // would arrive in time.
    renderer._rasters.AlwaysExact = true;
    const Rect place = Screen::Fit({float(width), float(height)});
    const base::Picture screen = SoftwareSurface::PixelsOf(renderer.Render(place.Size())).ToPicture();
    if (screen.Width == width && screen.Height == height) return screen;

    // The bars that the window shows beside a screen of another shape.
    base::Picture picture(width, height);
    const std::array<std::uint8_t, 4> bar{static_cast<std::uint8_t>(RoundToInt(Screen::BarColor.r * 255)),
                                          static_cast<std::uint8_t>(RoundToInt(Screen::BarColor.g * 255)),
                                          static_cast<std::uint8_t>(RoundToInt(Screen::BarColor.b * 255)),
                                          255};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) std::ranges::copy(bar, picture.At(x, y));
    }
    // The rows differ in length between the two pictures, so each is copied by itself, at 4 bytes
    // a pixel. A screen 800 wide that starts at 100 covers the columns 100 to 899 and leaves the
    // bars beside them.
    const int left = static_cast<int>(place.Min.x);
    const int top = static_cast<int>(place.Min.y);
    for (int y = 0; y < screen.Height; ++y) {
        std::copy_n(screen.At(0, y), std::size_t(screen.Width) * 4, picture.At(left, top + y));
    }
    return picture;
}

}  // namespace engine
