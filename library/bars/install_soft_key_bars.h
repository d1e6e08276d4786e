// The controller's soft-key bars made by the library: the factory the
// program installs at start.
#pragma once

// Installs the factory of the reading, audio, picture and drawing bars.
void InstallSoftKeyBars();
