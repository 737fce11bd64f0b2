// A recorder that is there from the start of every test program, so that tests of plug-in helpers
// that call the host (TAP_MemAlloc, for instance) have one. Harnesses made by tests take over while
// they live and hand back to it.
#include "recorder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

class StandbyRecorder : public testing::Environment {
  public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "standby-disk-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        disk_ = pattern;
        sim::RecorderOptions options;
        options.disk = disk_;
        options.empty = true;
        recorder_ = std::make_unique<sim::Recorder>(options);
    }
    void TearDown() override {
        recorder_.reset();
        std::error_code ec;
        std::filesystem::remove_all(disk_, ec);
    }

  private:
    std::filesystem::path disk_;
    std::unique_ptr<sim::Recorder> recorder_;
};

[[maybe_unused]] testing::Environment* const standby = testing::AddGlobalTestEnvironment(new StandbyRecorder);

} // namespace
