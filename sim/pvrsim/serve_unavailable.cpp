// pvrsim built without the browser viewer: --serve is refused with a clear message.
#include "serve.h"

#include <ostream>

namespace sim::web {

int serve(Recorder&, const std::string&, std::ostream&, std::ostream& err) {
    err << "pvrsim: this build has no browser viewer (--serve); build it with MERVANE_WEB=ON\n";
    return 2;
}

} // namespace sim::web
