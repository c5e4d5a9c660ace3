// The game binary headless on a machine where no GL context can be made (SDL's dummy
// driver has none): scripts still run, and a screenshot step fails and says why.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// exitCode stays -1 when the game could not be started or was ended by a signal, so neither case
// can pass for the 0 or 1 that the tests expect.
struct GameRun {
    int exitCode = -1;
    std::string output;
};

GameRun RunScript(const fs::path& dir, const std::string& script, const std::string& driver) {
    const fs::path file = dir / "steps.ips";
    // The temporary stream closes at the end of this statement, so the script is completely on
    // disk before the game opens it.
    std::ofstream(file) << script;
    // Stderr is folded into stdout because popen reads only stdout, and the tests search the error
    // text.
    const std::string cmd = "SDL_VIDEODRIVER=" + driver + " SDL_AUDIODRIVER=dummy '" IRONPULSE_BINARY
                            "' --headless --test-config --data-dir '" + (dir / "data").string() + "' --script '" +
                            file.string() + "' 2>&1";
    GameRun run;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) run.output.append(buf.data(), n);
    const int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class HeadlessPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("ironpulse-pictures-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(HeadlessPicturesTest, WithoutGlScriptsRunAndAScreenshotStepFailsWithTheReason) {
    const GameRun plain = RunScript(dir_, "wait 1\n", "dummy");
    EXPECT_EQ(plain.exitCode, 0) << plain.output;

    const fs::path png = dir_ / "shot.png";
    const GameRun shot = RunScript(dir_, "wait 1\nscreenshot " + png.string() + "\n", "dummy");
    EXPECT_EQ(shot.exitCode, 1) << shot.output;
    // The screenshot is the second line of the script, hence the 2 in the expected position.
    EXPECT_NE(shot.output.find("steps.ips:2: screenshot"), std::string::npos) << shot.output;
    EXPECT_NE(shot.output.find("no picture can be drawn"), std::string::npos) << shot.output;
    EXPECT_NE(shot.output.find("OpenGL"), std::string::npos) << "the reason is named: " << shot.output;
    EXPECT_FALSE(fs::exists(png));

    // The same script under a driver that can draw: the failure above came from the missing
    // context, not from the script.
    const GameRun drawn = RunScript(dir_, "wait 1\nscreenshot " + png.string() + "\n", "offscreen");
    EXPECT_EQ(drawn.exitCode, 0) << drawn.output;
    // file_size throws on a missing file; the 0 turns that case into an ordinary failed check.
    EXPECT_GT(fs::exists(png) ? fs::file_size(png) : 0u, 1000u);
}

}  // namespace
