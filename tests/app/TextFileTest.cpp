// Files the user names are read without trusting them: folders, devices and huge files are
// refused with a message instead of running nothing or filling the memory.
#include "app/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ScriptDriver.h"
#include "engine/World.h"

namespace ironpulse {
namespace {

namespace fs = std::filesystem;

// Checks the reading of user-named files twice, through ReadTextFile itself and through the
// driver's RunFile. The fixture makes a temporary folder with a sound script, a file of known
// length, a folder named like a script and a huge file, and removes it after each test. The
// process id in its name keeps test runs at the same time apart.
class UserFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ironpulse-textfile-" + std::to_string(::getpid()));
        fs::create_directories(dir / "folder.ips");
        // The unnamed stream closes at the end of the statement, so the text is on file before a
        // test reads it.
        std::ofstream(dir / "ok.ips") << "# fine\nwait 0\n";
        std::ofstream(dir / "limit.txt") << std::string(100, 'x');
        // A sparse file: four gigabytes on paper, nothing on the disk.
        std::ofstream(dir / "huge.ips").close();
        // The suffix matters: 4 << 30 does not fit an int. The size, 4294967296, would also wrap
        // to 0 in 32 bits and slip under a limit.
        fs::resize_file(dir / "huge.ips", 4ull << 30);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string P(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

TEST_F(UserFiles, AreReadWhenSoundAndRefusedWithTheReasonOtherwise) {
    struct Case { std::string path; std::size_t limit; bool ok; std::string message; };
    // The limit is inclusive: 100 bytes pass at 100 and fail at 99. /dev/zero never ends, so
    // reading must stop by count and not wait for the end.
    const Case cases[] = {
        {P("ok.ips"), 1024, true, ""},
        {P("limit.txt"), 100, true, ""},  // exactly at the limit
        {P("limit.txt"), 99, false, P("limit.txt") + ": larger than the limit of 99 bytes"},
        {P("folder.ips"), 1024, false, P("folder.ips") + ": is a folder, not a file"},
        {P("missing.ips"), 1024, false, P("missing.ips") + ": no such file"},
        {P("huge.ips"), kMaxScriptBytes, false, P("huge.ips") + ": larger than the limit of 1 MiB"},
        {"/dev/zero", kMaxScriptBytes, false, "/dev/zero: larger than the limit of 1 MiB"},  // endless
    };
    for (const Case& c : cases) {
        std::string text, error;
        EXPECT_EQ(ReadTextFile(c.path, c.limit, text, error), c.ok) << c.path;
        EXPECT_EQ(error, c.message) << c.path;
        if (!c.ok) {
            // A refused file leaves no partial text for the caller to use.
            EXPECT_TRUE(text.empty()) << c.path;
        }
    }
    std::string text, error;
    ASSERT_TRUE(ReadTextFile(P("ok.ips"), 1024, text, error));
    EXPECT_EQ(text, "# fine\nwait 0\n");
}

TEST_F(UserFiles, TheDriverRefusesAFolderOrAnEndlessScriptWithExitStatusTwo) {
    eng::World world;
    world.log.SetEcho(false);
    std::ostringstream out;
    ScriptDriver driver(world, nullptr, out);
    for (const std::string& path : {P("folder.ips"), std::string("/dev/zero"), P("huge.ips"), P("missing.ips")}) {
        testing::internal::CaptureStderr();
        // Status 2 means the script could not be read, while a step that fails gives 1.
        EXPECT_EQ(driver.RunFile(path), 2) << path;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(path + ": "), std::string::npos) << err;
        EXPECT_NE(err.find("(the script is not run)"), std::string::npos) << err;
    }
    EXPECT_TRUE(out.str().empty());  // not one step ran
    testing::internal::CaptureStderr();
    EXPECT_EQ(driver.RunFile(P("ok.ips")), 0);
    testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace ironpulse
