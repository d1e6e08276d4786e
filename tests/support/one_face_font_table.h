// The font table of a page that uses one face: Tahoma as font 1, no other.
#pragma once

#include "layout/drawing/font_table.h"

class OneFaceFontTable : public FontTable {
 public:
  bool GetEntry(uint8_t id, FontTableEntry* out) const override {
    if (id != 1) return false;
    out->kind = 0;
    out->name = u"Tahoma";
    out->nameLength = 6;
    return true;
  }
};
