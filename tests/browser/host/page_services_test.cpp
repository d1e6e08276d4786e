// The page services a view gets when no page-element subsystem installed
// its own: objects that find nothing and, above all, save nothing over
// what a side file holds.
#include <gtest/gtest.h>

#include <memory>

#include "browser/host/page_services.h"

TEST(PageServices, FormStoreWithoutFormsSavesNothing) {
  InstallPageServiceFactory(PageServiceFactory{});
  std::unique_ptr<ViewFormCollection> forms(MakeViewFormCollection(nullptr));
  ASSERT_NE(forms, nullptr);
  ByteStream stream;
  // False: the view then keeps the saved values of the side file.
  EXPECT_FALSE(forms->SaveState(&stream, true));
  EXPECT_EQ(stream.Size(), 0u);
  EXPECT_EQ(forms->AsControlServices(), nullptr);
}
