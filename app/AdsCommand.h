#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "AppOptions.h"

namespace Longshot::App {

/// The names `--format` takes, in the order `longshot ads` runs them when none is given.
const std::vector<std::string>& AdFormatNames();

/// `longshot ads` after the boot: for each asked format in turn loads it (unless the start-up has),
/// shows it (and hides a banner or MREC again), and prints what happened, the events the format
/// raised in order, the ad and revenue records it reported (the unit that served each show, each
/// impression's revenue and eCPM) and the analytics events those caused in the simulated Firebase
/// and Adjust. A format the no-ads item switches off prints only
/// "disabled (no-ads)". The rewarded video is shown with a success and a failure action and says
/// which ran ("watched" or "aborted"); through the wrapper the request is the wrapper's, which
/// says what it picked. Returns the exit status.
int ShowAds(const AppOptions::Ads& request, std::FILE* out, std::FILE* err);

} // namespace Longshot::App
