// Installs the library's maker of the program's catalogue into the
// application frame (the program does it before its window set opens).
#pragma once

void InstallLibraryCatalogue();
