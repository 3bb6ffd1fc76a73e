#pragma once

#include <memory>
#include <string>

#include "engine/render/ChangesOnlySurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace engine {

/// The desktop window. It shows the screen as large as fits, keeping its shape, and feeds `Input`.
class Window {
public:
    /// Throws `std::runtime_error`, with a message for the player, if there is no display.
    explicit Window(const std::string& title);
    ~Window();

    void SetIcon(const Sprite& icon);
    /// Shows the text over the window until the player closes it; on a display that shows nothing, nowhere.
    void ShowError(const std::string& text);
    /// Runs the world at 30 frames a second until it quits.
    void Run();

private:
    template <class T>
    using Handle = std::unique_ptr<T, void (*)(T*)>;
    struct Video {
        Video();
        ~Video();
    };

    void Dispatch(const SDL_Event& event);
    void OnWindowEvent(int kind);
    /// From the mouse's place in the window to screen units.
    Vec2 ToScreen(int x, int y) const;
    /// The whole pixels that show the screen.
    Rect Viewport() const;
    void Present();
    SDL_Texture* Stream(const Bitmap& frame);

    Video _video;
    Handle<SDL_Window> _window;
    Handle<SDL_Renderer> _output;
    Handle<SDL_Texture> _stream;
    std::unique_ptr<Surface> _surface;
    std::unique_ptr<ChangesOnlySurface> _changes;
    std::unique_ptr<Renderer> _renderer;
    bool _accelerated = false;
    bool _minimized = false;
    bool _wasShown = false;
};

}  // namespace engine
