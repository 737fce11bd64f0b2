// The active recorder: host calls reach the most recently active recorder still there, whatever
// order recorders end in.
#include "recorder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ActiveRecorder : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "active-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::unique_ptr<sim::Recorder> make(const char* name) {
        sim::RecorderOptions options;
        options.disk = root_ / name;
        options.empty = true;
        return std::make_unique<sim::Recorder>(options);
    }

  private:
    std::filesystem::path root_;
};

TEST_F(ActiveRecorder, EndingRecordersHandBackInAnyOrder) {
    sim::Recorder* before = sim::activeRecorderOrNull(); // the test program's standby recorder
    auto a = make("a");
    auto b = make("b");
    auto c = make("c");
    EXPECT_EQ(sim::activeRecorderOrNull(), c.get());

    b.reset(); // not the active one: nothing changes
    EXPECT_EQ(sim::activeRecorderOrNull(), c.get());
    c.reset(); // back to a, not to b that has gone
    EXPECT_EQ(sim::activeRecorderOrNull(), a.get());

    auto d = make("d");
    a->activate();
    EXPECT_EQ(sim::activeRecorderOrNull(), a.get());
    a.reset(); // d was active before a took over again
    EXPECT_EQ(sim::activeRecorderOrNull(), d.get());
    d.reset();
    EXPECT_EQ(sim::activeRecorderOrNull(), before);
}

} // namespace
