/*
 * Opens the SDL window, feeds its events to `Input` and shows the world's frames in it at a steady
 * pace. `Video` must set its hints before the window's SDL renderer is created, as they steer
 * which driver is used. Drawing passes from `Renderer` through `ChangesOnlySurface` to a GPU or
 * software surface, and `Present` copies the finished texture to the window unless nothing
 * changed. Window and device events make the change tracker forget what it knows, so that the next
 * frame is shown again.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/GpuSurface.h"
#include "engine/render/SoftwareSurface.h"
#include "engine/render/SpriteSource.h"

namespace engine {
namespace {

/// Room for a title bar, and for a task bar that the desktop does not report.
constexpr int DesktopMargin = 72;
constexpr int SmallestHeight = 462;

// Keeps the proportions of the logical screen, so a new window starts without bars.
int WidthFor(int height) {
    return RoundToInt(height * Screen::Width / Screen::Height);
}

[[noreturn]] void FailToOpen(std::string_view reason) {
    throw std::runtime_error(fmt::format(
        "Cannot open a window: {}. Start the game from a desktop, or use pelvar-drive, which needs none.",
        reason));
}

// Looks only for the device nodes of graphics drivers. An error while looking counts as absent
// instead of throwing.
bool HasGpu() {
    std::error_code unreadable;
    return std::ranges::any_of(std::array{"/dev/dri", "/dev/nvidiactl", "/dev/dxg"}, [&](const char* device) {
        return std::filesystem::exists(device, unreadable);
    });
}

SDL_Window* OpenWindow(const std::string& title) {
    int height = static_cast<int>(Screen::Height);
    if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // Aims for four fifths of the usable height, or the logical height if that is greater.
        // With 1040 usable that is at least 832 and at most 968; with 400 the lower bound wins and
        // gives 462. If SDL cannot tell the bounds, the logical height stands.
        height =
            std::max(SmallestHeight, std::min(usable.h - DesktopMargin, std::max(height, usable.h * 4 / 5)));
    }
    // Created hidden; the constructor shows it once a renderer exists, so a failure in between
    // leaves no empty window on the screen.
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WidthFor(height),
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) FailToOpen(SDL_GetError());
    SDL_SetWindowMinimumSize(window, WidthFor(SmallestHeight), SmallestHeight);
    return window;
}

std::optional<Key> KeyFor(const SDL_Keysym& key) {
    // Combinations that are not one of the four shortcuts fall through to the second switch, so
    // Ctrl with an arrow still moves.
    if (key.mod & (KMOD_CTRL | KMOD_GUI)) {
        // An Arabic or Hindi keyboard has no Latin letters, so there the key's place counts.
        const SDL_Keycode letter = key.sym < 128 ? key.sym : SDLK_a + (key.scancode - SDL_SCANCODE_A);
        // On a non-Latin layout the key in the place of C has the scancode of A plus 2, which
        // gives `SDLK_c`. Arrows also take that route, but their scancodes land beyond the
        // letters: Right gives 97 + 79 - 4 = 172.
        switch (letter) {
            case SDLK_a: return Key::SelectAll;
            case SDLK_c: return Key::Copy;
            case SDLK_x: return Key::Cut;
            case SDLK_v: return Key::Paste;
        }
    }
    switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_TAB: return Key::Tab;
        // Escape is absent on purpose of the split in `Dispatch`, which reports it when the key is
        // released.
        default: return std::nullopt;
    }
}

}  // namespace

Window::Video::Video() {
    // The click that brings the window to the front also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Asks X11 desktops to leave their compositor running, which SDL would otherwise request to be
    // bypassed.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailToOpen(SDL_GetError());

    // Without a display SDL falls back on a driver that shows nothing; that will do only when asked for.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        // The exception leaves a constructor, so the destructor will not run and the subsystem has
        // to be shut down here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        FailToOpen("there is no display");
    }
    // Emulated OpenGL starts slowly, and takes four times as long over a frame as our own rasteriser.
    if (driver == "x11" && !HasGpu()) {
        // Steers both the renderer and SDL's window framebuffer away from OpenGL.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
}

Window::Video::~Video() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(const std::string& title)
    : _window(OpenWindow(title), SDL_DestroyWindow),
      _output(SDL_CreateRenderer(_window.get(), -1, 0), SDL_DestroyRenderer),
      _stream(nullptr, SDL_DestroyTexture) {
    if (!_output) FailToOpen(SDL_GetError());
    // Decides for the window's whole life which surface draws, and so which way `Present` gets its
    // picture.
    _accelerated = GpuSurface::Supports(*_output);
    if (_accelerated) {
        _surface = std::make_unique<GpuSurface>(*_output);
    } else {
        _surface = std::make_unique<SoftwareSurface>();
    }
    // Each layer keeps to the one before it: the tracker is built on the surface and the renderer
    // on the tracker, so this order matters.
    _changes = std::make_unique<ChangesOnlySurface>(*_surface);
    _renderer = std::make_unique<Renderer>(*_changes);
    SDL_ShowWindow(_window.get());
    // Without this SDL need not send the text events that `Dispatch` passes on.
    SDL_StartTextInput();
}

Window::~Window() = default;

void Window::SetIcon(const Sprite& icon) {
    constexpr int Side = 128;
    if (!icon) return;
    base::Picture picture = icon.Source()->Rasterize({Side, Side}).ToPicture();
    // The SDL surface borrows the picture's pixels, so `picture` is declared first and outlives
    // it. SDL makes its own copy for the window icon.
    const Handle<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(picture.Pixels.data(), Side, Side, 32, Side * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    SDL_SetWindowIcon(_window.get(), surface.get());
}

void Window::ShowError(const std::string& text) {
    // The driver's name is null when video is not running, and a view must not be built from null.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pelvar", text.c_str(), _window.get());
}

void Window::Run() {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    const auto period = std::chrono::duration_cast<Clock::duration>(Seconds(World::FrameSeconds));

    World& world = World::Current();
    const Object running;
    world.Drawing.Add(running, [this] { RunLogged([this] { Present(); }); });
    // Frames count from when they were due, so that motion is even although sleeping is not.
    auto due = Clock::now();
    // Set one period back so that the first step is exactly one period long.
    auto last = due - period;
    while (!world.IsQuitting()) {
        for (SDL_Event event; SDL_PollEvent(&event);) Dispatch(event);
        // An event may have asked to quit; no further frame is run then.
        if (world.IsQuitting()) break;
        world.RunFrame(Seconds(due - last).count());
        // With a period of 20 ms and a frame due at 100, finishing at 110 makes the next due at
        // 120. Finishing at 130 makes it due at once, with a step of 30, so a slow frame lengthens
        // one step and is not followed by a burst of catching up.
        last = std::exchange(due, std::max(due + period, Clock::now()));
        std::this_thread::sleep_until(due);
    }
}

void Window::Dispatch(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: World::Current().Quit(); break;
        case SDL_WINDOWEVENT: OnWindowEvent(event.window.event); break;
        case SDL_MOUSEMOTION: Input::MovePointer(ToScreen(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                Input::PressPointer(ToScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) Input::ReleasePointer();
            break;
        case SDL_MOUSEWHEEL: Input::TurnWheel(event.wheel.preciseY); break;
        case SDL_TEXTINPUT: Input::TypeText(event.text.text); break;
        case SDL_KEYDOWN:
            if (const auto key = KeyFor(event.key.keysym))
                Input::PressKey(*key, event.key.keysym.mod & KMOD_SHIFT);
            break;
        case SDL_KEYUP:
            // Acting on release means that holding Escape down does not repeat it, as key-down
            // events would.
            if (event.key.keysym.sym == SDLK_ESCAPE) Input::PressKey(Key::Escape);
            break;
        // A device reset loses the textures themselves, so the renderer is rebuilt before the
        // tracker forgets. When only the targets are reset, their contents are lost and forgetting
        // is enough.
        case SDL_RENDER_DEVICE_RESET: _renderer = std::make_unique<Renderer>(*_changes); [[fallthrough]];
        case SDL_RENDER_TARGETS_RESET: _changes->Forget(); break;
    }
}

void Window::OnWindowEvent(int kind) {
    // Whatever happened to the window, the desktop may want its picture again.
    _changes->Forget();
    // The button may be released where this window does not hear of it, so a press in progress is
    // dropped.
    if (kind == SDL_WINDOWEVENT_FOCUS_LOST || kind == SDL_WINDOWEVENT_MINIMIZED) Input::CancelPointer();
    const bool minimized = SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_MINIMIZED;
    // The world is told only when the state changes, not on each window event.
    if (std::exchange(_minimized, minimized) != minimized) World::Current().SetPaused(minimized);
}

Rect Window::Viewport() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(_window.get(), &width, &height);
    return Screen::Fit({float(width), float(height)});
}

// Mouse positions come in window points, which are fewer than pixels on a dense display. With 800
// points over 1600 pixels, x = 100 becomes 100.5 * 2 = 201 pixels, then a fraction of the
// viewport. The height is flipped because the logical screen counts upwards. Positions over the
// bars fall outside the screen and are not clamped.
Vec2 Window::ToScreen(int x, int y) const {
    int points = 1;
    int pixels = 1;
    SDL_GetWindowSize(_window.get(), &points, nullptr);
    SDL_GetWindowSizeInPixels(_window.get(), &pixels, nullptr);
    const Rect viewport = Viewport();
    const Vec2 inside = Vec2{x + 0.5f, y + 0.5f} * (float(pixels) / points) - viewport.Min;
    return Screen::Size * Vec2{inside.x / viewport.Width(), 1 - inside.y / viewport.Height()};
}

void Window::Present() {
    const Rect viewport = Viewport();
    if (_minimized || viewport.IsEmpty()) return;
    const Texture& frame = _renderer->Render(viewport.Size());
    // When the tracker finds nothing new, the picture already in the window is left standing.
    if (!_changes->Finish(frame)) return;
    SDL_Texture* picture =
        _accelerated ? GpuSurface::HandleOf(frame) : Stream(SoftwareSurface::PixelsOf(frame));

    SDL_Renderer* output = _output.get();
    // Drawing on the GPU goes into textures through this same renderer, so the target is set back
    // to the window first.
    SDL_SetRenderTarget(output, nullptr);
    constexpr Color Bars = Screen::BarColor;
    SDL_SetRenderDrawColor(output, RoundToInt(Bars.r * 255), RoundToInt(Bars.g * 255),
                           RoundToInt(Bars.b * 255), 255);
    // Clears the whole window, which paints the bars around the viewport.
    SDL_RenderClear(output);
    const SDL_FRect place{viewport.Min.x, viewport.Min.y, viewport.Width(), viewport.Height()};
    // The frame is copied as it is; blending would let the bar colour through wherever its alpha
    // is below 1.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(output, picture, nullptr, &place);
    SDL_RenderPresent(output);
    if (!std::exchange(_wasShown, true)) Log::Info("The first frame is on the screen");
}

// Keeps one streaming texture and replaces it only when the frame's size changes. With no texture
// yet, the size stays 0 by 0 and the comparison leads to creating one. The pointer returned
// belongs to `_stream`.
SDL_Texture* Window::Stream(const Bitmap& frame) {
    int width = 0;
    int height = 0;
    if (_stream) SDL_QueryTexture(_stream.get(), nullptr, nullptr, &width, &height);
    if (width != frame.Width || height != frame.Height) {
        // This format has the same 32-bit layout as the bitmap but ignores the top byte, so the
        // rows can be uploaded without conversion.
        _stream.reset(SDL_CreateTexture(_output.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                        frame.Width, frame.Height));
    }
    SDL_UpdateTexture(_stream.get(), nullptr, frame.Pixels.data(), frame.Width * 4);
    return _stream.get();
}

}  // namespace engine
