// Names the interface shell's components (screen fades, dialogs, the back key, the parents'
// menu) for scene files.
#pragma once

namespace nuppi {

void RegisterFoundationInterfaceComponents();

} // namespace nuppi
