// The system dialogs' texts of system_texts.h.
#include "platform/dialogs/system_texts.h"

#include "platform/core/device_profile.h"

namespace {

bool FrenchDevice() { return (devsystem::Profile().language & 0x3FF) == 0x0C; }

struct Pair {
  const char16_t* english;
  const char16_t* french;
};

// In the order of SystemText.
constexpr Pair kTexts[] = {
    {u"Open", u"Ouvrir"},
    {u"Folder:", u"Dossier :"},
    {u"Type:", u"Type :"},
    {u"Name", u"Nom"},
    {u"Folder", u"Dossier"},
    {u"All Folders", u"Tous les dossiers"},
    // The folder's own name on the device: a name of the file system, the
    // same in every language.
    {u"My Documents", u"My Documents"},
    {u"Cancel", u"Annuler"},
    {u"Abort", u"Abandonner"},
    {u"Retry", u"Réessayer"},
    {u"Ignore", u"Ignorer"},
    {u"Yes", u"Oui"},
    {u"No", u"Non"},
    {u"Error", u"Erreur"},
};

}  // namespace

const char16_t* SystemTextOf(SystemText text) {
  const auto index = static_cast<unsigned>(text);
  if (index >= sizeof kTexts / sizeof kTexts[0]) return u"";
  return FrenchDevice() ? kTexts[index].french : kTexts[index].english;
}
