/*
 * Hooks each recorder's screen to that recorder so screen reports land on its console and the
 * picture under the display follows what it shows. While a recording plays, the picture names the
 * recording; otherwise it names the current service, or is empty when none is found.
 */
#include "screen/recorder_screen.h"

#include "recorder.h"

#include <cstring>

namespace sim {
namespace {

// Playback wins over the service; strnlen keeps the name inside the array even without a
// terminating zero. The folder and a four-character extension are cut, so "/Rec/News.rec" gives
// "News"; position is currentBlock/totalBlock, 0 when the total is 0. A service is numbered
// type*1000+num, so type 1 number 5 gives 1005.
PictureSource currentPicture(const Recorder& r) {
    const HostPlayInfo play = r.playInfo();
    if (play.playMode == PLAYMODE_PLAYING) {
        std::string name(play.fileName, strnlen(play.fileName, sizeof play.fileName));
        const size_t slash = name.rfind('/');
        if (slash != std::string::npos)
            name.erase(0, slash + 1);
        if (name.size() > 4 && name[name.size() - 4] == '.')
            name.resize(name.size() - 4);
        const double position = play.totalBlock > 0 ? double(play.currentBlock) / play.totalBlock : 0;
        return {PictureSource::Kind::Recording, name, 0, r.firmwareState.infoBarShown(), position};
    }
    const int type = r.channels.currentType();
    const int num = r.channels.currentNum();
    const Service* service = r.channels.find(type, num);
    if (service == nullptr)
        return {};
    return {PictureSource::Kind::Service, service->name, type * 1000 + num};
}

// Every recorder gets its screen connected as it is built.
[[maybe_unused]] const bool registered = (registerRecorderHook(connectScreen), true);

} // namespace

void connectScreen(Recorder& recorder) {
    recorder.screen.setConsole([&recorder](const std::string& line) { recorder.console.note(line); });
    recorder.screen.setPictureProvider([&recorder] { return currentPicture(recorder); });
    // Seeds the firmware's transparency variable with the screen's current value.
    recorder.firmwareState.setSystemVar(SYSVAR_OSD_TRANSPARENCY, recorder.screen.transparency());
}

} // namespace sim
