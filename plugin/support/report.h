// How the support library reports a problem without knowing the log above it: a line handed to
// the sink that the program installs at start-up (core's normal log line). With no sink installed
// the line is dropped, so a helper used alone stays quiet.
#pragma once

using ReportSink = void (*)(const char* text);

void ReportTo(ReportSink sink);
void Report(const char* text);
