// Registers the component types of the start-up, scene flow, configuration, analytics and picture
// saving, so that scene files may name them.
#pragma once

namespace nuppi {

void RegisterFoundationCoreComponents();

} // namespace nuppi
