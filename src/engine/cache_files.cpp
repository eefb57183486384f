#include "engine/cache_files.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/files.h"

namespace engine::cache_files {

std::string digest(std::initializer_list<std::string_view> parts) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    auto add = [&hash](unsigned char c) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    };
    for (std::string_view part : parts) {
        for (unsigned char c : part)
            add(c);
        add(0);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        text[static_cast<std::size_t>(i)] = kHex[hash & 15];
    return text;
}

bool write(const std::string& path, std::string_view bytes) {
    if (!files::make_dirs(std::filesystem::path(path).parent_path().string())) return false;
    const std::string part = path + ".part-" + std::to_string(getpid());
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            out.close();
            files::remove(part);
            return false;
        }
    }
    if (files::move(part, path)) return true;
    files::remove(part);
    return false;
}

}  // namespace engine::cache_files
