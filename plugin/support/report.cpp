/*
 * Keeps one installed sink and hands each non-null line to it, if one is set.
 */
#include "support/report.h"

namespace {

ReportSink sink;

} // namespace

void ReportTo(ReportSink newSink) {
    sink = newSink;
}

void Report(const char* text) {
    if (sink != nullptr && text != nullptr) {
        sink(text);
    }
}
