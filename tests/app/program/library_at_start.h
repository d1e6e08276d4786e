// The library page at the start of a run driven step by step: a run with
// no book to reopen starts on it; one that reopens a book (the sample, on
// a fresh root) shows the book's page, whose left soft key leads there.
#pragma once

#include <string>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"

namespace crawler {

inline State LibraryAtStart(Session& session) {
  State state = session.Step("settle\n");
  if (state.read && state.Main() != nullptr && state.Main()->title != "Corvelline Reader") {
    for (const ButtonRecord* button : state.BarButtons())
      if (button->index == 0) state = session.Step(Tap(button->rect) + "settle\n");
  }
  return state;
}

}  // namespace crawler
