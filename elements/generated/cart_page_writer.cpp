// The cart page and the interactions page, template by template.
#include "elements/generated/cart_page_writer.h"

#include <cstdint>
#include <new>

#include "browser/host/view_environment.h"
#include "elements/generated/drug_interaction_search.h"
#include "elements/generated/interaction_page_shape.h"
#include "elements/generated/page_label_cache.h"
#include "elements/log/cart.h"
#include "foundation/language/string_ids.h"
#include "storage/container/palm_database.h"

namespace {

constexpr int32_t kRemoveIcon = 235;
constexpr int32_t kInteractionIcon = 236;

const char kCartFile[] = "CorvellineAutogenCart.qvg";
const char kInteractionFile[] = "CorvellineAutogenInteract.qvg";

// The title's UTF-16 big-endian bytes for the header, in a block the
// caller frees; null for an empty title or when memory runs out.
uint8_t* TitleBytes(const SharedWideString& title, uint32_t* length) {
  *length = 0;
  if (title.length == 0 || title.length > 0x7FFF) return nullptr;
  uint8_t* bytes = new (std::nothrow) uint8_t[title.length * 2];
  if (bytes == nullptr) return nullptr;
  for (uint32_t i = 0; i < title.length; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(title.Chars()[i] >> 8);
    bytes[2 * i + 1] = static_cast<uint8_t>(title.Chars()[i]);
  }
  *length = title.length * 2;
  return bytes;
}

}  // namespace

CartPageWriter::CartPageWriter(ViewEnvironment* environment) : environment_(environment), writer_(environment) {}

bool CartPageWriter::OpenPage(const char* fileName, const SharedWideString& title) {
  // The page lives in memory; the path names it in the data folder.
  SharedWideString path;
  if (environment_ == nullptr || !environment_->GetDataFolder(&path)) path.Clear();
  WCHAR name[40];
  uint32_t n = 0;
  if (path.length == 0 || path.Chars()[path.length - 1] != u'\\') name[n++] = u'\\';
  for (const char* c = fileName; *c != '\0' && n + 1 < 40; ++c) name[n++] = static_cast<WCHAR>(*c);
  name[n] = 0;
  // The terminating zero goes into the text too: the path is handed on as
  // a terminated string.
  SharedWideString file;
  if (!file.FromChars(name, n + 1) || !path.Append(file)) return false;
  const uint32_t titleBytes = title.length <= 0x7FFF ? title.length * 2 : 0;
  return !writer_.Open(path.Chars(), titleBytes, kGeneratedUtf16);
}

int32_t CartPageWriter::FinishPage(uint32_t pageType, const SharedWideString& title) {
  uint32_t length = 0;
  uint8_t* bytes = TitleBytes(title, &length);
  if (title.length != 0 && bytes == nullptr) {
    writer_.Finish(pageType, kGeneratedUtf16, -1, nullptr, 0);
    delete writer_.Close();
    return 1;
  }
  const bool failed = writer_.Finish(pageType, kGeneratedUtf16, -1, bytes, length);
  delete[] bytes;
  return failed ? 1 : 0;
}

int32_t CartPageWriter::WriteCartPage(Cart* cart, const SharedWideString& title) {
  if (cart == nullptr || !OpenPage(kCartFile, title)) return 1;
  GeneratedPageWriter& w = writer_;
  SharedWideString name, scriptTitle, text;
  if (!EscapeScriptString(cart->Name(), false, &name) || !EscapeScriptString(title, true, &scriptTitle)) {
    delete w.Close();
    return 1;
  }
  w.WriteString(kStringCartPageStart);
  const PlaceholderValue count = PlaceholderValue::Number(static_cast<int32_t>(cart->Count()));
  w.FillString(kStringCartItemCount, &count, 1);
  if (cart->Count() != 0) {
    // The button texts come from the string table like the templates.
    SharedWideString compute, deleteAll;
    w.LoadText(kStringComputeInteractions, &compute);
    w.LoadText(kStringDeleteAll, &deleteAll);
    const PlaceholderValue submit[] = {PlaceholderValue::Text(name), PlaceholderValue::Text(scriptTitle),
                                       PlaceholderValue::Text(compute)};
    w.FillString(kStringCartComputeButton, submit, 3);
    for (uint32_t i = 0; i < cart->Count() && !w.Failed(); ++i) {
      if (!EscapeMarkupText(cart->TextAt(i), &text)) break;
      const PlaceholderValue item[] = {PlaceholderValue::Text(name), PlaceholderValue::Number(static_cast<int32_t>(i)),
                                       PlaceholderValue::Number(kRemoveIcon), PlaceholderValue::Text(text)};
      w.FillString(kStringCartItem, item, 4);
    }
    const PlaceholderValue reset[] = {PlaceholderValue::Text(name), PlaceholderValue::Text(deleteAll)};
    w.FillString(kStringCartDeleteAllButton, reset, 2);
    const PlaceholderValue icon = PlaceholderValue::Number(kRemoveIcon);
    w.FillString(kStringCartDeleteTip, &icon, 1);
  } else {
    w.WriteString(kStringEmptyCart);
  }
  w.WriteString(kStringCartPageButtons);
  w.WriteString(kStringCartPageEnd);
  return FinishPage(kCartPageType, title);
}

int32_t CartPageWriter::WriteInteractionPage(InteractionSearch* search, const SharedWideString& title) {
  DrugInteractionSearch* found = static_cast<DrugInteractionSearch*>(search);
  if (found == nullptr || !OpenPage(kInteractionFile, title)) return 1;
  GeneratedPageWriter& w = writer_;
  bool ok = true;
  w.WriteString(kStringCartPageStart);
  const uint32_t pairs = found->FoundCount();
  if (pairs != 0) {
    const PlaceholderValue count = PlaceholderValue::Number(static_cast<int32_t>(pairs));
    w.FillString(kStringInteractionPairCount, &count, 1);
    w.WriteString(kStringInteractionListStart);
    ok = WritePairs(found);
  } else {
    w.WriteString(kStringNoInteractions);
  }
  if (!ok) {
    delete w.Close();
    return 1;
  }
  w.WriteString(kStringCartPageButtons);
  w.WriteString(kStringCartPageEnd);
  return FinishPage(kInteractionPageType, title);
}

// The list of links, then each pair's section: a pair's link is one run of
// two pieces (the lead with the link's field of zeros and the first drug,
// the second drug, each drug with the text after it), its field written
// into the page after them; its section one run of five (the heading's
// lead with the first drug, then each drug and class with the text after
// it, the text with the gap after it).
// Each pair's labels are looked up once, for its link and its section, and
// the runs' lengths summed beforehand: a link's field has a fixed size, so
// every section's start is known before the first link is written, and
// each link is written with its target at once.
bool CartPageWriter::WritePairs(DrugInteractionSearch* found) {
  GeneratedPageWriter& w = writer_;
  InteractionPageShape shape;
  if (!shape.Make(w, kInteractionIcon)) return false;
  // The forms of the labels, in the order they are asked for below.
  enum { kFirstInList, kSecondInList, kFirstInHeading, kSecondInHeading };
  const PagePiece drugSuffixes[] = {shape.afterLinkDrug[0], shape.afterLinkDrug[1], shape.afterHeadLabel[0],
                                    shape.afterHeadLabel[2]};
  const PagePiece classSuffixes[] = {shape.afterHeadLabel[1], shape.afterHeadLabel[3]};
  // A link's and a section's first drug carry the run's lead before them,
  // the link's field of zeros in it.
  const PagePiece drugPrefixes[] = {shape.linkLead, PagePiece{}, shape.headLead, PagePiece{}};
  PageLabelCache drugs(found->DrugIndex(), true, w, drugSuffixes, 4, drugPrefixes);
  PageLabelCache classes(found->ClassIndex(), true, w, classSuffixes, 2);
  // The texts are the book's own markup, as they stand.
  PageLabelCache texts(found->TextIndex(), false, w, &shape.gap, 1);
  // What a link and a section hold besides their labels.
  const uint64_t linkFixed = static_cast<uint64_t>(shape.linkLead.length) + drugSuffixes[0].length +
                             drugSuffixes[1].length;
  const uint64_t headFixed = static_cast<uint64_t>(shape.headLead.length) + drugSuffixes[2].length +
                             drugSuffixes[3].length + classSuffixes[0].length + classSuffixes[1].length +
                             shape.gap.length;
  using Label = PageLabelCache::Label;
  struct PairLabels {
    const Label *firstDrug, *secondDrug, *firstClass, *secondClass, *text;
    uint64_t section;  // bytes from the first section's start to this pair's
  };
  const uint32_t pairs = found->FoundCount();
  if (pairs == 0) return true;
  PairLabels* labels = new (std::nothrow) PairLabels[pairs];
  if (labels == nullptr) return false;
  // The labels each pair names are marked first, then each index reads
  // them in its own order, a record at a time, and only then are their
  // lengths known.
  for (uint32_t i = 0; i < pairs; ++i) {
    const FoundInteraction& item = found->FoundAt(i);
    PairLabels& pair = labels[i];
    pair.firstDrug = drugs.Want(item.firstDrug);
    pair.secondDrug = drugs.Want(item.secondDrug);
    pair.firstClass = classes.Want(item.firstClass);
    pair.secondClass = classes.Want(item.secondClass);
    pair.text = texts.Want(item.text);
  }
  bool ok = drugs.ReadWanted() && classes.ReadWanted() && texts.ReadWanted();
  uint64_t listBytes = 0;
  uint64_t sectionBytes = 0;
  for (uint32_t i = 0; i < pairs && ok; ++i) {
    PairLabels& pair = labels[i];
    pair.section = sectionBytes;
    const uint64_t drugBytes = static_cast<uint64_t>(pair.firstDrug->length) + pair.secondDrug->length;
    listBytes += linkFixed + drugBytes;
    sectionBytes += headFixed + drugBytes + pair.firstClass->length + pair.secondClass->length + pair.text->length;
  }
  // The last section starts furthest: its target must fit a link's field.
  const uint64_t firstSection = static_cast<uint64_t>(w.Position()) + listBytes + shape.listEnd.length;
  if (ok && firstSection + labels[pairs - 1].section > static_cast<uint64_t>(kMaxLinkTarget)) ok = false;
  for (uint32_t i = 0; i < pairs && ok; ++i) {
    const PairLabels& pair = labels[i];
    const uint32_t target = static_cast<uint32_t>(firstSection + pair.section);
    const PagePiece first = drugs.Form(*pair.firstDrug, kFirstInList);
    const PagePiece second = drugs.Form(*pair.secondDrug, kSecondInList);
    const uint32_t bytes = first.length + second.length;
    uint8_t* out = w.RunRoom(bytes);
    if (out != nullptr) {
      AppendPagePiece(AppendPagePiece(out, first), second);
      w.LinkField(target, out + shape.LinkFieldOffset());
      w.EndRun(bytes);
    } else {
      shape.SetLinkTarget(target);
      const PagePiece pieces[] = {shape.linkLead, drugs.Unprefixed(*pair.firstDrug, kFirstInList), second};
      w.WritePieces(pieces, 3);
    }
  }
  w.WriteText(shape.listEnd.bytes, shape.listEnd.length);
  for (uint32_t i = 0; i < pairs && ok && !w.Failed(); ++i) {
    const PairLabels& pair = labels[i];
    // Where the pair's link leads: a section that starts elsewhere would
    // make every link after it wrong, so the page fails instead.
    if (static_cast<uint64_t>(w.Position()) != firstSection + pair.section) {
      ok = false;
      break;
    }
    const uint32_t bytes = static_cast<uint32_t>((i + 1 < pairs ? labels[i + 1].section : sectionBytes) - pair.section);
    uint8_t* out = w.RunRoom(bytes);
    if (out != nullptr) {
      out = AppendPagePiece(out, drugs.Form(*pair.firstDrug, kFirstInHeading));
      out = AppendPagePiece(out, classes.Form(*pair.firstClass, 0));
      out = AppendPagePiece(out, drugs.Form(*pair.secondDrug, kSecondInHeading));
      out = AppendPagePiece(out, classes.Form(*pair.secondClass, 1));
      AppendPagePiece(out, texts.Form(*pair.text, 0));
      w.EndRun(bytes);
    } else {
      const PagePiece pieces[] = {drugs.Form(*pair.firstDrug, kFirstInHeading), classes.Form(*pair.firstClass, 0),
                                  drugs.Form(*pair.secondDrug, kSecondInHeading), classes.Form(*pair.secondClass, 1),
                                  texts.Form(*pair.text, 0)};
      w.WritePieces(pieces, 5);
    }
  }
  delete[] labels;
  return ok && !w.Failed();
}

InteractionPageWriter* GeneratedCartPageMaker::CreatePageWriter() {
  return new (std::nothrow) CartPageWriter(environment_);
}

InteractionSearch* GeneratedCartPageMaker::CreateInteractionSearch() {
  DrugInteractionSearch* search = new (std::nothrow) DrugInteractionSearch();
  if (search != nullptr && !search->IsReady()) {
    delete search;
    return nullptr;
  }
  return search;
}

void InstallGeneratedCartPages() {
  static GeneratedCartPageMaker maker;
  InstallCartPageMaker(&maker);
}
