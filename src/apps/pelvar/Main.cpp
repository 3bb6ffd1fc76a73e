#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>

#include "engine/audio/Mixer.h"
#include "engine/device/Device.h"
#include "engine/render/Window.h"
#include "game/Game.h"
#include "launch/FolderError.h"
#include "launch/Session.h"

namespace {

void Play(launch::Options options) {
    // First, so that without a display nothing is started or stored.
    engine::Window window("Pelvar");
    std::optional<launch::Session> session;
    try {
        session.emplace(std::move(options));
    } catch (const launch::FolderError& error) {
        // Started from a desktop, the player would not see the message of standard error alone.
        window.ShowError(error.what());
        throw;
    }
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
