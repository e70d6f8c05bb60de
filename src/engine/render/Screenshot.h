// Saves a captured frame (RGBA rows from the top) as a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// On failure `error` names the file and the reason.
bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace engine
