// A small drug-interaction book: a corv book of the given page whose header
// names its three indexes (drugs, classes, interaction texts), as the cart's
// interactions page searches them.
//   drugs:   aspirin (NSAID), paracetamol (Analgesic), warfarin (Anticoag);
//            names are keys without regard to case
//   classes: NSAID meets Anticoag through the text "bleeding risk";
//            Analgesic meets nothing
// So aspirin with warfarin gives one interaction, aspirin with paracetamol
// none, and a name the book lacks fails the search.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testbuild {

std::vector<uint8_t> DrugInteractionBook(const std::string& html);

}  // namespace testbuild
