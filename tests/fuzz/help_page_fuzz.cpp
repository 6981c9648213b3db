// Help files as the program finds them in its current directory: opened,
// one page read and shown in its box, closed again. The first byte chooses
// the page (its low three bits) and whether the page is shown as a
// translation's (ISO 8859-15 drawn as UTF-8) or in code page 437; the rest
// is the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/graph.hpp"
#include "input/services.hpp"
#include "lang/text.hpp"
#include "platform/backend.hpp"
#include "scene/scene.hpp"
#include "screens/help.hpp"

namespace {

// Every key the help box waits for is there at once.
class KeyAlwaysThere final : public platform::Backend {
public:
    bool Open(std::string&) override { return true; }
    void Close() override {}
    void Present(const base::Frame&, const base::Palette&, const base::ChangedRows&) override {}
    void Played(std::uint8_t) override {}
    std::uint8_t ReadKey() override { return 'x'; }
    void ToneOn(int) override {}
    void ToneOff() override {}
    void Delay(int) override {}
};

KeyAlwaysThere backend;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const auto dir = std::filesystem::temp_directory_path() / ("faultblock-fuzz-help." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    platform::Install(&backend);
    int driver = gfx::kDetect, mode = 0;
    gfx::initgraph(driver, mode, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE* file = std::fopen(std::string(screens::kHelpFileName).c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);

    scene::scene.helpPage = static_cast<scene::byte>(data[0] % 8);
    const bool translated = (data[0] & 8) != 0;
    lang::Choose(translated ? lang::Language::de : lang::Language::en);
    gfx::setcharset(translated ? gfx::Charset::utf8 : gfx::Charset::cp437);
    std::vector<std::string> problems;
    screens::OpenHelpFile(problems);
    screens::ShowHelpPage(input::KeyCase::upperCased);
    screens::CloseHelpFile();
    return 0;
}
