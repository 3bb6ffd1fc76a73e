#include "protocol/Voice.h"

namespace protocol {

std::string EncodeSpokenPacket(std::string_view speaker, std::string_view packet) {
    std::string payload(1, AudioMark);
    payload.append(speaker);
    payload.push_back('\n');
    payload.append(packet);
    return payload;
}

std::optional<SpokenPacket> DecodeSpokenPacket(std::string_view payload) {
    if (payload.empty() || payload.front() != AudioMark) return std::nullopt;
    payload.remove_prefix(1);
    const std::size_t end = payload.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view packet = payload.substr(end + 1);
    if (packet.empty() || packet.size() > MostVoicePacketBytes) return std::nullopt;
    return SpokenPacket{payload.substr(0, end), packet};
}

}  // namespace protocol
