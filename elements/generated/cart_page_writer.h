// CartPageWriter: composes the two generated pages from string-table
// templates through a GeneratedPageWriter: the cart page (its items, each
// with a remove link, and buttons to compute the interactions and to empty
// the cart) and the interactions page (a linked list of the drug pairs a
// DrugInteractionSearch found, then each interaction with its text).
// Names and titles go into script strings escaped; item texts and labels
// go into markup escaped; the interaction text is the book's own markup.
// GeneratedCartPageMaker hands these writers and the search to the loader.
#pragma once

#include <cstdint>

#include "browser/loader/cart_pages.h"
#include "elements/generated/generated_page_writer.h"

class DrugInteractionSearch;
class ViewEnvironment;

constexpr uint32_t kCartPageType = 774;
constexpr uint32_t kInteractionPageType = 775;

class CartPageWriter : public InteractionPageWriter {
 public:
  // Strings and the data folder come from the environment (may be null).
  explicit CartPageWriter(ViewEnvironment* environment);

  int32_t WriteCartPage(Cart* cart, const SharedWideString& title) override;
  // The search must be a DrugInteractionSearch that has run.
  int32_t WriteInteractionPage(InteractionSearch* search, const SharedWideString& title) override;
  PalmDatabase* Close() override { return writer_.Close(); }

  GeneratedPageWriter& Writer() { return writer_; }

 private:
  bool OpenPage(const char* fileName, const SharedWideString& title);
  int32_t FinishPage(uint32_t pageType, const SharedWideString& title);
  // The interactions page's list of pairs and their sections; false when
  // the page fails.
  bool WritePairs(DrugInteractionSearch* found);

  ViewEnvironment* environment_;
  GeneratedPageWriter writer_;
};

class GeneratedCartPageMaker : public CartPageMaker {
 public:
  explicit GeneratedCartPageMaker(ViewEnvironment* environment = nullptr) : environment_(environment) {}
  InteractionPageWriter* CreatePageWriter() override;
  InteractionSearch* CreateInteractionSearch() override;

 private:
  ViewEnvironment* environment_;
};

// Installs the program's one maker for the loader's cart pages.
void InstallGeneratedCartPages();
