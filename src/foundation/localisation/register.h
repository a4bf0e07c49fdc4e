// Registers the component types of localisation and fonts, so that scene files may name them.
#pragma once

namespace nuppi {

void RegisterFoundationLocalisationComponents();

} // namespace nuppi
