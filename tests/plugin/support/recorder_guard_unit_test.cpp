// Helpers of the plug-in call the host, so every test needs an active recorder. A harness that a
// test made hands the host back when it ends, but not always to the standby recorder; this guard
// makes sure that one is active before each test starts.
#include <gtest/gtest.h>

#include <memory>

#include "recorder.h"
#include "support/plugin_harness.h"

namespace {

class RecorderGuard : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        if (sim::activeRecorderOrNull() != nullptr)
            return;
        if (fallback_ == nullptr) {
            test::HarnessOptions options;
            options.plugin = "";
            options.timers = false;
            fallback_ = std::make_unique<test::PluginHarness>(options);
        }
        fallback_->recorder().activate();
    }
    void OnTestProgramEnd(const testing::UnitTest&) override { fallback_.reset(); }

    std::unique_ptr<test::PluginHarness> fallback_;
};

[[maybe_unused]] const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new RecorderGuard);
    return true;
}();

} // namespace
