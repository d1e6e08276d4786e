// A small drug-interaction book: a corv book of the given page whose header
// names its three indexes (drugs, classes, interaction texts), as the cart's
// interactions page searches them.
//   drugs:   aspirin (NSAID), paracetamol (Analgesic), warfarin (Anticoag);
//            names are keys without regard to case
//   classes: NSAID meets Anticoag through the text "bleeding risk";
//            Analgesic meets nothing
// So aspirin with warfarin gives one interaction, aspirin with paracetamol
// none, and a name the book lacks fails the search. `moreNsaids` more drugs
// of aspirin's class, "nsaid01", "nsaid02", ..., each meet warfarin too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testbuild {

std::vector<uint8_t> DrugInteractionBook(const std::string& html, uint32_t moreNsaids = 0);

}  // namespace testbuild
