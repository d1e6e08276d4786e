// The installed cart page maker: one for the whole program, set at start
// by the page elements' subsystem that writes the generated pages.
#include "browser/loader/cart_pages.h"

namespace {

CartPageMaker* g_maker = nullptr;

}  // namespace

void InstallCartPageMaker(CartPageMaker* maker) { g_maker = maker; }

CartPageMaker* InstalledCartPageMaker() { return g_maker; }
