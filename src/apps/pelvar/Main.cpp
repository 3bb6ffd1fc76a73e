#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/audio/Mixer.h"
#include "engine/device/Device.h"
#include "engine/render/Window.h"
#include "game/Game.h"
#include "launch/Session.h"

namespace {

void Play(launch::Options options) {
    // First, so that without a display nothing is started or stored.
    engine::Window window("Pelvar");
    const launch::Session session(std::move(options));
    window.SetIcon(engine::Sprite::Load("strikers/0"));
    engine::Device::AttachDesktop();
    engine::Mixer::OpenDevice();
    Pelvar::StartGame();
    window.Run();
}

}  // namespace

int main(int argc, char** argv) {
    launch::Options options{.DataFolder = engine::Device::DefaultDataFolder()};
    CLI::App commandLine("Pelvar, a disc-flicking board game");
    options.AddTo(commandLine);
    CLI11_PARSE(commandLine, argc, argv);

    try {
        Play(std::move(options));
    } catch (const std::exception& error) {
        std::cerr << "pelvar: " << error.what() << '\n';
        return 1;
    }
}
