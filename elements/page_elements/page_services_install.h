// The page services of every document view: the page's forms and the
// drawing editor. One factory holds both makers (installing replaces the
// whole factory), so the reader installs them here, together.
#pragma once

void InstallPageServices();
