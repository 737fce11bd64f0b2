// A language file with the user's translations is never rewritten without them: whichever file
// open fails during a start, the file stays as it was.
#include <gtest/gtest.h>

#include "faults_setup.h"

namespace {

const std::string kLanguage = "/ProgramFiles/Settings/Mervane/MervaneLanguage3.txt";

TEST(LanguageFileFaults, ATranslationSurvivesAnyOpenFailingAtStart) {
    std::string translated;
    uint64_t opens = 0;
    {
        test::PluginHarness h(spine::Unloaded());
        spine::StartWithSettings(h);
        // The complete default file written by a first start is the base for the translation.
        translated = h.file(kLanguage).value_or("");
        const std::string line = "text_Filter=Filter=Filter=";
        const size_t at = translated.find(line);
        ASSERT_NE(at, std::string::npos) << translated.substr(0, 300);
        const size_t end = translated.find("\r\n", at);
        // Only the fourth field of the Filter line, up to its CRLF, becomes "Auswahl".
        translated.replace(at + line.size(), end - at - line.size(), "Auswahl");
        h.restart();
        ASSERT_TRUE(h.recorder().disk.writeFile(kLanguage, translated));
        ASSERT_TRUE(h.load());
        // Counts the opens of a start with the translation in place, which sets how many runs
        // below fail one open each.
        opens = h.hostCalls(sim::HostCall::Open);
        ASSERT_EQ(h.file(kLanguage), translated);
    }
    ASSERT_GT(opens, 0u);
    for (uint64_t n = 0; n < opens; ++n) {
        test::PluginHarness h(spine::Unloaded());
        ASSERT_TRUE(
            h.recorder().disk.writeFile("/ProgramFiles/Settings/Mervane/Mervane.ini", spine::MervaneIni({})));
        ASSERT_TRUE(h.recorder().disk.writeFile(kLanguage, translated));
        // The n-th open fails, counted from 0, in a fresh recorder holding the same two files.
        h.failCall(sim::HostCall::Open, n);
        ASSERT_TRUE(h.load());
        EXPECT_EQ(h.file(kLanguage), translated) << "open #" << n << " failing";
    }
}

} // namespace
